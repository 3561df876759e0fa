#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/behavior/task.h"
#include "engine/behavior/tree_variables.h"

namespace engine {

class BehaviorTree;
class BehaviorTreeAsset;

/// One build of a tree component's asset: its tasks, variables and event listeners, and the ticking. A stop,
/// start or swap inside a tick changes the epoch, and the tick then returns without touching anything more.
class BehaviorTreeRun {
    /// Frees the block that the tasks are made in, after they are destroyed.
    struct FreeBlock {
        std::align_val_t align;
        void operator()(std::byte* block) const { ::operator delete(block, align); }
    };
    /// Destroys a task in place; its memory belongs to the block.
    struct DestroyTask {
        void operator()(Task* task) const { task->~Task(); }
    };

    // Declared before the tasks, so that it outlives them. The tasks lie side by side in it, in the order of
    // the asset, so that a tick walks through memory in order.
    std::unique_ptr<std::byte, FreeBlock> m_block;

public:
    BehaviorTreeRun(BehaviorTree& owner, const BehaviorTreeAsset& asset);

    /// Every task wakes, and forgets what its last run ended with.
    void Awake();
    /// The root's status; inactive when the tick was cut short.
    TaskStatus Tick();
    void Pause(bool paused);
    /// Ends every running task, children first.
    void AbortAll();
    void Complete();

    TreeVariables variables;
    /// The root first.
    std::vector<std::unique_ptr<Task, DestroyTask>> tasks;
    std::map<std::string, Event<const Values&>, std::less<>> events;

private:
    TaskStatus Run(Task& task);
    /// A leaf's update, unless it sleeps.
    TaskStatus Update(Task& task);
    /// Run's way for a task that starts, and for a parent.
    TaskStatus Begin(Task& task);
    /// The task finished with that status.
    TaskStatus End(Task& task, TaskStatus status);
    TaskStatus RunChildren(ParentTask& parent);
    TaskStatus RunParallel(ParentTask& parent);
    void Abort(Task& task);
    bool CutShort() const { return m_epoch != m_tick_epoch; }

    /// The game clock of the tick under way, which stands still throughout it.
    float m_now = 0;
    std::uint64_t m_tick = 0;
    std::uint64_t m_epoch = 0;
    std::uint64_t m_tick_epoch = 0;
};

}  // namespace engine
