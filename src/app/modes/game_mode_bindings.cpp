#include "app/modes/game_mode.h"
#include "app/modes/game_mode_manager.h"
#include "engine/base/enum_names.h"
#include "engine/lua/bindings.h"
#include "scene/loading/map_manager.h"
#include "scene/loading/scene_interface.h"

// The facades' calls that switch or quit the game modes.

namespace GameState {
namespace {

/// Leaves the map that stands and switches to the game mode "arpg"; the map itself loads once the main
/// player's attributes have arrived. Positions are in centimetres.
void LoadSceneMap(std::uint16_t fb_id, std::uint16_t scene_id, int player_x, int player_y, int is_teleported,
                  const std::string& scene_name, const std::string& map_name, int camera_id) {
    GameLogic::SceneInterface::PrepareSceneMap(fb_id, scene_id, player_x, player_y, is_teleported, scene_name,
                                               map_name, camera_id);
    if (const auto modes = GameModeManager::Instance()) {
        modes->ChangeMode(engine::EnumName(GameModeName::arpg));
        modes->WaitUntilRecvPlayerAvatarInit(&SceneMap::MapManager::LoadCurrentScene);
    }
}

}  // namespace

LUA_BINDINGS(lua) {
    lua.Statics("SceneInterface").Static("LoadSceneMap", &LoadSceneMap);
    lua.Statics("GameInterface").Static("DelayQuitGame", [](float seconds) {
        if (const auto modes = GameModeManager::Instance()) {
            modes->DelayQuitApp(seconds);
        }
    });
}

}  // namespace GameState
