#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/object.h"

namespace ConfigData {
struct skillconfig;
}

namespace GameLogic {

class SkillUsage;

/// Makes usage records and answers cool-downs.
struct SkillControl {
    /// What a skill does, as a usage's `type` and a skill row's element 6 say.
    enum SkillType : std::int32_t {
        eNone = 0,
        eHarmful = 1,
        eHelpful = 2,
        eHeal = 3,
        eBuff = 4,
        eDot = 5,
        eDebuff = 6,
        eTeleport = 7,
        eRoll = 8,
    };

    /// Fills `t`, or a new record when it is none, from the skill's row.
    static engine::Shared<SkillUsage> CreateSkillUsage(const ConfigData::skillconfig& skill,
                                                       engine::Shared<SkillUsage> t = nullptr);
    /// Seconds, with the latency allowance; 0 for a level index the row has no cool-down for, or no row.
    static float GetSkillCD(int skillID, int skillLevel);
    /// `skillLevel` is an index from 0: the skill's level - 1.
    static float GetSkillCD(const ConfigData::skillconfig& skill, int skillLevel);
};

/// One skill that a creature can use, as its skill module keeps it: level, cool-down, ranges and last use,
/// made from the skill's row.
class SkillUsage : public engine::Object {
public:
    using SkillType = SkillControl::SkillType;
    static constexpr SkillType eHarmful = SkillControl::eHarmful;
    static constexpr SkillType eHelpful = SkillControl::eHelpful;

    enum SkillSlotType : std::int32_t {
        eNone = 0,
        eAttack = 1,
        eSkill = 2,
        eSpecial = 3,
        eTeleport = 4,
        eAwakeEnter = 5,
    };

    /// Not while the server forbids it; otherwise when never used, or once the cool-down has passed in
    /// unscaled time.
    bool IsUsable() const;
    /// Used, and `timestamp` (unscaled) lies within the cool-down of that use.
    bool IsInCoolDown(float timestamp) const;
    /// The skill row's own list, until SetAITags gives the record one of its own; empty without a row.
    const std::vector<std::int32_t>& AITags() const;
    void SetAITags(std::initializer_list<std::int32_t> args) {
        mOwnAITags = std::make_shared<const std::vector<std::int32_t>>(args);
    }
    /// Negative when this one comes first: lower priorities lead.
    std::int32_t CompareTo(const SkillUsage& other) const {
        return priority < other.priority ? -1 : static_cast<std::int32_t>(priority > other.priority);
    }

    /// Unscaled seconds; 0 for never.
    float LastUseTime() const { return mLastUseTime; }
    void SetLastUseTime(float time) { mLastUseTime = time; }

    std::uint16_t ID = 0;
    std::uint8_t Level = 1;
    /// Seconds.
    float CDTime = 0;
    /// Metres within which the skill is cast.
    float CastRange = 0;
    /// The main action's range centre.
    std::int32_t AffectRangeType = 0;
    /// Metres of the main action's area.
    float AffectRange = 0;
    bool enabled = true;
    std::int32_t type = eHarmful;
    std::int32_t slotType = eNone;
    std::int32_t group = 0;
    std::int32_t priority = 0;
    /// Null until made from a row.
    const ConfigData::skillconfig* config = nullptr;

private:
    friend struct SkillControl;

    float mLastUseTime = 0;
    std::shared_ptr<const std::vector<std::int32_t>> mOwnAITags;
};

}  // namespace GameLogic
