/*
 * Connects co_await to RoutineTask: each awaiter finds its task through the promise of the
 * suspending frame and tells it what to wait for, and handles forward to the task that they share.
 */
#include "engine/scene/frame/routine.h"

#include "engine/base/log.h"
#include "engine/scene/frame/routine_task.h"

namespace engine {

bool RoutineHandle::IsRunning() const {
    return m_task && m_task->IsRunning();
}

bool RoutineHandle::HasSucceeded() const {
    return m_task && m_task->HasSucceeded();
}

void RoutineHandle::Stop() const {
    if (m_task) {
        m_task->Stop();
    }
}

Routine::~Routine() {
    if (m_frame) {
        m_frame.destroy();
    }
}

namespace detail {

void WaitAwaiter::await_suspend(RoutineFrame frame) {
    frame.promise().task->Await(std::move(wait));
}

void ChildAwaiter::await_suspend(RoutineFrame frame) const {
    frame.promise().task->AwaitChild(child.Frame());
}

bool ChildAwaiter::await_resume() const {
    // The awaiter owns the child, so its finished frame and the error in it are still there to
    // read.
    const std::exception_ptr error = child ? child.Frame().promise().error : nullptr;
    if (!error) {
        return true;
    }
    if (!survives_failure) {
        std::rethrow_exception(error);
    }
    // Thrown again inside Guarded, the error is logged and becomes the result false.
    return Guarded([&] { std::rethrow_exception(error); });
}

void JoinAwaiter::await_suspend(RoutineFrame frame) const {
    frame.promise().task->AwaitOther(other, survives_failure);
}

}  // namespace detail
}  // namespace engine
