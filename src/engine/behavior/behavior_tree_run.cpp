/*
 * Builds the tasks and variables of one tree from its asset, then drives them tick by tick from
 * the root. Tick enters through Run, which updates a leaf that is already running directly and
 * sends all else through Begin; parents recurse from there through RunChildren or RunParallel, and
 * finished tasks pass through End. Hooks may stop or restart the tree, so Awake and AbortAll raise
 * the epoch, and the tick compares it with its own copy after calls that can run hooks. Once they
 * differ, the tick unwinds with Inactive and leaves the task state alone.
 */
#include "engine/behavior/behavior_tree_run.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/time.h"
#include "engine/behavior/tree_asset.h"

namespace engine {
namespace {

bool IsParentKind(TaskKind kind) {
    return kind == TaskKind::Decorator || kind == TaskKind::Composite;
}

}  // namespace

BehaviorTreeRun::BehaviorTreeRun(BehaviorTree& owner, const BehaviorTreeAsset& asset) {
    for (const BehaviorTreeAsset::VariableDefinition& variable : asset.Variables()) {
        variables.Add(std::make_shared<TreeVariable>(variable.name, variable.type, variable.value));
    }
    std::vector<std::size_t> offsets;
    std::size_t size = 0;
    std::size_t align = alignof(std::max_align_t);
    for (const BehaviorTreeAsset::TaskDefinition& definition : asset.Tasks()) {
        const TaskInfo& info = *definition.info;
        if (!info.construct) {
            throw NullError("the task '{0}' is not built into this program", info.name);
        }
        // Rounds the offset up to the task's alignment: with 20 bytes used and an alignment of 8,
        // (20 + 7) / 8 * 8 puts the task at 24.
        size = (size + info.align - 1) / info.align * info.align;
        offsets.push_back(size);
        size += info.size;
        align = std::max(align, info.align);
    }
    m_block = {static_cast<std::byte*>(::operator new(size, std::align_val_t(align))),
               FreeBlock{std::align_val_t(align)}};
    // With the room reserved, emplace_back cannot fail to allocate between constructing a task and
    // taking ownership of it. If a later constructor throws, the tasks already held are destroyed
    // before the block is freed.
    tasks.reserve(offsets.size());
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const BehaviorTreeAsset::TaskDefinition& definition = asset.Tasks()[i];
        auto& task = tasks.emplace_back(definition.info->construct(m_block.get() + offsets[i]));
        // Set only after construction, so a task's constructor cannot use Owner() or Info().
        task->m_owner = &owner;
        task->m_info = definition.info;
        task->m_id = definition.id;
        task->m_parent = IsParentKind(definition.info->kind);
    }
    // A second pass, because a child or a task reference may point to a task further on in the
    // asset, which must exist by now.
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const BehaviorTreeAsset::TaskDefinition& definition = asset.Tasks()[i];
        Task& task = *tasks[i];
        for (const BehaviorTreeAsset::FieldDefinition& field : definition.fields) {
            FieldSource source{.from = field.from, .constant = field.constant};
            if (field.from == FieldSource::From::Variable) {
                source.slot = field.index;
            } else if (field.from == FieldSource::From::Task) {
                source.task = tasks[static_cast<std::size_t>(field.index)].get();
            }
            // Called even when the source is Nothing, which unsets a Var field; a field that the
            // definition does not list keeps its class default.
            field.field->bind(task, source, variables);
        }
        if (task.m_parent) {
            for (const int child : definition.children) {
                static_cast<ParentTask&>(task).m_children.push_back(
                    tasks[static_cast<std::size_t>(child)].get());
            }
        }
    }
}

void BehaviorTreeRun::Awake() {
    // Makes a tick that is under way return before it touches the state reset below.
    ++m_epoch;
    for (const auto& task : tasks) {
        task->m_status = TaskStatus::Inactive;
        task->m_running = false;
        // Tick counts up before it runs anything, so no tick is number 0 and no task looks as if
        // it had already run.
        task->m_started_tick = 0;
        task->m_wake_time = Task::kAwake;
    }
    // A separate loop, so that the first OnAwake already finds every task reset.
    for (const auto& task : tasks) {
        task->OnAwake();
    }
}

// Needs at least one task, as the root is taken without a check.
TaskStatus BehaviorTreeRun::Tick() {
    ++m_tick;
    m_tick_epoch = m_epoch;
    m_now = Time::Now();
    const TaskStatus status = Run(*tasks.front());
    return CutShort() ? TaskStatus::Inactive : status;
}

void BehaviorTreeRun::Pause(bool paused) {
    // Reaches tasks that are not running as well, so a hook that adjusts running state has to ask
    // IsRunning, as Wait does.
    for (const auto& task : tasks) {
        task->OnPause(paused);
    }
}

void BehaviorTreeRun::AbortAll() {
    // Raised before the first OnEnd, so that a tick which led here stops once the hooks return.
    ++m_epoch;
    Abort(*tasks.front());
}

void BehaviorTreeRun::Complete() {
    for (const auto& task : tasks) {
        task->OnBehaviorComplete();
    }
}

inline TaskStatus BehaviorTreeRun::Update(Task& task) {
    // The wake time itself still sleeps: with 5.0 set, a tick at 5.0 answers Running and the next
    // later reading updates. kAwake is minus infinity, which every finite clock reading exceeds.
    if (m_now <= task.m_wake_time) {
        return TaskStatus::Running;
    }
    // Cleared before the update, so that OnUpdate may call SleepUntil again.
    task.m_wake_time = Task::kAwake;
    return task.OnUpdate();
}

// Most of a tick is leaves that already run and go on running, many of them waiting: they take this path,
// inline in the loops.
inline TaskStatus BehaviorTreeRun::Run(Task& task) {
    // A running parent goes through Begin too, which then skips the start and only runs its
    // children.
    if (!task.m_running || task.m_parent) {
        return Begin(task);
    }
    const TaskStatus status = Update(task);
    if (CutShort()) {
        return TaskStatus::Inactive;
    }
    return status == TaskStatus::Running ? status : End(task, status);
}

TaskStatus BehaviorTreeRun::Begin(Task& task) {
    const bool parent = task.m_parent;
    if (!task.m_running) {
        // Marked before OnStart, so that a stop inside that hook finds the task running and ends
        // it.
        task.m_running = true;
        task.m_started_tick = m_tick;
        task.m_wake_time = Task::kAwake;
        if (parent) {
            // Sequence, Selector and RunOnce read this in CanExecute; a status left from the
            // previous run could keep them from running a child.
            static_cast<ParentTask&>(task).m_last_child = TaskStatus::Inactive;
        }
        task.OnStart();
        if (CutShort()) {
            return TaskStatus::Inactive;
        }
    }
    TaskStatus status = TaskStatus::Running;
    if (!parent) {
        status = Update(task);
    } else if (static_cast<ParentTask&>(task).IsParallel()) {
        status = RunParallel(static_cast<ParentTask&>(task));
    } else {
        status = RunChildren(static_cast<ParentTask&>(task));
    }
    if (CutShort()) {
        return TaskStatus::Inactive;
    }
    return status == TaskStatus::Running ? status : End(task, status);
}

TaskStatus BehaviorTreeRun::End(Task& task, TaskStatus status) {
    // An update that answers "inactive" has not succeeded.
    if (status == TaskStatus::Inactive) {
        status = TaskStatus::Failure;
    }
    // Cleared before OnEnd, so that a stop inside the hook does not abort this task and call OnEnd
    // a second time.
    task.m_running = false;
    task.m_status = status;
    task.OnEnd();
    return CutShort() ? TaskStatus::Inactive : status;
}

TaskStatus BehaviorTreeRun::RunChildren(ParentTask& parent) {
    const std::vector<Task*>& children = parent.m_children;
    while (parent.CanExecute()) {
        const int index = parent.CurrentChildIndex();
        if (index < 0 || static_cast<std::size_t>(index) >= children.size()) {
            break;
        }
        Task& child = *children[static_cast<std::size_t>(index)];
        // A child that already ran in this tick runs again in the next, so that a repeat cannot spin.
        if (!child.m_running && child.m_started_tick == m_tick) {
            // A Repeater with a count of 3 over a leaf that succeeds at once therefore takes three
            // ticks. The start tick is what counts: a child begun in tick 5 that finishes in tick
            // 8 may start again within 8.
            return TaskStatus::Running;
        }
        const TaskStatus status = Run(child);
        if (CutShort() || status == TaskStatus::Running) {
            return status;
        }
        // Stored before the hook and the next CanExecute, which decide from it whether to go on.
        parent.m_last_child = status;
        parent.OnChildExecuted(index, status);
        if (CutShort()) {
            return TaskStatus::Inactive;
        }
    }
    return parent.Result();
}

TaskStatus BehaviorTreeRun::RunParallel(ParentTask& parent) {
    // Taken once: the updates in between may change anything but these.
    const std::vector<Task*>& children = parent.m_children;
    Task* const* const child_at = children.data();
    const std::size_t count = children.size();
    const std::uint64_t parent_started = parent.m_started_tick;
    bool running = false;
    // Only a finished child changes whether the parent may go on.
    bool go_on = parent.CanExecute();
    for (std::size_t i = 0; i < count && go_on; ++i) {
        Task& child = *child_at[i];
        // Finished in this run of the parent.
        if (!child.m_running && child.m_started_tick >= parent_started) {
            // If the parent started in tick 10, a child that started in 10 and finished is skipped
            // in 11; when the parent starts anew in 15, 10 is less than 15 and the child runs
            // again.
            continue;
        }
        const TaskStatus status = Run(child);
        if (CutShort()) {
            return TaskStatus::Inactive;
        }
        if (status == TaskStatus::Running) {
            running = true;
            continue;
        }
        parent.m_last_child = status;
        parent.OnChildExecuted(static_cast<int>(i), status);
        if (CutShort()) {
            return TaskStatus::Inactive;
        }
        go_on = parent.CanExecute();
    }
    if (go_on && running) {
        return TaskStatus::Running;
    }
    // Reached when the parent may not go on or no child is left running. Abort returns at once for
    // finished children, so only those still running are ended.
    for (Task* child : children) {
        Abort(*child);
        if (CutShort()) {
            return TaskStatus::Inactive;
        }
    }
    return parent.Result();
}

void BehaviorTreeRun::Abort(Task& task) {
    if (!task.m_running) {
        return;
    }
    if (task.m_parent) {
        // Children end before their parent, so a parent's OnEnd finds them no longer running.
        for (Task* child : static_cast<ParentTask&>(task).m_children) {
            Abort(*child);
        }
    }
    task.m_running = false;
    task.m_status = TaskStatus::Inactive;
    task.OnEnd();
}

}  // namespace engine
