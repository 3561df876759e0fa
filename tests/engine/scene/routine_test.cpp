/*
 * Checks when coroutines started on a component resume, what ends them and how an error reaches
 * those that wait for them. Coroutines of the fixture raise a shared count as they get past their
 * awaits, so a test starts one, runs frames and tells from the count how far it got.
 */
#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/base/time.h"
#include "probe.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"

namespace engine {
namespace {

using support::RunFrames;
using testing::ElementsAre;

class Routines : public testing::Test {
public:
    // Counts once before the first wait, so starting it already gives 1 and the number of resumes
    // is count - 1.
    Routine Count(Wait wait) {
        while (true) {
            ++count;
            co_await wait;
        }
    }

    // Run to its end it adds 2. Ended by its own action it adds 1, because the code up to the
    // second wait still runs.
    Routine DoBetweenFrames(std::function<void()> action) {
        co_await NextFrame();
        action();
        ++count;
        co_await NextFrame();
        ++count;
    }

    static Routine Fail() {
        co_await NextFrame();
        throw Error("failed");
    }

    // Takes the awaitable by value so that it lives in the coroutine frame across the suspension.
    // An exception out of the await skips the increment.
    template <class Awaitable>
    Routine CountAfter(Awaitable awaitable) {
        co_await std::move(awaitable);
        ++count;
    }

    support::LogCapture log;
    Handle<Probe> owner = Probe::Make("owner");
    int count = 0;
};

// At 0.25 s a frame, 0.45 s have passed only on the second frame, at 0.5 s, so 8 frames give 4
// resumes. A time scale of 0 stops Seconds but not RealSeconds.
TEST_F(Routines, EachWaitTakesItsTime) {
    const struct {
        Wait wait;
        float time_scale;
        int resumes;
    } cases[] = {
        {NextFrame(), 1, 8},    {Seconds(0), 1, 8},   {Seconds(0.45f), 1, 4},
        {Seconds(0.45f), 0, 0}, {EndOfFrame(), 1, 8}, {RealSeconds(0.45f), 0, 4},
    };
    for (const auto& [wait, time_scale, resumes] : cases) {
        Time::SetScale(time_scale);
        count = 0;
        const RoutineHandle routine = owner->StartRoutine(Count(wait));
        EXPECT_EQ(count, 1);
        RunFrames(8, 0.25);
        EXPECT_EQ(count - 1, resumes)
            << "kind " << static_cast<int>(wait.kind) << ", " << wait.seconds << " s";
        routine.Stop();
    }
}

TEST_F(Routines, OutliveDisablingButNotDeactivationWhileDelayedCallsOutliveBoth) {
    int calls = 0;
    const RoutineHandle routine = owner->StartRoutine(Count(NextFrame()));
    owner->CallRepeating(0, 0, [&] { ++calls; });
    owner->SetEnabled(false);
    RunFrames(2);
    owner->GetNode().SetActive(false);
    RunFrames(2);
    EXPECT_FALSE(owner->StartRoutine(Count(NextFrame())).IsRunning());
    DestroyNow(owner);
    RunFrames(2);

    // One from the start and 2 from the frames run while disabled. The repeated calls go on
    // through the 2 inactive frames as well, which makes 4.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(calls, 4);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(log.Count("cannot start"), 1);
}

TEST_F(Routines, OneThatEndsItselfGoesOnToItsNextWait) {
    const std::function<void()> ways[] = {
        [this] { owner->StopAllRoutines(); },
        [this] { DestroyNow(owner->GetNode()); },
    };
    for (const auto& way : ways) {
        count = 0;
        owner->StartRoutine(CountAfter(DoBetweenFrames(way)));
        RunFrames(3);
        EXPECT_EQ(count, 1);
    }
}

// The handle reads dead at once, yet the object can still be written to until the coroutine
// suspends.
TEST_F(Routines, OneThatDestroysItsOwnNodeWritesOnUntilItsNextWait) {
    owner->StartRoutine([](Probe& self) -> Routine {
        co_await NextFrame();
        DestroyNow(self.GetNode());
        self.scratch = 1;
        self.GetTransform().SetPosition({1, 2, 3});
        self.trace.push_back(Handle<Probe>(self) ? "alive" : "dead");
        co_await NextFrame();
        self.trace.push_back("resumed");
    }(*owner));
    RunFrames(3);
    const std::vector<std::string> last(Probe::trace.end() - 3, Probe::trace.end());
    EXPECT_THAT(last, ElementsAre("owner.disable", "owner.destroy", "dead"));
    EXPECT_FALSE(owner);
}

TEST_F(Routines, AnErrorIsLoggedOnceAndEndsTheWaitersThatDidNotAskToBeTold) {
    const RoutineHandle failing = owner->StartRoutine(Fail());
    const RoutineHandle waiters[] = {owner->StartRoutine(CountAfter(failing)),
                                     owner->StartRoutine(CountAfter(Fail()))};
    const RoutineHandle told[] = {owner->StartRoutine(CountAfter(Succeeds(failing))),
                                  owner->StartRoutine(CountAfter(Succeeds(Fail())))};
    RunFrames(2);

    EXPECT_EQ(count, 2);
    EXPECT_FALSE(waiters[0].IsRunning() || waiters[1].IsRunning());
    EXPECT_TRUE(told[0].HasSucceeded() && told[1].HasSucceeded());
    // Three Fail bodies ran, one shared and two private, with one entry each; the waiters add
    // none.
    EXPECT_THAT(log.Errors(), ElementsAre("failed", "failed", "failed"));
}

TEST_F(Routines, SeveralWaitForOneOperation) {
    struct Operation {
        bool done = false;
        bool IsDone() const { return done; }
    };
    const auto operation = MakeShared<Operation>();
    owner->StartRoutine(CountAfter(operation));
    owner->StartRoutine(CountAfter(operation));
    RunFrames(3);
    EXPECT_EQ(count, 0);

    operation->done = true;
    RunFrames();
    EXPECT_EQ(count, 2);
    // Already done, so the await does not suspend and the count rises without a frame.
    owner->StartRoutine(CountAfter(operation));
    EXPECT_EQ(count, 3);
}

// An empty Routine is finished when awaited, so the children run one after another inside
// StartRoutine.
Routine AwaitManyChildren(Routines& test) {
    for (int i = 0; i < 100'000; ++i) {
        co_await test.CountAfter(Routine());
    }
}

TEST_F(Routines, LongChainsFinishInOneFrameWithoutGrowingTheStack) {
    owner->StartRoutine(AwaitManyChildren(*this));
    EXPECT_EQ(count, 100'000);

    // Only this first link waits for a frame. Its end then runs through the 20,000 behind it
    // within that same frame.
    RoutineHandle last = owner->StartRoutine(CountAfter(NextFrame()));
    for (int i = 0; i < 20'000; ++i) {
        last = Node::Create("link")->GetTransform().StartRoutine(CountAfter(last));
    }
    RunFrames();
    EXPECT_TRUE(last.HasSucceeded());
}

}  // namespace
}  // namespace engine
