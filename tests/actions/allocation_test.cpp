/*
 * Counts allocations and compares addresses to pin down how action trees use memory. Building from
 * warm pools and updating must allocate nothing, while a tree built from cold pools must lie close
 * together in the order of its walk. Since nodes are reused by kind, the counting tests first
 * build the same shapes once. The NodeChunks tests use the allocator directly: Take hands out room
 * from chunks, and Give gets it back with the size it was taken with.
 */
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actions/nodes/flow/parent_action.h"
#include "actions/runtime/action_group_pool.h"
#include "actions/runtime/action_pool.h"
#include "actions/runtime/node_chunks.h"
#include "actions_fixture.h"
#include "app/allocation_counter.h"
#include "support/engine/frames.h"

namespace ActionSystem::testing {
namespace {

using ::testing::IsEmpty;

/// The allocations that the call makes.
template <class Call>
std::int64_t AllocationsOf(Call&& call) {
    // The count is read right after the call, so whatever a test needs beforehand has to be made
    // outside the call.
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
    // Builds the tree once and takes it apart, which leaves a free node for each place in it.
    // Create then has to assemble a new tree from those nodes alone.
    trees.Free(trees.Get("skill"));
    trees.ClearCache();

    engine::Shared<Action> tree;
    EXPECT_EQ(AllocationsOf([&] { tree = trees.Create("skill"); }), 0);
    ASSERT_TRUE(tree);
    trees.Free(std::move(tree));

    const auto manager = AddManager();
    const engine::Shared<ActionRunner> runner = manager->SetRootAction("skill");
    // Large values keep the tree waiting through the measured updates; the status check below
    // confirms that it was still at work.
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
        // Binding empties the variables, so the long time has to be written again in each replay.
        manager->SetRootAction("skill");
        manager->SetSharedVariable(12, 10.0f);
        manager->EnableAction();
        support::RunFrames(1);
    };
    // This replay is not counted: it leaves behind what the counted one reuses.
    replay();
    EXPECT_EQ(AllocationsOf(replay), 0);
}

/// The tree's nodes, depth first: the order of its walk.
void Walk(const Action& node, std::vector<const Action*>& nodes) {
    // A node goes in before its children, so a parent precedes its whole subtree. A leaf fails the
    // cast below and ends the descent.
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
    // The fixture's constructor emptied the pools and nothing was built since, so no recycled node
    // can upset the order.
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
        // Measured between the starts of nodes: the last of the seven has to begin less than 2048
        // bytes after the root.
        EXPECT_LT(node - first, kBlock) << "node " << i;
    }
}

TEST(NodeChunks, RoomOfAnySizeIsWholeAndApartFromItsNeighbours) {
    // Sizes about a chunk's quarter, where a request stops sharing a chunk, and beyond a whole chunk.
    const std::vector<std::size_t> sizes = {24, 4096, 4104, 40, 20000, 16, 3000, 3000, 3000, 3000, 3000, 8};
    std::vector<char*> rooms;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        rooms.push_back(static_cast<char*>(NodeChunks::Take(sizes[i], alignof(std::max_align_t))));
        // Each room gets its own byte, 1 to 12. They are checked only after all are written, so a
        // room that runs into another shows up as foreign bytes.
        std::memset(rooms.back(), static_cast<int>(i + 1), sizes[i]);
    }
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(rooms[i]) % alignof(std::max_align_t), 0u) << "room " << i;
        const std::string written(rooms[i], sizes[i]);
        EXPECT_EQ(written, std::string(sizes[i], static_cast<char>(i + 1))) << "room " << i;
        // Compares each pair once, 66 for 12 rooms: one room must end at or before the start of
        // the other.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_TRUE(rooms[i] + sizes[i] <= rooms[j] || rooms[j] + sizes[j] <= rooms[i])
                << i << " and " << j;
        }
    }
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        NodeChunks::Give(rooms[i], sizes[i]);
    }
}

TEST(NodeChunks, SuccessiveChunksHandOutTheirFirstRoomAtDifferentLines) {
    // Trees of one file built one after the other lie alike in every chunk; if each chunk began its room at
    // the same place, the same node of every tree would fall in the same few cache sets.
    constexpr std::uintptr_t kChunk = std::uintptr_t{16} << 10;
    constexpr std::size_t kRoom = 1000;
    std::vector<char*> rooms;
    std::vector<std::uintptr_t> firsts;
    std::uintptr_t chunk = 0;
    // An address divided by 16 KiB tells the chunk, and the remainder tells the place in it. At
    // most 16 rooms of 1000 bytes fit into 16384, so new chunks turn up after a few takes.
    while (firsts.size() < 5) {
        rooms.push_back(static_cast<char*>(NodeChunks::Take(kRoom, alignof(std::max_align_t))));
        const auto address = reinterpret_cast<std::uintptr_t>(rooms.back());
        if (address / kChunk != chunk) {
            chunk = address / kChunk;
            // The chunk in use when the test began counts not: it was begun elsewhere.
            if (rooms.size() > 1) {
                firsts.push_back(address % kChunk);
            }
        }
    }
    for (std::size_t i = 1; i < firsts.size(); ++i) {
        EXPECT_NE(firsts[i], firsts[i - 1]) << "chunk " << i;
    }
    // Held until now, because a chunk given back during the loop might have been handed out again.
    for (char* room : rooms) {
        NodeChunks::Give(room, kRoom);
    }
}

TEST(NodeChunks, AfterANewStartRoomComesFromAnotherChunkAndTheOldOneStaysWhole) {
    constexpr std::uintptr_t kChunk = std::uintptr_t{16} << 10;
    constexpr std::size_t kRoom = 64;
    char* before = static_cast<char*>(NodeChunks::Take(kRoom, alignof(std::max_align_t)));
    std::memset(before, 0x5a, kRoom);
    NodeChunks::StartNewChunk();
    char* after = static_cast<char*>(NodeChunks::Take(kRoom, alignof(std::max_align_t)));
    // Two rooms of 64 bytes could easily share a chunk; different quotients show that the new
    // start took effect.
    EXPECT_NE(reinterpret_cast<std::uintptr_t>(after) / kChunk,
              reinterpret_cast<std::uintptr_t>(before) / kChunk);
    // The old chunk still holds what it gave out, and goes back with its last piece.
    EXPECT_EQ(before[kRoom - 1], 0x5a);
    NodeChunks::Give(before, kRoom);
    NodeChunks::Give(after, kRoom);
}

TEST_F(Allocations, ATreeWithTheLongestChildListRunsAndIsTakenApart) {
    // A record holds at most 255 children: a list of most of the room that a chunk gives to one list.
    constexpr int kChildren = 255;
    std::string children;
    for (int i = 0; i < kChildren; ++i) {
        children += i == 0 ? R"({"kind": "WaitMs", "slots": ["#N1"]})" : R"(, {"kind": "Idle"})";
    }
    AddRoots({{"wide", support::ActionNode("Parallel", R"("children": [)" + children + "]")},
              {"idle", support::ActionNode("Idle")}});
    const auto manager = AddManager();
    manager->SetRootAction("wide");
    manager->SetSharedVariable(64, 500);
    manager->EnableAction();
    // Refers into the tree bound now, so it is not used after the next binding. The cast throws if
    // the root is no ParentAction.
    const auto& root = dynamic_cast<const ParentAction&>(*manager->CurrentActionRunner()->RootAction());
    EXPECT_EQ(root.ChildActions().size(), static_cast<std::size_t>(kChildren));
    support::RunFrames(2, kFrame);
    EXPECT_EQ(manager->CurrentActionStatus(), ActionStatus::Running);

    // Binds the tree again while it runs, so the long list is also stopped and walked anew.
    manager->SetRootAction("wide");
    manager->EnableAction();
    support::RunFrames(1, kFrame);
    manager->DisableAction();
    // The wide tree becomes free only when another takes its place. Clearing the tree pool then
    // moves its nodes into the node pool, which is why that one is emptied last.
    manager->SetRootAction("idle");
    ActionGroupPool::Instance().ClearCache();
    ActionPool::Instance().ClearCache();
    // Only free nodes count: the idle node still bound to the runner is not among them.
    EXPECT_EQ(ActionPool::Instance().FreeCount(static_cast<std::uint16_t>(ActionType::Idle)), 0u);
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
    // The warm-up has to awaken the tree, not just build it, because the reference node builds
    // "hop" only then. Binding "idle" and clearing the tree pool afterwards frees the nodes of
    // both trees for reuse.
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
    // The first child is the reference node; children below it prove that the sub-tree was built
    // during the count and not left out.
    EXPECT_FALSE(dynamic_cast<const ParentAction&>(*root.ChildActions().front()).ChildActions().empty());
    EXPECT_THAT(m_log.All(), IsEmpty());
}

}  // namespace
}  // namespace ActionSystem::testing
