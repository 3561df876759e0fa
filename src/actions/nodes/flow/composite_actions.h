#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "actions/nodes/flow/parent_action.h"

namespace ActionSystem {

/// Updates every unfinished child in each update. It fails when a child failed in that update, and
/// succeeds when every child has succeeded; a child that succeeded is not updated again. It sleeps for as
/// long as all the children that run sleep.
class ParallelAction final : public ActionOf<ActionType::Parallel, ParentAction> {
public:
    void ReadActionData(ActionData& record) override;
    void OnAwake() override;
    void OnStart() override {}
    ActionStatus OnUpdate() override;
    void KillSelf() override;

    std::vector<ActionStatus, NodeAllocator<ActionStatus>> ChildrenTaskStatus;

private:
    /// A child as the update walks it: how it sleeps while it runs, so that a sleeping child is passed
    /// over without a look at it, and where it is; nowhere once it has succeeded. The walk reads these and
    /// writes the entries, and never looks at the child list.
    struct Branch {
        NodeSleep sleep;
        Action* node = nullptr;
    };
    /// The branches of the first children lie in the node itself: the walk finds them from the node, and
    /// not through a pointer that it would have to fetch first.
    static constexpr std::size_t kNearBranches = 6;

    /// Taken from the child list at every awakening.
    std::size_t m_branch_count = 0;
    std::array<Branch, kNearBranches> m_near{};
    /// Those of the children after the near ones.
    std::vector<Branch, NodeAllocator<Branch>> m_far;
};

/// Runs its children one after the other, at most one finishing in an update; the first failure fails it.
class SequenceAction final : public ActionOf<ActionType::Sequence, ParentAction> {
public:
    void OnStart() override { mCurrentChildActionIndex = 0; }
    ActionStatus OnUpdate() override;

    int mCurrentChildActionIndex = 0;
};

/// Runs its children one after the other until one succeeds; it fails when all have failed.
class SelectorAction final : public ActionOf<ActionType::Selector, ParentAction> {
public:
    void OnStart() override { mCurrentChildActionIndex = 0; }
    ActionStatus OnUpdate() override;

    int mCurrentChildActionIndex = 0;
};

/// Runs the child at the index in slot 0, read anew in every update, and ends as it ends.
class SwitcherAction final : public ActionOf<ActionType::Switcher, ParentAction> {
public:
    void OnStart() override {}
    ActionStatus OnUpdate() override;

    /// Slot 0: the position of the child to run.
    std::int32_t mCurrentChildActionIndex() const { return GetSharedVariable<std::int32_t>(0); }
};

/// Runs its first child when the condition in slot 0, read at its start, holds.
class IFConditionAction final : public ActionOf<ActionType::IFCondition, ParentAction> {
public:
    void ReadActionData(ActionData& record) override;
    void OnStart() override;
    ActionStatus OnUpdate() override;

    /// Slot 0: the condition.
    bool IsTrue() const { return GetSharedVariable<bool>(0); }

    /// With it, the node ends as its child ends, and succeeds when the condition is false; without it, the
    /// node succeeds once the child has ended, and fails when the condition is false.
    bool UseChildTaskResult = true;
    bool mIsTrue = false;
};

/// Gives its first child one update and succeeds.
class ReturnSuccessAction final : public ActionOf<ActionType::ReturnSuccess, ParentAction> {
public:
    void OnStart() override {}
    ActionStatus OnUpdate() override;
};

}  // namespace ActionSystem
