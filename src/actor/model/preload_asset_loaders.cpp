#include "actor/model/preload_asset_loaders.h"

#include <algorithm>
#include <set>

#include "actor/model/actor_model_builder.h"
#include "config/rows/looks/attachment.h"
#include "resources/bundles/asset_bundle_cache_manager.h"
#include "resources/bundles/bundle_updater.h"
#include "resources/pools/prefab_pool.h"
#include "resources/spawning/asset_pool_loader.h"

namespace GameLogic {
namespace {

using Loaders::AssetPoolLoader;

constexpr int kDownloadPriority = 5;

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

PreloadModelAssetLoader::PreloadModelAssetLoader() : PreloadAssetLoaderBase("#Attachments") {}

void PreloadModelAssetLoader::PreloadModelAssetList(std::vector<int> ids) {
    const std::vector<int> to_load = FilterWantLoadIds(std::move(ids));
    idWithPrefabPoolDic.clear();
    for (const int id : to_load) {
        const ConfigData::charModelInfo* row = ActorSystem::ActorModelBuilder::GetBodyConfig(id);
        if (!row) {
            continue;
        }
        std::vector<std::string>& names = idWithPrefabPoolDic[id];
        for (const std::string& bundle : {row->GetABName(), row->GetSkinName()}) {
            if (!bundle.empty() && !CheckModelIsNeedDowloadOnly(bundle)) {
                names.push_back(bundle);
                AssetPoolLoader::Preload(spawnPoolName, bundle, "");
            }
        }
    }
}

bool PreloadModelAssetLoader::CheckModelIsNeedDowloadOnly(const std::string& bundle_name) {
    using AssetBundleBuilder::AssetBundleCacheManager;
    if (!AssetBundleCacheManager::Instance()->SearchAssetbundleURL(bundle_name).needDownload) {
        return false;
    }
    AssetBundleCacheManager::Updater().FetchBundle(bundle_name, kDownloadPriority, true, {});
    return true;
}

}  // namespace GameLogic
