#include "config/models/scene_model.h"
#include "engine/lua/bindings.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "scene/areas/area_trigger_manager.h"
#include "scene/helpers/scene_player.h"
#include "scene/loading/map_manager.h"

// MapManager.LoadLevel enters a scene at once; SceneInterface.LoadSceneMap waits for the main player's
// attribute record first.

namespace SceneMap {

LUA_BINDINGS(lua) {
    lua.Statics("MapManager")
        // Leaves the map that stands, as the scene facade does, then enters the scene with the camera of its
        // row, and loads its map.
        .Static("LoadLevel",
                [](std::string level, std::string data, int scene_id) {
                    auto entry = engine::MakeShared<ConfigData::SceneEnterParam>();
                    entry->Scene_id = static_cast<std::uint16_t>(scene_id);
                    ConfigData::SceneModel& scenes = ConfigData::SceneModel::Instance();
                    if (const ConfigData::sceneconfig* row = scenes.GetSceneConfig(scene_id)) {
                        entry->camera_param_id = row->camera_param_id;
                    }
                    scenes.SetCurrentSceneConfig(entry);
                    MapManager::Instance()->PrepareForLoading(true);
                    MapManager::Instance()->LoadLevel(level, data, scene_id);
                })
        .Static("OnSceneLoadFinish", [] { MapManager::Instance()->OnSceneLoadFinish(); })
        .Static("SetObstacleList",
                [](std::vector<int> ids) { return MapManager::Instance()->SetObstacleActive(ids); })
        .Static("SetObstacleActive",
                [](int id, int flag) {
                    MapManager::Instance()->SetObstacleActive(id, static_cast<std::int8_t>(flag != 0));
                })
        .Static("GetFloorY", [](float x, float z) { return MapManager::Instance()->GetFloorY(x, z); })
        .StaticProperty(
            "IsSceneAllReady", [] { return MapManager::Instance()->IsSceneAllReady; },
            [](bool ready) { MapManager::Instance()->IsSceneAllReady = ready; })
        // The player input tells the scripts' input table; a scene without it listens here, with (kind,
        // event id, trigger index), kind 1 entering and 3 leaving.
        .Static("AddAreaListener",
                [](engine::Delegate<void(int, int, int)> listener) {
                    AreaTriggerManager::AreaEvents().Add(std::move(listener));
                })
        // The player control gives the main player's position; a scene without a main player gives a node.
        .Static("SetPlayerNode", [](engine::Handle<engine::Node> player) {
            ScenePlayer::s_position = [player]() -> std::optional<engine::Vector3> {
                if (!player) {
                    return std::nullopt;
                }
                return player->GetTransform().Position();
            };
        });
}

}  // namespace SceneMap
