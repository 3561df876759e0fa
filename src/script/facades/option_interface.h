#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace GameLogic {

/// The game's tunable switches and numbers, read directly by native code everywhere and set by the scripts
/// at start-up or from the settings windows. Distances are in metres, times in seconds.
class OptionInterface {
public:
    static inline bool PlayerSkill_chase_when_has_target = true;
    static inline bool PlayerSkill_attack_target_until_dead = false;
    static inline float Selection_Shadow_MinRadius = 2;
    static inline float Selection_Shadow_MaxRadius = 8;
    static inline float FloatTextYOffset = 0;
    static inline float PlayerAI_ScheduleSkillLife = 3;
    static inline bool PlayerAI_BreakAI_OnNormalAttack = false;
    static inline float PlayerSkill_BreakToFirstNormalAttack = 1;
    static inline float PlayerAI_fCheckEntityInRangeInterval = 1;
    static inline float PlayerDisplay_HUD_AttrChange_Delay = 0.5f;
    static inline int DropObject_ShowNameAboveQuality = 0;
    static inline float DropObject_min_proj_dist = 2;
    static inline float DropObject_random_range = 0;
    static inline float DropObject_AIHOOK_PICKINTERVAL = 0.5f;
    static inline float ClientDropObject_random_range = 1.5f;
    static inline bool Teleport_ShowName = true;
    static inline bool HumanMonster_Enable_Dust = false;
    static inline bool OtherPlayer_Enable_Dust = false;
    static inline bool Player_Enable_Dust = false;
    static inline int Monster_Default_Config_ID = -1;
    static inline float Notify_AIHOOK_NOENEMY = 0.3f;
    static inline bool Monster_Hit_Rim_Flash = true;
    static inline float Monster_Hit_Rim_Flash_Duration = 0.1f;
    /// Both shadow switches stay off until a graphics quality is applied.
    static inline bool EnablePlayerShadow = false;
    static inline bool EnableEntityShadow = false;
    static inline bool CameraEffects_SupportRadialBlur = true;
    static inline float SkillEffects_PunchPower = 0.5f;
    static inline float SkillEffects_PunchDuration = 0.25f;
    static inline int SkillEffects_PunchVibrato = 3;
    static inline float SkillEffects_PunchElasticity = 1;
    static inline float SkillEffects_PunchMaxDistance = 1;
    static inline float Physics_CastForwardRadiusOffset = 1;
    static inline float SkillEffects_CollideEffect_Interval = 0.1f;
    /// From the configuration at start-up; the scripts cannot see it.
    static inline int GameLogic_ServerID_DisplayOffset = 0;
    static inline bool HUD_COLLECT_MONSTER_ICON_CONDITION = true;
    static inline float Skill_ShiftMoveHeight = 6;
    static inline int Max_Tired_Value = 3;

    /// The main player's entity type: its head-over display always has an MP bar.
    static constexpr int kMainPlayerEntityType = 20;

    /// Called once start-up loading has finished.
    static void Initialize();
    /// Forgets the entity and monster types that start-up and the scripts gave, as before start-up.
    static void ForgetTypes();
    /// Adds to the types already there.
    static void SetEntityTypeSupportMPBar(const std::vector<int>& types);
    static bool IsEntityTypeSupportMPBar(int type);

    static void SetAssetCacheParam(int index, float cull_time, float tick_time, int cache_max);
    static void SetShaderKeyword(const std::string& name, bool flag);
    static void SetDebugOptions(bool check_key_crc);
    static void SetMonsterTypesAboutTried(const std::vector<int>& types);
    /// False until the scripts have set the list.
    static bool IsMonsterTypesAboutTried(int type);
    static void Log_LuaDumpstack(bool flag);

    /// The scale of a selection shadow: the radius clamped to the two shadow radii, over the smaller one.
    static float GetShadowScale(float radius);

    static int MaxCloneCountPreUpdate();
    static void SetMaxCloneCountPreUpdate(int count);

private:
    static inline std::set<int> mEntityTypeSupportMPBar;
    static inline std::optional<std::vector<int>> Monster_Types_About_Tried;
};

}  // namespace GameLogic
