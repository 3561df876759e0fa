/*
 * Gives Lua scripts access to the entity manager by two routes. Methods bound on the class need a
 * manager object, which a script gets from the static Instance property, while the two static
 * functions of the class are called without one. The functions added to GameInterface look the
 * manager up themselves and pack their arguments into a message struct, so a replayed stop or
 * teleport runs through the handler that also serves the server's messages.
 */
#include "engine/lua/bindings.h"
#include "engine/scene/transform.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/entity_attr.h"
#include "net/messages/entity_messages.h"

namespace GameLogic {

LUA_BINDINGS(lua) {
    lua.Class<EntityManager, Framework::EntityLookup>("EntityManager")
        .StaticProperty("Instance", &EntityManager::Instance)
        .Static("GetAttr", &EntityManager::GetAttr)
        .Static("SetEntityScriptOptions", &EntityManager::SetEntityScriptOptions)
        .Property("entityRoot", &EntityManager::entityRoot)
        .Method("FindAttr", &EntityManager::FindAttr)
        .Method("RemoveEntity", &EntityManager::RemoveEntity)
        .Method("KillAllEntities", &EntityManager::KillAllEntities)
        .Method("KillClientEntity", &EntityManager::KillClientEntity)
        .Method("ClearCurrentTarget", &EntityManager::ClearCurrentTarget)
        .Method("PlayEffect", &EntityManager::PlayEffect)
        .Method("RefreshHUDDisplay", &EntityManager::RefreshHUDDisplay)
        .Method("FadeoutOthers", &EntityManager::FadeoutOthers)
        .Method("FadeinOthers", &EntityManager::FadeinOthers)
        .Method("ResetShadow", &EntityManager::ResetShadow)
        .Method("GetHumanMonsterVocationID", &EntityManager::GetHumanMonsterVocationID)
        .Method("GetOtherPlayerVocationID", &EntityManager::GetOtherPlayerVocationID)
        .Method("OnPlayerTeleportFinish", &EntityManager::OnPlayerTeleportFinish)
        .Method("OnTeleportFinish", &EntityManager::OnTeleportFinish)
        .Method("SetIsQueueInitVisible", &EntityManager::SetIsQueueInitVisible)
        .Method("SetInitVisibleInterval", &EntityManager::SetInitVisibleInterval)
        .Method("SetQueueVisibleFilterTypes", &EntityManager::SetQueueVisibleFilterTypes);
    // The scripts replay a server stop or teleport with the message's fields, in centimetres. Nothing
    // happens before the entity manager exists.
    lua.Statics("GameInterface")
        .Static("Recv_EntityStopMove",
                [](std::int64_t handle, std::int32_t x, std::int32_t z) {
                    // Asked again at each call instead of captured once, because the bindings can
                    // be registered before a manager exists. An empty handle turns the call into a
                    // no-op.
                    if (const engine::Handle<EntityManager> manager = EntityManager::Instance()) {
                        // Coordinates go in unscaled, since the handler converts them itself: an x
                        // of 250 becomes 2.5 metres there. Converting here as well would scale
                        // twice.
                        manager->Recv_EntityStopMove({.handle = handle, .x = x, .z = z});
                    }
                })
        .Static("Recv_EntityTeleport", [](std::int64_t handle, std::uint16_t teleport_id, std::int32_t x,
                                          std::int32_t z, std::uint16_t direction, std::uint8_t kind) {
            if (const engine::Handle<EntityManager> manager = EntityManager::Instance()) {
                // Direction is unsigned in this signature, so a script cannot pass through it the
                // negative value with which DOTeleportImmediate keeps the facing.
                manager->Recv_EntityTeleport({.handle = handle,
                                              .teleport_id = teleport_id,
                                              .x = x,
                                              .z = z,
                                              .direction = direction,
                                              .kind = kind});
            }
        });
}

}  // namespace GameLogic
