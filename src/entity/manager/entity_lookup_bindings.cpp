#include "engine/lua/bindings.h"
#include "engine/scene/transform.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_lookup.h"

namespace Framework {

LUA_BINDINGS(lua) {
    lua.Class<EntityLookup, engine::Component>("EntityLookup")
        .Method("ClearEntities", &EntityLookup::ClearEntities)
        .Method("HandleFlyHit",
                [](EntityLookup& self, std::int64_t source, engine::Handle<GameLogic::SceneObject> entity,
                   std::uint32_t skill_id) {
                    self.HandleFlyHit(source, entity.As<GameLogic::Creature>(), skill_id);
                })
        .Method("SaveEffectResoure", &EntityLookup::SaveEffectResoure)
        .Method("ClearResoure", &EntityLookup::ClearResoure)
        .Field("IsRealWorld", &EntityLookup::IsRealWorld)
        .Field("GroundY", &EntityLookup::GroundY)
        .Property("recordingObjects", &EntityLookup::recordingObjects, &EntityLookup::SetRecordingObjects)
        .Property("entityRoot", &EntityLookup::entityRoot);
}

}  // namespace Framework
