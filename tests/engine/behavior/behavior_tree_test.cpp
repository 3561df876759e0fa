/*
 * Runs behavior trees written as JSON and compares the hooks their tasks went through, in order.
 * MakeTree gives a tree that is already started, RunFrames ticks it, and TraceTask notes entries
 * such as a.start in a shared trace, which TakeTrace returns and empties. An entry in
 * TraceTask::actions, keyed by a task's label, puts a test's own code into that task's update. A
 * bare TakeTrace before a step throws away earlier entries, so the next comparison sees only what
 * the step caused.
 */
#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/base/time.h"
#include "support/engine/frames.h"
#include "tree_fixture.h"

namespace engine {

// Registration lets the tree reader find these types by name; a tree that used them without it
// would be refused as NoSuchTask is below.
REGISTER_TASK(TraceTask);
REGISTER_TASK(WatchTask);

namespace {

using support::RunFrames;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr TaskStatus kRunning = TaskStatus::Running;
constexpr TaskStatus kFailure = TaskStatus::Failure;

// Wraps one root task into the JSON of a whole tree. The children are a comma-separated run of
// task objects, and the key is left out when there are none, so that a leaf such as Wait is
// accepted. The variables are a complete JSON array.
std::string Root(const std::string& task, const std::string& children = "",
                 const std::string& variables = "[]") {
    std::string root = R"({"task": ")" + task + "\"";
    if (!children.empty()) {
        root += R"(, "children": [)" + children + "]";
    }
    return R"({"variables": )" + variables + R"(, "root": )" + root + "}}";
}

class BehaviorTrees : public testing::Test {
protected:
    // Cleared before as well: the trees of the test before end when its scene goes, after its tear-down.
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }

    static void Clear() {
        // Actions may capture a test's locals by reference, so they must not outlive the test that
        // set them.
        TraceTask::actions.clear();
        TraceTask::trace.clear();
    }
};

TEST_F(BehaviorTrees, HooksComeInTheOrderOfARun) {
    const Handle<BehaviorTree> tree =
        MakeTree(Root("Sequence", Trace("a") + "," + Trace("b", kRunning) + "," + Trace("c")));
    int ends = 0;
    tree->ended.Add([&](BehaviorTree&) { ++ends; });
    // Tasks are woken as the tree starts, before any frame; a start hook comes only when the run
    // reaches the task.
    EXPECT_THAT(TakeTrace(), ElementsAre("a.wake", "b.wake", "c.wake"));
    EXPECT_EQ(tree->ExecutionStatus(), kRunning);

    // The first frame finishes a and goes straight on to b, which stays running and is only
    // updated in the second.
    RunFrames(2);
    EXPECT_THAT(TakeTrace(), ElementsAre("a.start", "a.update", "a.end", "b.start", "b.update", "b.update"));

    tree->Stop();
    // Every task hears of the completion, the one that never started too.
    EXPECT_THAT(TakeTrace(), ElementsAre("b.end", "a.complete", "b.complete", "c.complete"));
    EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Inactive);
    EXPECT_EQ(ends, 1);
    // A tree that has ended has nothing to stop, so ended is not raised a second time.
    tree->Stop();
    EXPECT_EQ(ends, 1);
}

TEST_F(BehaviorTrees, TheRootsResultEndsTheTree) {
    const struct {
        std::string tree;
        TaskStatus status;
    } cases[] = {
        {Root("Sequence", Trace("a") + "," + Trace("b", kFailure) + "," + Trace("c")), kFailure},
        {Root("Selector", Trace("a", kFailure) + "," + Trace("b") + "," + Trace("c")), TaskStatus::Success},
        {Root("Inverter", Trace("a")), kFailure},
        {Root("ReturnSuccess", Trace("a", kFailure)), TaskStatus::Success},
        {Root("Parallel", Trace("a") + "," + Trace("b")), TaskStatus::Success},
    };
    for (const auto& [json, status] : cases) {
        const Handle<BehaviorTree> tree = MakeTree(json);
        RunFrames(1);
        EXPECT_EQ(tree->ExecutionStatus(), status) << json;
        // A Sequence stops at its first failure and a Selector at its first success, so the third
        // child is never started. The trees without a c pass this check by themselves.
        EXPECT_THAT(TakeTrace(), testing::Not(testing::Contains("c.start"))) << json;
    }
}

TEST_F(BehaviorTrees, AFailingParallelChildEndsItsRunningSiblings) {
    TraceTask::actions["fail"] = [](TraceTask& task) { task.result.Set(static_cast<int>(kFailure)); };
    const Handle<BehaviorTree> tree =
        MakeTree(Root("Parallel", Trace("a", kRunning) + "," + Trace("b", kRunning)));
    RunFrames(1);
    TakeTrace();
    // Makes b fail from the second frame on. The Parallel still updates both children in that
    // frame, then ends the failed one first and its running sibling after it.
    TraceTask::actions["b"] = TraceTask::actions["fail"];
    RunFrames(1);
    EXPECT_THAT(TakeTrace(),
                ElementsAre("a.update", "b.update", "b.end", "a.end", "a.complete", "b.complete"));
    EXPECT_EQ(tree->ExecutionStatus(), kFailure);
}

TEST_F(BehaviorTrees, ARepeatedChildThatFinishesAtOnceRunsOnceAFrame) {
    const Handle<BehaviorTree> tree =
        MakeTree(R"({"root": {"task": "Repeater", "fields": {"repeatForever": true}, "children": [)" +
                 Trace("a") + "]}}");
    // The child succeeds within a single update, so a Repeater that started it again at once would
    // never leave the first tick. Five frames must give five starts.
    RunFrames(5);
    const std::vector<std::string> trace = TakeTrace();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "a.start"), 5);
    EXPECT_EQ(tree->ExecutionStatus(), kRunning);
}

TEST_F(BehaviorTrees, APausedTreeResumesWhereItWas) {
    const Handle<BehaviorTree> tree =
        MakeTree(Root("Sequence", R"({"task": "Wait", "fields": {"waitTime": 1}},)" + Trace("after")));
    TakeTrace();
    support::RunFor(0.5);
    // With true the tree is paused and not ended, so its status stays Running.
    tree->Stop(true);
    EXPECT_TRUE(tree->IsPaused());
    EXPECT_EQ(tree->ExecutionStatus(), kRunning);
    // Time spent paused must not count. Half a second was waited before, 0.4 more makes 0.9, and
    // only the last 0.2 passes the full second.
    support::RunFor(2);
    EXPECT_THAT(TakeTrace(), ElementsAre("after.pause"));
    tree->Start();
    support::RunFor(0.4);
    EXPECT_THAT(TakeTrace(), ElementsAre("after.resume"));
    support::RunFor(0.2);
    EXPECT_THAT(TakeTrace(), ElementsAre("after.start", "after.update", "after.end", "after.complete"));
    EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
}

TEST_F(BehaviorTrees, AWaitEndsInTheFirstFrameThatHasWaitedItsTime) {
    // Frames whose clock lands on the end of the wait, give or take a rounding.
    const struct {
        float wait;
        double frame;
    } cases[] = {{0.3f, 0.1}, {0.1f, 0.05}, {1.0f / 3, 1.0 / 30}, {0.7f, 0.35}, {0, 0.02}};
    for (const auto& [wait, frame] : cases) {
        SCOPED_TRACE(wait);
        const Handle<BehaviorTree> tree =
            MakeTree(Root("Sequence", R"({"task": "Wait", "fields": {"waitTime": )" + std::to_string(wait) +
                                          "}}," + Trace("after")));
        RunFrames(1, frame);
        // A wait of nothing is over as it starts.
        EXPECT_EQ(tree->IsRunning(), wait > 0);
        const float start = Time::Now();
        TakeTrace();
        for (int i = 0; i < 40 && tree->IsRunning(); ++i) {
            RunFrames(1, frame);
            const float waited = Time::Now() - start;
            // The expected end is taken from the text that went into the JSON. std::to_string
            // keeps six decimals, so a third is written as 0.333333 and read back slightly smaller
            // than the float in the table.
            const bool over = waited >= std::stof(std::to_string(wait));
            EXPECT_EQ(!TakeTrace().empty(), over) << "after " << waited;
            if (over) {
                break;
            }
        }
        tree->Stop();
    }
}

TEST_F(BehaviorTrees, AWaitReadFromAVariableFollowsItsChanges) {
    const Handle<BehaviorTree> tree = MakeTree(
        Root("Sequence", R"({"task": "Wait", "fields": {"waitTime": {"var": "Long"}}},)" + Trace("after"),
             R"([{"name": "Long", "type": "float", "value": 60}])"));
    TakeTrace();
    support::RunFor(0.5);
    EXPECT_THAT(TakeTrace(), IsEmpty());
    // Half a second has been waited already, so lowering 60 to 0.25 ends the wait on the next
    // tick. This holds only if the task reads the variable while it waits, not once at its start.
    tree->SetVariableValue("Long", 0.25f);
    RunFrames(1);
    EXPECT_THAT(TakeTrace(), ElementsAre("after.start", "after.update", "after.end", "after.complete"));
}

TEST_F(BehaviorTrees, DisablingStopsOrPausesAndEnablingStartsAgain) {
    for (const bool pause : {false, true}) {
        const Handle<BehaviorTree> tree = MakeTree(Root("Sequence", Trace("a") + "," + Trace("b", kRunning)));
        tree->SetPauseWhenDisabled(pause);
        RunFrames(1);
        TakeTrace();
        // Both changes fall between two frames. After a pause b goes on with an update where it
        // was; after a stop the run has ended, and enabling wakes and starts the tasks from the
        // beginning.
        tree->SetEnabled(false);
        tree->SetEnabled(true);
        RunFrames(1);
        if (pause) {
            EXPECT_THAT(TakeTrace(), ElementsAre("a.pause", "b.pause", "a.resume", "b.resume", "b.update"));
        } else {
            EXPECT_THAT(TakeTrace(), ElementsAre("b.end", "a.complete", "b.complete", "a.wake", "b.wake",
                                                 "a.start", "a.update", "a.end", "b.start", "b.update"));
        }
        tree->Stop();
        TakeTrace();
    }
}

TEST_F(BehaviorTrees, ATaskMayStopOrRestartItsOwnTreeAndTheEndListenerMayDestroyIt) {
    const Handle<BehaviorTree> other = MakeTree(Root("Idle"));
    other->Stop();
    TraceTask::actions["stop"] = [&](TraceTask& task) {
        // The tree is stopped while its task is still updating, and another tree is started in the
        // same tick. The task's end and complete hooks must still come, and its next sibling must
        // not start.
        task.Owner().Stop();
        other->Start();
    };
    const Handle<BehaviorTree> tree = MakeTree(Root("Sequence", Trace("stop") + "," + Trace("never")));
    // Destroying the node takes the tree with it, from within a call that the tree itself makes.
    tree->ended.Add([](BehaviorTree& ended) { DestroyNow(Handle<Object>(&ended.GetNode())); });
    TakeTrace();
    RunFrames(1);
    EXPECT_THAT(TakeTrace(),
                ElementsAre("stop.start", "stop.update", "stop.end", "stop.complete", "never.complete"));
    EXPECT_FALSE(tree);
    EXPECT_TRUE(other->IsRunning());

    int restarts = 0;
    TraceTask::actions["restart"] = [&](TraceTask& task) {
        // Restarts in the first run only; without the count each run would restart the tree and
        // the next task would never be reached.
        if (++restarts == 1) {
            task.Owner().Restart();
        }
    };
    const Handle<BehaviorTree> again =
        MakeTree(Root("Sequence", Trace("restart") + "," + Trace("next", kRunning)));
    int restarted = 0;
    again->restarted.Add([&](BehaviorTree&) { ++restarted; });
    TakeTrace();
    // The new run begins in the second frame. If it began in the first, the running task would
    // show a second update here.
    RunFrames(2);
    EXPECT_THAT(TakeTrace(), ElementsAre("restart.start", "restart.update", "restart.end", "restart.complete",
                                         "next.complete", "restart.wake", "next.wake", "restart.start",
                                         "restart.update", "restart.end", "next.start", "next.update"));
    EXPECT_EQ(restarted, 1);
}

TEST_F(BehaviorTrees, SwappingTheAssetEndsTheRunningTreeAndBuildsNewTasks) {
    const Handle<BehaviorTree> tree = MakeTree(Root("Sequence", Trace("old", kRunning)));
    RunFrames(1);
    TakeTrace();
    tree->SetTreeAsset(ReadTree(Root("Sequence", Trace("new", kRunning))));
    EXPECT_THAT(TakeTrace(), ElementsAre("old.end", "old.complete"));
    EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Inactive);
    // A new asset does not start by itself: a frame passes without a trace, and the new tasks wake
    // only with Start.
    RunFrames(1);
    EXPECT_THAT(TakeTrace(), IsEmpty());
    tree->Start();
    RunFrames(1);
    EXPECT_THAT(TakeTrace(), ElementsAre("new.wake", "new.start", "new.update"));

    // A task may swap its own tree's asset and still finish its update, twice in one tick too.
    TraceTask::actions["swap"] = [](TraceTask& task) {
        // This asset is replaced before it is started, so none of its hooks may show up in the
        // trace.
        task.Owner().SetTreeAsset(ReadTree(Root("Sequence", Trace("between", kRunning))));
        task.Owner().SetTreeAsset(ReadTree(Root("Sequence", Trace("last", kRunning))));
        task.Owner().Start();
    };
    tree->SetTreeAsset(
        ReadTree(Root("Parallel", Trace("swap", kRunning) + "," + Trace("sibling", kRunning))));
    tree->Start();
    TakeTrace();
    RunFrames(2);
    EXPECT_THAT(TakeTrace(), ElementsAre("swap.start", "swap.update", "swap.end", "swap.complete",
                                         "sibling.complete", "last.wake", "last.start", "last.update"));
    EXPECT_TRUE(tree->IsRunning());
}

TEST_F(BehaviorTrees, GroupsStartStopAndRestartTogether) {
    const Handle<Node> node = Node::Create("owner");
    const Handle<BehaviorTree> first = MakeTree(Root("Sequence", Trace("first", kRunning)), node);
    const Handle<BehaviorTree> second = MakeTree(Root("Sequence", Trace("second", kRunning)), node);
    const Handle<BehaviorTree> other = MakeTree(Root("Sequence", Trace("other", kRunning)), node);
    // MakeTree leaves the trees running, so they are stopped first; what runs afterwards was
    // started by its group.
    for (const Handle<BehaviorTree>& tree : {first, second, other}) {
        tree->Stop();
    }
    first->SetGroup(1);
    second->SetGroup(1);
    other->SetGroup(2);
    TakeTrace();
    BehaviorTree::StartGroup(*node, 1);
    EXPECT_TRUE(first->IsRunning() && second->IsRunning());
    EXPECT_FALSE(other->IsRunning());
    BehaviorTree::StopGroup(*node, 1, true);
    EXPECT_TRUE(first->IsPaused() && second->IsPaused());
    TakeTrace();
    BehaviorTree::RestartGroup(*node, 1);
    // There are no end hooks because no frame has run, so no task had started. Each tree is
    // completed and woken again before the next one is touched.
    EXPECT_THAT(TakeTrace(), ElementsAre("first.complete", "first.wake", "second.complete", "second.wake"));
    EXPECT_FALSE(first->IsPaused());
}

// Holds an int with a value and a bool and a vector without one, which lets tests store event
// arguments and bind fields to a variable of the wrong type.
const std::string kVariables =
    R"([{"name": "N1", "type": "int", "value": 4}, {"name": "Done", "type": "bool"}, {"name": "Where", "type": "vector3"}])";

TEST_F(BehaviorTrees, VariablesBelongToOneComponentUnlessShared) {
    const std::string json =
        R"({"variables": )" + kVariables +
        R"(, "root": {"task": "TraceTask", "fields": {"label": "a", "result": {"var": "N1"}}}})";
    const Handle<BehaviorTree> first = MakeTree(json);
    const Handle<BehaviorTree> second = MakeTree(json);
    first->Stop();
    second->Stop();
    EXPECT_EQ(first->GetVariable("N1")->Get(), Value(4));
    // The double 3.0 is converted to the variable's int. An unknown name is ignored without an
    // error, whereas a text given to a bool throws.
    first->SetVariableValue("N1", 3.0);
    first->SetVariableValue("Nope", 1);
    EXPECT_EQ(first->GetVariable("N1")->Get(), Value(3));
    EXPECT_EQ(second->GetVariable("N1")->Get(), Value(4));
    EXPECT_THROW(first->SetVariableValue("Done", "yes"), CastError);
    first->SetVariableValue("Where", Vector3(1, 2, 3));

    // The task reads the variable each time: 3 keeps it running.
    first->Start();
    RunFrames(2);
    EXPECT_TRUE(first->IsRunning());

    // From here on both trees hold the one variable, so a write through the second reaches the
    // task running in the first. Success has the value 2, and the task takes it as its result in
    // the next frame.
    second->ShareVariable(first->Variables()->At(0));
    second->SetVariableValue("N1", static_cast<int>(TaskStatus::Success));
    EXPECT_EQ(first->GetVariable("N1")->Get(), Value(2));
    RunFrames(1);
    EXPECT_EQ(first->ExecutionStatus(), TaskStatus::Success);
}

TEST_F(BehaviorTrees, EventsReachTheTasksThatListenWithTheirArguments) {
    const Handle<BehaviorTree> tree = MakeTree(
        R"({"variables": )" + kVariables +
        R"(, "root": {"task": "UntilSuccess", "children": [{"task": "HasReceivedEvent", "fields": {"eventName": "hit",
            "storedValue1": {"var": "N1"}, "storedValue2": {"var": "Where"}}}]}})");
    RunFrames(2);
    EXPECT_TRUE(tree->IsRunning());
    // An event of another name neither ends the tree nor stores its 7. Of the three arguments of
    // the next one, the first two go to the bound variables and the third, which has no field
    // here, is dropped.
    tree->SendEvent("miss", {7});
    tree->SendEvent("hit", {9, Vector3(1, 0, 2), "extra"});
    RunFrames(1);
    EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
    EXPECT_EQ(tree->GetVariable("N1")->Get(), Value(9));
    EXPECT_EQ(tree->GetVariable("Where")->Get(), Value(Vector3(1, 0, 2)));
}

TEST_F(BehaviorTrees, ATaskFindsTheTaskItRefersToByItsId) {
    const Handle<BehaviorTree> after = MakeTree(R"({"root": {"task": "Parallel", "children": [
        {"task": "Idle", "id": 7}, {"task": "WatchTask", "id": 8, "fields": {"watched": 7}}]}})");
    // The same pair in the other order. A reference may point to a task that comes later, so
    // reading succeeds, but the watcher now has its turn before the Idle task and fails, and the
    // Parallel fails with it.
    const Handle<BehaviorTree> before = MakeTree(R"({"root": {"task": "Parallel", "children": [
        {"task": "WatchTask", "fields": {"watched": 7}}, {"task": "Idle", "id": 7}]}})");
    RunFrames(1);
    EXPECT_EQ(after->FindTask(8)->Status(), TaskStatus::Success);
    EXPECT_TRUE(after->IsRunning());
    EXPECT_EQ(before->ExecutionStatus(), kFailure);
    // The tree has no task with the id 8, which is found when the asset is read and not when the
    // tree runs.
    EXPECT_THROW(ReadTree(R"({"root": {"task": "WatchTask", "fields": {"watched": 8}}})"), FormatError);
}

TEST_F(BehaviorTrees, AMistakeInAnAssetNamesItsPlace) {
    const struct {
        std::string tree;
        std::string error;
    } cases[] = {
        {Root("NoSuchTask"), "there is no task 'NoSuchTask'"},
        {R"({"root": {"task": "Wait", "fields": {"wait": 1}}})", "has no field 'wait'"},
        {R"({"root": {"task": "Wait", "fields": {"waitTime": "long"}}})", "waitTime"},
        {R"({"root": {"task": "Wait", "fields": {"waitTime": {"var": "Done"}}}, "variables": )" + kVariables +
             "}",
         "the variable 'Done' is Bool, the field wants Float"},
        {R"({"root": {"task": "Wait", "fields": {"waitTime": {"var": "Missing"}}}})",
         "no variable 'Missing'"},
        {Root("Inverter", Trace("a") + "," + Trace("b")), "has one child"},
        {Root("Wait", Trace("a")), "has no children"},
        {Root("Sequence"), "needs children"},
        {R"({"root": {"task": "Idle"}, "extra": 1})", "no key 'extra'"},
        {R"({"root": {"task": "Idle"}, "variables": [{"name": "a", "type": "int"}, {"name": "a"}]})",
         "twice"},
        {R"({"root": {"task": "Idle"}, "variables": [{"name": "a", "type": "object", "value": "x"}]})",
         "set by the tree's owner"},
        {R"({"root": {"task": "Idle"}, "variables": [{"name": "a", "type": "color", "value": [1, 0]}]})",
         "a color has three or four numbers"},
    };
    for (const auto& [json, error] : cases) {
        // The message is checked for two things, the phrase of the case and the asset's name, so
        // the error is caught by hand. An error of another type is not caught here and fails the
        // test.
        try {
            ReadTree(json);
            ADD_FAILURE() << json;
        } catch (const FormatError& failure) {
            EXPECT_THAT(failure.what(), HasSubstr(error)) << json;
            EXPECT_THAT(failure.what(), HasSubstr("test.tree")) << json;
        }
    }
}

}  // namespace
}  // namespace engine
