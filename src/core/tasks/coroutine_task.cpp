/*
 * Steps a task's routine from a driver coroutine that the manager runs. Play starts a driver,
 * which calls Advance for each step and awaits what that returns. Stop, the loss of the bound
 * object, a failure and the routine's end all pass through Finish, which ends the run, unregisters
 * the task and then reports.
 */
#include "core/tasks/coroutine_task.h"

#include "core/development_log.h"
#include "core/tasks/coroutine_task_manager.h"
#include "engine/scene/node.h"

namespace GameCore {

CoroutineTask::CoroutineTask(TaskRoutine routine, Options options)
    : m_routine(std::move(routine)), m_options(std::move(options)) {
    if (m_options.name.empty()) {
        m_options.name = std::to_string(InstanceId());
    }
    // An object that is already destroyed is still the bound one.
    if (m_options.bound_object.Id() == engine::ObjectId{}) {
        m_options.bound_object = CoroutineTaskManager::Instance()->GetNode();
    }
}

engine::Shared<CoroutineTask> CoroutineTask::Create(TaskRoutine routine, Options options) {
    const std::shared_ptr<CoroutineTask> task(new CoroutineTask(std::move(routine), std::move(options)));
    if (task->m_options.auto_start) {
        task->Play();
    }
    return task;
}

void CoroutineTask::Play() {
    CoroutineTaskManager& manager = *CoroutineTaskManager::Instance();
    const engine::Shared<CoroutineTask> self = engine::ShareOf(*this);
    // Ends a run that is still going, without a report, so that two drivers never step the same
    // routine.
    EndRun();
    m_running = true;
    const int run = m_run;
    const engine::RoutineHandle driver = manager.StartRoutine(Drive(self, run));
    // The first step runs inside StartRoutine and may already have stopped or replayed the task.
    // Storing this handle then would overwrite the one of the newer run.
    if (run == m_run) {
        m_driver = driver;
    }
}

engine::Routine CoroutineTask::Drive(engine::Shared<CoroutineTask> task, int run) {
    while (const std::optional<engine::Wait> wait = task->Advance(run)) {
        if (wait->kind == engine::Wait::Kind::Condition) {
            // Every step takes time, even when its condition holds already.
            co_await engine::NextFrame();
        }
        co_await *wait;
    }
}

std::optional<engine::Wait> CoroutineTask::Advance(int run) {
    // Comes before the pause check, so that a paused task still ends with its bound object.
    if (!m_options.bound_object) {
        LogInDevelopment(engine::LogLevel::Warning, "[协程中断] 因为绑定物体被删除所以停止协程");
        Stop();
        return std::nullopt;
    }
    if (m_paused) {
        return engine::NextFrame();
    }

    std::optional<engine::Wait> wait;
    // An error in the routine leaves the wait empty and makes this false, which Finish then
    // reports.
    const bool succeeded = engine::Guarded([&] { wait = m_routine.Step(); });
    if (run != m_run) {
        return std::nullopt;
    }
    if (!wait) {
        Finish(succeeded);
    }
    return wait;
}

void CoroutineTask::EndRun() {
    ++m_run;
    m_running = false;
    std::exchange(m_driver, {}).Stop();
}

void CoroutineTask::Finish(bool ran_to_end) {
    // Unregistering may drop the last other share, and the callback is still read after it.
    const engine::Shared<CoroutineTask> alive = engine::ShareOf(*this);
    EndRun();
    if (const engine::Handle<CoroutineTaskManager> manager = CoroutineTaskManager::Instance()) {
        manager->Unregister(*this);
    }
    // Comes last, so that the callback can already play this task again or give its name to
    // another.
    m_options.on_complete.CallIfSet(ran_to_end);
}

}  // namespace GameCore
