/*
 * Follows a pooled node through its lives, passing each beginning and end to an optional handler
 * beside it and giving the node back to its spawn pool. BeginLife picks OnCreate while the pool
 * handle is empty and Respawn afterwards. The spawned flag starts out true, so the first life can
 * end without a Respawn before it.
 */
#include "resources/pools/pooled_asset.h"

#include "engine/scene/types/type.h"
#include "resources/pools/spawn_pool.h"

namespace PoolSystem {

REGISTER_CLASS(PooledAssetBase, engine::Component);
REGISTER_CLASS(PooledAsset, PooledAssetBase);
REGISTER_CLASS(EffectPooledAsset, PooledAsset);
REGISTER_CLASS(HUDPooledAsset, PooledAsset);

void PooledAssetBase::OnCreate(SpawnPool& pool) {
    mSpawnPool = pool;
    mSpawnCount = 1;
    mHandler = GetComponent<IPooledAssetHandler>();
    if (mHandler) {
        mHandler->OnCreate();
    }
}

void PooledAssetBase::Respawn() {
    mIsSpawned = true;
    ++mSpawnCount;
    if (mHandler) {
        mHandler->OnRespawn();
    }
}

void PooledAssetBase::Despawn() {
    if (!mIsSpawned) {
        return;
    }
    if (CanReachPool()) {
        // Cleared before the pool is called, so that a Despawn that comes back to this asset
        // during the hand-over returns at once.
        mIsSpawned = false;
        mSpawnPool->Despawn(GetNode(), mSpawnPool->dontReparent ? nullptr : mSpawnPool->group());
    }
    if (mHandler) {
        mHandler->OnDespawn();
    }
}

void PooledAssetBase::WillDestroy() {
    // The pool's list does not drop destroyed nodes by itself, so a node that dies while in use is
    // taken out here.
    if (mIsSpawned && CanReachPool() && mSpawnPool->IsSpawned(GetNode())) {
        mSpawnPool->RemoveFromSpawned(GetNode());
    }
}

bool PooledAssetBase::CanReachPool() const {
    return !IsApplicationQuited && mSpawnPool && !mSpawnPool->IsDestroyed();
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
    // Undoes the zero scale that the last Despawn left.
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
