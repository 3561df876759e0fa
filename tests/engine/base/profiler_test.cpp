/*
 * Drives the profiler on simulated time, so the measured seconds come from Time::Advance and not
 * from the machine. While the profiler is on, scopes record into the current frame, and BeginFrame
 * closes that frame and makes it readable through LastFrame. The switches are static and outlive a
 * test, so the fixture sets them before and after each one.
 */
#include "engine/base/profiler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/time.h"
#include "support/engine/log_capture.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> Names(const std::vector<Profiler::Sample>& samples) {
    std::vector<std::string> names;
    for (const Profiler::Sample& sample : samples) {
        names.push_back(sample.name);
    }
    return names;
}

class ProfilerTest : public testing::Test {
protected:
    void SetUp() override {
        Time::Simulate();
        // Switching off also drops what was recorded, so a test starts with an empty last frame.
        Profiler::SetEnabled(false);
        ProfilerSample::Init(true, true);
    }
    void TearDown() override {
        Profiler::SetEnabled(false);
        ProfilerSample::Init(true, true);
    }
};

TEST_F(ProfilerTest, NestedSamplesAreCountedAndTimedPerNameForTheLastFrame) {
    Profiler::SetEnabled(true);
    Profiler::BeginFrame();
    for (int i = 0; i < 2; ++i) {
        const Profiler::Scope outer("Outer");
        Time::Advance(0.25);
        {
            const Profiler::Scope inner("Inner");
            Time::Advance(0.5);
        }
    }
    EXPECT_THAT(Profiler::LastFrame(), IsEmpty()) << "the frame is not over yet";
    Profiler::BeginFrame();

    const std::vector<Profiler::Sample>& samples = Profiler::LastFrame();
    // Samples stand in the order of opening: Outer closes after Inner and still comes first.
    ASSERT_THAT(Names(samples), ElementsAre("Outer", "Inner"));
    EXPECT_EQ(samples[0].count, 2);
    // Both rounds add up under one name, and the time of a sample includes the samples inside it:
    // 2 x (0.25 + 0.5) = 1.5.
    EXPECT_NEAR(samples[0].seconds, 1.5, 1e-9);
    EXPECT_EQ(samples[0].depth, 0);
    EXPECT_EQ(samples[1].count, 2);
    EXPECT_NEAR(samples[1].seconds, 1.0, 1e-9);
    EXPECT_EQ(samples[1].depth, 1);
    EXPECT_EQ(samples[1].parent, "Outer");

    Profiler::BeginFrame();
    EXPECT_THAT(Profiler::LastFrame(), IsEmpty()) << "each frame starts afresh";
}

TEST_F(ProfilerTest, NothingIsRecordedWhileOffAndSwitchingOffForgets) {
    Profiler::BeginFrame();
    {
        const Profiler::Scope sample("Off");
    }
    Profiler::SetEnabled(true);
    // Ends the frame in which the scope ran while the profiler was off, so nothing of it may
    // appear.
    Profiler::BeginFrame();
    EXPECT_THAT(Profiler::LastFrame(), IsEmpty());

    {
        const Profiler::Scope sample("On");
    }
    Profiler::BeginFrame();
    EXPECT_THAT(Names(Profiler::LastFrame()), ElementsAre("On"));

    {
        // Open across the switch: it ends quietly, and a new run does not see it.
        const Profiler::Scope open("Open");
        Profiler::SetEnabled(false);
        EXPECT_THAT(Profiler::LastFrame(), IsEmpty());
        Profiler::SetEnabled(true);
    }
    Profiler::BeginFrame();
    EXPECT_THAT(Profiler::LastFrame(), IsEmpty());
}

TEST_F(ProfilerTest, AnOuterSampleClosesTheOnesLeftOpenInsideIt) {
    Profiler::SetEnabled(true);
    auto inner = std::make_unique<Profiler::Scope>("Waiting");
    {
        const Profiler::Scope outer("Outer");
        Time::Advance(1);
    }
    inner.reset();  // Already closed with the sample it was opened in.
    Profiler::BeginFrame();
    const std::vector<Profiler::Sample>& samples = Profiler::LastFrame();
    ASSERT_THAT(Names(samples), ElementsAre("Waiting", "Outer"));
    EXPECT_EQ(samples[0].count, 1);
    EXPECT_EQ(samples[1].count, 1);
}

TEST_F(ProfilerTest, TheSampleWrapperFollowsItsTwoSwitches) {
    struct Case {
        bool sample;
        bool format;
        std::vector<std::string> names;
    };
    // The second switch decides whether the second argument is appended to the name: "GC" with
    // "GC" gives GC_GC when it is on and plain GC when it is off. With the first switch off
    // nothing is recorded, even though the second is on.
    for (const Case& test : {Case{true, true, {"GC_GC", "CollectResourceCanvas_GC"}},
                             Case{true, false, {"GC", "CollectResourceCanvas"}}, Case{false, true, {}}}) {
        Profiler::SetEnabled(true);
        ProfilerSample::Init(test.sample, test.format);
        {
            const ProfilerSample outer("GC", "GC");
            const ProfilerSample inner("CollectResourceCanvas", "GC");
        }
        Profiler::BeginFrame();
        EXPECT_EQ(Names(Profiler::LastFrame()), test.names) << test.sample << test.format;
        // Forgets the recorded frame, so the next case cannot pass or fail on these names.
        Profiler::SetEnabled(false);
    }
}

TEST_F(ProfilerTest, LogsTheLastFrameOnceASecondWhileOn) {
    const support::LogCapture log;
    Profiler::SetEnabled(true);
    // Fourteen frames of 0.25 s make 3.5 s, which gives three lines at one a second. A line
    // describes the last frame alone, so it shows one call of 250 ms and not the sum of a second.
    for (int frame = 0; frame < 14; ++frame) {
        {
            const Profiler::Scope sample("Step");
            Time::Advance(0.25);
        }
        Profiler::BeginFrame();
    }
    EXPECT_EQ(log.Count("Profiler: Step 1x 250.000ms"), 3);
}

}  // namespace
}  // namespace engine
