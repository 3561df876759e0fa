/*
 * Offers client NPCs to Lua as static functions of GameInterface. A script gets a filled record
 * from GeneratorAttr and passes it to CreateClientNPC. RemoveClientNPC takes the record's handle,
 * not the number that CreateClientNPC returns.
 */
#include <string>

#include "engine/base/error.h"
#include "engine/lua/bindings.h"
#include "entity/client/client_entity_manager.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/entity_attr.h"

namespace GameLogic {

namespace {

/// Raises NullError before the world has started.
ClientEntityManager& ClientEntities() {
    return engine::Require(engine::Require(EntityManager::Instance()).ClientEntityMgr());
}

}  // namespace

LUA_BINDINGS(lua) {
    lua.Statics("GameInterface")
        .Static("GeneratorAttr", &ClientEntityManager::GenMonsterAttr)
        .Static("CreateClientNPC",
                [](const engine::Shared<NetWorkUnit::monster_attr>& attr) {
                    // Stops a null record here, since CreateNPC dereferences it at once.
                    engine::Require(attr);
                    return ClientEntities().CreateNPC(attr);
                })
        .Static("RemoveClientNPC", [](std::int64_t handle) { ClientEntities().RemoveEntity(handle, 0); })
        .Static("RemoveAllClientEntity", [] { ClientEntities().RemoveAllEntity(); });
}

}  // namespace GameLogic
