#pragma once

#include <string>

#include "core/tasks/task_routine.h"
#include "engine/base/delegate.h"

namespace GameCore {

/// A named routine that can be paused, stopped and played again. The task manager runs it, and must exist.
class CoroutineTask : public engine::Object {
public:
    /// Told true when the routine ran to its end, and false when the task was stopped or the routine failed.
    using TaskComplateCallback = engine::Delegate<void(bool ran_to_end)>;

    struct Options {
        /// Without one the task gets a number.
        std::string name;
        TaskComplateCallback on_complete;
        /// Its destruction stops the task. Without one it is the manager's node.
        engine::Handle<engine::Object> bound_object;
        bool auto_start = true;
    };

    static engine::Shared<CoroutineTask> Create(TaskRoutine routine, Options options);

    const std::string& name() const { return m_options.name; }
    bool running() const { return m_running; }
    bool paused() const { return m_paused; }

    /// Goes on from where the routine is, and runs its next step inside this call.
    void Play();
    /// Reports false inside this call, also for a task that is not running.
    void Stop() { Finish(false); }
    /// Takes hold when the current wait is over.
    void Pause() { m_paused = true; }
    void Resume() { m_paused = false; }

private:
    CoroutineTask(TaskRoutine routine, Options options);

    static engine::Routine Drive(engine::Shared<CoroutineTask> task, int run);
    /// What to wait for next; none when that run is over.
    std::optional<engine::Wait> Advance(int run);
    void EndRun();
    void Finish(bool ran_to_end);

    TaskRoutine m_routine;
    Options m_options;
    engine::RoutineHandle m_driver;
    /// Changes when a run ends, which tells a driver that is in the middle of a step to leave the task alone.
    int m_run = 0;
    bool m_running = false;
    bool m_paused = false;
};

}  // namespace GameCore
