#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/text/text.h"
#include "engine/behavior/task.h"
#include "engine/behavior/tree_variables.h"

namespace engine {

/// How a tree asset may give a task's field.
enum class FieldForm : std::uint8_t {
    /// A constant only.
    Plain,
    /// A constant, a variable of the tree, or nothing.
    Variable,
    /// The id of another task of the tree.
    TaskReference,
};

/// What an asset gave a field.
struct FieldSource {
    enum class From : std::uint8_t { Nothing, Constant, Variable, Task };

    From from = From::Nothing;
    /// Coerced to the field's type.
    Value constant;
    int slot = -1;
    Task* task = nullptr;
};

struct TaskField {
    std::string name;
    VariableType type = VariableType::Any;
    FieldForm form = FieldForm::Plain;
    std::function<void(Task&, const FieldSource&, const TreeVariables&)> bind;
};

/// A kind of task by its registered name: what a tree asset may say of it, and how to make one.
struct TaskInfo {
    std::string name;
    TaskKind kind = TaskKind::Action;
    std::vector<TaskField> fields;
    /// Null where only the description is linked in, as in the content packer.
    std::function<Task*()> create;
    /// Makes the task in place, in `size` bytes aligned to `align`, so that a tree can keep its tasks side by
    /// side. Null where `create` is.
    Task* (*construct)(void* where) = nullptr;
    std::size_t size = 0;
    std::size_t align = 0;

    /// Null for a name it has no field of.
    const TaskField* FindField(std::string_view field) const;
};

/// Every kind of task, by name. Filled by static initialisers and read-only afterwards.
class TaskRegistry {
public:
    /// Null for a name that nobody registered.
    static const TaskInfo* Find(std::string_view name);
    static std::vector<const TaskInfo*> All();
    /// The entry of that name, made when there is none.
    static TaskInfo& Entry(std::string_view name);
};

/// What a task class fills in to describe its fields, once, in a static Describe(TaskType<Class>&).
template <class T>
class TaskType {
public:
    explicit TaskType(TaskInfo& info) : m_info(info) {}

    // The members are taken as members of Task, so that binding needs no cast to T: the content packer
    // describes tasks whose code it does not link.

    template <class V, class Owner>
    TaskType& Field(std::string_view name, Var<V> Owner::* member) {
        const auto field = static_cast<Var<V> Task::*>(static_cast<Var<V> T::*>(member));
        return Add(name, detail::VariableTypeOf<V>(), FieldForm::Variable,
                   [field](Task& task, const FieldSource& source, const TreeVariables& variables) {
                       Var<V>& bound = task.*field;
                       if (source.from == FieldSource::From::Variable) {
                           bound.BindVariable(variables, source.slot);
                       } else if (source.from == FieldSource::From::Constant) {
                           bound = Var<V>(detail::FromValue<V>(source.constant));
                       } else {
                           bound.Unset();
                       }
                   });
    }

    template <class Owner>
    TaskType& Field(std::string_view name, TaskRef Owner::* member) {
        const auto field = static_cast<TaskRef Task::*>(static_cast<TaskRef T::*>(member));
        return Add(name, VariableType::Any, FieldForm::TaskReference,
                   [field](Task& task, const FieldSource& source, const TreeVariables&) {
                       (task.*field).Bind(source.task);
                   });
    }

    template <class V, class Owner>
    TaskType& Field(std::string_view name, V Owner::* member) {
        const auto field = static_cast<V Task::*>(static_cast<V T::*>(member));
        return Add(name, detail::VariableTypeOf<V>(), FieldForm::Plain,
                   [field](Task& task, const FieldSource& source, const TreeVariables&) {
                       task.*field = detail::FromValue<V>(source.constant);
                   });
    }

private:
    template <class Bind>
    TaskType& Add(std::string_view name, VariableType type, FieldForm form, Bind bind) {
        m_info.fields.push_back({std::string(name), type, form, std::move(bind)});
        return *this;
    }

    TaskInfo& m_info;
};

namespace detail {

template <class T>
constexpr TaskKind KindOfTask() {
    if constexpr (std::derived_from<T, DecoratorTask>) {
        return TaskKind::Decorator;
    } else if constexpr (std::derived_from<T, CompositeTask>) {
        return TaskKind::Composite;
    } else if constexpr (std::derived_from<T, ConditionalTask>) {
        return TaskKind::Conditional;
    } else {
        static_assert(std::derived_from<T, ActionTask>);
        return TaskKind::Action;
    }
}

}  // namespace detail

/// Describes a task kind without making it creatable: for files that the content packer links, so that it
/// knows the tasks of classes whose code it lacks. Safe in a static initialiser.
template <class T>
TaskInfo& RegisterTaskDescription(std::string_view name) {
    TaskInfo& info = TaskRegistry::Entry(name);
    if (info.fields.empty()) {
        info.kind = detail::KindOfTask<T>();
        if constexpr (requires(TaskType<T>& type) { T::Describe(type); }) {
            TaskType<T> type(info);
            T::Describe(type);
        }
    }
    return info;
}

namespace detail {

/// Describes each of `Tasks` under its name in `names`, the list of their class names as the source writes
/// it.
template <class... Tasks>
bool DescribeTasks(std::string_view names) {
    const std::vector<std::string> split = SplitAtAny(names, ", ", EmptyParts::Drop);
    const std::string* name = split.data();
    (RegisterTaskDescription<Tasks>(*name++), ...);
    return true;
}

}  // namespace detail

/// Makes a task kind known to tree assets and creatable by them. Safe in a static initialiser.
template <std::default_initializable T>
bool RegisterTask(std::string_view name) {
    TaskInfo& info = RegisterTaskDescription<T>(name);
    info.create = []() -> Task* { return new T(); };
    info.construct = [](void* where) -> Task* { return new (where) T(); };
    info.size = sizeof(T);
    info.align = alignof(T);
    return true;
}

}  // namespace engine

/// Registers a task class under its own name; it stands in the class's .cpp file, inside its namespace.
#define REGISTER_TASK(Class) \
    [[maybe_unused]] static const bool kRegisteredTask##Class = ::engine::RegisterTask<Class>(#Class)

/// Describes task classes under their own names without making them creatable (see RegisterTaskDescription),
/// each class named once: `DESCRIBE_TASKS(WaitMs, WaitEx)` gives a bool, inside the classes' namespace.
#define DESCRIBE_TASKS(...) ::engine::detail::DescribeTasks<__VA_ARGS__>(#__VA_ARGS__)
