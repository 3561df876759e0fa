/*
 * Checks the nodes that steer a tree: composites, conditions, triggers and waits. Trees are put
 * together as JSON text, added under a name and played on a manager, after which frames of a fixed
 * length are run and counted. Probe nodes give prepared answers and log their calls in static
 * lists, so the tests can see which child ran, when and how often. The clock belongs to the
 * process and carries on from test to test, which is why the tests on time measure from the first
 * update of a wait and put back a changed time scale.
 */
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actions/nodes/flow/composite_actions.h"
#include "actions/nodes/flow/flow_actions.h"
#include "actions/nodes/flow/wait_actions.h"
#include "actions/runtime/action_shared_variables.h"
#include "actions_fixture.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "support/engine/frames.h"

namespace ActionSystem::testing {
namespace {

using ::testing::ElementsAre;
using enum ActionStatus;
using support::ActionNode;

// Gives one member of a node and not a whole object, for instance "children": [a, b] for two nodes
// and "children": [] for none, to be passed on as the members of ActionNode.
std::string Children(const std::vector<std::string>& nodes) {
    std::string list = R"("children": [)";
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // The separator goes before each node but the first, since JSON allows no comma at either
        // end of a list.
        list += (i == 0 ? "" : ", ") + nodes[i];
    }
    return list + "]";
}

/// A node whose slot 0 is local, with that value.
std::string WithLocal(std::string_view kind, std::string_view value, std::string_view rest = {}) {
    // The value is a pair of type and value, such as "int": 1, and lands beside "slot": 0 in the
    // same object. The type named there has to be the one the node reads from its slot.
    std::string members = R"("slots": ["local"], "locals": [{"slot": 0, )" + std::string(value) + "}]";
    // Without this check an empty rest would leave a comma at the end of the members.
    if (!rest.empty()) {
        members += ", " + std::string(rest);
    }
    return ActionNode(kind, members);
}

/// Seconds of float rounding on a clock that earlier tests of the process have moved far from 0.
constexpr float kRounding = 1e-3f;

/// Each test starts on a whole frame of the clock, which goes on from the tests before it in the process: far
/// from 0 a float keeps the frames' quarter seconds exact only from such a start.
class FlowNodes : public ActionsFixture {
protected:
    FlowNodes() {
        const double now = engine::Time::Now();
        // Runs one odd frame up to the next multiple of kFrame. At 10.1 s with quarter-second
        // frames, the next multiple is 10.25, so the frame lasts 0.15 s.
        double to_next = std::ceil(now / kFrame) * kFrame - now;
        // On a whole frame already, such as 10.0 s, the gap is 0 and a full 0.25 s is run instead;
        // a gap of 0.005 s becomes 0.255 s. The clock still lands on a whole frame.
        if (to_next < kShortest) {
            to_next += kFrame;
        }
        support::RunFrames(1, to_next);
    }

private:
    /// Seconds of a frame that still counts as one.
    static constexpr double kShortest = 0.01;
};

TEST_F(FlowNodes, CompositesFinishAsTheirChildrenSay) {
    struct Case {
        const char* what;
        std::string root;
        // The statuses each probe returns, by its number, one for each update in turn: {Running,
        // Success} makes a probe succeed at its second update.
        std::map<int, std::deque<ActionStatus>> answers;
        // The frame in which the tree finishes, counted from 1, or 0 for a tree still running when
        // the limit is reached.
        int frames;
        ActionStatus result;
        std::vector<std::string> updates;
    };
    const std::string two = Children({Probe(1), Probe(2)});
    // More children than a parallel keeps beside itself.
    const std::string eight =
        Children({Probe(1), Probe(2), Probe(3), Probe(4), Probe(5), Probe(6), Probe(7), Probe(8)});
    // A sequence or selector moves to its next child in a later frame, so two quick children take
    // two frames. A parallel updates its unfinished children in each frame, in order, and even a
    // failure lets the rest of that frame's updates happen. Among the eight, frame one updates
    // all, frame two only 2, 7 and 8, and frame three only 7, which gives the twelve calls listed.
    const Case cases[] = {
        {"a sequence of two quick successes",
         ActionNode("Sequence", two),
         {{1, {Success}}, {2, {Success}}},
         2,
         Success,
         {"update 1", "update 2"}},
        {"a sequence whose first child fails",
         ActionNode("Sequence", two),
         {{1, {Failure}}},
         1,
         Failure,
         {"update 1"}},
        {"an empty sequence", ActionNode("Sequence"), {}, 1, Success, {}},
        {"a selector of two failures",
         ActionNode("Selector", two),
         {{1, {Failure}}, {2, {Failure}}},
         2,
         Failure,
         {"update 1", "update 2"}},
        {"a selector whose second child succeeds",
         ActionNode("Selector", two),
         {{1, {Failure}}, {2, {Running, Success}}},
         3,
         Success,
         {"update 1", "update 2", "update 2"}},
        {"an empty selector", ActionNode("Selector"), {}, 1, Failure, {}},
        {"an empty parallel", ActionNode("Parallel"), {}, 1, Success, {}},
        {"a parallel whose first child fails",
         ActionNode("Parallel", two),
         {{1, {Failure}}},
         1,
         Failure,
         {"update 1", "update 2"}},
        {"a parallel of children that succeed apart",
         ActionNode("Parallel", two),
         {{1, {Success}}, {2, {Running, Running, Success}}},
         3,
         Success,
         {"update 1", "update 2", "update 2", "update 2"}},
        {"a parallel of eight children that succeed apart",
         ActionNode("Parallel", eight),
         {{1, {Success}},
          {2, {Running, Success}},
          {3, {Success}},
          {4, {Success}},
          {5, {Success}},
          {6, {Success}},
          {7, {Running, Running, Success}},
          {8, {Running, Success}}},
         3,
         Success,
         {"update 1", "update 2", "update 3", "update 4", "update 5", "update 6", "update 7", "update 8",
          "update 2", "update 7", "update 8", "update 7"}},
        {"a switch", WithLocal("Switcher", R"("int": 1)", two), {{2, {Failure}}}, 1, Failure, {"update 2"}},
        {"a switch past its children", WithLocal("Switcher", R"("int": 2)", two), {}, 1, Failure, {}},
        {"a false condition",
         WithLocal("IFCondition", R"("bool": false)", Children({Probe(1)})),
         {},
         1,
         Success,
         {}},
        {"a false condition without the child's result",
         WithLocal("IFCondition", R"("bool": false)",
                   R"("data": [{"bool": false}], )" + Children({Probe(1)})),
         {},
         1,
         Failure,
         {}},
        {"a true condition",
         WithLocal("IFCondition", R"("bool": true)", Children({Probe(1)})),
         {{1, {Running, Failure}}},
         2,
         Failure,
         {"update 1", "update 1"}},
        {"a true condition without the child's result",
         WithLocal("IFCondition", R"("bool": true)", R"("data": [{"bool": false}], )" + Children({Probe(1)})),
         {{1, {Failure}}},
         1,
         Success,
         {"update 1"}},
        {"a return of success",
         ActionNode("ReturnSuccess", Children({Probe(1)})),
         {{1, {Failure}}},
         1,
         Success,
         {"update 1"}},
        {"an empty return of success", ActionNode("ReturnSuccess"), {}, 1, Success, {}},
        {"an idle node", ActionNode("Idle"), {}, 0, Running, {}},
        {"a node that never stops its runner", ActionNode("StopThisActionRunner"), {}, 0, Running, {}},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        // Answers and calls are static and shared by all probes, so both are replaced before Play,
        // or a case would see what the one before it left behind.
        ProbeAction::Answers() = one.answers;
        ProbeAction::Calls().clear();
        AddRoots({{one.what, one.root}});
        const auto manager = Play(one.what);
        EXPECT_EQ(FramesToFinish(manager, 10), one.frames);
        EXPECT_EQ(manager->CurrentActionStatus(), one.result);
        std::vector<std::string> updates;
        for (const std::string& call : ProbeAction::Calls()) {
            // Only updates are compared here. The log also holds awake, start, end and complete
            // calls, whose order other tests pin down.
            if (call.starts_with("update")) {
                updates.push_back(call);
            }
        }
        EXPECT_EQ(updates, one.updates);
        // Two of the cases never finish, so their trees are still running here and are stopped
        // before the next case plays.
        manager->DisableAction();
    }
}

TEST_F(FlowNodes, ASwitchPastItsChildrenNamesItsTree) {
    // The switch sits inside a sequence, so the name in the message has to come from the tree and
    // not from the switch's own place as a root.
    AddRoots({{"switching", ActionNode("Sequence", Children({WithLocal("Switcher", R"("int": 2)")}))}});
    EXPECT_EQ(FramesToFinish(Play("switching")), 1);
    EXPECT_THAT(m_log.Errors(), ElementsAre("the switch of tree switching has no child 2 among 0"));
}

TEST_F(FlowNodes, ChildrenThatSucceedHearOnEndOnceAsTheySucceed) {
    ProbeAction::Answers() = {{1, {Running, Success}}, {2, {Success}}};
    AddRoots({{"tree", ActionNode("Parallel", Children({Probe(1), Probe(2)}))}});
    Play("tree");
    support::RunFrames(1, kFrame);
    // Both children are awake before either is updated. Child 2 succeeds in the first frame and
    // hears its end at once, while child 1 is still running.
    EXPECT_THAT(ProbeAction::Calls(),
                ElementsAre("awake 1", "awake 2", "start 1", "update 1", "start 2", "update 2", "end 2"));
    ProbeAction::Calls().clear();
    // Child 1 succeeds in the first of these two frames, which finishes the parallel and brings
    // the complete calls for both. Child 2 gets no second end, and the extra frame would show any
    // call that came twice.
    support::RunFrames(2, kFrame);
    EXPECT_THAT(ProbeAction::Calls(), ElementsAre("update 1", "end 1", "complete 1", "complete 2"));
}

TEST_F(FlowNodes, ASequenceStartsEachChildInTheFrameAfterTheOneBefore) {
    ProbeAction::Answers() = {{1, {Success}}, {2, {Success}}};
    AddRoots({{"tree", ActionNode("Sequence", Children({Probe(1), Probe(2)}))}});
    Play("tree");
    support::RunFrames(1, kFrame);
    // Child 2 has been woken along with its parent but not started, although child 1 finished in
    // this very frame.
    EXPECT_THAT(ProbeAction::Calls(), ElementsAre("awake 1", "awake 2", "start 1", "update 1", "end 1"));
}

TEST_F(FlowNodes, ATriggerClearsItsFlagAsItSucceeds) {
    AddRoots({{"until", WithLocal("UntilTrue", R"("bool": true)")}});
    const auto manager = Play("until");
    EXPECT_EQ(FramesToFinish(manager), 1);
    // The same manager runs its tree again without a new write to the flag. Local slot 0 is false
    // since the first success, so five frames pass without an end and the count is 0.
    manager->EnableAction();
    EXPECT_EQ(FramesToFinish(manager, 5), 0);
    // Written on the action, the key 0 is the number of a local slot; written on a manager, a key
    // names one of the shared variables instead.
    manager->CurrentActionRunner()->RootAction()->SetSharedVariable(0, true);
    EXPECT_EQ(FramesToFinish(manager), 1);
}

TEST_F(FlowNodes, WaitsLastTheirDurationOnTheGameClock) {
    constexpr auto N_N0 = static_cast<std::int32_t>(ActionSharedVariables::N_N0);
    constexpr auto N_N1 = static_cast<std::int32_t>(ActionSharedVariables::N_N1);
    constexpr auto F_WAIT = static_cast<std::int32_t>(ActionSharedVariables::F_WAIT);
    struct Case {
        const char* what;
        const char* kind;
        // A float in seconds for Wait and WaitEx, but an int in milliseconds for WaitMs, so the
        // type of each value has to fit the kind.
        ActionValue seconds;
        // Milliseconds that WaitEx takes off its seconds: 1.0 with 300 leaves 0.7 s. The other
        // kinds have no slot for it.
        ActionValue offset;
        // The first update starts the wait at 0 s, so frame 4 stands at 0.75 s and frame 5 at 1 s.
        // A wait of 0.5 s is not over at exactly 0.5 in frame 3 and ends in frame 4, as does one
        // of 0.7 s; 750 ms ends in frame 5. Below zero, Wait ends in its first frame, while WaitEx
        // and WaitMs take a second one.
        int frames;
    };
    // At 0.25 s a frame, a wait of d seconds succeeds in the frame after the one that reaches d.
    const Case cases[] = {
        {"half a second", "Wait", 0.5f, {}, 4},
        {"a negative wait", "Wait", -1.0f, {}, 1},
        {"a second less 300 ms", "WaitEx", 1.0f, 300, 4},
        {"a second less two", "WaitEx", 1.0f, 2000, 2},
        {"750 ms", "WaitMs", 750, {}, 5},
        {"negative milliseconds", "WaitMs", -40, {}, 2},
    };
    AddRoots({{"Wait", ActionNode("Wait", R"("slots": ["#WAIT"])")},
              {"WaitEx", ActionNode("WaitEx", R"("slots": ["#WAIT", "#N0"])")},
              {"WaitMs", ActionNode("WaitMs", R"("slots": ["#N1"])")}});
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        const auto manager = AddManager();
        manager->SetRootAction(one.kind);
        // Each kind reads its own variables: WaitMs is bound to N_N1, an int, and the other two to
        // F_WAIT, with N_N0 as the offset.
        if (std::string_view(one.kind) == "WaitMs") {
            manager->SetSharedVariable(N_N1, one.seconds);
        } else {
            manager->SetSharedVariable(F_WAIT, one.seconds);
            manager->SetSharedVariable(N_N0, one.offset);
        }
        manager->EnableAction();
        EXPECT_EQ(FramesToFinish(manager), one.frames);
    }
}

TEST_F(FlowNodes, WaitsInsideCompositesEndInTheFrameTheyWouldAlone) {
    // The first data value says whether the length is drawn at random; with false the bounds of 0
    // do not matter and the half second comes from the slot.
    const std::string half =
        WithLocal("Wait", R"("float": 0.5)", R"("data": [{"bool": false}, {"float": 0}, {"float": 0}])");
    const std::string two_halves = ActionNode("Sequence", Children({half, half}));
    struct Case {
        const char* what;
        std::string root;
        // Two halves in turn take 4 + 4 = 8 frames: the first ends in frame 4, the second starts
        // in frame 5 and ends in frame 8. The parallel's 750 ms would end in frame 5, so its
        // longer branch decides and the result is 8 again. Beside an idle branch the parallel
        // never finishes, which gives 0.
        int frames;
    };
    // At 0.25 s a frame, half a second alone takes 4 frames; a sequence starts its second wait a frame later.
    const Case cases[] = {
        {"a sequence", ActionNode("Sequence", Children({half})), 4},
        {"a selector", ActionNode("Selector", Children({half})), 4},
        {"an if-node", WithLocal("IFCondition", R"("bool": true)", Children({half})), 4},
        {"two waits in turn", two_halves, 8},
        {"a parallel of a short wait and a long one",
         ActionNode("Parallel", Children({WithLocal("WaitMs", R"("int": 750)"), two_halves})), 8},
        {"a parallel beside an idle branch that a selector holds",
         ActionNode("Parallel", Children({half, ActionNode("Selector", Children({ActionNode("Idle")}))})), 0},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        AddRoots({{one.what, one.root}});
        const auto manager = Play(one.what);
        // The limit of 12 lies above the longest expected 8, so a wait that ends late shows its
        // real count instead of 0.
        EXPECT_EQ(FramesToFinish(manager, 12), one.frames);
        EXPECT_EQ(manager->CurrentActionStatus(), one.frames ? Success : Running);
        manager->DisableAction(false);
    }
}

TEST_F(FlowNodes, APausedTreeOfWaitsSucceedsAtItsNextUpdate) {
    AddRoots({{"waits",
               ActionNode("Parallel", Children({WithLocal("WaitMs", R"("int": 5000)"),
                                                ActionNode("Sequence", Children({ActionNode("Idle")}))}))}});
    const auto manager = Play("waits");
    // Three frames fall far short of 5000 ms, and Idle does not finish by itself, so the success
    // that follows comes from the pause.
    support::RunFrames(3, kFrame);
    EXPECT_EQ(manager->CurrentActionStatus(), Running);
    manager->Pause();
    EXPECT_EQ(FramesToFinish(manager), 1);
    EXPECT_EQ(manager->CurrentActionStatus(), Success);
    // The branches slept, and the composite among them heard of the pause all the same.
    EXPECT_THAT(manager->CurrentActionRunner()->RootAction().As<ParallelAction>()->ChildrenTaskStatus,
                ElementsAre(Running, Success));
}

TEST_F(FlowNodes, BranchesThatAllSleepWakeForWhateverWouldEndOneOfThem) {
    constexpr auto B_CAST = static_cast<std::int32_t>(ActionSharedVariables::B_CAST);
    // The branches wait for different things: a local flag, a variable of the runner, the clock,
    // and nothing at all. With none of them needing an update the whole parallel can sleep, and
    // each cause has to wake it without finishing the other branches.
    AddRoots({{"sleepers", ActionNode("Parallel", Children({WithLocal("UntilTrue", R"("bool": false)"),
                                                            ActionNode("UntilTrue", R"("slots": ["#CAST"])"),
                                                            WithLocal("WaitMs", R"("int": 1000)"),
                                                            ActionNode("Idle")}))}});
    const auto manager = Play("sleepers");
    const auto root = manager->CurrentActionRunner()->RootAction().As<ParallelAction>();
    // The branches start in this frame, so the writes that follow reach nodes that are already
    // waiting.
    support::RunFrames(1, kFrame);
    // The local flag counts its writes apart from the runner's variables.
    root->ChildActions().front()->SetSharedVariable(0, true);
    support::RunFrames(1, kFrame);
    EXPECT_THAT(root->ChildrenTaskStatus, ElementsAre(Success, Running, Running, Running));
    // Only the second branch reads this key, so the wait and the idle branch must stay Running
    // after the frame it causes.
    manager->SetSharedVariable(B_CAST, true);
    support::RunFrames(1, kFrame);
    EXPECT_THAT(root->ChildrenTaskStatus, ElementsAre(Success, Success, Running, Running));
    // A second alone would end in the sixth frame of the tree.
    support::RunFrames(2, kFrame);
    EXPECT_EQ(root->ChildrenTaskStatus[2], Running);
    // This is the sixth frame since the start. The wait began in the first, so frame 5 stands at
    // exactly 1 s, which is not yet enough, and this one at 1.25 s.
    support::RunFrames(1, kFrame);
    EXPECT_EQ(root->ChildrenTaskStatus[2], Success);
}

TEST_F(FlowNodes, AFlagThatAWaitingNodeReadsWakesItWhenWritten) {
    constexpr auto B_CAST = static_cast<std::int32_t>(ActionSharedVariables::B_CAST);
    constexpr auto N_N0 = static_cast<std::int32_t>(ActionSharedVariables::N_N0);
    AddRoots({{"until", ActionNode("Sequence",
                                   Children({ActionNode("UntilTrue", R"("slots": ["#CAST"])"), Probe(1)}))}});
    const auto manager = Play("until");
    support::RunFrames(3, kFrame);
    // A write to another key, or of false, leaves it waiting.
    manager->SetSharedVariable(N_N0, 1);
    manager->SetSharedVariable(B_CAST, false);
    support::RunFrames(2, kFrame);
    // The probe was woken with the tree but never started, which shows that the trigger before it
    // in the sequence has not let go.
    EXPECT_THAT(ProbeAction::Calls(), ElementsAre("awake 1"));
    manager->SetSharedVariable(B_CAST, true);
    // The first of these frames lets the trigger succeed, and the second starts the probe, as a
    // sequence moves on one frame later.
    support::RunFrames(2, kFrame);
    EXPECT_THAT(ProbeAction::Calls(), ElementsAre("awake 1", "start 1", "update 1"));
    // The trigger cleared it.
    EXPECT_FALSE(manager->CurrentActionRunner()->GetSharedVariable<bool>(B_CAST));

    // Beside a branch that never ends, and set by a node of another tree through a local slot.
    const std::string flag = WithLocal("UntilTrue", R"("bool": false)", R"("data": [{"bool": false}])");
    AddRoots({{"local", ActionNode("Parallel", Children({flag, ActionNode("Idle")}))}});
    // Both managers play the same tree, and its local slot is one value for the two of them: the
    // write made through the second also ends the trigger of the first. For both to succeed, the
    // trigger that updates first must leave the flag set, unlike the one on B_CAST that cleared
    // it.
    const auto first = Play("local");
    const auto second = Play("local");
    support::RunFrames(2, kFrame);
    const auto root = [](const engine::Handle<ActionManager>& manager) {
        return manager->CurrentActionRunner()->RootAction().As<ParallelAction>();
    };
    // The flag is still false after two frames, so the success below comes from the write.
    EXPECT_EQ(root(first)->ChildrenTaskStatus.front(), Running);
    root(second)->ChildActions().front()->SetSharedVariable(0, true);
    support::RunFrames(1, kFrame);
    EXPECT_EQ(root(first)->ChildrenTaskStatus.front(), Success);
    EXPECT_EQ(root(second)->ChildrenTaskStatus.front(), Success);
}

TEST_F(FlowNodes, SleepingWaitsFollowTheGameClockThroughWhatHappensMeanwhile) {
    constexpr auto N_SWITCH = static_cast<std::int32_t>(ActionSharedVariables::N_SWITCH);
    const std::string half =
        WithLocal("Wait", R"("float": 0.5)", R"("data": [{"bool": false}, {"float": 0}, {"float": 0}])");
    AddRoots({{"slowed", ActionNode("Sequence", Children({half}))},
              {"switched", ActionNode("Switcher", R"("slots": ["#SWITCH"], )" +
                                                      Children({ActionNode("Sequence", Children({half})),
                                                                ActionNode("Idle")}))}});
    {
        SCOPED_TRACE("the time scale halves while the wait sleeps");
        const auto manager = Play("slowed");
        support::RunFrames(1, kFrame);
        // The wait began in the frame just run, so the clock read now is also the moment from
        // which the wait counts.
        const float start = engine::Time::Now();
        // A frame now moves the game clock by 0.125 s instead of 0.25, so half a second is reached
        // after four more frames and passed after five. A wait that had fixed its wake-up as a
        // number of frames at the old scale would end too early.
        engine::Time::SetScale(0.5f);
        for (int i = 0; i < 12 && manager->CurrentActionStatus() == Running; ++i) {
            support::RunFrames(1, kFrame);
            // The clock goes on from the tests before in the process, and far from 0 its float rounding
            // decides a frame that ends right on the half second.
            const float waited = engine::Time::Now() - start;
            // Checks each frame except one that lands within a thousandth of the half second,
            // where rounding may put the end on either side.
            if (std::abs(waited - 0.5f) > kRounding) {
                EXPECT_EQ(manager->CurrentActionStatus() == Success, waited > 0.5f) << waited;
            }
        }
        // The loop also stops after 12 frames, so this makes sure that it stopped because the wait
        // was over.
        EXPECT_EQ(manager->CurrentActionStatus(), Success);
        // The scale is global, so leaving it at 0.5 would slow the clock for the blocks and tests
        // that follow.
        engine::Time::SetScale(1);
    }
    {
        SCOPED_TRACE("a switch leaves the sleeping branch and comes back after its end");
        const auto manager = Play("switched");
        support::RunFrames(1, kFrame);
        manager->SetSharedVariable(N_SWITCH, 1);
        // A full second passes on the idle branch, longer than the half second that the branch
        // left behind still had to wait.
        support::RunFrames(4, kFrame);
        EXPECT_EQ(manager->CurrentActionStatus(), Running);
        manager->SetSharedVariable(N_SWITCH, 0);
        // The wait kept its start while the switch was elsewhere, so it is long over and ends at
        // its first update after the return. Started anew it would need 4 frames, more than the 3
        // allowed, and the count would be 0.
        EXPECT_EQ(FramesToFinish(manager, 3), 1);
    }
    {
        SCOPED_TRACE("paused and resumed between two updates");
        const auto manager = Play("slowed");
        support::RunFrames(1, kFrame);
        manager->Pause();
        manager->Resume();
        // With the frame before the pause this makes 4 in all, the same as for an undisturbed half
        // second. Had the pause lasted until an update, the tree would have finished in 1.
        EXPECT_EQ(FramesToFinish(manager, 5), 3);
    }
}

TEST_F(FlowNodes, SlotPropertiesReadTheirSlotAsTheirType) {
    constexpr auto N_N0 = static_cast<std::int32_t>(ActionSharedVariables::N_N0);
    constexpr auto F_WAIT = static_cast<std::int32_t>(ActionSharedVariables::F_WAIT);
    AddRoots({{"WaitEx", ActionNode("WaitEx", R"("slots": ["#WAIT", "#N0"])")},
              {"WaitMs", ActionNode("WaitMs", R"("slots": ["#N0"])")},
              {"Switcher", WithLocal("Switcher", R"("int": 1)")},
              {"IFCondition", WithLocal("IFCondition", R"("bool": true)")},
              {"UntilTrue", WithLocal("UntilTrue", R"("bool": false)")}});
    // Both variables are written for every tree, whether it reads them or not. No frame is run, so
    // the properties are read from the slots and not from anything an update has stored.
    const auto bound = [](const std::string& tree) {
        const auto manager = AddManager();
        manager->SetRootAction(tree);
        manager->SetSharedVariable(F_WAIT, 1.25f);
        manager->SetSharedVariable(N_N0, 300);
        manager->EnableAction();
        return manager->CurrentActionRunner()->RootAction();
    };
    const auto wait_ex = bound("WaitEx").As<WaitExAction>();
    EXPECT_EQ(wait_ex->waitTime(), 1.25f);
    EXPECT_EQ(wait_ex->waitOffSet(), 300);
    EXPECT_EQ(bound("WaitMs").As<WaitMsAction>()->waitTime(), 300);
    EXPECT_EQ(bound("Switcher").As<SwitcherAction>()->mCurrentChildActionIndex(), 1);
    EXPECT_TRUE(bound("IFCondition").As<IFConditionAction>()->IsTrue());
    const auto until = bound("UntilTrue").As<UntilTrueAction>();
    EXPECT_FALSE(until->BoolValue());
    // The setter writes through to the slot that the getter reads, so the new value is seen at
    // once, again without an update.
    until->SetBoolValue(true);
    EXPECT_TRUE(until->BoolValue());
}

TEST_F(FlowNodes, AWaitStartsAtItsFirstUpdate) {
    AddRoots({{"half", WithLocal("Wait", R"("float": 0.5)",
                                 R"("data": [{"bool": false}, {"float": 0}, {"float": 0}])")}});
    const auto manager = AddManager();
    manager->SetRootAction("half");
    manager->EnableAction();
    // The wait starts here, one frame after the enable. Had it counted from the enable, it would
    // stand at about 0.74 s at the check for Running below and would already be over.
    support::RunFrames(1, kFrame);
    // Short of the half second and past it by a hundredth, clear of the rounding of a clock that the tests
    // before in the process have moved far from 0.
    support::RunFrames(1, kFrame);
    // 0.25 and 0.24 make 0.49 s since the first update, just short of the half second.
    support::RunFrames(1, kFrame - 0.01);
    EXPECT_EQ(manager->CurrentActionStatus(), Running);
    // Brings the total to 0.51 s, just past the half second.
    support::RunFrames(1, 0.02);
    EXPECT_EQ(manager->CurrentActionStatus(), Success);
}

TEST_F(FlowNodes, ARandomWaitStaysWithinItsBounds) {
    // A fixed seed gives the same lengths in each run of this test, so it cannot pass once and
    // fail the next time.
    engine::Random::Seed(7);
    AddRoots({{"random", ActionNode("Wait", R"("data": [{"bool": true}, {"float": 1}, {"float": 1.5}])")}});
    for (int run = 0; run < 5; ++run) {
        // Each play draws a new length between 1 and 1.5 s. Counted from the first update, frame 5
        // stands at 1 s and frame 7 at 1.5 s, which gives the bounds; a draw of 1.3 s, for
        // example, is not over at 1.25 in frame 6 and ends in frame 7.
        const int frames = FramesToFinish(Play("random"));
        EXPECT_GE(frames, 5);
        EXPECT_LE(frames, 7);
    }
}

}  // namespace
}  // namespace ActionSystem::testing
