#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "config/models/skill_tables.h"
#include "core/lifetime/singleton.h"
#include "engine/base/handle.h"

namespace GameLogic {
class SkillUsage;
}

namespace ConfigData {

/// What the numbers of a skill row's AI tags mean. Two pairs of names share a number.
enum class SkillAIType : int {
    eAtttack = 1,
    eControl = 2,
    eEndHarm = 10,
    eHeal = 10,
    eGreatHeal = 11,
    eEndHeal = 12,
    eDefenceBuff = 12,
    eAttackBuff = 13,
    ePurge = 14,
    eTeleport = 20,
    eCharge = 21,
    eDart = 22,
};

/// The skills' rows and what is asked of them everywhere: icons, names, descriptions, training costs, the AI
/// tag sets, and the main player's combo counter. Main thread only.
class SkillModel : public GameCore::Singleton<SkillModel> {
public:
    SkillModel();

    static constexpr std::array s_AIHealTags{10};
    static constexpr std::array s_AILiveSavingTags{11, 12};
    static constexpr std::array s_AITeleportTags{20};
    static constexpr std::array s_AIHarmTags = SkillTables::s_AIHarmTags;
    static constexpr std::array s_AIPurgeTags{14};
    static constexpr std::array s_AIDartTags{22};

    /// Null for a missing row, which `warning` logs.
    const skillconfig* GetSkill(int id, bool warning = true) const;
    const skillaction* GetSkillAction(int id, bool warning = true) const;
    /// The row of the skill's main action, logging a missing one; null as well without the skill's row.
    const skillaction* GetSkillMainAction(int id) const;

    /// Raises NullError for a missing row.
    std::string GetSkillName(int id) const;
    std::string GetSkillIconName(int id) const;
    static std::string GetSkillEffectIconName(int id);
    static std::string GetSkillConditionName(int id);
    static std::string GetSkillAttrName(int id);
    int GetSkillMaxLevel(int id) const;
    /// Levels count from 1. "已经满级" above the highest level; the empty text without a row.
    std::string GetSkillDes(int id, int level) const;
    /// 0 when the level's training conditions name no cost.
    int GetSkillTrainCost(int skillId, int lv) const;
    int GetSkillTrainLv(int skillId, int lv) const;
    /// The first five vocational skills of the main player's job, in table order; none without a main player.
    std::vector<std::uint16_t> GetVocationSkillIdList() const;
    /// Null outside the list.
    engine::Shared<GameLogic::SkillUsage> GetPlayerSkillStructFromSkillSlot(int slotID) const;

    /// Counts one more hit of the combo, now.
    int GetComboxCount();
    /// True, and the combo over, once the combo interval has passed since its last hit.
    bool IsComboxTimeExpired();
    /// Takes the combo interval from the common settings, once.
    void Initialize();

    bool IsSkillAttack(int id) const;
    void RefreshNormalAttackIDs() {}

    static bool IsLifeSavingSkill(int skillAIType) { return skillAIType == 11 || skillAIType == 12; }
    static bool IsPurgeSkill(int skillAIType) { return skillAIType == 14; }
    static bool IsHealer(int skillAIType) { return skillAIType == 10; }
    static bool IsDart(int skillAIType) { return skillAIType == 22; }

    static std::span<const int> GetAIHealTags() { return s_AIHealTags; }
    static std::span<const int> GetAILiveSavingTags() { return s_AILiveSavingTags; }
    static std::span<const int> GetAITeleportTags() { return s_AITeleportTags; }
    static std::span<const int> GetAIHarmTags() { return s_AIHarmTags; }
    static std::span<const int> GetAIPurgeTags() { return s_AIPurgeTags; }
    static std::span<const int> GetAIDartTags() { return s_AIDartTags; }

    /// Shared with SkillTables: the rows refer to each other through those.
    RawDataIntDictionary<skillconfig>& skillConfig;
    RawDataIntDictionary<skillaction>& skillAction;
    RawDataIntDictionary<skilllookup>& skillLookup;

    int ComboCount = 0;
    /// Scaled seconds.
    float LastComboTime = 0;
    float ComboInterval = 5;
    bool IsInited = false;
    std::vector<engine::Shared<GameLogic::SkillUsage>> UsableSkillSlot;
    std::vector<int> NormalAttackIDs;

private:
    int TrainCondition(int skillId, int lv, int type) const;
};

}  // namespace ConfigData
