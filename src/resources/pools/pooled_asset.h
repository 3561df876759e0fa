#pragma once

#include <cstdint>

#include "engine/anim/animator.h"
#include "engine/scene/node.h"

namespace PoolSystem {

class SpawnPool;

/// For a component beside a pooled asset that wants to hear of its lives.
class IPooledAssetHandler {
public:
    virtual ~IPooledAssetHandler() = default;
    virtual void OnCreate() = 0;
    virtual void OnRespawn() = 0;
    virtual void OnDespawn() = 0;
};

/// Knows the spawn pool that its node came from, and gives the node back to it. An override of WillDestroy
/// calls this one.
class PooledAssetBase : public engine::Component {
public:
    /// From then on instances no longer go back to their pools.
    static inline bool IsApplicationQuited = false;

    /// Empty until its first life.
    engine::Handle<SpawnPool> GetSpawnPool() const { return mSpawnPool; }
    /// Counts its lives from 1.
    std::uint32_t SpawnCount() const { return mSpawnCount; }
    bool IsSpawned() const { return mIsSpawned; }

    /// Begins its first life.
    virtual void OnCreate(SpawnPool& pool);
    /// Begins every further one.
    virtual void Respawn();
    /// Does nothing when it is not in use.
    virtual void Despawn();

    virtual void SetVisible(bool visible) { SelfSetActive(visible); }
    virtual void SelfSetActive(bool active) { GetNode().SetActive(active); }
    virtual void SelfSetScale(engine::Vector3 scale) { GetTransform().SetLocalScale(scale); }

protected:
    void WillDestroy() override;

private:
    bool CanReachPool() const;

    engine::Handle<SpawnPool> mSpawnPool;
    engine::Handle<IPooledAssetHandler> mHandler;
    std::uint32_t mSpawnCount = 0;
    bool mIsSpawned = true;
};

class PooledAsset : public PooledAssetBase {
public:
    /// Begins a life of an instance that has just been spawned, giving it a T when it has none.
    template <std::derived_from<PooledAsset> T>
    static engine::Handle<T> Create(SpawnPool& pool, engine::Node& instance) {
        const engine::Handle<T> asset = instance.GetOrAddComponent<T>();
        asset.template As<PooledAsset>()->BeginLife(pool);
        return asset;
    }

    virtual void RestartAnimator() {}
    virtual void SetRendererLayer(int /*layer*/) {}
    /// Sets the culling mode, puts every parameter back to its default, plays `state` on layer 0 from its
    /// start and, when the animator runs, steps it by 0 seconds so that all of it shows at once.
    static void ResetAnimator(engine::Animator& animator, engine::CullingMode culling_mode,
                              engine::AnimatorId state);

private:
    void BeginLife(SpawnPool& pool);
};

class EffectPooledAsset : public PooledAsset {};

/// Hides by scaling to nothing, which spares its canvas a rebuild.
class HUDPooledAsset : public PooledAsset {
public:
    void Respawn() override;
    void Despawn() override;
    void SetVisible(bool visible) override;
};

}  // namespace PoolSystem
