/*
 * Lets tree variables decide which children run, and how long a tree waits. The decorators and the
 * switcher record the child's status in OnChildExecuted and consult it in CanExecute, so a
 * finished child can block or end further runs. Both waits go through TimedWaitTask: OnStart works
 * out the seconds, StartWaiting stores them with the start time, and OnUpdate checks whether they
 * have passed.
 */
#include "actions/trees/flow/flow_tasks.h"

#include "actions/nodes/flow/wait_actions.h"
#include "engine/base/time.h"

namespace TreeTasks {

REGISTER_TASK(IfConditionBool);
REGISTER_TASK(IsTrue);
REGISTER_TASK(UntilTrue);
REGISTER_TASK(Switcher);
REGISTER_TASK(RepeaterUntilTimeout);
REGISTER_TASK(WaitEx);
REGISTER_TASK(WaitMs);
REGISTER_TASK(SetTimeScale);

namespace {

bool IsFinished(TaskStatus status) {
    return status == TaskStatus::Failure || status == TaskStatus::Success;
}

}  // namespace

bool IfConditionBool::CanExecute() const {
    return !IsFinished(m_status) && ConditionBool.Get();
}

void IfConditionBool::OnChildExecuted(int /*index*/, TaskStatus status) {
    // With UseChildTaskResult off, even a failed child counts as Success.
    m_status = UseChildTaskResult ? status : TaskStatus::Success;
}

TaskStatus IfConditionBool::Result() const {
    // A child that never ran leaves the status Inactive, which is reported as Failure.
    return IsFinished(m_status) ? m_status : TaskStatus::Failure;
}

TaskStatus UntilTrue::OnUpdate() {
    if (!BoolValue.Get()) {
        return TaskStatus::Running;
    }
    if (IsTrigger) {
        BoolValue.Set(false);
    }
    return TaskStatus::Success;
}

int Switcher::CurrentChildIndex() const {
    const int index = currentChildIndex.Get();
    // The cast keeps the comparison signed, so -1 stays -1 instead of becoming a huge unsigned
    // number. With three children, 3 or 7 gives 0.
    return index >= static_cast<int>(Children().size()) ? 0 : index;
}

bool Switcher::CanExecute() const {
    const int index = CurrentChildIndex();
    return index >= 0 && index < static_cast<int>(Children().size()) &&
           (m_status == TaskStatus::Inactive || m_status == TaskStatus::Running);
}

void Switcher::OnEnd() {
    m_status = TaskStatus::Inactive;
    currentChildIndex.Set(-1);
}

void RepeaterUntilTimeout::OnStart() {
    m_start = engine::Time::Now();
    m_duration = waitTime.Get();
}

bool RepeaterUntilTimeout::CanExecute() const {
    if (endOnFailure.Get() && m_status == TaskStatus::Failure) {
        return false;
    }
    return engine::Time::Now() <= m_start + m_duration;
}

TaskStatus TimedWaitTask::OnUpdate() {
    return ActionSystem::WaitIsOver(m_start, m_duration) ? TaskStatus::Success : TaskStatus::Running;
}

void TimedWaitTask::OnPause(bool paused) {
    if (paused) {
        m_paused_at = engine::Time::Now();
    } else {
        // Moves the start by the length of the pause. A 5 second wait begun at 10, paused at 12
        // and resumed at 20 gets start 18 and ends at 23, so the wake time must be set again.
        m_start += engine::Time::Now() - m_paused_at;
        Sleep();
    }
}

void TimedWaitTask::StartWaiting(float seconds) {
    m_start = engine::Time::Now();
    m_duration = seconds;
    Sleep();
}

void TimedWaitTask::Sleep() {
    // The very sum that WaitIsOver compares.
    SleepUntil(m_start + m_duration);
}

void WaitEx::OnStart() {
    StartWaiting(ActionSystem::WaitExDuration(waitTime.Get(), waitOffSet.Get()));
}

void WaitEx::OnReset() {
    waitTime.Set(1);
    waitOffSet.Set(0);
}

void WaitMs::OnStart() {
    StartWaiting(ActionSystem::WaitMsDuration(waitTime.Get()));
}

TaskStatus SetTimeScale::OnUpdate() {
    engine::Time::SetScale(timeScale.Get());
    return TaskStatus::Success;
}

void SetTimeScale::OnBehaviorComplete() {
    // The variable is read afresh, and this happens even if the task never ran an update.
    if (isSetValueOnComplete) {
        engine::Time::SetScale(timeScale.Get());
    }
}

}  // namespace TreeTasks
