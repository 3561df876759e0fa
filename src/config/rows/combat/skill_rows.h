#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "config/rows/combat/skill_enums.h"
#include "config/table/raw_data.h"
#include "engine/math/vector.h"

namespace ConfigData {

/// One step of a skill: whom it hits, to what result, and how that looks.
struct skillaction : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);
    void DoneRead();

    eSkillRangeCenter rangeCenter{};
    int centerOffset = 0;  ///< cm
    eSkillConfigRangeType rangeType{};
    std::vector<int> RangeParam;
    int hitRate = 0;
    int holyRate = 0;
    int relation = 0;
    std::vector<int> fConds;
    std::vector<std::vector<int>> sConds;
    bool awareArea = false;
    eDelayType delayType{};
    int flySpeed = 0;  ///< below 1 nothing flies
    int delayFly = 0;
    std::vector<int> morePoints;
    int kickFlyTime = 0;
    int kickOutType = 0;
    int kickOutDis = 0;
    int targetMax = 0;
    std::vector<int> targetMin;
    int distance = 0;  ///< cm
    std::vector<int> deadBehavior;
    int flowBehavior = 0;
    std::vector<int> alarmRegion;
    int targetBehavior = 0;
    std::vector<int> effact;
    std::vector<std::string> ballistics;
    float ballistics_speed = 0;
    std::string set_effect_guid;
    std::string get_effect_guid;
    std::vector<int> effid;
    std::vector<int> effpos;  ///< cm
    std::vector<int> hitact;
    std::vector<int> hiteff;
    std::vector<int> effid_arrive;
    std::string jsonData;
    eSkillResultType resultType{};

    /// `effpos` in metres.
    engine::Vector3 startPos{0};
    // No column fills these three.
    bool effact_reverse = false;
    int ballistics_count = 0;
    int ballistics_arrive_count = 0;

    /// -1 without a warning region.
    int AlarmRegionType() const { return alarmRegion.empty() ? -1 : alarmRegion.front(); }
};

struct chargedSkillInfo {
    int skillid = 0;
    /// In seconds from the start of the charge.
    float skillduetime = 0;
};

/// The skill that follows another; all 0 for none.
struct NextSkill {
    int id = 0;
    /// In seconds.
    float delay = 0;
};

enum class eSkillCostResult { eAffordable, eNotEnoughMP, eNotEnoughHP };

/// A skill. Loading it loads the actions of SkillTables too.
///
/// A `level` counts from 1 and a `level_index` from 0; anything lower raises IndexError. Past the end of a
/// list they take its last entry, except for the cool-down, which takes the first.
struct skillconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);
    void DoneRead();

    std::string name;
    int vocation = 0;
    std::vector<std::vector<std::vector<int>>> tipsAttr;
    std::string skillTypeDesc;
    eSkillClassType skillClass{};
    int specialBuffCond = 0;  ///< bits of eSpecialBuffCond
    bool aoe = false;
    int needTurn = 0;
    SkillTargeType needTarget{};
    std::vector<int> AITags;
    int AIPriority = 0;
    int AITargetType = 0;
    int icon = 0;
    int textFlow = 0;
    int moveCast = 0;
    int moveDis = 0;  ///< cm; negative is backwards
    eSkillMoveOpp moveOpp{};
    eSkillMoveType moveType{};
    eSkillMovePass movePass{};
    std::vector<std::vector<int>> delayTime;  ///< pairs of action number and ms
    int maxLv = 0;
    std::vector<int> cooldownTime;  ///< ms, by level
    std::vector<int> fightValue;
    std::vector<int> spellTime;   ///< ms of charging, by level
    std::vector<int> spellSkill;  ///< what a charge leads on to
    int spellSkillBreak = 0;
    std::vector<std::vector<std::vector<int>>> selfConds;  ///< costs, by level
    std::vector<std::vector<std::vector<int>>> trainConds;
    int soundId = 0;
    int behaviorTime = 0;  ///< ms
    std::vector<int> alarmRegion;
    int behaviorid = 0;  ///< a row of skill_behavior_config
    int runActionWhenNoTarget = 0;
    int triggeredSkillBehavior = 0;
    int rushCd = 0;
    std::vector<std::vector<int>> rushCond;
    int preActionId = 0;
    std::vector<std::vector<int>> preActionValue;
    int mActionId = 0;                                        ///< action number 0
    std::vector<std::vector<int>> mActionvalue;               ///< by level
    std::vector<int> eActionId;                               ///< action numbers 1, 2, ...
    std::vector<std::vector<std::vector<int>>> eActionValue;  ///< by extra action, then by level
    std::string jsonData;

    /// Null when the skill has none, or its row is missing. The next three then keep their defaults.
    const skillaction* mainAction = nullptr;
    eSkillResultType skillResultType = eSkillResultType::None;
    /// In metres.
    float findEnemyRange = 0;
    bool IsHarmSkill = true;
    /// The tip's description, which no column fills.
    std::vector<std::string> desc;

    /// Seconds added to every cool-down.
    static constexpr float CoolDownLatency = 0.1f;

    /// In seconds. Null when the skill has no delays, or no such action.
    const std::vector<float>* GetSkillActionDelay(int action_id) const;

    /// In milliseconds.
    int GetCDTime(int level_index) const;
    /// Both answer in seconds.
    float GetCDTimeWithLatency(int level_index) const;
    static float GetCDTimeMSECWithLatency(int milliseconds);

    bool IsChargeSkill() const { return !spellTime.empty(); }
    /// In seconds.
    float GetChargeTime(int level) const;
    /// Appends this skill and those that its charge leads on to, one charge time apart.
    void ParseChargeTime(std::vector<chargedSkillInfo>& info, int level) const;
    /// In seconds; 0 unless the skill is channelled.
    float GetChannelTime(int level) const;

    bool IsSkillInRange(float range) const { return range < findEnemyRange; }
    NextSkill ParseNextSkill(int level) const;
    eSkillCostResult CheckCost(int level_index, std::int64_t hp, std::uint32_t mp) const;

private:
    std::optional<int> ActionNumber(int action_id) const;

    mutable std::unordered_map<int, std::vector<float>> ActionDelayRet;
};

/// The effects to preload for a skill.
struct skilllookup : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::vector<int> mainEffectIDS;
    std::vector<int> secondEffectIDS;

    /// The file's header does not count the key.
    static constexpr int MAXKEY = 2;
};

struct battleconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    int combo_time = 0;
};

}  // namespace ConfigData
