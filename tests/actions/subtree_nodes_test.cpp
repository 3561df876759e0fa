/*
 * Tests nodes that bring in another tree: a reference that loads a file into the same runner, a
 * node that runs a common behaviour on an extra action manager, and one that starts an engine
 * behaviour tree below the creature. The fixtures load the small "wait" tree first, and the tests
 * then file roots that refer to it by name. Results are checked by status and by exact frame
 * counts, which also fix the order in which the outer and the inner tree are updated.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "actions/nodes/flow/parent_action.h"
#include "actions/nodes/subtree/runtime_action_manager_actions.h"
#include "actions/runtime/action_shared_variables.h"
#include "actions/setup/action_system_config.h"
#include "creature_nodes_fixture.h"
#include "engine/behavior/behavior_tree.h"
#include "engine/scene/node.h"
#include "engine/scene/types/authored.h"
#include "support/engine/frames.h"
#include "support/game/table_builder.h"

namespace ActionSystem::testing {
namespace {

using ::testing::ElementsAre;
using enum ActionStatus;

constexpr int kWait = static_cast<int>(ActionSharedVariables::F_WAIT);

std::string Reference(std::string_view file) {
    return R"({"kind": "BehaviorTreeReference", "data": [{"string": ")" + std::string(file) + R"("}]})";
}

/// The sub-tree of the reference node at `index` of the root's children.
engine::Shared<Action> SubTree(const ActionManager& manager, std::size_t index) {
    // The casts are to references, so a root or child that is no ParentAction throws instead of
    // giving null. Null comes back just for a reference without a child.
    const auto& root = dynamic_cast<const ParentAction&>(*manager.CurrentActionRunner()->RootAction());
    const auto& reference = dynamic_cast<const ParentAction&>(*root.ChildActions().at(index));
    return reference.ChildActions().empty() ? nullptr : reference.ChildActions().front();
}

class SubTreeNodes : public CreatureNodes {
protected:
    void SetUp() override {
        // "wait" waits F_WAIT seconds, 0.5 unless the runner holds a value.
        LoadTrees({support::ActionTreeEntry("wait", R"({"defaults": [{"key": "#WAIT", "float": 0.5}],
            "root": {"kind": "Wait", "data": [{"bool": false}, {"float": 0}, {"float": 0}], "slots": ["#WAIT"]}})")});
    }
};

TEST_F(SubTreeNodes, AReferenceRunsItsFileInTheSameRunnerAndItsDefaultsYieldToWrittenValues) {
    // Both references name the same file, yet each must get a sub-tree of its own, as the
    // comparison of the two below shows.
    AddRoots({{"two waits", support::ActionNode("Sequence", R"("children": [)" + Reference("wait") + ", " +
                                                                Reference("wait") + "]")}});
    const auto manager = AddManager();
    manager->SetRootAction("two waits");
    manager->EnableAction();
    // Each wait succeeds in its fourth frame, and the second starts in the frame after the first ends.
    EXPECT_EQ(FramesToFinish(manager), 8) << "two waits of 0.5 s in frames of 0.25 s";
    const engine::Shared<Action> first = SubTree(*manager, 0);
    ASSERT_TRUE(first);
    EXPECT_NE(first, SubTree(*manager, 1));

    manager->SetRootAction("two waits");
    // Written after SetRootAction and before EnableAction. With 1 s each wait takes two more
    // frames of 0.25 s than with 0.5 s, so 6 + 6 = 12 instead of 4 + 4 = 8.
    manager->SetSharedVariable(kWait, 1.0f);
    manager->EnableAction();
    EXPECT_EQ(FramesToFinish(manager), 12) << "the written second wins over the file's";
    EXPECT_EQ(SubTree(*manager, 0), first) << "the sub-tree travels with the pooled tree";
}

TEST_F(SubTreeNodes, AFileThatRefersToItselfIsLeftOutThereAsAMissingOneIs) {
    // "self" closes the circle directly. "ping" does so through "pong", so the whole chain of
    // files being loaded has to be known, not just the direct parent. The error names the file
    // that would be entered again.
    AddRoots({{"self", support::ActionNode("Sequence", R"("children": [)" + Reference("self") + "]")},
              {"ping", support::ActionNode("Sequence", R"("children": [)" + Reference("pong") + "]")},
              {"pong", support::ActionNode("Sequence", R"("children": [)" + Reference("ping") + "]")},
              {"lost", support::ActionNode("Sequence", R"("children": [)" + Reference("nowhere") + "]")}});
    const struct {
        const char* tree;
        const char* error;
    } cases[] = {
        {"self", "action file self refers to itself and is left out"},
        {"ping", "action file ping refers to itself and is left out"},
        {"lost", "unable to find ActionDataSource nowhere"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, because ElementsAre accepts exactly one error.
        m_log.Clear();
        const auto manager = Play(c.tree);
        // With the reference left out there is nothing to wait for, so the tree still succeeds in
        // its first frame.
        EXPECT_EQ(FramesToFinish(manager, 1), 1) << c.tree;
        EXPECT_EQ(manager->CurrentActionStatus(), Success) << c.tree;
        EXPECT_THAT(m_log.Errors(), ElementsAre(c.error)) << c.tree;
    }
}

class RuntimeManagerNodes : public SubTreeNodes {
protected:
    void SetUp() override {
        // The base fixture loads the "wait" tree, which row 3 of the table below names.
        SubTreeNodes::SetUp();
        AddNode("make", "eMakeRuntimeActionManager", R"("slots": ["#BEHAVIORID"])");
        AddRoots({{"idle", support::ActionNode("Idle")}});
        // Row 3 ends by itself, row 4 names a tree that does not exist, and row 5 never ends.
        support::WriteTable("common_behavior_config", R"([{"id": 3, "behavior": "wait"},
            {"id": 4, "behavior": "no such tree"}, {"id": 5, "behavior": "idle"}])");
    }

    static constexpr int kBehaviour = static_cast<int>(ActionSharedVariables::N_BEHAVIORID);
};

TEST_F(RuntimeManagerNodes, ACommonBehaviourOnAnExtraManagerEndsTheNodeWithItsOwnResult) {
    const struct {
        int row;
        ActionStatus result;
        // For row 3 the wait takes frames 2 to 5, and as the extra manager runs after this tree,
        // its success is seen in frame 6. For row 4 the failure of frame 2 is seen in frame 3. Row
        // 99 is not in the table, so the node fails at once.
        int frames;
    } cases[] = {
        // The extra manager runs from the frame after the node's start, after this tree in each frame.
        {3, Success, 6},
        {4, Failure, 3},
        {99, Failure, 1},
    };
    for (const auto& c : cases) {
        const auto creature = MakeCreature();
        const auto manager = PlayOn(creature, "make", {{kBehaviour, c.row}});
        EXPECT_EQ(FramesToFinish(manager), c.frames) << c.row;
        EXPECT_EQ(manager->CurrentActionStatus(), c.result) << c.row;
    }
}

TEST_F(RuntimeManagerNodes, StoppingTheTreeLeavesTheExtraTreeRunning) {
    const auto creature = MakeCreature();
    const auto manager = PlayOn(creature, "make", {{kBehaviour, 5}});
    support::RunFrames(2);
    EXPECT_EQ(manager->CurrentActionStatus(), Running);
    // The handle is taken from the node while the tree is running, to follow the extra manager
    // after the tree has been stopped.
    const engine::Handle<ActionManager> extra =
        dynamic_cast<const MakeRuntimeActionManagerAction&>(*manager->CurrentActionRunner()->RootAction())
            ._actionMgr;
    ASSERT_TRUE(extra);
    manager->DisableAction();
    // Frames after the stop show that the idle tree is really left alone and not just ended a
    // little later.
    support::RunFrames(2);
    EXPECT_EQ(extra->CurrentActionStatus(), Running);
    EXPECT_NE(creature->GetRuntimeActionManager(0), extra) << "a running one is not handed out again";
}

TEST_F(SubTreeNodes, ABehaviourTreeOfTheGroupBelowTheCreatureStartsAndIsWaitedFor) {
    // The first data item is the group to look for, which matches SetGroup(4) below.
    AddNode("start", "StartBehaviorTreeInChildren",
            R"("data": [{"int": 4}, {"bool": true}, {"bool": false}])");
    const auto creature = MakeCreature();
    // The tree sits on a child node and not on the creature itself, as the task searches below it.
    const auto child = engine::Node::Create("child", engine::Handle<engine::Node>(&creature->GetNode()));
    const auto tree = child->AddComponent<engine::BehaviorTree>();
    tree->SetGroup(4);
    const nlohmann::json wait =
        nlohmann::json::parse(R"({"root": {"task": "Wait", "fields": {"waitTime": 0.3}}})");
    tree->SetTreeAsset(engine::BehaviorTreeAsset::Read(engine::Authored(wait, "wait.tree"), "wait"));
    const auto manager = PlayOn(creature, "start");
    support::RunFrames(2);
    EXPECT_TRUE(tree->IsRunning());
    EXPECT_EQ(manager->CurrentActionStatus(), Running);
    // The node must stay Running for as long as the inner tree does, and then end with success as
    // that tree did.
    EXPECT_TRUE(support::RunUntil([&] { return manager->CurrentActionStatus() != Running; }));
    EXPECT_EQ(manager->CurrentActionStatus(), Success);
    EXPECT_EQ(tree->ExecutionStatus(), engine::TaskStatus::Success);

    // Now no tree below the creature has group 4, so the same node fails in its first frame
    // instead of waiting.
    tree->SetGroup(5);
    const auto other = PlayOn(creature, "start");
    EXPECT_EQ(FramesToFinish(other, 1), 1);
    EXPECT_EQ(other->CurrentActionStatus(), Failure);
}

}  // namespace
}  // namespace ActionSystem::testing
