/*
 * Drives the hook mode through three states: rest, fight and the walk to a drop. Rest prefers a
 * drop to an enemy and hands over to the fight as soon as there is a target; the fight casts,
 * heals, dashes or walks depending on skill type and range, and falls back to rest when skill or
 * target is missing. The states share the creature's current target and usable skill, while the
 * drop is handed over through SetDrop before the change of state. Searches and state changes can
 * leave the running state, so StillCurrent is asked again before the code goes on.
 */
#include "control/ai/player/ai_hook_states.h"

#include "config/models/skill_model.h"
#include "config/models/skill_usage.h"
#include "control/ai/ai_state_manager.h"
#include "control/player/player_avatar_control.h"
#include "creatures/drops/drop_object.h"
#include "creatures/drops/drop_object_collector.h"
#include "creatures/drops/drop_object_interface.h"
#include "creatures/pets/pet_ai_params.h"
#include "creatures/players/player_avatar.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "entity/commands/command.h"
#include "entity/creature/creature.h"
#include "entity/modules/combat_modules.h"
#include "script/facades/option_interface.h"

namespace GameState::AI {

using GameLogic::Creature;
using GameLogic::SkillUsage;

// Idle.

void AIStateHookIdle::Enter(AIState* previous, const AIArgs& args) {
    // Looked up once and kept for later entries; while there is no collector, WalkToDrop returns
    // false and rest looks for enemies alone.
    if (!mCollector && mCreature) {
        mCollector = mCreature->GetNode().GetComponent<GameLogic::DropObjectCollector>();
    }
    mNotifyNoEnemyTimePassed = 0;
    mFSM->SetAIExectureState(GameLogic::eAIExectureState::eBusy);
    AIStatePlayerBase::Enter(previous, args);
}

void AIStateHookIdle::Leave(AIState* next) {
    // Without a next state the machine stops, which makes it idle.
    mFSM->SetAIExectureState(next ? GameLogic::eAIExectureState::eBusy
                                  : GameLogic::eAIExectureState::eNotSet);
}

void AIStateHookIdle::SelfUpdate() {
    if (!mCreature || !IsNextTick(IDLE_TICK_INTERVAL)) {
        return;
    }
    // A false from WalkToDrop can also mean that its search ended this state, hence the second
    // test before the machine is used again.
    if (WalkToDrop() || !StillCurrent()) {
        return;
    }
    // A target that is already set is kept; the search runs only when there is none.
    if (mCreature->CurrentTarget() || AwareEnemyInRange()) {
        if (StillCurrent()) {
            mFSM->ChangeState(std::string(AIDefines::state_seek_and_chase), {});
        }
        return;
    }
    // Adds the nominal interval, not measured time, so this counts ticks without drop or enemy:
    // five of them make about one second.
    mNotifyNoEnemyTimePassed += IDLE_TICK_INTERVAL;
    if (mNotifyNoEnemyTimePassed >= GameLogic::OptionInterface::Notify_AIHOOK_NOENEMY) {
        // Starting again from zero makes the notice repeat after another full period without an
        // enemy.
        mNotifyNoEnemyTimePassed = 0;
        mFSM->SetAIExectureState(GameLogic::eAIExectureState::eIdle);
        // The execution state is already idle when the event goes out, and the local handle keeps
        // the creature at hand whatever a handler does to this state.
        const engine::Handle<Creature> creature = mCreature;
        creature->OnEntityEvent(GameLogic::eEntityEvent::eNoEnemyInAIHook);
    }
}

bool AIStateHookIdle::WalkToDrop() {
    // Held: the search may show notices, which reach the scripts.
    const engine::Handle<GameLogic::DropObjectCollector> collector = mCollector;
    if (!collector) {
        return false;
    }
    engine::Handle<GameLogic::DropObject> drop;
    // A drop within reach is the automatic pickup's.
    if (collector->ClosestDropObject(drop, GameLogic::DropObjectInterface::CollectRange) && drop) {
        // The idle tick then goes on to look for enemies.
        return false;
    }
    // The order matters: the state is tested before the wider search, because the first one may
    // have ended it, and again afterwards for the same reason.
    if (!StillCurrent() || !collector->ClosestDropObject(drop, collector->DropObject_AIHook_Radius) ||
        !drop || !StillCurrent()) {
        return false;
    }
    // Found by name and then cast, so a machine without such a state, or with another type under
    // that name, walks to no drop.
    auto* pickup = dynamic_cast<AIStateHookSeekAndCollect*>(mFSM->FindState(AIDefines::state_pickup));
    if (!pickup) {
        return false;
    }
    // Must come before the change of state, since Enter orders the walk to this drop at once.
    pickup->SetDrop(engine::Handle<Creature>(drop.Get()));
    return mFSM->ChangeState(std::string(AIDefines::state_pickup), {});
}

// Chasing.

bool AIStateHookSeekAndChase::PreCondition(AIState* /*previous*/, const AIArgs& /*args*/) {
    if (!mCreature) {
        return false;
    }
    // A scheduled skill or the attack-only mode goes before the skill chosen by habit.
    if (_OverrideUsableSkill()) {
        return true;
    }
    const GameLogic::Command* main = mCreature->CurrentMainCommand();
    // Decides how Chase waits in cast range: after a channel command until no main command is left
    // at all, otherwise until none is running.
    mIsUsingChannelSkill = main && main->IsChannelCommand();
    return ChooseHabitSkillOrAttack();
}

void AIStateHookSeekAndChase::Enter(AIState* previous, const AIArgs& args) {
    mFSM->SetAIExectureState(GameLogic::eAIExectureState::eBusy);
    mWalkCallTime = 0;
    AIStatePlayerBase::Enter(previous, args);
}

void AIStateHookSeekAndChase::SelfUpdate() {
    if (mCreature && IsNextTick(CHASE_TICK_INTERVAL)) {
        Chase();
    }
}

void AIStateHookSeekAndChase::Chase() {
    const engine::Handle<Creature> creature = mCreature;
    // Asked at every tick, so a skill scheduled during the chase replaces the one the chase began
    // with.
    _OverrideUsableSkill();
    const engine::Shared<SkillUsage> skill = creature->UsableSkill();
    const std::string idle = AIDefines::state_idle;
    if (!skill) {
        mFSM->ChangeState(idle, {});
        return;
    }
    // Tested before the target, because a heal needs neither an enemy nor the cast range to one.
    if (skill->type == SkillUsage::eHelpful) {
        // A refused change leaves this state current and takes the error exit; if the attempt led
        // to another state, that one is left alone.
        if (!mFSM->ChangeState(std::string(AIDefines::state_heal),
                               AIArgs::ReturningTo(AIDefines::state_seek_and_chase)) &&
            StillCurrent()) {
            mFSM->ErrorLeaveState();
        }
        return;
    }
    if (!creature->CurrentTarget()) {
        mFSM->ChangeState(idle, {});
        return;
    }
    // May clear the current target as well, when it can no longer be attacked.
    Creature* target = AttackableTarget();
    if (!target) {
        mFSM->ChangeState(idle, {});
        return;
    }
    float distance = 0;
    if (creature->IsInCastRange(target->GetPosition3D(), target->RadiusForSkillCollision(), distance)) {
        const bool busy = mIsUsingChannelSkill ? creature->CurrentMainCommand() != nullptr
                                               : creature->IsRunningMainCommand();
        // Waits for the running command instead of casting over it.
        if (busy) {
            return;
        }
        if (!mFSM->ChangeState(std::string(AIDefines::state_harm),
                               AIArgs::ReturningTo(AIDefines::state_seek_and_chase)) &&
            StillCurrent()) {
            mFSM->ErrorLeaveState();
        }
        return;
    }
    // Reached only out of cast range, so a dash serves to close the distance.
    if (PrepareDartSkill(*creature)) {
        if (!mFSM->ChangeState(std::string(AIDefines::state_dart),
                               AIArgs::ReturningTo(AIDefines::state_seek_and_chase)) &&
            StillCurrent()) {
            mFSM->ErrorLeaveState();
        }
        return;
    }
    if (PlayerAvatarControl::IsJoyMove()) {
        // The skill goes off where the player stands.
        mFSM->ChangeState(std::string(AIDefines::state_harm), AIArgs::ReturningTo(AIDefines::state_end));
        return;
    }
    // Read again, since the dash test may have changed the target.
    target = creature->CurrentTarget();
    if (!target) {
        return;
    }
    engine::Vector3 point;
    const bool found = LockTargetForAttackPortPosition(*target, CHASE_TICK_INTERVAL, point);
    // The bodies already overlap, so walking closer gains nothing: with radii of 0.5 and 0.4, a
    // distance of 0.8 is below 0.9 and stops the move.
    if (distance < target->RadiusForSkillCollision() + creature->CollisionRadius()) {
        if (creature->IsRunningMoveCommand()) {
            creature->StopMove(true, false);
        }
        return;
    }
    const float now = engine::Time::Now();
    // Limits walk orders although the chase ticks faster: after an order at 5.00, a tick at 5.11
    // gives none and one at 5.22 does.
    if (found && now - mWalkCallTime > MOVE_TICK_INTERVAL) {
        mWalkCallTime = now;
        creature->CommandWalk(point, GameLogic::Command::cWalkAnimationID);
    }
}

void AIStateHookSeekAndChase::Leave(AIState* next) {
    if (!mCreature || !mCreature->IsRunningMoveCommand()) {
        return;
    }
    // The flag is false only when the cast comes next; any other state, or none, passes true.
    mCreature->StopMoveCommand(!(next && next->GetName() == AIDefines::state_harm));
}

// Walking to a drop.

void AIStateHookSeekAndCollect::Enter(AIState* previous, const AIArgs& args) {
    AIStatePlayerBase::Enter(previous, args);
    mArriveTimeStamp = -1;
    // The first tick comes one interval after entry.
    mNextTick = 0;
    if (mCreature && mTargetDropObject) {
        const engine::Handle<Creature> creature = mCreature;
        creature->CommandWalk(mTargetDropObject->GetPosition3D(), GameLogic::Command::cWalkAnimationID);
    }
}

void AIStateHookSeekAndCollect::SelfUpdate() {
    if (!mCreature || !IsNextTick(PICKUP_TICK_INTERVAL)) {
        return;
    }
    const std::string idle = AIDefines::state_idle;
    // An empty handle means that the drop is gone, so there is nothing left to walk to or wait
    // for.
    if (!mTargetDropObject) {
        mFSM->ChangeState(idle, {});
        return;
    }
    if (mArriveTimeStamp < 0) {
        if (mCreature->IsMoving()) {
            return;
        }
        // Once the player stands still the order is repeated: it resumes an interrupted walk, and
        // its result tells whether he has arrived.
        const engine::Handle<Creature> creature = mCreature;
        const GameLogic::eWalkCommandResult result =
            creature->CommandWalk(mTargetDropObject->GetPosition3D(), GameLogic::Command::cWalkAnimationID);
        if (result == GameLogic::eWalkCommandResult::eArrived) {
            mArriveTimeStamp = engine::Time::Now();
        }
        return;
    }
    // After arrival the state waits for the handle to become empty, but no longer than the
    // timeout, so a drop that stays on the ground cannot hold the machine here.
    if (engine::Time::Now() - mArriveTimeStamp > GameLogic::DropObjectInterface::CollectAITimeout) {
        mFSM->ChangeState(idle, {});
    }
}

}  // namespace GameState::AI
