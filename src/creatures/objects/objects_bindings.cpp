/*
 * Exposes traps, map objects and gatherable creatures to Lua, so that scripts can call their setup
 * steps and read their bodies. The names in quotes are what scripts use, so renaming one breaks
 * its callers even though the C++ still compiles.
 */
#include "creatures/objects/collectable_creature.h"
#include "creatures/objects/map_object.h"
#include "creatures/objects/scene_trap.h"
#include "engine/lua/bindings.h"
#include "net/attributes/entity_attr.h"
#include "scene/routes/path_infomation.h"

namespace GameLogic {

LUA_BINDINGS(lua) {
    // ThisCollider gives an empty handle for every trap.
    lua.Class<SceneTrap, SceneObject>("SceneTrap")
        .DescribedFields()
        .Method("CommandDead", &SceneTrap::CommandDead)
        .Method("CommandServerWalk", &SceneTrap::CommandServerWalk)
        .Method("CaculateMoved", &SceneTrap::CaculateMoved)
        .Method("RunPath", &SceneTrap::RunPath)
        .Method("InitProperty", &SceneTrap::InitProperty)
        .Method("InitVisible", &SceneTrap::InitVisible)
        .Method("InitFinish", &SceneTrap::InitFinish)
        .Property("ThisCollider", [](const SceneTrap&) { return engine::Handle<engine::Collider>(); })
        .Property("attribute",
                  [](const SceneTrap& self) {
                      // The cast shares ownership of the record and gives null when it is of
                      // another kind.
                      return std::dynamic_pointer_cast<NetWorkUnit::monster_attr>(self.EntityAttr());
                  })
        .Property("mSOBody", &SceneTrap::Body)
        .Field("PathStart", &SceneTrap::PathStart)
        .Field("Path", &SceneTrap::Path);

    // Registered under SceneObject although the C++ base is Creature, so scripts get no Creature
    // members through this parent.
    lua.Class<MapObject, SceneObject>("MapObject")
        .Method("InitProperty", &MapObject::InitProperty)
        .Method("InitVisible", &MapObject::InitVisible)
        .Method("InitAIProperty", &MapObject::InitAIProperty)
        .Method("InitFinish", &MapObject::InitFinish)
        .Property("mSOBody", &MapObject::Body)
        .Property("BillBoardPosition", &MapObject::BillBoardPosition);

    lua.Class<CollectableCreature, NPCBase>("CollectableCreature")
        .Method("InitProperty", &CollectableCreature::InitProperty);
}

}  // namespace GameLogic
