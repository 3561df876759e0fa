#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "actor/actor_fixture.h"
#include "actor/model/actor.h"
#include "camera/story/story_system.h"
#include "engine/base/time.h"
#include "engine/behavior/behavior_tree.h"
#include "engine/scene/node.h"
#include "engine/scene/types/authored.h"
#include "scene/streaming/dynamic_obj_base.h"
#include "support/engine/frames.h"

namespace ActorSystem {
namespace {

using engine::BehaviorTree;
using engine::TaskStatus;

/// Trees of the model tasks on the test figure.
class ModelTasks : public ActorFixture {
protected:
    static engine::Handle<BehaviorTree> MakeTree(const std::string& root, engine::Node& node) {
        const nlohmann::json document = nlohmann::json::parse(R"({"root": )" + root + "}");
        const auto tree = node.AddComponent<BehaviorTree>();
        tree->SetTreeAsset(engine::BehaviorTreeAsset::Read(engine::Authored(document, "test.tree"), "test"));
        return tree;
    }

    engine::Handle<Actor> Figure() {
        const engine::Handle<Actor> actor = MakeActor();
        actor->LoadMainAsset(100, false);
        Settle();
        return actor;
    }
};

TEST_F(ModelTasks, APingPongStopsTheModelAndBringsItBackToItsSpeed) {
    const engine::Handle<Actor> actor = Figure();
    actor->SetSpeed(2);
    const auto tree =
        MakeTree(R"({"task": "AnimatorSpeedPingPong", "fields": {"Duration": 0.5}})", actor->GetNode());
    tree->Start();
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
    support::RunFor(0.5, 0.01);
    tree->Stop();
    EXPECT_FLOAT_EQ(actor->GetSpeed(), 2);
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

    const auto negative = MakeTree(R"({"task": "RunAnimator", "fields": {"AnimationID": -1,
        "WaitAnimationUtilEnd": true}})",
                                   actor->GetNode());
    negative->Start();
    support::RunFrames(2);
    EXPECT_EQ(actor->CurrentAnimationID(), 3);
    EXPECT_TRUE(negative->IsRunning()) << "it waits while the model plays an animation above 0";
    actor->RunAnimator(0, false, 1);
    support::RunFrames(2);
    EXPECT_EQ(negative->ExecutionStatus(), TaskStatus::Success);
}

TEST_F(ModelTasks, AStoryAnimationPlaysOnlyWhileAStoryDoes) {
    const engine::Handle<Actor> actor = Figure();
    for (const bool playing : {false, true}) {
        GameLogic::StorySystem::Instance().SetStoryState(playing ? GameLogic::StorySystem::eRunning
                                                                 : GameLogic::StorySystem::eSuccess);
        const auto tree =
            MakeTree(R"({"task": "RunStoryAnimator", "fields": {"AnimationID": 4}})", actor->GetNode());
        tree->Start();
        support::RunFrames(2);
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

    const auto missing = MakeTree(R"({"task": "IsAnimatorPlay", "fields": {"index": 3}})", actor->GetNode());
    missing->Start();
    support::RunFrames(2);
    EXPECT_EQ(missing->ExecutionStatus(), TaskStatus::Failure) << "a layer that the animator lacks";
}

TEST_F(ModelTasks, ASceneObjectGetsItsModelAndShowsOnceTheBodyIsThere) {
    const engine::Handle<engine::Node> owner = engine::Node::Create("Plinth");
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

}  // namespace
}  // namespace ActorSystem
