#include "actions/nodes/subtree/runtime_action_manager_actions.h"

#include "actions/files/action_data.h"
#include "actions/runtime/action_manager.h"
#include "actions/runtime/action_pool.h"
#include "actions/runtime/action_runner.h"
#include "actions/setup/action_system_config.h"
#include "entity/creature/creature.h"

namespace ActionSystem {

REGISTER_ACTION(MakeRuntimeActionManagerAction);
REGISTER_ACTION(StartBehaviorTreeInChildrenAction);

void MakeRuntimeActionManagerAction::OnStart() {
    _actionMgr = nullptr;
    _actionStatus = ActionStatus::Failure;
    const std::int32_t behaviour = BehaviorID();
    const engine::Handle<GameLogic::Creature> creature = mCreature.Object();
    if (!creature) {
        return;
    }
    // Taking a manager may stop the earliest extra tree, whose hooks may reach anything.
    const engine::Handle<ActionManager> manager = creature->GetRuntimeActionManager(0);
    _actionMgr = manager;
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
    hasStart = true;
    // TODO(engine): list the behaviour-tree runtime's tree components on the creature's node and its active
    // descendants, depth first and the node first; take the first of this group, enable it, and with
    // `needWaitForCompletion` register BehaviorEnded as its end listener and set needCleanup. Until the
    // engine has that runtime no tree of any group is found, and hasBehavior stays as it was.
    static_cast<void>(needWaitForCompletion);
}

void StartBehaviorTreeInChildrenAction::BehaviorEnded() {
    behaviorComplete = true;
}

ActionStatus StartBehaviorTreeInChildrenAction::OnUpdate() {
    if (!hasBehavior) {
        return ActionStatus::Failure;
    }
    if (!waitForCompletion) {
        return ActionStatus::Success;
    }
    return behaviorComplete ? ActionStatus::Success : ActionStatus::Running;
}

void StartBehaviorTreeInChildrenAction::OnEnd() {
    if (hasBehavior) {
        RemoveEndListener();
    }
}

void StartBehaviorTreeInChildrenAction::OnActionRunnerComplete() {
    RemoveEndListener();
    if (isMustStart) {
        StartChildrenBehavior(false);
    }
    hasBehavior = false;
}

void StartBehaviorTreeInChildrenAction::RemoveEndListener() {
    if (!needCleanup) {
        return;
    }
    // TODO(engine): remove BehaviorEnded from the found tree's end listeners
    needCleanup = false;
}

}  // namespace ActionSystem
