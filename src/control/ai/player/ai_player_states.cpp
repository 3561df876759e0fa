/*
 * Carries a chosen skill from chase to cast for the player's machines, with a dash as a shortcut
 * and end states that tidy up. The skill travels in the creature's usable skill slot and the dash
 * in a slot of its own; the chase compares the target with the cast range and goes to the cast, to
 * the dash or on walking. The cast returns to the state named in its arguments, while the dash
 * goes on to cast or chase. Commands and state changes may end the running state midway, which is
 * why handles are held and StillCurrent is tested.
 */
#include "control/ai/player/ai_player_states.h"

#include "config/models/skill_model.h"
#include "config/models/skill_usage.h"
#include "control/ai/player/ai_player_state_manager.h"
#include "control/player/player_avatar_control.h"
#include "creatures/players/player_avatar.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "entity/commands/command.h"
#include "entity/creature/creature.h"
#include "entity/modules/combat_modules.h"
#include "skills/skill_condition.h"

namespace GameState::AI {

using GameLogic::Creature;
using GameLogic::SkillUsage;

namespace {

// Stands for both coordinates when a cast has no ground point.
constexpr float kNoPoint = -1;

}  // namespace

// The base.

void AIStatePlayerBase::SetOwner(AIStateManager& fsm) {
    // Must run first: the player handle below is taken from the creature that the base sets.
    AIState::SetOwner(fsm);
    mOwner = dynamic_cast<AIPlayerStateManager*>(&fsm);
    mPlayer = mCreature.As<GameLogic::PlayerAvatar>();
}

// To be asked after any call that may have changed the state or stopped the machine.
bool AIStatePlayerBase::StillCurrent() const {
    return mCreature && mFSM && mFSM->CurrentState() == this;
}

// Returns the current target or null; one that may not be attacked is also cleared, so the next
// search starts without it. The creature must be present.
Creature* AIStatePlayerBase::AttackableTarget() {
    Creature* target = mCreature->CurrentTarget();
    if (!target) {
        return nullptr;
    }
    if (!mCreature->IsAttackable(*target)) {
        mCreature->SetCurrentTarget(engine::Handle<Creature>(), true);
        return nullptr;
    }
    return target;
}

bool AIStatePlayerBase::PrepareDartSkill(Creature& creature) {
    const EntityModule::SkillModule* skills = creature.SkillModuleOf();
    if (!skills || skills->HasDartSkill < 1) {
        return false;
    }
    const auto tags = ConfigData::SkillModel::GetAIDartTags();
    const engine::Shared<SkillUsage> dart = creature.FindSkillByTags({tags.begin(), tags.end()});
    if (!dart || !creature.CheckUsageDartSkill(dart)) {
        return false;
    }
    // Only stored here: the dash state reads this slot on entry, so a true result should be
    // followed by the change to that state.
    creature.SetUsableDartSkill(dart);
    return true;
}

// Fills the usable skill from what the player asked for. A scheduled skill comes first and is used
// up; one that is not usable yet stays scheduled. Next comes the attack-only mode, if a usable
// attack is found. False leaves the usable skill as it was.
bool AIStatePlayerBase::_OverrideUsableSkill() {
    if (!mPlayer) {
        return false;
    }
    GameLogic::PlayerAvatar& player = *mPlayer;
    if (const engine::Shared<SkillUsage> scheduled = player.ScheduledSkill();
        scheduled && scheduled->IsUsable()) {
        player.SetUsableSkill(scheduled);
        player.SetScheduledSkill(nullptr);
        return true;
    }
    if (player.AIUseAttackOnly()) {
        if (engine::Shared<SkillUsage> attack = player.FindUsableAttack()) {
            player.SetUsableAttack(std::move(attack));
            return true;
        }
    }
    return false;
}

// Casting.

bool AIStatePlayerUseSkill::PreCondition(AIState* /*previous*/, const AIArgs& /*args*/) {
    if (!mCreature) {
        return false;
    }
    const engine::Shared<SkillUsage> skill = mCreature->UsableSkill();
    if (!skill) {
        return false;
    }
    const bool harm = mCheck == Check::eHarm || mCheck == Check::eHookHarm;
    const bool heal = mCheck == Check::eHeal || mCheck == Check::eHookHeal;
    // Each half applies only to its own kind of check: a harm check rejects a helpful skill, and a
    // check that is neither harm nor heal accepts any type.
    const bool fits =
        (!harm || skill->type == SkillUsage::eHarmful) && (!heal || skill->type == SkillUsage::eHelpful);
    if (fits) {
        return true;
    }
    if (mCheck == Check::eHookHarm) {
        engine::LogError("using wrong type of skill {0} expect Harm got {1}", skill->ID, skill->type);
    } else if (mCheck == Check::eHookHeal) {
        engine::LogError("using wrong type of skill {0}", skill->ID);
    }
    // Dropped, so that the same unfitting skill is not offered again at the next attempt.
    mCreature->SetUsableSkill(nullptr);
    return false;
}

void AIStatePlayerUseSkill::Enter(AIState* previous, const AIArgs& args) {
    AIStatePlayerBase::Enter(previous, args);
    // Kept because a common cooldown can delay the cast to a later update, which still needs the
    // return state and the point.
    mInputArgs = args;
    mUseSkillStep = UseSkillStep::eStart;
    if (mCreature && !mCreature->IsInCommonCD()) {
        StartCast();
    }
}

void AIStatePlayerUseSkill::StartCast() {
    mMasterStateName = mInputArgs.name;
    // The point counts only with more than two arguments; with two or fewer, the cast gets (-1,
    // -1).
    const engine::Vector2 point =
        mInputArgs.Count() > 2 ? mInputArgs.Point() : engine::Vector2(kNoPoint, kNoPoint);
    // Held: the cast may reach a script that stops this machine and leaves this state.
    const engine::Handle<Creature> creature = mCreature;
    mIsSkillUsable = creature->RunUsableSkill(point.x, point.y);
    mUseSkillStep = mIsSkillUsable ? UseSkillStep::eRunning : UseSkillStep::eError;
}

void AIStatePlayerUseSkill::SelfUpdate() {
    if (!mCreature) {
        return;
    }
    switch (mUseSkillStep) {
        case UseSkillStep::eStart:
            // Tried at every update, without a tick limit, so the cast goes off as soon as the
            // common cooldown ends.
            if (!mCreature->IsInCommonCD()) {
                StartCast();
            }
            return;
        case UseSkillStep::eRunning:
            // The tick comes first, so the command is checked once per interval.
            if (!IsNextTick(SKILL_TICK_INTERVAL) || mCreature->IsRunningMainCommand()) {
                return;
            }
            // Without a return state the error exit is taken; if the return state refuses, idle is
            // the fallback, provided this state is still the current one.
            if (!mMasterStateName) {
                mFSM->ErrorLeaveState();
            } else if (!mFSM->ChangeState(mMasterStateName, {}) && StillCurrent()) {
                mFSM->ChangeState(std::string(AIDefines::state_idle), {});
            }
            return;
        case UseSkillStep::eError:
            // A failed cast goes back at once, with no command to wait for.
            if (mMasterStateName) {
                mFSM->ChangeState(mMasterStateName, {});
            } else {
                mFSM->ErrorLeaveState();
            }
            return;
    }
}

void AIStatePlayerNormalAttack::Enter(AIState* previous, const AIArgs& args) {
    // Works on a copy, as the arguments are const; the base then finds a return state whoever
    // started the attack.
    AIArgs with_master = args;
    if (!with_master.name || with_master.name->empty()) {
        with_master.name = std::string(AIDefines::state_end);
    }
    AIStatePlayerUseSkill::Enter(previous, with_master);
}

// The dash.

void AIStatePlayerDart::Enter(AIState* previous, const AIArgs& args) {
    AIStatePlayerBase::Enter(previous, args);
    mFSM->SetAIMode(eAIMode::eBattle);
    // Forgets an earlier dash, so that DartStillRuns is false until a new command has been
    // accepted.
    cmdDart = nullptr;
    const engine::Handle<Creature> creature = mCreature;
    EntityModule::SkillModule* skills = creature ? creature->SkillModuleOf() : nullptr;
    const engine::Shared<SkillUsage> dart = skills ? skills->UsableDartSkill() : nullptr;
    if (dart) {
        const int id = dart->ID;
        const bool accepted =
            creature->CommandSkill(id, 1, false, creature->CurrentTargetHandle(), kNoPoint, kNoPoint);
        // The command may already have left this state, and Leave has then cleaned up; going on
        // would store a dash for a state that is over.
        if (!StillCurrent()) {
            return;
        }
        if (accepted) {
            creature->OnSkillUse_START(id, engine::Time::Unscaled(), true);
            // Used up once accepted, so the same dash is not started twice.
            creature->SetUsableDartSkill(nullptr);
            if (GameLogic::Command* running = creature->RunningMainCommand()) {
                // The object and its life are stored together, since DartStillRuns needs both to
                // recognise the command.
                cmdDart = engine::ShareOf(*running);
                mDartLife = running->Life();
            }
            return;
        }
    }
    // Reached when no dash skill was prepared or the command was refused.
    mFSM->ErrorLeaveState();
}

bool AIStatePlayerDart::DartStillRuns() const {
    // A pooled command comes back for other uses: the same object counts only in the same life.
    const GameLogic::Command* running = mCreature->RunningMainCommand();
    // If the life was 4 at the start and the same object now reports 5, it serves another command
    // and the dash counts as over.
    return cmdDart && running == cmdDart.get() && running->Life() == mDartLife;
}

void AIStatePlayerDart::SelfUpdate() {
    if (!mCreature || !IsNextTick(TICK_INTERVAL)) {
        return;
    }
    // The target is checked before the dash, so losing it ends the state even while the dash is
    // still running.
    if (!mCreature->CurrentTarget()) {
        mFSM->ErrorLeaveState();
        return;
    }
    Creature* target = AttackableTarget();
    if (!target) {
        mFSM->ErrorLeaveState();
        return;
    }
    if (DartStillRuns()) {
        return;
    }
    float distance = 0;
    const bool in_range =
        mCreature->IsInCastRange(target->GetPosition3D(), target->RadiusForSkillCollision(), distance);
    // The range is measured after the dash: close enough leads to the cast, otherwise the chase
    // resumes.
    mFSM->ChangeState(std::string(in_range ? AIDefines::state_harm : AIDefines::state_seek_and_chase),
                      AIArgs::ReturningTo(AIDefines::state_end));
}

void AIStatePlayerDart::Leave(AIState* /*next*/) {
    cmdDart = nullptr;
    if (!mCreature) {
        return;
    }
    // Also clears a dash that was prepared but refused, and a movement still under way is ended
    // with it.
    mCreature->SetUsableDartSkill(nullptr);
    if (mCreature->HasMoveTween()) {
        mCreature->EndMoveTween(false);
    }
}

// Chasing.

bool AIStatePlayerSeekAndChaseEnemy::PreCondition(AIState* /*previous*/, const AIArgs& /*args*/) {
    // An existing target is enough; otherwise the search must find one, or the chase is not
    // entered.
    return mCreature && (mCreature->CurrentTarget() || AwareEnemyInRange());
}

void AIStatePlayerSeekAndChaseEnemy::Enter(AIState* previous, const AIArgs& args) {
    AIStatePlayerBase::Enter(previous, args);
    mFSM->SetAIMode(eAIMode::eBattle);
}

void AIStatePlayerSeekAndChaseEnemy::SelfUpdate() {
    if (mCreature && IsNextTick(TICK_INTERVAL)) {
        Chase();
    }
}

void AIStatePlayerSeekAndChaseEnemy::Chase() {
    const engine::Handle<Creature> creature = mCreature;
    if (!creature->CurrentTarget()) {
        mFSM->ErrorLeaveState();
        return;
    }
    Creature* target = AttackableTarget();
    if (!target || !creature->UsableSkill()) {
        mFSM->ErrorLeaveState();
        return;
    }
    // A target that fails the skill's condition is cleared as well, so the next chase does not
    // begin with it again.
    if (!GameLogic::SkillCondition::CheckCondition(target, creature->UsableSkill()->ID)) {
        creature->SetCurrentTarget(engine::Handle<Creature>(), true);
        mFSM->ErrorLeaveState();
        return;
    }
    float distance = 0;
    // Range goes before the dash, so no dash is spent on a target that can already be hit.
    if (creature->IsInCastRange(target->GetPosition3D(), target->RadiusForSkillCollision(), distance)) {
        mFSM->ChangeState(std::string(AIDefines::state_harm), AIArgs::ReturningTo(AIDefines::state_end));
        return;
    }
    if (PrepareDartSkill(*creature)) {
        mFSM->ChangeState(std::string(AIDefines::state_dart), AIArgs::ReturningTo(AIDefines::state_end));
        return;
    }
    engine::Vector3 point;
    // The target may have gone during the dash test.
    Creature* still = creature->CurrentTarget();
    // Without a reachable point no order is given, and the next tick tries again.
    if (still && LockTargetForAttackPortPosition(*still, TICK_INTERVAL, point)) {
        creature->CommandWalk(point, GameLogic::Command::cWalkAnimationID);
    }
}

void AIStatePlayerSeekAndChaseEnemy::Leave(AIState* next) {
    // While the joystick moves, the walk belongs to the player and is not stopped here.
    if (!mCreature || PlayerAvatarControl::IsJoyMove() || !mCreature->IsRunningMoveCommand()) {
        return;
    }
    // A cast or a dash follows directly, so the stop is told to keep the pose; other changes let
    // it go.
    const bool keeps_pose =
        next && (next->GetName() == AIDefines::state_harm || next->GetName() == AIDefines::state_dart);
    mCreature->StopMoveCommand(!keeps_pose);
}

void AIStatePlayerNormalAttackSeekAndChaseEnemy::SelfUpdate() {
    // Comes before the tick test of the base, so a break takes effect at the next update and not
    // at the next chase tick.
    if (mFSM->NeedBreak()) {
        mFSM->StopAI(false);
        return;
    }
    AIStatePlayerSeekAndChaseEnemy::SelfUpdate();
}

// The ends.

void AIStatePlayerUseSkillEnd::SelfUpdate() {
    // A skill scheduled during the cast, or the attack-only mode, sends the machine into another
    // chase instead of letting it end.
    if (_OverrideUsableSkill() && StillCurrent()) {
        mFSM->ChangeState(std::string(AIDefines::state_seek_and_chase), {});
        return;
    }
    if (StillCurrent()) {
        // No next state: this leaves the machine's last state.
        mFSM->ChangeState(std::nullopt, {});
    }
}

void AIStateEnd::Enter(AIState* previous, const AIArgs& args) {
    AIStatePlayerBase::Enter(previous, args);
    if (mCreature) {
        // Cleared so that the skill just handled is not taken over by the next round.
        mCreature->SetUsableSkill(nullptr);
    }
}

void AIStateEnd::SelfUpdate() {
    // Either ability is enough, so a creature that can cast but not walk still returns to idle.
    if (mCreature && (mCreature->CanWalk() || mCreature->CanUseSkill())) {
        mFSM->ChangeState(std::string(AIDefines::state_idle), {});
    }
}

void AIStateError::Enter(AIState* previous, const AIArgs& args) {
    AIStatePlayerBase::Enter(previous, args);
    if (mCreature) {
        mCreature->SetUsableSkill(nullptr);
    }
}

void AIStateError::SelfUpdate() {
    // Stricter than the normal end: the main command must also be over before idle can choose
    // anew.
    if (mCreature && (mCreature->CanWalk() || mCreature->CanUseSkill()) &&
        !mCreature->IsRunningMainCommand()) {
        mFSM->ChangeState(std::string(AIDefines::state_idle), {});
    }
}

}  // namespace GameState::AI
