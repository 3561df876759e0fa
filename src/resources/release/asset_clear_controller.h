#pragma once

#include "resources/pools/pool_keeper.h"

namespace Loaders {

/// The emergency clean-up for when memory runs low.
class AssetClearController {
public:
    using PoolNames = PoolSystem::PoolKeeper::PoolNames;

    /// The device's free memory in megabytes.
    static float GetSystemRemainMemory();
    /// Clears the pools as PoolKeeper::FroceClearDespawned does, and then forces a release.
    static void ClearAssetImmediate(int cull_count, bool cull_self, const PoolNames& cull_self_pools);
};

}  // namespace Loaders
