#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/behavior/task_registry.h"

namespace engine {

class Authored;

/// A stored behaviour tree: its variables and its tasks, checked against the task registry. Components build
/// their own tasks from it; the asset itself never runs. The format is in docs/asset-formats.md.
class BehaviorTreeAsset final : public Asset {
public:
    struct VariableDefinition {
        std::string name;
        VariableType type = VariableType::Any;
        Value value;
    };

    struct FieldDefinition {
        const TaskField* field = nullptr;
        FieldSource::From from = FieldSource::From::Nothing;
        Value constant;
        /// Of the variable, or of the task among Tasks().
        int index = -1;
    };

    struct TaskDefinition {
        const TaskInfo* info = nullptr;
        int id = -1;
        std::vector<FieldDefinition> fields;
        /// Indices among Tasks().
        std::vector<int> children;
    };

    /// Raises FormatError, naming the field, for a tree that the registry does not accept. With
    /// `need_code` a task kind that is only described, and cannot be made here, is an error too.
    static Shared<BehaviorTreeAsset> Read(const Authored& tree, std::string name, bool need_code = true);
    /// The same check for the content packer, on a tree's text.
    static void Check(std::string_view json, const std::string& location);

    const std::vector<VariableDefinition>& Variables() const { return m_variables; }
    /// Depth first, the root first.
    const std::vector<TaskDefinition>& Tasks() const { return m_tasks; }

private:
    std::vector<VariableDefinition> m_variables;
    std::vector<TaskDefinition> m_tasks;
};

}  // namespace engine
