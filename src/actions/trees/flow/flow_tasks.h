#pragma once

#include <string>

#include "engine/behavior/behavior_tree.h"
#include "engine/behavior/task_registry.h"

// The game's tasks that shape a tree's flow: conditions on tree variables, switching, repeating, waiting.

namespace TreeTasks {

using engine::TaskStatus;
using engine::TaskType;
using engine::Var;

/// Runs its child while `ConditionBool` holds and no run of the child has finished since the tree started.
class IfConditionBool final : public engine::DecoratorTask {
public:
    static void Describe(TaskType<IfConditionBool>& type) {
        type.Field("ConditionBool", &IfConditionBool::ConditionBool)
            .Field("UseChildTaskResult", &IfConditionBool::UseChildTaskResult);
    }

    void OnAwake() override { m_status = TaskStatus::Inactive; }
    bool CanExecute() const override;
    void OnChildExecuted(int index, TaskStatus status) override;
    TaskStatus Result() const override;
    void OnBehaviorComplete() override { ConditionBool.Set(false); }
    void OnReset() override { ConditionBool.Set(false); }

    Var<bool> ConditionBool;
    bool UseChildTaskResult = true;

private:
    TaskStatus m_status = TaskStatus::Inactive;
};

class IsTrue final : public engine::ConditionalTask {
public:
    static void Describe(TaskType<IsTrue>& type) { type.Field("BoolValue", &IsTrue::BoolValue); }

    TaskStatus OnUpdate() override { return BoolValue.Get() ? TaskStatus::Success : TaskStatus::Failure; }
    void OnBehaviorComplete() override { BoolValue.Set(false); }
    void OnReset() override { BoolValue.Set(false); }

    Var<bool> BoolValue{false};
};

/// Runs until the variable is true, and then, with `IsTrigger`, sets it back to false.
class UntilTrue final : public engine::ConditionalTask {
public:
    static void Describe(TaskType<UntilTrue>& type) {
        type.Field("BoolValue", &UntilTrue::BoolValue).Field("IsTrigger", &UntilTrue::IsTrigger);
    }

    TaskStatus OnUpdate() override;
    void OnBehaviorComplete() override { BoolValue.Set(false); }
    void OnReset() override { BoolValue.Set(false); }

    Var<bool> BoolValue{false};
    bool IsTrigger = true;
};

/// Runs the child at `currentChildIndex` (one past the end counts as 0, a negative one runs none) until it
/// finishes, and then sets the index to -1.
class Switcher final : public engine::CompositeTask {
public:
    static void Describe(TaskType<Switcher>& type) {
        type.Field("currentChildIndex", &Switcher::currentChildIndex);
    }

    bool CanExecute() const override;
    int CurrentChildIndex() const override;
    void OnChildExecuted(int /*index*/, TaskStatus status) override { m_status = status; }
    void OnEnd() override;

    Var<int> currentChildIndex;

private:
    TaskStatus m_status = TaskStatus::Inactive;
};

/// Runs its child again and again, once a frame at most, for `waitTime` seconds of game time; with
/// `endOnFailure` a failing run ends it.
class RepeaterUntilTimeout final : public engine::DecoratorTask {
public:
    static void Describe(TaskType<RepeaterUntilTimeout>& type) {
        type.Field("waitTime", &RepeaterUntilTimeout::waitTime)
            .Field("endOnFailure", &RepeaterUntilTimeout::endOnFailure);
    }

    void OnStart() override;
    bool CanExecute() const override;
    void OnChildExecuted(int /*index*/, TaskStatus status) override { m_status = status; }
    void OnEnd() override { m_status = TaskStatus::Inactive; }
    void OnReset() override { waitTime.Set(1); }

    Var<float> waitTime{1.0f};
    Var<bool> endOnFailure;

private:
    float m_start = 0;
    float m_duration = 0;
    TaskStatus m_status = TaskStatus::Inactive;
};

/// The common part of the waits: game time, which stands still at time scale 0 and while the tree is paused.
class TimedWaitTask : public engine::ActionTask {
public:
    TaskStatus OnUpdate() override;
    void OnPause(bool paused) override;

protected:
    void StartWaiting(float seconds);

private:
    /// Until the end of the wait, which nothing but a pause moves.
    void Sleep();

    float m_start = 0;
    float m_duration = 0;
    float m_paused_at = 0;
};

/// Waits `waitTime` seconds less `waitOffSet` milliseconds.
class WaitEx final : public TimedWaitTask {
public:
    static void Describe(TaskType<WaitEx>& type) {
        type.Field("waitTime", &WaitEx::waitTime).Field("waitOffSet", &WaitEx::waitOffSet);
    }

    void OnStart() override;
    void OnReset() override;

    Var<float> waitTime{1.0f};
    Var<int> waitOffSet{0};
};

/// Waits `waitTime` milliseconds.
class WaitMs final : public TimedWaitTask {
public:
    static void Describe(TaskType<WaitMs>& type) { type.Field("waitTime", &WaitMs::waitTime); }

    void OnStart() override;
    void OnReset() override { waitTime.Set(0); }

    Var<int> waitTime{0};
};

/// Sets the engine's time scale at each update, and with `isSetValueOnComplete` again when the tree
/// completes.
class SetTimeScale final : public engine::ActionTask {
public:
    static void Describe(TaskType<SetTimeScale>& type) {
        type.Field("timeScale", &SetTimeScale::timeScale)
            .Field("isSetValueOnComplete", &SetTimeScale::isSetValueOnComplete);
    }

    TaskStatus OnUpdate() override;
    void OnBehaviorComplete() override;
    void OnReset() override { timeScale.Set(0); }

    Var<float> timeScale;
    bool isSetValueOnComplete = false;
};

}  // namespace TreeTasks
