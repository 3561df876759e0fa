#include "engine/lua/bindings.h"

// The module "CS": the hot and the awkward calls, which work on the script stack themselves. The folders
// that own them add them: the network sends packets, the UI binds windows.

namespace Lua {

LUA_BINDINGS(lua) {
    lua.Module("CS");
    // entity/ adds its calls itself: CreatePlayer, the creature tables, the lookups, the hit tests and the
    // attribute tables.
    // TODO(creatures): CreateNPC and CreateOtherPlayer, which choose the kind by entity type
    // TODO(actions): TableToObjectArray and the four skill-list calls, bound by actions/ into the skill
    // facade
}

}  // namespace Lua
