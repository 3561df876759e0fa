/*
 * Keeps tasks in a table by name and offers ready-made waits and loops. AddTask creates a task and
 * registers it, and a task that finishes takes itself out through Unregister. The operations by
 * name go through FindOrComplain, while the timed helpers build a routine from WaitOnce or Loop
 * and hand it to AddTask. Completion callbacks run inside Stop and can change the table, so the
 * code looks a name up again after a Stop.
 */
#include "core/tasks/coroutine_task_manager.h"

#include <limits>

#include "core/development_log.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace GameCore {
namespace {

using Task = CoroutineTaskManager::Task;

// Ends in the step after the wait, and that end is what completes the task. The parameter is taken
// by value because the body starts only at the first Step, when this call has long returned and a
// reference could dangle.
TaskRoutine WaitOnce(engine::Wait wait) {
    co_yield std::move(wait);
}

TaskRoutine Loop(float delay, engine::Wait pause, engine::Action action, int times) {
    if (delay > 0) {
        co_yield engine::Seconds(delay);
    }
    // The pause also follows the last call: 3 times with no delay and a pause of 2 seconds calls
    // at 0, 2 and 4 seconds and ends at 6. Fewer than 1 is run as the largest int.
    for (int left = times < 1 ? std::numeric_limits<int>::max() : times; left > 0; --left) {
        action.CallIfSet();
        co_yield pause;
    }
}

}  // namespace

REGISTER_CLASS(CoroutineTaskManager, engine::Component);

void CoroutineTaskManager::DidWake() {
    SharedSingletonBehaviour::DidWake();
    GetNode().KeepAcrossScenes();
}

Task CoroutineTaskManager::AddTask(TaskRoutine routine, CoroutineTask::Options options) {
    // An empty name never matches, since a task without a name takes its instance number when it
    // is constructed.
    if (HasTask(options.name)) {
        // The new routine is dropped here together with its options, so its callback is never told
        // anything.
        return RestartTwin(options.name);
    }
    return AddTask(CoroutineTask::Create(std::move(routine), std::move(options)));
}

Task CoroutineTaskManager::AddTask(Task task) {
    // Goes by the name alone, so a task that is added a second time meets itself here and counts
    // as a twin.
    if (HasTask(task->name())) {
        return RestartTwin(task->name());
    }
    m_tasks.Add(task->name(), task);
    return task;
}

Task CoroutineTaskManager::RestartTwin(const std::string& name) {
    LogInDevelopment(engine::LogLevel::Info, "[添加新任务] 任务重名:{0}！", name);
    Restart(name);
    // Looked up only after the restart, because the callback of the stopped task may have put a
    // successor under the name.
    return m_tasks.At(name);
}

void CoroutineTaskManager::Unregister(const CoroutineTask& task) {
    // Compares the task itself and not just the name, or a task that ends late would remove a
    // successor that has taken its name.
    if (const Task* registered = m_tasks.Find(task.name()); registered && registered->get() == &task) {
        m_tasks.Remove(task.name());
    }
}

Task CoroutineTaskManager::FindOrComplain(const std::string& name, std::string_view operation) const {
    if (const Task* task = m_tasks.Find(name)) {
        // Returned as a share of its own, which keeps the task alive while Stop removes it from
        // the table.
        return *task;
    }
    LogInDevelopment(engine::LogLevel::Info, "[{0}] 不存在该任务:{1}！", operation, name);
    return nullptr;
}

void CoroutineTaskManager::Play(const std::string& name) {
    if (const Task task = FindOrComplain(name, "开始任务")) {
        task->Play();
    }
}

void CoroutineTaskManager::Stop(const std::string& name) {
    if (const Task task = FindOrComplain(name, "停止任务")) {
        task->Stop();
    }
}

void CoroutineTaskManager::Pause(const std::string& name) {
    if (const Task task = FindOrComplain(name, "暂停任务")) {
        task->Pause();
    }
}

void CoroutineTaskManager::Resume(const std::string& name) {
    if (const Task task = FindOrComplain(name, "重新开始任务")) {
        task->Resume();
    }
}

void CoroutineTaskManager::Restart(const std::string& name) {
    if (const Task task = FindOrComplain(name, "重新开始任务")) {
        task->Stop();
        // Its callback may have given the name to a successor.
        if (!HasTask(task->name())) {
            m_tasks.Add(task->name(), task);
        }
    }
}

void CoroutineTaskManager::StopAll() {
    for (const std::string& name : m_tasks.Keys()) {
        // Callbacks of the tasks stopped so far may have removed this one too, and Stop would then
        // log an unknown name.
        if (HasTask(name)) {
            Stop(name);
        }
    }
}

// Sets no name, so the task goes by its instance number and equal waits can run side by side.
Task CoroutineTaskManager::RunThen(TaskRoutine routine, engine::Action action, Bound bound) {
    const auto on_complete = [action](bool ran_to_end) {
        if (ran_to_end) {
            action.CallIfSet();
        }
    };
    return AddTask(std::move(routine), {.on_complete = on_complete, .bound_object = bound});
}

Task CoroutineTaskManager::WaitForSeconds(engine::Action action, float time, Bound bound) {
    return RunThen(IWaitForSeconds(time), std::move(action), bound);
}

Task CoroutineTaskManager::WaitForEndOfFrame(engine::Action action, Bound bound) {
    return RunThen(IWaitForEndOfFrame(), std::move(action), bound);
}

Task CoroutineTaskManager::WaitForFixedUpdate(engine::Action action, Bound bound) {
    return RunThen(IWaitForFixedUpdate(), std::move(action), bound);
}

Task CoroutineTaskManager::WaitUntil(engine::Action action, Predicate predicate, Bound bound) {
    return RunThen(IWaitUntil(std::move(predicate)), std::move(action), bound);
}

Task CoroutineTaskManager::WaitWhile(engine::Action action, Predicate predicate, Bound bound) {
    return RunThen(IWaitWhile(std::move(predicate)), std::move(action), bound);
}

Task CoroutineTaskManager::DoLoopForEveryFrame(float delay, engine::Action action, int times, Bound bound) {
    // No completion callback is set, so the end of a loop is not reported to the caller.
    return AddTask(ILoopForEveryFrame(delay, std::move(action), times), {.bound_object = bound});
}

Task CoroutineTaskManager::DoLoopForSeconds(float delay, float interval, engine::Action action, int times,
                                            Bound bound) {
    return AddTask(IDoLoopForSeconds(delay, interval, std::move(action), times), {.bound_object = bound});
}

TaskRoutine CoroutineTaskManager::IWaitForSeconds(float time) {
    return WaitOnce(engine::Seconds(time));
}

TaskRoutine CoroutineTaskManager::IWaitForEndOfFrame() {
    return WaitOnce(engine::EndOfFrame());
}

TaskRoutine CoroutineTaskManager::IWaitForFixedUpdate() {
    return WaitOnce(engine::NextFixedStep());
}

TaskRoutine CoroutineTaskManager::IWaitUntil(Predicate predicate) {
    return WaitOnce(engine::Until(std::move(predicate)));
}

TaskRoutine CoroutineTaskManager::IWaitWhile(Predicate predicate) {
    // Turns the condition round, so that both waits share one path: waiting while it is true is
    // waiting until it is false.
    return IWaitUntil(std::not_fn(std::move(predicate)));
}

TaskRoutine CoroutineTaskManager::ILoopForEveryFrame(float delay, engine::Action action, int times) {
    return Loop(delay, engine::EndOfFrame(), std::move(action), times);
}

TaskRoutine CoroutineTaskManager::IDoLoopForSeconds(float delay, float interval, engine::Action action,
                                                    int times) {
    return Loop(delay, engine::Seconds(interval), std::move(action), times);
}

}  // namespace GameCore
