/*
 * Lets Lua scripts start a blocker's change and its restore by hand, without a detector.
 */
#include "camera/vision/vision_blocker.h"
#include "engine/lua/bindings.h"

namespace GameLogic {

LUA_BINDINGS(lua) {
    lua.Class<VisionBlocker, engine::Component>("VisionBlocker")
        .Method("Change", &VisionBlocker::Change)
        .Method("Restore", &VisionBlocker::Restore);
}

}  // namespace GameLogic
