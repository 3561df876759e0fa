/*
 * Passes the scripts' scene calls on to the map manager, the map loader and the scene model.
 * Entering a scene stores its parameters first and prepares the manager after, so code that asks
 * the model from then on finds the new scene. Both entering and reloading end by announcing the
 * scene's row through one shared event.
 */
#include "scene/loading/scene_interface.h"

#include "config/models/scene_model.h"
#include "engine/lua/bindings.h"
#include "resources/assets/asset_cache_manager.h"
#include "scene/loading/map_loader.h"
#include "scene/loading/map_manager.h"

namespace GameLogic {
namespace {

using ConfigData::SceneModel;
using SceneMap::MapManager;

}  // namespace

void SceneInterface::PrepareSceneMap(std::uint16_t fb_id, std::uint16_t scene_id, int player_x, int player_y,
                                     int is_teleported, const std::string& scene_name,
                                     const std::string& map_name, int camera_id) {
    auto entry = engine::MakeShared<ConfigData::SceneEnterParam>();
    entry->Fb_id = fb_id;
    entry->Scene_id = scene_id;
    entry->Player_x = player_x;
    entry->Player_y = player_y;
    entry->IsTeleported = is_teleported;
    entry->SceneName = scene_name;
    entry->MapName = map_name;
    entry->camera_param_id = camera_id;
    SceneModel::Instance().SetCurrentSceneConfig(std::move(entry));
    Loaders::AssetCacheManager::Clear(false, false);
    MapManager::Instance()->PrepareForLoading(true);
    InitLootConfig(scene_id);
}

void SceneInterface::Load_SceneData(int scene_id) {
    // Without a loader the scene data is skipped, but the row below is still announced.
    if (const engine::Handle<SceneMap::MapLoader> loader = SceneMap::MapLoader::Instance()) {
        loader->LoadSceneData(scene_id);
    }
    InitLootConfig(scene_id);
}

void SceneInterface::SetLOD(int lod) {
    MapManager::Instance()->SetLOD(lod);
}

void SceneInterface::ClearSceneMap() {
    // Without a map manager no map stands.
    if (MapManager::hasInstance()) {
        // The test above matters because asking for the instance is left until one is known to
        // exist.
        MapManager::Instance()->PrepareForLoading(true);
    }
}

void SceneInterface::SetSceneAllReady(bool value) {
    MapManager::Instance()->IsSceneAllReady = value;
}

// A scene id without a row raises nothing, so listeners keep what an earlier row gave them.
void SceneInterface::InitLootConfig(int scene_id) {
    if (const ConfigData::sceneconfig* row = SceneModel::Instance().GetSceneConfig(scene_id)) {
        LootConfigChanged().Raise(*row);
    }
}

// The event is a local static, built at the first call, so it can be subscribed to during static
// initialisation.
engine::Event<const ConfigData::sceneconfig&>& SceneInterface::LootConfigChanged() {
    static engine::Event<const ConfigData::sceneconfig&> changed;
    return changed;
}

LUA_BINDINGS(lua) {
    lua.Statics("SceneInterface")
        .Static("Load_SceneData", &SceneInterface::Load_SceneData)
        .Static("SetLOD", &SceneInterface::SetLOD)
        .Static("ClearSceneMap", &SceneInterface::ClearSceneMap)
        .Static("SetSceneAllReady", &SceneInterface::SetSceneAllReady);
}

}  // namespace GameLogic
