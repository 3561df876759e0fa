#pragma once

#include "resources/pools/pooled_asset.h"
#include "resources/pools/spawn_pool.h"

namespace PoolSystem {

/// Makes the classes that a spawn pool's type settings ask for. Both raise for `CreateByCode`.
class SpawnPoolCreator {
public:
    /// It is neither named, set up nor added.
    static engine::Shared<PrefabPool> CreatePrefabPool(PrefabPoolType type, Instance prefab);
    static engine::Shared<PrefabPool> CreateNOOPPrefabPool(Instance prefab);
    /// See PooledAsset::Create.
    static engine::Handle<PooledAsset> CreatePooledAsset(SpawnPool& pool, engine::Node& instance);
};

}  // namespace PoolSystem
