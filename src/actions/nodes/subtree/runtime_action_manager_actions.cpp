/*
 * Starts other trees from a node of this one: a common behaviour on an extra action manager, or a
 * behaviour tree component at or below the creature's node. The first kind polls the other tree's
 * runner for its status; the second can listen for the tree's end. Starting a tree can run code
 * that destroys objects, so handles are tested again after such calls.
 */
#include "actions/nodes/subtree/runtime_action_manager_actions.h"

#include "actions/files/action_data.h"
#include "actions/runtime/action_manager.h"
#include "actions/runtime/action_pool.h"
#include "actions/runtime/action_runner.h"
#include "actions/setup/action_system_config.h"
#include "engine/behavior/behavior_tree.h"
#include "entity/creature/creature.h"

namespace ActionSystem {

REGISTER_ACTION(MakeRuntimeActionManagerAction);
REGISTER_ACTION(StartBehaviorTreeInChildrenAction);

void MakeRuntimeActionManagerAction::OnStart() {
    _actionMgr = nullptr;
    // A pooled node may hold the last run's result, so Failure is set first and stands for every
    // early way out.
    _actionStatus = ActionStatus::Failure;
    // Read before the calls below: a hook that recycles this tree clears its runner, and a slot
    // bound to a key would then read 0.
    const std::int32_t behaviour = BehaviorID();
    const engine::Handle<GameLogic::Creature> creature = mCreature.Object();
    if (!creature) {
        return;
    }
    // Taking a manager may stop the earliest extra tree, whose hooks may reach anything.
    const engine::Handle<ActionManager> manager = creature->GetRuntimeActionManager(0);
    _actionMgr = manager;
    // The handle is tested again because the set-up may destroy the manager.
    if (manager && ActionSystemConfig::Instance().SetupCommon(*manager, behaviour) && manager) {
        manager->EnableAction();
        _actionStatus = ActionStatus::Running;
    }
}

ActionStatus MakeRuntimeActionManagerAction::OnUpdate() {
    if (_actionStatus != ActionStatus::Running) {
        return _actionStatus;
    }
    const engine::Handle<ActionManager> manager = _actionMgr;
    const ActionRunner* runner = manager ? manager->CurrentActionRunner().get() : nullptr;
    return runner ? runner->CurrentTaskStatus() : ActionStatus::Inactive;
}

void StartBehaviorTreeInChildrenAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    group = record.ReadInt32();
    waitForCompletion = record.ReadBool();
    isMustStart = record.ReadBool();
}

void StartBehaviorTreeInChildrenAction::OnAwake() {
    hasStart = false;
    behaviorComplete = false;
}

void StartBehaviorTreeInChildrenAction::StartChildrenBehavior(bool needWaitForCompletion) {
    if (hasStart) {
        return;
    }
    // Set before the search, so that one that finds nothing is not repeated, and the call at the
    // runner's completion does not start the tree a second time.
    hasStart = true;
    const engine::Handle<GameLogic::Creature> creature = mCreature.Object();
    if (creature) {
        for (const engine::Handle<engine::BehaviorTree>& tree :
             creature->GetNode().GetComponentsInChildren<engine::BehaviorTree>()) {
            if (tree->Group() == group) {
                behavior = tree;
                break;
            }
        }
    }
    const engine::Handle<engine::BehaviorTree> found = behavior;
    if (!found) {
        return;
    }
    found->Start();
    if (needWaitForCompletion && found) {
        found->ended.Add({this, &StartBehaviorTreeInChildrenAction::BehaviorEnded});
        needCleanup = true;
    }
}

void StartBehaviorTreeInChildrenAction::BehaviorEnded(engine::BehaviorTree& /*tree*/) {
    behaviorComplete = true;
}

ActionStatus StartBehaviorTreeInChildrenAction::OnUpdate() {
    // Empty when the search found no tree, or when the tree has been destroyed since.
    if (!behavior) {
        return ActionStatus::Failure;
    }
    if (!waitForCompletion) {
        return ActionStatus::Success;
    }
    return behaviorComplete ? ActionStatus::Success : ActionStatus::Running;
}

void StartBehaviorTreeInChildrenAction::OnEnd() {
    if (behavior) {
        RemoveEndListener();
    }
}

void StartBehaviorTreeInChildrenAction::OnActionRunnerComplete() {
    // The listener goes first, while behavior still names the tree. The late start passes false,
    // so that it adds no listener after the run.
    RemoveEndListener();
    if (isMustStart) {
        StartChildrenBehavior(false);
    }
    behavior = nullptr;
}

void StartBehaviorTreeInChildrenAction::RemoveEndListener() {
    if (!needCleanup) {
        return;
    }
    if (const engine::Handle<engine::BehaviorTree> found = behavior) {
        found->ended.Remove({this, &StartBehaviorTreeInChildrenAction::BehaviorEnded});
    }
    needCleanup = false;
}

}  // namespace ActionSystem
