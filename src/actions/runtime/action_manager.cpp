/*
 * Drives a pooled ActionRunner from a scene component. The runner is taken at waking or at the
 * first SetRootAction, whichever comes first, and is freed in WillDestroy. SetRootAction binds a
 * tree, EnableAction awakens it, and FrameStep then updates it.
 */
#include "actions/runtime/action_manager.h"

#include "actions/runtime/action_group_pool.h"
#include "actions/runtime/action_runner.h"
#include "core/step_order.h"
#include "engine/base/error.h"
#include "engine/base/time.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"

namespace ActionSystem {

using PoolSystem::ContainerObjectPoolManager;

REGISTER_CLASS(ActionManager, engine::Component);

void ActionManager::Describe(engine::Type<ActionManager>& type) {
    type.Order(GameCore::StepOrder::kActionManagers);
}

namespace {

/// The creature of the manager's node in its current life, or none: a pooled creature's handle changes with
/// each life, so the runner takes it again at every bind.
void GiveRunnerItsCreature(const ActionManager& manager, ActionRunner& runner) {
    const GameLogic::Creature* creature = manager.GetComponent<GameLogic::Creature>().Get();
    runner.SetOwner(creature ? creature->ThisWeakPtr() : CreaturePtr::emptyptr);
}

}  // namespace

void ActionManager::TakeRunner() {
    mCurrentActionRunner = ContainerObjectPoolManager::Alloc<ActionRunner>();
    GiveRunnerItsCreature(*this, *mCurrentActionRunner);
}

void ActionManager::DidWake() {
    if (!mCurrentActionRunner) {
        TakeRunner();
    }
    // EnableAction may have run before waking; a tree already running must keep the component
    // enabled.
    if (mCurrentActionRunner->CurrentTaskStatus() != ActionStatus::Running) {
        SetEnabled(false);
    }
}

void ActionManager::WillDestroy() {
    if (mCurrentActionRunner) {
        ContainerObjectPoolManager::Free(std::move(mCurrentActionRunner));
        mCurrentActionRunner = nullptr;
    }
}

engine::Shared<ActionRunner> ActionManager::SetRootAction(const std::string& name) {
    if (!mCurrentActionRunner) {
        TakeRunner();
    }
    const engine::Shared<ActionRunner> runner = mCurrentActionRunner;
    // Stops the old tree while the runner still has its old creature. The runner's own
    // SetRootAction stops again, but finds the status Inactive and so does not signal completion
    // twice.
    runner->Disable(false);
    GiveRunnerItsCreature(*this, *runner);
    runner->SetRootAction(name);
    return runner;
}

void ActionManager::EnableAction() {
    if (const engine::Shared<ActionRunner> runner = mCurrentActionRunner) {
        EnableTime = engine::Time::Unscaled();
        // Comes before Enable, which awakens the tree: if a node calls DisableAction from there,
        // its SetEnabled(false) must have the last word.
        SetEnabled(true);
        runner->Enable();
    }
}

void ActionManager::DisableAction(bool isPause) {
    SetEnabled(false);
    if (const engine::Shared<ActionRunner> runner = mCurrentActionRunner) {
        runner->Disable(isPause);
    }
}

// The component stays enabled, so FrameStep goes on updating the paused tree. If that update
// finishes it, a later Resume does nothing, as the status is no longer Running.
void ActionManager::Pause() {
    if (mCurrentActionRunner) {
        mCurrentActionRunner->Pause();
    }
}

void ActionManager::Resume() {
    if (mCurrentActionRunner) {
        mCurrentActionRunner->Resume();
    }
}

// Call this after SetRootAction, which empties the shared variables even when the same tree stays
// bound. Unlike Pause and Resume, it does not pass over a missing runner.
void ActionManager::SetSharedVariable(std::int32_t key, ActionValue value) {
    engine::Require(mCurrentActionRunner).SetSharedVariable(key, std::move(value));
}

ActionStatus ActionManager::CurrentActionStatus() const {
    return mCurrentActionRunner ? mCurrentActionRunner->CurrentTaskStatus() : ActionStatus::Inactive;
}

engine::Shared<ActionDataSource> ActionManager::GetActionDataSource(const std::string& name) {
    return ActionGroupPool::Instance().GetActionDataSource(name);
}

void ActionManager::FrameStep() {
    // Held for the update: a node's call may destroy this manager and recycle the runner.
    if (const engine::Shared<ActionRunner> runner = mCurrentActionRunner) {
        // The returned status can be dropped, since the runner keeps it for CurrentActionStatus.
        runner->OnUpdate();
    }
}

}  // namespace ActionSystem
