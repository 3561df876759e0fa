/*
 * Exposes the two preload functions of GameConfigLoader to Lua as statics, under their C++ names.
 */
#include "config/models/game_config_loader.h"
#include "engine/lua/bindings.h"

namespace ConfigData {

LUA_BINDINGS(lua) {
    lua.Statics("GameConfigLoader")
        .Static("PreloadGameConfig", &GameConfigLoader::PreloadGameConfig)
        .Static("PreloadDeviceLayoutConfig", &GameConfigLoader::PreloadDeviceLayoutConfig);
}

}  // namespace ConfigData
