/*
 * Offers six clock queries of GameUtilityControl to the scripts as statics of "LuaHelper". The
 * strings are the names that scripts call, so renaming a C++ method must leave its string as it
 * is.
 */
#include "app/modes/game_utility_control.h"
#include "engine/lua/bindings.h"

// The script helpers' questions about the server's clock.

namespace GameState {

LUA_BINDINGS(lua) {
    lua.Statics("LuaHelper")
        .Static("GetServerTimeInSecond", &GameUtilityControl::GetServerTimeInSecond)
        .Static("GetServerDateTimeInSecond", &GameUtilityControl::GetServerDateTimeInSecond)
        .Static("GetServerDiffTime", &GameUtilityControl::GetServerDiffTime)
        .Static("GetServerDiffDateTime", &GameUtilityControl::GetServerDiffDateTime)
        .Static("GetPassTime", &GameUtilityControl::GetPassTime)
        .Static("GetPassDateTime", &GameUtilityControl::GetPassDateTime);
}

}  // namespace GameState
