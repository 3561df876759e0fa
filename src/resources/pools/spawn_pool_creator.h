#pragma once

#include "resources/pools/pooled_asset.h"
#include "resources/pools/spawn_pool.h"

namespace PoolSystem {

/// Picks the classes that a spawn pool's type settings ask for. Each creator is made once and shared.
class SpawnPoolCreator {
public:
    /// Empty for `CreateByCode`, whose users make their template pools themselves.
    static const PrefabPoolCreator& GetPrefabPoolCreator(PrefabPoolType type);
    /// Empty for `CreateByCode`.
    static const PooledAssetCreator& GetPooledAssetCreator(PooledAssetType type);
    /// For users that make their own template pools: one whose instances stay active when parked.
    static engine::Shared<PrefabPool> CreateNOOPPrefabPool(Instance prefab) {
        return GetPrefabPoolCreator(PrefabPoolType::NoneOperation)(prefab);
    }
};

}  // namespace PoolSystem
