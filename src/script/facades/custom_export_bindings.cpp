#include "engine/lua/bindings.h"

// The module "CS": the hot and the awkward calls, which work on the script stack themselves. The folders
// that own them add them: the network sends packets, the UI binds windows.

namespace Lua {

LUA_BINDINGS(lua) {
    lua.Module("CS");
    // TODO(creatures): CreateNPC, CreateOtherPlayer and CreatePlayer, which choose the kind by entity type
    // TODO(entity): entity_attr_totable and entity_handle_totable (by the entity script options); entity/
    // adds its other calls itself
    // TODO(actions): TableToObjectArray and the four skill-list calls, bound by actions/ into the skill
    // facade
}

}  // namespace Lua
