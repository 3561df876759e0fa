#pragma once

#include <atomic>
#include <cstdint>

#include "engine/base/time.h"

namespace engine::Time {

namespace detail {

/// The simulated clock, which the ticker reads straight.
struct Simulation {
    /// Counts the changes of the simulated time with the top bit set, so that no reading of the machine's
    /// clock matches it; 0 while the clocks are the machine's.
    std::atomic<std::uint64_t> stamp;
    std::atomic<double> seconds;
};

extern constinit Simulation g_simulation;

/// The machine's coarse clock as the kernel last stored it, in nanoseconds, below 2^63.
std::uint64_t MachineCoarseStamp();

/// Changes whenever the coarse tick may have moved.
inline std::uint64_t CoarseStamp() {
    // Acquired, so that the seconds read after a new stamp are at least as new.
    const std::uint64_t simulated = g_simulation.stamp.load(std::memory_order_acquire);
    return simulated != 0 ? simulated : MachineCoarseStamp();
}

}  // namespace detail

/// CoarseTickMilliseconds for a loop that reads it after every piece of work, such as a frame's budget: the
/// tick is worked out anew only when the clock has moved since the last read, which the coarse clock does
/// once in a few milliseconds. Asking the machine's clock costs about as much as a small piece of work, so
/// it is asked at every kMachineReads-th read, and a read may give the tick of up to kMachineReads - 1 reads
/// before. The simulated clock is exact at every read. One thread at a time may use a ticker.
class CoarseTicker {
public:
    static constexpr int kMachineReads = 8;

    CoarseTicker() : m_stamp(detail::CoarseStamp()), m_tick(CoarseTickMilliseconds()) {}

    /// What CoarseTickMilliseconds gives now, or a few reads ago on the machine's clock.
    std::int64_t Read() {
        Advance();
        return m_tick;
    }

    /// Read into `tick`, for a loop that looks at the tick only when it may have moved: answers whether it
    /// may have since the read before, whose tick `tick` holds. Mostly it has not, and `tick` stays.
    bool ReadMoved(std::int64_t& tick) {
        if (!Advance()) [[likely]] {
            return false;
        }
        tick = m_tick;
        return true;
    }

private:
    /// Works the tick out anew when the clock has moved; answers whether it did.
    bool Advance() {
        // Acquired, so that the seconds read after a new stamp are at least as new.
        std::uint64_t stamp = detail::g_simulation.stamp.load(std::memory_order_acquire);
        if (stamp == 0) {
            // Counts down from kMachineReads to 0 and starts again, so one decrement and its test do.
            if (--m_reads_left != 0) [[likely]] {
                return false;
            }
            m_reads_left = kMachineReads;
            stamp = detail::MachineCoarseStamp();
        }
        if (stamp == m_stamp) [[likely]] {
            return false;
        }
        // Read after the stamp, so that the tick is never older than the stamp it is kept under.
        m_stamp = stamp;
        m_tick = CoarseTickMilliseconds();
        return true;
    }

    std::uint64_t m_stamp;
    std::int64_t m_tick;
    int m_reads_left = kMachineReads;
};

}  // namespace engine::Time
