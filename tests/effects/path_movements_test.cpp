/*
 * Checks how movements carry an effect: straight, along an arc or a curve set, homing on a target,
 * or riding on one. A test gets its movement from EffectMoveCreator, which reads a list of
 * integers, or from AddAttachMovement and then sets it up by hand. It usually registers listeners,
 * calls Run and steps frames; the listeners write how and where the flight ended into fixture
 * fields that the assertions read. Listeners go on before Run, because a movement can end inside
 * that call. The moments checked follow from distance over speed, so changing either one shifts
 * them.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "effect_fixture.h"
#include "effects/movement/effect_ballistics_config.h"
#include "effects/movement/effect_move_2points_path.h"
#include "effects/movement/effect_move_3points_path.h"
#include "effects/movement/effect_move_creator.h"
#include "effects/movement/effect_move_path.h"
#include "effects/movement/effect_move_path_attach.h"
#include "engine/math/rotation.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "fake_target.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"

namespace GameEffects::testing {
namespace {

using engine::Vector3;
using ::testing::ElementsAre;

// Compares per component, so the tolerance spans a box and not a sphere: with 0.1, an offset of
// (0.1, 0.1, 0.1) still passes. Being a matcher, it can also stand inside ElementsAre next to
// exact values.
MATCHER_P2(Near, expected, tolerance, "") {
    return glm::all(glm::lessThanEqual(glm::abs(arg - expected), expected_type(tolerance)));
}

/// The flight list that drops fly by: a raised curve at 8 m/s, spread 2 m sideways and upwards in volleys.
const std::vector<int> kDropFlight{5, 800, 6, 0, 1, 300, 50, -100, 200, 200};

class PathMovements : public EffectFixture {
protected:
    engine::Transform& Place() const { return effect->GetTransform(); }

    // Both listeners append and never replace, so ElementsAre with a single entry also proves that
    // the movement ended only once.
    void Listen(EffectMoveBase& movement) {
        movement.SetOnCollision([this](Vector3 at) { endings.push_back("collision"), where = at; });
        movement.SetOnTimeout([this](Vector3 at) { endings.push_back("timeout"), where = at; });
    }

    /// Runs frames until the movement has ended, for at most `seconds`.
    bool RunToEnd(float seconds) {
        // The list is looked at before each frame, so a flight that has already ended costs no
        // further frame and `where` stays as the listener left it.
        for (float passed = 0; passed < seconds && endings.empty(); passed += support::kFrameSeconds) {
            support::RunFrames(1);
        }
        return !endings.empty();
    }

    static std::shared_ptr<const EffectBallisticsConfig> CurveSet(std::vector<EffectBallisticsPath> paths,
                                                                  float max_length, float min_length) {
        auto set = std::make_shared<EffectBallisticsConfig>();
        set->Paths = std::move(paths);
        // Counted from the set's own list, because `paths` has been moved from by now.
        set->CurveCount = static_cast<int>(set->Paths.size());
        set->ZMaxLength = max_length;
        set->ZMinLength = min_length;
        return set;
    }

    engine::Handle<EffectObject> effect = Play(kLooping, eParticleLifeEndEvent::eNone);
    std::shared_ptr<FakeTarget> target = std::make_shared<FakeTarget>();
    std::vector<std::string> endings;
    // Stays at the origin until a listener fires, so it means something only once `endings` has an
    // entry.
    Vector3 where{0};
};

TEST_F(PathMovements, ADropsFlightRisesHomesAfterHalfItsTimeAndHitsItsMovingTargetOnce) {
    // The target stands on the end point at first, 8 m away. At 8 m/s the flight takes 1 s, so
    // half its time is 0.5 s, and the two step checks at 0.4 s and 0.6 s lie on either side of it.
    target->MoveTo({0, 0, 8});
    const auto movement =
        EffectMoveCreator::Create(*effect, kDropFlight, {0, 0, 0}, {0, 0, 8}, target, 0, 1, 0)
            .As<EffectMove3PointsPathTrace>();
    ASSERT_TRUE(movement);
    EXPECT_EQ(movement->Speed(), 8);
    EXPECT_THAT(movement->Points(),
                ElementsAre(Vector3(0, 0, 0), Near(Vector3(0, 3, 4), 1e-5f), Vector3(0, 0, 8)));
    Listen(*movement);
    movement->Run();

    support::RunFor(0.4);
    EXPECT_EQ(movement->Step(), MoveStep::eTween);
    EXPECT_GT(Place().Position().y, 1) << "on its way over the middle point";
    support::RunFor(0.2);
    EXPECT_EQ(movement->Step(), MoveStep::eTrace);

    // The target slides 0.05 m sideways per frame, at most 4.5 m over the 90 frames, so the flight
    // has to follow it to hit; the old end point is no longer enough.
    for (int frame = 0; frame < 90 && endings.empty(); ++frame) {
        target->MoveTo(target->TargetPosition() + Vector3(0.05f, 0, 0));
        support::RunFrames(1);
    }
    // Keeps running after the hit, so that a second ending would show up in the list.
    support::RunFor(2);
    EXPECT_THAT(endings, ElementsAre("collision"));
    EXPECT_LT(glm::distance(where, target->HitMassCenter()), target->radius + 0.3f);
    EXPECT_FALSE(movement->Enabled());
}

TEST_F(PathMovements, AVolleyFansOutSidewaysWithItsMiddleRaisedMost) {
    // The middle points for indices 0, 1 and 2 of a volley of three. All lie at z 4, half of the 8
    // m. The outer two keep the height of 3 m that a single drop has, and the middle one gets 2 m
    // more.
    const Vector3 expected[] = {{-3, 3, 4}, {0, 5, 4}, {3, 3, 4}};
    for (int index = 0; index < 3; ++index) {
        // The same effect serves all three rounds, so the previous round's movement has to come
        // off before the next one is created.
        effect->DettachMovement();
        const auto movement =
            EffectMoveCreator::Create(*effect, kDropFlight, {0, 0, 0}, {0, 0, 8}, target, index, 3, 0)
                .As<EffectMove3PointsPathTrace>();
        ASSERT_TRUE(movement);
        EXPECT_THAT(movement->Points()[1], Near(expected[index], 1e-5f)) << index;
    }
}

// The flight ends at its own end point, yet it reports a collision and not a timeout. With 1000
// read as 10 m/s, on the scale that turns 800 into 8, the 5 m take 0.5 s, well inside the 2 s
// limit.
TEST_F(PathMovements, ATraceTimeLongerThanTheFlightEndsWithACollisionWhereItLands) {
    const auto movement = EffectMoveCreator::Create(*effect, {5, 1000, 1, 0, 0, 0, 50, 500}, {0, 0, 0},
                                                    {0, 0, 5}, target, 0, 1, 0);
    ASSERT_TRUE(movement);
    Listen(*movement);
    movement->Run();
    ASSERT_TRUE(RunToEnd(2));
    EXPECT_THAT(endings, ElementsAre("collision"));
    EXPECT_THAT(where, Near(Vector3(0, 0, 5), 1e-4f));
}

TEST_F(PathMovements, AHomingListTooShortIsRefusedAndKeepsTheDefaults) {
    // Has to exist before Create, since the error is logged while the list is being read.
    support::LogCapture log;
    const auto movement =
        EffectMoveCreator::Create(*effect, {5, 800, 6}, {0, 0, 0}, {0, 0, 8}, target, 0, 1, 0)
            .As<EffectMove3PointsPathTrace>();
    ASSERT_TRUE(movement);
    EXPECT_EQ(log.Count("trace SetParams error 3 5,800,6"), 1);
    // The list does hold a speed of 800, but a refused list is dropped as a whole: speed and
    // height both keep their defaults, and the movement itself is still handed out.
    EXPECT_EQ(movement->Speed(), 1);
    EXPECT_EQ(movement->MidHigh, 2);
}

TEST_F(PathMovements, AnArcFacesItsTravelOnlyWhenItsListAsksAndTakesNoTarget) {
    // The fourth entry of the list is the switch. Running 0 first keeps the unturned check free of
    // any rotation that the facing round might leave on the effect.
    for (const int facing : {0, 1}) {
        effect->DettachMovement();
        const auto movement = EffectMoveCreator::Create(*effect, {4, 500, 1, facing, 0, 200, 50}, {0, 0, 0},
                                                        {10, 0, 0}, target, 0, 1, 0);
        ASSERT_TRUE(movement);
        EXPECT_FALSE(movement->Target()) << "an arc does not home";
        movement->Run();
        // 10 m at 5 m/s take 2 s, so after 0.5 s the arc is still climbing and its direction has
        // an upward part.
        support::RunFor(0.5);
        const Vector3 forward = Place().Forward();
        if (facing) {
            EXPECT_GT(forward.x, 0.5f) << "turned along its flight";
            EXPECT_GT(forward.y, 0.1f) << "rising";
        } else {
            EXPECT_THAT(forward, Near(Vector3(0, 0, 1), 1e-5f)) << "it never turns";
        }
    }
}

TEST_F(PathMovements, AHomingFlightWithALinearEaseKeepsItsSpeed) {
    // At 1 m/s the effect cannot get near a target 100 m away in half a second, so no hit can
    // disturb the speed being checked.
    target->MoveTo({0, 0, 100});
    const auto movement =
        EffectMoveCreator::Create(*effect, {3, 100, 1, 0, 10, 100}, {0, 0, 0}, {0, 0, 10}, target, 0, 1, 0);
    ASSERT_TRUE(movement);
    movement->Run();
    support::RunFor(0.5);
    EXPECT_EQ(movement->Speed(), 1);
}

TEST_F(PathMovements, AStraightFlightEndsExactlyAtItsEndPointAndFacesIt) {
    const auto movement =
        EffectMoveCreator::Create(*effect, {2, 500, 6, 1}, {0, 0, 0}, {10, 0, 0}, nullptr, 0, 1, 0);
    ASSERT_TRUE(movement);
    Listen(*movement);
    movement->Run();
    // Read before any frame has run: the turn towards the end point happens in Run itself.
    EXPECT_THAT(Place().Forward(), Near(Vector3(1, 0, 0), 1e-5f));

    support::RunFor(1.8);
    EXPECT_TRUE(endings.empty()) << "10 m at 5 m/s take 2 s, eased or not";
    ASSERT_TRUE(RunToEnd(0.5));
    EXPECT_THAT(endings, ElementsAre("timeout"));
    // Compared exactly, without a tolerance: the last step has to land on the end point itself,
    // not just close to it.
    EXPECT_EQ(where, Vector3(10, 0, 0));
    EXPECT_EQ(Place().Position(), Vector3(10, 0, 0));
}

TEST_F(PathMovements, TheSpeedRampOfAHomingFlightEndsWithItsRun) {
    target->MoveTo({0, 0, 100});
    // Differs from the list of the linear flight only in its third entry, 6 instead of 1. That is
    // enough to make the speed climb towards 1 m/s instead of holding it from the start.
    const std::vector<int> ramped{3, 100, 6, 0, 10, 100};
    const auto movement = EffectMoveCreator::Create(*effect, ramped, {0, 0, 0}, {0, 0, 10}, target, 0, 1, 0);
    ASSERT_TRUE(movement);
    movement->Run();
    support::RunFor(0.5);
    EXPECT_GT(movement->Speed(), 0.1f);
    EXPECT_LT(movement->Speed(), 1);
    EXPECT_GT(Place().Position().z, 0) << "it homes from the start";

    // Detached in the middle of the ramp, while the speed is still below 1. A ramp that outlived
    // the detach would go on writing to the component.
    effect->DettachMovement();
    const auto reused = effect->AddAttachMovement(EffectMoveType::eEffectMove2PointsPathTrace);
    ASSERT_EQ(reused, movement) << "the same component, handed out again";
    // Set without a new Run, so nothing but a leftover ramp could change the 7 during the next
    // second.
    reused->SetSpeed(7);
    support::RunFor(1);
    EXPECT_EQ(reused->Speed(), 7);
}

struct CurveCase {
    const char* name;
    /// Below it the flight goes straight.
    float shortest;
    bool straight;
};

class CurveFlights : public PathMovements, public ::testing::WithParamInterface<CurveCase> {};

TEST_P(CurveFlights, ACurveIsFlownUnlessItIsShorterThanTheSetsThreshold) {
    EffectBallisticsPath path;
    // The points are offsets from the straight line, placed along it by the weights: the height is
    // 3 m from a quarter to three quarters of the way.
    path.Points = {{0, 0, 0}, {0, 3, 0}, {0, 3, 0}, {0, 3, 0}, {0, 0, 0}};
    path.Weights = {0, 0.25f, 0.5f, 0.75f, 1};
    path.EaseFunc = 1;
    const auto movement = effect->AddAttachMovement(EffectMoveType::eEffectMovePath);
    ASSERT_TRUE(movement);
    movement->SetPositions({0, 0, 0}, {0, 0, 10});
    movement->SetSpeed(10);
    // The flight is 10 m long. With a threshold of 0 it follows the curve; with 20 it is too short
    // and goes straight.
    movement->Accept(CurveSet({path}, 0, GetParam().shortest), 0);
    EXPECT_FALSE(movement->IsTracing());
    Listen(*movement);
    movement->Run();

    // 10 m at 10 m/s take 1 s, so this is the middle of the flight, where the curve is at its full
    // height.
    support::RunFor(0.5);
    if (GetParam().straight) {
        EXPECT_EQ(Place().Position().y, 0);
    } else {
        EXPECT_GT(Place().Position().y, 2);
    }
    ASSERT_TRUE(RunToEnd(3));
    EXPECT_THAT(endings, ElementsAre("timeout"));
    EXPECT_THAT(where, Near(Vector3(0, 0, 10), 1e-4f));
}

// The lambda turns the case name into the test's suffix, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, CurveFlights,
                         ::testing::Values(CurveCase{"Curved", 0, false},
                                           CurveCase{"ShorterThanThreshold", 20, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PathMovements, ACurveWithATargetHomesAfterHalfItsTimeWhenItGivesNoTraceFraction) {
    target->MoveTo({0, 0, 10});
    EffectBallisticsPath path;
    path.Points = {{0, 0, 0}, {0, 2, 0}, {0, 0, 0}};
    path.Weights = {0, 0.5f, 1};
    path.EaseFunc = 1;
    // Zero counts as not given, and half the time is used instead. The flight takes 1 s, so homing
    // starts between the checks at 0.4 s and 0.6 s.
    path.TraceT = 0;
    const auto movement = effect->AddAttachMovement(EffectMoveType::eEffectMovePath);
    movement->SetTracing(target);
    movement->SetPositions({0, 0, 0}, {0, 0, 10});
    movement->SetSpeed(10);
    // Past the set's paths: one of them is picked.
    movement->Accept(CurveSet({path}, 0, 0), 5);
    ASSERT_TRUE(movement->IsTracing());
    ASSERT_TRUE(movement->HasCollisionEvent());
    Listen(*movement);
    movement->Run();
    support::RunFor(0.4);
    EXPECT_EQ(movement->Step(), MoveStep::eTween);
    support::RunFor(0.2);
    EXPECT_EQ(movement->Step(), MoveStep::eTrace);
    ASSERT_TRUE(RunToEnd(3));
    EXPECT_THAT(endings, ElementsAre("collision"));

    effect->DettachMovement();
    const auto reused = effect->AddAttachMovement(EffectMoveType::eEffectMovePath);
    EXPECT_FALSE(reused->IsTracing()) << "the last run's target is forgotten";
}

TEST_F(PathMovements, ACurveMovementWithoutACurveSetFliesStraightToItsEnd) {
    // The list holds its first entry and nothing else, and no curve set is accepted afterwards.
    // The movement must still cover the 3 m and report its end, not hang or fail.
    const auto movement = EffectMoveCreator::Create(*effect, {8}, {0, 0, 0}, {0, 0, 3}, nullptr, 0, 1, 10);
    ASSERT_TRUE(movement);
    Listen(*movement);
    movement->Run();
    ASSERT_TRUE(RunToEnd(1));
    EXPECT_THAT(endings, ElementsAre("timeout"));
    EXPECT_THAT(where, Near(Vector3(0, 0, 3), 1e-4f));
}

struct RideCase {
    const char* name;
    // The one value that differs in effect between the cases: 0 keeps the rider rigid, 6 lets it
    // lag behind.
    int ease;
    bool smoothed;
};

class Rides : public PathMovements, public ::testing::WithParamInterface<RideCase> {};

TEST_P(Rides, ARiderLandsAtItsOffsetAndFollowsSmoothedOnlyWhenItsCurveAllows) {
    EffectBallisticsPath path;
    path.Points = {{1, 0, 0}};
    path.Weights = {0};
    path.EaseFunc = GetParam().ease;
    path.IsRotated = true;
    // Turned before the ride starts. The path is marked as rotated, so its offset of (1, 0, 0) has
    // to turn with the creature.
    target->node->GetTransform().SetRotation(engine::AngleAxis(90, engine::kUp));
    const auto movement =
        effect->AddAttachMovement(EffectMoveType::eEffectMovePathAttach).As<EffectMovePathAttach>();
    movement->SetTracing(target);
    movement->Accept(CurveSet({path}, 0.3f, 90), 0);
    EXPECT_EQ(movement->AttachType, GetParam().smoothed ? EffectMovePathAttach::eAttachType::eDampAll
                                                        : EffectMovePathAttach::eAttachType::eBase);
    Listen(*movement);
    movement->Run();
    const Vector3 offset = engine::AngleAxis(90, engine::kUp) * Vector3(1, 0, 0);
    EXPECT_THAT(Place().Position(), Near(offset, 1e-5f)) << "landed in the same frame";

    // A jump of 10 m in one go. After a single frame a rigid rider is already back at its offset,
    // while a smoothed one is still more than 1 m behind; more frames would let it catch up and
    // blur the difference.
    target->MoveTo({10, 0, 0});
    support::RunFrames(1);
    const float lag = glm::distance(Place().Position(), Vector3(10, 0, 0) + offset);
    if (GetParam().smoothed) {
        EXPECT_GT(lag, 1);
    } else {
        EXPECT_LT(lag, 1e-4f);
    }

    // Losing the creature ends the ride as a timeout, never as a collision.
    target->valid = false;
    support::RunFrames(2);
    EXPECT_THAT(endings, ElementsAre("timeout"));
}

INSTANTIATE_TEST_SUITE_P(, Rides,
                         ::testing::Values(RideCase{"EaseZeroNeverSmooths", 0, false},
                                           RideCase{"Smoothed", 6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PathMovements, ARiderWithoutItsCreatureEndsAsItRuns) {
    const auto movement = effect->AddAttachMovement(EffectMoveType::eEffectMovePathAttach);
    Listen(*movement);
    // No target was set and no frame is run, so the ending has to come out of this call.
    movement->Run();
    EXPECT_THAT(endings, ElementsAre("timeout"));
}

}  // namespace
}  // namespace GameEffects::testing
