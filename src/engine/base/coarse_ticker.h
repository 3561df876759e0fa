#pragma once

#include <atomic>
#include <bit>
#include <cstdint>

#include "engine/base/time.h"

namespace engine::Time {

namespace detail {

/// The simulated clock, which the ticker reads straight.
struct Simulation {
    std::atomic<bool> on;
    std::atomic<double> seconds;
};

extern constinit Simulation g_simulation;

/// The machine's coarse clock as the kernel last stored it, in nanoseconds, below 2^63.
std::uint64_t MachineCoarseStamp();

/// Changes whenever the coarse tick may have moved: the simulated seconds, with the top bit set so that no
/// reading of the machine's clock matches them, or the machine's coarse clock.
inline std::uint64_t CoarseStamp() {
    if (g_simulation.on.load(std::memory_order_relaxed)) {
        constexpr std::uint64_t kSimulated = std::uint64_t{1} << 63;
        return std::bit_cast<std::uint64_t>(g_simulation.seconds.load(std::memory_order_relaxed)) |
               kSimulated;
    }
    return MachineCoarseStamp();
}

}  // namespace detail

/// CoarseTickMilliseconds for a loop that reads it after every piece of work, such as a frame's budget: the
/// tick is worked out anew only when the clock has moved since the last read, which the coarse clock does
/// once in a few milliseconds. One thread at a time may use a ticker.
class CoarseTicker {
public:
    CoarseTicker() : m_stamp(detail::CoarseStamp()), m_tick(CoarseTickMilliseconds()) {}

    /// What CoarseTickMilliseconds gives now.
    std::int64_t Read() {
        const std::uint64_t stamp = detail::CoarseStamp();
        if (stamp != m_stamp) [[unlikely]] {
            // Read after the stamp, so that the tick is never older than the stamp it is kept under.
            m_stamp = stamp;
            m_tick = CoarseTickMilliseconds();
        }
        return m_tick;
    }

private:
    std::uint64_t m_stamp;
    std::int64_t m_tick;
};

}  // namespace engine::Time
