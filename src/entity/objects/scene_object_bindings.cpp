/*
 * Registers the entity root class with the Lua layer, so that scripts can run its spawn steps,
 * timers and chat operations and read its identity, transforms and display positions. Methods are
 * bound as member pointers, so a call on a creature reaches that kind's override of a virtual one.
 * Properties given only a getter, such as the server handle and the killed flag, have no setter
 * here for scripts to use.
 */
#include "engine/lua/bindings.h"
#include "engine/scene/transform.h"
#include "entity/objects/scene_object.h"
#include "net/attributes/entity_attr.h"

namespace GameLogic {

LUA_BINDINGS(lua) {
    // The transform getters are lambdas because the C++ accessors return a reference or a pointer,
    // while a script gets a handle, which can outlast the transform. Reading `ThisTransform`
    // throws when none is cached or when a foreign one has died; `BodyTransform` starts from a
    // pointer that is null unless a kind overrides it. Assigning `ThisTransform` lasts only until
    // the next wake or respawn.
    lua.Class<SceneObject, engine::Component>("SceneObject")
        .Method("StateIsMoving", &SceneObject::StateIsMoving)
        .Method("InitComponents", &SceneObject::InitComponents)
        .Method("InitProperty", &SceneObject::InitProperty)
        .Method("InitVisible", &SceneObject::InitVisible)
        .Method("InitAIProperty", &SceneObject::InitAIProperty)
        .Method("SetCampValue", &SceneObject::SetCampValue)
        .Method("InitCampOfType", &SceneObject::InitCampOfType)
        .Method("InitShadow", &SceneObject::InitShadow)
        .Method("InitFinish", &SceneObject::InitFinish)
        .Method("Enable_DropObjectCollector", &SceneObject::Enable_DropObjectCollector)
        .Method("StartTimer", &SceneObject::StartTimer)
        .Method("StopTimer", &SceneObject::StopTimer)
        .Method("StopAllTimers", &SceneObject::StopAllTimers)
        .Method("SetChat", &SceneObject::SetChat)
        .Method("SetChatDialogue", &SceneObject::SetChatDialogue)
        .Method("IsChatDialogue", &SceneObject::IsChatDialogue)
        .Property(
            "ThisTransform",
            [](const SceneObject& self) { return engine::Handle<engine::Transform>(self.ThisTransform()); },
            &SceneObject::SetThisTransform)
        .Property("mTimerObject", &SceneObject::TimerObject, &SceneObject::SetTimerObject)
        .Property("ModelRoot",
                  [](const SceneObject& self) { return engine::Handle<engine::Transform>(self.ModelRoot()); })
        .Property("hasActor", &SceneObject::hasActor)
        .Property("EntityAttr", &SceneObject::EntityAttr)
        .Property(
            "BodyTransform",
            [](const SceneObject& self) { return engine::Handle<engine::Transform>(self.BodyTransform()); })
        .Property("Handle", &SceneObject::Handle)
        .Property("StringHandle", &SceneObject::StringHandle)
        .Property("EntityName", &SceneObject::EntityName, &SceneObject::SetEntityName)
        .Property("BillBoardPosition", &SceneObject::BillBoardPosition)
        .Property("FloatingTextPosition", &SceneObject::FloatingTextPosition)
        .Property("IsKilled", &SceneObject::IsKilled);
}

}  // namespace GameLogic
