/*
 * Runs started routines from one wait to the next. Start runs a routine up to its first wait; each
 * wait then leaves a ticket in one of three queues, and ResumeDue resumes the tasks whose wait is
 * over. A ticket carries the resume count of its task, so any resumption makes the older tickets
 * lapse. Nested routines share one task, which tracks the innermost frame, and a task that
 * succeeds resumes its joiners directly. Frames are destroyed only once none of their code is on
 * the stack.
 */
#include "engine/scene/frame/routine_task.h"

#include <algorithm>
#include <array>

#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/component.h"

namespace engine {

RoutineHandle RoutineTask::Start(Component& owner, Routine routine, bool is_delayed_call) {
    const auto task = std::make_shared<RoutineTask>();
    if (!routine) {
        task->m_state = State::Succeeded;
        return RoutineHandle(task);
    }
    task->m_owner = owner;
    task->m_is_delayed_call = is_delayed_call;
    task->m_root = std::move(routine);
    task->m_innermost = task->m_root.Frame();
    task->m_innermost.promise().task = task.get();
    // Listed with the owner before the first run, since the routine may end within Resume and
    // CleanUpIfOver must then find it to remove it.
    owner.m_tasks.push_back(task);
    task->Resume();
    return RoutineHandle(task);
}

std::vector<RoutineTask::Ticket>& RoutineTask::Waiting(Queue queue) {
    return Immortal<std::array<std::vector<Ticket>, 3>>()[static_cast<std::size_t>(queue)];
}

void RoutineTask::ResumeDue(Queue queue) {
    // A wait of seconds that is not due yet is passed over without reaching its task, which is most of what a
    // frame of many waiting routines would cost; the lapsed tickets among those are swept out now and then.
    constexpr int kSweepFrames = 64;
    const float now = Time::Now();
    const float real = Time::Real();
    const bool sweep = Time::FrameCount() % kSweepFrames == 0;
    // By index: resumed routines append their next waits, which belong to the next pass.
    std::vector<Ticket>& waiting = Waiting(queue);
    const std::size_t count = waiting.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (waiting[i].IsEarly(now, real)) {
            continue;
        }
        // A copy, because Resume may append to this same queue and move its elements.
        const Ticket ticket = waiting[i];
        if (ticket.IsValid() && ticket.task->IsDue()) {
            ticket.task->Resume();
        }
    }
    std::erase_if(waiting, [&](const Ticket& ticket) {
        // A resumed task has a new count, so its old ticket goes, while a condition that does not
        // hold yet keeps its ticket and its place.
        return (sweep || !ticket.IsEarly(now, real)) && !ticket.IsValid();
    });
}

void RoutineTask::Stop() {
    if (IsRunning()) {
        m_state = State::Ended;
        CleanUpIfOver();
    }
}

void RoutineTask::Await(Wait wait) {
    m_wait = std::move(wait);
    m_wait_frame = Time::FrameCount();
    m_due_time = m_wait.seconds + (m_wait.kind == Wait::Kind::RealSeconds ? Time::Real() : Time::Now());

    Queue queue = Queue::Frame;
    if (m_wait.kind == Wait::Kind::EndOfFrame) {
        queue = Queue::EndOfFrame;
    } else if (m_wait.kind == Wait::Kind::FixedStep) {
        queue = Queue::FixedStep;
    }
    Ticket ticket = TakeTicket();
    // Other kinds keep a due time of minus infinity, so IsEarly never holds them back and IsDue
    // decides.
    if (m_wait.kind == Wait::Kind::Seconds || m_wait.kind == Wait::Kind::RealSeconds) {
        ticket.due = m_due_time;
        ticket.real_clock = m_wait.kind == Wait::Kind::RealSeconds;
    }
    Waiting(queue).push_back(std::move(ticket));
}

void RoutineTask::AwaitChild(detail::RoutineFrame child) {
    // The child runs under the same task. Suspending here leaves m_innermost changed, which tells
    // RunToNextWait to go straight on into the child.
    child.promise().task = this;
    child.promise().parent = m_innermost;
    m_innermost = child;
}

void RoutineTask::AwaitOther(const RoutineHandle& other, bool survives_failure) {
    // Success resumes the joiners at once. Any other end can come in the middle of a destruction, which is no
    // place to run them, so they find out by asking.
    other.m_task->m_joiners.push_back(TakeTicket());
    Await(Until([this, other, survives_failure] {
        if (other.IsRunning()) {
            return false;
        }
        if (!other.HasSucceeded() && !survives_failure) {
            // This runs inside ConditionHolds, where m_on_stack delays the clean-up; the true
            // returned below then counts for nothing, since the task is no longer running.
            Stop();
        }
        return true;
    }));
}

bool RoutineTask::IsDue() {
    // A wait begun in frame 10 is due in frame 11 at the earliest, even for Seconds(0).
    const bool in_later_frame = Time::FrameCount() != m_wait_frame;
    switch (m_wait.kind) {
        case Wait::Kind::NextFrame:
            return in_later_frame;
        case Wait::Kind::Seconds:
            return in_later_frame && !(Time::Now() < m_due_time);
        case Wait::Kind::RealSeconds:
            return in_later_frame && !(Time::Real() < m_due_time);
        case Wait::Kind::Condition:
            return ConditionHolds();
        case Wait::Kind::EndOfFrame:
        case Wait::Kind::FixedStep:
            // Being reached in a pass of their own queue is enough: a wait made during a pass lies
            // beyond the count that ResumeDue took.
            break;
    }
    return true;
}

bool RoutineTask::ConditionHolds() {
    bool holds = false;
    // The condition may stop its own task, and cleaning up at once would destroy the function
    // while it runs.
    m_on_stack = true;
    if (!Guarded([&] { holds = m_wait.condition(); })) {
        m_state = State::Ended;
    }
    m_on_stack = false;
    CleanUpIfOver();
    return holds && IsRunning();
}

void RoutineTask::Resume() {
    RunToNextWait();
    if (!HasSucceeded()) {
        return;
    }
    // A loop, since a chain of routines that each wait for the one before can be of any length.
    std::vector<Ticket> ready = std::exchange(m_joiners, {});
    for (std::size_t i = 0; i < ready.size(); ++i) {
        // A copy, since the joiners of this task may be appended to the list below.
        const Ticket ticket = ready[i];
        if (!ticket.IsValid()) {
            continue;
        }
        ticket.task->RunToNextWait();
        if (ticket.task->HasSucceeded()) {
            std::ranges::move(std::exchange(ticket.task->m_joiners, {}), std::back_inserter(ready));
        }
    }
}

void RoutineTask::RunToNextWait() {
    // Makes outstanding tickets lapse, so a joiner resumed directly is not resumed again by its
    // polling ticket.
    ++m_resumes;
    m_wait = {};
    m_on_stack = true;
    do {
        // Kept apart from m_innermost, which the frame changes when it awaits a child.
        const detail::RoutineFrame frame = m_innermost;
        frame.resume();
        if (!frame.done()) {
            const bool entered_child = m_innermost != frame;
            if (entered_child) {
                continue;
            }
            break;
        }
        const detail::RoutinePromise& promise = frame.promise();
        m_innermost = promise.parent;
        // A parent that can still run gets the error from its own await_resume. Without one, or
        // once stopped, the error is logged here and the task ends.
        if (promise.error && !(promise.parent && IsRunning())) {
            Guarded([&] { std::rethrow_exception(promise.error); });
            m_state = State::Ended;
        } else if (!promise.parent) {
            m_state = State::Succeeded;
        }
    } while (IsRunning());
    m_on_stack = false;
    CleanUpIfOver();
}

void RoutineTask::CleanUpIfOver() {
    if (IsRunning() || m_on_stack) {
        return;
    }
    // Removing the task from its owner may drop the last other reference to it, so this one keeps
    // it alive to the end of the function.
    const std::shared_ptr<RoutineTask> self = shared_from_this();
    if (m_owner) {
        std::erase(m_owner->m_tasks, self);
    }
    if (!HasSucceeded()) {
        m_joiners.clear();
    }
    m_wait = {};
    // Destroys the outermost frame and with it the children held by its awaiters.
    m_root = {};
}

}  // namespace engine
