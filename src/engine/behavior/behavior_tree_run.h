#pragma once

#include <cstdint>
#include <map>
#include <memory>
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
    std::vector<std::unique_ptr<Task>> tasks;
    std::map<std::string, Event<const Values&>, std::less<>> events;

private:
    TaskStatus Run(Task& task);
    TaskStatus RunChildren(ParentTask& parent);
    TaskStatus RunParallel(ParentTask& parent);
    void Abort(Task& task);
    bool CutShort() const { return m_epoch != m_tick_epoch; }

    std::uint64_t m_tick = 0;
    std::uint64_t m_epoch = 0;
    std::uint64_t m_tick_epoch = 0;
};

}  // namespace engine
