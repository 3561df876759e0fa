#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/base/handle.h"
#include "engine/scene/frame/routine.h"

namespace engine {

class Component;

/// A started routine with the routines nested in it, and what it waits for. Internal to the engine.
class RoutineTask : public std::enable_shared_from_this<RoutineTask> {
public:
    enum class Queue { Frame, FixedStep, EndOfFrame };

    static RoutineHandle Start(Component& owner, Routine routine, bool is_delayed_call);
    /// Resumes the tasks whose wait is over, in the order in which they began to wait.
    static void ResumeDue(Queue queue);

    bool IsRunning() const { return m_state == State::Running; }
    bool HasSucceeded() const { return m_state == State::Succeeded; }
    bool IsDelayedCall() const { return m_is_delayed_call; }
    void Stop();

    // What the awaiters call as the innermost routine suspends.
    void Await(Wait wait);
    void AwaitChild(detail::RoutineFrame child);
    void AwaitOther(const RoutineHandle& other, bool survives_failure);

private:
    enum class State { Running, Succeeded, Ended };

    /// A claim to be resumed, which lapses when the task moves on by another way.
    struct Ticket {
        std::shared_ptr<RoutineTask> task;
        std::uint64_t resumes = 0;
        /// For a wait of seconds, when it is due on its clock: until then a frame passes it over without
        /// reaching the task.
        float due = -std::numeric_limits<float>::infinity();
        bool real_clock = false;

        bool IsValid() const { return task && task->IsRunning() && task->m_resumes == resumes; }
        bool IsEarly(float now, float real) const { return (real_clock ? real : now) < due; }
    };

    static std::vector<Ticket>& Waiting(Queue queue);

    Ticket TakeTicket() { return {.task = shared_from_this(), .resumes = m_resumes}; }
    bool IsDue();
    bool ConditionHolds();
    void Resume();
    void RunToNextWait();
    void CleanUpIfOver();

    Handle<Component> m_owner;
    Routine m_root;
    detail::RoutineFrame m_innermost;
    Wait m_wait;
    float m_due_time = 0;
    int m_wait_frame = 0;
    std::uint64_t m_resumes = 0;
    std::vector<Ticket> m_joiners;
    State m_state = State::Running;
    /// Its frames cannot be destroyed while their code is on the stack.
    bool m_on_stack = false;
    bool m_is_delayed_call = false;
};

}  // namespace engine
