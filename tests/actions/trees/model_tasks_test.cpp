/*
 * Runs behavior tree tasks against a loaded test model and checks both the task's status and what
 * it did to the model. A test describes a small tree in JSON, attaches it to a node, starts it and
 * then advances the engine by frames or seconds, since a task's effect is read only after frames
 * have run. Loading has to settle before a tree starts, because the tasks act on the animator and
 * renderers of a finished body. The buff tests build on the same tree helper but first write
 * config tables and register shaders, then watch the hair's shader to tell whether a buff is
 * active.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "actor/actor_fixture.h"
#include "actor/anim/actor_anim_control.h"
#include "actor/model/actor.h"
#include "actor/model/attachment_behavior.h"
#include "actor/model/attachment_slot.h"
#include "camera/story/story_system.h"
#include "effects/states/state_effect_manager.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/base/time.h"
#include "engine/behavior/behavior_tree.h"
#include "engine/render/meshes/skinned_renderer.h"
#include "engine/render/shading/shader.h"
#include "engine/scene/node.h"
#include "entity/creature/creature.h"
#include "graphics/shaders/shader_helper.h"
#include "graphics/shaders/shader_manager.h"
#include "scene/streaming/dynamic_obj_base.h"
#include "support/engine/frames.h"
#include "support/game/action_trees.h"
#include "support/game/table_builder.h"

namespace ActorSystem {
namespace {

using engine::BehaviorTree;
using engine::TaskStatus;

/// Trees of the model tasks on the test figure.
class ModelTasks : public ActorFixture {
protected:
    // The returned tree is attached but not started, so a test can still set variables before
    // calling Start. The argument order differs from AddTaskTree, which takes the variables before
    // the root task. The default "[]" declares no variables.
    static engine::Handle<BehaviorTree> MakeTree(const std::string& root, engine::Node& node,
                                                 const std::string& variables = "[]") {
        return support::AddTaskTree(node, variables, root);
    }

    // Settling before the return lets a test read the animation, the speed or the animator
    // straight away.
    engine::Handle<Actor> Figure() {
        const engine::Handle<Actor> actor = MakeActor();
        actor->LoadMainAsset(100, false);
        Settle();
        return actor;
    }
};

// Duration covers one leg: 0.5 s down to a stop and 0.5 s back up, which is why the whole run is
// expected to take 1 s.
TEST_F(ModelTasks, APingPongStopsTheModelAndBringsItBackToItsSpeed) {
    const engine::Handle<Actor> actor = Figure();
    actor->SetSpeed(2);
    const auto tree =
        MakeTree(R"({"task": "AnimatorSpeedPingPong", "fields": {"Duration": 0.5}})", actor->GetNode());
    tree->Start();
    // One frame runs before the clock is read, so the measured time starts with the task already
    // under way. The later tolerance of 0.03 s is three frames of 0.01 s.
    support::RunFrames(1, 0.01);
    const float start = engine::Time::Now();
    support::RunFor(0.49, 0.01);
    EXPECT_LT(actor->GetSpeed(), 0.05f) << "at a stop half way";
    EXPECT_TRUE(support::RunUntil([&] { return !tree->IsRunning(); }, 0.01));
    EXPECT_NEAR(engine::Time::Now() - start, 1, 0.03);
    EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
    EXPECT_FLOAT_EQ(actor->GetSpeed(), 2);

    // Stopped at a stop, the model gets its speed back; a tree that never reached the task leaves it alone.
    tree->Start();
    // After about 0.5 s the model is near its stop, so a speed of 2 after Stop can only come from
    // the task putting it back.
    support::RunFor(0.5, 0.01);
    tree->Stop();
    EXPECT_FLOAT_EQ(actor->GetSpeed(), 2);
    // Idle keeps the sequence from getting to the ping-pong. The speed changes from 2 to 3 while
    // the tree runs, so a restore of a speed noted at the start would show up as 2.
    const auto unreached = MakeTree(R"({"task": "Sequence", "children": [{"task": "Idle"},
        {"task": "AnimatorSpeedPingPong"}]})",
                                    actor->GetNode());
    unreached->Start();
    support::RunFrames(2);
    actor->SetSpeed(3);
    unreached->Stop();
    EXPECT_FLOAT_EQ(actor->GetSpeed(), 3);
}

TEST_F(ModelTasks, RunAnimatorPlaysOnTheModelAndANegativeIdPlaysNothing) {
    const engine::Handle<Actor> actor = Figure();
    const auto tree = MakeTree(
        R"({"task": "RunAnimator", "fields": {"AnimationID": 3, "AnimationSpeed": 1.5}})", actor->GetNode());
    tree->Start();
    support::RunFrames(2);
    EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
    EXPECT_EQ(actor->CurrentAnimationID(), 3);
    EXPECT_FLOAT_EQ(actor->GetSpeed(), 1.5f);

    // The id of -1 leaves animation 3 playing, and the wait applies to that animation although
    // this task did not start it.
    const auto negative = MakeTree(R"({"task": "RunAnimator", "fields": {"AnimationID": -1,
        "WaitAnimationUtilEnd": true}})",
                                   actor->GetNode());
    negative->Start();
    support::RunFrames(2);
    EXPECT_EQ(actor->CurrentAnimationID(), 3);
    EXPECT_TRUE(negative->IsRunning()) << "it waits while the model plays an animation above 0";
    // Animation 0 does not count as playing for the wait, so switching to it lets the task
    // succeed.
    actor->RunAnimator(0, false, 1);
    support::RunFrames(2);
    EXPECT_EQ(negative->ExecutionStatus(), TaskStatus::Success);
}

TEST_F(ModelTasks, AStoryAnimationPlaysOnlyWhileAStoryDoes) {
    const engine::Handle<Actor> actor = Figure();
    // The case without a story must come first: animation 4 would still be current after the other
    // case, and the check for its absence would then fail.
    for (const bool playing : {false, true}) {
        GameLogic::StorySystem::Instance().SetStoryState(playing ? GameLogic::StorySystem::eRunning
                                                                 : GameLogic::StorySystem::eSuccess);
        const auto tree =
            MakeTree(R"({"task": "RunStoryAnimator", "fields": {"AnimationID": 4}})", actor->GetNode());
        tree->Start();
        support::RunFrames(2);
        // The task succeeds either way; without a running story it just skips the animation.
        EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
        EXPECT_EQ(actor->CurrentAnimationID() == 4, playing);
    }
}

TEST_F(ModelTasks, AnAnimatorCheckWaitsForTheModelsStateToPlayThrough) {
    const engine::Handle<Actor> actor = Figure();
    const auto tree = MakeTree(R"({"task": "IsAnimatorPlay"})", actor->GetNode());
    tree->Start();
    support::RunFrames(2);
    EXPECT_TRUE(tree->IsRunning());
    EXPECT_TRUE(support::RunUntil([&] { return !tree->IsRunning(); }));
    EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);

    // The index picks the animator layer. A layer that does not exist fails the task within two
    // frames instead of leaving it waiting.
    const auto missing = MakeTree(R"({"task": "IsAnimatorPlay", "fields": {"index": 3}})", actor->GetNode());
    missing->Start();
    support::RunFrames(2);
    EXPECT_EQ(missing->ExecutionStatus(), TaskStatus::Failure) << "a layer that the animator lacks";
}

TEST_F(ModelTasks, ASceneObjectGetsItsModelAndShowsOnceTheBodyIsThere) {
    const engine::Handle<engine::Node> owner = engine::Node::Create("Plinth");
    // The statue is a child of the tree's node and starts inactive, so the task has to find its
    // component below the owner and on an inactive node. Being active at the end then proves that
    // the task showed it.
    const engine::Handle<engine::Node> statue = engine::Node::Create("Statue", owner);
    statue->AddComponent<GameLogic::DynamicObjBase>();
    statue->SetActive(false);
    const auto tree =
        MakeTree(R"({"task": "CreateSceneObject", "fields": {"modelID": 100, "animationID": 2}})", *owner);
    tree->Start();
    Settle();
    EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
    const engine::Handle<engine::Node> model = engine::Node::Find("Model");
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->GetComponent<Actor>()->IsBodyReady());
    EXPECT_EQ(model->GetComponent<Actor>()->CurrentAnimationID(), 2);
    EXPECT_TRUE(statue->ActiveSelf());

    // A tree whose object has no dynamic scene object fails.
    const auto bare = MakeTree(R"({"task": "CreateSceneObject", "fields": {"modelID": 100}})",
                               *engine::Node::Create("Bare"));
    bare->Start();
    support::RunFrames(1);
    EXPECT_EQ(bare->ExecutionStatus(), TaskStatus::Failure);
}

TEST_F(ModelTasks, TheCreaturesAnimatorIsFrozenSpedAndGivenAnotherController) {
    const engine::Handle<Actor> actor = Figure();
    const auto creature = actor->GetNode().AddComponent<GameLogic::Creature>();
    creature->SetActor(actor);
    const engine::Handle<engine::Animator> animator = actor->AnimControl()->ThisAnimator();
    ASSERT_TRUE(animator);
    // The pause reaches the creature from a node below it.
    const engine::Handle<engine::Node> hand = engine::Node::Create("Hand", actor->GetNode());
    // Pausing comes first so that the second pass has something to undo: the speed goes to 0, then
    // back to 1. In the format string doubled braces stand for single ones, and fmt writes the
    // bool as true or false, which is valid JSON.
    for (const bool pause : {true, false}) {
        const auto tree = MakeTree(
            fmt::format(R"({{"task": "PauseAnimator", "fields": {{"IsPause": {}}}}})", pause), *hand);
        tree->Start();
        support::RunFrames(1);
        EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
        EXPECT_FLOAT_EQ(animator->Speed(), pause ? 0 : 1) << pause;
    }

    const auto speed =
        MakeTree(R"({"task": "SetAnimatorParams", "fields": {"Speed": 0.5}})", actor->GetNode());
    speed->Start();
    support::RunFrames(1);
    // The speed is checked in both places because the control keeps its own current speed beside
    // the animator's.
    EXPECT_FLOAT_EQ(actor->AnimControl()->CurrentSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(animator->Speed(), 0.5f);

    // Only a controller replaces the animator's; anything else the variable may hold leaves it be.
    const engine::Shared<engine::AnimatorController> before = animator->Controller();
    // Built on the old controller yet a separate object, so the comparison below can tell the two
    // apart.
    const auto other = engine::MakeShared<engine::OverrideController>(*before);
    // The real controller comes last because the animator keeps it; the three cases before it
    // expect the original still in place.
    const struct {
        engine::Value held;
        engine::Shared<engine::AnimatorController> expected;
    } cases[] = {{engine::Value(), before},
                 {engine::Value(3), before},
                 {engine::Value(engine::Handle<engine::Node>(&actor->GetNode())), before},
                 {engine::Value(other), other}};
    for (const auto& c : cases) {
        const auto tree = MakeTree(
            R"({"task": "SwitchAnimator", "fields": {"runAnimatorCtrl": {"var": "Ctrl"},
            "currentGameObject": {"var": "Body"}}})",
            actor->GetNode(), R"([{"name": "Ctrl", "type": "any"}, {"name": "Body", "type": "object"}])");
        tree->SetVariableValue("Ctrl", c.held);
        tree->SetVariableValue("Body", engine::Handle<engine::Node>(&animator->GetNode()));
        tree->Start();
        support::RunFrames(1);
        EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success) << c.held.ToString();
        EXPECT_EQ(animator->Controller(), c.expected) << c.held.ToString();
    }
}

/// A creature wearing body 100 and hair 5, whose hair is on the character shader; buff 1 turns it to the
/// fading shader.
class BuffTasks : public ModelTasks {
protected:
    // Buff 1 names shader "ghost" in buffconfig, and shaderconfig maps "ghost" to
    // Custom/Character/CH_Fade. The tables and shaders are in place before the creature is built.
    // The hair gets its starting shader only after Settle, since its renderer has to exist by
    // then.
    BuffTasks() {
        GameLogic::ShaderHelper::Initialize();
        for (const char* name : {"Custom/Character/CH_Standard", "Custom/Character/CH_Fade"}) {
            GameLogic::ShaderManager::AddShader(engine::Shader::Find(name));
        }
        support::WriteTable("shaderconfig", R"([{"id": "ghost", "name": "Custom/Character/CH_Fade"}])");
        support::WriteTable("buffconfig", R"([{"id": 1, "shader": "ghost"}])");
        const engine::Handle<Actor> actor = MakeActor();
        creature = actor->GetNode().AddComponent<GameLogic::Creature>();
        creature->SetActor(actor);
        creature->ChangeBody(100);
        creature->ChangeBodyPart(eBodyParts::HP_HAIR, 5);
        Settle();
        Hair().SetShader(engine::Shader::Find("Custom/Character/CH_Standard"));
    }

    // Looks the material up again on every call, so a check sees what the hair wears now and not a
    // reference kept from before a buff.
    engine::Material& Hair() const {
        const AttachmentSlot& hair =
            engine::Require(creature->actor()->ModelBuilder()->GetAttachment(eBodyParts::HP_HAIR));
        return *hair.attachmentBehavior()->RendererArray.at(0)->OwnMaterial();
    }
    bool Ghostly() const { return Hair().GetShader()->Name() == "Custom/Character/CH_Fade"; }

    engine::Handle<GameLogic::Creature> creature;
};

TEST_F(BuffTasks, AClientBuffShowsFromTheStageItNamesAndEndsWithItsTreeWhenAsked) {
    // The flag reached opens the gate in front of the task, while during and after say whether the
    // hair is faded before and after Stop. For example {0, false, false, true, true} fades the
    // hair although the task never runs, and the buff outlives the tree.
    const struct {
        int stage;
        bool remove;
        bool reached;
        bool during;
        bool after;
    } cases[] = {
        // Awake: from the tree's start, reached or not.
        {0, true, false, true, false},
        {0, false, false, true, true},
        // Start: only once the task runs.
        {1, true, false, false, false},
        {1, true, true, true, false},
        // Complete: never a buff of its own.
        {2, true, true, false, false},
    };
    // The trees sit on a node below the creature, so the task has to look upwards to find whom to
    // buff.
    const engine::Handle<engine::Node> hand = engine::Node::Create("Hand", creature->GetNode());
    for (const auto& c : cases) {
        // UntilTrue holds the sequence back until Reach is true. Idle at the end keeps the tree
        // running past the buff task, so it is Stop that ends the tree and not the sequence
        // finishing by itself.
        const auto tree = MakeTree(fmt::format(R"({{"task": "Sequence", "children": [
            {{"task": "UntilTrue", "fields": {{"BoolValue": {{"var": "Reach"}}, "IsTrigger": false}}}},
            {{"task": "EnableBuff", "fields": {{"BuffID": 1, "RemoveOnComplete": {}, "TriggerStage": {}}}}},
            {{"task": "Idle"}}]}})",
                                               c.remove, c.stage),
                                   *hand, R"([{"name": "Reach", "type": "bool"}])");
        tree->Start();
        // Set only after Start, so the stage 0 buff has its chance at the tree's start before the
        // gate can open.
        tree->SetVariableValue("Reach", c.reached);
        support::RunFrames(2);
        EXPECT_EQ(Ghostly(), c.during) << c.stage << c.remove << c.reached;
        tree->Stop();
        support::RunFrames(2);
        EXPECT_EQ(Ghostly(), c.after) << c.stage << c.remove << c.reached;
        // Clears a buff that outlived its tree. Without this the second case would leave the hair
        // faded, and the third, which expects no buff, would fail.
        creature->stateEffect().StopAllEffect();
        support::RunFrames(2);
        // Removes just the tree component; the hand node stays and takes the next case's tree.
        engine::Destroy(engine::Handle<engine::Component>(tree));
    }
}

}  // namespace
}  // namespace ActorSystem
