/*
 * Tests the behaviour tree tasks for messages, server calls, animations, UI, scene models and
 * input. A test writes a task tree as JSON, MakeTree puts it on a node with three shared
 * variables, and Finish or manual frames run it. The checks then look at the tree's status and at
 * side effects seen from outside: event listeners, a loopback server, the log, or the nodes
 * themselves. A recurring question is what a task does when its tree is stopped before reaching
 * it. Listeners and the main player getter are global, so the tests take them away again.
 */
#include <climits>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "actions/creature_nodes_fixture.h"
#include "actions/runtime/main_player.h"
#include "actions/trees/anim/animator_tasks.h"
#include "actions/trees/anim/interface_tasks.h"
#include "camera/story/story_system.h"
#include "control/input/player_input.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/base/time.h"
#include "engine/behavior/behavior_tree.h"
#include "engine/canvas/graphics/image.h"
#include "engine/input/gestures.h"
#include "engine/scene/node.h"
#include "net/net_work_service.h"
#include "net/network_manager.h"
#include "server/connection.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/action_trees.h"
#include "support/game/loopback_server.h"
#include "support/game/table_builder.h"
#include "ui/core/gui_manager.h"
#include "ui/core/window_masks.h"
#include "ui/images/image_loaders.h"

namespace ActionSystem::testing {
namespace {

using engine::BehaviorTree;
using engine::TaskStatus;
using ::testing::ElementsAre;

// Number given to the message tasks in their "Message" field; the listeners register under the
// same one.
constexpr int kEvent = 900;
// SendUIMessage has no message field; what it sends arrives under this number.
constexpr int kShowWindow = 1;

// Reach starts without a value and serves as a gate that tests open with SetVariableValue. N1
// supplies 7 to fields that are bound to a variable.
const std::string kVariables =
    R"([{"name": "Reach", "type": "bool"}, {"name": "N1", "type": "int", "value": 7},
    {"name": "Text", "type": "string"}])";

class AnimTasks : public CreatureNodes {
protected:
    static engine::Handle<BehaviorTree> MakeTree(const std::string& root,
                                                 engine::Handle<engine::Node> node = {}) {
        // Without a node the tree gets an empty owner, which is how tests show a task that misses
        // its component. Passing a node lets tasks find the creature or component on it.
        if (!node) {
            node = engine::Node::Create("owner");
        }
        return support::AddTaskTree(*node, kVariables, root);
    }

    /// Starts the tree and runs frames until it ends, or as long as the frame loop waits for anything.
    static TaskStatus Finish(const engine::Handle<BehaviorTree>& tree) {
        tree->Start();
        // The result of the wait is dropped on purpose of the return value: a tree that never ends
        // reports its current status, and the caller's comparison fails on that.
        static_cast<void>(support::RunUntil([&] { return !tree->IsRunning(); }));
        return tree->ExecutionStatus();
    }

    support::LogCapture m_log;
};

TEST_F(AnimTasks, AGameMessageIsSentAtItsStartOrAtTheTreesCompletionAsItsFlagsSay) {
    // When the gate stays shut the task never starts, so a plain message is lost, while MustSend
    // or OnCompleteOnly still sends it at the stop. Where it was sent at its start, MustSend adds
    // no second one at completion.
    const struct {
        bool on_complete_only;
        bool must_send;
        bool reached;
        std::vector<std::string> heard;
    } cases[] = {
        // Two runs of the tree each: the mark of a send outlives the run.
        {false, false, true, {"start", "start"}},          {false, false, false, {}},
        {false, true, true, {"start", "start"}},           {false, true, false, {"completion", "completion"}},
        {true, false, true, {"completion", "completion"}}, {true, false, false, {"completion", "completion"}},
    };
    for (const auto& c : cases) {
        // UntilTrue holds the sequence until Reach is true, and Idle keeps the tree running
        // afterwards, so that it ends through Stop alone. fmt turns {{ into { and writes a bool as
        // true or false, which is valid JSON.
        const auto tree = MakeTree(fmt::format(R"({{"task": "Sequence", "children": [
            {{"task": "UntilTrue", "fields": {{"BoolValue": {{"var": "Reach"}}, "IsTrigger": false}}}},
            {{"task": "SendGameMessage", "fields": {{"Message": {}, "nParam": 3, "OnCompleteOnly": {},
              "MustSend": {}}}}},
            {{"task": "Idle"}}]}})",
                                               kEvent, c.on_complete_only, c.must_send));
        // True just while Stop runs, which lets the listener tell a message of the completion from
        // one of the start.
        bool stopping = false;
        std::vector<std::string> heard;
        const GameCore::MsgDispatcher::EventHandler listener = [&](const engine::Values& args) {
            EXPECT_EQ(args, engine::Values{3});
            heard.emplace_back(stopping ? "completion" : "start");
        };
        GameCore::MsgDispatcher::AddEventListener(kEvent, listener);
        for (int run = 0; run < 2; ++run) {
            tree->Start();
            tree->SetVariableValue("Reach", c.reached);
            support::RunFrames(3);
            stopping = true;
            tree->Stop();
            stopping = false;
        }
        // The listener refers to locals of this loop pass, so it has to be gone before they are.
        GameCore::MsgDispatcher::RemoveEventListener(kEvent, listener);
        EXPECT_EQ(heard, c.heard) << c.on_complete_only << c.must_send << c.reached;
    }
}

TEST_F(AnimTasks, TheEventBusTasksPassTheirArgumentsInOrderAndOfTheirKinds) {
    std::vector<engine::Values> heard;
    const GameCore::MsgDispatcher::EventHandler listener = [&](const engine::Values& args) {
        heard.push_back(args);
    };
    GameCore::MsgDispatcher::AddEventListener(kShowWindow, listener);
    GameCore::MsgDispatcher::AddEventListener(kEvent, listener);
    // The first message leaves openUI at its default and takes 7 from N1; its vector of three gets
    // 0 as the fourth component. The second gives five ints, of which four fit, and leaves the
    // other fields at their defaults. The third passes its array as one nested argument, not as
    // two.
    const auto tree = MakeTree(fmt::format(R"({{"task": "Sequence", "children": [
        {{"task": "SendUIMessage", "fields": {{"operationMain": true, "windowName": "UIBossBorn_Drake",
          "nParam": {{"var": "N1"}}, "paramList": {{"type": "vector3", "value": [0.2, 1.5, 0.3]}}, "second": 2}}}},
        {{"task": "SendUIMessage", "fields": {{"openUI": false, "paramList": {{"type": "ints", "value": [1, 2, 3, 4, 5]}}}}}},
        {{"task": "SendGameMessageEX", "fields": {{"Message": {}, "nParamArray": [4, 5]}}}}]}})",
                                           kEvent));
    EXPECT_EQ(Finish(tree), TaskStatus::Success);
    GameCore::MsgDispatcher::RemoveEventListener(kShowWindow, listener);
    GameCore::MsgDispatcher::RemoveEventListener(kEvent, listener);
    ASSERT_EQ(heard.size(), 3u);
    // Value tells a bool from an int and a float from a vector: each argument keeps its own kind.
    EXPECT_EQ(heard[0], (engine::Values{true, true, std::string("UIBossBorn_Drake"), 7,
                                        engine::Vector4(0.2f, 1.5f, 0.3f, 0), 2.0f}));
    EXPECT_EQ(heard[1], (engine::Values{false, false, std::string(), 0, engine::Vector4(1, 2, 3, 4), 0.0f}));
    EXPECT_EQ(heard[2], (engine::Values{engine::Value(engine::Values{4, 5})}));
}

TEST_F(AnimTasks, AStoppedTreeSendsWhatMustBeSentOnceAfterTheServerHeardItsEarlierTasks) {
    NetWorkUnit::CreateLooperForTest();
    support::ConnectedServer server;
    int sent = 0;
    const GameCore::MsgDispatcher::EventHandler listener = [&](const engine::Values&) { ++sent; };
    GameCore::MsgDispatcher::AddEventListener(kEvent, listener);
    // StopThisBehavior ends the tree before the last task has started. MustSend still gets the
    // message out, once, while the status is Inactive because the tree was stopped and did not
    // finish.
    const auto tree = MakeTree(fmt::format(R"({{"task": "Sequence", "children": [
        {{"task": "ChangeNetSend"}}, {{"task": "SendServerMessage", "fields": {{"Pid": 258, "Sid": 5}}}},
        {{"task": "StopThisBehavior"}},
        {{"task": "SendGameMessage", "fields": {{"Message": {}, "MustSend": true}}}}]}})",
                                           kEvent));
    EXPECT_EQ(Finish(tree), TaskStatus::Inactive);
    GameCore::MsgDispatcher::RemoveEventListener(kEvent, listener);
    EXPECT_EQ(sent, 1);
    // The messages are received after one more frame. They come in the order of the tasks, the net
    // change before the bare message.
    support::RunFrames(1);
    const server::Request change = server.Peer().Receive();
    EXPECT_EQ(change.system, 6);
    EXPECT_EQ(change.message, 19);
    EXPECT_EQ(change.fields.Rest(), "\xF3\x03\x04");
    const server::Request bare = server.Peer().Receive();
    // Pid 258 arrives as system 2, which is 258 modulo 256; Sid 5 arrives unchanged.
    EXPECT_EQ(bare.system, 2);
    EXPECT_EQ(bare.message, 5);
    EXPECT_EQ(bare.fields.Rest(), "");
}

TEST_F(AnimTasks, WithoutAConnectionTheServerTasksWarnAndTheTreeGoesOn) {
    // No server is set up in this test. Both tasks must still let the sequence go on, which the
    // success and the second warning show together.
    EXPECT_EQ(Finish(MakeTree(R"({"task": "Sequence", "children": [{"task": "ChangeNetSend"},
        {"task": "SendServerMessage", "fields": {"Pid": 1, "Sid": 5}}]})")),
              TaskStatus::Success);
    EXPECT_THAT(m_log.Warnings(), ElementsAre("server message (6, 19) is dropped: there is no connection",
                                              "server message (1, 5) is dropped: there is no connection"));
}

TEST_F(AnimTasks, CommandEventsReachTheOwnersCreatureInOrder) {
    const auto creature = MakeCreature();
    // OnCommandHit with KickEvent set produces two events, 1 and then 2, both with 0. The kick
    // after it is event 2 again, now with 7 from N1, so four tasks give five calls.
    const auto tree = MakeTree(R"({"task": "Sequence", "children": [
        {"task": "OnCommandHit", "fields": {"KickEvent": true}},
        {"task": "OnCommandKick", "fields": {"Param": {"var": "N1"}}},
        {"task": "OnCommandSkillMainEffect", "fields": {"Param": 5}},
        {"task": "OnCreatureCommandEvent", "fields": {"EventType": 6, "Param": 8}}]})",
                               engine::Handle<engine::Node>(&creature->GetNode()));
    EXPECT_EQ(Finish(tree), TaskStatus::Success);
    EXPECT_THAT(creature->calls,
                ElementsAre("event 1 0", "event 2 0", "event 2 7", "event 3 5", "event 6 8"));
}

TEST_F(AnimTasks, FloatingDamageWritesOneSignWhateverTheNumber) {
    using TreeTasks::FlowDamage;
    // Positive numbers carry no sign, while zero gets one. INT_MIN has no positive counterpart in
    // an int, so negating it to print the digits would overflow.
    EXPECT_EQ(FlowDamage::Text(250), "250");
    EXPECT_EQ(FlowDamage::Text(1), "1");
    EXPECT_EQ(FlowDamage::Text(0), "-0");
    EXPECT_EQ(FlowDamage::Text(-5), "-5");
    EXPECT_EQ(FlowDamage::Text(INT_MIN), "-2147483648");
}

TEST_F(AnimTasks, TasksWithoutWhatTheyNeedWarnAndFailOrCarryOnAsTheirRowsSay) {
    // Each row runs on an owner node without the component or object its task looks for. The
    // status and the exact list of warnings are both fixed, so a task that fails silently is told
    // apart from one that warns and carries on.
    const struct {
        const char* root;
        TaskStatus status;
        std::vector<std::string> warnings;
    } cases[] = {
        {R"({"task": "DeactiveTriggeredObj", "fields": {"ObjIndex": 0}})", TaskStatus::Failure, {}},
        {R"({"task": "DeactiveTriggeredObj", "fields": {"ObjIndex": 2}})", TaskStatus::Success, {}},
        {R"({"task": "IsAnimatorPlay"})", TaskStatus::Failure, {"Animator is null"}},
        {R"({"task": "ShowHUDEntryName", "fields": {"IconName": "boss"}})",
         TaskStatus::Success,
         {"ShowHUDEntryName has no ActorEntryAnimationSettings"}},
        {R"({"task": "UICloseWindow"})",
         TaskStatus::Success,
         {"UICloseWindow closes no window: it is left to the scripts"}},
        {R"({"task": "PlayTweenkitAnimation", "fields": {"TweenID": "nowhere"}})", TaskStatus::Success, {}},
        {R"({"task": "TweenkitUIFade", "fields": {"Duration": 1, "Target": 0}})", TaskStatus::Success, {}},
        {R"({"task": "Sequence", "children": [{"task": "RunAnimator", "fields": {"AnimationID": 3,
            "WaitAnimationUtilEnd": true}}, {"task": "CreateSceneObject"}]})",
         TaskStatus::Failure,
         {}},
    };
    for (const auto& c : cases) {
        // Each row is compared with the whole list of warnings, so those of the row before must be
        // gone.
        m_log.Clear();
        EXPECT_EQ(Finish(MakeTree(c.root)), c.status) << c.root;
        EXPECT_EQ(m_log.Warnings(), c.warnings) << c.root;
    }
}

TEST_F(AnimTasks, AUIFadeSucceedsOnceItsTweenIsDoneAndEndsWithItsTree) {
    const auto image = engine::Node::Create("Panel")->AddComponent<engine::Image>();
    const std::string fade = R"({"task": "TweenkitUIFade", "fields": {"Duration": 0.5, "Delay": 0.1,
        "EaseFunc": 1, "Target": 0.25}})";
    const auto tree = MakeTree(fade, engine::Handle<engine::Node>(&image->GetNode()));
    tree->Start();
    // After the delay of 0.1 s, 0.25 s of the 0.5 s have passed, which is half. From 1 to 0.25
    // that gives 1 - 0.75 / 2 = 0.625.
    support::RunFor(0.35, 0.01);
    EXPECT_TRUE(tree->IsRunning());
    EXPECT_NEAR(image->GetColor().a, 0.625f, 0.05f) << "half way, linear, after the delay";
    EXPECT_TRUE(support::RunUntil([&] { return !tree->IsRunning(); }, 0.01));
    EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.25f);

    // Stopped half way, the fade stops where it is; destroyed, it reaches no task.
    image->SetAlpha(1);
    tree->Start();
    support::RunFor(0.35);
    tree->Stop();
    // Read right after the stop and compared 0.5 s later, by which time a fade still running would
    // have moved on.
    const float left = image->GetColor().a;
    support::RunFor(0.5);
    EXPECT_FLOAT_EQ(image->GetColor().a, left);
    tree->Start();
    support::RunFor(0.2);
    engine::Destroy(engine::Handle<engine::Component>(tree));
    // Nothing is compared here. The frames go past the end of the fade, so a tween still calling
    // the destroyed task would be run into.
    support::RunFor(0.6);
}

TEST_F(AnimTasks, AnAuthoredAnimationPlaysFromItsStartAndTheTaskWaitsForIt) {
    const auto node = support::Instantiate(R"({"name": "Banner", "components": [
        {"type": "PresetTween", "tweenId": "drop", "kind": "LocalMove", "end": [0, 5, 0], "duration": 0.5,
         "autoPlay": false},
        {"type": "PresetTween", "tweenId": "pop", "kind": "LocalMove", "end": [0, 10, 0], "duration": 1,
         "autoPlay": false}]})");
    // "pop" takes 1 s to height 10. The empty id picks the first animation on the node, "drop",
    // with 0.5 s to height 5. "pop" comes once more to show that a finished animation can be
    // played again from its start.
    for (const auto& [id, seconds, height] :
         {std::tuple{"pop", 1.0, 10.0f}, std::tuple{"", 0.5, 5.0f}, std::tuple{"pop", 1.0, 10.0f}}) {
        // Both animations move to a fixed end, so the node goes back to zero for each pass.
        node->GetTransform().SetLocalPosition(engine::Vector3(0));
        const auto tree = MakeTree(
            fmt::format(R"({{"task": "PlayTweenkitAnimation", "fields": {{"TweenID": "{}"}}}})", id), node);
        tree->Start();
        support::RunFrames(1);
        // Taken after the first frame, so the frame in which the tree starts is not counted. With
        // steps of 0.01 s the tolerance of 0.05 is a few frames.
        const float start = engine::Time::Now();
        EXPECT_TRUE(support::RunUntil([&] { return !tree->IsRunning(); }, 0.01)) << id;
        EXPECT_NEAR(engine::Time::Now() - start, seconds, 0.05) << id;
        EXPECT_FLOAT_EQ(node->GetTransform().LocalPosition().y, height) << id;
        // The next pass puts a new tree on the same node, so this one is destroyed and a frame is
        // run first.
        engine::Destroy(engine::Handle<engine::Component>(tree));
        support::RunFrames(1);
    }
}

TEST_F(AnimTasks, TheEntryNameGoesOnTheFirstCanvasWithItsIcon) {
    const auto ui = CSGUI::CSGUIManager::CreateUIRoot();
    ASSERT_FALSE(ui->UICanvas.empty());
    // The settings point to an inactive "Name" child by its id, and that child to its icon. The
    // task has to show a copy of it, so the original can be compared afterwards.
    const auto boss = support::Instantiate(R"({"name": "Boss",
        "components": [{"type": "ActorEntryAnimationSettings", "SpawnNameUI": "#name"}],
        "children": [{"name": "Name", "id": "name", "active": false, "components": [{"type": "CSGUIHUDEntryName",
            "Icon": "#icon@CSGUIImage"}], "children": [{"name": "Icon", "id": "icon",
            "components": [{"type": "Image"}, {"type": "CSGUIImage", "IconImage": "#icon@Image"}]}]}]})");
    const auto tree = MakeTree(R"({"task": "ShowHUDEntryName", "fields": {"IconName": "boss_drake"}})", boss);
    EXPECT_EQ(Finish(tree), TaskStatus::Success);
    // The copy is looked for under the first canvas, by the name of the original with the suffix
    // for clones.
    const engine::Handle<engine::Node> copy = ui->UICanvas[0]->GetNode().FindChild("Name(Clone)");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->FindChild("Icon")->GetComponent<CSGUI::CSGUIImage>()->IconName, "boss_drake");
    EXPECT_EQ(boss->FindChild("Name")->FindChild("Icon")->GetComponent<CSGUI::CSGUIImage>()->IconName, "")
        << "the display itself stays as it was";
    // The row of ShowHUDEntryName in the table test above warns about missing settings; with them
    // present nothing may be logged.
    EXPECT_TRUE(m_log.Warnings().empty());
}

TEST_F(AnimTasks, ASceneModelIsPlacedOnceItsTemplateArrives) {
    AddBundle("lamp.ab", {{"lamp.template", R"({"name": "Lamp"})"}});
    // The id 1 is what FindTask(1) uses below to get at the task and its model.
    const auto tree = MakeTree(R"({"task": "CreateSceneModel", "id": 1, "fields": {"_abUrl": "lamp.ab",
        "_offset": [1, 2, 3], "_offRotation": [0, 90, 0], "_scale": [2, 2, 2]}})");
    tree->Start();
    support::RunFrames(1);
    EXPECT_TRUE(tree->IsRunning()) << "until the template is in";
    // Lets the pending load come in; until then the task keeps its tree running, as the check
    // before it shows.
    Settle();
    EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
    const engine::Handle<engine::Node> lamp =
        dynamic_cast<TreeTasks::CreateSceneModel&>(*tree->FindTask(1)).Model();
    ASSERT_TRUE(lamp);
    // The placed node is named after the bundle, "lamp.ab", and not after the "Lamp" of its
    // template.
    EXPECT_EQ(engine::Node::Find("lamp.ab(Clone)"), lamp);
    EXPECT_EQ(lamp->GetTransform().LocalPosition(), engine::Vector3(1, 2, 3));
    EXPECT_NEAR(lamp->GetTransform().LocalEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(lamp->GetTransform().LocalScale(), engine::Vector3(2));

    // A template that cannot come fails the task instead of keeping its tree waiting.
    const auto missing = MakeTree(R"({"task": "CreateSceneModel", "fields": {"_abUrl": "nowhere.ab"}})");
    EXPECT_EQ(Finish(missing), TaskStatus::Failure);

    // A tree gone before its template came places nothing, and reaches no task that is gone.
    AddBundle("late.ab", {{"late.template", R"({"name": "Late"})"}});
    const auto late = MakeTree(R"({"task": "CreateSceneModel", "fields": {"_abUrl": "late.ab"}})");
    late->Start();
    support::RunFrames(1);
    // Destroyed at once and with its node, while the template is still on its way. Settle then
    // lets the load arrive with no task left to receive it.
    engine::DestroyNow(engine::Handle<engine::Node>(&late->GetNode()));
    Settle();
    EXPECT_FALSE(engine::Node::Find("late.ab(Clone)"));
}

TEST_F(AnimTasks, AMaskTaskMasksAndUnmasksTheListedLayers) {
    const auto masks = engine::Node::Create("Masks")->AddComponent<CSGUI::CSGUIMaskManager>();
    // One part for each of the two layers that the tasks below switch.
    for (const auto type : {CSGUI::GUIWindowType::ModelAnd3DUI, CSGUI::GUIWindowType::UISystemMsgTip}) {
        engine::Node::Create("Part")->AddComponent<CSGUI::GUIMaskGameObject>()->windowType = type;
    }
    support::RunFrames(1);
    const int listed = static_cast<int>(CSGUI::GUIWindowType::ModelAnd3DUI);
    const std::string list =
        fmt::format("[{}, {}]", listed, static_cast<int>(CSGUI::GUIWindowType::UISystemMsgTip));
    EXPECT_EQ(Finish(MakeTree(R"({"task": "MaskWindow", "fields": {"windowType": )" + list + "}}")),
              TaskStatus::Success);
    // The mask is a set of bits, so two listed layers give the bitwise or of their values.
    // Unmasking one of them afterwards must leave the bit of the other in place.
    EXPECT_EQ(masks->CurrentMask(), listed | static_cast<int>(CSGUI::GUIWindowType::UISystemMsgTip));
    EXPECT_EQ(Finish(MakeTree(fmt::format(R"({{"task": "MaskWindow", "fields": {{"mask": false,
        "windowType": [{}]}}}})",
                                          listed))),
              TaskStatus::Success);
    EXPECT_EQ(masks->CurrentMask(), static_cast<int>(CSGUI::GUIWindowType::UISystemMsgTip));
}

TEST_F(AnimTasks, ATravelScreenHidesTheNamePlatesAndBlocksTouchesUntilItIsOpenedAgain) {
    CSGUI::CSGUIManager::CreateUIRoot();
    const auto masks = engine::Node::Create("Masks")->AddComponent<CSGUI::CSGUIMaskManager>();
    engine::Node::Create("Names")->AddComponent<CSGUI::GUIMaskGameObject>()->windowType =
        CSGUI::GUIWindowType::HUDName;
    // The frame lets the new components start before a task uses them.
    support::RunFrames(1);
    const int names = static_cast<int>(CSGUI::GUIWindowType::HUDName);
    // The story system is a single shared instance, so the second tree below starts from the state
    // the first one left.
    GameLogic::StorySystem& story = GameLogic::StorySystem::Instance();

    // By default the name plates go and touches are swallowed.
    EXPECT_EQ(Finish(MakeTree(R"({"task": "JumpOpen"})")), TaskStatus::Success);
    EXPECT_EQ(masks->CurrentMask(), names);
    // The mask is also remembered in the story system, and at this point it must agree with what
    // the mask manager shows.
    EXPECT_EQ(story.JumpUIMaskValue, names);
    EXPECT_TRUE(story.mIsShowJumpBlockUI);

    EXPECT_EQ(
        Finish(MakeTree(R"({"task": "JumpOpen", "fields": {"isShowHUD": true, "isNotJokstrick": false}})")),
        TaskStatus::Success);
    // Asking for the HUD and for free touches takes back both effects of the default run: the mask
    // goes to 0 and the block is off.
    EXPECT_EQ(masks->CurrentMask(), 0);
    EXPECT_FALSE(story.mIsShowJumpBlockUI);
}

TEST_F(AnimTasks, PlayerInputIsSwitchedWhenTheTaskStartsOrElseWhenItsTreeCompletes) {
    const auto input = engine::Node::Create("input")->AddComponent<Framework::PlayerInput>();
    // The input counts as on when the touch gesture has a listener, so the tests see the
    // subscription itself and not a flag.
    const auto touched = [] { return !engine::Gestures::On(engine::GestureKind::TouchStart).IsEmpty(); };
    const auto tree_of = [](bool enable) {
        return MakeTree(fmt::format(R"({{"task": "Sequence", "children": [
            {{"task": "UntilTrue", "fields": {{"BoolValue": {{"var": "Reach"}}, "IsTrigger": false}}}},
            {{"task": "EnablePlayerInput", "fields": {{"enableInput": {}}}}}, {{"task": "Idle"}}]}})",
                                    enable));
    };
    // With reach false the gate stays shut and EnablePlayerInput is not started during the run.
    const auto run = [](const engine::Handle<BehaviorTree>& tree, bool reach) {
        tree->Start();
        tree->SetVariableValue("Reach", reach);
        support::RunFrames(2);
    };

    const auto off = tree_of(false);
    // The gate is open, so the input is already off before the stop, and the stop does not change
    // it.
    run(off, true);
    EXPECT_FALSE(touched());
    off->Stop();
    EXPECT_FALSE(touched());
    // Once it has run, a later run that stops before it leaves the input as the scripts set it.
    input->Subscribe();
    // The same tree object is used again, as the mark that its task has run is kept there from the
    // run before. Stopping therefore does not switch the input off a second time.
    run(off, false);
    off->Stop();
    EXPECT_TRUE(touched());

    // One that never ran switches at its tree's completion.
    input->UnSubcribe();
    // A new tree has no such mark, so its task acts at the stop although the gate never opened.
    const auto on = tree_of(true);
    run(on, false);
    EXPECT_FALSE(touched());
    on->Stop();
    EXPECT_TRUE(touched());
}

TEST_F(AnimTasks, AnAIManagerEventReachesTheMainPlayersScriptWithItsFlag) {
    // The script options bind only the last callback, the one for AI manager events.
    support::WriteTable(
        "entityscriptoptions",
        fmt::format(R"([{{"id": {}, "events": [false, false, false, false, false, false, false, false, false,
            false, false, false, false, false, false, true]}}])",
                    static_cast<int>(MakeCreature()->EntityType())));
    support::LuaSandbox lua;
    // The script writes the flag down as text, so a false that arrives can be told from a missing
    // argument, which would read "nil".
    const auto script = lua.Eval<engine::lua::Table>(
        R"({heard = {}, OnAIManagerEvent = function(self, flag) self.heard[#self.heard + 1] = tostring(flag) end})");
    const auto player = MakeCreature();
    player->SetLuaTable(script);
    lua.SetGlobal("player", script);
    const std::string tree = R"({"task": "OnAIManagerEvent", "fields": {"flag": false}})";

    // The task must succeed without a player too. The script is not called in this run, so it adds
    // no entry to the list compared at the end.
    EXPECT_EQ(Finish(MakeTree(tree)), TaskStatus::Success) << "without a main player";
    ActionMainPlayer::s_player = [player] { return engine::Handle<GameLogic::Creature>(player); };
    EXPECT_EQ(Finish(MakeTree(tree)), TaskStatus::Success);
    // The getter is static and holds the player's handle, so it is cleared before the test ends.
    ActionMainPlayer::s_player = nullptr;
    // Exactly one entry shows that the event came once, from the second run, and with the flag the
    // task was given.
    EXPECT_EQ(lua.Eval<std::string>("table.concat(player.heard, ', ')"), "false");
}

}  // namespace
}  // namespace ActionSystem::testing
