/*
 * Ties the skill tables to their row types and answers the questions asked of a skill row: delays,
 * cool-down, charge and channel times, the follow-up skill and whether its cost can be paid.
 * skillconfig::DoneRead looks up the main action in SkillTables and copies what it needs from it,
 * so later methods depend on that step. Lists that vary by level go through AtLevel or AtOrLast,
 * while times in milliseconds go through ToSeconds.
 */
#include "config/rows/combat/skill_rows.h"

#include <algorithm>

#include "config/models/skill_tables.h"
#include "config/table/declare_layout.h"
#include "engine/base/error.h"
#include "engine/base/log.h"

namespace ConfigData {
namespace {

/// Seconds by which a follow-up is put off when an extra action asks for it.
constexpr float kExtraActionLag = 0.01f;

// A cost is a list of numbers.
constexpr int kCostKind = 0;
constexpr int kCostAmount = 1;
// Position 2 of a cost is not read here.
constexpr int kCostEnabled = 3;
constexpr int kCostsMP = 1;
constexpr int kCostsHP = 2;

// With three entries, index 5 gives the last one. The signed size matters for an empty list: the
// index becomes -1, which engine::At rejects, instead of wrapping to a huge number.
template <class T>
const T& AtOrLast(const std::vector<T>& entries, std::int64_t index) {
    return engine::At(entries, std::min<std::int64_t>(index, std::ssize(entries) - 1));
}

// Level 1 is index 0. The level is widened before the subtraction, so even the lowest int cannot
// overflow.
template <class T>
const T& AtLevel(const std::vector<T>& entries, int level) {
    return AtOrLast(entries, std::int64_t{level} - 1);
}

float ToSeconds(int milliseconds) {
    return static_cast<float>(milliseconds) * TOSEC;
}

bool UsesSkill(const skillaction* action) {
    return action && action->resultType == eSkillResultType::useskill;
}

// The first value is the skill's id and the second its delay in milliseconds; both have to be
// present.
NextSkill NextSkillOf(const std::vector<int>& action_values) {
    return {engine::At(action_values, 0), ToSeconds(engine::At(action_values, 1))};
}

}  // namespace

TABLE_LAYOUT(skillaction, "config/rawdata/skillaction", "67b6d672a7ee71990072121386a84432", id, rangeCenter,
             centerOffset, rangeType, RangeParam, hitRate, holyRate, relation, fConds, sConds, awareArea,
             delayType, flySpeed, delayFly, morePoints, kickFlyTime, kickOutType, kickOutDis, targetMax,
             targetMin, distance, deadBehavior, flowBehavior, alarmRegion, targetBehavior, effact, ballistics,
             ballistics_speed, set_effect_guid, get_effect_guid, effid, effpos, hitact, hiteff, effid_arrive,
             jsonData, resultType);

TABLE_LAYOUT(skillconfig, "config/rawdata/skillconfig", "f4939d0c49728674bba047df9091e226", id, name,
             vocation, tipsAttr, skillTypeDesc, skillClass, specialBuffCond, aoe, needTurn, needTarget,
             AITags, AIPriority, AITargetType, icon, textFlow, moveCast, moveDis, moveOpp, moveType, movePass,
             delayTime, maxLv, cooldownTime, fightValue, spellTime, spellSkill, spellSkillBreak, selfConds,
             trainConds, soundId, behaviorTime, alarmRegion, behaviorid, runActionWhenNoTarget,
             triggeredSkillBehavior, rushCd, rushCond, preActionId, preActionValue, mActionId, mActionvalue,
             eActionId, eActionValue, jsonData);

TABLE_LAYOUT(skilllookup, "config/lookup/skilllookup", "", id, mainEffectIDS, secondEffectIDS);

TABLE_LAYOUT(battleconfig, "config/rawdata/battleconfig", "a366c953682da8c018355d21d939a9b1", id, combo_time);

// An empty effpos keeps startPos at zero, one or two numbers raise an error, and numbers after the
// third are ignored. An effpos of 100, 50, 0 gives 1, 0.5, 0 metres.
void skillaction::DoneRead() {
    if (effpos.empty()) {
        return;
    }
    if (effpos.size() < 3) {
        throw engine::FormatError("skillaction {0}: effpos needs three numbers", id);
    }
    startPos = engine::Vector3(effpos[0], effpos[1], effpos[2]) * TOMETER;
}

void skillconfig::DoneRead() {
    if (mActionId < 1) {
        return;
    }
    mainAction = SkillTables::Instance().skillAction.Get(mActionId);
    if (!mainAction) {
        engine::LogError("unable to find action {0}", mActionId);
        return;
    }
    skillResultType = mainAction->resultType;
    findEnemyRange = static_cast<float>(mainAction->distance) * TOMETER;
    // A skill whose main action was found counts as harmful only if it shares a tag with the harm
    // tags, so empty AITags give false. The early returns above leave the default, true.
    IsHarmSkill = std::ranges::find_first_of(AITags, SkillTables::s_AIHarmTags) != AITags.end();
}

std::optional<int> skillconfig::ActionNumber(int action_id) const {
    if (action_id == mActionId) {
        return 0;
    }
    // The main action is tested first, and the search runs from the back, so a repeated id gets
    // its highest number: in {5, 7, 5}, action 5 is number 3.
    for (int number = static_cast<int>(eActionId.size()); number > 0; --number) {
        if (eActionId[number - 1] == action_id) {
            return number;
        }
    }
    return std::nullopt;
}

// Results are cached per action at the first call, so delayTime must not change afterwards. The
// cache is written from a const method without a lock, so calls on one row must not overlap
// between threads.
const std::vector<float>* skillconfig::GetSkillActionDelay(int action_id) const {
    if (const auto cached = ActionDelayRet.find(action_id); cached != ActionDelayRet.end()) {
        return &cached->second;
    }
    const std::optional<int> number = ActionNumber(action_id);
    if (delayTime.empty() || !number) {
        return nullptr;
    }
    std::vector<float> delays;
    for (const std::vector<int>& entry : delayTime) {
        // With delayTime {{0, 200}, {1, 500}, {0, 800}} the main action gets 0.2 and 0.8 seconds.
        // A known action without entries gets an empty list, not null.
        if (engine::At(entry, 0) == *number) {
            delays.push_back(ToSeconds(engine::At(entry, 1)));
        }
    }
    // An unordered_map keeps its elements in place when it grows, so pointers handed out earlier
    // stay valid.
    return &(ActionDelayRet[action_id] = std::move(delays));
}

int skillconfig::GetCDTime(int level_index) const {
    if (cooldownTime.empty()) {
        return 0;
    }
    return engine::At(cooldownTime, level_index < std::ssize(cooldownTime) ? level_index : 0);
}

float skillconfig::GetCDTimeWithLatency(int level_index) const {
    return GetCDTimeMSECWithLatency(GetCDTime(level_index));
}

float skillconfig::GetCDTimeMSECWithLatency(int milliseconds) {
    return ToSeconds(milliseconds) + CoolDownLatency;
}

float skillconfig::GetChargeTime(int level) const {
    return IsChargeSkill() ? ToSeconds(AtLevel(spellTime, level)) : 0;
}

// With a charge time of 0.5 seconds and spellSkill {11, 12}, this skill is due at 0.5, skill 11 at
// 1.0 and skill 12 at 1.5. Without charging, every entry is due at 0. Entries already in info are
// kept.
void skillconfig::ParseChargeTime(std::vector<chargedSkillInfo>& info, int level) const {
    const float charge_time = GetChargeTime(level);
    float due = charge_time;
    info.push_back({id, due});
    for (const int follow_up : spellSkill) {
        due += charge_time;
        info.push_back({follow_up, due});
    }
}

float skillconfig::GetChannelTime(int level) const {
    if (skillResultType != eSkillResultType::channelskill) {
        return 0;
    }
    if (mActionvalue.empty()) {
        engine::LogError("[skill] {0} channelskill with no mActionvalue", id);
        return 0;
    }
    // The second number of the level's values is the channel time in milliseconds.
    return ToSeconds(engine::At(AtLevel(mActionvalue, level), 1));
}

NextSkill skillconfig::ParseNextSkill(int level) const {
    // The main action is considered only when there are no extra actions; UsesSkill also covers a
    // main action that is null.
    if (eActionId.empty()) {
        const bool follows = UsesSkill(mainAction) && !mActionvalue.empty();
        return follows ? NextSkillOf(AtLevel(mActionvalue, level)) : NextSkill{};
    }
    if (eActionValue.empty()) {
        return {};
    }
    // The first extra action that uses a skill wins. Its values sit at the same position in
    // eActionValue, so that list must reach as far. Values of {305, 400} give skill 305 after 0.41
    // seconds, the lag included.
    for (std::size_t i = 0; i < eActionId.size(); ++i) {
        if (UsesSkill(SkillTables::Instance().skillAction.Get(eActionId[i]))) {
            NextSkill next = NextSkillOf(AtLevel(engine::At(eActionValue, i), level));
            next.delay += kExtraActionLag;
            return next;
        }
    }
    return {};
}

// Costs are checked in list order and the first that cannot be paid decides the answer. Having
// exactly the amount is enough.
eSkillCostResult skillconfig::CheckCost(int level_index, std::int64_t hp, std::uint32_t mp) const {
    if (selfConds.empty()) {
        return eSkillCostResult::eAffordable;
    }
    for (const std::vector<int>& cost : AtOrLast(selfConds, level_index)) {
        // This checked access also proves that the entry has at least four numbers, which the
        // unchecked indexing below relies on.
        if (engine::At(cost, kCostEnabled) < 1) {
            continue;
        }
        if (cost[kCostKind] == kCostsHP && hp < cost[kCostAmount]) {
            return eSkillCostResult::eNotEnoughHP;
        }
        // A plain comparison would convert the signed amount to unsigned and turn a negative one
        // into a huge cost; cmp_less compares the true values.
        if (cost[kCostKind] == kCostsMP && std::cmp_less(mp, cost[kCostAmount])) {
            return eSkillCostResult::eNotEnoughMP;
        }
    }
    return eSkillCostResult::eAffordable;
}

}  // namespace ConfigData
