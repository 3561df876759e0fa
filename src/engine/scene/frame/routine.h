#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

// A routine is a coroutine that belongs to a component (Component::StartRoutine). It can wait for:
//
//     co_await NextFrame();  Seconds(2);  RealSeconds(2);  EndOfFrame();  NextFixedStep();
//     co_await Until([this] { return m_ready; });
//     co_await request;                      a pointer, Shared or Handle to anything with IsDone()
//     co_await LoadMap(name);                a routine, run as a part of this one; its error is thrown here
//     co_await other.StartRoutine(...);      a running routine; if that fails or is stopped, this one ends
//     too if (!co_await Succeeds(...)) { ... }   either of the last two, going on whatever happens
//
// Take parameters by value, and never make a capturing lambda a coroutine: both would dangle.

namespace engine {

class Routine;
class RoutineTask;

/// Watches and stops a started routine or a delayed call. Dropping it stops nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineTask> task) : m_task(std::move(task)) {}

    /// Whether it was ever given a routine.
    explicit operator bool() const { return m_task != nullptr; }
    bool IsRunning() const;
    /// It ran to its end, without an error or a stop.
    bool HasSucceeded() const;
    /// Harmless when it has ended. A routine that stops itself goes on to its next wait and ends there.
    void Stop() const;

private:
    friend class RoutineTask;
    std::shared_ptr<RoutineTask> m_task;
};

struct Wait {
    enum class Kind { NextFrame, Seconds, RealSeconds, EndOfFrame, FixedStep, Condition };

    Kind kind = Kind::NextFrame;
    float seconds = 0;
    std::function<bool()> condition;
};

inline Wait NextFrame() {
    return {};
}
/// Scaled time. Takes at least a frame, even for 0.
inline Wait Seconds(float seconds) {
    return {.kind = Wait::Kind::Seconds, .seconds = seconds};
}
inline Wait RealSeconds(float seconds) {
    return {.kind = Wait::Kind::RealSeconds, .seconds = seconds};
}
/// After drawing. Made at the end of a frame, it resumes at the end of the next.
inline Wait EndOfFrame() {
    return {.kind = Wait::Kind::EndOfFrame};
}
inline Wait NextFixedStep() {
    return {.kind = Wait::Kind::FixedStep};
}
/// Asks at once, and then once a frame.
inline Wait Until(std::function<bool()> condition) {
    return {.kind = Wait::Kind::Condition, .condition = std::move(condition)};
}

namespace detail {
class RoutinePromise;
using RoutineFrame = std::coroutine_handle<RoutinePromise>;
}  // namespace detail

/// Does nothing until it is started or awaited.
class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;

    /// No routine: starting or awaiting it ends at once.
    Routine() = default;
    explicit Routine(detail::RoutineFrame frame) : m_frame(frame) {}
    Routine(Routine&& other) noexcept : m_frame(std::exchange(other.m_frame, nullptr)) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(m_frame, other.m_frame);
        return *this;
    }
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(m_frame); }
    detail::RoutineFrame Frame() const { return m_frame; }

private:
    detail::RoutineFrame m_frame;
};

namespace detail {

struct WaitAwaiter {
    Wait wait;

    bool await_ready() const { return wait.condition && wait.condition(); }
    void await_suspend(RoutineFrame frame);
    void await_resume() const {}
};

struct ChildAwaiter {
    Routine child;
    bool survives_failure = false;

    bool await_ready() const { return !child; }
    void await_suspend(RoutineFrame frame) const;
    bool await_resume() const;
};

struct JoinAwaiter {
    RoutineHandle other;
    bool survives_failure = false;

    bool await_ready() const { return !other || other.HasSucceeded(); }
    void await_suspend(RoutineFrame frame) const;
    bool await_resume() const { return await_ready(); }
};

class RoutinePromise {
public:
    Routine get_return_object() { return Routine(RoutineFrame::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() const {}
    void unhandled_exception() { error = std::current_exception(); }

    WaitAwaiter await_transform(Wait wait) const { return {std::move(wait)}; }
    ChildAwaiter await_transform(Routine child) const { return {std::move(child)}; }
    ChildAwaiter await_transform(ChildAwaiter awaiter) const { return awaiter; }
    JoinAwaiter await_transform(RoutineHandle other) const { return {std::move(other)}; }
    JoinAwaiter await_transform(JoinAwaiter awaiter) const { return awaiter; }

    /// A missing operation counts as done.
    template <class Pointer>
        requires requires(Pointer operation) {
            { operation->IsDone() } -> std::convertible_to<bool>;
        }
    WaitAwaiter await_transform(Pointer operation) const {
        return {Until([operation = std::move(operation)] { return !operation || operation->IsDone(); })};
    }

    RoutineTask* task = nullptr;
    RoutineFrame parent;
    std::exception_ptr error;
};

}  // namespace detail

/// Awaiting this gives false when the routine failed (its error is logged) or was stopped.
inline detail::ChildAwaiter Succeeds(Routine child) {
    return {std::move(child), true};
}
inline detail::JoinAwaiter Succeeds(RoutineHandle other) {
    return {std::move(other), true};
}

}  // namespace engine
