#pragma once

#include "resources/pools/prefab_pool.h"

namespace PoolSystem {

/// Leaves parked instances active: they hide themselves.
class NOOPPrefabPool : public PrefabPool {
public:
    using PrefabPool::PrefabPool;

protected:
    void Hide(engine::Node& /*instance*/) override {}
};

/// Hides parked instances by scaling them to nothing. New ones start at the group's placement.
class HUDPrefabPool : public PrefabPool {
public:
    using PrefabPool::PrefabPool;

protected:
    void Hide(engine::Node& instance) override;
    void Show(engine::Node& instance) override;
    Instance MakeForSpawn(engine::Vector3 position, engine::Quaternion rotation) override;
};

/// Lets its user start and stop the trimming.
class SpecialPrefabPool : public NOOPPrefabPool {
public:
    using NOOPPrefabPool::NOOPPrefabPool;

    void ResetCullDespawnedWaitTime(int seconds) { SetCullDelayTime(seconds); }
    void NewWaitTime(int seconds) { SetCullDelayTime(seconds); }
    void StartCullDespawned() { ReStartCullAbove(); }
    void StopCullDespawned() { StopCulling(); }
};

}  // namespace PoolSystem
