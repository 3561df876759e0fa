/*
 * Keeps a list of callbacks with due times on the scaled clock, and walks it in each frame step
 * until it is empty. Adding a callback enables the component again.
 */
#include "core/timing/scheduler.h"

#include "engine/base/time.h"
#include "engine/scene/types/type.h"

namespace GameCore {

REGISTER_CLASS(Scheduler, engine::Component);

void Scheduler::AddDelayCallback(float delay, engine::Action callback) {
    SetEnabled(true);
    m_pending.push_back({engine::Time::Now() + delay, std::move(callback)});
}

void Scheduler::CleanupScheduler() {
    // Ends a walk in progress, whose index would no longer fit the emptied list.
    ++m_cleanups;
    m_pending.clear();
}

void Scheduler::FrameStep() {
    if (m_pending.empty()) {
        SetEnabled(false);
    } else {
        Update_Impl();
    }
}

void Scheduler::Update_Impl() {
    const float now = engine::Time::Now();
    const unsigned cleanups = m_cleanups;
    // Going backwards, an erase does not shift the entries still to be visited, and a callback
    // added during the walk lands behind the index and waits for the next frame.
    for (auto i = std::ssize(m_pending) - 1; i >= 0 && cleanups == m_cleanups; --i) {
        if (now > m_pending[i].due_time) {
            // Out of the list first, or one that raises would run again in every frame.
            const engine::Action callback = std::move(m_pending[i].callback);
            m_pending.erase(m_pending.begin() + i);
            callback.CallIfSet();
        }
    }
}

}  // namespace GameCore
