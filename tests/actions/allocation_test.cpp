#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actions/nodes/flow/parent_action.h"
#include "actions/runtime/action_group_pool.h"
#include "actions/runtime/action_pool.h"
#include "actions_fixture.h"
#include "app/allocation_counter.h"
#include "support/engine/frames.h"

namespace ActionSystem::testing {
namespace {

using ::testing::IsEmpty;

/// The allocations that the call makes.
template <class Call>
std::int64_t AllocationsOf(Call&& call) {
    const support::AllocationCounter allocations;
    call();
    return allocations.Count();
}

using Allocations = ActionsFixture;

TEST_F(Allocations, NoneToBuildATreeFromWarmPoolsOrToRunIt) {
    AddRoots({{"skill", support::ActionNode("Parallel", R"("children": [
        {"kind": "Sequence", "children": [
            {"kind": "Wait", "data": [{"bool": false}, {"float": 0}, {"float": 0}], "slots": ["#WAIT"]},
            {"kind": "UntilTrue", "data": [{"bool": true}], "slots": ["#CAST"]}]},
        {"kind": "IFCondition", "data": [{"bool": true}], "slots": ["local"], "locals": [{"slot": 0, "bool": true}],
         "children": [{"kind": "WaitMs", "slots": ["#N1"]}]},
        {"kind": "Selector", "children": [{"kind": "Idle"}]}])")}});
    ActionGroupPool& trees = ActionGroupPool::Instance();
    trees.Free(trees.Get("skill"));
    trees.ClearCache();

    engine::Shared<Action> tree;
    EXPECT_EQ(AllocationsOf([&] { tree = trees.Create("skill"); }), 0);
    ASSERT_TRUE(tree);
    trees.Free(std::move(tree));

    const auto manager = AddManager();
    const engine::Shared<ActionRunner> runner = manager->SetRootAction("skill");
    runner->SetSharedVariable(12, 10.0f);
    runner->SetSharedVariable(64, 5000);
    runner->Enable();
    runner->OnUpdate();
    support::RunFrames(1);
    EXPECT_EQ(AllocationsOf([&] {
                  for (int i = 0; i < 10; ++i) {
                      runner->OnUpdate();
                  }
              }),
              0);
    EXPECT_EQ(runner->CurrentTaskStatus(), ActionStatus::Running);

    const auto replay = [&] {
        manager->SetRootAction("skill");
        manager->SetSharedVariable(12, 10.0f);
        manager->EnableAction();
        support::RunFrames(1);
    };
    replay();
    EXPECT_EQ(AllocationsOf(replay), 0);
}

/// The tree's nodes, depth first: the order of its walk.
void Walk(const Action& node, std::vector<const Action*>& nodes) {
    nodes.push_back(&node);
    if (const auto* parent = dynamic_cast<const ParentAction*>(&node)) {
        for (const engine::Shared<Action>& child : parent->ChildActions()) {
            Walk(*child, nodes);
        }
    }
}

TEST_F(Allocations, ATreeBuiltFromColdPoolsLiesInOneBlockInTheOrderOfItsWalk) {
    // Kinds of different sizes, which a general heap would file apart.
    AddRoots({{"skill", support::ActionNode("Parallel", R"("children": [
        {"kind": "Sequence", "children": [
            {"kind": "Wait", "data": [{"bool": false}, {"float": 0}, {"float": 0}], "slots": ["#WAIT"]},
            {"kind": "MoveTo", "data": [{"float": 1}, {"bool": false}], "slots": ["#MOVETO"]}]},
        {"kind": "Selector", "children": [{"kind": "Idle"}]},
        {"kind": "UntilTrue", "data": [{"bool": true}], "slots": ["#CAST"]}])")}});
    const engine::Shared<Action> tree = ActionGroupPool::Instance().Create("skill");
    ASSERT_TRUE(tree);
    std::vector<const Action*> nodes;
    Walk(*tree, nodes);
    ASSERT_EQ(nodes.size(), 7u);
    constexpr std::ptrdiff_t kBlock = 2048;
    const auto* first = reinterpret_cast<const char*>(nodes.front());
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        const auto* node = reinterpret_cast<const char*>(nodes[i]);
        EXPECT_GT(node, reinterpret_cast<const char*>(nodes[i - 1])) << "node " << i;
        EXPECT_LT(node - first, kBlock) << "node " << i;
    }
}

TEST_F(Allocations, NoneToBuildAndAwakenTreesOfCreatureMessageAndSubTreeNodesFromWarmPools) {
    // Every parameter is given, since a missing one is reported in a log line.
    AddRoots({{"idle", support::ActionNode("Idle")},
              {"hop", support::ActionNode("Sequence", R"("children": [
        {"kind": "Wait", "data": [{"bool": false}, {"float": 0}, {"float": 0}], "slots": ["#WAIT"]},
        {"kind": "JumpTween", "data": [{"float": 5}, {"float": 0}, {"float": 1}, {"int": 2}, {"int": 1}, {"int": 6},
         {"bool": true}], "slots": ["#MOVETO"]}])")},
              {"skill", support::ActionNode("Parallel", R"("children": [
        {"kind": "BehaviorTreeReference", "data": [{"string": "hop"}]},
        {"kind": "MoveTweenTo", "data": [{"float": 5}, {"float": 0}, {"int": 2}, {"float": 0}, {"int": 6},
         {"bool": true}], "slots": ["#MOVETO", "#ISDETECTGROUND"]},
        {"kind": "JumpToTarget", "data": [{"bool": true}, {"float": -9.8}],
         "slots": ["#MOVETO", "#POSEIDS", "#RANDOMPOSE", "#SWITCHTIME", "#MOVESPEED"]},
        {"kind": "LockToTargetDir", "data": [{"int": 1}, {"int": 2}, {"int": 3}, {"int": 30}, {"int": 120}]},
        {"kind": "AddFlowForce", "data": [{"float": 1.5}, {"float": 0.2}, {"int": 21}, {"int": 2}, {"float": 0.5},
         {"int": 1051}, {"int": 1053}], "slots": ["#DURATION"]},
        {"kind": "RunAnimator", "data": [{"bool": true}, {"bool": false}], "slots": ["#ANIM0", "#DURATION"]},
        {"kind": "SendGameMessage", "data": [{"int": 900}, {"int": 1}, {"bool": false}, {"bool": true}]},
        {"kind": "SendUIMessage", "data": [{"bool": true}, {"bool": false}, {"string": "mainwin"}, {"bool": false},
         {"bool": false}, {"vector4": [0, 1, 0, 0]}, {"float": 0}], "slots": ["#N1"]},
        {"kind": "EnablePlayerInput", "data": [{"bool": true}]},
        {"kind": "StoryStart", "data": [{"float": 0.5}, {"bool": false}, {"bool": true}]},
        {"kind": "OnCommandHit", "data": [{"bool": true}, {"bool": false}]},
        {"kind": "eMakeRuntimeActionManager", "slots": ["#BEHAVIORID"]},
        {"kind": "Idle"}])")}});
    ActionGroupPool& trees = ActionGroupPool::Instance();
    const auto bind = [&](const engine::Handle<ActionManager>& manager) {
        manager->SetRootAction("skill");
        manager->SetSharedVariable(12, 10.0f);
        manager->EnableAction();
    };
    const auto first = AddManager();
    bind(first);
    first->SetRootAction("idle");
    trees.ClearCache();

    engine::Shared<Action> tree;
    EXPECT_EQ(AllocationsOf([&] { tree = trees.Create("skill"); }), 0);
    ASSERT_TRUE(tree);
    trees.Free(std::move(tree));
    const auto second = AddManager();
    // A new runner's store takes its room with the first variable.
    second->SetSharedVariable(12, 1.0f);
    EXPECT_EQ(AllocationsOf([&] { bind(second); }), 0)
        << "the sub-tree is built from the node pool when awakened";
    const auto& root = dynamic_cast<const ParentAction&>(*second->CurrentActionRunner()->RootAction());
    EXPECT_FALSE(dynamic_cast<const ParentAction&>(*root.ChildActions().front()).ChildActions().empty());
    EXPECT_THAT(m_log.All(), IsEmpty());
}

}  // namespace
}  // namespace ActionSystem::testing
