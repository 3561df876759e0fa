/*
 * Runs one behaviour through the creature's action manager and reports its progress. Waking
 * fetches the manager, starting binds the behaviour to it, and updates ask either the script's
 * callback or the behaviour. Waking must therefore come after Init and before the start.
 */
#include "entity/commands/any_command.h"

#include "actions/runtime/action_manager.h"
#include "actions/setup/action_system_config.h"
#include "entity/commands/command_pool.h"
#include "entity/creature/creature.h"

namespace GameLogic {

engine::Shared<AnyCommand> AnyCommand::Create() {
    return CommandPool::Spawn<AnyCommand>(eCommandType::eAnyCommand);
}

void AnyCommand::Init(Creature& cc, int id, int p, int skid) {
    mCreature = cc;
    mBehaviorID = id;
    mPriority = p;
    mExtraID = skid;
}

void AnyCommand::OnAwake() {
    if (Creature* creature = mCreature.Get()) {
        mActionManager = creature->MainActionManager();
    }
}

void AnyCommand::StartBehavior() {
    ActionSystem::ActionManager* manager = mActionManager.Get();
    // Without a manager nothing is bound, and the state is left as it was.
    if (!manager) {
        return;
    }
    ActionSystem::ActionSystemConfig& config = ActionSystem::ActionSystemConfig::Instance();
    const bool found = mExtraID < 1 ? config.SetupCommon(*manager, mBehaviorID)
                                    : config.SetupSkill(*manager, mExtraID, mBehaviorID);
    if (found) {
        manager->EnableAction();
    } else {
        mCommandState = eCommandState::eFail;
    }
}

eCommandState AnyCommand::OnUpdate() {
    if (mUpdateCallback) {
        // The callback may stop this command and so clear the stored one.
        const UpdateCallback callback = mUpdateCallback;
        return callback(*this) ? eCommandState::eSuccess : eCommandState::eRunning;
    }
    return OnBehaviorUpdate();
}

void AnyCommand::OnEnd() {
    Command::OnEnd();
    // The exchange empties the member before the call, so a callback that ends this command again
    // cannot fire twice.
    if (const CompleteCallback callback = std::exchange(mOnEndCallback, {})) {
        callback();
    }
}

void AnyCommand::OnComplete() {
    if (const CompleteCallback callback = std::exchange(mOnCompleteCallback, {})) {
        callback();
    }
    // Cleared only after the complete callback, so callbacks that it sets are dropped too.
    mOnEndCallback = {};
    mUpdateCallback = {};
    Command::OnComplete();
}

}  // namespace GameLogic
