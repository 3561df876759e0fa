/*
 * Registers the effect and ground-event functions that Lua scripts call with an entity handle.
 * Where the native function wants a scene node, the handle is looked up in the entity manager at
 * the time of the call, and a handle that yields no node makes the call do nothing.
 * EntityPlayEffect instead passes the handle itself on to the manager.
 */
#include "effects/mapevents/map_event_interface.h"
#include "effects/mapevents/map_event_trigger.h"
#include "engine/lua/bindings.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"

// The members of the effect and ground-event facades that name an entity by its handle.

namespace GameLogic {
namespace {

/// The scene object of the registered entity, or none.
engine::Node* NodeOf(std::int64_t handle) {
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    engine::Handle<Creature> creature;
    // The creature is tested apart from the look-up's result, since it is dereferenced below.
    if (!manager || !manager->FindEntity(handle, creature) || !creature) {
        return nullptr;
    }
    // Points into the creature and owns nothing, so the callers here use it at once.
    return &creature->GetNode();
}

/// Calls `create` with the entity's scene object, when there is one.
template <void (*Create)(engine::Node&)>
void WithEntity(std::int64_t handler) {
    // Create is a template argument, so each instantiation is a plain function of one handle and
    // can be registered by its address.
    if (engine::Node* node = NodeOf(handler)) {
        Create(*node);
    }
}

}  // namespace

LUA_BINDINGS(lua) {
    using GameEffects::MapEventInterface;
    lua.Class<MapEventInterface>("MapEventInterface")
        .Static("Create_Ground_RunEffectControl",
                &WithEntity<&MapEventInterface::Create_Ground_RunEffectControl>)
        .Static("Create_Ground_FogEffectControl",
                &WithEntity<&MapEventInterface::Create_Ground_FogEffectControl>)
        .Static("Create_Ground_CameraEffectControl",
                &WithEntity<&MapEventInterface::Create_Ground_CameraEffectControl>)
        .Static("Create_Ground_EnvirSoundControl",
                &WithEntity<&MapEventInterface::Create_Ground_EnvirSoundControl>)
        .Static("RemovePlayerEffect",
                [](std::int64_t handler) {
                    // Called without an object, so it goes through the shared instance; the method
                    // of the same name uses the object it is called on.
                    if (engine::Node* node = NodeOf(handler)) {
                        MapEventInterface::Instance().RemovePlayerEffect(*node);
                    }
                })
        .Method("RemovePlayerEffect", [](MapEventInterface& self, std::int64_t handler) {
            if (engine::Node* node = NodeOf(handler)) {
                self.RemovePlayerEffect(*node);
            }
        });
    lua.Statics("MapEventTrigger")
        .Static("Create_MapEventTrigger", &WithEntity<&GameEffects::MapEventTrigger::Create_MapEventTrigger>);
    lua.Statics("EffectInterface")
        .Static("EntityPlayEffect", [](std::int64_t handle, const std::string& hangpoint, int effectID) {
            const engine::Handle<EntityManager> manager = EntityManager::Instance();
            // Without a manager the script gets -1; otherwise the manager's result comes back
            // unchanged.
            return manager ? manager->PlayEffect(handle, hangpoint, effectID) : -1;
        });
}

}  // namespace GameLogic
