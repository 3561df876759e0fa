#include "engine/lua/bindings.h"
#include "net/schema/protocol_parser.h"

// The module "CS": the hot and the awkward calls, which work on the script stack themselves.

namespace Lua {

LUA_BINDINGS(lua) {
    lua.Module("CS").Static("SendNetPacket", &NetWorkUnit::NetWorkProtocolParser::SendNetPacket);
    // The UI adds BindWindow.
    // TODO(creatures): creation, attribute tables, skill lists, TableToObjectArray and the spatial queries
}

}  // namespace Lua
