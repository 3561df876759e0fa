/*
 * Runs behavior trees written as JSON through the frame loop and checks how single tasks read and
 * write tree variables, when they finish and with which status. The fixture writes two behavior
 * tables, packs one stored tree and has the tree manager load it before a test body begins. The
 * first two tests go through table rows to a proxy component, which binds a tree by name and takes
 * the row's values into its variables. The others mostly build a tree around one task, set
 * variables, start it, advance some frames and read variables and status back.
 */
#include <algorithm>

#include <gmock/gmock.h>

#include "actions/trees/behavior_action_config.h"
#include "actions/trees/behavior_tree_proxy.h"
#include "actions/trees/shared_variables.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "resources/preload/external_behavior_tree_manager.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/game/action_trees.h"
#include "support/game/resource_fixture.h"
#include "support/game/table_builder.h"

namespace ActionSystem {

/// Copies its numbers into `handles` and its handle, as text, into `names`.
class ListCopyTask final : public engine::ActionTask {
public:
    // These strings are the keys that a tree's JSON uses under "fields", so renaming one here
    // means renaming it in the trees as well.
    static void Describe(engine::TaskType<ListCopyTask>& type) {
        type.Field("numbers", &ListCopyTask::numbers)
            .Field("handle", &ListCopyTask::handle)
            .Field("handles", &ListCopyTask::handles)
            .Field("names", &ListCopyTask::names);
    }

    // Finishes in its first update. The ints are widened one by one to 64 bits because the target
    // variable holds longs, and the handle becomes a list of one text: [1, 2] with 9000000000
    // gives [1, 2] and ["9000000000"].
    engine::TaskStatus OnUpdate() override {
        const std::vector<std::int32_t> from = numbers.Get();
        handles.Set(std::vector<std::int64_t>(from.begin(), from.end()));
        names.Set({std::to_string(handle.Get())});
        return engine::TaskStatus::Success;
    }

    TreeTasks::SharedIntList numbers;
    TreeTasks::SharedInt64 handle;
    TreeTasks::SharedInt64List handles;
    TreeTasks::SharedStringList names;
};

// Trees name their tasks as text, so the class has to be registered under its name before a tree
// can contain it.
REGISTER_TASK(ListCopyTask);

namespace {

using engine::BehaviorTree;
using engine::TaskStatus;
using engine::Value;
using engine::Vector3;
using support::RunFor;
using support::RunFrames;
using testing::ElementsAre;

// The declarations shared by the trees of these tests. N3 alone has a starting value, 30, which
// tells a variable that a row left alone from one it wrote. The type "any" takes differing kinds:
// Got receives an int in one test and a list of strings in another.
const std::string kVariables = R"([
    {"name": "N1", "type": "int"}, {"name": "N2", "type": "int"}, {"name": "N3", "type": "int", "value": 30},
    {"name": "S1", "type": "string"}, {"name": "Flag", "type": "bool"}, {"name": "Index", "type": "int"},
    {"name": "Where", "type": "vector3"}, {"name": "Got", "type": "any"}, {"name": "Other", "type": "any"},
    {"name": "Handles", "type": "longs"}, {"name": "Names", "type": "strings"}])";

// Joins plain text, so `root` must itself be a complete JSON object. This form is for the stored
// tree; MakeTree hands variables and root over separately.
std::string Tree(const std::string& root) {
    return R"({"variables": )" + kVariables + R"(, "root": )" + root + "}";
}

class TreeTasksTest : public support::ResourceFixture {
protected:
    // The tables and the bundle have to exist before Init, and Settle lets the loading finish, so
    // that "idle" can be found by name as soon as a test starts.
    void SetUp() override {
        // Row 7 has two numbers and leaves N3 alone, row 8 has six, one more than is used, and row
        // 9 names a tree that no bundle holds.
        support::WriteTable("common_behavior_config", R"([
            {"id": 7, "behavior": "idle", "num": [7, 8], "str": ["x"]},
            {"id": 8, "behavior": "idle", "num": [1, 2, 3, 4, 5, 6]},
            {"id": 9, "behavior": "nowhere", "num": [9]}])");
        // One key is declared by the tree, NOPE is not, and N3 is an int that gets a float. A
        // single setup thus covers the plain write, a key without a variable and the conversion.
        support::WriteTable("skill_behavior_config", R"([
            {"id": 1, "behavior": "idle", "nParam": [{"key": "N2", "value": 5}, {"key": "NOPE", "value": 1}],
             "fParam": [{"key": "N3", "value": 2.5}]}])");
        AddBundle("behavior.ab", {{"idle.tree", Tree(R"({"task": "Idle"})")}}, support::Arrival::Cold);
        Loaders::ExternalBehaviorTreeManager::Init();
        Settle();
    }

    // Puts the tree on the given node, or on a new one when none is passed; passing a node is how
    // a test places one tree below another. Callers start the tree themselves, after setting the
    // variables its task is to find.
    static engine::Handle<BehaviorTree> MakeTree(const std::string& root,
                                                 engine::Handle<engine::Node> node = {}) {
        if (!node) {
            node = engine::Node::Create("owner");
        }
        return support::AddTaskTree(*node, kVariables, root);
    }

    // Dereferences what GetVariable returns, so the name has to be one that the tree declares.
    static Value Variable(const engine::Handle<BehaviorTree>& tree, const std::string& name) {
        return tree->GetVariable(name)->Get();
    }

    // As a member it is constructed before SetUp runs, so it is already there while the trees are
    // loaded.
    support::LogCapture m_log;
};

// Numbers go in order to N1, N2 and so on, strings to S1. Row 7 therefore gives 7, 8 and "x" and
// leaves N3 at 30, and these values can be read while the tree is not yet running.
TEST_F(TreeTasksTest, ACommonRowBindsItsTreeAndWritesItsValuesBeforeTheStart) {
    BehaviorActionConfig& config = BehaviorActionConfig::Instance();
    const auto proxy = engine::Node::Create("stage")->AddComponent<BehaviorTreeProxy>();
    // A second proxy on the same node, set up from the same stored tree after the first one's N3
    // became 3. It still reads 30, so the values belong to the proxy and not to the shared tree.
    const auto other = proxy->GetNode().AddComponent<BehaviorTreeProxy>();
    ASSERT_TRUE(config.SetupBehavior(*proxy, 7));
    EXPECT_FALSE(proxy->IsRunning());
    EXPECT_EQ(proxy->CurrentBehaviorName(), "idle");
    EXPECT_EQ(Variable(proxy, "N1"), Value(7));
    EXPECT_EQ(Variable(proxy, "N2"), Value(8));
    EXPECT_EQ(Variable(proxy, "N3"), Value(30));
    EXPECT_EQ(Variable(proxy, "S1"), Value("x"));

    proxy->Start();
    RunFrames(1);
    // Keeping the address shows that a second setup with the same tree name writes into the
    // existing variables. Building new ones would change the pointer, and the running tree would
    // lose its state.
    const engine::TreeVariables* variables = proxy->Variables();
    ASSERT_TRUE(config.SetupBehavior(*proxy, 8));
    EXPECT_EQ(proxy->Variables(), variables);
    EXPECT_TRUE(proxy->IsRunning());
    EXPECT_EQ(Variable(proxy, "N3"), Value(3));
    EXPECT_EQ(m_log.Count("those after the fifth are left out"), 1);

    ASSERT_TRUE(config.SetupBehavior(*other, 7));
    EXPECT_EQ(Variable(other, "N3"), Value(30));

    // Both failures leave the proxy as it was. Row 9 exists but its tree does not, which logs the
    // single error; 404 is no row at all and adds none. N1 still holds the 1 from row 8.
    EXPECT_FALSE(config.SetupBehavior(*proxy, 9));
    EXPECT_FALSE(config.SetupBehavior(*proxy, 404));
    EXPECT_THAT(m_log.Errors(), ElementsAre("unable to find behavior tree nowhere"));
    EXPECT_EQ(proxy->CurrentBehaviorName(), "idle");
    EXPECT_EQ(Variable(proxy, "N1"), Value(1));
    EXPECT_TRUE(proxy->IsRunning());
}

TEST_F(TreeTasksTest, ASkillRowWritesItsNamedParametersAndTheSettersTheirTypes) {
    const auto proxy = engine::Node::Create("stage")->AddComponent<BehaviorTreeProxy>();
    ASSERT_TRUE(BehaviorActionConfig::Instance().SetupSkillBehavior(*proxy, 501, 1));
    EXPECT_EQ(Variable(proxy, "N2"), Value(5));
    // The float parameter goes to an integer variable as the variable holds it.
    EXPECT_EQ(Variable(proxy, "N3"), Value(2));

    // The two numbers are X and Z, and Y becomes 0, so (3, 4) reads back as (3, 0, 4). A name that
    // the tree does not declare reads as the zero vector.
    proxy->SetBehaviorValueXZ("Where", 3, 4);
    EXPECT_EQ(proxy->GetBehaviorValueVector3("Where"), Vector3(3, 0, 4));
    EXPECT_EQ(proxy->GetBehaviorValueVector3("Nowhere"), Vector3(0, 0, 0));
    proxy->SetBehaviorValueStringArray("Got", {"a", "b"});
    EXPECT_EQ(Variable(proxy, "Got"), Value(engine::Values{"a", "b"}));
    proxy->SetBehaviorValueGameObject("Other", engine::Handle<engine::Node>(&proxy->GetNode()));
    EXPECT_EQ(Variable(proxy, "Other").AsObject<engine::Node>(), &proxy->GetNode());
    EXPECT_EQ(proxy->GetBehaviorState(), 0);
}

// waitTime counts seconds and waitOffSet milliseconds to take off: 1.0 - 0.3 leaves 0.7 s. With a
// pause of 2 s the end is expected 2.7 s after the start. The tolerance of 0.015 leaves room for
// one step of 0.01 s.
TEST_F(TreeTasksTest, WaitExTakesItsOffsetOffAndDoesNotCountThePause) {
    for (const double pause : {0.0, 2.0}) {
        const auto tree = MakeTree(R"({"task": "WaitEx", "fields": {"waitTime": 1.0, "waitOffSet": 300}})");
        tree->Start();
        // The task starts in the tree's first tick.
        RunFrames(1);
        const float start = engine::Time::Now();
        RunFor(0.3);
        // Stop(true) pauses the tree instead of ending it. The 0.3 s already waited still count,
        // and the next Start goes on from there with 0.4 s left.
        tree->Stop(true);
        RunFor(pause);
        tree->Start();
        EXPECT_TRUE(support::RunUntil([&] { return !tree->IsRunning(); }, 0.01));
        EXPECT_NEAR(engine::Time::Now() - start, 0.7 + pause, 0.015);
        EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
    }
}

// The child is done within one tick, so what keeps the tree running is the repeater's own time. At
// 0.1 s a frame the end is seen after 1.1 s, one frame past the full second. An array of one
// number makes the random draw certain to be 4.
TEST_F(TreeTasksTest, RepeaterUntilTimeoutRunsAChildThatSucceedsAtOnceForItsTime) {
    const auto tree = MakeTree(R"({"task": "RepeaterUntilTimeout", "fields": {"waitTime": 1},
        "children": [{"task": "RandomArrayNumber", "fields": {"ArrayOfInteger": [4], "storeResult": {"var": "N1"}}}]})");
    tree->Start();
    RunFrames(1, 0.1);
    const float start = engine::Time::Now();
    EXPECT_TRUE(support::RunUntil([&] { return !tree->IsRunning(); }, 0.1));
    EXPECT_NEAR(engine::Time::Now() - start, 1.1, 0.01);
    EXPECT_EQ(Variable(tree, "N1"), Value(4));
}

// With synchronized variables a write through one tree is seen by the other. UntilTrue holds the
// sequence until the child sets Flag. The Idle at the end keeps the parent running, so the flag
// found cleared was taken back by the task itself and not by the clearing at a tree's completion.
TEST_F(TreeTasksTest, AParentStartsItsChildWithSharedVariablesAndWaitsForItsWrite) {
    const auto parent = MakeTree(R"({"task": "Sequence", "children": [
        {"task": "StartBehaviorTreeInChildren", "fields": {"synchronizeVariables": true}},
        {"task": "UntilTrue", "fields": {"BoolValue": {"var": "Flag"}}},
        {"task": "Idle"}]})");
    const auto child_node = engine::Node::Create("child", engine::Handle<engine::Node>(&parent->GetNode()));
    const auto child = MakeTree(R"({"task": "Idle"})", child_node);
    // The start task gives no "group" here, and a child in group 100 is one that it then starts.
    child->SetGroup(100);
    parent->Start();
    RunFrames(2);
    EXPECT_TRUE(child->IsRunning());

    child->SetVariableValue("Flag", true);
    RunFrames(1);
    // The trigger took the flag back, for both trees.
    EXPECT_EQ(Variable(parent, "Flag"), Value(false));
    EXPECT_EQ(Variable(child, "Flag"), Value(false));
    EXPECT_TRUE(parent->IsRunning());
}

TEST_F(TreeTasksTest, StartBehaviorTreeInChildrenNeedsTwoTreesAndStartsOnceAtCompletion) {
    // The only tree in reach is the one the task belongs to, and the task fails.
    const auto alone = MakeTree(R"({"task": "StartBehaviorTreeInChildren", "fields": {"group": 0}})");
    alone->Start();
    RunFrames(1);
    EXPECT_EQ(alone->ExecutionStatus(), TaskStatus::Failure);

    // The branch with the task never runs; the tree's completion starts the child all the same, once.
    const auto owner =
        MakeTree(R"({"task": "Selector", "children": [{"task": "Wait", "fields": {"waitTime": 0}},
        {"task": "StartBehaviorTreeInChildren"}]})");
    const auto child =
        MakeTree(R"({"task": "Idle"})",
                 engine::Node::Create("child", engine::Handle<engine::Node>(&owner->GetNode())));
    child->SetGroup(100);
    int starts = 0;
    // Counts the starts by the tree's own notice, since IsRunning could not tell one start from
    // two.
    child->started.Add([&](BehaviorTree&) { ++starts; });
    owner->Start();
    RunFrames(2);
    EXPECT_EQ(owner->ExecutionStatus(), TaskStatus::Success);
    EXPECT_EQ(starts, 1);
    // Stopping the child first makes another start possible and countable. The owner's second run
    // completes as well, yet the count stays at 1.
    child->Stop();
    owner->Start();
    RunFrames(2);
    EXPECT_EQ(starts, 1);
}

// The two children store 1 and 2 in N1. Index -1 runs neither and N1 keeps 0, index 1 runs the
// second, and 5 lies past the end and falls back to the first. Index reads -1 afterwards in all
// three cases, so another run needs a new write.
TEST_F(TreeTasksTest, SwitcherRunsTheChildItsIndexNamesAndForgetsTheIndex) {
    const struct {
        int index;
        Value result;
    } cases[] = {{-1, Value(0)}, {1, Value(2)}, {5, Value(1)}};
    for (const auto& [index, result] : cases) {
        const auto tree = MakeTree(R"({"task": "Switcher", "fields": {"currentChildIndex": {"var": "Index"}},
            "children": [{"task": "RandomArrayNumber", "fields": {"ArrayOfInteger": [1], "storeResult": {"var": "N1"}}},
                         {"task": "RandomArrayNumber", "fields": {"ArrayOfInteger": [2], "storeResult": {"var": "N1"}}}]})");
        tree->SetVariableValue("Index", index);
        tree->Start();
        RunFrames(1);
        EXPECT_EQ(Variable(tree, "N1"), result) << index;
        EXPECT_EQ(Variable(tree, "Index"), Value(-1)) << index;
    }
}

// argument2 is missing, so sending stops after argument1: Got receives 5, and Other has no value
// although argument3 is set. The sequence reaches the receiver in the same frame as the sender,
// which is why one frame is enough.
TEST_F(TreeTasksTest, SendEventSelfStopsAtTheFirstUnsetArgument) {
    const auto tree = MakeTree(R"({"task": "Sequence", "children": [
        {"task": "SendEventSelf", "fields": {"eventName": "go", "argument1": {"type": "int", "value": 5},
                                             "argument3": {"type": "int", "value": 6}}},
        {"task": "HasReceivedEvent", "fields": {"eventName": "go", "storedValue1": {"var": "Got"},
                                                "storedValue3": {"var": "Other"}}}]})");
    tree->Start();
    RunFrames(1);
    EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
    EXPECT_EQ(Variable(tree, "Got"), Value(5));
    EXPECT_TRUE(Variable(tree, "Other").IsNone());
}

TEST_F(TreeTasksTest, TheFlagTasksClearTheirVariableWhenTheTreeCompletes) {
    for (const std::string task : {"IsTrue", "UntilTrue"}) {
        const auto tree =
            MakeTree(R"({"task": ")" + task + R"(", "fields": {"BoolValue": {"var": "Flag"}}})");
        tree->SetVariableValue("Flag", true);
        tree->Start();
        RunFrames(1);
        EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success) << task;
        EXPECT_EQ(Variable(tree, "Flag"), Value(false)) << task;
    }
    // Flag still has its default, false, so the guard fails without running its child. Had the
    // Idle run, the tree would not have ended.
    const auto guarded = MakeTree(R"({"task": "IfConditionBool", "fields": {"ConditionBool": {"var": "Flag"}},
        "children": [{"task": "Idle"}]})");
    guarded->Start();
    RunFrames(1);
    EXPECT_EQ(guarded->ExecutionStatus(), TaskStatus::Failure);
}

// The child tests a constant false and therefore fails. Flag has to be true, or the guard would
// fail by itself and the two cases could not be told apart.
TEST_F(TreeTasksTest, IfConditionBoolEndsWithItsChildsResultOrWithSuccessAsItsFieldSays) {
    for (const bool use_child : {true, false}) {
        const auto tree =
            MakeTree(std::string(R"({"task": "IfConditionBool", "fields": {"ConditionBool": {"var": "Flag"},
            "UseChildTaskResult": )") +
                     (use_child ? "true" : "false") + R"(},
            "children": [{"task": "IsTrue", "fields": {"BoolValue": false}}]})");
        tree->SetVariableValue("Flag", true);
        tree->Start();
        RunFrames(1);
        EXPECT_EQ(tree->ExecutionStatus(), use_child ? TaskStatus::Failure : TaskStatus::Success)
            << use_child;
        EXPECT_EQ(Variable(tree, "Flag"), Value(false)) << "cleared when the tree completes";
    }
}

TEST_F(TreeTasksTest, RandomVector3WithInclusiveBoundsReachesOneAboveMax) {
    // The repeater draws again in each frame, so a hundred frames give a hundred vectors with
    // three axes to look at.
    const auto tree = MakeTree(R"({"task": "Repeater", "fields": {"repeatForever": true}, "children": [
        {"task": "RandomVector3", "fields": {"inclusive": true, "storeResult": {"var": "Where"}}}]})");
    tree->Start();
    float highest = 0;
    for (int i = 0; i < 100; ++i) {
        RunFrames(1);
        const Vector3 where = Variable(tree, "Where").As<Vector3>();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(where[axis], 0);
            EXPECT_LE(where[axis], 1);
            highest = std::max(highest, where[axis]);
        }
    }
    // Between 0 and 0, one more: three hundred draws spread over the whole unit, and all stay below 0.9 once
    // in 10^13 runs.
    EXPECT_GT(highest, 0.9f);
}

// 9000000000 does not fit into 32 bits, so a handle that passed through an int on its way would
// come out changed. The expected list is spelled with 64-bit elements to match the kind the
// variable holds.
TEST_F(TreeTasksTest, TheGamesOwnVariableKindsTakeConstantsAndWriteTheirVariables) {
    const auto tree = MakeTree(R"({"task": "ListCopyTask", "fields": {"numbers": [1, 2], "handle": 9000000000,
        "handles": {"var": "Handles"}, "names": {"var": "Names"}}})");
    tree->Start();
    RunFrames(1);
    EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
    EXPECT_EQ(Variable(tree, "Handles"), Value(engine::Values{std::int64_t{1}, std::int64_t{2}}));
    EXPECT_EQ(Variable(tree, "Names"), Value(engine::Values{"9000000000"}));
}

// If all four tasks succeeded, the sequence would have ended. That it still runs after three
// frames shows that one of them waits.
TEST_F(TreeTasksTest, TheTasksWithoutBehaviourCarryTheirFieldsAndSucceedOrWait) {
    const auto tree = MakeTree(R"({"task": "Sequence", "children": [
        {"task": "StartExternalBehavior", "fields": {"WhichTree": 1, "waitForCompletion": true,
            "BehaviorName": "idle", "variables": ["N1", "S1"]}},
        {"task": "StopExternalBehavior", "fields": {"WhichTree": 1}},
        {"task": "MakeRuntimeActionManager", "fields": {"BehaviorID": {"var": "N1"}}},
        {"task": "TaskDialogReader", "fields": {"OutputName": {"var": "S1"}}}]})");
    tree->Start();
    RunFrames(3);
    EXPECT_TRUE(tree->IsRunning());
    EXPECT_EQ(Variable(tree, "S1"), Value(""));
    EXPECT_TRUE(m_log.Errors().empty());
}

// Walks the whole registry, so a task registered later is covered without a change here. The
// caller owns what `create` returns, hence the delete.
TEST_F(TreeTasksTest, EveryDescribedTaskCanBeMade) {
    for (const engine::TaskInfo* info : engine::TaskRegistry::All()) {
        ASSERT_TRUE(info->create) << info->name;
        delete info->create();
    }
    // With an empty registry the loop above would pass without having checked anything; these two
    // lookups rule that out.
    EXPECT_TRUE(engine::TaskRegistry::Find("WaitEx"));
    EXPECT_TRUE(engine::TaskRegistry::Find("EvalCompareEntityAttrToPlayer"));
}

}  // namespace
}  // namespace ActionSystem
