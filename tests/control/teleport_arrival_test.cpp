/*
 * Checks when reaching a teleport point makes the player depart, and what the departure sends and
 * does. When a walk of the main player ends or is stopped within range of a point, a jump request
 * goes out and the player is put at the destination. PlayerAvatarControl holds the switches, the
 * table of disabled points and the hold after a recent jump; C++ and scripts change the same
 * state. Requests pile up in one queue, so Drain() is often called just to drop what came earlier.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "camera/story/story_system.h"
#include "config/rows/scene_rows.h"
#include "creatures/trains/train.h"
#include "engine/base/error.h"
#include "net/messages/entity_messages.h"
#include "scene/loading/map_manager.h"
#include "scene/loading/map_res_info.h"
#include "support/engine/frames.h"
#include "support/game/station_map.h"
#include "walk_fixture.h"

namespace GameLogic::testing_walk {
namespace {

using GameState::PlayerAvatarControl;
using support::RunFor;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// Drain() lists requests as pairs of system and message number, so this pair is how a jump shows
// in its result.
constexpr std::pair<int, int> kJump{Messages::JumpToServer::kSystem, Messages::JumpToServer::kMessage};

/// Teleport point 4 at (50, 50) with a client range of 9, leading to (5, 6) in the same scene.
class TeleportArrival : public WalkFixture {
protected:
    TeleportArrival() {
        // The row is written before InitTeleports(7) is called, and its fromSceneid matches that
        // scene number.
        support::WriteTable("teleportconfig", R"([{"id": 4, "fromSceneid": 7, "toSceneid": 7, "posType": 2,
            "posx": 50, "posy": 50, "clientRange": 9, "toPosx": 5, "toPosy": 6}])");
        SceneMap::MapManager::Create()->InitTeleports(7);
        Add(60, ConfigData::eEntityType::TYPE_TELEPORT, {50, 0, 50});
        support::WriteTable("common_behavior_config", "[]");
        support::WriteTable("skill_behavior_config", "[]");
        // No jump has been made: the first second after start-up reads as just after one.
        RunFor(1.0);
    }

    /// Walks from two metres west of the point to it, to the end.
    static void WalkTo(Creature& creature, engine::Vector3 end) {
        // Two metres take 0.4 s at 5 m/s, so 0.7 s covers the walk and its arrival.
        creature.ThisTransform().SetPosition(end - engine::Vector3(2, 0, 0));
        WalkPath(creature, {end - engine::Vector3(2, 0, 0), end});
        RunFor(0.7);
    }
};

// Positions are cut to whole metres before the distance is squared: (52.9, 50.9) becomes (52, 50),
// which is 2 m off, and 4 is below the limit of 6. Uncut it would be 9.22 and miss. The walk's own
// reports are in the queue as well, so the jumps are counted and the list is not compared as a
// whole.
TEST_F(TeleportArrival, AWalkEndingOnThePointAsksForOneJumpAndLandsAtOnce) {
    const auto player = AddPlayer({});
    WalkTo(*player, {52.9f, 0, 50.9f});
    const std::vector<std::pair<int, int>> sent = Drain();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), kJump), 1);
    EXPECT_FLOAT_EQ(player->GetPosition3D().x, 5);
    EXPECT_FLOAT_EQ(player->GetPosition3D().z, 6);
}

TEST_F(TeleportArrival, AWalkEndingOutsideThePointOrAPetsWalkDepartsNowhere) {
    const auto player = AddPlayer({});
    WalkTo(*player, {53, 0, 50});
    EXPECT_THAT(Drain(), Not(Contains(kJump))) << "whole metres: 3 off is 9, not below 6";

    const auto pet = Add(kPet, ConfigData::eEntityType::TYPE_PLAYER_PET, {});
    // The player is put right on the point, so a pet's arrival that wrongly ran the player's check
    // would find it in range and send a jump.
    player->ThisTransform().SetPosition({50, 0, 50});
    WalkTo(*pet, {50, 0, 50});
    EXPECT_THAT(Drain(), Not(Contains(kJump))) << "only the main player's own walk departs";
    pet->StopMoveCommand(false);
}

TEST_F(TeleportArrival, AStoppedWalkOnThePointDepartsWithoutAStopReport) {
    const auto player = AddPlayer({48, 0, 50});
    // After 0.6 s the player is near x = 51, about 1 m past the point and in range, with some 7 m
    // still to go. The drain drops the walk's reports so far, so the exact match shows that the
    // jump goes out in place of the usual stop report.
    WalkPath(*player, {{48, 0, 50}, {58, 0, 50}});
    RunFor(0.6);
    Drain();
    player->StopMoveCommand(false);
    EXPECT_THAT(Drain(), testing::ElementsAre(kJump));
}

TEST_F(TeleportArrival, SwitchesAndARecentJumpKeepThePlayerWhereItArrives) {
    const auto player = AddPlayer({});
    // Each block is tried alone, because the switches and the train condition are put back after
    // every round. The jump comes last: those resets do not lift its hold, which ends with time.
    const std::vector<std::function<void()>> blocks = {
        [] { PlayerAvatarControl::EnableCheckTeleport(false); },
        [] { PlayerAvatarControl::SetAllTeleportDisabled(true); },
        [&] { player->SetAbnormalCondition(eAbnormalConditions::eOnTrain, true, false); },
        [] { PlayerAvatarControl::DoJump(50, 50, 4, 0, 0, false); },
    };
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        blocks[i]();
        Drain();
        // Set after the block has run, so that a false comes from the block and not from where the
        // player stands.
        player->ThisTransform().SetPosition({50, 0, 50});
        EXPECT_FALSE(PlayerAvatarControl::CheckIfArrivedTeleport()) << i;
        PlayerAvatarControl::EnableCheckTeleport(true);
        PlayerAvatarControl::ResetTeleportDisabled();
        player->SetAbnormalCondition(eAbnormalConditions::eOnTrain, false, false);
    }
    RunFor(1.1);
    EXPECT_TRUE(PlayerAvatarControl::CheckIfArrivedTeleport()) << "a second after the jump";
}

TEST_F(TeleportArrival, DisabledPointsAreKeptByParallelListsThatMustMatch) {
    const auto player = AddPlayer({});
    const ConfigData::teleportconfig row = [] {
        ConfigData::teleportconfig made;
        made.id = 4;
        return made;
    }();
    // The lists are read by index: point 4 has an empty reason and point 5 has "closed". The
    // lookup goes by id, so a row with nothing but its id filled in is enough.
    PlayerAvatarControl::SetTeleportDisabled(std::vector<std::int32_t>{4, 5}, {true, true}, {"", "closed"});
    EXPECT_TRUE(PlayerAvatarControl::IsTeleportDisabled(row, *player));
    EXPECT_TRUE(PlayerAvatarControl::IsTeleportDisabled(row, *player)) << "quiet, and still disabled";

    EXPECT_THROW(PlayerAvatarControl::SetTeleportDisabled(std::vector<std::int32_t>{4}, {}, {}),
                 engine::Error);
    EXPECT_TRUE(PlayerAvatarControl::IsTeleportDisabled(row, *player)) << "a bad call changes nothing";
    // A false flag frees the point; the missing reason still takes a place in its list, so the
    // lengths match.
    PlayerAvatarControl::SetTeleportDisabled(std::vector<std::int32_t>{4}, {false}, {std::nullopt});
    EXPECT_FALSE(PlayerAvatarControl::IsTeleportDisabled(row, *player));
    PlayerAvatarControl::SetTeleportDisabled(std::vector<std::int32_t>{4}, {true}, {"x"});
    PlayerAvatarControl::SetTeleportDisabled(std::nullopt, {}, {});
    EXPECT_FALSE(PlayerAvatarControl::IsTeleportDisabled(row, *player)) << "no ids empties the table";
}

TEST_F(TeleportArrival, ScriptsDisableOnePointOrEveryCheck) {
    const auto player = AddPlayer({});
    ConfigData::teleportconfig row;
    row.id = 4;
    // Point 4 stands second here, so the check also covers the order of the lists on their way
    // from Lua.
    RunLua(
        R"(EntityInterface.PlayerAvatarControl_SetTeleportDisabled({5, 4}, {true, true}, {"", "closed"}))");
    EXPECT_TRUE(PlayerAvatarControl::IsTeleportDisabled(row, *player));
    EXPECT_THAT(ErrorOf("EntityInterface.PlayerAvatarControl_SetTeleportDisabled({4}, {false}, {})"),
                testing::Not(testing::IsEmpty()))
        << "lists of different lengths";
    EXPECT_TRUE(PlayerAvatarControl::IsTeleportDisabled(row, *player));
    RunLua("EntityInterface.PlayerAvatarControl_SetTeleportDisabled(nil, {}, {})");
    EXPECT_FALSE(PlayerAvatarControl::IsTeleportDisabled(row, *player));

    // The switch for the whole check is separate from the table of points, and the reset further
    // down clears both.
    ASSERT_TRUE(PlayerAvatarControl::GetCanCheckTeleport());
    RunLua("EntityInterface.PlayerAvatarControl_SetAllTeleportDisabled(true)");
    EXPECT_FALSE(PlayerAvatarControl::GetCanCheckTeleport());
    RunLua("EntityInterface.PlayerAvatarControl_SetAllTeleportDisabled(false)");
    EXPECT_TRUE(PlayerAvatarControl::GetCanCheckTeleport());

    RunLua(R"(EntityInterface.PlayerAvatarControl_SetTeleportDisabled({4}, {true}, {"closed"})
        EntityInterface.PlayerAvatarControl_SetAllTeleportDisabled(true)
        EntityInterface.PlayerAvatarControl_ResetTeleportDisabled())");
    EXPECT_TRUE(PlayerAvatarControl::GetCanCheckTeleport());
    EXPECT_FALSE(PlayerAvatarControl::IsTeleportDisabled(row, *player)) << "the reset empties the table";
}

TEST_F(TeleportArrival, ADisabledPointSaysWhyAtMostOnceInThreeSeconds) {
    // The main player's script table hears its entity events.
    support::WriteTable("entityscriptoptions", R"([{"id": 20, "events": [false, false, false, false, false,
        false, false, false, false, false, false, false, true]}])");
    const auto player = AddPlayer({});
    player->SetLuaTable(Eval<lua::Table>(R"({heard = {},
        OnEntityEvent = function(self, id, a) self.heard[#self.heard + 1] = id .. ":" .. tostring(a) end})"));
    SetGlobal("player_table", *player->GetLuaTable());
    const NoticesShown shown;
    ConfigData::teleportconfig closed;
    closed.id = 4;
    ConfigData::teleportconfig quiet;
    quiet.id = 6;
    PlayerAvatarControl::SetTeleportDisabled(std::vector<std::int32_t>{4, 6}, {true, true}, {"closed", ""});
    // The interval is counted from a message at time 0.
    RunFor(3);

    // One interval covers both points. The closed one warns now, and 2 s later neither point
    // speaks. At 3.5 s the quiet one may, and its event starts a new interval, which is why the
    // last query of the closed point adds no second warning.
    EXPECT_TRUE(PlayerAvatarControl::IsTeleportDisabled(closed, *player));
    RunFor(2);
    EXPECT_TRUE(PlayerAvatarControl::IsTeleportDisabled(closed, *player));
    EXPECT_TRUE(PlayerAvatarControl::IsTeleportDisabled(quiet, *player)) << "one message for all points";
    EXPECT_THAT(shown.warnings, ElementsAre("closed"));
    EXPECT_EQ(Eval<std::string>("table.concat(player_table.heard, ' ')"), "");

    RunFor(1.5);
    EXPECT_TRUE(PlayerAvatarControl::IsTeleportDisabled(quiet, *player));
    EXPECT_EQ(Eval<std::string>("table.concat(player_table.heard, ' ')"), "5:6")
        << "a point without a reason raises its event with its id";
    EXPECT_TRUE(PlayerAvatarControl::IsTeleportDisabled(closed, *player));
    EXPECT_THAT(shown.warnings, ElementsAre("closed"));
}

TEST_F(TeleportArrival, AStationPointAsksForTheJumpAndWaitsWhileThePlayerHasNoBody) {
    const auto player = AddPlayer({50, 0, 50});
    support::PlaceStationMap(4);
    Drain();

    // Station 4 exists and a behaviour is given, so the request goes out and the destination is
    // stored as the jump position, while the player stays at x = 50.
    PlayerAvatarControl::DepartFromTeleport(4, 5, 6, 90, 7);
    EXPECT_THAT(Drain(), ElementsAre(kJump));
    EXPECT_EQ(StorySystem::Instance().JumpPosition(), engine::Vector3(5, 0, 6));
    RunFor(0.5);
    EXPECT_FLOAT_EQ(player->GetPosition3D().x, 50) << "no body to jump with";
    EXPECT_FALSE(player->IsSendJumpActively);

    // This departure comes 0.5 s after the last one and the next follows with no time between, yet
    // both send a request: the hold after a jump applies to CheckIfArrivedTeleport, not to a
    // direct departure.
    PlayerAvatarControl::DepartFromTeleport(3, 8, 9, 90, 7);
    EXPECT_THAT(Drain(), ElementsAre(kJump));
    EXPECT_FLOAT_EQ(player->GetPosition3D().x, 8) << "no station of that id: at once";
    PlayerAvatarControl::DepartFromTeleport(4, 5, 6, 90, 0);
    EXPECT_THAT(Drain(), ElementsAre(kJump));
    EXPECT_FLOAT_EQ(player->GetPosition3D().x, 5) << "no behaviour: at once";
}

}  // namespace
}  // namespace GameLogic::testing_walk
