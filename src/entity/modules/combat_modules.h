#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/ordered_map.h"

/// A creature's combat modules. Their members live in ai_module.cpp, attack_module.cpp and skill_module.cpp.

namespace ConfigData {
struct petaiconfig;
}

namespace GameLogic {
class PetAIParams;
class SkillUsage;
}  // namespace GameLogic

namespace EntityModule {

/// A creature's AI parameters.
class AIModule {
public:
    /// With a row its values apply; without one the attack habit is the default one.
    explicit AIModule(const ConfigData::petaiconfig* row);

    void SetAIConfig_attack_habit(std::vector<std::int32_t> habit);
    void SetAIConfig_select_skill_randomly(bool value);

    /// The skill AI tags tried in order; none until start-up sets it.
    static std::optional<std::vector<std::int32_t>>& DefaultSkillUseUseHabit();

    engine::Shared<GameLogic::PetAIParams> mAIConfig;
};

/// A creature's normal-attack combo.
class AttackModule {
public:
    void Initialize() {}
    /// Empty list, time and index 0.
    void Reset();
    /// -1 for an empty list. A pause longer than the attack's cool-down plus the break time starts the combo
    /// over.
    std::int32_t GetNormalAttackID();
    /// Stamps now (unscaled) and moves to the next attack, wrapping.
    void MarkUseNormalAttack();
    /// Only for one of the normal attacks.
    void CheckAndMarkUseNormalAttack(std::int32_t id);
    void CheckAndResetNormalAttackQueue(std::int32_t id);
    void ResetNormalAttackQueue() { mNextAttack = 0; }
    std::int32_t GetNextAttackIndex() const { return mNextAttack; }
    bool IsAttack(std::int32_t skill_id) const;

    /// In combo order.
    std::vector<std::int32_t> mNormalAttackIDList;
    /// Unscaled seconds of the last normal attack; 0 for none.
    float mAttackStartTime = 0;
    std::int32_t mNextAttack = 0;
};

/// The summary of a creature's skills: their usages, the one chosen for use next, the common cool-down.
class SkillModule {
public:
    /// Counts the healing, purging, life-saving and dash skills among the usages that are no attacks.
    void Initialize();
    const engine::Shared<GameLogic::SkillUsage>& UsableSkill() const { return mUsableSkill; }
    /// Also takes its cast range; none gives 0.
    void SetUsableSkill(engine::Shared<GameLogic::SkillUsage> usage);
    float UsableSkillRange() const { return mUsableSkillRange; }
    void SetUsableSkillRange(float range) { mUsableSkillRange = range; }
    float AverageSkillRange() const { return mAverageSkillRange; }
    void SetAverageSkillRange(float range) { mAverageSkillRange = range; }
    const engine::Shared<GameLogic::SkillUsage>& UsableDartSkill() const { return mUsableDartSkill; }
    void SetUsableDartSkill(engine::Shared<GameLogic::SkillUsage> usage) {
        mUsableDartSkill = std::move(usage);
    }
    /// Real seconds since start.
    void SetLastUseTime(float seconds) { mLastSkillUseTime = seconds; }
    /// Whether `commonCD` seconds plus the offset have not passed since the last use.
    bool IsInCommonCD(float commonCD) const;
    void SetCommonCDOffset(float seconds) { CommonCDOffset = seconds; }
    /// Carries the older module's last use times into usages that were never used, so that cool-downs survive
    /// a rebuild of the skill list.
    void Merge(const SkillModule& older);
    void Reset();

    std::int32_t HasHealSkill = 0;
    std::int32_t HasLifeSavingSkill = 0;
    std::int32_t HasPurgeSkill = 0;
    std::int32_t HasDartSkill = 0;
    /// By skill id, in the order the server listed them; the order shows in the AI's choice.
    engine::OrderedMap<std::int32_t, engine::Shared<GameLogic::SkillUsage>> SkillUseInfo;
    /// A fixed order of skill ids, and the position in it; none when the order is not set.
    std::optional<std::vector<std::int32_t>> UseSkillInOrder;
    std::int32_t UseSkillInOrderIndex = 0;
    float mLastSkillUseTime = 0;
    float CommonCDOffset = 0;
    std::int32_t AwakeEnterSkillId = 0;

private:
    engine::Shared<GameLogic::SkillUsage> mUsableSkill;
    float mUsableSkillRange = 0;
    float mAverageSkillRange = 1;
    engine::Shared<GameLogic::SkillUsage> mUsableDartSkill;
};

}  // namespace EntityModule
