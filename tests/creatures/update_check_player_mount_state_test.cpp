/*
 * Builds a node from a scene description and checks that the mount check is found by its type name
 * and receives its number; no behaviour is expected of it.
 */
#include "creatures/players/update_check_player_mount_state.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "support/engine/bundle_builder.h"

namespace GameLogic {
namespace {

TEST(SceneDataComponents, AMountCheckPlacedByTheSceneLoadsWithItsFieldAndDoesNothing) {
    const engine::Handle<engine::Node> node = support::Instantiate(
        R"({"name": "Stable", "components": [{"type": "UpdateCheckPlayerMountState", "playerMountId": 12}]})");
    const auto check = node->GetComponent<UpdateCheckPlayerMountState>();
    ASSERT_TRUE(check);
    EXPECT_EQ(check->playerMountId, 12);
    engine::DestroyNow(node);
}

}  // namespace
}  // namespace GameLogic
