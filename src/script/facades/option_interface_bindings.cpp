/*
 * Publishes the options and option functions of OptionInterface to Lua, so that scripts reach them
 * as members of one statics table named "OptionInterface". Plain options are bound by the address
 * of the static member, while the clone count goes through a getter and setter pair and the
 * remaining entries are calls. Nothing is computed or stored here: the block only connects names
 * to members, and the members' own definitions decide their start values. Its table has the same
 * name as the one that the bindings of control/ and entity/ add to, so the members of that one
 * name come from several places.
 */
#include "engine/lua/bindings.h"
#include "script/facades/option_interface.h"

namespace GameLogic {

// The quoted string is the name that scripts use and the pointer behind it is the C++ member; the
// compiler checks only the pointer. Renaming a member therefore needs its string left alone, or
// the scripts changed with it. The block is one chained expression, so a new entry goes before the
// closing semicolon. A function with overloads needs a cast to choose one, as the bindings of
// PetInterface show. SkillEffects_CollideEffect_Interval also exists as a static of
// Framework::PerformanceInterface, which PerformanceInterface::Apply writes; the entry here names
// the member of OptionInterface.
LUA_BINDINGS(lua) {
    // The folders above bind these members of "OptionInterface" from bindings files of their own.
    // control/ binds the tick intervals of the player and pet AI states.
    // entity/ binds the OtherCullRules_ calls, forwarded to the entity culling rules.
    lua.Statics("OptionInterface")
        .StaticField("PlayerSkill_chase_when_has_target", &OptionInterface::PlayerSkill_chase_when_has_target)
        .StaticField("PlayerSkill_attack_target_until_dead",
                     &OptionInterface::PlayerSkill_attack_target_until_dead)
        .StaticField("Selection_Shadow_MinRadius", &OptionInterface::Selection_Shadow_MinRadius)
        .StaticField("Selection_Shadow_MaxRadius", &OptionInterface::Selection_Shadow_MaxRadius)
        .StaticField("FloatTextYOffset", &OptionInterface::FloatTextYOffset)
        .StaticField("PlayerAI_ScheduleSkillLife", &OptionInterface::PlayerAI_ScheduleSkillLife)
        .StaticField("PlayerAI_BreakAI_OnNormalAttack", &OptionInterface::PlayerAI_BreakAI_OnNormalAttack)
        .StaticField("PlayerSkill_BreakToFirstNormalAttack",
                     &OptionInterface::PlayerSkill_BreakToFirstNormalAttack)
        .StaticField("PlayerAI_fCheckEntityInRangeInterval",
                     &OptionInterface::PlayerAI_fCheckEntityInRangeInterval)
        .StaticField("PlayerDisplay_HUD_AttrChange_Delay",
                     &OptionInterface::PlayerDisplay_HUD_AttrChange_Delay)
        .StaticField("DropObject_ShowNameAboveQuality", &OptionInterface::DropObject_ShowNameAboveQuality)
        .StaticField("DropObject_min_proj_dist", &OptionInterface::DropObject_min_proj_dist)
        .StaticField("DropObject_random_range", &OptionInterface::DropObject_random_range)
        .StaticField("DropObject_AIHOOK_PICKINTERVAL", &OptionInterface::DropObject_AIHOOK_PICKINTERVAL)
        .StaticField("ClientDropObject_random_range", &OptionInterface::ClientDropObject_random_range)
        .StaticField("Teleport_ShowName", &OptionInterface::Teleport_ShowName)
        .StaticField("HumanMonster_Enable_Dust", &OptionInterface::HumanMonster_Enable_Dust)
        .StaticField("OtherPlayer_Enable_Dust", &OptionInterface::OtherPlayer_Enable_Dust)
        .StaticField("Player_Enable_Dust", &OptionInterface::Player_Enable_Dust)
        .StaticField("Monster_Default_Config_ID", &OptionInterface::Monster_Default_Config_ID)
        .StaticField("Notify_AIHOOK_NOENEMY", &OptionInterface::Notify_AIHOOK_NOENEMY)
        .StaticField("Monster_Hit_Rim_Flash", &OptionInterface::Monster_Hit_Rim_Flash)
        .StaticField("Monster_Hit_Rim_Flash_Duration", &OptionInterface::Monster_Hit_Rim_Flash_Duration)
        .StaticField("EnablePlayerShadow", &OptionInterface::EnablePlayerShadow)
        .StaticField("EnableEntityShadow", &OptionInterface::EnableEntityShadow)
        .StaticField("CameraEffects_SupportRadialBlur", &OptionInterface::CameraEffects_SupportRadialBlur)
        .StaticField("SkillEffects_PunchPower", &OptionInterface::SkillEffects_PunchPower)
        .StaticField("SkillEffects_PunchDuration", &OptionInterface::SkillEffects_PunchDuration)
        .StaticField("SkillEffects_PunchVibrato", &OptionInterface::SkillEffects_PunchVibrato)
        .StaticField("SkillEffects_PunchElasticity", &OptionInterface::SkillEffects_PunchElasticity)
        .StaticField("SkillEffects_PunchMaxDistance", &OptionInterface::SkillEffects_PunchMaxDistance)
        .StaticField("Physics_CastForwardRadiusOffset", &OptionInterface::Physics_CastForwardRadiusOffset)
        .StaticField("SkillEffects_CollideEffect_Interval",
                     &OptionInterface::SkillEffects_CollideEffect_Interval)
        .StaticField("HUD_COLLECT_MONSTER_ICON_CONDITION",
                     &OptionInterface::HUD_COLLECT_MONSTER_ICON_CONDITION)
        .StaticField("Skill_ShiftMoveHeight", &OptionInterface::Skill_ShiftMoveHeight)
        .StaticField("Max_Tired_Value", &OptionInterface::Max_Tired_Value)
        .StaticProperty("MaxCloneCountPreUpdate", &OptionInterface::MaxCloneCountPreUpdate,
                        &OptionInterface::SetMaxCloneCountPreUpdate)
        .Static("Initialize", &OptionInterface::Initialize)
        .Static("SetEntityTypeSupportMPBar", &OptionInterface::SetEntityTypeSupportMPBar)
        .Static("IsEntityTypeSupportMPBar", &OptionInterface::IsEntityTypeSupportMPBar)
        .Static("SetAssetCacheParam", &OptionInterface::SetAssetCacheParam)
        .Static("SetShaderKeyword", &OptionInterface::SetShaderKeyword)
        .Static("SetDebugOptions", &OptionInterface::SetDebugOptions)
        .Static("SetMonsterTypesAboutTried", &OptionInterface::SetMonsterTypesAboutTried)
        .Static("Log_LuaDumpstack", &OptionInterface::Log_LuaDumpstack);
}

}  // namespace GameLogic
