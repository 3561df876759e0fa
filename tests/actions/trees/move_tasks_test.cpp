/*
 * Drives movement tasks by hanging small behavior trees, written as JSON, on bare nodes or on a
 * Walker, then stepping frames and checking position, facing, status, logged errors and recorded
 * animation calls. A test makes its creature or node, binds a tree to it, sets the variables the
 * tasks read, and only then starts the tree and runs frames. The base fixture supplies these
 * steps, and the fixtures derived from it add running effects or a local server that receives the
 * movement messages. The grid map is a process-wide singleton, so it is emptied before each test,
 * and a test that needs ground installs it itself. Many expectations are frame counts or distances
 * worked out from the step length and the speed, so changing either shifts them.
 */
#include <chrono>

#include <glm/geometric.hpp>
#include <gmock/gmock.h>

#include "../creature_nodes_fixture.h"
#include "../nodes/node_fixture.h"
#include "control/commands/movement_command_kinds.h"
#include "core/io/raw_file.h"
#include "effects/effect_object.h"
#include "effects/effect_ptr_box.h"
#include "effects/game_effect_mgr.h"
#include "engine/behavior/behavior_tree.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/entity_attr.h"
#include "net/messages/move_messages.h"
#include "net/net_work_service.h"
#include "net/network_manager.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "scene/grid/as_node_info.h"
#include "scene/grid/grid_map.h"
#include "scene/helpers/nav_mesh_path_ex.h"
#include "server/connection.h"
#include "support/engine/frames.h"
#include "support/engine/vectors.h"
#include "support/game/action_trees.h"

namespace ActionSystem::testing {

/// Notes the animator speed too.
class Walker final : public NotingCreature {
public:
    // Only the latest speed is kept and nothing goes into `calls`, so the exact call lists checked
    // in the tests are not disturbed by speed changes.
    void SetAnimatorSpeed(float speed) override { animator_speed = speed; }

    float animator_speed = 0;
};

REGISTER_CLASS(Walker, NotingCreature);

namespace {

using engine::BehaviorTree;
using engine::TaskStatus;
using engine::Vector3;
using support::RunFrames;
using support::RunUntil;
using ::testing::ElementsAre;

// Twenty frames make a second. At a walker's default 5 m/s one frame covers 0.25 m, and the exact
// frame counts expected below rest on that.
constexpr double kStep = 0.05;

// Every tree built by `Make` declares these variables, whether or not its tasks use them. A task
// field written as {"var": "P"} reads or writes the variable of that name, so a name used in a
// test's JSON or in SetVariableValue has to be listed here.
const std::string kVariables = R"([{"name": "P", "type": "vector3"}, {"name": "Flag", "type": "bool"},
    {"name": "Fx", "type": "weak"}, {"name": "Go", "type": "object"}, {"name": "Parent", "type": "object"}])";

/// Flat ground at `height` over x and z from 0 to 11.
void InstallGround(float height) {
    // The column and row counts must match the loops below, which add 12 * 12 = 144 nodes, with z
    // running fastest within each x.
    AStarPathFinder::ASNodeInfoList list{.unitLength = 1, .numCol = 12, .numRow = 12, .walkableNum = 0};
    for (int x = 0; x < 12; ++x) {
        for (int z = 0; z < 12; ++z) {
            list.nodeArray.push_back({.x = x, .y = height, .z = z});
        }
    }
    // The map is loaded from serialized bytes, so the list is written out with its own writer
    // first and then handed over in that form.
    ConfigData::RawFile file;
    file.StartWrite(4096);
    list.Write(file);
    const engine::ByteView written = file.Package();
    // Copies the view into an owning buffer, because initAStar takes a pointer to Bytes and not a
    // view.
    const engine::Bytes bytes(written.begin(), written.end());
    AStarPathFinder::GridMap::Instance().initAStar(&bytes);
}

/// A grid path from `start` through `nodes`.
engine::Shared<SceneMap::APath> PathThrough(Vector3 start, const std::vector<engine::Vector2>& nodes) {
    // The start is given to Init and is not added as a node, so a path through three nodes has
    // three legs, the first of them leading from the start.
    auto path = engine::MakeShared<SceneMap::APath>();
    path->Init(start);
    for (const engine::Vector2& node : nodes) {
        // The second component of the 2D point is the z coordinate: {2, 1} means x 2, z 1. No
        // height is given.
        path->AddNode({.x = node.x, .z = node.y});
    }
    return path;
}

// Base for all the movement tests. The static helpers keep no state between calls, so one test can
// use several walkers and trees side by side.
class MoveTasks : public NodeFixture {
protected:
    // The grid lives as long as the process: no ground from a test before.
    MoveTasks() { AStarPathFinder::GridMap::Instance().initASNodeInfoList({.unitLength = 1}); }

    // The speed of 5 matters to tasks whose JSON gives no MoveSpeed: WalkTo and WalkToClient then
    // go at the creature's own speed, 0.25 m in a frame of `kStep`.
    static engine::Handle<Walker> MakeWalker(Vector3 position = {}) {
        const auto walker = engine::Node::Create("walker")->AddComponent<Walker>();
        walker->ThisTransform().SetPosition(position);
        walker->SetMoveSpeed(5);
        return walker;
    }

    /// Bound and not started, so that its variables can be set first.
    static engine::Handle<BehaviorTree> Make(const std::string& root, engine::Node& node) {
        return support::AddTaskTree(node, kVariables, root);
    }

    /// The frames of `kStep` until the tree ends; 0 when it still runs after `limit`.
    static int FramesToEnd(const engine::Handle<BehaviorTree>& tree, int limit = 100) {
        // Counting starts at 1, so the result is the number of frames that were run, including the
        // one in which the tree ended. It says nothing about success or failure, which is why
        // tests look at ExecutionStatus as well. The default limit of 100 frames is 5 seconds of
        // game time.
        for (int frame = 1; frame <= limit; ++frame) {
            RunFrames(1, kStep);
            if (!tree->IsRunning()) {
                return frame;
            }
        }
        // Zero can't be mistaken for a real count, so EXPECT_NE(..., 0) is enough to say that the
        // tree ended in time.
        return 0;
    }
};

TEST_F(MoveTasks, MoveToWalksAtItsSpeedAndTakesHeightZeroForTheGroundThere) {
    InstallGround(2);
    // A target height of exactly 0 is replaced by the ground height, here 2. Even 0.01 counts as a
    // height that was meant, and the walker ends there, below the ground.
    const struct {
        float target_height;
        float end_height;
    } cases[] = {{0, 2}, {0.01f, 0.01f}};
    for (const auto& [target_height, end_height] : cases) {
        const auto walker = MakeWalker({1, 2, 1});
        const auto tree =
            Make(R"({"task": "MoveTo", "fields": {"MoveSpeed": 2, "TargetPoint": {"var": "P"}}})",
                 walker->GetNode());
        tree->SetVariableValue("P", Vector3(5, target_height, 1));
        tree->Start();
        // Half a second at the task's speed of 2 is 1 m, from x 1 to x 2. The walker's own speed
        // of 5 would have brought it to 3.5, so this also shows that the field takes precedence.
        RunFrames(5, 0.1);
        EXPECT_NEAR(walker->GetPosition3D().x, 2, 1e-4) << target_height;
        EXPECT_FLOAT_EQ(walker->GetPosition3D().y, 2) << "on the ground on the way";
        EXPECT_TRUE(walker->IsMoving());
        EXPECT_TRUE(RunUntil([&] { return !tree->IsRunning(); }, 0.1));
        EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
        // Compared exactly: the walker has to end on the point itself and not merely within a
        // frame's travel of it.
        EXPECT_EQ(walker->GetPosition3D(), Vector3(5, end_height, 1));
        EXPECT_FALSE(walker->IsMoving());
    }

    // The node has no creature component, so the task must fail in its first frame and log the
    // node's name once.
    const auto bare = Make(R"({"task": "MoveTo"})", *engine::Node::Create("bare"));
    bare->Start();
    RunFrames(1);
    EXPECT_EQ(bare->ExecutionStatus(), TaskStatus::Failure);
    EXPECT_EQ(m_log.Count("MoveTo: bare has no creature"), 1);
}

TEST_F(MoveTasks, MoveToWithCheckKeepsItsAnswerUntilTheTreeStartsAfresh) {
    const auto walker = MakeWalker();
    // The endless Repeater keeps the tree running, so a change of Flag meets a tree that has not
    // been restarted.
    const auto tree = Make(R"({"task": "Repeater", "fields": {"repeatForever": true}, "children": [
        {"task": "MoveToWithCheck", "fields": {"MoveSpeed": 1, "TargetPoint": {"var": "P"},
                                               "IsMoving": {"var": "Flag"}}}]})",
                           walker->GetNode());
    tree->SetVariableValue("P", Vector3(5, 0.5f, 0));
    tree->Start();
    RunFrames(2, kStep);
    // Flag was false when the tree started. Raising it now must have no effect: the walker is
    // still at the origin three frames later.
    tree->SetVariableValue("Flag", true);
    RunFrames(3, kStep);
    EXPECT_EQ(walker->GetPosition3D(), Vector3(0));
    EXPECT_FALSE(walker->IsMoving());

    // Stopping and starting the same tree makes the task look at Flag again. It is still true from
    // before, so this time the walker sets off.
    tree->Stop();
    tree->Start();
    RunFrames(2, kStep);
    EXPECT_GT(walker->GetPosition3D().x, 0);
    EXPECT_TRUE(walker->IsMoving());
}

TEST_F(MoveTasks, WalkToPlaysItsWalkAtARateThatFollowsTheCreaturesSpeed) {
    const auto walker = MakeWalker();
    const auto tree =
        Make(R"({"task": "WalkTo", "fields": {"WalkanimationID": 7, "TargetPoint": {"var": "P"}}})",
             walker->GetNode());
    // At 100 m the target is far out of reach, so the tree can't end by itself during the test. It
    // lies along +x, which is a direction of 90 degrees, as 0 faces +z.
    tree->SetVariableValue("P", Vector3(100, 0.5f, 0));
    tree->Start();
    RunFrames(1, 0.1);
    EXPECT_THAT(walker->calls, ElementsAre("play 7 leave 0 speed 1"));
    EXPECT_FLOAT_EQ(walker->TargetDir(), 90) << "it turns toward the target";
    EXPECT_NEAR(walker->GetPosition3D().x, 0.5f, 1e-5);

    // The animation rate follows the speed at once, with no frame in between: 7.5 / 5 = 1.5. The
    // next 0.1 s then adds 0.75 m to the 0.5 m already walked, giving 1.25.
    walker->SetMoveSpeed(7.5f);
    EXPECT_FLOAT_EQ(walker->animator_speed, 1.5f);
    RunFrames(1, 0.1);
    EXPECT_NEAR(walker->GetPosition3D().x, 1.25f, 1e-5) << "at the creature's new speed";
    // 20 / 5 would be a rate of 4, but it is held at 2.
    walker->SetMoveSpeed(20);
    EXPECT_FLOAT_EQ(walker->animator_speed, 2) << "capped";

    tree->Stop();
    EXPECT_FALSE(walker->IsMoving());
    // If the task still followed the creature's speed after the stop, this would set the rate to
    // 2.5 / 5 = 0.5. It has to stay at the 2 set before.
    walker->SetMoveSpeed(2.5f);
    EXPECT_FLOAT_EQ(walker->animator_speed, 2) << "no longer listening";
}

TEST_F(MoveTasks, GetAStarPathRunsItsChildOnEachNodeWhileItSucceeds) {
    // Both runs walk the same path, and only the value of Flag on reaching the second node
    // differs. The child sequence moves to the node held in P and then tests Flag, so a false Flag
    // fails the child only after the walker has arrived.
    for (const bool fail_at_second : {false, true}) {
        const auto walker = MakeWalker();
        walker->mWaypath = PathThrough({0, 0, 0}, {{1, 0}, {2, 0}, {2, 1}});
        const auto tree =
            Make(R"({"task": "GetAStarPath", "fields": {"NextWayPoint": {"var": "P"}}, "children": [
            {"task": "Sequence", "children": [
                {"task": "MoveTo", "fields": {"MoveSpeed": 10, "TargetPoint": {"var": "P"}}},
                {"task": "IsTrue", "fields": {"BoolValue": {"var": "Flag"}}}]}]})",
                 walker->GetNode());
        // Flag has to be true before the start, or the child would fail at the first node already.
        tree->SetVariableValue("Flag", true);
        tree->Start();
        // Past the first node, and on the way to the second.
        RunFrames(2, kStep);
        // An ASSERT, because the rest depends on it: if Flag changed before the first node was
        // passed, the failing run would end at x 1 and not at x 2.
        ASSERT_GT(walker->GetPosition3D().x, 1);
        tree->SetVariableValue("Flag", !fail_at_second);
        EXPECT_NE(FramesToEnd(tree), 0);
        EXPECT_EQ(tree->ExecutionStatus(), fail_at_second ? TaskStatus::Failure : TaskStatus::Success);
        // A failing child ends the whole task, leaving the walker on the second node, (2, 0, 0).
        // Otherwise it goes on to the last one, (2, 0, 1).
        EXPECT_EQ(walker->GetPosition3D(), fail_at_second ? Vector3(2, 0, 0) : Vector3(2, 0, 1));
    }

    const auto lost =
        Make(R"({"task": "GetAStarPath", "children": [{"task": "Idle"}]})", MakeWalker()->GetNode());
    lost->Start();
    RunFrames(1);
    EXPECT_EQ(lost->ExecutionStatus(), TaskStatus::Failure) << "without a path";
}

TEST_F(MoveTasks, FlyToEndsOneMetreAboveItsTargetOnceCloseEnough) {
    // The goal is (3, 1, 4), one metre over the target. From the origin that is about 5.1 m, just
    // over a second at speed 5. The second bird starts 0.005 m from the goal with speed 0, which
    // counts as arrived, and is put exactly on it. The third can't move and is still far off, so
    // its task keeps running.
    const struct {
        Vector3 start;
        int speed;
        TaskStatus result;
    } cases[] = {
        {{0, 0, 0}, 5, TaskStatus::Success},
        {{3, 1.005f, 4}, 0, TaskStatus::Success},
        {{0, 0, 0}, 0, TaskStatus::Running},
    };
    for (const auto& [start, speed, result] : cases) {
        const auto node = engine::Node::Create("bird");
        node->GetTransform().SetPosition(start);
        const auto tree = Make(R"({"task": "FlyTo", "fields": {"TargetPoint": [3, 0, 4], "MoveSpeed": )" +
                                   std::to_string(speed) + "}}",
                               *node);
        tree->Start();
        // The count is dropped on purpose: for the bird that never arrives it is 0, and the status
        // checked next tells the cases apart. Forty frames are 2 seconds, enough for the first
        // bird.
        FramesToEnd(tree, 40);
        EXPECT_EQ(tree->ExecutionStatus(), result) << speed;
        EXPECT_EQ(node->GetTransform().Position(), result == TaskStatus::Success ? Vector3(3, 1, 4) : start)
            << speed;
    }
}

TEST_F(MoveTasks, AProjectileFallsFromRestOnEveryThrow) {
    const auto node = engine::Node::Create("stone");
    const auto tree =
        Make(R"({"task": "ProjectileTransform", "fields": {"Direction": [0, 0, 1], "Angle": 0}})", *node);
    // The same tree is thrown twice. A falling speed left over from the first throw would bring
    // the second one down in fewer than 22 frames. From rest the total drop after n steps is 0.002
    // * n * (n + 1) m: 0.924 after 21 and 1.012 after 22, which is the first to pass the 1 m of
    // height.
    for (int run = 0; run < 2; ++run) {
        // The tree leaves the stone where it came down, so the height has to be restored before
        // each throw.
        node->GetTransform().SetPosition({0, 1, 0});
        tree->Start();
        // Straight ahead at 10 m/s, falling 0.002 (n + 1) m in step n of 0.02 s: below 0 in step 22.
        EXPECT_EQ(FramesToEnd(tree), 22) << run;
        EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
        // 22 steps * 0.02 s * 10 m/s = 4.4 m. The task moves one step of 0.02 s per frame,
        // although the frames here last 0.05 s.
        EXPECT_NEAR(node->GetTransform().Position().z, 4.4f, 1e-4);
        EXPECT_FLOAT_EQ(node->GetTransform().Position().x, 0);
    }

    // Angle is left out, so the default tilt applies.
    const auto lobbed = Make(R"({"task": "ProjectileTransform", "fields": {"Direction": [0, 0, 1]}})",
                             *engine::Node::Create("lob"));
    lobbed->Start();
    RunFrames(1);
    const Vector3 first = lobbed->GetNode().GetTransform().Position();
    EXPECT_GT(first.y, 0) << "tilted up by 45 degrees";
    // At 45 degrees the rise equals the distance forward, less the 0.004 m fallen in the first
    // step.
    EXPECT_NEAR(first.y, first.z - 0.004f, 1e-5);
}

TEST_F(MoveTasks, TheTweenMovesOfACreatureRunWhileItMovesAndEndWithTheTree) {
    // `yaw` is the direction expected after the first frame and `end` the place where an
    // undisturbed run finishes. The target lies along +x, so facing it is 90, and an AngleOffset
    // of 10 makes that 100. The task with the check finishes where it began, because Flag is false
    // in the undisturbed run. With a TurnSpeed of -1 the walker already has its TargetDirection in
    // the first frame.
    const struct {
        std::string task;
        std::string fields;
        float yaw;
        Vector3 end;
    } cases[] = {
        {"DoMoveTweenCreature", R"("FaceToTarget": 1)", 90, {4, 0, 0}},
        {"DoMoveTweenCreature", R"("FaceToTarget": 2, "AngleOffset": 10)", 100, {4, 0, 0}},
        {"DoMoveTweenCreatureWithCheck", R"("IsMoving": {"var": "Flag"})", 0, {0, 0, 0}},
        {"DoMoveTweenCreatureWithRotation", R"("TurnSpeed": -1, "TargetDirection": 180)", 180, {4, 0, 0}},
        {"DoJumpTween", R"("JumpPower": 1, "JumpTimes": 1, "DirectionMode": 1)", 90, {4, 0, 0}},
    };
    const std::string ahead =
        R"({"task": "DoMoveTweenCreatureForward", "fields": {"DirectionPower": 3, "MoveSpeed": 4}})";
    for (const auto& [task, fields, yaw, end] : cases) {
        // The case's own fields follow a comma, so `fields` must never be empty or the JSON would
        // be malformed.
        const std::string root = R"({"task": ")" + task +
                                 R"(", "fields": {"TargetPoint": [4, 0, 0], "MoveSpeed": 4, )" + fields +
                                 "}}";
        const auto walker = MakeWalker();
        const auto finished = Make(root, walker->GetNode());
        // Flag keeps its default in this run, while the stopped run below sets it to true. That is
        // why the checked task stays at the origin here but ends on the target there.
        finished->Start();
        RunFrames(1, kStep);
        EXPECT_NEAR(walker->Dir(), yaw, 1e-3) << root;
        EXPECT_NE(FramesToEnd(finished), 0) << root;
        EXPECT_EQ(finished->ExecutionStatus(), TaskStatus::Success) << root;
        support::ExpectNear(walker->GetPosition3D(), end);

        // Stopped on the way, it is put on the target.
        const auto stopped_walker = MakeWalker();
        const auto stopped = Make(root, stopped_walker->GetNode());
        stopped->SetVariableValue("Flag", true);
        stopped->Start();
        // Two frames are 0.1 s, far short of the second that 4 m at speed 4 takes, so the tween is
        // still under way when the tree stops.
        RunFrames(2, kStep);
        stopped->Stop();
        EXPECT_FALSE(stopped_walker->HasMoveTween()) << root;
        support::ExpectNear(stopped_walker->GetPosition3D(), Vector3(4, 0, 0));
    }

    const auto walker = MakeWalker();
    const auto forward = Make(ahead, walker->GetNode());
    forward->Start();
    EXPECT_NE(FramesToEnd(forward), 0);
    EXPECT_EQ(forward->ExecutionStatus(), TaskStatus::Success);
    // This task takes no target: it goes DirectionPower metres the way the walker faces, which at
    // direction 0 is +z.
    support::ExpectNear(walker->GetPosition3D(), {0, 0, 3});
}

TEST_F(MoveTasks, ANodeTweenEndsWithItsTweenAndAZeroSpeedEndsAtOnce) {
    const auto node = engine::Node::Create("crate");
    const auto moved =
        Make(R"({"task": "DoMoveTween", "fields": {"TargetPoint": [4, 0, 3], "MoveSpeed": 5}})", *node);
    moved->Start();
    // The distance is 5, as 4 and 3 are the sides of a right triangle, so at speed 5 the tween
    // lasts one second, or 20 frames.
    EXPECT_EQ(FramesToEnd(moved), 21) << "a second, and the frame that sees it complete";
    EXPECT_EQ(node->GetTransform().Position(), Vector3(4, 0, 3));

    // No MoveSpeed is given, so the speed is zero. The task must end in its first frame and leave
    // the crate where the tween before had put it.
    const auto still = Make(R"({"task": "DoMoveTween", "fields": {"TargetPoint": [9, 9, 9]}})", *node);
    still->Start();
    EXPECT_EQ(FramesToEnd(still), 1);
    EXPECT_EQ(node->GetTransform().Position(), Vector3(4, 0, 3));

    const auto panel = engine::Node::Create("panel");
    // MoveTween works on UI rectangles only. The node named flat, further down, has no such
    // component, and its task fails with a log entry.
    panel->AddComponent<engine::RectTransform>();
    const auto slid = Make(
        R"({"task": "MoveTween", "fields": {"TargetPoint": [10, 20, 0], "Duration": 0.5, "Delay": 0.25}})",
        *panel);
    slid->Start();
    // 0.2 s is still within the delay of 0.25 s, so the panel must not have moved yet.
    support::RunFor(0.2, kStep);
    EXPECT_EQ(panel->GetTransform().LocalPosition(), Vector3(0));
    EXPECT_NE(FramesToEnd(slid), 0);
    EXPECT_EQ(panel->GetTransform().LocalPosition(), Vector3(10, 20, 0));

    const auto flat =
        Make(R"({"task": "MoveTween", "fields": {"Duration": 0.5}})", *engine::Node::Create("flat"));
    flat->Start();
    RunFrames(1);
    EXPECT_EQ(flat->ExecutionStatus(), TaskStatus::Failure);
    EXPECT_EQ(m_log.Count("MoveTween: flat is no UI rectangle"), 1);
}

TEST_F(MoveTasks, ALeapLandsOnItsTargetAndATurnInPlaceEndsFacingTheWantedWay) {
    // The zero checks that a leap without forward speed still finishes, and on exactly the same
    // point.
    for (const float speed : {5.0f, 0.0f}) {
        const auto walker = MakeWalker();
        const auto tree =
            Make(R"({"task": "JumpToTarget", "fields": {"TargetPoint": [0, 1.5, 5], "ForwardSpeed": )" +
                     std::to_string(speed) + R"(, "SwitchTime": 0.2}})",
                 walker->GetNode());
        tree->Start();
        EXPECT_NE(FramesToEnd(tree), 0) << speed;
        EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success) << speed;
        EXPECT_EQ(walker->GetPosition3D(), Vector3(0, 1.5f, 5)) << speed;
    }

    const auto walker = MakeWalker();
    walker->SetTurnSpeed(300);
    // Half a turn less 30 degrees is asked for, and at a turn speed of 300 it takes several
    // frames, so the turning animation is seen before the idle one.
    walker->SetTargetDir(150);
    const auto turn = Make(
        R"({"task": "LockToTargetDir", "fields": {"TurnLeftAnim": 1, "TurnRightAnim": 2, "IdleAnim": 3}})",
        walker->GetNode());
    turn->Start();
    EXPECT_NE(FramesToEnd(turn), 0);
    EXPECT_EQ(turn->ExecutionStatus(), TaskStatus::Success);
    // The turn from 0 to 150 uses TurnLeftAnim, never TurnRightAnim, and IdleAnim comes last, once
    // the walker faces the wanted way.
    EXPECT_THAT(walker->calls,
                ElementsAre("play 1 leave 1 speed 1", "play 1 leave 1 speed 1", "play 3 leave 1 speed 1"));
}

TEST_F(MoveTasks, FaceToLockTargetTurnsWhileThereIsATargetAndEndsAsToldWhenItIsLost) {
    for (const bool success : {true, false}) {
        const auto walker = MakeWalker();
        // The target stands along +x, so the walker has to turn from 0 to 90. The first frame
        // covers 27 of those degrees.
        const auto target = MakeWalker({5, 0, 0});
        walker->SetCurrentTarget(engine::Handle<GameLogic::Creature>(target), false);
        const auto tree =
            Make(std::string(R"({"task": "FaceToLockTarget", "fields": {"IsLostTargetSuccess": )") +
                     (success ? "true" : "false") + "}}",
                 walker->GetNode());
        tree->Start();
        RunFrames(1, kStep);
        EXPECT_NEAR(walker->Dir(), 27, 0.1) << "three tenths of the way";
        RunFrames(30, kStep);
        EXPECT_NEAR(walker->Dir(), 90, 0.1);
        // Facing the target does not end the task. It goes on following until the target is lost.
        EXPECT_TRUE(tree->IsRunning());
        // An empty handle stands for the lost target. The next frame ends the task with the status
        // chosen by IsLostTargetSuccess.
        walker->SetCurrentTarget(engine::Handle<GameLogic::Creature>(), false);
        RunFrames(1, kStep);
        EXPECT_EQ(tree->ExecutionStatus(), success ? TaskStatus::Success : TaskStatus::Failure);
    }
}

TEST_F(MoveTasks, PlacementTasksTurnPlaceStopAndReparent) {
    InstallGround(2);
    const auto walker = MakeWalker({1, 2, 1});
    // The walker begins with a tween under way, so the sequence must also end that tween.
    // Otherwise it would carry the walker away from the place where it is put.
    walker->StartMoveTween({8, 2, 8}, engine::Ease::Linear, 1, true);
    const auto tree = Make(R"({"task": "Sequence", "children": [
        {"task": "ChangeDir", "fields": {"Dir": -1, "Now": true}},
        {"task": "ChangeDir", "fields": {"Dir": 45, "Now": true}},
        {"task": "SetCreaturePosition", "fields": {"TargetPoint": [3, 0, 4]}},
        {"task": "ChangeParent", "fields": {"go": {"var": "Go"}, "parent": {"var": "Parent"}}}]})",
                           walker->GetNode());
    const auto child = engine::Node::Create("child");
    child->GetTransform().SetPosition({1, 1, 1});
    const auto parent = engine::Node::Create("parent");
    parent->GetTransform().SetPosition({5, 0, 0});
    tree->SetVariableValue("Go", engine::Value(child));
    tree->SetVariableValue("Parent", engine::Value(parent));
    tree->Start();
    EXPECT_NE(FramesToEnd(tree), 0);
    EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
    // Only the last ChangeDir shows in the result. The one with -1 before it just has to let the
    // sequence go on.
    EXPECT_FLOAT_EQ(walker->Dir(), 45);
    // The target's height of 0 was replaced by the ground's 2, as with MoveTo.
    EXPECT_EQ(walker->GetPosition3D(), Vector3(3, 2, 4));
    EXPECT_FALSE(walker->HasMoveTween());
    EXPECT_EQ(child->GetTransform().Parent(), engine::Handle<engine::Transform>(&parent->GetTransform()));
    // The child keeps its place in the world under the new parent. With the parent at (5, 0, 0)
    // its local position has become (-4, 1, 1).
    EXPECT_EQ(child->GetTransform().Position(), Vector3(1, 1, 1));

    walker->StartMoveTween({8, 2, 8}, engine::Ease::Linear, 1, true);
    const auto stop = Make(R"({"task": "StopMove"})", walker->GetNode());
    stop->Start();
    RunFrames(1);
    EXPECT_FALSE(walker->HasMoveTween());
    // Unlike stopping one of the tween tasks, which puts the creature on its target, StopMove
    // leaves it where it is.
    EXPECT_EQ(walker->GetPosition3D(), Vector3(3, 2, 4)) << "stopped where it was";

    const auto orphan =
        Make(R"({"task": "ChangeParent", "fields": {"go": {"var": "Go"}}})", walker->GetNode());
    // The parent field is not given, so the task must fail, and its message names the child.
    orphan->SetVariableValue("Go", engine::Value(child));
    orphan->Start();
    RunFrames(1);
    EXPECT_EQ(orphan->ExecutionStatus(), TaskStatus::Failure);
    EXPECT_EQ(m_log.Count("ChangeParent: there is no parent to hang child under"), 1);
}

class EffectMoveTasks : public MoveTasks {
protected:
    EffectMoveTasks() { StartEffects(); }

    /// Facing +x from the origin.
    static engine::Handle<GameEffects::EffectObject> Play() {
        // A yaw of 90 turns the effect's forward direction from +z to +x, so distance flown can be
        // read from x alone.
        const auto effect = GameEffects::GameEffectMgr::Instance()->PlayEffect(
            kEffect, GameEffects::GameEffectMgr::DefaultEffectLODLevel, 0,
            GameEffects::eParticleLifeEndEvent::eNone, {}, true, GameEffects::GameEffectMgr::Priority::eMid);
        effect->GetTransform().SetPosition({0, 0, 0});
        effect->GetTransform().SetEulerAngles({0, 90, 0});
        return effect;
    }
};

TEST_F(EffectMoveTasks, AnEffectFliesAlongItsFacingAndEndsThereWhenAsked) {
    for (const bool remove : {true, false}) {
        const auto effect = Play();
        const auto tree =
            Make(std::string(R"({"task": "MoveEffectByDirection", "fields": {"EffectPtr": {"var": "Fx"},
            "Distance": 2.9, "StartSpeed": 6, "EndSpeed": 6, "RemoveWhenArrive": )") +
                     (remove ? "true" : "false") + "}}",
                 *engine::Node::Create("stage"));
        // The variable holds a weak reference, so the tree does not keep the effect alive.
        tree->SetVariableValue("Fx", engine::TreeValue(effect->ThisWeakPtr()));
        tree->Start();
        RunFrames(1, kStep);
        // The task only launches the flight and succeeds at once. The effect goes on moving after
        // the tree has ended.
        EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
        RunFrames(5, kStep);
        // At speed 6 a frame covers 0.3 m, and the five frames after the launch make 1.5 m.
        EXPECT_NEAR(effect->GetTransform().Position().x, 1.5f, 1e-4);
        EXPECT_NEAR(effect->GetTransform().Position().z, 0, 1e-4);
        support::RunFor(1, kStep);
        EXPECT_EQ(effect->ThisWeakPtr().IsVaild(), !remove) << remove;
        if (!remove) {
            // After nine steps it is at 2.7 m, still short of 2.9. The tenth brings it to 3.0,
            // where it stops without being pulled back.
            EXPECT_NEAR(effect->GetTransform().Position().x, 3, 1e-4) << "it stops past its distance";
        }
    }

    const auto effect = Play();
    // The reference is taken while the effect still plays. After StopEffect it no longer leads to
    // an effect, and the task must fail.
    const GameEffects::EffectPtr gone = effect->ThisWeakPtr();
    GameEffects::GameEffectMgr::Instance()->StopEffect(effect->Handle());
    const auto tree = Make(R"({"task": "MoveEffectByDirection", "fields": {"EffectPtr": {"var": "Fx"}}})",
                           *engine::Node::Create("stage"));
    tree->SetVariableValue("Fx", engine::TreeValue(gone));
    tree->Start();
    RunFrames(1);
    EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Failure);
}

TEST_F(EffectMoveTasks, ATreeMovesTheEffectThatItPlays) {
    const auto entities = engine::Node::Create("EntityManager")->AddComponent<GameLogic::EntityManager>();
    const auto walker = MakeWalker({2, 0, 1});
    // The handle is set on the walker and also registered with the entity manager, so that
    // TargetHandle 7 in the tree can be resolved to it.
    walker->SetHandle(7);
    entities->AddEntity(7, walker);
    // PlayEffect writes its effect to Fx and the next task reads it from there, so their order
    // matters. Idle at the end keeps the tree running while the effect flies.
    const auto tree = Make(R"({"task": "Sequence", "children": [
        {"task": "PlayEffect", "fields": {"EffectID": 5, "TargetHandle": 7, "RunningEffect": {"var": "Fx"}}},
        {"task": "MoveEffectByDirection", "fields": {"EffectPtr": {"var": "Fx"}, "Distance": 9, "StartSpeed": 6,
                                                     "EndSpeed": 6}},
        {"task": "Idle"}]})",
                           *engine::Node::Create("stage"));
    tree->Start();
    RunFrames(1, kStep);
    // The cast gives null when Fx holds nothing or some other object, and the ASSERT then ends the
    // test before the effect is used.
    const engine::Handle<GameEffects::EffectObject> effect =
        dynamic_cast<GameEffects::EffectObject*>(engine::TargetOf(tree->GetVariable("Fx")->Get()));
    ASSERT_TRUE(effect);
    // Measured after the frame that launched the effect, so the five frames that follow count in
    // full: 5 * 0.3 m = 1.5 m, well under the Distance of 9.
    const Vector3 start = effect->GetTransform().Position();
    RunFrames(5, kStep);
    EXPECT_NEAR(glm::distance(effect->GetTransform().Position(), start), 1.5f, 1e-4);
}

/// The main player with the movement commands installed and a server that hears its reports.
class ServerMoveTasks : public MoveTasks {
protected:
    // The order matters. The listener, a member, already exists when this body runs, so its port
    // can be given to Connect. Accept then takes the connection, and the handshake follows on it.
    // The final wait makes sure the client is in its communicating state before a test sends
    // anything.
    ServerMoveTasks() {
        GameLogic::MovementCommandKinds::Install();
        NetWorkUnit::CreateLooperForTest();
        NetWorkUnit::NetworkManager& network = NetWorkUnit::NetworkManager::Instance();
        network.Connect("127.0.0.1", m_listener.Port());
        m_peer = m_listener.Accept(std::chrono::seconds(30));
        engine::Require(m_peer).Handshake(77);
        EXPECT_TRUE(RunUntil([&] {
            return network.SocketState() == NetWorkUnit::NetworkManager::eSocketHelperState::eCommunication;
        }));
    }

    static engine::Handle<Walker> MakePlayer() {
        const auto player = MakeWalker();
        // The attributes mark the entity as the main player and carry the same handle, 900, as the
        // creature. That handle is what the server finds in the walk request.
        auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
        record->set_handle(900);
        record->set_type(static_cast<int>(ConfigData::eEntityType::TYPE_MAIN_PLAYER));
        player->SetHandle(900);
        player->SetEntityAttr(record);
        return player;
    }

    /// The moves reported until the server hears nothing more, as (source x, z, target x, z) in centimetres.
    std::vector<std::array<int, 4>> Moves() {
        std::vector<std::array<int, 4>> moves;
        // Reading takes messages off the connection, so each call returns only the moves sent
        // since the one before. Silence for 50 ms counts as the end.
        while (m_peer->HasInput(std::chrono::milliseconds(50))) {
            server::Request request = m_peer->Receive();
            EXPECT_EQ(request.message, Messages::MovePlayer::kMessage);
            const auto move = request.fields.Get<Messages::MovePlayer>();
            moves.push_back({move.source_x, move.source_z, move.target_x, move.target_z});
        }
        return moves;
    }

    // Declared before the peer, so it is built first and destroyed last.
    server::Listener m_listener;
    std::unique_ptr<server::Connection> m_peer;
};

TEST_F(ServerMoveTasks, WalkToClientReportsEachLegAndEverySyncTimeWithinOne) {
    const auto player = MakePlayer();
    player->mWaypath = PathThrough({0, 0, 0}, {{1, 0}, {2, 0}, {2, 1}});
    const auto tree = Make(R"({"task": "WalkToClient", "fields": {"SyncTime": 0}})", player->GetNode());
    tree->Start();
    // At 0.25 m a frame, 3 m take 12 frames, with no frame lost at the corners of the path.
    EXPECT_EQ(FramesToEnd(tree), 12) << "three metres at 5 m/s";
    EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
    EXPECT_EQ(player->GetPosition3D(), Vector3(2, 0, 1));
    EXPECT_FALSE(player->IsMoving());
    // One entry for three legs: the walk animation is not started again at each node.
    EXPECT_THAT(player->calls, ElementsAre("play 1 leave 0 speed 1"));
    // With SyncTime 0 there is one report per leg, from its first to its last point, and none in
    // between.
    EXPECT_THAT(Moves(), ElementsAre(std::array{0, 0, 100, 0}, std::array{100, 0, 200, 0},
                                     std::array{200, 0, 200, 100}));

    const auto far = MakePlayer();
    far->mWaypath = PathThrough({0, 0, 0}, {{2, 0}});
    const auto synced = Make(R"({"task": "WalkToClient", "fields": {"SyncTime": 0.22}})", far->GetNode());
    synced->Start();
    // The path is 2 m, or 8 frames. After the report in the sixth frame, too few frames are left
    // for another interval of 0.22 s, so only two moves are sent.
    EXPECT_EQ(FramesToEnd(synced), 8);
    // The first frame more than 0.22 s after the start is the sixth, 1.5 m on.
    EXPECT_THAT(Moves(), ElementsAre(std::array{0, 0, 200, 0}, std::array{150, 0, 200, 0}));

    const auto lost = Make(R"({"task": "WalkToClient"})", MakePlayer()->GetNode());
    lost->Start();
    RunFrames(1);
    EXPECT_EQ(lost->ExecutionStatus(), TaskStatus::Failure) << "without a path";
    // The earlier moves have been read already, so this shows that the failed task reported
    // nothing.
    EXPECT_THAT(Moves(), ::testing::IsEmpty());
}

TEST_F(ServerMoveTasks, WalkToEntityForServerAsksForTheWalkAtEveryStart) {
    const auto player = MakePlayer();
    const auto tree =
        Make(R"({"task": "WalkToEntityForServer", "fields": {"TargetPoint": [1.5, 0.5, -2.25]}})",
             player->GetNode());
    // The second pass shows that a restarted tree sends its request again and does not rely on the
    // first.
    for (int run = 0; run < 2; ++run) {
        player->ThisTransform().SetPosition({0, 0.5f, 0});
        tree->Start();
        EXPECT_NE(FramesToEnd(tree), 0);
        RunFrames(1);
        // An ASSERT, since Receive below needs a message to read. The wait allows up to 5 seconds
        // of real time for it to arrive.
        ASSERT_TRUE(m_peer->HasInput(std::chrono::seconds(5)));
        server::Request request = m_peer->Receive();
        ASSERT_EQ(request.message, Messages::EntityWalkQueued::kMessage);
        const auto message = request.fields.Get<Messages::EntityWalkQueued>();
        ASSERT_EQ(message.locations.size(), 1U);
        EXPECT_EQ(message.locations[0].handle, 900);
        EXPECT_EQ(message.locations[0].x, 150);
        // The message is in centimetres on a flat map: its y carries the scene's z, so -2.25 m
        // becomes -225, and the height of 0.5 does not appear there.
        EXPECT_EQ(message.locations[0].y, -225);
    }
    EXPECT_EQ(player->GetPosition3D(), Vector3(1.5f, 0.5f, -2.25f));
}

}  // namespace
}  // namespace ActionSystem::testing
