/*
 * These tests check the conversions between world and message units, and the movement messages in
 * both directions. Outgoing calls are read back as requests from the test server. Incoming packets
 * are delivered to a client whose handlers were registered first, and their effect is checked on
 * the creature and on its attribute record. World positions are in metres and messages carry whole
 * centimetres, with a message's y holding the world's z.
 */
#include "control/move_control.h"

#include <gtest/gtest.h>

#include "config/models/player_avatar_model.h"
#include "creatures/objects/scene_trap.h"
#include "script/facades/game_interface.h"
#include "support/engine/frames.h"
#include "support/game/received_packet.h"
#include "walk_fixture.h"

namespace GameState {
namespace {

TEST(MoveControl, CentimetresAreTruncatedTowardZeroAfterAFloatProduct) {
    const struct {
        float metres;
        std::int32_t centimetres;
    } cases[] = {{1.999f, 199}, {-0.001f, 0}, {1.239f, 123}, {-1.239f, -123}, {10, 1000}, {52.9f, 5290}};
    for (const auto& [metres, centimetres] : cases) {
        EXPECT_EQ(MoveControl::ToCentimetres(metres), centimetres) << metres;
    }
}

TEST(MoveControl, AngleRunsFromPlusZClockwiseIntoZeroTo360) {
    EXPECT_FLOAT_EQ(MoveControl::getAngle({0, 0}, {0, 5}), 0);
    EXPECT_FLOAT_EQ(MoveControl::getAngle({0, 0}, {5, 0}), 90);
    // Here the step is (-1, 0), whose angle of -90 is brought into the range as 270. The start
    // away from the origin shows that the difference of the points counts.
    EXPECT_FLOAT_EQ(MoveControl::getAngle({1, 1}, {0, 1}), 270);
}

}  // namespace
}  // namespace GameState

namespace GameLogic::testing_walk {
namespace {

using MoveMessages = WalkFixture;

TEST_F(MoveMessages, TurnsAndQueuedWalksGoOutOneEntryAMessage) {
    const auto player = AddPlayer({});
    player->Req_Turn(359);
    server::Request turn = Next();
    EXPECT_EQ(turn.system, Messages::Turn::kSystem);
    EXPECT_EQ(turn.message, Messages::Turn::kMessage);
    EXPECT_EQ(turn.fields.Get<Messages::Turn>().direction, 359);

    // Both walks are queued before either is read, so two requests with one location each prove
    // that they are not merged.
    GameState::MoveControl::Instance().Req_EntityWalkQueued(77, 9, {1.5f, 0, -2.25f});
    GameState::MoveControl::Instance().Req_EntityWalkQueued(78, 9, {3, 0, 4});
    for (const auto& [handle, x, z] : {std::tuple{77, 150, -225}, std::tuple{78, 300, 400}}) {
        server::Request walk = Next();
        ASSERT_EQ(walk.message, Messages::EntityWalkQueued::kMessage);
        const auto message = walk.fields.Get<Messages::EntityWalkQueued>();
        ASSERT_EQ(message.locations.size(), 1U);
        EXPECT_EQ(message.locations[0].handle, handle);
        EXPECT_EQ(message.locations[0].x, x);
        EXPECT_EQ(message.locations[0].y, z);
    }
}

TEST_F(MoveMessages, TheServersPlacementStopsThePlayerWhereItSays) {
    GameInterface::StartupApplicationNetwork();
    // The player's record has to be in the model before the placement arrives, because the
    // placement is written there as well as to the creature.
    auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
    record->set_handle(kPlayer);
    ConfigData::PlayerAvatarModel::Instance().SetAttribute(record);
    const auto player = AddPlayer({});
    support::AddNavSurface(support::NavGeometry().Floor({-20, -20}, {20, 20}).Bake());
    // The walk's goal (10, 10) differs from the placement, so the final position can come only
    // from the server's message.
    player->CommandWalk({10, 0, 10}, 1);
    ASSERT_TRUE(player->IsRunningMoveCommand());
    Drain();
    Deliver(server::Body(0, 1).Put(0).Put(1234).Put(-567).Put(0));
    EXPECT_FALSE(player->IsRunningMoveCommand());
    EXPECT_FLOAT_EQ(player->GetPosition3D().x, 12.34f);
    EXPECT_FLOAT_EQ(player->GetPosition3D().z, -5.67f);
    // The record keeps the centimetres as sent, while the creature stands at 1234 / 100 = 12.34 m.
    EXPECT_EQ(record->x(), 1234);
    EXPECT_EQ(record->y(), -567);
}

// The server drives the scene traps along their paths; the same message for any other creature is dropped.
TEST_F(MoveMessages, AnObjectMoveRunsATrapAlongItsPathAndPassesOverEveryOtherCreature) {
    GameState::MoveControl::Instance().StartupApplication();
    const auto trap = Add<SceneTrap>(70, ConfigData::eEntityType::TYPE_OBJ, {0, 0, 0});
    const auto monster = Add(71, ConfigData::eEntityType::TYPE_MONSTER, {0, 0, 0});
    // The same move goes to the trap, to a monster and to handle 72, which no creature here has.
    // It must pass without effect on the last two.
    for (const std::int64_t handle : {70, 71, 72}) {
        support::Receive(support::BodyOf(Messages::ObjMove{
            .handle = handle, .ctx = 150, .cty = -250, .stx = 10, .sty = 20, .id = 3, .moved = 40}));
    }
    support::RunFrames(1);
    EXPECT_EQ(trap->PathID, 3);
    // The distance moved is converted too: 40 cm become 0.4 m.
    EXPECT_FLOAT_EQ(trap->PathMoved, 0.4f);
    EXPECT_EQ(trap->EntityAttr()->x(), 150);
    EXPECT_FLOAT_EQ(trap->GetPosition3D().x, 1.5f) << "placed where the server says it is now";
    EXPECT_FLOAT_EQ(trap->GetPosition3D().z, -2.5f);
    EXPECT_EQ(monster->EntityAttr()->x(), 0);
    EXPECT_EQ(monster->GetPosition3D(), (engine::Vector3{0, 0, 0}));
}

}  // namespace
}  // namespace GameLogic::testing_walk
