/*
 * Starts the load of the action bundle and keeps one flag that tells waiting routines when it is
 * over.
 */
#include "actions/files/action_data_source_loader.h"

#include "actions/runtime/action_define.h"
#include "actions/runtime/action_group_pool.h"
#include "engine/assets/kinds/text_asset.h"
#include "engine/base/log.h"
#include "resources/assets/asset_loader.h"

namespace ActionSystem {
namespace {

bool s_finished = false;

void OnLoaded(const engine::Values& /*args*/, const std::vector<engine::Shared<engine::TextAsset>>& assets,
              const Loaders::AssetRef& /*handle*/) {
    for (const engine::Shared<engine::TextAsset>& asset : assets) {
        // Guarded for each asset by itself, so a failure does not end the loop before the flag is
        // set.
        if (!engine::Guarded([&] { ActionGroupPool::Instance().CreateActionDataSource(*asset); })) {
            engine::LogError("the action file {0} is left out", asset->Name());
        }
    }
    s_finished = true;
}

}  // namespace

bool ActionDataSourceLoader::Init() {
    // Cleared before the load starts, so that it cannot wipe out a callback that has already set
    // it.
    s_finished = false;
    ActionDefine::Initialize();
    // The failure callback sets the flag too; otherwise a routine waiting on Request would never
    // go on.
    Loaders::AssetLoader::LoadAssetList<engine::TextAsset>({}, kBundleName, true, &OnLoaded,
                                                           [] { s_finished = true; });
    return true;
}

bool ActionDataSourceLoader::IsLoadedFinish() {
    return s_finished;
}

engine::Wait ActionDataSourceLoader::Request() {
    return engine::Until(&IsLoadedFinish);
}

}  // namespace ActionSystem
