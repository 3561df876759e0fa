/*
 * Exposes the entity world to Lua as the class EntityLookup. Most entries bind a member directly;
 * the creature table and the fly hit need adapters, the one to build a Lua table and the other to
 * convert its argument.
 */
#include "engine/lua/bindings.h"
#include "engine/scene/transform.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_lookup.h"

namespace Framework {

namespace {

/// The registry as it stands: a table from 64-bit handle to creature.
int PushEntities(engine::lua::Stack& stack) {
    const EntityLookup& self = stack.Get<EntityLookup>(1);
    stack.PushTable(0, static_cast<int>(self.Entities().Size()));
    // An absolute position, since the key and value pushed below would shift a relative one.
    const int table = stack.Top();
    self.Entities().ForEach([&](std::int64_t handle, const engine::Handle<GameLogic::Creature>& creature) {
        // Handles without a creature are left out, so the table can hold fewer entries than the
        // size reserved.
        if (creature) {
            stack.PushInt64(handle);
            stack.Push(creature);
            stack.StoreEntry(table);
        }
    });
    return 1;
}

}  // namespace

LUA_BINDINGS(lua) {
    lua.Class<EntityLookup, engine::Component>("EntityLookup")
        .Method("ClearEntities", &EntityLookup::ClearEntities)
        .Method("HandleFlyHit",
                [](EntityLookup& self, std::int64_t source, engine::Handle<GameLogic::SceneObject> entity,
                   std::uint32_t skill_id) {
                    // Scripts pass a scene object, which is converted to a creature here. The call
                    // is virtual, so an entity manager answers with its own override.
                    self.HandleFlyHit(source, entity.As<GameLogic::Creature>(), skill_id);
                })
        .Method("SaveEffectResoure", &EntityLookup::SaveEffectResoure)
        .Method("ClearResoure", &EntityLookup::ClearResoure)
        .Field("IsRealWorld", &EntityLookup::IsRealWorld)
        .Field("GroundY", &EntityLookup::GroundY)
        .Property("recordingObjects", &EntityLookup::recordingObjects, &EntityLookup::SetRecordingObjects)
        .Property("Entities", &PushEntities)
        .Property("entityRoot", &EntityLookup::entityRoot);
}

}  // namespace Framework
