/*
 * Turns skill rows into the usage records that creatures keep, and tells whether a used skill is
 * still cooling down. CreateSkillUsage resets the last use and copies the ranges; it does not set
 * the level, cool-down or priority, so the caller must. GetSkillCD supplies cool-downs separately,
 * by level index.
 */
#include "config/models/skill_usage.h"

#include <cmath>

#include "config/models/skill_model.h"
#include "engine/base/log.h"
#include "engine/base/time.h"

namespace GameLogic {
namespace {

constexpr float kCentimetre = 0.01f;

}  // namespace

bool SkillUsage::IsUsable() const {
    // With a CDTime of 3 and a use at 10, the skill is usable again at exactly 13, the moment
    // IsInCoolDown turns false.
    return enabled && (mLastUseTime == 0 || engine::Time::Unscaled() - mLastUseTime >= CDTime);
}

bool SkillUsage::IsInCoolDown(float timestamp) const {
    return mLastUseTime != 0 && timestamp - mLastUseTime < CDTime;
}

const std::vector<std::int32_t>& SkillUsage::AITags() const {
    // Static, so that the returned reference stays valid after the call.
    static const std::vector<std::int32_t> none;
    if (mOwnAITags) {
        return *mOwnAITags;
    }
    return config ? config->AITags : none;
}

engine::Shared<SkillUsage> SkillControl::CreateSkillUsage(const ConfigData::skillconfig& skill,
                                                          engine::Shared<SkillUsage> t) {
    if (!t) {
        t = engine::MakeShared<SkillUsage>();
    }
    t->ID = static_cast<std::uint16_t>(skill.id);
    t->SetLastUseTime(0);
    // The record keeps a plain pointer, so the row must outlive it.
    t->config = &skill;
    // A reused record must not carry over tags that were set for its earlier skill.
    t->mOwnAITags = nullptr;
    if (skill.mActionId <= 0) {
        return t;
    }
    t->CastRange = std::abs(skill.findEnemyRange);
    if (const ConfigData::skillaction* action = skill.mainAction) {
        using Range = ConfigData::eSkillConfigRangeType;
        const std::vector<int>& range = action->RangeParam;
        const auto take = [&](std::size_t index) {
            // A missing parameter leaves AffectRange as it was.
            if (index < range.size()) {
                t->AffectRange = static_cast<float>(range[index]) * kCentimetre;
            }
        };
        switch (action->rangeType) {
            case Range::RANGE_TYPE_RECT:
            case Range::RANGE_TYPE_FAN:
                if (range.size() < 2) {
                    engine::LogError("CreateSkillUsage {0} {1} failed wrong range", skill.id,
                                     skill.mActionId);
                }
                // A rectangle takes its second parameter and a fan its first: {300, 800} gives 8
                // metres for a rectangle and 3 for a fan. A fan with one parameter logs the error
                // above but still gets its range.
                take(action->rangeType == Range::RANGE_TYPE_RECT ? 1 : 0);
                break;
            case Range::RANGE_TYPE_CIRCLE:
                take(0);
                break;
            default:
                break;
        }
        t->AffectRangeType = static_cast<std::int32_t>(action->rangeCenter);
    }
    return t;
}

float SkillControl::GetSkillCD(int skillID, int skillLevel) {
    const ConfigData::skillconfig* skill = ConfigData::SkillModel::Instance().GetSkill(skillID, true);
    return skill ? GetSkillCD(*skill, skillLevel) : 0;
}

float SkillControl::GetSkillCD(const ConfigData::skillconfig& skill, int skillLevel) {
    // With three cool-downs the valid indices are 0 to 2, so a skill at level 3 passes 2.
    if (skillLevel < 0 || static_cast<std::size_t>(skillLevel) >= skill.cooldownTime.size()) {
        return 0;
    }
    return skill.GetCDTimeWithLatency(skillLevel);
}

}  // namespace GameLogic
