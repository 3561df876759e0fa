/*
 * Sets up an action on the creature's main action manager, hands it the destination through shared
 * variables and enables it. Init only stores the request; OnAwake does the setup and records a
 * failure in mCommandState, which OnUpdate then returns without running the behaviour. OnComplete
 * reads the same state to decide whether it still has to place the creature itself, so a failed
 * setup also ends at the destination.
 */
#include "control/commands/teleport_command.h"

#include "actions/runtime/action_manager.h"
#include "actions/runtime/action_shared_variables.h"
#include "actions/setup/action_system_config.h"
#include "camera/rig/map_camera.h"
#include "control/player/player_avatar_control.h"
#include "creatures/players/avatar.h"
#include "entity/commands/command_pool.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/actor_attr.h"

namespace GameLogic {

namespace {

using ActionSystem::ActionSharedVariables;

void SetShared(ActionSystem::ActionManager& manager, ActionSharedVariables key,
               ActionSystem::ActionValue value) {
    manager.SetSharedVariable(static_cast<std::int32_t>(key), std::move(value));
}

}  // namespace

engine::Shared<TeleportCommand> TeleportCommand::Create() {
    return CommandPool::Spawn<TeleportCommand>(eCommandType::eTeleportCommand);
}

void TeleportCommand::Init(Creature& cc, int id, int p, engine::Vector3 tp, int extraID, int dir,
                           bool isTrain) {
    mCreature = cc;
    mActionID = id;
    mPriority = p;
    mTargetPosition = tp;
    mExtraID = extraID;
    mFinalDir = dir;
    mIsTrain = isTrain;
    mPauseBehaviorUpdate = false;
    mAvatar = engine::Handle<Creature>(cc).As<Avatar>();
}

void TeleportCommand::OnAwake() {
    Creature* creature = mCreature.Get();
    if (!creature) {
        return;
    }
    mActionManager = creature->MainActionManager();
    ActionSystem::ActionManager* manager = mActionManager.Get();
    ActionSystem::ActionSystemConfig& config = ActionSystem::ActionSystemConfig::Instance();
    if (mIsTrain) {
        const Avatar* avatar = mAvatar.Get();
        const NetWorkUnit::actor_attr* record = avatar ? avatar->attribute() : nullptr;
        // The setup is tried last in this condition, so nothing is bound to the manager when the
        // avatar or its record is missing.
        if (!manager || !record || !config.SetupCommon(*manager, mActionID)) {
            mCommandState = eCommandState::eFail;
            return;
        }
        creature->DetectGround(mTargetPosition.x, mTargetPosition.z, mTargetPosition.y);
        SetShared(*manager, ActionSharedVariables::N_TRAIN_STATION_ID0, std::int32_t{mExtraID});
        SetShared(*manager, ActionSharedVariables::N_TRAIN_ID0, std::int32_t{record->job()});
    } else {
        // An extra ID of 0 means no skill: action 7 with 0 is looked up among the common actions,
        // action 7 with 30 under skill 30.
        const bool found = manager && (mExtraID != 0 ? config.SetupSkill(*manager, mExtraID, mActionID)
                                                     : config.SetupCommon(*manager, mActionID));
        if (!found) {
            mCommandState = eCommandState::eFail;
            return;
        }
        creature->DetectGround(mTargetPosition.x, mTargetPosition.z, mTargetPosition.y);
    }
    // Shared only after the ground detection, so the tree gets the target as that call left it.
    SetShared(*manager, ActionSharedVariables::B_ISMOVE, true);
    SetShared(*manager, ActionSharedVariables::V_MOVETO, mTargetPosition);
    // 0 is a real facing and is passed on; a negative one leaves the variable untouched.
    if (mFinalDir >= 0) {
        SetShared(*manager, ActionSharedVariables::N_ENDMOVEDIR, std::int32_t{mFinalDir});
    }
    // Enabled last, so that the tree finds its variables already set when it starts.
    manager->EnableAction();
}

eCommandState TeleportCommand::OnUpdate() {
    return mCommandState == eCommandState::eFail ? eCommandState::eFail : OnBehaviorUpdate();
}

void TeleportCommand::OnComplete() {
    // Held: the placement and the completion reach scripts.
    const engine::Handle<Creature> creature = mCreature;
    if (creature && mCommandState != eCommandState::eSuccess) {
        EntityManager::DOTeleportImmediate(*creature, mFinalDir, mTargetPosition.x, mTargetPosition.z);
        // Tested again because a script reached by the placement may have removed the creature.
        if (creature && GameState::PlayerAvatarControl::IsPlayer(*creature)) {
            if (const engine::Handle<MapCamera> camera = MapCamera::Instance()) {
                camera->ResetCameraPositionNow();
            }
        }
    }
    if (creature) {
        creature->OnCommandTeleportComplete();
    }
    mAvatar = nullptr;
    Command::OnComplete();
}

}  // namespace GameLogic
