/*
 * Publishes to scripts, as functions of "EntityInterface", the calls that change or query one
 * creature's looks, animation, head-over display, selection and behavior tree. Most entries hand a
 * member function of SceneObject, CreatureBase or Creature straight to BindCreatureCall, so the
 * work happens in those classes. The small functions in the unnamed namespace stand between where
 * a script's plain number must first be checked and turned into an enum, or where a result has to
 * become an engine::Object. They keep no state, and a rejected number raises before the creature
 * is touched.
 */
#include <cstdint>
#include <string>

#include "actor/model/body_parts.h"
#include "engine/anim/animation_driver.h"
#include "engine/base/error.h"
#include "engine/lua/bindings.h"
#include "entity/creature/creature.h"
#include "entity/objects/head_over_display.h"
#include "entity/script/creature_call.h"

// The entity facade's calls on one creature's body, looks, animation, head-over display and selection.

namespace GameLogic {
namespace {

using ActorSystem::eBodyParts;

/// A body part number from a script; raises for one that names no part.
eBodyParts BodyPartOf(int part) {
    // Accepts 0 up to and including MAX, so -1 and MAX + 1 both raise. The number is compared as
    // an int before the cast, because afterwards a value with no matching enumerator would pass on
    // unnoticed.
    if (part < 0 || part > static_cast<int>(eBodyParts::MAX)) {
        throw engine::IndexError("there is no body part {0}", part);
    }
    return static_cast<eBodyParts>(part);
}

// The part number is converted while the argument is evaluated, so a bad one raises before the
// member function runs and the creature keeps its present part. part_id is passed on as it came.
void ChangeBodyPart(Creature& creature, int part, std::int32_t part_id) {
    creature.ChangeBodyPart(BodyPartOf(part), part_id);
}

void RemoveBodyPart(Creature& creature, int part) {
    creature.RemoveBodyPart(BodyPartOf(part));
}

// Only culling is limited here: 0 up to and including CullingMode::Stop, whose value serves as the
// upper bound. A mode added to the enum after Stop would be refused until this test is changed.
// The throw comes before the switch, so a refused call leaves the current animator in place.
void SwitchToAnimator(Creature& creature, int animator, int culling) {
    if (culling < 0 || culling > static_cast<int>(engine::CullingMode::Stop)) {
        throw engine::IndexError("there is no culling mode {0}", culling);
    }
    creature.SwitchToAnimator(animator, static_cast<engine::CullingMode>(culling));
}

/// Highlighting has no look.
void HighLight(Creature& /*creature*/, bool /*flag*/) {}

/// The component that shows the display, or nil.
engine::Object* GetHudNode(Creature& creature) {
    const engine::Handle<IHeadOverDisplay> display = creature.GetHudNode();
    // An empty handle gives null without a cast. Otherwise dynamic_cast goes from the
    // IHeadOverDisplay interface to the engine::Object of the same instance, and it too gives null
    // when the display is not an engine::Object, so a script must be ready for nil in both cases.
    return display ? dynamic_cast<engine::Object*>(display.Get()) : nullptr;
}

void RefreshHUDDisplay(Creature& creature, Framework::eHUD_DisplayFlag name_flag,
                       Framework::eHUD_DisplayFlag hp_flag) {
    creature.RefreshHUDDisplay(name_flag, hp_flag);
}

}  // namespace

// All names here start with Creature_ and go into the same "EntityInterface" statics that
// entity_interface_bindings.cpp extends, so a new name must be free in both files. The name is
// only text to the compiler: a misspelt one still builds and shows up when a script calls it.
LUA_BINDINGS(lua) {
    auto api = lua.Statics("EntityInterface");

    // A method of a base such as SceneObject can be called on a Creature through its member
    // pointer, and if it is virtual the call still reaches the creature's own override.
    BindCreatureCall<"Creature_ChangeBody", &SceneObject::ChangeBody>(api);
    BindCreatureCall<"Creature_ChangeBodyPart", &ChangeBodyPart>(api);
    BindCreatureCall<"Creature_RemoveBodyPart", &RemoveBodyPart>(api);
    // A second script name for the function bound as Creature_ChangeBodyPart; a change to that
    // function alters both calls.
    BindCreatureCall<"Creature_ChangeBodyComponent", &ChangeBodyPart>(api);
    BindCreatureCall<"Creature_ChangeWeapon", &CreatureBase::ChangeWeapon>(api);
    BindCreatureCall<"Creature_HideBodyPart", &CreatureBase::HideBodyPart>(api);
    BindCreatureCall<"Creature_HideWeapon", &CreatureBase::HideWeapon>(api);
    BindCreatureCall<"Creature_UpdateHair", &CreatureBase::UpdateHair>(api);
    BindCreatureCall<"Creature_ChangeWing", &CreatureBase::ChangeWing>(api);
    BindCreatureCall<"Creature_SwitchMaterial", &CreatureBase::SwitchMaterial>(api);
    BindCreatureCall<"Creature_RestoreMaterial", &CreatureBase::RestoreMaterial>(api);
    BindCreatureCall<"Creature_SetStealth", &Creature::SetStealth>(api);
    BindCreatureCall<"Creature_SetRendererEnable", &Creature::SetRendererEnable>(api);
    BindCreatureCall<"Creature_GetRendererEnable", &Creature::GetRendererEnable>(api);
    BindCreatureCall<"Creature_SetVisible", &Creature::SetVisible>(api);
    BindCreatureCall<"Creature_Fadein", &SceneObject::Fadein>(api);
    BindCreatureCall<"Creature_Fadeout", &SceneObject::Fadeout>(api);
    // Bound to an empty function, so a call on a creature is accepted and changes nothing.
    BindCreatureCall<"Creature_HighLight", &HighLight>(api);
    BindCreatureCall<"Creature_PlayEffect", &CreatureBase::PlayEffect>(api);

    BindCreatureCall<"Creature_SetAnimatorSpeed", &CreatureBase::SetAnimatorSpeed>(api);
    BindCreatureCall<"Creature_SwitchToBornAnimator", &CreatureBase::SwitchToBornAnimator>(api);
    BindCreatureCall<"Creature_SwitchToNormalAnimator", &CreatureBase::SwitchToNormalAnimator>(api);
    BindCreatureCall<"Creature_SwitchToAnimator", &SwitchToAnimator>(api);
    BindCreatureCall<"Creature_RunAnimator", &CreatureBase::RunAnimator>(api);
    BindCreatureCall<"Creature_RunAnimatorIdle", &CreatureBase::RunAnimatorIdle>(api);
    BindCreatureCall<"Creature_StopAnimator", &CreatureBase::StopAnimator>(api);
    BindCreatureCall<"Creature_SetRuntimeAnimatorController", &CreatureBase::SetRuntimeAnimatorController>(
        api);
    BindCreatureCall<"Creature_SetAnimatorOverrideController", &CreatureBase::SetAnimatorOverrideController>(
        api);
    BindCreatureCall<"Creature_ResetAnimation", &CreatureBase::ResetAnimation>(api);
    BindCreatureCall<"Creature_SetAnimationPose", &CreatureBase::SetAnimationPose>(api);
    BindCreatureCall<"Creature_ReplaceAnimationID", &CreatureBase::ReplaceAnimationID>(api);
    BindCreatureCall<"Creature_RemoveAnimationID", &CreatureBase::RemoveAnimationID>(api);
    BindCreatureCall<"Creature_CurrentAnimationID", &CreatureBase::CurrentAnimationID>(api);
    BindCreatureCall<"Creature_IsAnimationIdle", &CreatureBase::IsAnimationIdle>(api);

    BindCreatureCall<"Creature_SetHUDPrefabIndex", &SceneObject::SetHUDPrefabIndex>(api);
    BindCreatureCall<"Creature_GetHudNode", &GetHudNode>(api);
    BindCreatureCall<"Creature_SetHUDName", &SceneObject::SetHUDName>(api);
    BindCreatureCall<"Creature_SetTaskIcon", &SceneObject::SetTaskIcon>(api);
    BindCreatureCall<"Creature_SetGuildName", &SceneObject::SetGuildName>(api);
    BindCreatureCall<"Creature_SetHUDActive", &SceneObject::SetHUDActive>(api);
    BindCreatureCall<"Creature_SetHUDPrefix", &SceneObject::SetHUDPrefix>(api);
    BindCreatureCall<"Creature_SetCountDown", &SceneObject::SetCountDown>(api);
    BindCreatureCall<"Creature_SetChat", &SceneObject::SetChat>(api);
    BindCreatureCall<"Creature_SetChatDialogue", &SceneObject::SetChatDialogue>(api);
    BindCreatureCall<"Creature_SetChatDialogueCoolTime", &SceneObject::SetChatDialogueCoolTime>(api);
    BindCreatureCall<"Creature_IsChatDialogue", &SceneObject::IsChatDialogue>(api);
    BindCreatureCall<"Creature_IsChatDialogueCool", &SceneObject::IsChatDialogueCool>(api);
    BindCreatureCall<"Creature_StartEmot", &SceneObject::StartEmot>(api);
    BindCreatureCall<"Creature_EndEmot", &SceneObject::EndEmot>(api);
    BindCreatureCall<"Creature_AttachHUDSlot", &SceneObject::AttachHUDSlot>(api);
    BindCreatureCall<"Creature_AttachHUDSprite", &SceneObject::AttachHUDSprite>(api);
    BindCreatureCall<"Creature_SetTouXian", &SceneObject::SetTouXian>(api);
    BindCreatureCall<"Creature_SetDebug", &SceneObject::SetDebug>(api);
    BindCreatureCall<"Creature_SetHUDVisible", &SceneObject::SetHUDVisible>(api);
    BindCreatureCall<"Creature_SetNameVisible", &SceneObject::SetNameVisible>(api);
    BindCreatureCall<"Creature_PreCreateHUD", &SceneObject::PreCreateHUD>(api);
    BindCreatureCall<"Creature_ShowHPBar", &SceneObject::ShowHPBar>(api);
    BindCreatureCall<"Creature_HideHPBar", &SceneObject::HideHPBar>(api);
    BindCreatureCall<"Creature_SetupHUDDisplay", &SceneObject::SetupHUDDisplay>(api);
    BindCreatureCall<"Creature_HideHUDDisplay", &SceneObject::HideHUDDisplay>(api);
    BindCreatureCall<"Creature_RefreshHUDDisplay", &RefreshHUDDisplay>(api);
    BindCreatureCall<"Creature_RefreshHUDCondition", &Creature::RefreshHUDCondition>(api);

    BindCreatureCall<"Creature_SetSelectable", &Creature::SetSelectable>(api);
    BindCreatureCall<"Creature_TemporaryDisableSelection", &SceneObject::TemporaryDisableSelection>(api);
    BindCreatureCall<"Creature_SetCollider2DFlag", &SceneObject::SetCollider2DFlag>(api);
    BindCreatureCall<"Creature_OnSelected", &SceneObject::OnSelected>(api);
    BindCreatureCall<"Creature_OnDeselected", &SceneObject::OnDeselected>(api);
    BindCreatureCall<"Creature_StartBehaviorTree", &SceneObject::StartBehaviorTree>(api);
    BindCreatureCall<"Creature_DisableBehaviorTree", &SceneObject::DisableBehaviorTree>(api);
    BindCreatureCall<"Creature_RestartBehaviorTree", &SceneObject::RestartBehaviorTree>(api);
}

}  // namespace GameLogic
