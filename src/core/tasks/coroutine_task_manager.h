#pragma once

#include <functional>
#include <string>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "core/tasks/coroutine_task.h"
#include "engine/base/ordered_map.h"

namespace GameCore {

/// Runs tasks and knows them by name until they end. Its node outlives every scene.
class CoroutineTaskManager : public SharedSingletonBehaviour<CoroutineTaskManager> {
public:
    using Task = engine::Shared<CoroutineTask>;
    using Bound = engine::Handle<engine::Object>;
    using Predicate = std::function<bool()>;

    /// Gives the task that has the name now. Under a name in use, that one is restarted instead.
    Task AddTask(TaskRoutine routine, CoroutineTask::Options options = {});
    Task AddTask(Task task);
    bool HasTask(const std::string& name) const { return m_tasks.Contains(name); }

    // An unknown name is only logged.
    void Play(const std::string& name);
    void Stop(const std::string& name);
    void Pause(const std::string& name);
    void Resume(const std::string& name);
    /// Stops the task and registers it again, ready for Play.
    void Restart(const std::string& name);
    void StopAll();

    // The action runs when the wait is over, and not when the task is stopped.
    Task WaitForSeconds(engine::Action action, float time, Bound bound = {});
    Task WaitForEndOfFrame(engine::Action action, Bound bound = {});
    Task WaitForFixedUpdate(engine::Action action, Bound bound = {});
    Task WaitUntil(engine::Action action, Predicate predicate, Bound bound = {});
    Task WaitWhile(engine::Action action, Predicate predicate, Bound bound = {});

    // Fewer than 1 times means without end. With no delay the first call comes inside this one.
    Task DoLoopForEveryFrame(float delay, engine::Action action, int times, Bound bound = {});
    Task DoLoopForSeconds(float delay, float interval, engine::Action action, int times, Bound bound = {});

    // The routines behind those.
    static TaskRoutine IWaitForSeconds(float time);
    static TaskRoutine IWaitForEndOfFrame();
    static TaskRoutine IWaitForFixedUpdate();
    static TaskRoutine IWaitUntil(Predicate predicate);
    static TaskRoutine IWaitWhile(Predicate predicate);
    static TaskRoutine ILoopForEveryFrame(float delay, engine::Action action, int times);
    static TaskRoutine IDoLoopForSeconds(float delay, float interval, engine::Action action, int times);

private:
    friend class CoroutineTask;

    void DidWake() override;

    Task FindOrComplain(const std::string& name, std::string_view operation) const;
    Task RestartTwin(const std::string& name);
    void Unregister(const CoroutineTask& task);
    Task RunThen(TaskRoutine routine, engine::Action action, Bound bound);

    engine::OrderedMap<std::string, Task> m_tasks;
};

}  // namespace GameCore
