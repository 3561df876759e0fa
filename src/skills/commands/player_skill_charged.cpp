/*
 * Runs a charged cast, in which a held skill moves through timed stages until it is released.
 * OnStart loads the stage list and starts the clock, then OnUpdate feeds OnChargeUpdate for as
 * long as mIsCharging holds. On the client the last due stage triggers ChargeCast. A charge driven
 * by the server instead waits for ServerChargeEnd or a stop message. Each of these clears
 * mIsCharging, and from then on the update inherited from PlayerSkillWithTimeCommand decides when
 * the command ends.
 */
#include <limits>

#include "actions/runtime/action_manager.h"
#include "actions/runtime/action_shared_variables.h"
#include "config/models/skill_model.h"
#include "core/loop/global_event_type.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/base/time.h"
#include "entity/commands/command_pool.h"
#include "entity/creature/creature.h"
#include "skills/commands/player_skill_commands.h"

namespace GameLogic {

using ActionSystem::ActionSharedVariables;
using GameCore::GlobalEventType;
using GameCore::MsgDispatcher;

namespace {

constexpr std::int32_t Key(ActionSharedVariables key) {
    return static_cast<std::int32_t>(key);
}

}  // namespace

engine::Shared<PlayerSkillCharged> PlayerSkillCharged::Create() {
    return CommandPool::Spawn<PlayerSkillCharged>(eCommandType::ePlayerSkillCharged);
}

void PlayerSkillCharged::Reset() {
    PlayerSkillWithTimeCommand::Reset();
    // A pooled charge may have been replaced mid-charge: until it starts again it charges nothing.
    mChargeType = SpellChargeType::eCharge;
    ChainSkills.clear();
    CurrentChargeSkillID_ = -1;
    mStartChargeTime = 0;
    mIsCharging = false;
    nChargeIndex = 0;
    mChargedSkillID = 0;
}

void PlayerSkillCharged::OnStart() {
    DoRedirectTarget();
    DoBehavior();
    nChargeIndex = 0;
    mIsCharging = true;
    mPriority = 0;
    mChargeType = SpellChargeType::eCharge;
    ChainSkills.clear();
    if (mConfig) {
        mConfig->ParseChargeTime(ChainSkills, mSkillLevel);
    }
    CurrentChargeSkillID_ = -1;
    // Keeps the skill the charge began with, because mSkillID moves on with the stages and a stop
    // message may name either one.
    mChargedSkillID = mSkillID;
    mStartChargeTime = engine::Time::Unscaled();
    // Only the client announces the start of a charge. Its move point and targets are dropped
    // first, so the request goes out with handle 0 and the point (-1, -1). ChargeCast sends the
    // real target later.
    if (!mIsClient) {
        return;
    }
    mIsMoving = false;
    mMovePositionX = -1;
    mMovePositionZ = -1;
    mTargets.clear();
    DoServer(0, -1, -1);
}

// Binds the tree of the current mSkillID, at the start and again for each stage that has another
// one after it. Without a config row, a behaviour id or a tree that can be set up, it returns
// before anything is written or enabled.
void PlayerSkillCharged::DoBehavior() {
    if (!mConfig || mConfig->behaviorid == 0 || !SetupSkillTree()) {
        return;
    }
    ActionSystem::ActionManager& manager = *mActionManager;
    if (mIsMoving) {
        WriteMoveTo();
        manager.SetSharedVariable(Key(ActionSharedVariables::B_ISMOVE), true);
    }
    if (mCreature && mCreature->EntityType() == ConfigData::eEntityType::TYPE_MAIN_PLAYER) {
        MsgDispatcher::SendMessage(GlobalEventType::UIEVT_SET_ENERGY_TIME,
                                   {mConfig->GetChargeTime(mSkillLevel)});
    }
    manager.EnableAction();
}

eCommandState PlayerSkillCharged::OnUpdate() {
    // A stage without its behaviour row ends the charge at once, whoever drives it.
    if (mCommandState == eCommandState::eFail) {
        mIsReadyForNextCommand = true;
        return eCommandState::eFail;
    }
    // While the charge is held, the inherited update is not reached, so neither a chained skill
    // nor the tree's end can finish the command.
    if (mIsCharging) {
        OnChargeUpdate();
        mIsReadyForNextCommand = false;
        return eCommandState::eRunning;
    }
    return PlayerSkillWithTimeCommand::OnUpdate();
}

// Takes at most one stage per update. Due times count from the start of the charge, not from the
// previous stage. With stages {A at 1 s, B at 2 s}, passing 1 s makes A the current skill and
// binds its tree. Passing 2 s records B as CurrentChargeSkillID_ but leaves mSkillID at A, and the
// client casts. An empty list changes nothing, so a server-driven charge simply keeps waiting.
void PlayerSkillCharged::OnChargeUpdate() {
    if (ChainSkills.empty() ||
        engine::Time::Unscaled() - mStartChargeTime <= ChainSkills.front().skillduetime) {
        return;
    }
    ++ChargeIndex;
    const ConfigData::chargedSkillInfo reached = ChainSkills.front();
    CurrentChargeSkillID_ = reached.skillid;
    ChainSkills.erase(ChainSkills.begin());
    if (!ChainSkills.empty()) {
        // Written before the stage's tree is bound, which starts its variables afresh: trees of the data
        // read the stage from their own parameters.
        if (mActionManager) {
            mActionManager->SetSharedVariable(Key(ActionSharedVariables::N_SWITCH), ChargeIndex);
        }
        mSkillID = reached.skillid;
        LoadSkillConfig();
        DoBehavior();
    } else if (mIsClient) {
        ChargeCast();
    }
}

// The client's own release. Target, config, hit list and chained skill are worked out again here,
// since the start request carried none of them, and must be ready before DoServer sends them.
void PlayerSkillCharged::ChargeCast() {
    mIsCharging = false;
    mPriority = static_cast<int>(eCommandPriority::eCastSkill);
    DoRedirectTarget();
    DoParseConfig();
    DoCollideBySkill(castPos, false);
    DoParseNextSkill();
    if (mActionManager) {
        if (mIsMoving) {
            WriteMoveTo();
            mActionManager->SetSharedVariable(Key(ActionSharedVariables::B_ISMOVE), true);
        }
        // Tells the running tree that the charge is over; no new tree is bound here.
        mActionManager->SetSharedVariable(Key(ActionSharedVariables::B_END_CHARGE), true);
    }
    DoServer(mTargetHandle, mTargetPositionX, mTargetPositionZ);
    MsgDispatcher::SendMessage(GlobalEventType::EVT_PLAYER_USESKILL_TIME_END, {mSkillID, 0.0f});
}

void PlayerSkillCharged::ServerChargeEnd(float x, float z) {
    // A release without a move point keeps the creature where it stands.
    constexpr float kNoPoint = std::numeric_limits<float>::denorm_min();
    // One positive coordinate is enough to count as a point: (0, 5) moves the creature, while (0,
    // 0) and (-1, -1) do not.
    if (x > kNoPoint || z > kNoPoint) {
        mIsMoving = true;
        mMovePositionX = x;
        mMovePositionZ = z;
    }
    if (mActionManager) {
        if (x > kNoPoint || z > kNoPoint) {
            WriteMoveTo();
            mActionManager->SetSharedVariable(Key(ActionSharedVariables::B_ISMOVE), true);
        }
        mActionManager->SetSharedVariable(Key(ActionSharedVariables::B_END_CHARGE), true);
    }
    // Released: from here the command ends with its tree, and the creature's next server cast is a cast.
    mIsCharging = false;
}

// A stop message with param 0 or 1 ends the hold of a server-driven charge if it names the current
// stage or the starting skill. The message is passed on to CastSkillCommand in every case, and its
// answer is returned.
bool PlayerSkillCharged::SendMessage(eCommandMessage message, eCommandType type, int id, int param) {
    const bool stops = message == eCommandMessage::eStopCast && (param == 0 || param == 1);
    if (stops && !mIsClient && mIsCharging && (id == mSkillID || id == mChargedSkillID)) {
        mIsCharging = false;
    }
    return CastSkillCommand::SendMessage(message, type, id, param);
}

bool PlayerSkillCharged::_SendMessage(eCommandMessage message, eCommandType /*type*/, int /*id*/, int param) {
    if (message == eCommandMessage::eChargeCast && mActionManager) {
        mActionManager->SetSharedVariable(Key(ActionSharedVariables::N_SWITCH), param);
    }
    return true;
}

void PlayerSkillCharged::OnComplete() {
    // Sets the energy time back to zero, undoing the value DoBehavior sent for the stage.
    MsgDispatcher::SendMessage(GlobalEventType::UIEVT_SET_ENERGY_TIME, {0.0f});
    PlayerSkillWithTimeCommand::OnComplete();
}

}  // namespace GameLogic
