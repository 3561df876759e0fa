#include "engine/base/time.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include <time.h>

#include "engine/base/coarse_ticker.h"
#include "engine/base/error.h"
#include "engine/base/immortal.h"

namespace engine::Time {
namespace {

/// What the clocks read at first: the least that is not 0 in milliseconds either.
constexpr double kOrigin = 0.001;
/// Keeps rounding from putting off a fixed step that is due exactly now.
constexpr double kFixedStepTolerance = 1e-6;

/// Shared by all threads.
struct Source {
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    /// The simulated wall clock minus the tick.
    std::atomic<std::int64_t> wall_offset = 0;
};

struct Frame {
    int count = 0;
    float scale = 1;
    double unscaled = kOrigin;
    double unscaled_delta = 0;
    double scaled = kOrigin;
    double scaled_delta = 0;
    double fixed = kOrigin;
    bool in_fixed_step = false;
};

constinit Frame g_frame;

/// Rounds half away from zero, as llround does, without its library call: the dispatch of every received
/// packet reads a tick. The part cut off is exact, for the whole part of a tick fits a double.
std::int64_t RoundToMilliseconds(double milliseconds) {
    const auto whole = static_cast<std::int64_t>(milliseconds);
    const double rest = milliseconds - static_cast<double>(whole);
    return whole + (rest >= 0.5 ? 1 : 0) - (rest <= -0.5 ? 1 : 0);
}

std::int64_t MachineWallMilliseconds() {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count();
}

/// The steady clock's reading as the kernel last stored it.
timespec CoarseNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return now;
}

}  // namespace

namespace detail {

// Constant-initialised, so that it may be read from any thread at any time, also at the end of the process.
constinit Simulation g_simulation{0, kOrigin};

std::uint64_t MachineCoarseStamp() {
    constexpr std::uint64_t kNanoseconds = 1'000'000'000;
    const timespec now = CoarseNow();
    return static_cast<std::uint64_t>(now.tv_sec) * kNanoseconds + static_cast<std::uint64_t>(now.tv_nsec);
}

}  // namespace detail

using detail::g_simulation;

double RealSeconds() {
    if (IsSimulated()) {
        return g_simulation.seconds;
    }
    const auto& source = Immortal<Source>();
    return kOrigin + std::chrono::duration<double>(std::chrono::steady_clock::now() - source.start).count();
}

float Now() {
    return static_cast<float>(g_frame.in_fixed_step ? g_frame.fixed : g_frame.scaled);
}

float Delta() {
    return g_frame.in_fixed_step ? kFixedDelta : static_cast<float>(g_frame.scaled_delta);
}

float Unscaled() {
    return static_cast<float>(g_frame.unscaled);
}

float UnscaledDelta() {
    return static_cast<float>(g_frame.unscaled_delta);
}

int FrameCount() {
    return g_frame.count;
}

float Scale() {
    return g_frame.scale;
}

void SetScale(float scale) {
    // Every scaled 0.02 s costs a fixed step, so a huge scale would stall the frame for good.
    constexpr float kMaxScale = 100;
    if (!(scale >= 0)) {
        throw ArithmeticError("the time scale cannot be {0}", scale);
    }
    g_frame.scale = std::min(scale, kMaxScale);
}

float Real() {
    return static_cast<float>(RealSeconds());
}

std::int64_t TickMilliseconds() {
    return RoundToMilliseconds(RealSeconds() * 1000);
}

std::int64_t CoarseTickMilliseconds() {
    if (IsSimulated()) {
        return TickMilliseconds();
    }
    const auto& source = Immortal<Source>();
    // The same clock as the steady one, as the kernel last stored it: no read of the processor's counter.
    const timespec now = CoarseNow();
    const std::chrono::nanoseconds since_start = std::chrono::seconds(now.tv_sec) +
                                                 std::chrono::nanoseconds(now.tv_nsec) -
                                                 source.start.time_since_epoch();
    // Just after the start the stored time may lie before it; no tick reads less than the first.
    constexpr std::int64_t kFirstTick = 1;
    return std::max(
        RoundToMilliseconds((kOrigin + std::chrono::duration<double>(since_start).count()) * 1000),
        kFirstTick);
}

std::int64_t WallMilliseconds() {
    if (IsSimulated()) {
        return Immortal<Source>().wall_offset + TickMilliseconds();
    }
    return MachineWallMilliseconds();
}

void Simulate() {
    if (IsSimulated()) {
        return;
    }
    const std::int64_t wall = WallMilliseconds();
    // Forgetting how long the start took makes simulated runs repeat exactly.
    g_simulation.seconds = g_frame.count == 0 ? kOrigin : RealSeconds();
    constexpr std::uint64_t kFirstStamp = std::uint64_t{1} << 63;
    g_simulation.stamp = kFirstStamp;
    SetSimulatedWallClock(wall);
}

bool IsSimulated() {
    return g_simulation.stamp != 0;
}

void Advance(double seconds) {
    if (!IsSimulated() || !(seconds >= 0)) {
        throw Error("only simulated time can be advanced, and only forward");
    }
    g_simulation.seconds += seconds;
    ++g_simulation.stamp;
}

void SetSimulatedWallClock(std::int64_t milliseconds) {
    Immortal<Source>().wall_offset = milliseconds - TickMilliseconds();
}

void Restart() {
    g_frame = Frame{};
    if (IsSimulated()) {
        g_simulation.seconds = kOrigin;
        // The stamp goes on counting: a ticker that read the clock before must see it move.
        ++g_simulation.stamp;
        SetSimulatedWallClock(MachineWallMilliseconds());
    }
}

void BeginFrame() {
    const double now = RealSeconds();
    ++g_frame.count;
    g_frame.in_fixed_step = false;
    g_frame.unscaled_delta = now - g_frame.unscaled;
    g_frame.unscaled = now;
    g_frame.scaled_delta = std::min<double>(g_frame.unscaled_delta, kMaxDelta) * g_frame.scale;
    g_frame.scaled += g_frame.scaled_delta;
}

bool NextFixedStep() {
    g_frame.in_fixed_step = g_frame.fixed + kFixedDelta <= g_frame.scaled + kFixedStepTolerance;
    if (g_frame.in_fixed_step) {
        g_frame.fixed += kFixedDelta;
    }
    return g_frame.in_fixed_step;
}

}  // namespace engine::Time
