/*
 * Tests the state machines of a creature, the component that selects and runs one of them, and the
 * messages passed between creatures. The fixture starts creature 10 in "idle" on machine 0 with an
 * empty log; a test then changes state, machine or time and compares the log with the expected
 * order of callbacks. Messages are counted by reference and return to a static pool, so the
 * message tests also follow who still holds one. Frames have to be run before updates and queued
 * messages show an effect.
 */
#include "control/ai/ai_state_manager.h"

#include <functional>

#include <gmock/gmock.h>

#include "ai_fixture.h"
#include "control/ai/ai_message.h"
#include "control/ai/ai_state_manager_behavior.h"
#include "engine/base/error.h"
#include "engine/base/time.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"

namespace GameState::AI::testing_ai {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class AIStateMachines : public AIFixture {
protected:
    AIStateMachines() {
        creature = Make(10);
        StartIdle(*creature);
    }

    AIStateManagerBehavior& AI() const { return *creature->AIState(); }
    NotingMachine& Machine() const { return creature->Machine(0); }

    engine::Handle<AICreature> creature;
};

TEST_F(AIStateMachines, StartingRunsTheStateEveryFrameAndStartingItAgainChangesNothing) {
    Make(11)->StartAI("", 0);
    EXPECT_EQ(creature->CurrentAIState(), "idle");
    EXPECT_TRUE(AI().Enabled());
    support::RunFrames(2);
    EXPECT_THAT(creature->log, ElementsAre("update idle", "update idle"));

    creature->log.clear();
    // The index -1 means the machine already selected. Asking for the state it is in returns
    // false, without a second Leave or Enter.
    EXPECT_FALSE(creature->StartAI("idle", -1));
    EXPECT_THAT(creature->log, IsEmpty());

    support::LogCapture log;
    // An unknown name is refused before the current state is left, so "idle" stays in charge.
    EXPECT_FALSE(creature->StartAI("nowhere", -1));
    EXPECT_THAT(log.Warnings(), ElementsAre("Unable to find state nowhere"));
    EXPECT_EQ(creature->CurrentAIState(), "idle");

    EXPECT_TRUE(AI().ChangeState("chase", {}));
    EXPECT_THAT(creature->log, ElementsAre("leave idle to chase", "enter chase from idle"));
}

TEST_F(AIStateMachines, LeavingTheLastStateKeepsTheMachineForTheNextStart) {
    // No next state means leave and stop. The machine remains selected, which is why HasAIRunning
    // is still true while the component is disabled and no module counts as running.
    EXPECT_TRUE(AI().ChangeState(std::nullopt, {}));
    EXPECT_THAT(creature->log, ElementsAre("leave idle to none", "stop"));
    EXPECT_TRUE(AI().HasAIRunning());
    EXPECT_EQ(Machine().CurrentStateName(), std::nullopt);
    EXPECT_FALSE(AI().Enabled());
    EXPECT_EQ(creature->HasAIModuleRunning(), -1);

    creature->log.clear();
    // -1 still finds machine 0 here. The machine had stopped, so "start" is noted again ahead of
    // the entry.
    EXPECT_TRUE(creature->StartAI("chase", -1));
    EXPECT_THAT(creature->log, ElementsAre("start", "enter chase from none"));
    EXPECT_EQ(creature->HasAIModuleRunning(), 0);
}

TEST_F(AIStateMachines, ChangingTheMachineStopsTheCurrentOneWithoutTellingTheScripts) {
    const lua::Table table = EventTable();
    creature->SetLuaTable(table);
    // Machine 0 is already selected, so without the second argument nothing happens. With true,
    // the same call stops the machine, yet leaves it selected with no state.
    EXPECT_FALSE(AI().ChangeManager(0, false));
    EXPECT_THAT(creature->log, IsEmpty());

    EXPECT_TRUE(AI().ChangeManager(0, true));
    EXPECT_THAT(creature->log, ElementsAre("leave idle to none", "stop"));
    EXPECT_EQ(AI().CurrentAIManagerIndex, 0);
    EXPECT_EQ(Machine().CurrentStateName(), std::nullopt);
    EXPECT_FALSE(AI().Enabled());

    ASSERT_TRUE(creature->StartAI("idle", 1));
    // Selecting -1 leaves no machine at all, so the StartAI below, which asks for the current one,
    // has nothing to start and returns false.
    EXPECT_TRUE(AI().ChangeManager(-1, false));
    EXPECT_FALSE(AI().HasAIRunning());
    EXPECT_FALSE(creature->StartAI("idle", -1));
    EXPECT_EQ(Heard(table), "");
}

TEST_F(AIStateMachines, AMachineThatGivesUpGoesToItsErrorStateOrStopsAndTellsTheScripts) {
    const lua::Table table = EventTable();
    creature->SetLuaTable(table);
    // With an error state named, giving up is an ordinary state change and the scripts hear
    // nothing. The second machine has no such name, so it stops, is deselected and raises one
    // event.
    Machine().mErrorLeaveStateName = "error";
    Machine().ErrorLeaveState();
    EXPECT_EQ(creature->CurrentAIState(), "error");
    EXPECT_EQ(Heard(table), "");

    ASSERT_TRUE(creature->StartAI("idle", 1));
    NotingMachine& second = creature->Machine(1);
    second.State("idle").on_update = [&second] { second.ErrorLeaveState(); };
    // Two frames run but only one event is heard: the first update stops the machine and disables
    // the component.
    support::RunFrames(2);
    EXPECT_EQ(Heard(table), "0 4 1");
    EXPECT_FALSE(AI().HasAIRunning());
    EXPECT_FALSE(AI().Enabled());
    EXPECT_EQ(AI().CurrentAIManagerIndex, -1);
}

TEST_F(AIStateMachines, AStateMayChangeStateOrStopTheMachineFromItsEntryAndItsUpdate) {
    NotingState& chase = Machine().State("chase");
    // The entry of "chase" changes state while the outer ChangeState is still under way. The outer
    // call returns true all the same, so its result does not prove that "chase" is the current
    // state.
    chase.on_enter = [this] { AI().ChangeState("error", {}); };
    EXPECT_TRUE(AI().ChangeState("chase", {.name = "idle"}));
    EXPECT_EQ(Machine().CurrentStateName(), "error");
    // The second "idle" is the name from the arguments. The nested change passes empty arguments,
    // so the entry into "error" has no such ending.
    EXPECT_THAT(creature->log, ElementsAre("leave idle to chase", "enter chase from idle idle",
                                           "leave chase to error", "enter error from chase"));

    creature->log.clear();
    // StopAI is called from within the update it stops, and the second frame brings no further
    // update. Unlike a change to no state, it also deselects the machine.
    Machine().State("error").on_update = [this] { creature->StopAI(); };
    support::RunFrames(2);
    EXPECT_THAT(creature->log, ElementsAre("update error", "leave error to none", "stop"));
    EXPECT_FALSE(AI().HasAIRunning());
}

TEST_F(AIStateMachines, ANameIsRegisteredOnce) {
    std::vector<std::string> log;
    const auto state = engine::MakeShared<NotingState>(log);
    EXPECT_THROW(Machine().AddState("idle", state), engine::KeyError);
    // The name is given only on a successful registration; the rejected state stays unnamed.
    EXPECT_EQ(state->GetName(), "");
}

TEST_F(AIStateMachines, ARefusedPreconditionKeepsTheCurrentStateAndRaisesTheFlag) {
    Machine().State("chase").allow = false;
    EXPECT_FALSE(AI().ChangeState("chase", {}));
    // The flag outlasts the failed call and stays up until it is cleared by hand.
    EXPECT_TRUE(Machine().PreConditionError());
    EXPECT_EQ(Machine().CurrentStateName(), "idle");
    EXPECT_THAT(creature->log, IsEmpty());
    Machine().ClearPreConditionError();
    EXPECT_FALSE(Machine().PreConditionError());
}

TEST_F(AIStateMachines, PausingKeepsStateAndTimersWhereTheyWere) {
    creature->PauseAI();
    support::RunFor(1);
    EXPECT_THAT(creature->log, IsEmpty());
    EXPECT_EQ(creature->CurrentAIState(), std::nullopt);
    // Starts at a value that is neither expected result, which shows that the call overwrites it:
    // -1 while paused, 0 after resuming.
    int index = 5;
    EXPECT_EQ(creature->GetAIExectureState(index), GameLogic::eAIExectureState::eNotRunning);
    EXPECT_EQ(index, -1);

    creature->ResumeAI();
    EXPECT_EQ(creature->GetAIExectureState(index), GameLogic::eAIExectureState::eNotSet);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(creature->CurrentAIState(), "idle");
}

TEST_F(AIStateMachines, AForcedUpdateRunsWhilePausedAndCountsAndOptionsReachTheirMachine) {
    creature->PauseAI();
    AI().ForceUpdate();
    EXPECT_THAT(creature->log, ElementsAre("update idle"));

    // Only the current machine's count is set; a repeating machine breaks once it is used up.
    Machine().Breakable = true;
    // Machine 1 is not the current one, so its count is ignored and nothing is used up yet.
    AI().SetManagerExecutionCount(1, 0);
    EXPECT_FALSE(Machine().NeedBreak());
    AI().SetManagerExecutionCount(0, 0);
    EXPECT_EQ(Machine().mExecutionCount, 0);
    EXPECT_TRUE(Machine().NeedBreak());

    creature->SetAIOption(1, AIDefines::option_aggressive, 1);
    // There is no machine 5; the call has to pass without effect on the other two.
    creature->SetAIOption(5, AIDefines::option_aggressive, 1);
    EXPECT_EQ(creature->Machine(1).GetAIOption(AIDefines::option_aggressive), 1);
    EXPECT_EQ(Machine().GetAIOption(AIDefines::option_aggressive), 0);

    AI().SetPreferedTargetID({4, 5});
    EXPECT_EQ(AI().PreferedTargetID(), std::vector<std::int32_t>({4, 5}));
    AI().SetPreferedTargetID({});
    EXPECT_EQ(AI().PreferedTargetID(), std::nullopt);
}

TEST_F(AIStateMachines, TheFirstTickAfterEntryFiresAndTheNextOnceTheIntervalHasPassed) {
    NotingState& idle = Machine().State("idle");
    EXPECT_TRUE(idle.IsNextTick(0.45f));
    std::string ticks;
    // One character is added per frame. The call that fires adds no time of its own, so the next
    // five calls refill the accumulator and the ticks fall on frames 5 and 11, six frames apart
    // rather than five.
    for (int frame = 0; frame < 14; ++frame) {
        support::RunFrames(1, 0.1);
        ticks += idle.IsNextTick(0.45f) ? "T" : ".";
    }
    // 0.1 s a frame: the accumulator passes 0.45 at its fifth addition, and fires at the call after.
    EXPECT_EQ(ticks, ".....T.....T..");
}

TEST_F(AIStateMachines, ArgumentsFromScriptsAreANameAndAPoint) {
    // A text in place of a coordinate fails the cast, and a fourth value is out of range. Both
    // throw before the state changes, so "idle" is still current below.
    EXPECT_THROW(creature->StartAI_WithParam("chase", -1, {"idle", "far", 2.0f}), engine::CastError);
    EXPECT_THROW(creature->StartAI_WithParam("chase", -1, {"idle", 1, 2, 3}), engine::IndexError);
    EXPECT_EQ(creature->CurrentAIState(), "idle");

    const AIArgs args = AIArgs::FromValues({"idle", 1, 2.5f});
    EXPECT_EQ(args.name, "idle");
    EXPECT_EQ(args.Point(), engine::Vector2(1, 2.5f));
    EXPECT_EQ(AIArgs::FromValues({7, 1}).Count(), 2);
    // Two values hold no complete point, so Point falls back to (-1, -1), though Count still
    // reports both.
    EXPECT_EQ(AIArgs::FromValues({7, 1}).Point(), engine::Vector2(-1, -1));
    EXPECT_TRUE(AIArgs::FromValues({}).Empty());

    EXPECT_TRUE(creature->StartAI_WithParam("chase", -1, {"idle", 1, 2}));
    EXPECT_THAT(creature->log, ElementsAre("leave idle to chase", "enter chase from idle idle"));
}

// Messages.

class AIMessages : public AIStateMachines {
protected:
    void Send(const engine::Shared<AIMessage>& message) { AI().OnRecvAIMessage(message); }
    /// Past one message tick.
    static void Tick() { support::RunFrames(5); }
};

TEST_F(AIMessages, ADelayedMessageWaitsAndAnOldOneIsDroppedUnoffered) {
    const engine::Shared<AIMessage> later = AIMessage::AwareEnemy(3);
    // The delay is a point in time on the game clock, not a duration, so the current time has to
    // be added.
    later->delay = engine::Time::Now() + 1;
    Send(later);
    // Gives back only the sender's reference. The machine took its own when it kept the message,
    // so the message stays alive in its queue.
    AIMessage::Release(later);
    Tick();
    EXPECT_EQ(Machine().PendingMessageCount(), 1);
    support::RunFor(1);
    EXPECT_EQ(Machine().PendingMessageCount(), 0);
    EXPECT_THAT(creature->log, testing::Contains("message 0 to idle"));

    creature->log.clear();
    const engine::Shared<AIMessage> old = AIMessage::AlarmArea(9, 0.5f);
    // The pool gave the first one back, with its delay cleared.
    EXPECT_EQ(old, later);
    EXPECT_EQ(old->delay, 0);
    // Makes the message six seconds old. It leaves the queue without being offered, and its last
    // reference takes it back to the pool, reset and with a count of 1 for the next user.
    old->timeStamp -= 6;
    Send(old);
    AIMessage::Release(old);
    Tick();
    EXPECT_EQ(Machine().PendingMessageCount(), 0);
    EXPECT_THAT(creature->log, testing::Not(testing::Contains("message 3 to idle")));
    EXPECT_EQ(AIMessage::sMessagePool().size(), 1);
    EXPECT_EQ(old->refCount, 1);
    EXPECT_THAT(old->args, IsEmpty());
}

TEST_F(AIMessages, AnUnhandledMessageStaysForTheNextTick) {
    Machine().State("idle").handles = false;
    const engine::Shared<AIMessage> message = AIMessage::CallForHelp(eAIMessageType::eRequestLowHP, 4);
    Send(message);
    AIMessage::Release(message);
    Tick();
    Tick();
    EXPECT_EQ(Machine().PendingMessageCount(), 1);
    // The one reference left is the machine's; offering the message twice has neither added nor
    // released any.
    EXPECT_EQ(message->refCount, 1);
}

TEST_F(AIMessages, AStateThatDropsTheMessagesWhileTakingOneReleasesEachOnceAndOffersNoMore) {
    // Stopping the machine, or only dropping its messages while the state stays.
    const std::function<void()> drops[] = {[this] { creature->StopAI(); }, [this] { Machine().FiniAI(); }};
    for (const std::function<void()>& drop : drops) {
        ASSERT_TRUE(creature->StartAI("idle", 0));
        // The hook empties the queue while the machine is still delivering its first message. The
        // second must then not be offered, and the first must not be released again when its
        // handler returns.
        Machine().State("idle").on_message = drop;
        for (int i = 0; i < 2; ++i) {
            const engine::Shared<AIMessage> message = AIMessage::AwareEnemy(i);
            Send(message);
            AIMessage::Release(message);
        }
        creature->log.clear();
        Tick();
        EXPECT_EQ(Machine().PendingMessageCount(), 0);
        // Both passes expect two pooled messages, because the second pass takes the same two out
        // again. A double release would upset this number or the counts below.
        EXPECT_EQ(AIMessage::sMessagePool().size(), 2);
        for (const engine::Shared<AIMessage>& message : AIMessage::sMessagePool()) {
            EXPECT_EQ(message->refCount, 1);
        }
        EXPECT_EQ(std::ranges::count(creature->log, "message 0 to idle"), 1);
    }
}

TEST_F(AIMessages, ABroadcastServesEveryTeamButTheSenderAndReleasesTheSendersReferenceOnce) {
    const engine::Handle<AICreature> mate = Make(20);
    mate->SetTeamID(1);
    StartIdle(*mate);
    const engine::Handle<AICreature> stranger = Make(30);
    stranger->SetTeamID(3);
    StartIdle(*stranger);

    const engine::Shared<AIMessage> message = AIMessage::AwareEnemy(7);
    // Team -1 addresses every team. BroadCast releases the sender's reference itself, so the count
    // goes from 1 to 3 with two receivers and ends at 2; a Release by the caller would be one too
    // many.
    AIMessageManager::Instance().BroadCast(-1, message, AI());
    EXPECT_EQ(Machine().PendingMessageCount(), 0);
    EXPECT_EQ(mate->Machine(0).PendingMessageCount(), 1);
    EXPECT_EQ(stranger->Machine(0).PendingMessageCount(), 1);
    EXPECT_EQ(message->refCount, 2);

    const engine::Shared<AIMessage> to_team = AIMessage::AwareEnemy(8);
    AIMessageManager::Instance().BroadCast(1, to_team, {});
    EXPECT_EQ(mate->Machine(0).PendingMessageCount(), 2);
    EXPECT_EQ(stranger->Machine(0).PendingMessageCount(), 1);

    // A stopped component has left its team.
    mate->StopAI();
    AIMessageManager::Instance().BroadCast(1, AIMessage::AwareEnemy(9), {});
    EXPECT_EQ(mate->Machine(0).PendingMessageCount(), 0);
    EXPECT_EQ(to_team->refCount, 1);

    // Finishing drops the messages and leaves the team too.
    stranger->AIState()->FiniAI();
    EXPECT_EQ(stranger->Machine(0).PendingMessageCount(), 0);
    // Its last reference given back: reset into the pool.
    EXPECT_THAT(message->args, IsEmpty());
    AIMessageManager::Instance().BroadCast(3, AIMessage::AwareEnemy(10), {});
    EXPECT_EQ(stranger->Machine(0).PendingMessageCount(), 0);
}

}  // namespace
}  // namespace GameState::AI::testing_ai
