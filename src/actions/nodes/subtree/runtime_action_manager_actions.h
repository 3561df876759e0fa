#pragma once

#include <cstdint>

#include "actions/runtime/action.h"
#include "engine/base/handle.h"

namespace engine {
class BehaviorTree;
}

namespace ActionSystem {

class ActionManager;

/// Starts the common behaviour in slot 0 on one of the creature's extra action managers, beside this tree,
/// and ends as that tree ends. Stopping this tree leaves the other one running.
class MakeRuntimeActionManagerAction final : public ActionOf<ActionType::eMakeRuntimeActionManager> {
public:
    void OnStart() override;
    ActionStatus OnUpdate() override;

    /// Slot 0: the common-behaviour row.
    std::int32_t BehaviorID() const { return GetSharedVariable<std::int32_t>(0); }

    engine::Handle<ActionManager> _actionMgr;
    /// Running once the other tree is set up, Failure when it could not be.
    ActionStatus _actionStatus = ActionStatus::Failure;
};

/// Switches on the behaviour tree of a group on the creature's node or an active node below it, and can
/// wait for its end; with `isMustStart` a run that never reached the node switches it on all the same.
class StartBehaviorTreeInChildrenAction final : public ActionOf<ActionType::StartBehaviorTreeInChildren> {
public:
    void ReadActionData(ActionData& record) override;
    void OnAwake() override;
    void OnStart() override { StartChildrenBehavior(waitForCompletion); }
    ActionStatus OnUpdate() override;
    void OnEnd() override;
    void OnActionRunnerComplete() override;

    void StartChildrenBehavior(bool needWaitForCompletion);
    /// The tree's end listener.
    void BehaviorEnded(engine::BehaviorTree& tree);

    std::int32_t group = 0;
    bool waitForCompletion = false;
    bool isMustStart = false;

    /// The tree was looked for in this run.
    bool hasStart = false;
    bool behaviorComplete = false;
    /// The end listener is registered.
    bool needCleanup = false;
    /// The tree of the group that was found.
    engine::Handle<engine::BehaviorTree> behavior;

private:
    void RemoveEndListener();
};

}  // namespace ActionSystem
