#pragma once

#include <vector>

#include "resources/pools/pooled_asset.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace PoolSystem {

/// A component of a model part that hears before the part goes back to its pool.
/// AttachmentBehavior implements it.
class IPooledAttachment {
public:
    virtual ~IPooledAttachment() = default;
    virtual void OnDespawn() = 0;
};

/// A pooled model part, which begins every life with the materials that it was loaded with.
class AttachmentPooledAsset : public PooledAsset {
public:
    void OnCreate(SpawnPool& pool) override;
    void Respawn() override;
    void Despawn() override;
    /// Gives every renderer of the tree its first materials back.
    void Restore();
    /// The materials the renderer was loaded with; null for a renderer outside the tree.
    const std::vector<engine::Shared<engine::Material>>* FirstMaterials(
        const engine::Renderer& renderer) const;

private:
    struct FirstLook {
        engine::Handle<engine::Renderer> renderer;
        std::vector<engine::Shared<engine::Material>> materials;
    };

    std::vector<FirstLook> m_first_looks;
    engine::Handle<IPooledAttachment> m_attachmentBehavior;
};

}  // namespace PoolSystem
