/*
 * Passes the life of a tree down from a node to its children: awakening, completion, recycling and
 * teardown each go through the child list in order. Nothing here updates a child; that is left to
 * the derived composites.
 */
#include "actions/nodes/flow/parent_action.h"

#include "actions/files/action_data.h"
#include "actions/runtime/action_pool.h"
#include "actions/runtime/action_runner.h"

namespace ActionSystem {

void ParentAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    mChildActions.reserve(record.children.size());
}

void ParentAction::OnAwake() {
    for (std::size_t i = 0; i < mChildActions.size(); ++i) {
        // The copy keeps the child alive through its call, even if the call changes the list; the
        // size is read again at each step for the same reason.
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

}  // namespace ActionSystem
