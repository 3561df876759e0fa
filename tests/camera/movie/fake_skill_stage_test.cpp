/*
 * Feeds lists of entries to a stage whose behaviour trees each work through one queue, and checks
 * the trees' variables, states and endings. ScheduleInput sorts the entries into queues, and each
 * ProcessQueue copies one entry into the tree's variables or, on an empty queue, ends the tree.
 * The fixture builds two small trees: "queue" asks for entries by itself, while "still" leaves
 * that to the test. A probe task counts the asking from inside the running tree.
 */
#include <map>

#include <gmock/gmock.h>

#include "actions/trees/behavior_tree_proxy.h"
#include "camera/movie/actor_fake_skill_stage.h"
#include "engine/base/error.h"
#include "engine/behavior/task_registry.h"
#include "engine/scene/node.h"
#include "resources/preload/external_behavior_tree_manager.h"
#include "stage_fixture.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/game/table_builder.h"

namespace stage_testing {
namespace {

using engine::Value;
using GameLogic::ActorFakeSkillStage;

/// Notes how often each queue was asked for its next entry; the game's own task asks right after it.
class ProcessQueueProbe : public engine::ActionTask {
public:
    // Makes QueueID settable from the tree data, where it is bound to the variable #QID.
    static void Describe(engine::TaskType<ProcessQueueProbe>& type) {
        type.Field("QueueID", &ProcessQueueProbe::QueueID);
    }

    engine::TaskStatus OnUpdate() override {
        // Success lets the Sequence go on to the game's own task; a failure would end the round
        // before an entry is taken.
        ++s_asked[QueueID.Get()];
        return engine::TaskStatus::Success;
    }

    engine::Var<int> QueueID;
    // Static because the tree creates its own task instances, out of a test's reach. Nothing
    // resets the counts, so the exact totals checked below hold as long as a single test runs the
    // "queue" tree.
    static inline std::map<int, int> s_asked;
};

// Registration lets the tree data name the task by its class name.
REGISTER_TASK(ProcessQueueProbe);

// Both trees declare the same variables. Those with # carry what the stage takes from the queues;
// the others hold values from the common row, from scripts and from the event heard. A name
// missing here is unknown to both trees.
const std::string kVariables = R"([
    {"name": "#QID", "type": "int"}, {"name": "#COUNT", "type": "int"}, {"name": "#SELF", "type": "object"},
    {"name": "#TARGET", "type": "object"}, {"name": "#DIR", "type": "int"}, {"name": "#BRANCH0", "type": "int"},
    {"name": "#ACTIONID", "type": "int"}, {"name": "#ACTION_TIME", "type": "float"},
    {"name": "#BRANCH1", "type": "int"}, {"name": "#DMGTYPE", "type": "int"}, {"name": "#DMG", "type": "int"},
    {"name": "#ISMOVE", "type": "bool"}, {"name": "#MOVETO", "type": "vector3"},
    {"name": "N1", "type": "int"}, {"name": "S1", "type": "string"}, {"name": "Where", "type": "vector3"},
    {"name": "Names", "type": "strings"}, {"name": "Thing", "type": "any"}, {"name": "Holder", "type": "transform"},
    {"name": "Heard", "type": "any"}])";

std::string Tree(const std::string& root) {
    return R"({"variables": )" + kVariables + R"(, "root": )" + root + "}";
}

/// Trees "queue", which asks for an entry every 0.1 s, and "still", which only idles or hears an event "hit";
/// common behaviours 3 and 4 bind them.
class FakeSkillStage : public StageFixture, public support::LuaSandbox {
protected:
    // The table and the bundle come first, so that the tree manager and the stage find them when
    // they start. InitBehaviors(2) then gives the stage the trees 0 and 1.
    FakeSkillStage() {
        support::WriteTable("common_behavior_config", R"([{"id": 3, "behavior": "queue"},
            {"id": 4, "behavior": "still", "num": [7], "str": ["x"]}])");
        AddBundle(
            "behavior.ab",
            {{"queue.tree", Tree(R"({"task": "Repeater", "fields": {"repeatForever": true}, "children": [
                        {"task": "Sequence", "children": [
                            {"task": "ProcessQueueProbe", "fields": {"QueueID": {"var": "#QID"}}},
                            {"task": "ProcessMovieActorSkillQueue", "fields": {"QueueID": {"var": "#QID"}}},
                            {"task": "Wait", "fields": {"waitTime": 0.1}}]}]})")},
             {"still.tree", Tree(R"({"task": "Parallel", "children": [{"task": "Idle"},
                        {"task": "Repeater", "fields": {"repeatForever": true}, "children": [
                            {"task": "HasReceivedEvent", "fields": {"eventName": "hit",
                                                                    "storedValue1": {"var": "Heard"}}}]}]})")}},
            support::Arrival::Warm);
        Loaders::ExternalBehaviorTreeManager::Init();
        Settle();
        m_stage = MakeStage<ActorFakeSkillStage>("ActorFakeSkillStage");
        support::RunFrames(1);
        SetGlobal("stage", m_stage);
        RunLua("stage:InitBehaviors(2)");
    }

    // The variable has to be declared in kVariables, because the result of the lookup is used
    // directly.
    Value Variable(int tree, const std::string& name) const {
        return m_stage->Behavior(tree).GetVariable(name)->Get();
    }

    engine::Handle<ActorFakeSkillStage> m_stage;
};

TEST_F(FakeSkillStage, EachTreeTakesItsQueueAndEndsInsideItsOwnTaskOnceTheQueueIsEmpty) {
    // An entry's first element picks its queue: five go to queue 0 and three to queue 1, however
    // they are mixed. The arguments 2 and 3 are the number of queues and the common behaviour to
    // load.
    m_stage->ScheduleInput(Eval<engine::Values>(R"({
        {0, 'A', 'B', 90, 1}, {1, 'B', 'A', 0, 1}, {0, 'A', 'B', 90, 1}, {0, 'A', 'B', 90, 1},
        {1, 'B', 'A', 0, 1}, {0, 'A', 'B', 90, 1}, {0, 'A', 'B', 90, 1}, {1, 'B', 'A', 0, 1}})"),
                           2, 3);
    EXPECT_EQ(Variable(0, "#COUNT"), Value(5));
    EXPECT_EQ(Variable(1, "#COUNT"), Value(3));
    EXPECT_EQ(Variable(1, "#QID"), Value(1));
    // 3 is the state of a running tree; one that has not been enabled gives 0.
    EXPECT_EQ(Eval<int>("stage:GetBehaviorState(1)"), 3);
    ASSERT_TRUE(support::RunUntil([&] { return !m_stage->Behavior(1).IsRunning(); }));
    // The fourth ask finds queue 1 empty and stops the tree from within its own task, so the
    // Repeater never comes back to the probe.
    EXPECT_EQ(ProcessQueueProbe::s_asked[1], 4) << "three entries, then the ending";
    EXPECT_TRUE(m_stage->Behavior(0).IsRunning());
    ASSERT_TRUE(support::RunUntil([&] { return !m_stage->Behavior(0).IsRunning(); }));
    EXPECT_EQ(ProcessQueueProbe::s_asked[0], 6);
    // Half a second is room for several rounds of 0.1 seconds, so a tree that was still running
    // would raise the count.
    support::RunFor(0.5);
    EXPECT_EQ(ProcessQueueProbe::s_asked[1], 4);
}

TEST_F(FakeSkillStage, AnEntryGivesWhatItHasAndTheRestKeepsThePreviousEntrysValues) {
    // Behaviour 4 does not ask by itself, so the test decides when an entry is taken. The entries
    // grow from five elements to eleven, so each shows what a shorter one leaves out.
    m_stage->ScheduleInput(Eval<engine::Values>(R"({
        {0, 'A', 'B', 90, 1},
        {0, 'B', '', 45, 0, 800, -1},
        {0, '', 'A', 0, 0, 800, 0.5, 2},
        {0, 'A', 'B', 0, 1, 7, 1, 3, 1, 250},
        {0, 'A', 'B', 0, 1, 7, 1, 3, 1, 250, {1, 2, 3}}})"),
                           1, 4);
    EXPECT_EQ(Variable(0, "N1"), Value(7)) << "set up from the common row";
    struct Step {
        const char* self;
        const char* target;
        int dir;
        int branch0;
        int branch1;
        float time;
    };
    engine::Node& a = m_stage->ActorAt(0).GetNode();
    engine::Node& b = m_stage->ActorAt(1).GetNode();
    const std::map<std::string, engine::Node*> nodes{{"A", &a}, {"B", &b}};
    // The second entry has an empty target, so #TARGET stays B, and its time of -1 gives way to
    // 0.8 for action 800. The third has an empty self, so #SELF stays B, while its time of 0.5 is
    // used as given. Until an entry has an eighth element, #BRANCH1 reads -1.
    for (const Step& step : {Step{"A", "B", 90, 1, -1, 0}, Step{"B", "B", 45, 0, -1, 0.8f},
                             Step{"B", "A", 0, 0, 2, 0.5f}, Step{"A", "B", 0, 1, 3, 1}}) {
        m_stage->ProcessQueue(0);
        EXPECT_EQ(Variable(0, "#SELF").AsObject<engine::Node>(), nodes.at(step.self)) << step.dir;
        EXPECT_EQ(Variable(0, "#TARGET").AsObject<engine::Node>(), nodes.at(step.target)) << step.dir;
        EXPECT_EQ(Variable(0, "#DIR"), Value(step.dir));
        EXPECT_EQ(Variable(0, "#BRANCH0"), Value(step.branch0));
        EXPECT_EQ(Variable(0, "#BRANCH1"), Value(step.branch1));
        EXPECT_FLOAT_EQ(Variable(0, "#ACTION_TIME").As<float>(), step.time);
    }
    EXPECT_EQ(Variable(0, "#DMG"), Value(250));
    EXPECT_EQ(Variable(0, "#ISMOVE"), Value(false)) << "ten elements leave the move as it was";
    // The fifth entry alone has an eleventh element, the point {1, 2, 3}, which sets both #ISMOVE
    // and #MOVETO.
    m_stage->ProcessQueue(0);
    EXPECT_EQ(Variable(0, "#ISMOVE"), Value(true));
    EXPECT_EQ(Variable(0, "#MOVETO"), Value(engine::Vector3(1, 2, 3)));
    EXPECT_TRUE(m_stage->Behavior(0).IsRunning());
    // The sixth call finds the queue empty and ends the tree, even though this tree has no queue
    // task of its own.
    m_stage->ProcessQueue(0);
    EXPECT_FALSE(m_stage->Behavior(0).IsRunning());
}

TEST_F(FakeSkillStage, ABadEntryChangesNothingAndANegativeBehaviourKeepsTheTrees) {
    // Tree 0 runs "still" first, so a refused call that had already loaded behaviour 3 would show
    // in its name.
    RunLua("stage:SetupBehavior(0, 4); stage:EnableBehavior(0)");
    // Two queues have the numbers 0 and 1, so the second entry's 2 is out of range. The valid
    // entry before it must not take effect either.
    EXPECT_THROW(
        m_stage->ScheduleInput(Eval<engine::Values>("{{0, 'A', 'B', 90, 1}, {2, 'A', 'B', 90, 1}}"), 2, 3),
        engine::IndexError);
    EXPECT_THROW(m_stage->ScheduleInput(Eval<engine::Values>("{{0, 'A', 'B', 90, 1}}"), 3, 3), engine::Error)
        << "two trees and two actors play no third queue";
    EXPECT_TRUE(m_stage->Behavior(0).IsRunning());
    EXPECT_EQ(m_stage->Behavior(0).CurrentBehaviorName(), "still");

    m_stage->ActorAt(0).GetTransform().SetPosition({5, 5, 5});
    // -1 loads no behaviour, yet the rest is done: the actor goes back to its place and #COUNT is
    // set.
    m_stage->ScheduleInput(Eval<engine::Values>("{{0, 'A', 'B', 90, 1}}"), 1, -1);
    EXPECT_EQ(m_stage->Behavior(0).CurrentBehaviorName(), "still");
    EXPECT_EQ(m_stage->ActorAt(0).GetTransform().Position(), engine::Vector3(-1, 1, 0)) << "back home";
    EXPECT_EQ(Variable(0, "#COUNT"), Value(1));
}

TEST_F(FakeSkillStage, TheScriptsSetTreeVariablesAndSendEventsByIndex) {
    EXPECT_EQ(Eval<bool>("stage:SetupBehavior(1, 4)"), true);
    // Behaviour 404 has no row in the table, so the call gives false, and tree 1 is still usable
    // for the values set next.
    EXPECT_EQ(Eval<bool>("stage:SetupBehavior(1, 404)"), false);
    // SetBehaviorValueXZ fills y with 0. The last call names a variable that the tree does not
    // declare, and the values set before it must still stand.
    RunLua(R"(
        stage:SetBehaviorValueInt(1, 'N1', 3)
        stage:SetBehaviorValueString(1, 'S1', 'y')
        stage:SetBehaviorValueXZ(1, 'Where', 3, 4)
        stage:SetBehaviorValueStringArray(1, 'Names', {'a', 'b'})
        stage:SetBehaviorValueBool(1, '#ISMOVE', true)
        stage:SetBehaviorValueFloat(1, '#ACTION_TIME', 0.25)
        stage:SetBehaviorValue(1, 'Thing', 5)
        stage:SetBehaviorValueGameObject(1, '#SELF', stage.GameObject)
        stage:SetBehaviorValueTransform(1, 'Holder', stage.Transform)
        stage:SetBehaviorValueVector3(1, '#MOVETO', 1, 2, 3)
        stage:SetBehaviorValueInt(1, 'Nowhere', 1))");
    EXPECT_EQ(Variable(1, "N1"), Value(3));
    EXPECT_EQ(Variable(1, "S1"), Value("y"));
    EXPECT_EQ(Variable(1, "Where"), Value(engine::Vector3(3, 0, 4)));
    EXPECT_EQ(Variable(1, "Names"), Value(engine::Values{"a", "b"}));
    EXPECT_EQ(Variable(1, "#ACTION_TIME"), Value(0.25f));
    EXPECT_EQ(Variable(1, "#SELF").AsObject<engine::Node>(), &m_stage->GetNode());
    EXPECT_EQ(Variable(1, "#MOVETO"), Value(engine::Vector3(1, 2, 3)));
    EXPECT_EQ(Eval<int>("stage:GetBehaviorState(1)"), 0);

    // true pauses the tree, so that it can be enabled again; false, further down, ends it.
    RunLua("stage:EnableBehavior(1); stage:DisableBehavior(1, true)");
    EXPECT_TRUE(m_stage->Behavior(1).IsPaused());
    RunLua("stage:EnableBehavior(1)");
    // A frame gives the tree time to reach its HasReceivedEvent task before the events are sent.
    support::RunFrames(1);
    for (const char* send :
         {"stage:SendBehaviorEvent(1, 'hit')", "stage:SendBehaviorEventString(1, 'hit', 's')",
          "stage:SendBehaviorEventVector3(1, 'hit', {x = 1, y = 0, z = 0})",
          "stage:SendBehaviorEventStringArray(1, 'hit', {'p', 'q'})",
          "stage:SendBehaviorEventStringString(1, 'hit', 'u', 'v')",
          "stage:SendBehaviorEventStringVector3(1, 'hit', 'w', {x = 0, y = 1, z = 0})",
          "stage:SendBehaviorEventVector3Vector3(1, 'hit', {x = 0, y = 0, z = 1}, {x = 1, y = 1, z = 1})"}) {
        // No frame runs between the sends or before Heard is read, so the value has to be stored
        // while the event is being sent.
        RunLua(send);
    }
    EXPECT_EQ(Variable(1, "Heard"), Value(engine::Vector3(0, 0, 1))) << "the last event's first argument";
    RunLua("stage:DisableBehavior(1, false)");
    EXPECT_FALSE(m_stage->Behavior(1).IsRunning());
    // Two trees have the indices 0 and 1, so 2 is the first to be refused, and the error names it.
    // The huge count is refused as a whole and leaves the two trees in place.
    EXPECT_THAT(ErrorOf("stage:EnableBehavior(2)"), testing::HasSubstr("2"));
    EXPECT_THAT(ErrorOf("stage:InitBehaviors(100000)"), testing::HasSubstr("100000"));
    EXPECT_EQ(m_stage->Behaviors.size(), 2);
}

TEST_F(FakeSkillStage, ARepeatedCallbackRunsEveryDelayUntilStopped) {
    int calls = 0;
    // The delay comes before the first call, so calls fall at about 0.5 and 1.0 seconds, and 1.1
    // leaves a margin for whole frames. The counter is captured by reference, so the routine must
    // not run on after this test's body.
    m_stage->StartRoutine(m_stage->DoCallback(0.5f, [&calls] { ++calls; }));
    EXPECT_EQ(calls, 0);
    support::RunFor(1.1);
    EXPECT_EQ(calls, 2);
    m_stage->StopAllRoutines();
    support::RunFor(1);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace stage_testing
