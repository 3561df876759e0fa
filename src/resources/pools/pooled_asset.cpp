#include "resources/pools/pooled_asset.h"

#include "engine/scene/type.h"
#include "resources/pools/spawn_pool.h"

namespace PoolSystem {

REGISTER_CLASS(PooledAssetBase, engine::Component);
REGISTER_CLASS(PooledAsset, PooledAssetBase);
REGISTER_CLASS(EffectPooledAsset, PooledAsset);
REGISTER_CLASS(HUDPooledAsset, PooledAsset);

void PooledAssetBase::OnCreate(SpawnPool& pool) {
    m_pool = pool;
    m_spawn_count = 1;
    m_handler = GetComponent<IPooledAssetHandler>();
    if (m_handler) {
        m_handler->OnCreate();
    }
}

void PooledAssetBase::Respawn() {
    m_spawned = true;
    ++m_spawn_count;
    if (m_handler) {
        m_handler->OnRespawn();
    }
}

void PooledAssetBase::Despawn() {
    if (!m_spawned) {
        return;
    }
    if (CanReachPool()) {
        m_spawned = false;
        m_pool->Despawn(GetNode(), m_pool->dontReparent ? nullptr : m_pool->group());
    }
    if (m_handler) {
        m_handler->OnDespawn();
    }
}

void PooledAssetBase::WillDestroy() {
    if (m_spawned && CanReachPool() && m_pool->IsSpawned(GetNode())) {
        m_pool->RemoveFromSpawned(GetNode());
    }
}

bool PooledAssetBase::CanReachPool() const {
    return !IsApplicationQuited && m_pool && !m_pool->IsDestroyed();
}

void PooledAsset::ResetAnimator(engine::Animator& animator, engine::CullingMode culling_mode,
                                engine::AnimatorId state) {
    animator.SetCullingMode(culling_mode);
    animator.ResetParameters();
    animator.Play(state, 0, 0);
    if (animator.IsActiveAndEnabled()) {
        animator.Step(0);
    }
}

void PooledAsset::BeginLife(SpawnPool& pool) {
    if (GetSpawnPool()) {
        Respawn();
    } else {
        OnCreate(pool);
    }
}

void HUDPooledAsset::Respawn() {
    PooledAsset::Respawn();
    GetTransform().SetLocalScale(engine::Vector3(1));
}

void HUDPooledAsset::Despawn() {
    PooledAsset::Despawn();
    GetTransform().SetLocalScale(engine::Vector3(0));
}

void HUDPooledAsset::SetVisible(bool visible) {
    GetTransform().SetLocalScale(engine::Vector3(visible ? 1.0f : 0.0f));
}

}  // namespace PoolSystem
