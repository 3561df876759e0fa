#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"

namespace GameCore {

/// Numbered repeating timers, counted down by scaled frame time. A timer fires at most once a frame, and its
/// next interval counts from that frame.
class TimerComponent : public engine::Component {
public:
    using TimeDelegate = engine::Delegate<void(std::uint32_t id)>;

    /// A count of 0 means without end. Ids count from 1 and are not given twice.
    std::uint32_t StartTimer(float interval, std::uint32_t count, TimeDelegate callback);
    void StopTimer(std::uint32_t id);
    void StopAllTimers();

private:
    struct TimerEntry {
        std::uint32_t id = 0;
        TimeDelegate callback;
        float interval = 0;
        float time_left = 0;
        /// 0 once it has finished or been stopped. It stays in the list until the next pass.
        std::uint32_t firings_left = 0;

        void Stop();
    };

    void FrameStep() override;

    std::vector<TimerEntry> m_timers;
    std::uint32_t m_last_id = 0;
};

}  // namespace GameCore
