/*
 * Checks that the mode manager can start a common behaviour through an action manager on its own
 * node. An id leads to a table row, the row names a behaviour, and the name finds the action tree
 * in the pool.
 */
#include <gtest/gtest.h>

#include "actions/files/action_data_source.h"
#include "actions/runtime/action_group_pool.h"
#include "actions/runtime/action_manager.h"
#include "app/modes/game_mode_manager.h"
#include "engine/scene/node.h"
#include "net/net_work_service.h"
#include "support/game/action_trees.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace GameState {
namespace {

using ActionSystem::ActionStatus;

using GameModeActions = support::GameFixture;

TEST_F(GameModeActions, TheManagersNodeMayCarryAnActionManagerThatPlaysCommonBehaviours) {
    NetWorkUnit::CreateLooperForTest();
    support::WriteTable("common_behavior_config", R"([{"id": 3, "behavior": "idle"}])");
    // The name "idle" must match the behavior column of row 3, or the tree would not be found.
    ActionSystem::ActionGroupPool::Instance().AddActionDataSource(ActionSystem::ActionDataSource::FromBytes(
        support::ActionTreeFile(R"({"root": {"kind": "Idle"}})"), "idle"));
    const auto node = engine::Node::Create("#GameModeManager");
    const auto actions = node->AddComponent<ActionSystem::ActionManager>();
    const auto manager = node->AddComponent<GameModeManager>();

    // No row has the id 99, so the action manager stays disabled.
    manager->EnableAction(99);
    EXPECT_FALSE(actions->Enabled());
    manager->EnableAction(3);
    EXPECT_TRUE(actions->Enabled());
    EXPECT_EQ(actions->CurrentActionStatus(), ActionStatus::Running);
}

}  // namespace
}  // namespace GameState
