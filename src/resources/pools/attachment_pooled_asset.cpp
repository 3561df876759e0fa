/*
 * Records the shared materials of every renderer under a model part when its first life begins,
 * inactive ones included, and puts them back at the start of each respawn, before the base class
 * tells its handler. On despawn the attachment component hears first, before the base class hands
 * the node back to its pool.
 */
#include "resources/pools/attachment_pooled_asset.h"

#include "engine/render/view/renderer.h"
#include "engine/scene/types/type.h"

namespace PoolSystem {

REGISTER_CLASS(AttachmentPooledAsset, PooledAsset);

void AttachmentPooledAsset::OnCreate(SpawnPool& pool) {
    PooledAsset::OnCreate(pool);
    m_first_looks.clear();
    for (const auto& renderer :
         GetNode().GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include)) {
        m_first_looks.push_back({renderer, renderer->SharedMaterials()});
    }
    m_attachmentBehavior = GetComponent<IPooledAttachment>();
}

void AttachmentPooledAsset::Respawn() {
    Restore();
    PooledAsset::Respawn();
}

void AttachmentPooledAsset::Despawn() {
    if (m_attachmentBehavior) {
        m_attachmentBehavior->OnDespawn();
    }
    PooledAsset::Despawn();
}

void AttachmentPooledAsset::Restore() {
    for (const FirstLook& look : m_first_looks) {
        // A handle that has gone empty since the first life is skipped, and the other renderers
        // still get theirs.
        if (look.renderer) {
            look.renderer->SetSharedMaterials(look.materials);
        }
    }
}

const std::vector<engine::Shared<engine::Material>>* AttachmentPooledAsset::FirstMaterials(
    const engine::Renderer& renderer) const {
    for (const FirstLook& look : m_first_looks) {
        if (look.renderer.Get() == &renderer) {
            return &look.materials;
        }
    }
    return nullptr;
}

}  // namespace PoolSystem
