/*
 * Steps a creature through its list of normal attacks. GetNormalAttackID picks the attack to use,
 * and marking it used stamps the time and advances the index, which the next query checks against
 * the pause since then.
 */
#include <algorithm>

#include "config/models/skill_usage.h"
#include "engine/base/time.h"
#include "entity/modules/combat_modules.h"
#include "script/facades/option_interface.h"

namespace EntityModule {

void AttackModule::Reset() {
    mNormalAttackIDList.clear();
    mAttackStartTime = 0;
    mNextAttack = 0;
}

std::int32_t AttackModule::GetNormalAttackID() {
    if (mNormalAttackIDList.empty()) {
        return -1;
    }
    // The server's list may have shrunk under the index.
    if (mNextAttack < 0 || mNextAttack >= static_cast<std::int32_t>(mNormalAttackIDList.size())) {
        mNextAttack = 0;
    }
    const float cd =
        GameLogic::SkillControl::GetSkillCD(mNormalAttackIDList[static_cast<std::size_t>(mNextAttack)], 0);
    // The cool-down is that of the attack due next. With 1 second and a break time of 0.5, a query
    // 1.4 seconds after the last mark continues the combo, and one after 1.6 restarts it.
    if (mAttackStartTime > 0 && engine::Time::Unscaled() - mAttackStartTime >
                                    cd + GameLogic::OptionInterface::PlayerSkill_BreakToFirstNormalAttack) {
        mNextAttack = 0;
    }
    return mNormalAttackIDList[static_cast<std::size_t>(mNextAttack)];
}

void AttackModule::MarkUseNormalAttack() {
    mAttackStartTime = engine::Time::Unscaled();
    ++mNextAttack;
    // With three attacks the index runs 0, 1, 2, 0; an empty list leaves it at 0.
    if (mNextAttack >= static_cast<std::int32_t>(mNormalAttackIDList.size())) {
        mNextAttack = 0;
    }
}

void AttackModule::CheckAndMarkUseNormalAttack(std::int32_t id) {
    if (IsAttack(id)) {
        MarkUseNormalAttack();
    }
}

void AttackModule::CheckAndResetNormalAttackQueue(std::int32_t id) {
    if (IsAttack(id)) {
        // Zero also switches off the pause test until the next mark.
        mAttackStartTime = 0;
        mNextAttack = 0;
    }
}

bool AttackModule::IsAttack(std::int32_t skill_id) const {
    return std::ranges::find(mNormalAttackIDList, skill_id) != mNormalAttackIDList.end();
}

}  // namespace EntityModule
