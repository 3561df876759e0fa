#include "app/modes/game_mode_manager.h"
#include "engine/lua/bindings.h"

namespace GameState {

LUA_BINDINGS(lua) {
    lua.Statics("GameInterface").Static("DelayQuitGame", [](float seconds) {
        if (const auto modes = GameModeManager::Instance()) {
            modes->DelayQuitApp(seconds);
        }
    });
}

}  // namespace GameState
