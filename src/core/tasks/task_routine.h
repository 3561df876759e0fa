#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

#include "engine/scene/frame/routine.h"

namespace GameCore {

/// The body of a task: a coroutine that does `co_yield engine::Seconds(1)` where an engine::Routine would
/// await. Its task takes it from step to step, and so can pause it, or stop it and go on later.
class [[nodiscard]] TaskRoutine {
public:
    struct promise_type {
        TaskRoutine get_return_object() { return TaskRoutine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() const {}
        void unhandled_exception() { error = std::current_exception(); }
        std::suspend_always yield_value(engine::Wait next) {
            wait = std::move(next);
            return {};
        }

        std::optional<engine::Wait> wait;
        std::exception_ptr error;
    };

    /// A routine without steps.
    TaskRoutine() = default;
    TaskRoutine(TaskRoutine&& other) noexcept : m_frame(std::exchange(other.m_frame, nullptr)) {}
    ~TaskRoutine();

    /// Runs up to the next yield, and gives what to wait for; none at the end. Passes the routine's error on.
    std::optional<engine::Wait> Step();

private:
    using Frame = std::coroutine_handle<promise_type>;

    explicit TaskRoutine(Frame frame) : m_frame(frame) {}

    Frame m_frame;
    bool m_stepping = false;
};

}  // namespace GameCore
