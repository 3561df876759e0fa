/*
 * Keeps timers in a list and counts each one down by the frame's elapsed time. Stopping only marks
 * an entry, and FrameStep removes marked entries before its walk, so callbacks may stop timers
 * without shifting the indices in use.
 */
#include "core/timing/timer_component.h"

#include <algorithm>
#include <limits>

#include "engine/base/time.h"
#include "engine/scene/types/type.h"

namespace GameCore {

REGISTER_CLASS(TimerComponent, engine::Component);

void TimerComponent::TimerEntry::Stop() {
    // The zero count marks the entry for removal, and the callback is let go at once.
    firings_left = 0;
    callback = nullptr;
}

std::uint32_t TimerComponent::StartTimer(float interval, std::uint32_t count, TimeDelegate callback) {
    // The id is raised before use, so the first is 1. A count of 0 becomes 4294967295, which lasts
    // over two years even at 60 firings a second.
    m_timers.push_back({.id = ++m_last_id,
                        .callback = std::move(callback),
                        .interval = interval,
                        .time_left = interval,
                        .firings_left = count == 0 ? std::numeric_limits<std::uint32_t>::max() : count});
    return m_last_id;
}

void TimerComponent::StopTimer(std::uint32_t id) {
    if (const auto timer = std::ranges::find(m_timers, id, &TimerEntry::id); timer != m_timers.end()) {
        timer->Stop();
    }
}

void TimerComponent::StopAllTimers() {
    std::ranges::for_each(m_timers, &TimerEntry::Stop);
}

void TimerComponent::FrameStep() {
    std::erase_if(m_timers, [](const TimerEntry& timer) { return timer.firings_left == 0; });

    // Timers that a callback starts lie beyond this count, and wait for the next frame.
    const std::size_t count = m_timers.size();
    const float elapsed = engine::Time::Delta();
    for (std::size_t i = 0; i < count; ++i) {
        TimerEntry& timer = m_timers[i];
        timer.time_left -= elapsed;
        // The count is tested again because an earlier callback in this same pass may have stopped
        // the timer.
        if (timer.firings_left == 0 || timer.time_left > 0) {
            continue;
        }
        // Counted first, so that a callback that raises uses up its firing.
        timer.time_left = timer.interval;
        --timer.firings_left;
        timer.callback.CallIfSet(timer.id);
    }
}

}  // namespace GameCore
