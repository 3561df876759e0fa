/*
 * Covers services that are shared by the whole process: time, the log, the main thread's queue and
 * random numbers. RunFrame moves the simulated clock, begins a frame and then drains its fixed
 * steps, and the time tests depend on that order. Tests that use a second thread join it before
 * they deliver or run what it left, so the outcome does not hang on timing.
 */
#include <cmath>
#include <set>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/coarse_ticker.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "support/engine/log_capture.h"

namespace engine {
namespace {

using testing::ElementsAre;

/// Gives the number of fixed steps in it.
int RunFrame(double seconds) {
    Time::Advance(seconds);
    Time::BeginFrame();
    int steps = 0;
    // During a fixed step Delta reports the fixed length; once NextFixedStep gives false it
    // reports the frame's own delta again.
    for (; Time::NextFixedStep(); ++steps) {
        EXPECT_EQ(Time::Delta(), Time::kFixedDelta);
    }
    return steps;
}

TEST(Time, NeverReadsZero) {
    Time::Simulate();
    RunFrame(0);
    EXPECT_GT(Time::Now(), 0);
    EXPECT_GT(Time::TickMilliseconds(), 0);
    EXPECT_EQ(Time::Unscaled(), Time::Real());
}

TEST(Time, TickRoundsToTheNearestMillisecond) {
    Time::Simulate();  // at the origin, 1 ms
    struct Case {
        double step;
        std::int64_t tick;
    };
    // The steps add up from 1 ms: 1.4 reads as 1, 1.6 as 2, 2.7 as 3, 3.1999 as 3 and 3753.6999 as
    // 3754.
    for (const auto [step, tick] :
         {Case{0.0004, 1}, Case{0.0002, 2}, Case{0.0011, 3}, Case{0.0004999, 3}, Case{3.7505, 3754}}) {
        Time::Advance(step);
        const double milliseconds = Time::RealSeconds() * 1000;
        EXPECT_EQ(Time::TickMilliseconds(), tick) << milliseconds;
        EXPECT_EQ(Time::TickMilliseconds(), std::llround(milliseconds)) << milliseconds;
    }
}

TEST(Time, CoarseTickLagsTheTickByLessThanTheKernelsTick) {
    for (int read = 0; read < 1000; ++read) {
        const std::int64_t before = Time::TickMilliseconds();
        const std::int64_t coarse = Time::CoarseTickMilliseconds();
        const std::int64_t after = Time::TickMilliseconds();
        ASSERT_GE(coarse, 1);
        // The kernel's tick is at most 10 ms, and rounding may put either read one millisecond off.
        ASSERT_LE(coarse, after + 1);
        ASSERT_GE(coarse, before - 11);
    }
    Time::Simulate();
    Time::Advance(0.0125);
    EXPECT_EQ(Time::CoarseTickMilliseconds(), Time::TickMilliseconds());
}

TEST(Time, ACoarseTickerReadsWhatTheCoarseTickReadsOnEitherClock) {
    // On the machine's clock a read gives the tick of at most kMachineReads - 1 reads before.
    constexpr int kBehind = Time::CoarseTicker::kMachineReads - 1;
    // Filled with a read from before the ticker exists, so the first rounds have an entry kBehind
    // places back to compare with.
    std::vector<std::int64_t> befores(kBehind, Time::CoarseTickMilliseconds());
    Time::CoarseTicker ticker;
    for (int read = 0; read < 1000; ++read) {
        befores.push_back(Time::CoarseTickMilliseconds());
        const std::int64_t tick = ticker.Read();
        const std::int64_t after = Time::CoarseTickMilliseconds();
        ASSERT_GE(tick, befores[befores.size() - 1 - kBehind]) << read;
        ASSERT_LE(tick, after) << read;
    }
    // The ticker has just been reading the machine's clock and must follow the simulated one from
    // its very next read.
    Time::Simulate();
    // A step too small to move the tick, none at all, and one that carries it over.
    for (const double step : {0.0, 0.0004, 0.0, 0.0002, 0.0011, 3.7505}) {
        Time::Advance(step);
        EXPECT_EQ(ticker.Read(), Time::CoarseTickMilliseconds()) << step;
    }
}

TEST(Time, ScalesAndCapsOnlyScaledTime) {
    Time::Simulate();
    Time::SetSimulatedWallClock(5000);
    Time::SetScale(0.5f);
    // The cap comes before the scale: ten seconds become kMaxDelta, then half of it, and eight
    // fixed steps fit in that. The unscaled delta and the wall clock still see all ten seconds, so
    // 5000 ms becomes 15000.
    EXPECT_EQ(RunFrame(10), 8);
    EXPECT_FLOAT_EQ(Time::Delta(), Time::kMaxDelta / 2);
    EXPECT_FLOAT_EQ(Time::UnscaledDelta(), 10);
    EXPECT_EQ(Time::WallMilliseconds(), 15000);

    Time::SetScale(0);
    // The new scale acts from the next frame on; Delta keeps the value this frame began with.
    EXPECT_GT(Time::Delta(), 0);
    EXPECT_EQ(RunFrame(1), 0);
    EXPECT_THROW(Time::SetScale(-1), Error);
}

TEST(Time, FramesOfOneFixedStepDoNotDrift) {
    Time::Simulate();
    for (int frame = 0; frame < 10000; ++frame) {
        ASSERT_EQ(RunFrame(0.02), 1) << frame;
    }
}

TEST(Log, ListenersNeitherHearThemselvesNorStopOthers) {
    // The count is the process's, and earlier tests in it may have logged errors.
    const int errors_before = LoggedErrorCount();
    Logged().Add([](const LogEntry&) { throw Error("listener failed"); });
    const support::LogCapture log;
    LogError("first {0}", 1);
    EXPECT_THAT(log.Errors(), ElementsAre("first 1"));
    // One error is the test's own, and the other is logged for the listener that threw.
    EXPECT_EQ(LoggedErrorCount() - errors_before, 2);
}

TEST(Log, OtherThreadsAreHeardOnDelivery) {
    const support::LogCapture log;
    std::thread([] { LogWarning("from afar"); }).join();
    EXPECT_EQ(log.Count("afar"), 0);
    DeliverThreadLogs();
    DeliverThreadLogs();
    EXPECT_EQ(log.Count("afar"), 1);
}

TEST(MainThread, RunsPostedActionsInOrderPastErrors) {
    std::string trace;
    std::thread([&] {
        PostToMainThread([&] {
            trace += 'a';
            // Posted from within a run, so it waits for the next one: the first run gives "ab" and
            // the second adds the "c".
            PostToMainThread([&] { trace += 'c'; });
            throw Error("failed");
        });
        PostToMainThread([&] { trace += 'b'; });
    }).join();
    RunPostedActions();
    EXPECT_EQ(trace, "ab");
    RunPostedActions();
    EXPECT_EQ(trace, "abc");
}

TEST(Random, KeepsToItsRangeAndRepeatsWithItsSeed) {
    const auto draw = [](int low, int high) {
        Random::Seed(7);
        std::set<int> seen;
        for (int i = 0; i < 100; ++i) {
            seen.insert(Random::Range(low, high));
        }
        return seen;
    };
    // The first bound is included and the second is not, whichever is larger: (1, 4) gives 1 to 3,
    // and (4, 1) gives 2 to 4. Equal bounds give that bound.
    EXPECT_THAT(draw(1, 4), ElementsAre(1, 2, 3));
    EXPECT_THAT(draw(4, 1), ElementsAre(2, 3, 4));
    EXPECT_THAT(draw(5, 5), ElementsAre(5));
    EXPECT_EQ(draw(INT32_MIN, INT32_MAX), draw(INT32_MIN, INT32_MAX));
}

}  // namespace
}  // namespace engine
