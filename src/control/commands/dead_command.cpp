/*
 * Plays a creature's death as a behaviour tree on its main action manager. Waking starts the death
 * at once, or, for a player whose body is still loading, leaves it to a routine that polls each
 * frame and then calls the same code. Updates report running during that wait and follow the tree
 * afterwards. Completion ends the wait, tells the creature and restores its shadow. Commands are
 * pooled, so the routine and the start of the death compare a life number taken earlier before
 * they go on.
 */
#include "control/commands/dead_command.h"

#include "actions/runtime/action_manager.h"
#include "actions/runtime/action_shared_variables.h"
#include "actor/model/actor.h"
#include "control/commands/command_rows.h"
#include "entity/commands/command_pool.h"
#include "entity/creature/creature.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"
#include "scene/helpers/map_helper.h"

namespace GameLogic {

using ActionSystem::ActionSharedVariables;

namespace {

/// Metres under which a knock-back, or the distance it starts from, counts as none.
constexpr float kNoKnockBack = 0.1f;

constexpr auto Key(ActionSharedVariables key) {
    return static_cast<std::int32_t>(key);
}

bool IsBodyLoading(const Creature& creature) {
    return creature.hasActor() && creature.actor()->IsLoadingBody();
}

}  // namespace

engine::Shared<DeadCommand> DeadCommand::Create() {
    return CommandPool::Spawn<DeadCommand>(eCommandType::eDeadCommand);
}

void DeadCommand::Init(Creature& creature, int behaviorID, int priority, int skillID, int skillBehaviorID,
                       int kickDistance, int kickType, bool isBaiShi, float delayRemove,
                       std::int64_t killer) {
    mCreature = creature;
    mBehaviorID = behaviorID;
    mPriority = priority;
    mSkillID = skillID;
    mSkillIDRefBID = skillBehaviorID;
    mKickDis = kickDistance;
    mKickType = kickType;
    mIsBaiShi = isBaiShi;
    mDelayRemove = delayRemove;
    mKillerHandle = killer;
}

void DeadCommand::Reset() {
    Command::Reset();
    mBehaviorID = 0;
    mSkillID = 0;
    mSkillIDRefBID = 0;
    mKickDis = 0;
    mKickType = 0;
    mIsBaiShi = false;
    mDelayRemove = 0;
    mKillerHandle = 0;
    // Waking sets this for players only and then tests it, so a leftover avatar would make a
    // reused command wait on another creature's body.
    mAvatar = nullptr;
    mCoroutine = {};
    mWaitingForBody = false;
}

void DeadCommand::OnAwake() {
    Creature* creature = mCreature.Get();
    if (!creature) {
        return;
    }
    mActionManager = creature->MainActionManager();
    if (ConfigData::EntityDefines::IsPlayer(static_cast<std::int32_t>(creature->EntityType()))) {
        mAvatar = mCreature;
    }
    if (mAvatar && IsBodyLoading(*mAvatar)) {
        // Set before the routine starts, because the routine plays the death only while this flag
        // is still true.
        mWaitingForBody = true;
        mCoroutine = mAvatar->StartRoutine(WaitForBody(engine::ShareOf(*this), Life()));
        return;
    }
    PlayDeath();
}

// The shared parameter keeps the command alive between frames, but not in the same use: once it is
// pooled and taken again its life differs, and the old routine ends without playing anything. A
// vanished avatar ends the wait too, and PlayDeath then returns at its creature check.
engine::Routine DeadCommand::WaitForBody(engine::Shared<DeadCommand> command, std::uint32_t life) {
    while (command->Life() == life && command->mAvatar && IsBodyLoading(*command->mAvatar)) {
        co_await engine::NextFrame();
    }
    if (command->Life() == life && command->mWaitingForBody) {
        command->mWaitingForBody = false;
        // Cleared before the death plays, since a completion reached from there would otherwise
        // stop the routine it is running in.
        command->mCoroutine = {};
        command->PlayDeath();
    }
}

eCommandState DeadCommand::OnUpdate() {
    // Until the body is there the manager still shows what it played before, perhaps a finished tree.
    if (mWaitingForBody) {
        mCommandState = eCommandState::eRunning;
        return mCommandState;
    }
    return OnBehaviorUpdate();
}

void DeadCommand::PlayDeath() {
    // Held: the creature's calls below may reach a script that stops and pools this command.
    const engine::Shared<Command> self = engine::ShareOf(static_cast<Command&>(*this));
    const std::uint32_t life = Life();
    const engine::Handle<Creature> creature = mCreature;
    if (!creature) {
        return;
    }
    if (creature->hasActor()) {
        creature->actor()->DisableShadow();
    }
    // Without its killer in the world the death has no one to be thrown by, so the distance drops
    // to zero and SetupKnockBack takes its no-move exit.
    if (!GameLogic::EntityManager::FindInWorld(mKillerHandle)) {
        mKickDis = 0;
    }
    creature->SetHUDVisible(false);
    // The call above may have released the creature or recycled the command, so both are tested
    // again before going on.
    if (creature && Life() == life) {
        creature->SetSelectable(false);
    }
    ActionSystem::ActionManager* manager = mActionManager.Get();
    if (!creature || Life() != life || !manager) {
        return;
    }
    if (mIsBaiShi) {
        if (!SetupBehavior(*manager, 0, mBehaviorID)) {
            mCommandState = eCommandState::eFail;
            return;
        }
    } else if (mSkillID >= 1) {
        if (!SetupBehavior(*manager, mSkillID, mSkillIDRefBID)) {
            mCommandState = eCommandState::eFail;
            return;
        }
        SetupKnockBack(*manager, *creature);
        // The killing skill's tree receives the creature's own death behaviour by id, to follow
        // its own part.
        manager->SetSharedVariable(Key(ActionSharedVariables::N_BEHAVIORID), mBehaviorID);
    } else {
        if (!SetupBehavior(*manager, 0, mBehaviorID)) {
            mCommandState = eCommandState::eFail;
            return;
        }
        if (mDelayRemove > 0) {
            manager->SetSharedVariable(Key(ActionSharedVariables::F_WAIT), mDelayRemove);
        }
    }
    manager->EnableAction();
}

void DeadCommand::SetupKnockBack(ActionSystem::ActionManager& manager, Creature& creature) {
    const auto no_move = [&manager] {
        manager.SetSharedVariable(Key(ActionSharedVariables::B_ISMOVE), false);
    };
    const engine::Handle<Creature> killer = GameLogic::EntityManager::FindInWorld(mKillerHandle);
    if (mKickDis < 1 || !killer) {
        no_move();
        return;
    }
    const engine::Vector3 position = creature.GetPosition3D();
    const engine::Vector3 away = position - killer->GetPosition3D();
    // Also keeps a near-zero vector out of the normalisation below. It applies to kick type 0 as
    // well, although that takes the killer's facing.
    if (glm::length(away) <= kNoKnockBack) {
        no_move();
        return;
    }
    const engine::Vector3 direction =
        mKickType != 0 ? engine::Normalized(away) : killer->ThisTransform().Forward();
    // The body weight takes off a percentage: 300 centimetres at weight 20 give 3 * 80 / 100 = 2.4
    // metres, and at weight 100 nothing is left, which ends in no move.
    const float distance = static_cast<float>(mKickDis) * ConfigData::EntityDefines::CMETER_TO_METER *
                           (100 - creature.BodySpeedWeight) / 100;
    engine::Vector3 end;
    if (distance <= kNoKnockBack ||
        !Helpers::MapHelper::GridPathOnDirection(position, direction, distance, end)) {
        no_move();
        return;
    }
    creature.DetectGround(end.x, end.z, end.y);
    manager.SetSharedVariable(Key(ActionSharedVariables::B_ISMOVE), true);
    manager.SetSharedVariable(Key(ActionSharedVariables::V_MOVETO), end);
}

void DeadCommand::OnComplete() {
    const engine::Shared<Command> self = engine::ShareOf(static_cast<Command&>(*this));
    if (mCoroutine && mAvatar) {
        mCoroutine.Stop();
    }
    mCoroutine = {};
    mWaitingForBody = false;
    if (const engine::Handle<Creature> creature = mCreature) {
        // This hook may release the creature, hence the second test before its actor is used.
        creature->OnCommandDeadComplete();
        if (creature && creature->hasActor()) {
            creature->actor()->ResumeShadow();
        }
    }
    Command::OnComplete();
}

}  // namespace GameLogic
