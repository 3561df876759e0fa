#include "actions/nodes/flow/parent_action.h"

#include "actions/runtime/action_pool.h"
#include "actions/runtime/action_runner.h"

namespace ActionSystem {

ActionStatus ParentAction::DOUpdate() {
    if (const ActionRunner* runner = mActionRunner.Get()) {
        mRun = runner->Run();
    }
    const ActionStatus status = Action::DOUpdate();
    const ActionRunner* runner = mActionRunner.Get();
    return runner && !runner->IsEnabled() ? ActionStatus::Success : status;
}

void ParentAction::OnAwake() {
    for (std::size_t i = 0; i < mChildActions.size(); ++i) {
        const engine::Shared<Action> child = mChildActions[i];
        child->DOAwake(mActionRunner, mCreature);
    }
}

void ParentAction::OnActionRunnerComplete() {
    for (std::size_t i = 0; i < mChildActions.size(); ++i) {
        const engine::Shared<Action> child = mChildActions[i];
        child->OnActionRunnerComplete();
    }
}

void ParentAction::Append(engine::Shared<Action> child) {
    mChildActions.push_back(std::move(child));
}

void ParentAction::KillSelf() {
    for (const engine::Shared<Action>& child : mChildActions) {
        child->KillSelf();
    }
    mChildActions.clear();
    Action::KillSelf();
}

void ParentAction::OnRecycle() {
    for (const engine::Shared<Action>& child : mChildActions) {
        child->OnRecycle();
    }
    Action::OnRecycle();
}

bool ParentAction::Recycled() const {
    const ActionRunner* runner = mActionRunner.Get();
    return !runner || runner->Run() != mRun;
}

}  // namespace ActionSystem
