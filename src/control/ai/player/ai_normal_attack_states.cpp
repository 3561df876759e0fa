/*
 * Repeats the normal attack by passing between an attacking state and an end state. The start and
 * restart states attack once per entry, wait until their own StillAttacking test fails, then go to
 * the end, which either begins another round or stops the machine. The manager's execution count
 * decides between the two, and its Breakable flag is off from the start until the end state opens
 * a restart.
 */
#include "control/ai/player/ai_normal_attack_states.h"

#include "control/ai/ai_state_manager.h"
#include "creatures/players/player_avatar.h"
#include "entity/creature/creature.h"
#include "skills/skill_control.h"

namespace GameState::AI {

namespace {

/// The search for an enemy, unless the player picked the target himself, then the normal attack; the
/// skill-use decision casts it or sends this machine chasing or dashing.
void Attack(AIStatePlayerBase& state, GameLogic::Creature& creature, const GameLogic::PlayerAvatar* player) {
    // Without a player avatar there is no lock mode to respect, so the search runs.
    if (!player || player->AILockMode() != static_cast<int>(GameLogic::eAILockMode::LOCK)) {
        state.AwareEnemyInRange();
    }
    int skill_id = 0;
    float cool_down = 0;
    SkillControl::PlayerUseNormalAttackSlot(creature, static_cast<int>(AIManagerType::eNone), skill_id,
                                            cool_down);
}

}  // namespace

void AIStatePlayerNormalAttackStep::Enter(AIState* previous, const AIArgs& args) {
    AIStatePlayerBase::Enter(previous, args);
    WaitUntilSkillFinish = false;
}

void AIStatePlayerNormalAttackStep::AttackThenEnd() {
    if (!WaitUntilSkillFinish) {
        // Set before the attack, which may itself move the machine to another state; the test for
        // its end starts with a later call.
        WaitUntilSkillFinish = true;
        const engine::Handle<GameLogic::Creature> creature = mCreature;
        Attack(*this, *creature, mPlayer.Get());
        return;
    }
    if (!StillAttacking()) {
        mFSM->ChangeState(std::string(AIDefines::state_end), {});
    }
}

void AIStatePlayerNormalAttackStart::Enter(AIState* previous, const AIArgs& args) {
    AIStatePlayerNormalAttackStep::Enter(previous, args);
    // The first attack does not ask NeedBreak either, unlike the restart.
    mFSM->Breakable = false;
}

void AIStatePlayerNormalAttackStart::SelfUpdate() {
    if (!mCreature || !IsNextTick(SKILL_TICK_INTERVAL)) {
        return;
    }
    AttackThenEnd();
}

bool AIStatePlayerNormalAttackStart::StillAttacking() const {
    return mCreature->RunningSkillCommand() != nullptr;
}

void AIStatePlayerNormalAttackRestart::SelfUpdate() {
    if (!mCreature) {
        return;
    }
    // Asked at every call, even while the attack is still running.
    if (mFSM->NeedBreak()) {
        mFSM->StopAI(false);
        return;
    }
    AttackThenEnd();
}

bool AIStatePlayerNormalAttackRestart::StillAttacking() const {
    // Wider than the start's test, which waits for a skill command alone.
    return mCreature->IsRunningMainCommand();
}

void AIStatePlayerNormalAttackEnd::SelfUpdate() {
    if (!mCreature) {
        return;
    }
    if (mFSM->mExecutionCount > 0) {
        mFSM->Breakable = true;
        mFSM->ChangeState(std::string(AIDefines::state_restart), {});
        return;
    }
    // With no further attack wanted, the machine keeps running until the last command is over.
    if (!mCreature->IsRunningMainCommand()) {
        mFSM->StopAI(false);
    }
}

}  // namespace GameState::AI
