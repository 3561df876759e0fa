/*
 * Decides in each update which children of a node run and what their answers mean for the node.
 * The parallel node walks its own branch records, which OnAwake builds from the child list, so
 * awakening must come before updating; the others look a child up by index through ChildAt. Where
 * a composite still works on its children or its index after a child's DOUpdate, it asks Recycled
 * first. SleepWith hands a running child's sleep up to the node.
 */
#include "actions/nodes/flow/composite_actions.h"

#include <algorithm>

#include "actions/files/action_data.h"
#include "actions/runtime/action_pool.h"
#include "actions/runtime/action_runner.h"
#include "engine/base/log.h"

namespace ActionSystem {

REGISTER_ACTION(ParallelAction);
REGISTER_ACTION(SequenceAction);
REGISTER_ACTION(SelectorAction);
REGISTER_ACTION(SwitcherAction);
REGISTER_ACTION(IFConditionAction);
REGISTER_ACTION(ReturnSuccessAction);

void ParallelAction::ReadActionData(ActionData& record) {
    ParentAction::ReadActionData(record);
    if (ChildrenTaskStatus.size() < record.children.size()) {
        ChildrenTaskStatus.resize(record.children.size());
    }
    // Room for the branches past the sixth is taken here, so that awakening need not allocate it:
    // a record with 8 children reserves 2.
    if (record.children.size() > kNearBranches) {
        m_far.reserve(record.children.size() - kNearBranches);
    }
}

void ParallelAction::OnAwake() {
    ParentAction::OnAwake();
    if (ChildrenTaskStatus.size() < mChildActions.size()) {
        ChildrenTaskStatus.resize(mChildActions.size());
    }
    std::fill(ChildrenTaskStatus.begin(), ChildrenTaskStatus.end(), ActionStatus::Inactive);
    m_branch_count = mChildActions.size();
    // The branches of an earlier run have lost the children that succeeded, so they are built
    // anew. With 8 children, 0 to 5 go to the near ones, and 6 and 7 become far 0 and 1.
    m_far.clear();
    for (std::size_t i = 0; i < mChildActions.size(); ++i) {
        const Branch branch{.node = mChildActions[i].get()};
        if (i < kNearBranches) {
            m_near[i] = branch;
        } else {
            m_far.push_back(branch);
        }
    }
}

void ParallelAction::KillSelf() {
    // The branches point at children that the child list owns, so they are dropped before the base
    // clears that list.
    m_branch_count = 0;
    m_near.fill({});
    m_far.clear();
    ParentAction::KillSelf();
}

ActionStatus ParallelAction::OnUpdate() {
    // Only an awakening and taking the tree apart change the branches, and Recycled tells of the latter
    // after every call. The branches hold the children by plain pointer, as the child list does while a
    // tree updates.
    const std::size_t count = std::min(ChildrenTaskStatus.size(), m_branch_count);
    ActionStatus* const statuses = ChildrenTaskStatus.data();
    const float now = TreeUpdate::Now();
    // A paused runner's composites answer success, so then every child hears of it.
    const bool pass_sleepers = !Recycled() && !TreeUpdate::Paused();
    bool failed = false;
    std::size_t done = 0;
    // The node sleeps while every child that runs sleeps.
    NodeSleep all{.until = kForGood};
    // What the child answered, when its call ended the run.
    ActionStatus ended = ActionStatus::Inactive;
    // False when the child's call ended the run. Inline in both loops, as a call for every child would cost
    // more than the walk itself.
    const auto visit = [&](Branch& branch, ActionStatus& entry) __attribute__((always_inline)) {
        Action* const child = branch.node;
        if (!child) {
            ++done;
            return true;
        }
        // A child that is passed over keeps the Running entry from the update that gave it this
        // sleep, and its sleep still counts towards the node's.
        if (pass_sleepers && branch.sleep.Holds(now)) {
            all.Join(branch.sleep);
            return true;
        }
        const ActionStatus status = child->DOUpdate();
        // Asked before anything is written: the call may have taken the tree apart or restarted
        // it, and the old answer must not land in the new run's entries.
        if (Recycled()) {
            ended = status;
            return false;
        }
        entry = status;
        branch.sleep = status == ActionStatus::Running ? child->Sleep() : NodeSleep{};
        // A failure does not stop the walk, so the children after it still get this update.
        if (status == ActionStatus::Failure) {
            failed = true;
        } else if (status == ActionStatus::Success) {
            // The emptied branch counts as done in later updates, which keeps a finished child
            // from being updated or ended again.
            branch.node = nullptr;
            child->OnEnd();
            ++done;
        } else {
            all.Join(branch.sleep);
        }
        return true;
    };
    const std::size_t near = std::min(count, kNearBranches);
    for (std::size_t i = 0; i < near; ++i) {
        if (!visit(m_near[i], statuses[i])) {
            return ended;
        }
    }
    for (std::size_t i = near; i < count; ++i) {
        if (!visit(m_far[i - kNearBranches], statuses[i])) {
            return ended;
        }
    }
    if (failed) {
        return ActionStatus::Failure;
    }
    // A node without children succeeds at once, as 0 is not below 0. With two of three children
    // done, 2 is below 3 and the node runs on.
    if (done >= m_branch_count) {
        return ActionStatus::Success;
    }
    SleepWith(all);
    return ActionStatus::Running;
}

ActionStatus SequenceAction::OnUpdate() {
    Action* const child = ChildAt(static_cast<std::size_t>(mCurrentChildActionIndex));
    if (child) {
        const ActionStatus status = child->DOUpdate();
        if (Recycled() || status == ActionStatus::Failure) {
            return status;
        }
        if (status == ActionStatus::Success) {
            child->OnEnd();
            // The next child waits for the next update: of three children, the first success gives
            // index 1 and Running, the third gives 3 and Success in the same update. An empty
            // sequence succeeds by the same comparison.
            ++mCurrentChildActionIndex;
        } else if (status == ActionStatus::Running) {
            SleepWith(*child);
        }
    }
    return static_cast<std::size_t>(mCurrentChildActionIndex) >= mChildActions.size() ? ActionStatus::Success
                                                                                      : ActionStatus::Running;
}

ActionStatus SelectorAction::OnUpdate() {
    Action* const child = ChildAt(static_cast<std::size_t>(mCurrentChildActionIndex));
    if (!child) {
        return ActionStatus::Failure;
    }
    const ActionStatus status = child->DOUpdate();
    if (Recycled()) {
        return status;
    }
    if (status == ActionStatus::Success) {
        child->OnEnd();
        return ActionStatus::Success;
    }
    if (status == ActionStatus::Failure) {
        // With two children, the first failure gives index 1 and Running, the second gives 2 and
        // Failure.
        ++mCurrentChildActionIndex;
        return static_cast<std::size_t>(mCurrentChildActionIndex) < mChildActions.size()
                   ? ActionStatus::Running
                   : ActionStatus::Failure;
    }
    if (status == ActionStatus::Running) {
        SleepWith(*child);
    }
    return ActionStatus::Running;
}

ActionStatus SwitcherAction::OnUpdate() {
    const std::int32_t index = mCurrentChildActionIndex();
    // A negative index is caught before the cast, which would turn it into a huge position.
    Action* const child = index >= 0 ? ChildAt(static_cast<std::size_t>(index)) : nullptr;
    if (!child) {
        const ActionRunner* runner = mActionRunner.Get();
        const std::string_view tree = runner && runner->RootAction() ? runner->RootAction()->name : name;
        engine::LogError("the switch of tree {0} has no child {1} among {2}", tree, index,
                         mChildActions.size());
        return ActionStatus::Failure;
    }
    const ActionStatus status = child->DOUpdate();
    return IsFinished(status) ? status : ActionStatus::Running;
}

void IFConditionAction::ReadActionData(ActionData& record) {
    ParentAction::ReadActionData(record);
    UseChildTaskResult = record.ReadBool(true);
}

void IFConditionAction::OnStart() {
    // Read once, so a write to the slot during the run does not change the branch taken.
    mIsTrue = IsTrue();
}

ActionStatus IFConditionAction::OnUpdate() {
    if (!mIsTrue) {
        return UseChildTaskResult ? ActionStatus::Success : ActionStatus::Failure;
    }
    Action* const child = ChildAt(0);
    if (!child) {
        return ActionStatus::Success;
    }
    const ActionStatus status = child->DOUpdate();
    if (status == ActionStatus::Running) {
        SleepWith(*child);
        return ActionStatus::Running;
    }
    return UseChildTaskResult ? status : ActionStatus::Success;
}

ActionStatus ReturnSuccessAction::OnUpdate() {
    if (Action* const child = ChildAt(0)) {
        // The child's answer is dropped, even when it is Failure or Running.
        child->DOUpdate();
    }
    return ActionStatus::Success;
}

}  // namespace ActionSystem
