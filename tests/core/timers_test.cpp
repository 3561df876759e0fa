/*
 * Drives Scheduler, TimerComponent and MonoWithCallback frame by frame and checks which callbacks
 * ran, in what order and in which frame. A test makes the component on a fresh node, hands it
 * callbacks that write to a shared list of notes, and advances the engine in fixed steps. The
 * frame number goes up before the frame runs, so a note such as c@1 carries the frame its callback
 * ran in, and the expected lists follow from the delays measured against frames of 0.25 s.
 */
#include <gmock/gmock.h>

#include "core/timing/mono_with_callback.h"
#include "core/timing/scheduler.h"
#include "core/timing/timer_component.h"
#include "engine/base/error.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "support/game/game_fixture.h"

namespace GameCore {
namespace {

using testing::ElementsAre;

class Timers : public support::GameFixture {
protected:
    template <class T>
    static engine::Handle<T> Make() {
        return engine::Node::Create("timers")->AddComponent<T>();
    }

    /// Of a quarter of a second each.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++m_frame;
            support::RunFrames(1, 0.25);
        }
    }

    void Note(std::string_view name) { m_notes.push_back(engine::Format("{0}@{1}", name, m_frame)); }
    auto Noting(std::string name) {
        return [this, name](auto&&...) { Note(name); };
    }
    // Notes first and throws afterwards, so the list shows that the callback ran even though it
    // never returned normally.
    auto Raising(std::string name) {
        return [this, name](auto&&...) {
            Note(name);
            throw engine::Error("boom");
        };
    }

    int m_frame = 0;
    std::vector<std::string> m_notes;
};

TEST_F(Timers, TheSchedulerFiresNewestFirstAndThenRests) {
    const auto scheduler = Make<Scheduler>();
    scheduler->AddDelayCallback(0, Noting("a"));
    // Adds to the list while the scheduler is walking it. Even with a delay of -1, already past
    // due, the new entry waits for the next frame: added@2, not added@1.
    scheduler->AddDelayCallback(0, [&] { scheduler->AddDelayCallback(-1, Noting("added")); });
    scheduler->AddDelayCallback(0, Noting("c"));
    Step(3);
    EXPECT_FALSE(scheduler->Enabled());
    // Added after frame 3, so 0.25 s have passed in frame 4 and 0.5 s in frame 5, the first to
    // reach 0.3 s. The scheduler had disabled itself when its list ran empty, so adding must also
    // enable it again.
    scheduler->AddDelayCallback(0.3f, Noting("woken"));
    Step(2);
    EXPECT_THAT(m_notes, ElementsAre("c@1", "a@1", "added@2", "woken@5"));
}

TEST_F(Timers, ACallbackDueExactlyNowWaitsForTheClockToMove) {
    engine::Time::SetScale(0);
    const auto scheduler = Make<Scheduler>();
    scheduler->AddDelayCallback(0, Noting("due"));
    // With the scale at 0 the clock stands still for three frames and a delay of 0 is never
    // exceeded. Frame 4 moves the clock, and the callback fires there.
    Step(3);
    EXPECT_THAT(m_notes, ElementsAre());
    engine::Time::SetScale(1);
    Step(1);
    EXPECT_THAT(m_notes, ElementsAre("due@4"));
}

TEST_F(Timers, AScheduledCallbackThatRaisesFiresOnce) {
    const auto scheduler = Make<Scheduler>();
    scheduler->AddDelayCallback(0, Noting("older"));
    scheduler->AddDelayCallback(0, Raising("bad"));
    Step(4);
    // The newest goes first, and its exception ends the walk of frame 1, so the older one is
    // reached in frame 2. The raising entry must be off the list before it is called, or it would
    // be noted again in frames 2 to 4.
    EXPECT_THAT(m_notes, ElementsAre("bad@1", "older@2"));
}

TEST_F(Timers, ACleanupEndsTheWalkEvenWhenTheListIsRefilled) {
    const auto scheduler = Make<Scheduler>();
    scheduler->AddDelayCallback(0, Noting("dropped"));
    scheduler->AddDelayCallback(0, [&] {
        scheduler->CleanupScheduler();
        scheduler->AddDelayCallback(-1, Noting("new"));
    });
    Step(2);
    EXPECT_THAT(m_notes, ElementsAre("new@2"));
}

TEST_F(Timers, ATimerDropsItsOvershootAndCountsFiringsThatRaise) {
    const auto timers = Make<TimerComponent>();
    // Frames 1 to 3 add up to 0.75 s, past 0.6, and the 0.15 s left over is dropped, so the next
    // firings are in frames 6 and 9. Carried over, it would bring them to frames 5 and 8. Thirteen
    // frames leave room for a fourth firing, which the count of 3 forbids.
    EXPECT_EQ(timers->StartTimer(0.6f, 3, Noting("t")), 1);
    timers->StartTimer(0, 1, Raising("bad"));
    Step(13);
    EXPECT_THAT(m_notes, ElementsAre("bad@1", "t@3", "t@6", "t@9"));
    EXPECT_EQ(timers->StartTimer(1, 1, nullptr), 3);
}

TEST_F(Timers, TimerCallbacksMayStopAndStartTimers) {
    const auto timers = Make<TimerComponent>();
    const std::uint32_t endless = timers->StartTimer(0, 0, Noting("endless"));
    Step(2);
    timers->StopTimer(endless);
    timers->StopTimer(99);
    timers->StartTimer(0, 0, [&](std::uint32_t) {
        timers->StopAllTimers();
        // A hundred new timers make the list grow while one of its own callbacks is running, so
        // the walk must not rely on where the entries were stored. The timer started last still
        // waits for frame 4.
        for (int i = 0; i < 100; ++i) {
            timers->StartTimer(100, 1, nullptr);
        }
        timers->StartTimer(0, 1, Noting("new"));
    });
    timers->StartTimer(0, 0, Noting("stopped"));
    Step(3);
    EXPECT_THAT(m_notes, ElementsAre("endless@1", "endless@2", "new@4"));
}

TEST_F(Timers, ADelayedCallbackRepeatsInUnscaledTime) {
    engine::Time::SetScale(0);
    const auto delayed = Make<MonoWithCallback>();
    EXPECT_FALSE(delayed->Enabled());
    const auto note_argument = [this](const engine::Values& args) { Note(args.at(0).ToString()); };
    // Two frames make 0.5 s, the first sum past 0.4, hence x@2, x@4 and x@6. The game clock is
    // stopped, so the delay must count unscaled time.
    delayed->StartDelayCallback(0.4f, note_argument, 3, {"x"});
    Step(9);
    EXPECT_FALSE(delayed->HasDelayCallback());

    delayed->StartDelayCallback(100, note_argument, {"now"});
    delayed->CallDelayCallback();
    // The first call fires the callback at once and uses it up, so this second one finds nothing
    // to fire.
    delayed->CallDelayCallback();
    EXPECT_FALSE(delayed->Enabled());
    EXPECT_THAT(m_notes, ElementsAre("x@2", "x@4", "x@6", "now@9"));
}

}  // namespace
}  // namespace GameCore
