/*
 * Builds behavior trees from JSON and records which task hooks ran, so that a test can compare a
 * plain list of strings. A test puts the text from Trace into a tree, starts it with MakeTree, and
 * reads the hooks in call order with TakeTrace. The trace and the actions are static: all
 * TraceTasks share them, and they outlive any one tree.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/behavior/behavior_tree.h"
#include "engine/scene/node.h"
#include "engine/scene/types/authored.h"

namespace engine {

/// A task that writes "label.hook" into the trace and answers `result` (a status number) from its update.
/// `actions` runs code in its update by label.
class TraceTask : public ActionTask {
public:
    static inline std::vector<std::string> trace;
    // An entry stays until it is erased, so one left behind also runs for a later task with the
    // same label.
    static inline std::map<std::string, std::function<void(TraceTask&)>> actions;

    static void Describe(TaskType<TraceTask>& type) {
        type.Field("label", &TraceTask::label).Field("result", &TraceTask::result);
    }

    void OnAwake() override { Note("wake"); }
    void OnStart() override { Note("start"); }
    TaskStatus OnUpdate() override {
        Note("update");
        if (const auto action = actions.find(label); action != actions.end()) {
            // The copy lets the function erase or replace its own entry in the map while it is
            // running.
            const auto copy = action->second;
            copy(*this);
        }
        // Read after the action, so an action that sets `result` decides the answer of this same
        // update.
        return static_cast<TaskStatus>(result.Get());
    }
    void OnEnd() override { Note("end"); }
    void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnBehaviorComplete() override { Note("complete"); }

    std::string label;
    Var<int> result{static_cast<int>(TaskStatus::Success)};

private:
    void Note(const char* hook) { trace.push_back(label + "." + hook); }
};

/// Succeeds when the task it refers to is running.
class WatchTask : public ConditionalTask {
public:
    static void Describe(TaskType<WatchTask>& type) { type.Field("watched", &WatchTask::watched); }

    TaskStatus OnUpdate() override {
        // An unset reference answers Failure without being followed.
        return watched && watched.Get()->IsRunning() ? TaskStatus::Success : TaskStatus::Failure;
    }

    TaskRef watched;
};

inline std::vector<std::string> TakeTrace() {
    // Leaves the trace empty, so the next call returns only the hooks that ran in between.
    return std::exchange(TraceTask::trace, {});
}

inline Shared<BehaviorTreeAsset> ReadTree(const std::string& json) {
    const nlohmann::json document = nlohmann::json::parse(json);
    return BehaviorTreeAsset::Read(Authored(document, "test.tree"), "test");
}

/// Started.
inline Handle<BehaviorTree> MakeTree(const std::string& json, Handle<Node> node = {}) {
    if (!node) {
        node = Node::Create("tree");
    }
    const Handle<BehaviorTree> tree = node->AddComponent<BehaviorTree>();
    tree->SetTreeAsset(ReadTree(json));
    tree->Start();
    return tree;
}

/// {"task": "TraceTask", "fields": {"label": label, "result": result}}
inline std::string Trace(const std::string& label, TaskStatus result = TaskStatus::Success) {
    // The label is pasted in unescaped, so it must hold no quotes or backslashes.
    return R"({"task": "TraceTask", "fields": {"label": ")" + label + R"(", "result": )" +
           std::to_string(static_cast<int>(result)) + "}}";
}

}  // namespace engine
