/*
 * Publishes the entity tests, camp functions, layouts, hit filters and adjustable values to Lua
 * under the single name EntityDefines. The functions are bound directly, apart from GetAttackPort,
 * and the values by the address of their field, so scripts and C++ work on the same state. The
 * camp tables, idle poses and attack port cache have no field here: scripts reach the camp tables
 * through the Get and Define functions, which apply the camp mask to the key.
 */
#include "engine/lua/bindings.h"
#include "entity/creature/creature.h"
#include "entity/defines/entity_defines.h"
#include "entity/objects/scene_object.h"
#include "net/attributes/actor_attr.h"

namespace ConfigData {

// The quoted names are what scripts call, so changing one breaks the scripts that use it, while a
// C++ member can be renamed freely behind its string. GetAttackPort goes through a lambda because
// its return type then decays to a plain vector: the binding receives a copy, and a script that
// edits its list leaves the cached positions alone.
LUA_BINDINGS(lua) {
    // Has to be a reference: the addresses taken below would otherwise point into a local copy
    // that ends with this function. Timing matters for the camp values. Init() reads them once to
    // build its entries, so a later change of CampPlayerFriendlyValue does not move the entry
    // already stored, whereas CampMask is read again at each lookup.
    EntityDefineValues& values = EntityDefines::Values();
    // The player comparisons take the players' records; creatures/ adds the forms that take the avatars.
    lua.Statics("EntityDefines")
        .Static("IsPet", &EntityDefines::IsPet)
        .Static("IsMonster", &EntityDefines::IsMonster)
        .Static("IsNPC", &EntityDefines::IsNPC)
        .Static("HasEntityData", &EntityDefines::HasEntityData)
        .Static("IsPlayer", &EntityDefines::IsPlayer)
        .Static("IsMainPlayer", &EntityDefines::IsMainPlayer)
        .Static("IsPlayerPet", &EntityDefines::IsPlayerPet)
        .Static("IsMonsterBoss", &EntityDefines::IsMonsterBoss)
        .Static("Init", &EntityDefines::Init)
        .Static("GetEntityEnemyCamp", &EntityDefines::GetEntityEnemyCamp)
        .Static("GetEntityFriendlyCamp", &EntityDefines::GetEntityFriendlyCamp)
        .Static("IsEnemy", &EntityDefines::IsEnemy)
        .Static("IsFriendly", &EntityDefines::IsFriendly)
        .Static("DefineEntityEnemyCamp", &EntityDefines::DefineEntityEnemyCamp)
        .Static("DefineFriendlyCamp", &EntityDefines::DefineFriendlyCamp)
        .Static("IsSameTeam", &EntityDefines::IsSameTeam)
        .Static("IsSameGuild", &EntityDefines::IsSameGuild)
        .Static("IsSameServer", &EntityDefines::IsSameServer)
        .Static("IsSameStandPoint", &EntityDefines::IsSameStandPoint)
        .Static("IsGrayName", &EntityDefines::IsGrayName)
        .Static("IsRedName", &EntityDefines::IsRedName)
        .Static("IsCollectionState", &EntityDefines::IsCollectionState)
        .Static("IsMonsterSpawning", &EntityDefines::IsMonsterSpawning)
        .Static("GetCirclePoints", &EntityDefines::GetCirclePoints)
        .Static("GetCirclePosition", &EntityDefines::GetCirclePosition)
        .Static("GetMutilCirclePositionList", &EntityDefines::GetMutilCirclePositionList)
        .Static("GetAttackPort", [](std::int32_t range_id) { return EntityDefines::GetAttackPort(range_id); })
        .Static("Position2DEquals", &EntityDefines::Position2DEquals)
        .Static("GetTileDistance", &EntityDefines::GetTileDistance)
        .Static("IsNotCollidable", &EntityDefines::IsNotCollidable)
        .Static("IsNotAttackable", &EntityDefines::IsNotAttackable)
        .Static("IsEnemyNotCollidable", &EntityDefines::IsEnemyNotCollidable)
        .Static("EntityWeightPower", &EntityDefines::EntityWeightPower)
        .StaticField("CampPlayerFriendlyValue", &values.CampPlayerFriendlyValue)
        .StaticField("CampPlayerFoeValue", &values.CampPlayerFoeValue)
        .StaticField("CampNeutralValue", &values.CampNeutralValue)
        .StaticField("CampHostileValue", &values.CampHostileValue)
        .StaticField("CampMask", &values.CampMask)
        .StaticField("CampDropMoneyValue", &values.CampDropMoneyValue)
        .StaticField("CampDropItemValue", &values.CampDropItemValue)
        .StaticField("CampPlayerOwnFlag", &values.CampPlayerOwnFlag)
        .StaticField("CampTypeMax", &values.CampTypeMax)
        .StaticField("HP_HITMASS", &values.HP_HITMASS)
        .StaticField("HP_TAG_BILLBOARD", &values.HP_TAG_BILLBOARD)
        .StaticField("HP_FLOATING_TEXT", &values.HP_FLOATING_TEXT)
        .StaticField("MinAttackPortRadius", &values.MinAttackPortRadius)
        .StaticField("DEFAULT_MOVESPEED", &values.DEFAULT_MOVESPEED)
        .StaticField("DEFAULT_TURNSPEED", &values.DEFAULT_TURNSPEED)
        .StaticField("ASTAR_WEIGHT_COST", &values.ASTAR_WEIGHT_COST)
        .StaticField("NPCHUD_PREFAB_INDEX", &values.NPCHUD_PREFAB_INDEX)
        .StaticField("SkillCollideHeight", &values.SkillCollideHeight)
        .StaticField("FlowDropTime", &values.FlowDropTime)
        .StaticField("ShowEmotWhenNPCDetectPlayer", &values.ShowEmotWhenNPCDetectPlayer)
        .StaticField("SceneTrapHideDelay", &values.SceneTrapHideDelay)
        .StaticField("MONSTER_TYPE_BOSS", &values.MONSTER_TYPE_BOSS)
        .StaticField("MOUNT_SHADOW_SCALE_FACTOR_X", &values.MOUNT_SHADOW_SCALE_FACTOR_X)
        .StaticField("MOUNT_SHADOW_SCALE_FACTOR_Z", &values.MOUNT_SHADOW_SCALE_FACTOR_Z);
}

}  // namespace ConfigData
