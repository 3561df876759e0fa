#include "engine/lua/bindings.h"
#include "net/schema/protocol_parser.h"

// The module "CS": the hot and the awkward calls, which work on the script stack themselves.

namespace Lua {

LUA_BINDINGS(lua) {
    lua.Module("CS").Static("SendNetPacket", &NetWorkUnit::NetWorkProtocolParser::SendNetPacket);
    // The UI adds BindWindow.
    // Like the UI, the folders above add their own calls to "CS" from bindings files of their own.
    // TODO(creatures): CreateNPC, CreateOtherPlayer and CreatePlayer, which choose the kind by entity type
    // TODO(entity): SpawnCreature, CreatureSetTable, entity_attr_totable and entity_handle_totable (by the
    // entity script options), FindEntity, FindClosestEntity, FindClosestEntityByID and DetectEntityInCircle,
    // InRect and InFan
    // TODO(actions): TableToObjectArray and the four skill-list calls, bound by actions/ into the skill
    // facade
}

}  // namespace Lua
