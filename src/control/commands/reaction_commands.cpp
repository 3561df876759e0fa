/*
 * Plays hit reactions, knock-ups and jumps as behaviour trees. The three kinds build on a common
 * base and override the part that differs: the hit reaction its response to events, the knock-up
 * its manager and behaviour lookup, the jump its parameters and start. Where a tree is bound here,
 * its shared variables are written before the manager is enabled, and a missing row or manager
 * fails the command.
 */
#include "control/commands/reaction_commands.h"

#include "actions/runtime/action_manager.h"
#include "actions/runtime/action_shared_variables.h"
#include "config/models/skill_tables.h"
#include "control/commands/command_rows.h"
#include "entity/commands/command_pool.h"
#include "entity/creature/creature.h"

namespace GameLogic {

using ActionSystem::ActionSharedVariables;

namespace {

constexpr float kMillisecondsToSeconds = 0.001f;

constexpr auto Key(ActionSharedVariables key) {
    return static_cast<std::int32_t>(key);
}

}  // namespace

// Hit reaction.

engine::Shared<HitReactCommand> HitReactCommand::Create() {
    return CommandPool::Spawn<HitReactCommand>(eCommandType::eHitReactCommand);
}

// Returns true for every event, handled or not, and also when the creature is gone; the parameter
// is not used.
bool HitReactCommand::OnCommandEvent(eCommandEvent eventType, int /*paramID*/) {
    if (eventType == eCommandEvent::eHitRecat) {
        if (Creature* creature = mCreature.Get()) {
            creature->DOHitReactAnimation(false);
        }
    }
    return true;
}

// Knock-up reaction.

engine::Shared<FlowReactCommand> FlowReactCommand::Create() {
    return CommandPool::Spawn<FlowReactCommand>(eCommandType::eFlowReactCommand);
}

void FlowReactCommand::OnAwake() {
    if (Creature* creature = mCreature.Get()) {
        // The command type serves as the key for the runtime manager.
        mActionManager = creature->GetRuntimeActionManager(static_cast<int>(eCommandType::eFlowReactCommand));
    }
}

void FlowReactCommand::StartBehavior() {
    const ConfigData::skillaction* action = ConfigData::SkillTables::Instance().skillAction.Get(ExtraID());
    ActionSystem::ActionManager* manager = mActionManager.Get();
    // Both are needed before binding: the action row names the flow behaviour, and the manager
    // takes it.
    if (!action || !manager) {
        mCommandState = eCommandState::eFail;
        return;
    }
    const bool found = SetupBehavior(*manager, ExtraID(), action->flowBehavior);
    // The row holds milliseconds and the tree takes seconds: a kickFlyTime of 1500 becomes 1.5.
    manager->SetSharedVariable(Key(ActionSharedVariables::F_DURATION),
                               static_cast<float>(action->kickFlyTime) * kMillisecondsToSeconds);
    if (found) {
        manager->EnableAction();
    } else {
        mCommandState = eCommandState::eFail;
    }
}

// Jump.

engine::Shared<JumpCommand> JumpCommand::Create() {
    return CommandPool::Spawn<JumpCommand>(eCommandType::eJumpCommand);
}

void JumpCommand::Init(Creature& creature, int priority, engine::Vector3 target,
                       std::vector<std::int32_t> poseIDs, float moveSpeed, int startEffect, int endEffect,
                       float switchTime, bool randomPose, bool playEndAct, int finalDir) {
    AnyCommand::Init(creature, kJumpBehaviorID, priority, 0);
    mTargetPosition = target;
    mPoseIDs = std::move(poseIDs);
    mMoveSpeed = moveSpeed;
    mStartEff = startEffect;
    mEndEff = endEffect;
    mSwitchTime = switchTime;
    mRandomPose = randomPose;
    mPlayEndAct = playEndAct;
    mFinalDir = finalDir;
}

void JumpCommand::Reset() {
    AnyCommand::Reset();
    mTargetPosition = engine::Vector3(0);
    // This -1 and the true for mPlayEndAct are the values of a new command, not zeroes; a reused
    // jump must start from the same state.
    mFinalDir = -1;
    mSwitchTime = 0;
    mRandomPose = false;
    mPoseIDs.clear();
    mMoveSpeed = 0;
    mStartEff = 0;
    mEndEff = 0;
    mPlayEndAct = true;
}

void JumpCommand::OnStart() {
    const engine::Handle<Creature> creature = mCreature;
    ActionSystem::ActionManager* manager = mActionManager.Get();
    if (manager && SetupBehavior(*manager, 0, kJumpBehaviorID)) {
        if (creature) {
            // Overwrites the height of the stored target, so the tree and the move notice below
            // get the same ground point. When the binding fails, the notice carries the target as
            // Init stored it.
            creature->DetectGround(mTargetPosition.x, mTargetPosition.z, mTargetPosition.y);
        }
        manager->SetSharedVariable(Key(ActionSharedVariables::V_MOVETO), mTargetPosition);
        manager->SetSharedVariable(Key(ActionSharedVariables::F_SWITCHTIME), mSwitchTime);
        manager->SetSharedVariable(Key(ActionSharedVariables::B_RANDOMPOSE), mRandomPose);
        // The tree gets a list of its own, so that clearing mPoseIDs in Reset does not empty the
        // one it reads.
        manager->SetSharedVariable(Key(ActionSharedVariables::M_POSEIDS),
                                   engine::MakeShared<std::vector<std::int32_t>>(mPoseIDs));
        manager->SetSharedVariable(Key(ActionSharedVariables::F_MOVESPEED), mMoveSpeed);
        manager->SetSharedVariable(Key(ActionSharedVariables::N_EFF0), mStartEff);
        manager->SetSharedVariable(Key(ActionSharedVariables::N_EFF1), mEndEff);
        manager->SetSharedVariable(Key(ActionSharedVariables::B_PLAY_END_ACT), mPlayEndAct);
        manager->EnableAction();
    } else {
        mCommandState = eCommandState::eFail;
    }
    if (creature) {
        creature->OnMoveCommandStart(static_cast<std::int32_t>(CommandType()), mTargetPosition);
    }
}

}  // namespace GameLogic
