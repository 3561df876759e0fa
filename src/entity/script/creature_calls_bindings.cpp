/*
 * Fills the script table EntityInterface with functions that take a creature's lookup id as their
 * first argument. Each line instantiates a template from creature_call.h with a script name and a
 * member pointer, and the static function this yields is what the script calls. BindCreatureCall
 * returns the operation's own result, while BindCreatureSetter returns the value it was given. No
 * creature is touched while binding; the lookup happens at each call and raises an error when the
 * id has none.
 */
#include "engine/lua/bindings.h"
#include "entity/creature/creature.h"
#include "entity/script/creature_call.h"

// The entity facade's calls on one creature's AI, commands, movement, facing, geometry, mount, buffs and
// attributes. Each looks its creature up by lookup id and hands the rest of its arguments on.

namespace GameLogic {

LUA_BINDINGS(lua) {
    // Every binding below goes through this one binder. The names are plain strings to the
    // compiler, so renaming one still builds and fails only in the scripts that use it.
    auto api = lua.Statics("EntityInterface");

    // A script's Creature_PauseAI(7) runs CreatureOfCall with that name and 7, then PauseAI on the
    // creature found. If there is none, the error reads "Creature_PauseAI object not found7".
    BindCreatureCall<"Creature_PauseAI", &Creature::PauseAI>(api);
    BindCreatureCall<"Creature_StopAI", &Creature::StopAI>(api);
    BindCreatureCall<"Creature_ResumeAI", &Creature::ResumeAI>(api);
    BindCreatureCall<"Creature_StartAI", &Creature::StartAI>(api);
    BindCreatureCall<"Creature_StartAI_WithParam", &Creature::StartAI_WithParam>(api);
    BindCreatureCall<"Creature_SetAIOption", &Creature::SetAIOption>(api);

    BindCreatureCall<"Creature_FindPath", &Creature::FindPath>(api);
    BindCreatureCall<"Creature_CommandWalkXZ", &Creature::CommandWalkXZ>(api);
    BindCreatureCall<"Creature_StopMove", &Creature::StopMove>(api);
    BindCreatureCall<"Creature_StopMainCommand", &Creature::StopMainCommand>(api);
    BindCreatureCall<"Creature_CommandCollection", &Creature::CommandCollection>(api);
    BindCreatureCall<"Creature_CommandHitReact", &Creature::CommandHitReact>(api);
    BindCreatureCall<"Creature_SendCommandMessage", &Creature::SendCommandMessage>(api);
    BindCreatureCall<"Creature_SetLocationXZCMeter", &Creature::SetLocationXZCMeter>(api);
    BindCreatureCall<"Creature_RemoveSkillUsage", &Creature::RemoveSkillUsage>(api);
    BindCreatureCall<"Creature_CanWalk", &Creature::CanWalk>(api);
    BindCreatureCall<"Creature_IsWalking", &Creature::IsWalking>(api);
    BindCreatureCall<"Creature_IsRunningMainCommand", &Creature::IsRunningMainCommand>(api);
    BindCreatureCall<"Creature_IsRunningMoveCommand", &Creature::IsRunningMoveCommand>(api);
    BindCreatureCall<"Creature_RunningMainCommandType", &Creature::RunningMainCommandType>(api);
    // The class that declares the member is deduced from the pointer. CreatureAs converts to it at
    // compile time when it is a base of Creature, and otherwise by a dynamic cast that goes
    // through engine::Require.
    BindCreatureCall<"Creature_MoveSpeed", &MovableSceneObject::MoveSpeed>(api);
    // A setter must return void and take exactly one parameter, as CreatureSetter has no other
    // form. The script gets its own argument back, not a value read from the creature, so a script
    // that needs the stored speed calls Creature_MoveSpeed.
    BindCreatureSetter<"Creature_MoveSpeed_set", &MovableSceneObject::SetMoveSpeed>(api);
    BindCreatureCall<"Creature_IsMoving", &MovableSceneObject::IsMoving>(api);
    BindCreatureSetter<"Creature_IsMoving_set", &MovableSceneObject::SetIsMoving>(api);
    BindCreatureCall<"Creature_TurnSpeed", &MovableSceneObject::TurnSpeed>(api);
    BindCreatureSetter<"Creature_TurnSpeed_set", &MovableSceneObject::SetTurnSpeed>(api);

    BindCreatureCall<"Creature_SetOnGround", &MovableSceneObject::SetOnGround>(api);
    BindCreatureCall<"Creature_FaceToXZNow", &MovableSceneObject::FaceToXZNow>(api);
    BindCreatureCall<"Creature_FaceToXZ", &MovableSceneObject::FaceToXZ>(api);
    BindCreatureCall<"Creature_FaceToXZNowWithOffset", &MovableSceneObject::FaceToXZNowWithOffset>(api);
    BindCreatureCall<"Creature_FaceToXZWithOffset", &MovableSceneObject::FaceToXZWithOffset>(api);
    BindCreatureCall<"Creature_FaceToEntity", &MovableSceneObject::FaceToEntity>(api);
    BindCreatureCall<"Creature_FaceToEntityNow", &MovableSceneObject::FaceToEntityNow>(api);
    BindCreatureCall<"Creature_ChangeDir", &SceneObject::ChangeDir>(api);
    BindCreatureCall<"Creature_TurnTo", &MovableSceneObject::TurnTo>(api);
    BindCreatureCall<"Creature_Dir", &SceneObject::Dir>(api);
    BindCreatureSetter<"Creature_Dir_set", &SceneObject::SetDir>(api);
    BindCreatureCall<"Creature_TargetDir", &SceneObject::TargetDir>(api);
    BindCreatureSetter<"Creature_TargetDir_set", &SceneObject::SetTargetDir>(api);

    BindCreatureCall<"Creature_GetHitMassCenter", &SceneObject::GetHitMassCenter>(api);
    BindCreatureCall<"Creature_GetBoundWidth", &SceneObject::GetBoundWidth>(api);
    // The class written before the member matters if Creature declares a non-virtual member of the
    // same name: the pointer then selects the version that runs. A virtual member reaches the
    // override either way.
    BindCreatureCall<"Creature_GetBoundHeight", &Creature::GetBoundHeight>(api);
    BindCreatureCall<"Creature_GetBoundTop", &SceneObject::GetBoundTop>(api);
    BindCreatureCall<"Creature_GetBoundBottom", &SceneObject::GetBoundBottom>(api);
    BindCreatureCall<"Creature_GetPosition2D", &SceneObject::GetPosition2D>(api);
    BindCreatureCall<"Creature_GetPosition3D", &SceneObject::GetPosition3D>(api);
    BindCreatureCall<"Creature_GetPositionXZ", &SceneObject::GetPositionXZ>(api);
    // One name, two forms, told apart by the number of arguments.
    BindCreatureCall<"Creature_DetectGround",
                     static_cast<bool (SceneObject::*)()>(&SceneObject::DetectGround)>(api);
    // The cast has to spell out the exact signature, const included, because an overloaded name
    // alone cannot be deduced as a template argument. The float reference is an out-parameter, so
    // its value goes back to the script with the bool.
    BindCreatureCall<"Creature_DetectGround", static_cast<bool (SceneObject::*)(float, float, float&) const>(
                                                  &SceneObject::DetectGround)>(api);
    BindCreatureCall<"Creature_GetCameraFocusPosition", &SceneObject::GetCameraFocusPosition>(api);
    BindCreatureCall<"Creature_RadiusForSkillCollision", &SceneObject::RadiusForSkillCollision>(api);
    BindCreatureCall<"Creature_CollisionRadius", &SceneObject::CollisionRadius>(api);

    BindCreatureCall<"Creature_CanLogicallyMount", &Creature::CanLogicallyMount>(api);
    BindCreatureCall<"Creature_SetMonDelayTime", &Creature::SetMonDelayTime>(api);
    BindCreatureCall<"Creature_IsMounting", &Creature::IsMounting>(api);
    BindCreatureCall<"Creature_Mount", &Creature::Mount>(api);
    BindCreatureCall<"Creature_UnMount", &Creature::UnMount>(api);
    BindCreatureCall<"Creature_GetAllBuffInfo", &Creature::GetAllBuffInfo>(api);
    BindCreatureCall<"Creature_GetBuffInfo", &Creature::GetBuffInfo>(api);

    // Each value type has its own name because a binding's result type is fixed at compile time by
    // the method's signature.
    BindCreatureCall<"Creature_GetAttrInt", &Creature::GetAttrInt>(api);
    BindCreatureCall<"Creature_GetAttrUInt", &Creature::GetAttrUInt>(api);
    BindCreatureCall<"Creature_GetAttrFloat", &Creature::GetAttrFloat>(api);
    BindCreatureCall<"Creature_GetAttrLong", &Creature::GetAttrLong>(api);
    BindCreatureCall<"Creature_GetAttrULong", &Creature::GetAttrULong>(api);
    BindCreatureCall<"Creature_GetAttrString", &Creature::GetAttrString>(api);
    BindCreatureCall<"Creature_IsDead", &SceneObject::IsDead>(api);
    BindCreatureCall<"Creature_IsInteractable", &SceneObject::IsInteractable>(api);
    BindCreatureSetter<"Creature_IsInteractable_set", &SceneObject::SetIsInteractable>(api);
    BindCreatureCall<"Creature_IsSelectable", &SceneObject::IsSelectable>(api);
    BindCreatureSetter<"Creature_IsSelectable_set", &SceneObject::SetIsSelectable>(api);
    BindCreatureCall<"Creature_IsNetworkStateBattle", &SceneObject::IsNetworkStateBattle>(api);
    BindCreatureCall<"Creature_CampValue", &SceneObject::CampValue>(api);
    // Bound as an ordinary call, so the script gets whatever the method itself returns and not an
    // echo of its argument. The names ending in "_set" are the ones that echo.
    BindCreatureCall<"Creature_SetCampValue", &SceneObject::SetCampValue>(api);
    BindCreatureCall<"Creature_IsObjActive", &SceneObject::IsObjActive>(api);
    BindCreatureCall<"Creature_SetObjActive", &SceneObject::SetObjActive>(api);
}

}  // namespace GameLogic
