/*
 * Starts another behavior tree found below a node, and sends events to the owner's own tree.
 * StartStep picks and starts the other tree at most once per reset, OnUpdate reports on that pick,
 * and a listener on the picked tree's end sets the flag that a waiting task polls. StopListening
 * takes that listener back on every way out: end of the task, completion of the tree, and
 * destruction.
 */
#include "actions/trees/flow/tree_control_tasks.h"

#include "engine/scene/node.h"

namespace TreeTasks {

REGISTER_TASK(StartBehaviorTreeInChildren);
REGISTER_TASK(StartExternalBehavior);
REGISTER_TASK(StopExternalBehavior);
REGISTER_TASK(StopThisBehavior);
REGISTER_TASK(MakeRuntimeActionManager);
REGISTER_TASK(SendEventSelf);

StartBehaviorTreeInChildren::~StartBehaviorTreeInChildren() {
    StopListening();
}

void StartBehaviorTreeInChildren::StartStep() {
    if (m_attempted) {
        return;
    }
    // Set before the search, so a search that finds nothing also uses up the attempt.
    m_attempted = true;
    const engine::Handle<engine::Node> chosen = behaviorGameObject.Get();
    const engine::Node& node = chosen ? *chosen : GetNode();
    const std::vector<engine::Handle<engine::BehaviorTree>> trees =
        node.GetComponentsInChildren<engine::BehaviorTree>();
    m_picked = nullptr;
    if (trees.size() >= 2) {
        for (const engine::Handle<engine::BehaviorTree>& tree : trees) {
            // The first tree of the group in list order wins; later ones with the same group are
            // ignored.
            if (tree->Group() == group.Get()) {
                m_picked = tree;
                break;
            }
        }
    }
    if (!m_picked) {
        return;
    }
    const engine::TreeVariables* own = Owner().Variables();
    // Sharing comes before Start, so the picked tree already has the variables when it begins.
    if (own && own->Size() > 0 && synchronizeVariables.Get()) {
        for (const engine::VariablePtr& variable : own->All()) {
            m_picked->ShareVariable(variable);
        }
    }
    const engine::Handle<engine::BehaviorTree> picked = m_picked;
    picked->Start();
    if (waitForCompletion.Get() && picked) {
        m_ended = false;
        StopListening();
        picked->ended.Add(m_on_end);
        m_listening = true;
    }
}

TaskStatus StartBehaviorTreeInChildren::OnUpdate() {
    if (!m_picked) {
        return TaskStatus::Failure;
    }
    if (!waitForCompletion.Get()) {
        return TaskStatus::Success;
    }
    return m_ended ? TaskStatus::Success : TaskStatus::Running;
}

void StartBehaviorTreeInChildren::OnBehaviorComplete() {
    StopListening();
    if (isMustStart) {
        // Does nothing if OnStart already made the attempt, because m_attempted is still set.
        StartStep();
    }
}

void StartBehaviorTreeInChildren::OnReset() {
    behaviorGameObject.Set(nullptr);
    group.Set(0);
    waitForCompletion.Set(false);
    synchronizeVariables.Set(false);
    m_attempted = false;
}

void StartBehaviorTreeInChildren::StopListening() {
    if (m_listening) {
        m_listening = false;
        // The picked tree may be gone by now, and then there is nothing to remove the listener
        // from.
        if (m_picked) {
            m_picked->ended.Remove(m_on_end);
        }
    }
}

TaskStatus SendEventSelf::OnUpdate() {
    engine::Values arguments;
    for (const Var<engine::Value>* argument : {&argument1, &argument2, &argument3}) {
        // Stops at the first gap: with argument1 and argument3 set but not argument2, only
        // argument1 is sent.
        if (!argument->IsSet()) {
            break;
        }
        arguments.push_back(argument->Get());
    }
    Owner().SendEvent(eventName.Get(), std::move(arguments));
    return TaskStatus::Success;
}

}  // namespace TreeTasks
