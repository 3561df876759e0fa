/*
 * Preloads the effects on a requested list of ids, after letting the base release those no longer
 * wanted, and offers this to scripts.
 */
#include "effects/preload/preload_effect_asset_loader.h"

#include <optional>

#include "effects/game_effect_mgr.h"
#include "engine/lua/bindings.h"
#include "resources/pools/spawn_pool.h"

namespace GameLogic {

PreloadEffectAssetLoader::PreloadEffectAssetLoader()
    : PreloadAssetLoaderBase(PoolSystem::PreDefinedSpawnPools::Effects) {}

void PreloadEffectAssetLoader::PreloadEffectAssetList(std::vector<int> ids) {
    // The filter reads the ids recorded by the last call, so it must run before the clear. With 3
    // and 5 recorded, each with its own pool standing, a request for 5 and 7 releases the pool of
    // 3 and leaves 7 to load.
    const std::vector<int> to_load = FilterWantLoadIds(std::move(ids));
    idWithPrefabPoolDic.clear();
    const auto manager = GameEffects::GameEffectMgr::Instance();
    if (!manager) {
        return;
    }
    for (const int id : to_load) {
        const std::optional<std::string> bundle = manager->Preload(id);
        // An id left out here is unknown to the next call's filter, so it is tried again then.
        if (bundle && !bundle->empty()) {
            idWithPrefabPoolDic[id] = {*bundle};
        }
    }
}

// The scene facade's preloading of the effects that a scene will show.
LUA_BINDINGS(lua) {
    // A missing list counts as an empty one: nothing is loaded and the recorded pools are
    // released.
    lua.Statics("SceneInterface").Static("PreloadEffectAssetList", [](std::optional<std::vector<int>> ids) {
        PreloadEffectAssetLoader::Instance().PreloadEffectAssetList(ids.value_or(std::vector<int>()));
    });
}

}  // namespace GameLogic
