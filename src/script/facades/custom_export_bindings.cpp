#include "engine/lua/bindings.h"

// The module "CS": the hot and the awkward calls, which work on the script stack themselves. The folders
// that own them add them: the network sends packets, the UI binds windows, entity/ makes creatures, binds
// their tables, looks them up, runs the hit tests and builds the attribute tables, and skills/ reads the
// skill lists.

namespace Lua {

LUA_BINDINGS(lua) {
    lua.Module("CS");
}

}  // namespace Lua
