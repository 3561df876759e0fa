/*
 * Checks how the timer service counts time and when it calls back. Most tests register a timer,
 * feed frame lengths to UpdateAllTimers and compare what the callback noted with what the steps
 * add up to. The last two run engine frames instead and cover the one instance that Create and
 * Instance give out. The id returned by registering is the key for finding or removing a timer
 * later.
 */
#include "effects/timers/timer_manager.h"

#include <gmock/gmock.h>

#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "support/game/game_fixture.h"

namespace Framework {
namespace {

using ::testing::ElementsAre;

class FrameTimers : public support::GameFixture {
protected:
    engine::Handle<TimerManager> timers = TimerManager::Create();
    std::vector<float> rates;
    int calls = 0;
};

// With the last argument true the callback also hears the starting rate 0. Steps of 0.3 give 0.3,
// 0.6 and 0.9, and the next, 1.2, is held to 1.
TEST_F(FrameTimers, ASpanCallsBackEveryUpdateUntilItsEndAndIsThenGone) {
    const int id = timers->RegisterTimerTrigger(
        0, 1, [this](TimerObject& timer) { rates.push_back(timer.Rate()); }, true);
    EXPECT_EQ(id, 0);
    for (int i = 0; i < 5; ++i) {
        timers->UpdateAllTimers(0.3f);
    }
    EXPECT_THAT(rates, ElementsAre(0, 0.3f, 0.6f, 0.9f, 1));
    EXPECT_EQ(timers->GetTimerObject(id), nullptr);
    // Timer 0 is gone by now, yet the next one gets 1: its id is not handed out again.
    EXPECT_EQ(timers->RegisterDelayTimer(1, {}, false), 1);
}

TEST_F(FrameTimers, ASpanThatEndsBeforeItStartsCountsDown) {
    std::vector<bool> over;
    const int id = timers->RegisterTimerTrigger(
        1, 0.5f, [&](TimerObject& timer) { over.push_back(timer.IsOver()); }, false);
    for (int i = 0; i < 4; ++i) {
        timers->UpdateAllTimers(0.2f);
    }
    EXPECT_THAT(over, ElementsAre(false, false, true)) << "800 ms, 600 ms, and over at 400 ms";
    EXPECT_EQ(timers->GetTimerObject(id), nullptr);
}

TEST_F(FrameTimers, ADelayCallsBackOnceOnTheFirstUpdateAtItsEnd) {
    const int id = timers->RegisterDelayTimer(0.5f, [this](TimerObject&) { ++calls; }, false);
    timers->UpdateAllTimers(0.3f);
    EXPECT_EQ(calls, 0);
    timers->UpdateAllTimers(0.3f);
    // Elapsed time is 0.6 s and then 0.9 s: the first passes the end and calls, the second must
    // add nothing.
    timers->UpdateAllTimers(0.3f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(timers->RemoverTimer(id), nullptr);
}

TEST_F(FrameTimers, AnIntervalCallsBackAtMostOnceAnUpdateAndCarriesTheRest) {
    struct Case {
        float frame;
        std::vector<int> expected;
    };
    // At 0.05 s, four updates fill one interval of 0.2 s. At 0.45 s, two intervals pass within an
    // update, yet it makes one call.
    for (const auto& [frame, expected] : {Case{0.05f, {0, 0, 0, 1, 0, 0, 0, 1}}, Case{0.45f, {1, 1, 1, 1}}}) {
        std::vector<int> fired;
        int last = 0;
        const int id = timers->RegisterTimerTrigger(0, 100, 0.2f, [&](TimerObject&) { ++last; }, false);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            last = 0;
            timers->UpdateAllTimers(frame);
            fired.push_back(last);
        }
        EXPECT_EQ(fired, expected) << frame;
        // The callback refers to last, which dies with this pass of the loop, so the timer has to
        // go first.
        timers->RemoverTimer(id);
    }
}

TEST_F(FrameTimers, APausedTimerNeitherMovesNorCallsBack) {
    const int id = timers->RegisterTimerTrigger(0, 1, [this](TimerObject&) { ++calls; }, false);
    const auto timer = timers->GetTimerObject(id);
    timers->UpdateAllTimers(0.001f);
    EXPECT_EQ(timer->CurTick(), 1) << "1 ms reads as a second begun";
    timer->Pause();
    timers->UpdateAllTimers(0.5f);
    EXPECT_EQ(calls, 1);
    timer->Play();
    timers->UpdateAllTimers(0.5f);
    EXPECT_NEAR(timer->Rate(), 0.501f, 1e-4);
    timer->Reset();
    // The two updates that moved the timer make two of these calls; the third comes without an
    // update.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(timer->CurTick(), 0);
}

TEST_F(FrameTimers, TimersAddedOrRemovedByACallbackTakeEffectInThatUpdate) {
    std::vector<std::string> order;
    int doomed = -1;
    timers->RegisterTickTimer([&](TimerObject&) {
        order.push_back("first");
        if (order.size() == 1) {
            timers->RemoverTimer(doomed);
            timers->RegisterTickTimer([&](TimerObject&) { order.push_back("added"); });
        }
    });
    // The first callback holds doomed by reference, so it reads this id when the update runs.
    doomed = timers->RegisterTickTimer([&](TimerObject&) { order.push_back("doomed"); });
    timers->UpdateAllTimers(0.01f);
    timers->UpdateAllTimers(0.01f);
    EXPECT_THAT(order, ElementsAre("first", "added", "first", "added"));
}

TEST_F(FrameTimers, TheServiceStepsItsTimersWithTheFrames) {
    timers->RegisterDelayTimer(0.5f, [this](TimerObject&) { ++calls; }, false);
    support::RunFor(0.45);
    EXPECT_EQ(calls, 0);
    support::RunFor(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TimerManager::Create(), timers);
}

TEST_F(FrameTimers, ASecondServiceReplacesTheFirst) {
    const auto second = engine::Node::Create("Timers")->AddComponent<TimerManager>();
    EXPECT_EQ(TimerManager::Instance(), second);
    // The old service's handle is tested after a frame has run, while Instance already gave the
    // new one before it.
    support::RunFrames();
    EXPECT_FALSE(timers);
    EXPECT_EQ(TimerManager::Instance(), second);
}

}  // namespace
}  // namespace Framework
