/*
 * Puts movers on fresh nodes, runs simulated frames over them and checks where they stand, which
 * way they face and which flags they hold. Tests that need ground call InstallRamp first, which
 * loads a sloped grid into the shared GridMap, and the movers then take their heights from it.
 * Tweens are started with a speed, so the waits follow from distance over speed. Turning is the
 * work of a late step that goes to rest while an object stands still and faces the wanted way,
 * which is why several tests check both the yaw and whether that step is resting.
 */
#include "entity/objects/movable_scene_object.h"

#include <cmath>
#include <optional>
#include <vector>

#include <gmock/gmock.h>

#include "core/io/raw_file.h"
#include "engine/math/rotation.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "engine/tween/tweens.h"
#include "scene/grid/as_node_info.h"
#include "scene/grid/grid_map.h"
#include "support/engine/frames.h"
#include "support/game/game_fixture.h"

namespace GameLogic {
namespace {

// The overrides do nothing, so a test sees only what the base does by itself. The using
// declarations let a test hand the mover a tween of its own and take it away again.
class TestMover : public MovableSceneObject {
public:
    void CreateHUD() override {}
    void DespawnSelf(float /*delay*/) override {}
    void DespawnSelfImmediate() override {}

    using MovableSceneObject::ForgetMoveTween;
    using MovableSceneObject::KeepMoveTween;
};

REGISTER_CLASS(TestMover, MovableSceneObject);

/// A ramp along +x: 12 by 2 corners, each at `slope` times its x in height.
void InstallRamp(float slope = 0.5f) {
    // Corners run from x 0 to 11 and z 0 to 1, one unit apart. The tests walk along z 0.5, between
    // the two rows, and use x 40 as a point off the grid.
    AStarPathFinder::ASNodeInfoList list{.unitLength = 1, .numCol = 12, .numRow = 2, .walkableNum = 0};
    for (int x = 0; x < 12; ++x) {
        for (int z = 0; z < 2; ++z) {
            // With the default slope the corner at x 4 is 2 high and the one at 5 is 2.5, so a
            // point at 4.5 lies at 2.25, the height that the placement tests expect.
            list.nodeArray.push_back({.x = x, .y = slope * static_cast<float>(x), .z = z});
        }
    }
    ConfigData::RawFile file;
    file.StartWrite(1024);
    list.Write(file);
    const engine::ByteView written = file.Package();
    // Package gives a view, while initAStar takes a pointer to Bytes, so the packed data is copied
    // into a buffer of that type first.
    const engine::Bytes bytes(written.begin(), written.end());
    // The grid goes into the one shared instance. A second call with another slope therefore
    // changes the ground under movers that already exist.
    AStarPathFinder::GridMap::Instance().initAStar(&bytes);
}

/// Counts the notices of its node's moves.
class MoveCounter : public engine::Component {
public:
    void DidMove() override { ++moves; }
    int moves = 0;
};

REGISTER_CLASS(MoveCounter, engine::Component);

class MovableSceneObjects : public support::GameFixture {
protected:
    static engine::Handle<TestMover> MakeMover(engine::Vector3 position = {}) {
        const engine::Handle<engine::Node> node = engine::Node::Create("mover");
        // The node is placed before the component is added, so the mover finds its starting
        // position from its first moment.
        node->GetTransform().SetPosition(position);
        return node->AddComponent<TestMover>();
    }
};

TEST_F(MovableSceneObjects, AMoveTweenUpARampFollowsTheGroundAndEnds) {
    InstallRamp();
    const auto mover = MakeMover({0, 0, 0.5f});
    // 10 units at speed 5 take 2 seconds. The target's height is 0, so the tween's own line stays
    // at 0 while the ramp is 2.5 high at x 5, and the check below can tell the two apart.
    mover->StartMoveTween({10, 0, 0.5f}, engine::Ease::Linear, 5, true);
    EXPECT_TRUE(mover->IsMoving());
    EXPECT_TRUE(mover->HasMoveTween());

    support::RunFor(1);
    const engine::Vector3 halfway = mover->GetPosition3D();
    EXPECT_NEAR(halfway.x, 5, 0.1f);
    EXPECT_NEAR(halfway.y, 0.5f * halfway.x, 1e-4f) << "on the ground, not on the tween's line";

    // Together with the first second this makes 2.2, just past the tween's 2 seconds.
    support::RunFor(1.2);
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_FALSE(mover->HasMoveTween());
    EXPECT_NEAR(mover->GetPosition3D().x, 10, 1e-4f);
    EXPECT_TRUE(mover->mIsOnGround);
}

TEST_F(MovableSceneObjects, TurningFrom350To10TakesTheShortWayButReportsTheLongOne) {
    const auto mover = MakeMover();
    mover->ThisTransform().SetLocalEulerAngles({0, 350, 0});
    // The reported time is |10 - 350| / 500 = 0.68 s, although the turn itself covers only 20
    // degrees and is over after 0.04 s.
    EXPECT_NEAR(mover->TurnTo(10, 500), 0.68f, 1e-5f) << "the difference is not wrapped";
    EXPECT_EQ(mover->TargetDir(), 10);

    // 20 degrees at 500 a second: two frames of 0.02 s, through 0 and never the long way round.
    support::RunFrames(1, 0.02);
    const float first = mover->Dir();
    // The first frame turns 10 degrees, from 350 to the seam at 360. Rounding may leave the yaw
    // just below 360 or just above 0, so both sides are accepted.
    EXPECT_TRUE(first < 1 || first > 359) << first;
    support::RunFrames(1, 0.02);
    EXPECT_NEAR(mover->Dir(), 10, 1e-3f);
}

TEST_F(MovableSceneObjects, TheLateStepIgnoresDifferencesInsideOneDegree) {
    const auto mover = MakeMover();
    mover->ThisTransform().SetLocalEulerAngles({0, 90.9f, 0});
    // 90.9 and 90.4 are half a degree apart, which the late step treats as already facing the
    // right way, so the yaw keeps its exact value.
    mover->SetTargetDir(90.4f);
    support::RunFrames(2);
    EXPECT_NEAR(mover->Dir(), 90.9f, 1e-3f);

    mover->SupportDIRAnimation = false;
    // The wanted facing is now 89.1 degrees away, far outside the tolerance, so only the cleared
    // flag can be what holds the object.
    mover->SetTargetDir(180);
    support::RunFrames(2);
    EXPECT_NEAR(mover->Dir(), 90.9f, 1e-3f) << "without the animation flag nothing turns";
}

TEST_F(MovableSceneObjects, AFacingThatHeldIsTestedAgainWhenTheRotationOrTheWantedFacingChanges) {
    const auto mover = MakeMover();
    mover->SetTurnSpeed(1000);
    mover->ChangeDir(90, true);
    // These frames let the late step find the facing in agreement. The changes below must then
    // make it compare again instead of relying on that result.
    support::RunFrames(2, 0.02);
    EXPECT_NEAR(mover->Dir(), 90, 1e-3f);

    mover->ThisTransform().SetLocalEulerAngles({0, 120, 0});
    // At 1000 degrees a second a frame of 0.02 s turns 20 degrees, so the way back from 120 to 90
    // takes two frames and five are ample. The same holds for the turn from 90 to 60 below.
    support::RunFrames(5, 0.02);
    EXPECT_NEAR(mover->Dir(), 90, 1e-3f) << "turned from outside, it turns back to the wanted facing";

    mover->SetTargetDir(60);
    support::RunFrames(5, 0.02);
    EXPECT_NEAR(mover->Dir(), 60, 1e-3f);
}

TEST_F(MovableSceneObjects, AnObjectThatStandsFacingTheWantedWayRestsFromTheLateStepUntilItMovesOrIsTurned) {
    InstallRamp();
    const auto mover = MakeMover({0, 0, 0.5f});
    mover->SetTurnSpeed(1000);
    support::RunFrames(2);
    EXPECT_TRUE(mover->IsResting(engine::Pass::Late));

    mover->StartMoveTween({4, 0, 0.5f}, engine::Ease::Linear, 5, true);
    // No frame has run since the tween started, so starting it has to wake the late step by
    // itself. Were it still resting, the mover would not be put on the ramp as it goes.
    EXPECT_FALSE(mover->IsResting(engine::Pass::Late));
    // 4 units at speed 5 take 0.8 seconds, so this stops about halfway, and the full second below
    // outlasts the rest.
    support::RunFor(0.4);
    const engine::Vector3 halfway = mover->GetPosition3D();
    EXPECT_NEAR(halfway.y, 0.5f * halfway.x, 1e-4f) << "follows the ground";
    support::RunFor(1);
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_TRUE(mover->IsResting(engine::Pass::Late));

    // A pose set from outside turns it too.
    engine::Transform& transform = mover->ThisTransform();
    // Position and scale are passed back unchanged, so the rotation alone has to wake the late
    // step. It then turns the 45 degrees back to the wanted 0 in three frames of at most 20
    // degrees.
    transform.SetLocalPose(transform.LocalPosition(), engine::FromEuler({0, 45, 0}), transform.LocalScale());
    EXPECT_FALSE(mover->IsResting(engine::Pass::Late));
    support::RunFrames(5, 0.02);
    EXPECT_NEAR(mover->Dir(), 0, 1e-3f);
    EXPECT_TRUE(mover->IsResting(engine::Pass::Late));

    // Placed by another node's transform, whose turns it does not hear, it keeps stepping.
    const engine::Handle<engine::Node> other = engine::Node::Create("other");
    mover->SetThisTransform(&other->GetTransform());
    support::RunFrames(2);
    EXPECT_FALSE(mover->IsResting(engine::Pass::Late));
}

TEST_F(MovableSceneObjects, FacingAPointSetsTheYawAndTheWantedFacing) {
    const auto mover = MakeMover({1, 0, 1});
    // From (1, 1) the origin lies in direction (-1, -1), a yaw of -135 degrees, which is kept as
    // 225.
    EXPECT_TRUE(mover->FaceToXZNow(0, 0));
    EXPECT_NEAR(mover->TargetDir(), 225, 1e-3f) << "-135 stored with 360 added";
    EXPECT_NEAR(mover->Dir(), 225, 1e-3f);

    // Facing away from the origin gives 45 degrees, and the offset of 10 makes it 55.
    EXPECT_TRUE(mover->FaceToXZNowWithOffset(0, 0, 10, true));
    EXPECT_NEAR(mover->Dir(), 55, 1e-3f) << "away from the point, plus the offset";

    // The point lies straight along +z, so the wanted yaw is 0. No frame runs before the checks,
    // so the object still shows its old yaw of 55.
    EXPECT_TRUE(mover->FaceToXZ(1, 5, 100));
    EXPECT_NEAR(mover->TargetDir(), 0, 1e-3f);
    EXPECT_EQ(mover->TurnSpeed(), 100);
    EXPECT_NEAR(mover->Dir(), 55, 1e-3f) << "a positive speed turns later";
}

TEST_F(MovableSceneObjects, WithoutSupportDirNothingTurns) {
    const auto mover = MakeMover();
    mover->SupportDIR = false;
    // SetTargetDir still writes the wanted facing while SupportDIR is off. The 30 serves as a mark
    // that the calls below must leave alone, even those that return true.
    mover->SetTargetDir(30);
    EXPECT_TRUE(mover->FaceToXZNow(5, 0));
    EXPECT_TRUE(mover->FaceToXZWithOffset(5, 0, 0, 0, false));
    mover->ChangeDir(120, true);
    mover->ChangeDir(140, false);
    EXPECT_EQ(mover->TargetDir(), 30);
    EXPECT_NEAR(mover->Dir(), 0, 1e-3f);
}

TEST_F(MovableSceneObjects, ChangeDirTurnsAtOnceOrAtTheTurnSpeed) {
    const auto mover = MakeMover();
    mover->ChangeDir(-90, true);
    EXPECT_EQ(mover->TargetDir(), 270);
    EXPECT_NEAR(mover->Dir(), 270, 1e-3f);

    mover->SetTurnSpeed(1000);
    mover->ChangeDir(0, false);
    EXPECT_NEAR(mover->Dir(), 270, 1e-3f);
    // The short way from 270 to 0 is 90 degrees, which at 20 degrees a frame needs four full steps
    // and a fifth for the last 10.
    support::RunFrames(5, 0.02);
    EXPECT_NEAR(mover->Dir(), 0, 1e-3f) << "90 degrees at 1000 a second";
}

TEST_F(MovableSceneObjects, APlacementTakesTheGroundsHeightInOneMove) {
    InstallRamp();
    struct Case {
        bool on_ground;
        float x;
        float height;
        /// Where the mover's parent stands; none without one.
        std::optional<engine::Vector3> parent;
    };
    // Off the grid, or not following the ground, it stands at 0. Under a parent at the origin the point
    // is placed as given; under one elsewhere it is placed through the parent and read back.
    const std::vector<Case> cases = {{true, 4.5f, 2.25f, std::nullopt},
                                     {true, 40, 0, std::nullopt},
                                     {false, 4.5f, 0, std::nullopt},
                                     {true, 4.5f, 2.25f, engine::Vector3{}},
                                     {true, 4.5f, 2.25f, engine::Vector3{2.5f, 1, 0}},
                                     {true, 40, 0, engine::Vector3{2.5f, 1, 0}}};
    for (const Case& place : cases) {
        // The mover starts at height 7, which no case expects, so a height that was left as it was
        // fails the check.
        const auto mover = MakeMover({1, 7, 0.5f});
        if (place.parent) {
            const engine::Handle<engine::Node> parent = engine::Node::Create("folder");
            parent->GetTransform().SetPosition(*place.parent);
            mover->GetNode().SetParent(parent);
        }
        // The counter is added after the mover has its parent and its starting place, so the moves
        // made while setting up are not counted.
        const auto counter = mover->GetNode().AddComponent<MoveCounter>();
        mover->mIsOnGround = place.on_ground;
        // A read that asks to hear of the next move, as a component that keeps the position reads.
        static_cast<void>(mover->ThisTransform().Position());
        mover->_SetLocationXZ(place.x, 0.5f);
        EXPECT_NEAR(mover->GetPosition3D().x, place.x, 1e-6f);
        EXPECT_NEAR(mover->GetPosition3D().y, place.height, 1e-4f)
            << place.x << " " << place.on_ground << " " << place.parent.has_value();
        // Writing x and z first and the height afterwards would notify the node's components
        // twice, the first time with a position that is not on the ground.
        EXPECT_EQ(counter->moves, 1);
    }
}

TEST_F(MovableSceneObjects, TheGroundsHeightIsAskedAgainAtAnotherPointOrOfAnotherGrid) {
    InstallRamp();
    const auto mover = MakeMover({1, 7, 0.5f});
    // No query below expects -1, so the value shows whether a call wrote the height at all.
    float y = -1;
    EXPECT_TRUE(mover->DetectGround(4.5f, 0.5f, y));
    EXPECT_FLOAT_EQ(y, 2.25f);
    EXPECT_TRUE(mover->DetectGround(4.5f, 0.5f, y));
    EXPECT_FLOAT_EQ(y, 2.25f) << "the same point, the same answer";
    EXPECT_TRUE(mover->DetectGround(6.5f, 0.5f, y));
    EXPECT_FLOAT_EQ(y, 3.25f) << "another point";
    // The point is the same as in the query before, so an answer remembered by its coordinates
    // alone would still be 3.25. The new grid has to outdate it.
    InstallRamp(1);
    EXPECT_TRUE(mover->DetectGround(6.5f, 0.5f, y));
    EXPECT_FLOAT_EQ(y, 6.5f) << "another grid";
    // Off the grid the height read stays, however often asked.
    y = -1;
    EXPECT_FALSE(mover->GridHeight(40, 0.5f, y));
    EXPECT_FALSE(mover->GridHeight(40, 0.5f, y));
    EXPECT_FLOAT_EQ(y, -1);
    // The late step of a mover that the grid's change left in the air puts it down on the new heights.
    mover->ThisTransform().SetPosition({6.5f, 6.5f, 0.5f});
    EXPECT_TRUE(mover->DetectGround());
    InstallRamp(0.5f);
    // A mover that stands still may rest from the late step, which would leave it hanging at 6.5.
    // The flag keeps the step running, and one frame brings it down to 0.5 * 6.5 = 3.25.
    mover->SetIsMoving(true);
    support::RunFrames(1);
    EXPECT_FLOAT_EQ(mover->GetPosition3D().y, 3.25f);
}

TEST_F(MovableSceneObjects, ASinkLocksTheHeightOffTheGround) {
    const auto mover = MakeMover({0, 3, 0});
    // Sinking 2 units at speed 4 takes half a second and ends at 3 - 2 = 1. The lock outlives the
    // tween, and SetOnGround(true) has no effect until UnlockPosY is called.
    mover->StartSink(2, engine::Ease::Linear, 4);
    EXPECT_TRUE(mover->IsPosYLocked());
    EXPECT_FALSE(mover->mIsOnGround);
    mover->SetOnGround(true);
    EXPECT_FALSE(mover->mIsOnGround) << "locked";

    support::RunFor(1);
    EXPECT_NEAR(mover->GetPosition3D().y, 1, 1e-4f);
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_FALSE(mover->mIsOnGround);

    mover->UnlockPosY();
    mover->SetOnGround(true);
    EXPECT_TRUE(mover->mIsOnGround);
}

TEST_F(MovableSceneObjects, AJumpToTheSpotStartsNothingButStopsTheRunningTween) {
    const auto mover = MakeMover({2, 0, 2});
    // The last argument false takes the mover off the ground for the length of the tween, which is
    // why stopping the tween has to restore mIsOnGround.
    mover->StartMoveTween({8, 0, 2}, engine::Ease::Linear, 1, false);
    EXPECT_FALSE(mover->mIsOnGround);
    support::RunFrames(3);
    const engine::Vector3 here = mover->GetPosition3D();

    // The target is the spot where the mover stands, so there is no way to cover. The call still
    // ends the running tween, and the three frames below show that nothing goes on moving it.
    mover->StartJumpTween(here, 1, 1, engine::Ease::Linear, 5, false);
    EXPECT_FALSE(mover->HasMoveTween());
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_TRUE(mover->mIsOnGround) << "the stopped tween gives the ground back";
    support::RunFrames(3);
    EXPECT_EQ(mover->GetPosition3D(), here);

    // Distance 0 over speed 0 has no defined duration, so the missing distance must be enough to
    // turn the jump down.
    mover->StartJumpTween(here, 1, 1, engine::Ease::Linear, 0, false);
    EXPECT_FALSE(mover->HasMoveTween()) << "no distance at no speed is no jump";
}

TEST_F(MovableSceneObjects, AJumpLandsOnItsTarget) {
    const auto mover = MakeMover();
    // 4 units at speed 8 take half a second, so the mover is at the middle of its arc after 0.25
    // and has landed by 0.65.
    mover->StartJumpTween({4, 0, 0}, 2, 1, engine::Ease::Linear, 8, false);
    EXPECT_TRUE(mover->IsMoving());
    support::RunFor(0.25);
    EXPECT_GT(mover->GetPosition3D().y, 0.5f) << "in the air halfway";
    support::RunFor(0.4);
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_NEAR(mover->GetPosition3D().x, 4, 1e-4f);
}

TEST_F(MovableSceneObjects, EndingAMoveSnapsOnlyBeyondTheLooseEpsilon) {
    struct Case {
        float target_x;
        float expected_x;
    };
    for (const Case c : {Case{0.7f, 0}, Case{0.8f, 0.8f}}) {
        const auto mover = MakeMover();
        // At this speed the way would take thousands of seconds and no frame runs, so the mover is
        // still at 0 when the move is ended. A target 0.7 away leaves it there, one 0.8 away pulls
        // it onto the target.
        mover->StartMoveTween({c.target_x, 0, 0}, engine::Ease::Linear, 0.0001f, true);
        mover->EndMoveTween(true);
        EXPECT_NEAR(mover->GetPosition3D().x, c.expected_x, 1e-4f) << c.target_x;
        EXPECT_FALSE(mover->IsMoving());
        EXPECT_FALSE(mover->HasMoveTween());
    }
}

TEST_F(MovableSceneObjects, HasMoveTweenFollowsTheTweenHoweverItStartsAndEnds) {
    const auto mover = MakeMover();
    mover->StartSink(1, engine::Ease::Linear, 4);
    EXPECT_TRUE(mover->HasMoveTween());
    support::RunFor(0.5);
    EXPECT_FALSE(mover->HasMoveTween()) << "a sink that completed";

    mover->StartMoveTween({5, 0, 0}, engine::Ease::Linear, 1, false);
    // The kill goes through the tween itself and not through the mover, so HasMoveTween has to ask
    // the tween whether it still runs rather than trust a flag of its own.
    mover->MoveTween().Kill();
    EXPECT_FALSE(mover->HasMoveTween()) << "killed by another than the object";

    const engine::Handle<engine::Node> other = engine::Node::Create("other");
    // The tween moves another node, so the answer can depend only on the tween that was kept and
    // not on any motion of the mover.
    mover->KeepMoveTween(engine::Tweens::Move(other->GetTransform(), engine::Space::Local, {3, 0, 0}, 1),
                         {3, 0, 0});
    EXPECT_TRUE(mover->HasMoveTween()) << "a move of the kind's own";
    mover->ForgetMoveTween();
    EXPECT_FALSE(mover->HasMoveTween());

    mover->StartJumpTween({2, 0, 0}, 1, 1, engine::Ease::Linear, 4, false);
    EXPECT_TRUE(mover->HasMoveTween());
    mover->StopMovement();
    EXPECT_FALSE(mover->HasMoveTween());
}

TEST_F(MovableSceneObjects, EndMoveTweenWithoutATweenLeavesTheMovingFlag) {
    const auto mover = MakeMover();
    mover->SetIsMoving(true);
    // With no tween to end, EndMoveTween leaves the flag as SetIsMoving wrote it; StopMovement is
    // the call that clears it in any case.
    mover->EndMoveTween(false);
    EXPECT_TRUE(mover->IsMoving());
    EXPECT_TRUE(mover->StateIsMoving());
    mover->StopMovement();
    EXPECT_FALSE(mover->IsMoving());
}

TEST_F(MovableSceneObjects, TheServersSpeedIsInCentimetresAndReachesTheListener) {
    const auto mover = MakeMover();
    std::vector<float> heard;
    mover->SetMoveSpeedChangeCallback([&](float speed) { heard.push_back(speed); });
    // 250 centimetres a second become 250 / 100 = 2.5. The listener hears this and the later 4 but
    // not the 6, which is set after the callback is replaced by null. The default speed stays 5
    // throughout.
    mover->OnMoveSpeedChange(250, 0);
    EXPECT_FLOAT_EQ(mover->MoveSpeed(), 2.5f);
    mover->SetMoveSpeed(4);
    mover->SetMoveSpeedChangeCallback(nullptr);
    mover->SetMoveSpeed(6);
    EXPECT_THAT(heard, testing::ElementsAre(2.5f, 4));
    EXPECT_EQ(mover->DefaultMoveSpeed(), 5);
}

}  // namespace
}  // namespace GameLogic
