#include "engine/lua/bindings.h"

// The module "CS": the hot and the awkward calls, which work on the script stack themselves. The folders
// that own them add them: the network sends packets, the UI binds windows.

namespace Lua {

LUA_BINDINGS(lua) {
    lua.Module("CS");
    // TODO(creatures): CreateNPC, CreateOtherPlayer and CreatePlayer, which choose the kind by entity type
    // entity/ adds its calls itself: the creature tables, the lookups, the hit tests and the attribute tables
    // TODO(actions): TableToObjectArray and the four skill-list calls, bound by actions/ into the skill
    // facade
}

}  // namespace Lua
