/*
 * Turns model IDs into pool preloads of their model and skin bundles. Bundles already at hand are
 * preloaded and noted under their ID; the others are only queued for download, and nothing here
 * resumes them once they arrive.
 */
#include "actor/model/preload_asset_loaders.h"

#include "actor/model/actor_model_builder.h"
#include "config/rows/looks/attachment.h"
#include "resources/bundles/asset_bundle_cache_manager.h"
#include "resources/bundles/bundle_updater.h"
#include "resources/spawning/asset_pool_loader.h"

namespace GameLogic {
namespace {

using Loaders::AssetPoolLoader;

constexpr int kDownloadPriority = 5;

}  // namespace

PreloadModelAssetLoader::PreloadModelAssetLoader() : PreloadAssetLoaderBase("#Attachments") {}

void PreloadModelAssetLoader::PreloadModelAssetList(std::vector<int> ids) {
    const std::vector<int> to_load = FilterWantLoadIds(std::move(ids));
    idWithPrefabPoolDic.clear();
    for (const int id : to_load) {
        const ConfigData::charModelInfo* row = ActorSystem::ActorModelBuilder::GetBodyConfig(id);
        if (!row) {
            continue;
        }
        // The ID gets its entry even if no bundle qualifies, and then its list stays empty.
        std::vector<std::string>& names = idWithPrefabPoolDic[id];
        for (const std::string& bundle : {row->GetABName(), row->GetSkinName()}) {
            // The empty check comes first, so a row without a skin never reaches the bundle
            // lookup. If only the skin must be downloaded, the model bundle is still preloaded
            // now.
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
    // The callback is empty: the caller learns only that the bundle is not ready yet.
    AssetBundleCacheManager::Updater().FetchBundle(bundle_name, kDownloadPriority, true, {});
    return true;
}

}  // namespace GameLogic
