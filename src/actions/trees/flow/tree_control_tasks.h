#pragma once

#include <string>
#include <vector>

#include "engine/behavior/behavior_tree.h"
#include "engine/behavior/task_registry.h"

// The game's tasks that start and stop trees and send them events.

namespace TreeTasks {

using engine::TaskStatus;
using engine::TaskType;
using engine::Var;

/// Starts the tree of group `group` among the trees of `behaviorGameObject` (the owner's node when empty)
/// and its children, only when there are two or more of them; it may share the owner's variables with it
/// and wait for its end. With `isMustStart` a task that never started still starts that tree when its own
/// tree completes. It tries once until its parameters are reset.
class StartBehaviorTreeInChildren final : public engine::ActionTask {
public:
    static void Describe(TaskType<StartBehaviorTreeInChildren>& type) {
        type.Field("behaviorGameObject", &StartBehaviorTreeInChildren::behaviorGameObject)
            .Field("group", &StartBehaviorTreeInChildren::group)
            .Field("waitForCompletion", &StartBehaviorTreeInChildren::waitForCompletion)
            .Field("synchronizeVariables", &StartBehaviorTreeInChildren::synchronizeVariables)
            .Field("isMustStart", &StartBehaviorTreeInChildren::isMustStart);
    }

    ~StartBehaviorTreeInChildren() override;

    void OnStart() override { StartStep(); }
    TaskStatus OnUpdate() override;
    void OnEnd() override { StopListening(); }
    void OnBehaviorComplete() override;
    void OnReset() override;

    Var<engine::Handle<engine::Node>> behaviorGameObject;
    Var<int> group{100};
    Var<bool> waitForCompletion{false};
    Var<bool> synchronizeVariables;
    bool isMustStart = true;

private:
    void StartStep();
    void StopListening();

    engine::Handle<engine::BehaviorTree> m_picked;
    // The picked tree may outlive this task; the destructor takes the listener back.
    engine::Delegate<void(engine::BehaviorTree&)> m_on_end{[this](engine::BehaviorTree&) { m_ended = true; }};
    bool m_attempted = false;
    bool m_ended = false;
    bool m_listening = false;
};

enum class eBehaviorTreeType : std::int32_t { eMain = 0, eMove = 1, eMax = 2 };

/// Carries its parameters and succeeds.
class StartExternalBehavior final : public engine::ActionTask {
public:
    static void Describe(TaskType<StartExternalBehavior>& type) {
        type.Field("WhichTree", &StartExternalBehavior::WhichTree)
            .Field("waitForCompletion", &StartExternalBehavior::waitForCompletion)
            .Field("BehaviorName", &StartExternalBehavior::BehaviorName)
            .Field("variables", &StartExternalBehavior::variables);
    }

    eBehaviorTreeType WhichTree = eBehaviorTreeType::eMain;
    Var<bool> waitForCompletion{false};
    Var<std::string> BehaviorName;
    /// The names of the tree variables to hand to the started tree.
    std::vector<std::string> variables;
};

/// Carries its parameter and succeeds.
class StopExternalBehavior final : public engine::ActionTask {
public:
    static void Describe(TaskType<StopExternalBehavior>& type) {
        type.Field("WhichTree", &StopExternalBehavior::WhichTree);
    }

    eBehaviorTreeType WhichTree = eBehaviorTreeType::eMain;
};

/// Stops its own tree when it starts.
class StopThisBehavior final : public engine::ActionTask {
public:
    void OnStart() override { Owner().Stop(); }
};

/// Carries its parameter and succeeds.
class MakeRuntimeActionManager final : public engine::ActionTask {
public:
    static void Describe(TaskType<MakeRuntimeActionManager>& type) {
        type.Field("BehaviorID", &MakeRuntimeActionManager::BehaviorID);
    }

    Var<int> BehaviorID;
};

/// Sends an event to its own tree at each update, with the arguments that are set up to the first unset one.
class SendEventSelf final : public engine::ActionTask {
public:
    static void Describe(TaskType<SendEventSelf>& type) {
        type.Field("eventName", &SendEventSelf::eventName)
            .Field("argument1", &SendEventSelf::argument1)
            .Field("argument2", &SendEventSelf::argument2)
            .Field("argument3", &SendEventSelf::argument3);
    }

    TaskStatus OnUpdate() override;

    Var<std::string> eventName;
    Var<engine::Value> argument1;
    Var<engine::Value> argument2;
    Var<engine::Value> argument3;
};

}  // namespace TreeTasks
