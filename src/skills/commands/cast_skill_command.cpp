/*
 * Runs a predicting cast from the choice of its target to the chained follow-up skill, and picks
 * the command class for a skill. For a predicted cast DoRedirectTarget decides whether a target
 * must be searched; DoParseConfig relies on that flag, does the search, stamps the clock and works
 * out move and channel. A server-driven cast goes through DoPrepare instead. After that
 * OnBehaviorUpdate joins the tree's status with the behaviour time, and UpdateChannel wraps it for
 * channels. Messages and interrupts reach the tree as shared variables.
 */
#include "skills/commands/cast_skill_command.h"

#include <limits>

#include "actions/runtime/action_manager.h"
#include "actions/runtime/action_shared_variables.h"
#include "config/models/skill_model.h"
#include "core/loop/global_event_type.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/base/time.h"
#include "entity/commands/command_pool.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "skills/commands/player_skill_commands.h"

namespace GameLogic {

using ActionSystem::ActionSharedVariables;

namespace {

/// Seconds a channel may run past its announced end before it is broken off.
constexpr float kChannelGrace = 0.5f;

constexpr std::int32_t Key(ActionSharedVariables key) {
    return static_cast<std::int32_t>(key);
}

/// Whether a coordinate of a target point or move destination names a point at all.
bool IsPointCoordinate(float value) {
    return value > std::numeric_limits<float>::denorm_min();
}

}  // namespace

engine::Shared<CastSkillCommand> CastSkillCommand::Create() {
    return CommandPool::Spawn<CastSkillCommand>(eCommandType::eCastSkillCommand);
}

engine::Shared<CastSkillWithTimeCommand> CastSkillWithTimeCommand::Create() {
    return CommandPool::Spawn<CastSkillWithTimeCommand>(eCommandType::eCastSkillWithTimeCommand);
}

engine::Shared<CastSkillBase> CastSkillCommand::CreateSkillCommad(int SkillID, float chargeTime) {
    // The charge is tested before the row, so a charged cast gets the charge command even when its
    // skill is a channel skill.
    if (chargeTime > 0) {
        engine::Shared<PlayerSkillCharged> charged = PlayerSkillCharged::Create();
        charged->SetIsClient(false);
        return charged;
    }
    const ConfigData::skillconfig* row = ConfigData::SkillModel::Instance().GetSkill(SkillID, false);
    if (row && row->skillResultType == ConfigData::eSkillResultType::channelskill) {
        return CastSkillWithTimeCommand::Create();
    }
    return Create();
}

engine::Shared<CastSkillBase> CastSkillCommand::CreatePlayerSkillCommad(int SkillID, bool isClient) {
    const ConfigData::skillconfig* row = ConfigData::SkillModel::Instance().GetSkill(SkillID, false);
    if (row && row->IsChargeSkill()) {
        engine::Shared<PlayerSkillCharged> charged = PlayerSkillCharged::Create();
        charged->SetIsClient(isClient);
        return charged;
    }
    return PlayerSkillCommand::Create();
}

void CastSkillCommand::Reset() {
    CastSkillBase::Reset();
    mNextSkillDueTime = 0;
    mNextSkillID = 0;
    mNextSkillDelay = 0;
    mIsChannel = false;
    mChannelDuration = -1;
    mChannelEndTime = -1;
    mTargets.clear();
}

void CastSkillCommand::DoPrepare() {
    MotionVelocityPosition = engine::Vector3(0, 0, 0);
    if (mConfig) {
        // The row holds milliseconds: 1500 becomes 1.5 s. The start time is not stamped here, so
        // it keeps the 0 from Init, and the cast counts as past its behaviour time once the
        // unscaled clock itself exceeds 1.5 s.
        mBehaviorTime = static_cast<float>(mConfig->behaviorTime) * TOSEC;
    }
    // The point sent with the cast is where the creature moves, not where it aims, so it is handed
    // over to the move fields and cleared; the target fields then read as no point.
    if (IsPointCoordinate(mTargetPositionX) || IsPointCoordinate(mTargetPositionZ)) {
        mIsMoving = true;
        mMovePositionX = mTargetPositionX;
        mMovePositionZ = mTargetPositionZ;
        mTargetPositionX = -1;
        mTargetPositionZ = -1;
    }
    DOSKillAlarm();
}

void CastSkillCommand::DoRedirectTarget() {
    // Assumes that a search is needed; the branches below clear the flag once the cast has a
    // direction or a target of its own.
    mNeedRetarget = true;
    Creature* creature = mCreature.Get();
    if (!mConfig || !creature) {
        return;
    }
    const bool moves_by_itself =
        mConfig->moveDis >= 1 && mConfig->moveType == ConfigData::eSkillMoveType::eNone;
    const bool jumps_front = mAction && mAction->resultType == ConfigData::eSkillResultType::jumpfront;
    if (moves_by_itself || jumps_front) {
        mNeedRetarget = false;
        return;
    }
    if (mTargetPositionX > 0) {
        creature->FaceToXZNow(mTargetPositionX, mTargetPositionZ);
        mNeedRetarget = false;
        return;
    }
    if (mTargetHandle != 0) {
        // Harm skills and skills without a forward move turn to the target; moveDis below 1 also
        // covers backward moves.
        if (mConfig->moveDis < 1 || mConfig->IsHarmSkill) {
            creature->FaceToEntityNow(mTargetHandle);
            if (EntityManager::FindInWorld(mTargetHandle)) {
                mNeedRetarget = false;
            } else {
                // The target is gone: dropping the handle with the flag still true lets
                // DoParseConfig search for another.
                mTargetHandle = 0;
                creature->SetDir(creature->TargetDir());
            }
            return;
        }
        mNeedRetarget = false;
        creature->SetDir(creature->TargetDir());
        return;
    }
    creature->SetDir(creature->TargetDir());
    mNeedRetarget = mConfig->needTarget != ConfigData::SkillTargeType::eNoTarget;
}

void CastSkillCommand::DoParseConfig() {
    Creature* creature = mCreature.Get();
    if (!mConfig || !creature) {
        return;
    }
    castPos = creature->GetPosition3D();
    // The search runs before the move is worked out, because it may set mTargetHandle and turn the
    // creature, and DoParseMoveConfig takes its direction from these.
    if (mNeedRetarget) {
        DoCollideBySkill(castPos, true);
    }
    mBehaviorTimeStart = engine::Time::Unscaled();
    // Cleared first, since DoParseMoveConfig only sets it when it finds a destination.
    mIsMoving = false;
    mBehaviorTime = static_cast<float>(mConfig->behaviorTime) * TOSEC;
    DoParseMoveConfig();
    mChannelDuration = mConfig->GetChannelTime(mSkillLevel);
    // Kept apart from the duration: UpdateChannel sets that to -1 after announcing, and
    // HandleInterrupt still has to know that this is a channel.
    mIsChannel = mChannelDuration > 0;
}

void CastSkillCommand::DoParseNextSkill() {
    if (!mConfig) {
        return;
    }
    const ConfigData::NextSkill next = mConfig->ParseNextSkill(mSkillLevel);
    mNextSkillID = next.id;
    mNextSkillDelay = next.delay;
    if (mNextSkillID > 0) {
        mNextSkillDueTime = engine::Time::Unscaled() + mNextSkillDelay;
    }
}

bool CastSkillCommand::OnBehaviorTimeUpdate() {
    // Strictly greater: started at 10 with 1.5 s, the cast is released after 11.5. Priority drops
    // from eRunningSkill to 0, so the command no longer holds its layer as a running skill.
    if (engine::Time::Unscaled() - mBehaviorTimeStart > mBehaviorTime) {
        mPriority = 0;
        mIsReadyForNextCommand = true;
    }
    return mIsReadyForNextCommand;
}

eCommandState CastSkillCommand::OnBehaviorUpdate() {
    // A failed tree binding in DoBehavior arrives here as eFail; releasing the command at once
    // keeps it from waiting out the behaviour time.
    if (mCommandState == eCommandState::eFail) {
        mIsReadyForNextCommand = true;
        return eCommandState::eFail;
    }
    OnBehaviorTimeUpdate();
    if (!mActionManager) {
        return eCommandState::eSuccess;
    }
    switch (mActionManager->CurrentActionStatus()) {
        case ActionSystem::ActionStatus::Failure:
            mCommandState = eCommandState::eFail;
            break;
        case ActionSystem::ActionStatus::Success:
            // A tree that finishes early keeps the creature busy until the behaviour time has passed.
            mCommandState = mIsReadyForNextCommand ? eCommandState::eSuccess : eCommandState::eRunning;
            break;
        case ActionSystem::ActionStatus::Running:
            mCommandState = eCommandState::eRunning;
            break;
        default:
            mCommandState = eCommandState::eSuccess;
            break;
    }
    return mCommandState;
}

eCommandState CastSkillCommand::UpdateChannel() {
    // First call of a channel: with 3 s announced at time 10 the end is 13.5, and the -1 makes
    // this branch run once. Later calls compare the clock with that end.
    if (mChannelDuration > 0) {
        const Creature* creature = mCreature.Get();
        if (creature && creature->EntityType() == ConfigData::eEntityType::TYPE_MAIN_PLAYER) {
            GameCore::MsgDispatcher::SendMessage(GameCore::GlobalEventType::EVT_PLAYER_USESKILL_CHANNEL,
                                                 {mSkillID, mChannelDuration});
        }
        mChannelEndTime = engine::Time::Unscaled() + mChannelDuration + kChannelGrace;
        mChannelDuration = -1;
    } else if (mChannelEndTime > 0 && engine::Time::Unscaled() > mChannelEndTime) {
        if (mActionManager) {
            mActionManager->SetSharedVariable(Key(ActionSharedVariables::B_BREAK_CHANNEL), true);
        }
        mChannelEndTime = -1;
        mCommandState = eCommandState::eSuccess;
        return mCommandState;
    }
    if (mConfig && mConfig->behaviorid != 0) {
        return OnBehaviorUpdate();
    }
    // With no tree to ask, the channel counts as running until the end time breaks it off.
    return eCommandState::eRunning;
}

bool CastSkillCommand::SendMessage(eCommandMessage message, eCommandType /*type*/, int id, int param) {
    if (id != mSkillID || !mActionManager) {
        return true;
    }
    if (message == eCommandMessage::eStopCast) {
        if (param == 1) {
            mActionManager->SetSharedVariable(Key(ActionSharedVariables::B_BREAK_CHANNEL), true);
        } else if (param == 0) {
            mActionManager->SetSharedVariable(Key(ActionSharedVariables::B_BREAK_CHARGE), true);
        }
    } else if (message == eCommandMessage::eChargeCast) {
        mActionManager->SetSharedVariable(Key(ActionSharedVariables::B_END_CHARGE), true);
    }
    return true;
}

void CastSkillCommand::HandleInterrupt(int /*id*/, int param) {
    if (mActionManager) {
        if (param == 1 && mIsChannel) {
            mActionManager->SetSharedVariable(Key(ActionSharedVariables::B_BREAK_CHANNEL), true);
        } else if (param == 0) {
            mActionManager->SetSharedVariable(Key(ActionSharedVariables::B_BREAK_CHARGE), true);
        }
    }
    mCommandState = eCommandState::eInterrupt;
}

void CastSkillCommand::ForgetVanishedTarget() {
    if (mTargetHandle != 0 && !EntityManager::FindInWorld(mTargetHandle)) {
        mTargetHandle = 0;
    }
}

bool CastSkillCommand::CastNextSkill() {
    // Turns a stale handle into 0, so the next skill is not asked to aim at a creature that has
    // left the world.
    ForgetVanishedTarget();
    mPriority = 0;
    // The call may replace this command in its layer and pool it: it lives on through the reference.
    const engine::Shared<Command> keep = engine::ShareOf(static_cast<Command&>(*this));
    const engine::Handle<Creature> creature = mCreature;
    if (!creature) {
        return false;
    }
    return creature->CommandSkill(mNextSkillID, mSkillLevel, true, mTargetHandle, -1, -1);
}

// The channelled cast of the server.

void CastSkillWithTimeCommand::DoBehavior() {
    if (!mConfig || mConfig->behaviorid == 0 || !SetupSkillTree()) {
        return;
    }
    if (mIsMoving) {
        WriteMoveTo();
    }
    // Written whether or not there is a move, unlike the base, which sets the flag only for a
    // moving cast that is no rush.
    mActionManager->SetSharedVariable(Key(ActionSharedVariables::B_ISMOVE), mIsMoving);
    mActionManager->EnableAction();
}

eCommandState CastSkillWithTimeCommand::OnUpdate() {
    if (mCommandState == eCommandState::eFail) {
        mIsReadyForNextCommand = true;
        return eCommandState::eFail;
    }
    // An interrupt ends the cast as a success on the next update, without asking the tree again.
    if (mCommandState == eCommandState::eInterrupt) {
        mCommandState = eCommandState::eSuccess;
        return mCommandState;
    }
    if (!mActionManager) {
        mCommandState = eCommandState::eNone;
        return mCommandState;
    }
    switch (mActionManager->CurrentActionStatus()) {
        case ActionSystem::ActionStatus::Failure:
            mCommandState = eCommandState::eFail;
            break;
        case ActionSystem::ActionStatus::Success:
            // Success ends the cast at once; no behaviour time holds it back as in
            // OnBehaviorUpdate.
            mCommandState = eCommandState::eSuccess;
            break;
        case ActionSystem::ActionStatus::Running:
            mCommandState = eCommandState::eRunning;
            break;
        default:
            mCommandState = eCommandState::eNone;
            break;
    }
    return mCommandState;
}

}  // namespace GameLogic
