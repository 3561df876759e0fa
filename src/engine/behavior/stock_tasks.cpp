// The engine's own tasks: the flow that every tree needs, waiting, and listening for the tree's events.

#include <cmath>
#include <limits>

#include "engine/base/time.h"
#include "engine/behavior/behavior_tree.h"
#include "engine/behavior/task_registry.h"

namespace engine {
namespace {

int ChildCount(const ParentTask& task) {
    return static_cast<int>(task.Children().size());
}

/// Runs its children in order until one fails.
class Sequence final : public CompositeTask {
public:
    void OnStart() override { m_index = 0; }
    bool CanExecute() const override {
        return m_index < ChildCount(*this) && LastChildStatus() != TaskStatus::Failure;
    }
    int CurrentChildIndex() const override { return m_index; }
    void OnChildExecuted(int /*index*/, TaskStatus /*status*/) override { ++m_index; }

private:
    int m_index = 0;
};

/// Runs its children in order until one succeeds.
class Selector final : public CompositeTask {
public:
    void OnStart() override { m_index = 0; }
    bool CanExecute() const override {
        return m_index < ChildCount(*this) && LastChildStatus() != TaskStatus::Success;
    }
    int CurrentChildIndex() const override { return m_index; }
    void OnChildExecuted(int /*index*/, TaskStatus /*status*/) override { ++m_index; }

private:
    int m_index = 0;
};

/// Runs all its children together: fails as soon as one fails, succeeds once all have succeeded.
class Parallel final : public CompositeTask {
public:
    void OnStart() override {
        m_finished = 0;
        m_failed = false;
    }
    bool IsParallel() const override { return true; }
    bool CanExecute() const override { return !m_failed && m_finished < ChildCount(*this); }
    void OnChildExecuted(int /*index*/, TaskStatus status) override {
        ++m_finished;
        m_failed = m_failed || status == TaskStatus::Failure;
    }
    TaskStatus Result() const override { return m_failed ? TaskStatus::Failure : TaskStatus::Success; }

private:
    int m_finished = 0;
    bool m_failed = false;
};

/// Runs its child `count` times, or for ever; with `endOnFailure` a failing run ends it with failure.
class Repeater final : public DecoratorTask {
public:
    static void Describe(TaskType<Repeater>& type) {
        type.Field("count", &Repeater::count)
            .Field("repeatForever", &Repeater::repeatForever)
            .Field("endOnFailure", &Repeater::endOnFailure);
    }

    void OnStart() override { m_runs = 0; }
    bool CanExecute() const override {
        if (endOnFailure.Get() && LastChildStatus() == TaskStatus::Failure) {
            return false;
        }
        return repeatForever.Get() || m_runs < count.Get();
    }
    void OnChildExecuted(int /*index*/, TaskStatus /*status*/) override { ++m_runs; }
    TaskStatus Result() const override {
        const bool failed = endOnFailure.Get() && LastChildStatus() == TaskStatus::Failure;
        return failed ? TaskStatus::Failure : TaskStatus::Success;
    }

    Var<int> count{1};
    Var<bool> repeatForever{false};
    Var<bool> endOnFailure{false};

private:
    int m_runs = 0;
};

/// The base of the decorators that run their child once and then answer for it.
class RunOnce : public DecoratorTask {
public:
    bool CanExecute() const override { return LastChildStatus() == TaskStatus::Inactive; }
};

class Inverter final : public RunOnce {
public:
    TaskStatus Result() const override {
        return LastChildStatus() == TaskStatus::Success ? TaskStatus::Failure : TaskStatus::Success;
    }
};

class ReturnSuccess final : public RunOnce {
public:
    TaskStatus Result() const override { return TaskStatus::Success; }
};

class ReturnFailure final : public RunOnce {
public:
    TaskStatus Result() const override { return TaskStatus::Failure; }
};

/// Runs its child again, once a tick at most, until it answers `Until`.
template <TaskStatus Until>
class RunUntil final : public DecoratorTask {
public:
    bool CanExecute() const override { return LastChildStatus() != Until; }
    TaskStatus Result() const override { return TaskStatus::Success; }
};

using UntilSuccess = RunUntil<TaskStatus::Success>;
using UntilFailure = RunUntil<TaskStatus::Failure>;

/// Succeeds after `waitTime` seconds of scaled time; the time spent paused does not count.
class Wait final : public ActionTask {
public:
    static void Describe(TaskType<Wait>& type) { type.Field("waitTime", &Wait::waitTime); }

    void OnStart() override {
        m_start = Time::Now();
        Sleep();
    }
    void OnPause(bool paused) override {
        if (paused) {
            m_paused_at = Time::Now();
        } else if (IsRunning()) {
            m_start += Time::Now() - m_paused_at;
            Sleep();
        }
    }
    TaskStatus OnUpdate() override {
        return IsOver(Time::Now(), waitTime.Get()) ? TaskStatus::Success : TaskStatus::Running;
    }

    Var<float> waitTime{1.0f};

private:
    bool IsOver(float now, float wait) const { return now - m_start >= wait; }

    /// Until the last clock reading at which the wait is not over; a wait read from a variable may change
    /// in between, and so wakes at every tick.
    void Sleep() {
        if (waitTime.IsVariable()) {
            return;
        }
        const float wait = waitTime.Get();
        // The sum rounds, so step back to a reading that is still short of the wait.
        constexpr int kSteps = 4;
        float wake = m_start + wait;
        for (int i = 0; i < kSteps && std::isfinite(wake); ++i) {
            if (!IsOver(wake, wait)) {
                SleepUntil(wake);
                return;
            }
            wake = std::nextafter(wake, -std::numeric_limits<float>::infinity());
        }
    }

    float m_start = 0;
    float m_paused_at = 0;
};

/// Runs for ever.
class Idle final : public ActionTask {
public:
    void OnStart() override { SleepUntil(std::numeric_limits<float>::infinity()); }
    TaskStatus OnUpdate() override { return TaskStatus::Running; }
};

/// Succeeds when the tree received the event since the tree started or since the task last succeeded, and
/// stores the latest arguments; several events in between count as one.
class HasReceivedEvent final : public ConditionalTask {
public:
    static void Describe(TaskType<HasReceivedEvent>& type) {
        type.Field("eventName", &HasReceivedEvent::eventName)
            .Field("storedValue1", &HasReceivedEvent::storedValue1)
            .Field("storedValue2", &HasReceivedEvent::storedValue2)
            .Field("storedValue3", &HasReceivedEvent::storedValue3);
    }

    void OnAwake() override {
        m_received = false;
        if (!m_listening) {
            m_event = eventName.Get();
            // The listener list belongs to the same build as this task, so it cannot outlive it.
            Owner().EventNamed(m_event).Add(m_listener);
            m_listening = true;
        }
    }
    TaskStatus OnUpdate() override {
        if (!m_received) {
            return TaskStatus::Failure;
        }
        m_received = false;
        return TaskStatus::Success;
    }
    void OnBehaviorComplete() override {
        if (m_listening) {
            Owner().EventNamed(m_event).Remove(m_listener);
            m_listening = false;
        }
    }

    Var<std::string> eventName;
    Var<Value> storedValue1;
    Var<Value> storedValue2;
    Var<Value> storedValue3;

private:
    void Receive(const Values& arguments) {
        m_received = true;
        Var<Value>* stores[] = {&storedValue1, &storedValue2, &storedValue3};
        for (std::size_t i = 0; i < arguments.size() && i < std::size(stores); ++i) {
            if (stores[i]->IsSet()) {
                stores[i]->Set(arguments[i]);
            }
        }
    }

    Delegate<void(const Values&)> m_listener{[this](const Values& arguments) { Receive(arguments); }};
    std::string m_event;
    bool m_received = false;
    bool m_listening = false;
};

REGISTER_TASK(Sequence);
REGISTER_TASK(Selector);
REGISTER_TASK(Parallel);
REGISTER_TASK(Repeater);
REGISTER_TASK(Inverter);
REGISTER_TASK(ReturnSuccess);
REGISTER_TASK(ReturnFailure);
REGISTER_TASK(UntilSuccess);
REGISTER_TASK(UntilFailure);
REGISTER_TASK(Wait);
REGISTER_TASK(Idle);
REGISTER_TASK(HasReceivedEvent);

}  // namespace
}  // namespace engine
