#include "effects/preload/preload_asset_loader_base.h"

#include <algorithm>
#include <set>

#include "resources/pools/prefab_pool.h"
#include "resources/spawning/asset_pool_loader.h"

namespace GameLogic {
namespace {

using Loaders::AssetPoolLoader;

/// For good: the pool empties itself, keeps nothing parked and then leaves its spawn pool.
void RemoveAndDestoryPrefabPools(const std::vector<engine::Shared<PoolSystem::PrefabPool>>& pools) {
    for (const engine::Shared<PoolSystem::PrefabPool>& pool : pools) {
        pool->cullSelfWhenEmpty = true;
        pool->cullAbove = 0;
        pool->ClearDespawned(-1);
    }
}

}  // namespace

std::vector<int> PreloadAssetLoaderBase::FilterWantLoadIds(std::vector<int> ids) {
    std::vector<engine::Shared<PoolSystem::PrefabPool>> released;
    std::set<PoolSystem::PrefabPool*> listed;
    for (const auto& [id, names] : idWithPrefabPoolDic) {
        std::vector<engine::Shared<PoolSystem::PrefabPool>> pools;
        for (const std::string& name : names) {
            if (engine::Shared<PoolSystem::PrefabPool> pool =
                    AssetPoolLoader::GetPrefabPoolByName(spawnPoolName, name)) {
                pools.push_back(std::move(pool));
            }
        }
        // Only an id with a pool still standing counts as loaded; one recorded without (its bundle was
        // still to be downloaded, or its pools have gone) is loaded again.
        if (pools.empty()) {
            continue;
        }
        if (const auto wanted = std::ranges::find(ids, id); wanted != ids.end()) {
            ids.erase(wanted);
            continue;
        }
        for (engine::Shared<PoolSystem::PrefabPool>& pool : pools) {
            if (listed.insert(pool.get()).second) {
                released.push_back(std::move(pool));
            }
        }
    }
    RemoveAndDestoryPrefabPools(released);
    return ids;
}

void PreloadAssetLoaderBase::ClearPreloadAsset() {
    FilterWantLoadIds({});
    idWithPrefabPoolDic.clear();
}

}  // namespace GameLogic
