/*
 * Steps creatures through the move nodes with frames of known length, so that positions, yaws and
 * frame counts can be worked out by hand. The target goes into a shared variable, the node moves
 * the creature, and the test reads both sides: the node's status from the manager, and the
 * position, facing and tween from the creature. Several tests stop a run half way with
 * DisableAction, because what a node restores or completes at that moment is part of its
 * behaviour.
 */
#include <functional>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actions/nodes/flow/composite_actions.h"
#include "actions/nodes/move/do_creature_flow.h"
#include "actions/nodes/move/jump_to_target_action.h"
#include "actions/runtime/action_shared_variables.h"
#include "creature_nodes_fixture.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"

namespace ActionSystem::testing {
namespace {

using ::testing::ElementsAre;
using enum ActionStatus;

constexpr int kMoveTo = static_cast<int>(ActionSharedVariables::V_MOVETO);
constexpr int kDir = static_cast<int>(ActionSharedVariables::N_DIR);

/// The parameters of a tween move: speed, turn speed, facing, offset, ease code, ground following.
std::string TweenData(float speed, float turn_speed, int facing, int ease = 1) {
    // Only the "data" member comes back, without enclosing braces, and callers append the "slots"
    // to it. The offset is fixed at 0 and ground following at true. Doubled braces are fmt's way
    // to write a single one.
    return fmt::format(
        R"("data": [{{"float": {}}}, {{"float": {}}}, {{"int": {}}}, {{"float": 0}}, {{"int": {}}},
        {{"bool": true}}])",
        speed, turn_speed, facing, ease);
}

using MoveNodes = CreatureNodes;

// Ten metres at 5 m/s take 2 s, or 20 frames. After 10 frames 5 m are left and the stop puts the
// creature on the target at 10. After 19 frames only 0.5 m are left and it stays at 9.5.
TEST_F(MoveNodes, AStoppedTweenMoveSnapsOnlyACreatureStillFarFromItsTarget) {
    AddNode("move", "MoveTweenTo", TweenData(5, 0, 0) + R"(, "slots": ["#MOVETO"])");
    const struct {
        int frames;
        float x;
    } cases[] = {{10, 10}, {19, 9.5f}};
    for (const auto& c : cases) {
        const auto creature = MakeCreature();
        const auto manager = PlayOn(creature, "move", {{kMoveTo, engine::Vector3(10, 0, 0)}});
        support::RunFrames(c.frames, 0.1);
        EXPECT_EQ(manager->CurrentActionStatus(), Running);
        manager->DisableAction();
        EXPECT_NEAR(creature->GetPosition3D().x, c.x, 1e-4) << "stopped after " << c.frames << " frames";
        EXPECT_FALSE(creature->HasMoveTween());
    }
}

// The creature starts at yaw 270 and the target lies at yaw 0. For MoveTweenTo, facing 1 looks
// away from the target (180) and 2 toward it (0). The other kind takes its yaw from the DIR
// variable, and -1 there leaves 270 alone. A positive turn speed replaces the creature's 500 and
// turns gradually, so the yaw has not changed yet; 0 or less turns at once and keeps 500.
TEST_F(MoveNodes, ATweenMoveFacesAsAskedAndGivesTheTurnSpeedBack) {
    const struct {
        const char* kind;
        int facing;
        float turn_speed;
        int direction;
        float yaw_at_start;
        float turn_speed_meanwhile;
    } cases[] = {
        {"MoveTweenTo", 1, 0, 0, 180, 500},
        {"MoveTweenTo", 2, 0, 0, 0, 500},
        {"MoveTweenTo", 2, 90, 0, 270, 90},
        {"MoveTweenToChangeDirectionAction", 1, -1, 90, 90, 500},
        {"MoveTweenToChangeDirectionAction", 2, -1, -1, 270, 500},
        {"MoveTweenToChangeDirectionAction", 0, 45, 90, 270, 45},
    };
    for (const auto& c : cases) {
        const std::string tree = fmt::format("{}-{}-{}-{}", c.kind, c.facing, c.turn_speed, c.direction);
        AddNode(tree, c.kind,
                TweenData(2, c.turn_speed, c.facing) + R"(, "slots": ["#MOVETO", "local", "#DIR"])");
        const auto creature = MakeCreature();
        creature->SetDir(270);
        creature->SetTurnSpeed(500);
        const auto manager =
            PlayOn(creature, tree, {{kMoveTo, engine::Vector3(0, 0, 4)}, {kDir, c.direction}});
        // A frame of zero length starts the node but lets no time pass, so only an immediate turn
        // can show.
        support::RunFrames(1, 0.0);
        EXPECT_NEAR(creature->Dir(), c.yaw_at_start, 1e-3) << tree;
        EXPECT_EQ(creature->TurnSpeed(), c.turn_speed_meanwhile) << tree;
        EXPECT_TRUE(creature->HasMoveTween()) << tree;
        // All 4 m are still ahead at this point, so the stop also moves the creature onto the
        // target.
        manager->DisableAction();
        EXPECT_EQ(creature->TurnSpeed(), 500) << tree;
        EXPECT_EQ(creature->GetPosition3D(), engine::Vector3(0, 0, 4)) << tree;
    }
}

TEST_F(MoveNodes, AHopTurnsAsItsModeSaysAndAStoppedOneEndsOnItsTarget) {
    const struct {
        int mode;
        float yaw_at_start;
        float yaw_after;
    } cases[] = {
        // Toward the target at once; nothing at the end.
        {1, 0, 0},
        // Nothing at the start; at the end, at once to the wanted facing.
        {2, 270, 90},
    };
    for (const auto& c : cases) {
        const std::string tree = fmt::format("hop {}", c.mode);
        // 4 m at 2 m/s in two hops of 1 m.
        AddNode(tree, "JumpTween",
                fmt::format(R"("data": [{{"float": 2}}, {{"float": 0}}, {{"float": 1}}, {{"int": 2}},
                    {{"int": {}}}, {{"int": 1}}, {{"bool": false}}], "slots": ["#MOVETO"])",
                            c.mode));
        const auto creature = MakeCreature();
        creature->SetDir(270);
        creature->SetTargetDir(270);
        const auto manager = PlayOn(creature, tree, {{kMoveTo, engine::Vector3(0, 0, 4)}});
        // Ten frames make 1 s of the 2 s flight, so z is 2 and the creature is just between its
        // two hops.
        support::RunFrames(10, 0.1);
        EXPECT_EQ(manager->CurrentActionStatus(), Running) << tree;
        EXPECT_NEAR(creature->Dir(), c.yaw_at_start, 1e-3) << tree;
        EXPECT_NEAR(creature->GetPosition3D().z, 2, 1e-3) << tree;
        // The wanted facing changes in mid-move. Mode 2 must end on 90, which shows that it reads
        // the value when it stops and not when it starts; mode 1 stays at 0.
        creature->SetTargetDir(90);
        manager->DisableAction();
        EXPECT_FALSE(creature->HasMoveTween()) << tree;
        EXPECT_EQ(creature->GetPosition3D(), engine::Vector3(0, 0, 4)) << tree;
        EXPECT_NEAR(creature->Dir(), c.yaw_after, 1e-3) << tree;
    }
}

TEST_F(MoveNodes, ABallisticLeapSwitchesPosesWhileFlightRemainsAndLandsExactlyOnItsTarget) {
    // Flight: 5 m at 5 m/s. Poses every 0.2 s, but not with less than 0.2 s of flight left.
    AddNode("leap", "JumpToTarget",
            R"("data": [{"bool": true}, {"float": -9.8}],
               "slots": ["#MOVETO", "local", "local", "local", "local", "local"],
               "locals": [{"slot": 1, "ints": [11, 12, 13]}, {"slot": 2, "bool": false},
                          {"slot": 3, "float": 0.2}, {"slot": 4, "float": 5}, {"slot": 5, "bool": true}])");
    const auto creature = MakeCreature({0, 1.5f, 0});
    const auto manager = PlayOn(creature, "leap", {{kMoveTo, engine::Vector3(0, 1.5f, 5)}});
    const auto& node = dynamic_cast<const JumpToTargetAction&>(*manager->CurrentActionRunner()->RootAction());

    std::vector<int> poses_set;
    float highest = 0;
    // Eight frames of 0.125 s make up the one second of flight, and 0.125 has an exact binary
    // form, so no rounding error adds up.
    for (int frame = 0; frame < 8; ++frame) {
        support::RunFrames(1, 0.125);
        // mIndex is one past the pose in use. The first pose is set at the start, and switches
        // show up after 0.25, 0.5 and 0.75 s, the first frames by which another 0.2 s has gone by.
        // After that too little flight is left for a further switch.
        poses_set.push_back(node.mIndex);
        highest = std::max(highest, creature->GetPosition3D().y);
    }
    // The fourth pose wraps round to the first.
    EXPECT_THAT(poses_set, ElementsAre(1, 2, 2, 3, 3, 1, 1, 1));
    EXPECT_EQ(manager->CurrentActionStatus(), Success);
    EXPECT_EQ(creature->GetPosition3D(), engine::Vector3(0, 1.5f, 5));
    // Launched at 4.9 m/s for a one-second flight; each frame climbs at the speed it began with, so the top
    // of the frames lies 0.6125 + 0.459375 + 0.30625 + 0.153125 m above the start.
    EXPECT_NEAR(highest, 1.5f + 1.53125f, 1e-4);
    // Switching poses adds no call of its own: the whole leap notes a single play.
    EXPECT_THAT(creature->calls, ElementsAre("play 1020 leave 0 speed 1"));
}

// The leap above reads its speed of 5 from a slot, and this tree binds none. Without a speed there
// is no flight time to work out from the distance, so the node finishes in its first frame, on the
// target.
TEST_F(MoveNodes, ALeapWithoutForwardSpeedLandsOnItsTargetAtOnce) {
    AddNode("leap", "JumpToTarget", R"("data": [{"bool": true}, {"float": -9.8}], "slots": ["#MOVETO"])");
    const auto creature = MakeCreature();
    const auto manager = PlayOn(creature, "leap", {{kMoveTo, engine::Vector3(3, 2, 1)}});
    EXPECT_EQ(FramesToFinish(manager, 1), 1);
    EXPECT_EQ(manager->CurrentActionStatus(), Success);
    EXPECT_EQ(creature->GetPosition3D(), engine::Vector3(3, 2, 1));
}

TEST_F(MoveNodes, RandomPosesAreDrawnAsFromAShuffleBag) {
    AddNode("leap", "JumpToTarget",
            R"("slots": ["#MOVETO", "local", "local", "local", "local"],
               "locals": [{"slot": 1, "ints": [11, 12, 13]}, {"slot": 2, "bool": true},
                          {"slot": 3, "float": 0.1}, {"slot": 4, "float": 1}])");
    const auto creature = MakeCreature();
    const auto manager = PlayOn(creature, "leap", {{kMoveTo, engine::Vector3(0, 0, 10)}});
    const auto& node = dynamic_cast<const JumpToTargetAction&>(*manager->CurrentActionRunner()->RootAction());
    std::vector<std::size_t> left;
    // The bag holds three poses. Frame 1 draws twice and leaves 1, frame 2 empties it, and frame 3
    // has to refill it to three before drawing, which leaves 2. Only the number left is checked,
    // since which pose comes out is random. The flight of 10 m at 1 m/s outlasts the four frames.
    for (int frame = 0; frame < 4; ++frame) {
        support::RunFrames(1, 0.125);
        left.push_back(node.mRandomPoseIDs.size());
    }
    // The first frame draws at the start and switches once.
    EXPECT_THAT(left, ElementsAre(1, 0, 2, 1));
}

TEST_F(MoveNodes, ATurnInPlacePlaysItsTurnTwiceOnAWideTurnAndIdleWhenAligned) {
    // Left 1, right 2, idle 3.
    AddNode("turn", "LockToTargetDir", R"("data": [{"int": 1}, {"int": 2}, {"int": 3}])");
    // Going from 150 down to 0 is a right turn, from 0 up to 60 a left one, and 20 degrees are too
    // few to play a turn at all. For gradual turns the frame count is the turning time in steps of
    // 0.25 s plus one: 60 degrees at 100 a second take 0.6 s, so 3 steps and 1 more make 4.
    const struct {
        float yaw;
        float target;
        float turn_speed;
        std::vector<std::string> calls;
        int frames;
    } cases[] = {
        // 150 degrees at 100 a second: 1.5 s, the turn again after 0.75 s.
        {150, 0, 100, {"play 2 leave 1 speed 1", "play 2 leave 1 speed 1", "play 3 leave 1 speed 1"}, 7},
        {20, 0, 100, {"play 3 leave 1 speed 1"}, 2},
        {0, 60, 100, {"play 1 leave 1 speed 1", "play 3 leave 1 speed 1"}, 4},
        // A creature that cannot turn gradually faces the yaw at once.
        {150, 0, 0, {"play 2 leave 1 speed 1", "play 3 leave 1 speed 1"}, 1},
    };
    for (const auto& c : cases) {
        const auto creature = MakeCreature();
        creature->SetDir(c.yaw);
        creature->SetTargetDir(c.target);
        creature->SetTurnSpeed(c.turn_speed);
        const auto manager = PlayOn(creature, "turn");
        int frames = 0;
        // The cap of 20 frames ends the loop even if the node keeps running.
        while (manager->CurrentActionStatus() == Running && frames < 20) {
            support::RunFrames(1, 0.25);
            ++frames;
        }
        EXPECT_EQ(manager->CurrentActionStatus(), Success) << c.yaw;
        EXPECT_EQ(frames, c.frames) << c.yaw;
        EXPECT_EQ(creature->calls, c.calls) << c.yaw;
    }
}

TEST_F(MoveNodes, AMoveEndsInTheFirstUpdateAfterItsCreaturesTweenEndsHoweverItEnds) {
    const std::string move = support::ActionNode("MoveTo", R"("data": [{"float": 2}], "slots": ["#MOVETO"])");
    AddRoots({{"alone", move},
              {"in branches",
               support::ActionNode(
                   "Parallel", R"("children": [)" +
                                   support::ActionNode("Sequence", R"("children": [)" + move + "]") + ", " +
                                   support::ActionNode("Idle") + "]")}});
    using Creature = NotingCreature;
    const struct {
        const char* what;
        std::function<void(Creature&)> end;
    } endings[] = {
        {"it runs out", nullptr},
        {"a command ends it", [](Creature& creature) { creature.EndMoveTween(false); }},
        {"a longer hop takes its place",
         [](Creature& creature) {
             // A replacement tween counts as the creature's tween, so the move goes on until this
             // hop has ended as well.
             creature.StartJumpTween(engine::Vector3(0, 0, 3), 1, 1, engine::Ease::Linear, 2, false);
         }},
        {"the creature goes back to its pool", [](Creature& creature) { creature.OnRecycle(); }},
        {"the creature is destroyed", [](Creature& creature) { engine::DestroyNow(creature.GetNode()); }},
    };
    for (const char* tree : {"alone", "in branches"}) {
        for (const auto& ending : endings) {
            SCOPED_TRACE(std::string(tree) + ", " + ending.what);
            const auto creature = MakeCreature();
            // Driven from elsewhere, so that the tree outlives the creature.
            const auto manager = AddManager("driver");
            manager->SetRootAction(tree);
            manager->CurrentActionRunner()->SetOwner(creature->ThisWeakPtr());
            manager->SetSharedVariable(kMoveTo, engine::Vector3(0, 0, 1));
            manager->EnableAction();
            // Under the parallel node the status of the first branch is read, since the idle
            // branch keeps the manager's own status at Running. For the lone move the cast gives
            // null and the manager's status serves.
            const auto moves = [&] {
                const auto root = manager->CurrentActionRunner()->RootAction();
                const auto branches = root.As<ParallelAction>();
                return (branches ? branches->ChildrenTaskStatus.front() : manager->CurrentActionStatus()) ==
                       Running;
            };
            support::RunFrames(1, kStep);
            ASSERT_TRUE(moves());
            ASSERT_TRUE(creature->HasMoveTween());
            for (int frame = 1; frame < 60; ++frame) {
                if (frame == 3 && ending.end) {
                    ending.end(*creature);
                }
                // The tween is sampled before the frame and the move's status after it. A tween
                // that ends during a frame leaves the move running until the next one, and by then
                // it must have ended. The handle is tested first because one of the endings
                // destroys the creature.
                const bool tweening = creature && creature->HasMoveTween();
                support::RunFrames(1, kStep);
                ASSERT_EQ(moves(), tweening) << "frame " << frame;
                if (!tweening) {
                    break;
                }
            }
            // The loop can also leave at its frame limit, so the end of the move is checked once
            // more.
            EXPECT_FALSE(moves());
        }
    }
}

TEST_F(MoveNodes, APlacementStopsTheTweenAndPutsTheCreatureOnTheGroundUnderThePoint) {
    AddNode("move", "MoveTo", R"("data": [{"float": 1}], "slots": ["#MOVETO"])");
    AddNode("place", "SetCreaturePosition", R"("slots": ["#HITPOS"])");
    const auto creature = MakeCreature();
    PlayOn(creature, "move", {{kMoveTo, engine::Vector3(10, 0, 0)}});
    support::RunFrames(2, 0.1);
    // Without a tween under way here, the later check that it is gone would prove nothing.
    ASSERT_TRUE(creature->HasMoveTween());

    const auto manager = creature->GetRuntimeActionManager(0);
    manager->SetRootAction("place");
    // The point lies 7 m up, and the creature has to end at the same x and z but on the ground at
    // height 0.
    manager->SetSharedVariable(static_cast<int>(ActionSharedVariables::V_HITPOS), engine::Vector3(3, 7, 4));
    manager->EnableAction();
    support::RunFrames(1, 0.1);
    EXPECT_EQ(manager->CurrentActionStatus(), Success);
    EXPECT_FALSE(creature->HasMoveTween());
    EXPECT_EQ(creature->GetPosition3D(), engine::Vector3(3, 0, 4));
}

TEST_F(MoveNodes, AKnockUpLiftsByTheCreaturesWeightAndEndsWhenTheModelFallsBelowTheLandingHeight) {
    const struct {
        const char* what;
        float weight;
        float height;
        float rise_share;
        float peak;
        int frames_flowing;
    } cases[] = {
        // 0.6 of 1.5 m over 0.6 of a second, half of it rising: 0.9 m at 0.3 s.
        {"a light creature", 40, 1.5f, 0.5f, 0.9f, 10},
        {"a heavy one", 90, 1.5f, 0.5f, 0, 0},
        // Over the highest lift and with no time to rise: it hangs a tenth of a second, then falls.
        {"no time to rise", 0, 6, 0, 0, 1},
    };
    for (const auto& c : cases) {
        const std::string tree = c.what;
        AddNode(
            tree, "AddFlowForce",
            fmt::format(
                R"("data": [{{"float": {}}}, {{"float": 0.2}}, {{"int": 1}}, {{"int": 1}}, {{"float": {}}},
                    {{"int": -1}}, {{"int": -1}}], "slots": ["local"], "locals": [{{"slot": 0, "float": 1}}])",
                c.height, c.rise_share));
        const auto creature = MakeCreature();
        creature->BodySpeedWeight = c.weight;
        const auto manager = PlayOn(creature, tree);
        float peak = 0;
        float peak_time = 0;
        float height_when_landed = -1;
        int frames_flowing = 0;
        for (int frame = 1; frame <= 30 && manager->CurrentActionStatus() == Running; ++frame) {
            support::RunFrames(1, kStep);
            const float y = creature->ModelRoot().LocalPosition().y;
            // NaN is the one value that differs from itself. A rise share of 0 leaves no time to
            // rise, and a division by that time would show up here.
            ASSERT_TRUE(y == y) << tree;
            if (y > peak) {
                peak = y;
                peak_time = static_cast<float>(frame * kStep);
            }
            const auto flow = creature->GetComponent<DOCreatureFlow>();
            if (flow && flow->IsFlowing) {
                ++frames_flowing;
            } else if (flow && height_when_landed < 0) {
                // Taken once, in the first frame seen after the flow has stopped; the start value
                // -1 marks that no landing has been seen. For the light creature the model is then
                // still above 0 but below the 0.2 given in the node's data.
                height_when_landed = y;
            }
        }
        EXPECT_EQ(manager->CurrentActionStatus(), Success) << tree;
        EXPECT_NEAR(peak, c.peak, 1e-4) << tree;
        EXPECT_EQ(frames_flowing, c.frames_flowing) << tree;
        if (c.peak > 0) {
            EXPECT_NEAR(peak_time, 0.3, 1e-4) << tree;
            EXPECT_GT(height_when_landed, 0) << tree;
            EXPECT_LT(height_when_landed, 0.2) << tree;
        }
        // The flow component is there after a lift, even once the creature has landed. The heavy
        // creature is not lifted, so it has none, although its node succeeds too.
        EXPECT_EQ(static_cast<bool>(creature->GetComponent<DOCreatureFlow>()), c.frames_flowing > 0) << tree;
    }
}

}  // namespace
}  // namespace ActionSystem::testing
