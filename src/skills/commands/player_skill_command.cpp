/*
 * Drives the casts this client predicts: it prepares the target and hit list, sends the request to
 * the server and then follows the cast until it ends or chains into another skill.
 * PlayerSkillCommand starts at once, or parks itself while the main player is mounted and starts
 * from a later update. PlayerSkillWithTimeCommand supplies the same preparation and request to
 * timed casts, and its update is what a released charge falls back on. Preparation has to come
 * before the request, because the request reads the target, move and hit list left in the
 * command's fields.
 */
#include "config/models/skill_model.h"
#include "core/loop/global_event_type.h"
#include "core/loop/msg_dispatcher.h"
#include "creatures/players/player_avatar.h"
#include "engine/base/time.h"
#include "entity/commands/command_pool.h"
#include "entity/creature/creature.h"
#include "net/attributes/slot_constants.h"
#include "skills/commands/player_skill_commands.h"
#include "skills/skill_control.h"

namespace GameLogic {

namespace {

bool IsMainPlayer(const Creature& creature) {
    return creature.EntityType() == ConfigData::eEntityType::TYPE_MAIN_PLAYER;
}

// Gathers the command's current state into one use-skill request. A missing config row does not
// stop it; the action id is then sent as 0.
void SendRequest(const CastSkillCommand& command, const ConfigData::skillconfig* row, Creature& creature,
                 std::int64_t handle, float x, float z, bool moving, engine::Vector2 move, int moveType) {
    GameState::SkillControl::SendUseSkillServer(command.SkillID(), row ? row->mActionId : 0, creature, handle,
                                                x, z, moving, move.x, move.y, moveType, command.Targets());
}

}  // namespace

engine::Shared<PlayerSkillCommand> PlayerSkillCommand::Create() {
    return CommandPool::Spawn<PlayerSkillCommand>(eCommandType::ePlayerSkillCommand);
}

void PlayerSkillCommand::Reset() {
    CastSkillCommand::Reset();
    mIsCheckMount = false;
    mSavedPriority = 0;
}

// False without a creature and for anyone but the main player, so pets and other casters never
// wait for a dismount.
bool PlayerSkillCommand::IsMountedMainPlayer() const {
    const Creature* creature = mCreature.Get();
    return creature && IsMainPlayer(*creature) &&
           creature->GetAttrUInt(NetWorkUnit::enPropActor::P_MOUNT) != 0;
}

void PlayerSkillCommand::DoPrepare() {
    DoRedirectTarget();
    DoParseConfig();
    DoCollideBySkill(castPos, false);
    DoParseNextSkill();
}

// The order matters: DoServer sends what DoPrepare has just worked out, and DoClient follows once
// the request is out.
void PlayerSkillCommand::PrepareSendAndBind() {
    DoPrepare();
    DoServer(mTargetHandle, mTargetPositionX, mTargetPositionZ);
    DoClient();
}

void PlayerSkillCommand::OnStart() {
    if (IsMountedMainPlayer()) {
        // The cast waits in this command with priority -1. The real priority is kept aside and put
        // back by OnUpdate once the mount is gone, and nothing is prepared or sent until then, so
        // the target is picked at the moment of dismounting.
        mSavedPriority = mPriority;
        mIsCheckMount = true;
        mPriority = -1;
        return;
    }
    PrepareSendAndBind();
}

// A harmful skill of the main player also records its target as the last one attacked, before the
// request goes out. The handle is stored as given, even if it is 0.
void PlayerSkillCommand::DoServer(std::int64_t handle, float x, float z) {
    Creature* creature = mCreature.Get();
    if (!creature) {
        return;
    }
    if (mConfig && mConfig->IsHarmSkill && IsMainPlayer(*creature)) {
        if (auto* player = dynamic_cast<PlayerAvatar*>(creature)) {
            player->LastAttackedTargetHandle = handle;
        }
    }
    SendRequest(*this, mConfig, *creature, handle, x, z, mIsMoving, MovePosition(), mMoveType);
}

eCommandState PlayerSkillCommand::OnUpdate() {
    if (mIsCheckMount) {
        if (IsMountedMainPlayer()) {
            return eCommandState::eRunning;
        }
        mIsCheckMount = false;
        mPriority = mSavedPriority;
        // The start that OnStart put off. The update ends here, so chaining and channelling are
        // first looked at in the next one.
        PrepareSendAndBind();
        return eCommandState::eRunning;
    }
    // An id below 1 means that no skill is chained. The cast then lasts as long as its channel or
    // its tree says.
    if (mNextSkillID < 1) {
        if (mIsChannel) {
            OnBehaviorTimeUpdate();
            return UpdateChannel();
        }
        return OnBehaviorUpdate();
    }
    if (engine::Time::Unscaled() > mNextSkillDueTime) {
        // On success the chained skill has replaced this command in its layer already.
        return CastNextSkill() ? eCommandState::eRunning : eCommandState::eFail;
    }
    // While a chained skill is pending the command keeps running whatever the tree does, so it
    // cannot end before the chain is due.
    OnBehaviorTimeUpdate();
    return eCommandState::eRunning;
}

void PlayerSkillCommand::OnComplete() {
    GameCore::MsgDispatcher::SendMessage(GameCore::GlobalEventType::EVT_PLAYER_USESKILL_TIME_END,
                                         {mSkillID, 0.0f});
    CastSkillCommand::OnComplete();
}

bool PlayerSkillCommand::OnCommandEvent(eCommandEvent eventType, int EventKey) {
    if (eventType == eCommandEvent::eSkillMainEffect) {
        PlayMainEffect(EventKey);
        return true;
    }
    // A kick event is accepted only when the command has an action; other events are accepted
    // without further work.
    if (eventType == eCommandEvent::eKickEvent) {
        return mAction != nullptr;
    }
    return true;
}

// After a charge's release.

engine::Shared<PlayerSkillWithTimeCommand> PlayerSkillWithTimeCommand::Create() {
    return CommandPool::Spawn<PlayerSkillWithTimeCommand>(eCommandType::ePlayerSkillWithTimeCommand);
}

void PlayerSkillWithTimeCommand::DoPrepare() {
    DoRedirectTarget();
    DoParseConfig();
    DoCollideBySkill(castPos, false);
    DoParseNextSkill();
}

void PlayerSkillWithTimeCommand::DoServer(std::int64_t handle, float x, float z) {
    if (Creature* creature = mCreature.Get()) {
        SendRequest(*this, mConfig, *creature, handle, x, z, mIsMoving, MovePosition(), mMoveType);
    }
}

// Unlike PlayerSkillCommand, this goes straight to the channel update when nothing is chained,
// without looking at mIsChannel. With a chain pending it returns the tree's own state, so the
// command may end before the chain is due.
eCommandState PlayerSkillWithTimeCommand::OnUpdate() {
    if (mNextSkillID < 1) {
        return UpdateChannel();
    }
    if (engine::Time::Unscaled() > mNextSkillDueTime) {
        // A refused chained skill is asked for again at the next update.
        CastNextSkill();
        return eCommandState::eRunning;
    }
    return OnBehaviorUpdate();
}

bool PlayerSkillWithTimeCommand::OnCommandEvent(eCommandEvent eventType, int EventKey) {
    if (eventType == eCommandEvent::eSkillMainEffect) {
        PlayMainEffect(EventKey);
    }
    return true;
}

}  // namespace GameLogic
