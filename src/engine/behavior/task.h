#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "engine/base/value.h"

namespace engine {

class BehaviorTree;
class Node;
struct TaskInfo;

/// The same numbering as the scripts see.
enum class TaskStatus : std::uint8_t { Inactive = 0, Failure = 1, Success = 2, Running = 3 };

enum class TaskKind : std::uint8_t { Action, Conditional, Decorator, Composite };

/// One node of a running tree. Each tree component builds its own tasks from its asset; a task lives as long
/// as that build, across any number of runs.
///
/// The hooks, in the order a run meets them: OnAwake on every task whenever the tree starts afresh; OnStart
/// each time the task begins to run; OnUpdate each frame while it runs (leaves only); OnEnd when it finished
/// or was aborted; OnPause when the tree is paused or resumed; OnBehaviorComplete on every task, run or not,
/// when the tree finishes or is stopped (not paused). OnReset only when the tree's owner resets its tasks.
class Task {
public:
    Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    virtual ~Task() = default;

    virtual TaskKind Kind() const = 0;

    virtual void OnAwake() {}
    virtual void OnStart() {}
    /// A task that does not override it succeeds at its first update.
    virtual TaskStatus OnUpdate() { return TaskStatus::Success; }
    virtual void OnEnd() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnBehaviorComplete() {}
    virtual void OnReset() {}

    /// The tree component that runs this task. It may be stopped, restarted or destroyed inside any hook.
    BehaviorTree& Owner() const { return *m_owner; }
    /// The node of the tree component.
    Node& GetNode() const;
    const TaskInfo& Info() const { return *m_info; }
    /// The number the asset gave the task, for references between tasks; -1 when it gave none.
    int Id() const { return m_id; }
    bool IsRunning() const { return m_running; }
    /// What its last run ended with; inactive before the first and after an abort.
    TaskStatus Status() const { return m_status; }

protected:
    /// For a leaf that waits: until the game clock passes `time`, its update would answer running and change
    /// nothing, so the tree leaves it out. It holds until the task next starts or is next updated; waking
    /// it earlier is always safe, later never. Infinity sleeps for the rest of the run.
    void SleepUntil(float time) { m_wake_time = time; }

private:
    friend class BehaviorTreeRun;

    /// Awake: updated at every tick.
    static constexpr float kAwake = -std::numeric_limits<float>::infinity();

    BehaviorTree* m_owner = nullptr;
    const TaskInfo* m_info = nullptr;
    /// The frame-loop tick in which the task last started, so that a repeat waits for the next tick.
    std::uint64_t m_started_tick = 0;
    int m_id = -1;
    /// See SleepUntil.
    float m_wake_time = kAwake;
    TaskStatus m_status = TaskStatus::Inactive;
    bool m_running = false;
    /// A decorator or a composite: kept here, as the tick asks it of every task it runs.
    bool m_parent = false;
};

class ActionTask : public Task {
public:
    TaskKind Kind() const final { return TaskKind::Action; }
};

/// Tests something: success or failure.
class ConditionalTask : public Task {
public:
    TaskKind Kind() const final { return TaskKind::Conditional; }
};

/// A task with children that it runs one at a time, or all together when it is parallel.
class ParentTask : public Task {
public:
    std::span<Task* const> Children() const { return m_children; }

    /// Whether a child may run (again) now.
    virtual bool CanExecute() const = 0;
    /// Which child runs next; an index outside the children ends the task.
    virtual int CurrentChildIndex() const { return 0; }
    virtual void OnChildExecuted(int /*index*/, TaskStatus /*status*/) {}
    /// Runs every unfinished child each tick instead of one after another.
    virtual bool IsParallel() const { return false; }
    /// What the task ends with once it may run no child any more: by default the last child's status, and
    /// failure when no child ran in this run.
    virtual TaskStatus Result() const;

    /// The status of the child that finished last in this run.
    TaskStatus LastChildStatus() const { return m_last_child; }

private:
    friend class BehaviorTreeRun;

    std::vector<Task*> m_children;
    TaskStatus m_last_child = TaskStatus::Inactive;
};

/// One child.
class DecoratorTask : public ParentTask {
public:
    TaskKind Kind() const final { return TaskKind::Decorator; }
};

class CompositeTask : public ParentTask {
public:
    TaskKind Kind() const final { return TaskKind::Composite; }
};

/// A field that refers to another task of the same tree, by the id the asset gave it.
class TaskRef {
public:
    Task* Get() const { return m_task; }
    /// Null when there is no task or it is not a T.
    template <class T>
    T* As() const {
        return dynamic_cast<T*>(m_task);
    }
    explicit operator bool() const { return m_task != nullptr; }
    void Bind(Task* task) { m_task = task; }

private:
    Task* m_task = nullptr;
};

}  // namespace engine
