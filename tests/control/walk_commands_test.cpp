/*
 * Runs move commands on creatures frame by frame and checks where the creature ends up, what is
 * reported to the server and what state the command leaves behind. A walk takes a given path or
 * finds one on the nav mesh, moves the creature as frames pass and reports its legs; other
 * commands slide a creature to a server position or carry it by a behaviour tree. Reports wait in
 * sending order, so a test takes off the ones it expects before it checks the next one or silence.
 * Their coordinates are whole centimetres.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actions/files/action_data_source.h"
#include "actions/runtime/action_group_pool.h"
#include "actions/runtime/action_manager.h"
#include "actions/runtime/action_runner.h"
#include "actions/runtime/action_shared_variables.h"
#include "control/commands/any_command_move.h"
#include "control/commands/tail_command.h"
#include "control/commands/walk_nav_mesh_command.h"
#include "creatures/players/avatar.h"
#include "engine/base/immortal.h"
#include "engine/base/time.h"
#include "support/engine/frames.h"
#include "support/game/action_trees.h"
#include "walk_fixture.h"

namespace GameLogic::testing_walk {
namespace {

using GameState::PlayerAvatarControl;
using support::RunFor;
using support::RunFrames;
using Walking = WalkFixture;

// At 5 m/s a 10 m leg takes 2 s. Reports are due at the start, after 1 s near x = 15, at the
// corner after 2 s, and 1 s later near z = 15. The walk is over at 4 s, within the 4.1 s run here.
TEST_F(Walking, APathWalkReportsEachNodeAndEachSecondAndArrivesWithoutAStop) {
    const auto player = AddPlayer({10, 0, 10});
    WalkPath(*player, {{10, 0, 10}, {20, 0, 10}, {20, 0, 20}});
    RunFrames();
    EXPECT_EQ(NextMove(), (Move{1000, 1000, 2000, 1000})) << "the first leg, as soon as the walk starts";
    EXPECT_TRUE(player->IsMoving());
    EXPECT_EQ(player->animation, Command::cWalkAnimationID);

    RunFor(1.1);
    const Move second = NextMove();
    EXPECT_EQ(second.tx, 2000);
    EXPECT_NEAR(second.sx, 1500, 40) << "a second later, from where the player stands";
    RunFor(1.0);
    EXPECT_EQ(NextMove(), (Move{2000, 1000, 2000, 2000})) << "at the corner, from the corner";
    RunFor(1.0);
    EXPECT_NEAR(NextMove().sz, 1500, 40);
    RunFor(1.0);
    EXPECT_FALSE(player->IsRunningMoveCommand());
    EXPECT_FLOAT_EQ(player->GetPosition3D().x, 20);
    EXPECT_FLOAT_EQ(player->GetPosition3D().z, 20);
    EXPECT_EQ(player->animation, Command::cIdleAnimationID);
    EXPECT_FALSE(player->IsMoving());
    EXPECT_TRUE(Silent()) << "an arrival needs no stop";
}

TEST_F(Walking, AWalkStoppedHalfwayReportsTheStopAsSourceEqualToTarget) {
    const auto player = AddPlayer({10, 0, 10});
    WalkPath(*player, {{10, 0, 10}, {20, 0, 10}});
    RunFor(1.0);
    // Takes the first leg's report off the queue, so the next one is the stop. One second of
    // walking puts that stop near x = 15, or 1500.
    NextMove();
    player->StopMoveCommand(false);
    const Move stop = NextMove();
    EXPECT_EQ(stop.sx, stop.tx);
    EXPECT_EQ(stop.sz, stop.tz);
    EXPECT_NEAR(stop.sx, 1500, 40);
    EXPECT_FALSE(player->IsMoving());
}

// The new walk reports its own first leg in place of a stop. A server move sends no report, so the
// walk it ends has to report the stop, and nothing follows it.
TEST_F(Walking, AReplacingWalkReportsNoStopButAnyOtherCommandDoes) {
    const auto player = AddPlayer({10, 0, 10});
    WalkPath(*player, {{10, 0, 10}, {20, 0, 10}});
    RunFrames();
    NextMove();
    WalkPath(*player, {player->GetPosition3D(), {10, 0, 20}});
    RunFrames();
    EXPECT_EQ(NextMove().tz, 2000) << "the new walk's first leg, with no stop before it";

    player->ServerMove({player->GetPosition3D().x, 0, 15});
    const Move stop = NextMove();
    EXPECT_EQ(stop.sx, stop.tx);
    EXPECT_EQ(player->RunningMoveCommand()->CommandType(), eCommandType::eAnyCommandMove);
    EXPECT_TRUE(Silent()) << "server moves are not reported";
}

TEST_F(Walking, OnlyTheMainPlayerAndItsPetReport) {
    const auto pet = Add(kPet, ConfigData::eEntityType::TYPE_PLAYER_PET, {0, 0, 0});
    const auto monster = Add(5, ConfigData::eEntityType::TYPE_MONSTER, {0, 0, 0});
    WalkPath(*monster, {{0, 0, 0}, {0, 0, 3}});
    RunFrames();
    EXPECT_TRUE(Silent());
    // Metres become centimetres by cutting toward zero: 1.999 gives 199 and -0.001 gives 0, where
    // rounding down would give -1.
    WalkPath(*pet, {{0, 0, 0}, {1.999f, 0, -0.001f}});
    RunFrames();
    server::Request request = Next();
    ASSERT_EQ(request.message, Messages::MovePet::kMessage);
    const auto move = request.fields.Get<Messages::MovePet>();
    EXPECT_EQ(move.pet, kPet);
    EXPECT_EQ(move.target_x, 199);
    EXPECT_EQ(move.target_z, 0);
}

// One node makes no leg to walk, so the command ends within the first frames. It still reports,
// with (3, 4) as 300 and 400 for both source and target.
TEST_F(Walking, AWalkWithoutANodeFailsAndReportsWhereTheCreatureStands) {
    const auto player = AddPlayer({3, 0, 4});
    WalkPath(*player, {{3, 0, 4}});
    RunFrames();
    EXPECT_EQ(NextMove(), (Move{300, 400, 300, 400}));
    EXPECT_FALSE(player->IsRunningMoveCommand());
    EXPECT_FALSE(player->IsMoving());
}

// The rate is the speed divided by 5 and held between 0.1 and 2: a speed of 20 would give 4 and is
// cut to 2, and 0.1 would give 0.02 and is raised to 0.1. The path is 50 m long so that the walk
// is still running while the speed changes.
TEST_F(Walking, TheWalkAnimationFollowsTheSpeedWithinItsBounds) {
    const auto player = AddPlayer({0, 0, 0});
    WalkPath(*player, {{0, 0, 0}, {0, 0, 50}});
    RunFrames();
    for (const auto& [speed, rate] : {std::pair{5.0f, 1.0f}, {20.0f, 2.0f}, {0.1f, 0.1f}, {2.5f, 0.5f}}) {
        player->SetMoveSpeed(speed);
        EXPECT_FLOAT_EQ(player->speed, rate) << speed;
    }
}

TEST_F(Walking, ARequestedWalkFindsItsPathOnTheMeshAndKnowsWhereItGoes) {
    support::AddNavSurface(support::NavGeometry().Floor({0, 0}, {40, 40}).Bake());
    const auto player = AddPlayer({10, 0, 10});
    EXPECT_EQ(player->CommandWalk({30, 0, 10}, 1), eWalkCommandResult::eOK);
    // The tolerance fits a squared distance: (30.5, 10.5) is 0.71 m off, more than 0.625, but the
    // square is 0.5. At (31, 10) the square is 1, so that counts as another place.
    EXPECT_TRUE(player->IsWalkingTo({30.5f, 0, 10.5f}, 0.625f));
    EXPECT_FALSE(player->IsWalkingTo({31, 0, 10}, 0.625f));
    // The running walk is kept and not aimed anew: the player later stands at 30, not at 30.2.
    EXPECT_EQ(player->CommandWalk({30.2f, 0, 10}, 1), eWalkCommandResult::eOK) << "already walking there";
    RunFor(4.5);
    EXPECT_NEAR(player->GetPosition3D().x, 30, 0.01);
    EXPECT_EQ(player->CommandWalk({30, 0, 10}, 1), eWalkCommandResult::eArrived);
}

TEST_F(Walking, AServerMoveSlidesAtTheCreaturesSpeedAndEndsOnTheGround) {
    const auto monster = Add(5, ConfigData::eEntityType::TYPE_MONSTER, {0, 0, 0});
    monster->ServerMove({0, 0, 0});
    RunFrames();
    EXPECT_FALSE(monster->IsRunningMoveCommand()) << "already there: done at the first update";

    // The slide covers 5 m in the first second, so 10 m need 2 s. The 2.2 s run here pass the end,
    // where the position has to be exact and the idle animation back.
    monster->ServerMove({10, 0, 0});
    RunFor(1.0);
    EXPECT_NEAR(monster->GetPosition3D().x, 5, 0.2);
    EXPECT_TRUE(monster->IsMoving());
    RunFor(1.2);
    EXPECT_FLOAT_EQ(monster->GetPosition3D().x, 10);
    EXPECT_FALSE(monster->IsMoving());
    EXPECT_EQ(monster->animation, Command::cIdleAnimationID);
}

// Behaviour 4321 has no row and fails on its own, while the tree of 30 outlasts the frames and is
// ended by hand. Either way, ending the command puts the creature on (7, 8), the first two
// arguments of CommandTeleport, and clears the main command.
TEST_F(Walking, ATeleportThatDoesNotSucceedStillLeavesTheCreatureAtItsDestination) {
    ActionSystem::ActionGroupPool::Instance().AddActionDataSource(ActionSystem::ActionDataSource::FromBytes(
        support::ActionTreeFile(
            R"({"root": {"kind": "Wait", "data": [{"bool": true}, {"float": 9}, {"float": 9}]}})"),
        "long"));
    support::WriteTable("common_behavior_config", R"([{"id": 30, "behavior": "long"}])");
    support::WriteTable("skill_behavior_config", "[]");
    // A missing row fails at the first update; a running tree is cut short by a stop.
    for (const int behavior : {4321, 30}) {
        const auto monster = Add(5 + behavior, ConfigData::eEntityType::TYPE_MONSTER, {0, 0, 0});
        monster->CommandTeleport(7, 8, 0, behavior, 90, false);
        EXPECT_TRUE(monster->IsTeleporting());
        RunFrames();
        if (behavior == 30) {
            EXPECT_FLOAT_EQ(monster->GetPosition3D().x, 0) << "the tree is still flying it there";
            monster->StopMainCommand();
        }
        EXPECT_FLOAT_EQ(monster->GetPosition3D().x, 7) << behavior;
        EXPECT_FLOAT_EQ(monster->GetPosition3D().z, 8) << behavior;
        EXPECT_FALSE(monster->IsTeleporting()) << behavior;
        EXPECT_FALSE(monster->CurrentMainCommand()) << behavior;
    }
}

TEST_F(Walking, OnlyAnAvatarRidesATrainAndTheTreeKnowsItsStationAndJob) {
    ActionSystem::ActionGroupPool::Instance().AddActionDataSource(ActionSystem::ActionDataSource::FromBytes(
        support::ActionTreeFile(
            R"({"root": {"kind": "Wait", "data": [{"bool": true}, {"float": 9}, {"float": 9}]}})"),
        "ride"));
    support::WriteTable("common_behavior_config", R"([{"id": 31, "behavior": "ride"}])");
    support::WriteTable("skill_behavior_config", "[]");

    // A monster holds a player's kind of record here, which does not make it an avatar.
    const auto monster = Add(5, ConfigData::eEntityType::TYPE_MONSTER, {0, 0, 0});
    monster->CommandTeleport(7, 8, 12, 31, 90, true);
    RunFrames();
    EXPECT_FLOAT_EQ(monster->GetPosition3D().x, 7) << "the ride fails and lands it at once";
    EXPECT_FALSE(monster->CurrentMainCommand());

    const auto rider = engine::Node::Create("rider")->AddComponent<Avatar>();
    // The record is filled and attached before the ride starts, because the ride takes the rider's
    // job from it.
    auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
    record->set_handle(6);
    record->set_type(static_cast<int>(ConfigData::eEntityType::TYPE_OTHER_PLAYER));
    record->set_job(3);
    rider->SetHandle(6);
    rider->SetEntityAttr(record);
    rider->InitialBehaviorTree(2);
    entities->AddEntity(6, rider);
    rider->CommandTeleport(7, 8, 12, 31, 90, true);
    RunFrames();
    EXPECT_FLOAT_EQ(rider->GetPosition3D().x, 0) << "the tree carries it";
    ASSERT_TRUE(rider->CurrentMainCommand());
    ActionSystem::ActionRunner& runner = *rider->MainActionManager()->CurrentActionRunner();
    using Key = ActionSystem::ActionSharedVariables;
    EXPECT_EQ(runner.GetSharedVariable<std::int32_t>(static_cast<std::int32_t>(Key::N_TRAIN_STATION_ID0)),
              12);
    // The train variable holds the rider's job, 3, and the station variable the 12 passed to
    // CommandTeleport. Both are read while the tree is still running, before the stop below ends
    // the ride.
    EXPECT_EQ(runner.GetSharedVariable<std::int32_t>(static_cast<std::int32_t>(Key::N_TRAIN_ID0)), 3);
    rider->StopMainCommand();
    EXPECT_FLOAT_EQ(rider->GetPosition3D().x, 7);
}

// A deferred walk counts its age from its construction: 0.6 s is past the limit, so `late` does
// nothing, while `fresh` with the same arguments applies. `other` is tried at once, so it is
// refused for its command type and not for its age.
TEST_F(Walking, ADeferredWalkLapsesAfterHalfASecond) {
    const auto player = AddPlayer({0, 0, 0});
    support::AddNavSurface(support::NavGeometry().Floor({0, 0}, {40, 40}).Bake());
    const TailCommand late(eCommandType::eWalkCommand, {5, 0, 5});
    const TailCommand other(eCommandType::eAnyCommand, {5, 0, 5});
    EXPECT_FALSE(other.Apply(*player));
    RunFor(0.6);
    EXPECT_FALSE(late.Apply(*player));
    EXPECT_FALSE(player->IsRunningMoveCommand());
    const TailCommand fresh(eCommandType::eWalkCommand, {5, 0, 5});
    EXPECT_TRUE(fresh.Apply(*player));
    EXPECT_TRUE(player->IsRunningMoveCommand());
}

}  // namespace
}  // namespace GameLogic::testing_walk

namespace GameLogic::testing_walk {
namespace {

// The first tap heads for (20, 10), and its start notification taps (14, 10), replacing the walk
// while it is still starting. The second walk needs 0.8 s for its 4 m, and its end notification
// taps (14, 14), so the third begins inside the ending of the second. Commands are reused from a
// pool, and this nesting must not put an object back twice.
TEST_F(Walking, ScriptsThatReplaceAWalkFromItsOwnNotificationsLeaveEveryCommandPooledOnce) {
    support::AddNavSurface(support::NavGeometry().Floor({0, 0}, {40, 40}).Bake());
    support::WriteTable("entityscriptoptions", R"([{"id": 20, "events": [false, false, false, false, false,
        true, true, true, true, true, false, false, false]}])");
    const auto player = AddPlayer({10, 0, 10});
    // The counters let just the first start and the first end tap again; without them each new
    // walk would ask for another one.
    RunLua(R"(starts, ends = 0, 0
        local function tap(x, z) PlayerInput.PlayerAvatarControl_OnTouchUp({x = x, y = 0, z = z}, nil, -1, true) end
        listener = {
            OnCommandMoveStart = function(self) starts = starts + 1 if starts == 1 then tap(14, 10) end end,
            OnCommandMoveEnd = function(self) ends = ends + 1 if ends == 1 then tap(14, 14) end end})");
    player->SetLuaTable(Eval<engine::lua::Table>("listener"));

    PlayerAvatarControl::OnTouchUp({20, 0, 10}, nullptr, nullptr, true);
    RunFrames();
    EXPECT_EQ(WalkTarget(*player), (engine::Vector3{14, 0, 10})) << "replaced while it started";
    RunFor(1.5);
    EXPECT_EQ(WalkTarget(*player), (engine::Vector3{14, 0, 14})) << "followed from the end notification";
    RunFor(1.5);
    EXPECT_FALSE(player->IsRunningMoveCommand());
    EXPECT_EQ(Eval<int>("starts"), 3);

    // The walks are over by now, so their objects should lie in the free queue. The loops compare
    // each entry with the later ones, since an object queued twice could be handed to two walks at
    // the same time.
    const CommandPool::Queue& free =
        CommandPool::Instance()->CommandPools()[static_cast<int>(eCommandType::eWalkNavMeshCommand)];
    EXPECT_EQ(free.size(), 2U) << "three walks on two objects, the first taken back out for the third";
    for (std::size_t i = 0; i < free.size(); ++i) {
        for (std::size_t j = i + 1; j < free.size(); ++j) {
            EXPECT_NE(free[i], free[j]);
        }
    }
}

TEST_F(Walking, AScriptSendsTheMainPlayersWayOnToItsNextNodeFromWhereItSays) {
    const auto player = AddPlayer({10, 0, 10});
    WalkPath(*player, {{10, 0, 10}, {20, 0, 10}, {20, 0, 20}});
    RunFrames();
    NextMove();
    // The source comes from the script, (12, 11), and not from where the player stands; the target
    // is the next node of the running walk, (20, 10).
    RunLua("GameInterface.PlayerSendNextPosToServer({x = 12, y = 0, z = 11})");
    EXPECT_EQ(NextMove(), (Move{1200, 1100, 2000, 1000}));
    player->StopMoveCommand(false);
    // Takes off the report of the stop, so the silence checked below is about the script's call.
    NextMove();
    RunLua("GameInterface.PlayerSendNextPosToServer({x = 12, y = 0, z = 11})");
    EXPECT_TRUE(Silent()) << "no walk, nothing to send";
}

}  // namespace
}  // namespace GameLogic::testing_walk
