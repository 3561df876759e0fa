/*
 * Checks how effects are moved: which movement the creator makes from a number list or a skill's
 * curve set, in what order it hands over the settings, and how flights home, attach, speed up and
 * end. For the creator tests the path kinds are replaced by probes that write down the calls they
 * get and home by the base class once they run. The fixture registers the probes for each test and
 * puts the game's kinds back afterwards, because the registry outlives a test. Endings arrive
 * through collision and timeout callbacks; without one, the effect itself is destroyed.
 */
#include <gmock/gmock.h>

#include "ballistics_builder.h"
#include "config/rows/combat/skill_rows.h"
#include "effect_fixture.h"
#include "effects/lines/effect_move_line_renderer.h"
#include "effects/movement/effect_ballistics_manager.h"
#include "effects/movement/effect_move_2points_direction.h"
#include "effects/movement/effect_move_2points_path.h"
#include "effects/movement/effect_move_3points_path.h"
#include "effects/movement/effect_move_attach.h"
#include "effects/movement/effect_move_creator.h"
#include "effects/movement/effect_move_path.h"
#include "effects/movement/effect_move_path_attach.h"
#include "effects/movement/parabolic_base.h"
#include "engine/base/time.h"
#include "engine/math/rotation.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "fake_target.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"

namespace GameEffects::testing {
namespace {

using ::testing::ElementsAre;
using Kind = eParticleLifeEndEvent;

// Compares axis by axis and not by distance: with a tolerance of 0.1, a point that is 0.1 off on
// all three axes still matches, though it is about 0.17 away.
MATCHER_P2(Near, expected, tolerance, "") {
    return glm::all(glm::lessThanEqual(glm::abs(arg - expected), expected_type(tolerance)));
}

/// Records how it is set up, and homes while it runs.
template <EffectMoveType kType>
class Probe : public EffectMoveBase {
public:
    bool HasCollisionEvent() const override { return true; }
    bool IsTracing() const override { return true; }
    EffectMoveType ActionType() const override { return kType; }

    void SetParams(const std::vector<int>& params) override {
        calls.push_back("params " + std::to_string(params.size()));
    }
    // Records the call and still passes the target on, since Target() and the homing in FrameStep
    // work from the base's state.
    void SetTracing(const EffectMoveTarget& target) override {
        calls.push_back(target ? "target" : "no target");
        EffectMoveBase::SetTracing(target);
    }
    // The end point is left unused: a probe that runs heads for its target.
    void SetPositions(engine::Vector3 start, engine::Vector3 /*end*/) override {
        calls.push_back("positions");
        GetTransform().SetPosition(start);
    }
    void AcceptGroup(int index, int count) override {
        calls.push_back("group " + std::to_string(index) + " of " + std::to_string(count));
    }
    void Accept(std::shared_ptr<const EffectBallisticsConfig> config, int index) override {
        calls.push_back("curve " + std::to_string(index));
        EffectMoveBase::Accept(std::move(config), index);
    }
    // Only recorded. Nothing is passed to the base, so a probe set up this way gets no target to
    // home on from this call.
    void SetParing(const EffectMoveTarget& target, const EffectMoveTarget& source) override {
        calls.push_back(std::string("pair ") + (target ? "target" : "none") + " " +
                        (source ? "source" : "none"));
    }
    void Run() override { RunInit(); }

    std::vector<std::string> calls;

private:
    // Before Run the step is eNone and the probe stays where it was placed, however many frames
    // pass.
    void FrameStep() override {
        if (mStep != MoveStep::eNone) {
            UpdateTrace(engine::Time::Delta());
        }
    }
};

using Probe2 = Probe<EffectMoveType::eEffectMove2PointsPath>;
using Probe3 = Probe<EffectMoveType::eEffectMove2PointsPathTrace>;
using Probe4 = Probe<EffectMoveType::eEffectMove3PointsPath>;
using Probe5 = Probe<EffectMoveType::eEffectMove3PointsPathTrace>;
using Probe8 = Probe<EffectMoveType::eEffectMovePath>;
using Probe9 = Probe<EffectMoveType::eEffectMovePathAttach>;
using Probe10 = Probe<EffectMoveType::eEffectMoveLineRenderer>;
// A class template is not one type that could be registered, so each kind is registered through
// its alias.
REGISTER_CLASS(Probe2, EffectMoveBase);
REGISTER_CLASS(Probe3, EffectMoveBase);
REGISTER_CLASS(Probe4, EffectMoveBase);
REGISTER_CLASS(Probe5, EffectMoveBase);
REGISTER_CLASS(Probe8, EffectMoveBase);
REGISTER_CLASS(Probe9, EffectMoveBase);
REGISTER_CLASS(Probe10, EffectMoveBase);

class Movements : public EffectFixture {
protected:
    Movements() {
        // In place of the game's own path kinds, at run time so that these win.
        Register<EffectMoveType::eEffectMove2PointsPath>();
        Register<EffectMoveType::eEffectMove2PointsPathTrace>();
        Register<EffectMoveType::eEffectMove3PointsPath>();
        Register<EffectMoveType::eEffectMove3PointsPathTrace>();
        Register<EffectMoveType::eEffectMovePath>();
        Register<EffectMoveType::eEffectMovePathAttach>();
        Register<EffectMoveType::eEffectMoveLineRenderer>();
    }

    /// The kinds are the process's: the tests that come next move by the game's own.
    ~Movements() override {
        using enum EffectMoveType;
        // Mirrors the list in the constructor. A kind replaced there but not put back here would
        // leave a probe in use for later tests.
        EffectMoveBase::RegisterKind(eEffectMove2PointsPath, &EffectMoveBase::Make<EffectMove2PointsPath>);
        EffectMoveBase::RegisterKind(eEffectMove2PointsPathTrace,
                                     &EffectMoveBase::Make<EffectMove2PointsPathTrace>);
        EffectMoveBase::RegisterKind(eEffectMove3PointsPath, &EffectMoveBase::Make<EffectMove3PointsPath>);
        EffectMoveBase::RegisterKind(eEffectMove3PointsPathTrace,
                                     &EffectMoveBase::Make<EffectMove3PointsPathTrace>);
        EffectMoveBase::RegisterKind(eEffectMovePath, &EffectMoveBase::Make<EffectMovePath>);
        EffectMoveBase::RegisterKind(eEffectMovePathAttach, &EffectMoveBase::Make<EffectMovePathAttach>);
        EffectMoveBase::RegisterKind(eEffectMoveLineRenderer, &EffectMoveBase::Make<EffectMoveLineRenderer>);
    }

    template <EffectMoveType kType>
    static void Register() {
        EffectMoveBase::RegisterKind(kType, &EffectMoveBase::Make<Probe<kType>>);
    }

    engine::Transform& Place() const { return effect->GetTransform(); }

    /// Records each ending and where it came.
    void Listen(EffectMoveBase& movement) {
        // The comma joins two statements' work in one: the kind of ending is appended, then the
        // place is stored. The callbacks capture this fixture, so they must not be called after it
        // is gone.
        movement.SetOnCollision([this](engine::Vector3 at) { endings.push_back("collision"), where = at; });
        movement.SetOnTimeout([this](engine::Vector3 at) { endings.push_back("timeout"), where = at; });
    }

    // The looping row starts no timer of its own, so an ending seen in a test comes from the
    // movement.
    engine::Handle<EffectObject> effect = Play(kLooping, Kind::eNone);
    std::shared_ptr<FakeTarget> target = std::make_shared<FakeTarget>();
    std::vector<std::string> endings;
    engine::Vector3 where{0};
};

TEST_F(Movements, AListIsHandedOverInOrderAndTheHomingKindsNeedATarget) {
    const std::vector<int> list{5, 800, 6, 0, 1, 300, 50, -100, 200, 200};
    // The first number of the list picks the kind, and the target turns it into the homing form.
    // The numbers behind the target are the place in the volley, its size and the speed.
    const auto homing = EffectMoveCreator::Create(*effect, list, {0, 0, 0}, {0, 0, 8}, target, 1, 3, 0);
    ASSERT_TRUE(homing);
    EXPECT_EQ(homing->ActionType(), EffectMoveType::eEffectMove3PointsPathTrace);
    // The order is part of the contract: the list comes first, then the positions, and the target
    // last. The group is passed on only for a volley of more than one.
    EXPECT_THAT(homing.As<Probe5>()->calls, ElementsAre("params 10", "positions", "group 1 of 3", "target"));
    EXPECT_EQ(homing->Target(), target);

    // Lets go of the first movement, so that the next call starts on an effect without one.
    effect->DettachMovement();
    const auto plain = EffectMoveCreator::Create(*effect, list, {0, 0, 0}, {0, 0, 8}, nullptr, 0, 1, 12);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->ActionType(), EffectMoveType::eEffectMove3PointsPath) << "no target: no homing";
    EXPECT_THAT(plain.As<Probe4>()->calls, ElementsAre("params 10", "positions")) << "a volley of one";
    EXPECT_EQ(plain->Speed(), 12) << "a given speed replaces the list's";

    effect->DettachMovement();
    const auto straight = EffectMoveCreator::Create(*effect, {3, 800}, {}, {}, nullptr, 0, 1, 0);
    ASSERT_TRUE(straight);
    EXPECT_EQ(straight->ActionType(), EffectMoveType::eEffectMove2PointsPath);
    // The probe only counts the list's entries and does not read the 800, so the speed it had from
    // the start is what remains.
    EXPECT_EQ(straight->Speed(), 1) << "a speed of 0 leaves the kind's own";
}

TEST_F(Movements, KindsThatAreNeverMadeGiveNoMovement) {
    // An empty list, 0 and 1, unknown and negative numbers give nothing, even with a target at
    // hand. Neither does 7, which is why the directional flight below is added to the node by
    // hand.
    for (const std::vector<int>& list : {std::vector<int>{}, {0}, {1}, {7, 100, 200}, {42}, {-3}}) {
        EXPECT_FALSE(EffectMoveCreator::Create(*effect, list, {}, {1, 0, 0}, target, 0, 1, 0))
            << (list.empty() ? -1 : list[0]);
    }
}

TEST_F(Movements, ASkillsCurveSetChoosesTheKindByItsPathType) {
    AddBundle(EffectBallisticsManager::kBundleName,
              {{"line.bytes", CurveSetBytes({ArcPath()}, ePathType::Line)},
               {"ride.bytes", CurveSetBytes({ArcPath()}, ePathType::Attach)},
               {"arc.bytes", CurveSetBytes({ArcPath()}, ePathType::Cull)}});
    // The curve sets are looked up by name later, so the bundle has to be loaded before the first
    // movement is made.
    EffectBallisticsManager::Instance().Init();
    Settle();
    const auto source = std::make_shared<FakeTarget>();
    ConfigData::skillaction row;
    row.ballistics_speed = 12;
    // The row is captured by reference, so changes to it count for the next call. The old movement
    // is let go first, which keeps one case from seeing the last one's.
    const auto create = [&](const char* name, float speed) {
        row.ballistics = {name};
        effect->DettachMovement();
        return EffectMoveCreator::Create(*effect, row, {0, 0, 0}, {0, 0, 8}, source, target, 2, 3, speed);
    };

    const auto line = create("line", 0);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->ActionType(), EffectMoveType::eEffectMoveLineRenderer);
    // The line kind gets both ends as a pair and no curve index, unlike the two path kinds below.
    EXPECT_THAT(line.As<Probe10>()->calls, ElementsAre("positions", "pair target source"));

    const auto ride = create("ride", 0);
    ASSERT_TRUE(ride);
    EXPECT_EQ(ride->ActionType(), EffectMoveType::eEffectMovePathAttach);
    // An attached path gets no positions, as its place comes from the target.
    EXPECT_THAT(ride.As<Probe9>()->calls, ElementsAre("target", "curve 2"));

    const auto arc = create("arc", 0);
    ASSERT_TRUE(arc);
    EXPECT_EQ(arc->ActionType(), EffectMoveType::eEffectMovePath);
    EXPECT_THAT(arc.As<Probe8>()->calls, ElementsAre("target", "positions", "curve 2"));
    EXPECT_EQ(arc->Speed(), 12) << "the row's speed when none is given";
    EXPECT_EQ(create("arc", 5)->Speed(), 5);

    // Listens only from here, so the one message counted below belongs to the missing name and not
    // to the curve sets found before.
    support::LogCapture log;
    EXPECT_FALSE(create("missing", 0));
    EXPECT_EQ(log.Count("unable to find EffectBallisticsConfig missing"), 1);
    row.ballistics.clear();
    EXPECT_FALSE(EffectMoveCreator::Create(*effect, row, {}, {}, source, target, 0, 1, 0));
    // The attach form has to refuse an unknown name in the same way.
    EXPECT_FALSE(EffectMoveCreator::CreateAttach(*effect, target, "missing", 0));
    const auto attached = EffectMoveCreator::CreateAttach(*effect, target, "ride", 0);
    ASSERT_TRUE(attached);
    EXPECT_TRUE(attached->SupportRotation()) << "the path's own facing";
}

TEST_F(Movements, HomingReachesAMovingTargetAndReportsItOnce) {
    target->MoveTo({0, 0, 8});
    const auto movement = EffectMoveCreator::Create(*effect, {3}, {0, 0, 0}, {0, 0, 8}, target, 0, 1, 8);
    ASSERT_TRUE(movement);
    Listen(*movement);
    support::RunFrames(5);
    EXPECT_EQ(Place().Position(), engine::Vector3(0)) << "nothing moves before it runs";

    movement->Run();
    // The target retreats by 0.1 a frame, from z = 8 to 9 by frame 10, so the flight has to keep
    // aiming anew. The limit of 90 frames ends the loop if it never arrives.
    for (int frame = 0; frame < 90 && endings.empty(); ++frame) {
        target->MoveTo({0, 0, 8 + 0.1f * static_cast<float>(frame)});
        support::RunFrames(1);
    }
    // Further frames after the hit would show a second report.
    support::RunFrames(10);
    ASSERT_THAT(endings, ElementsAre("collision"));
    EXPECT_LT(glm::length(where - target->HitMassCenter()), target->radius + 0.1f);
    EXPECT_FALSE(movement->Enabled());
    EXPECT_EQ(movement->Step(), MoveStep::eNone);
}

TEST_F(Movements, ALostTargetIsFlownToWhereItWasLastSeen) {
    target->MoveTo({0, 0, 4});
    const auto movement = EffectMoveCreator::Create(*effect, {3}, {0, 0, 0}, {0, 0, 4}, target, 0, 1, 4);
    ASSERT_TRUE(movement);
    Listen(*movement);
    movement->Run();
    support::RunFrames(3);
    target->valid = false;
    // Moved far off after it became invalid: a flight that still read its position would turn
    // towards (50, 0, 50).
    target->MoveTo({50, 0, 50});
    ASSERT_TRUE(support::RunUntil([&] { return !endings.empty(); }));
    EXPECT_THAT(endings, ElementsAre("collision"));
    // The target stood at (0, 0, 4), and its hit centre lies 1 above that.
    const float short_of = glm::length(where - engine::Vector3(0, 1, 4));
    EXPECT_LT(short_of, 1.0f) << "within a metre of the last hit centre";
    // The flight ends on the first frame within 1 m, so it can be short of that by one step at
    // most. At speed 4 the bound of 0.8 holds for frames shorter than 0.05 s.
    EXPECT_GT(short_of, 0.8f) << "as soon as it is within that metre";
}

TEST_F(Movements, AnEndingWithoutCallbacksDestroysTheEffectAndACallbackMayRunItAgain) {
    target->MoveTo({0, 0, 1});
    const auto movement = EffectMoveCreator::Create(*effect, {3}, {0, 0, 0}, {0, 0, 1}, target, 0, 1, 10);
    ASSERT_TRUE(movement);
    int runs = 0;
    movement->SetOnCollision([&](engine::Vector3) {
        if (++runs == 1) {
            // Takes itself away before the new run, so that the second ending finds no callback
            // and falls back on destroying the effect.
            movement->SetOnCollision(nullptr);
            movement->Run();
        }
    });
    movement->Run();
    ASSERT_TRUE(support::RunUntil([&] { return runs == 1; }));
    EXPECT_TRUE(movement->Enabled()) << "the ending stops before it calls back, so a new run lasts";
    // Read while the effect is live, because it is gone when the wait below ends.
    const int handle = effect->Handle();
    ASSERT_TRUE(support::RunUntil([&] { return !IsLive(handle); })) << "the second ending has no callback";
    EXPECT_EQ(runs, 1);
}

TEST_F(Movements, AnAttachedEffectRidesOnItsCreatureUntilItIsGone) {
    target->MoveTo({3, 0, 4});
    target->node->GetTransform().SetRotation(engine::FromEuler({0, 90, 0}));
    const auto movement = EffectMoveCreator::Create(*effect, {6, 1}, {0, 0, 0}, {1, 2, 3}, target, 0, 1, 0);
    ASSERT_TRUE(movement);
    EXPECT_TRUE(movement->IsTracing());
    EXPECT_TRUE(movement->HasCollisionEvent());
    // The target stands at (3, 0, 4), so this place can only come from the end point; the target's
    // place is taken over in the first frame after Run.
    EXPECT_EQ(Place().Position(), engine::Vector3(1, 2, 3)) << "placed at the end point";
    Listen(*movement);
    movement->Run();
    support::RunFrames(1);
    EXPECT_EQ(Place().Position(), engine::Vector3(3, 0, 4));
    EXPECT_THAT(engine::ToEuler(Place().Rotation()), Near(engine::Vector3(0, 90, 0), 1e-3f));

    target->MoveTo({5, 0, 5});
    support::RunFrames(1);
    EXPECT_EQ(Place().Position(), engine::Vector3(5, 0, 5));

    // Three frames are run, though one is enough to notice the loss, so that a repeated timeout
    // would show.
    target->valid = false;
    support::RunFrames(3);
    EXPECT_THAT(endings, ElementsAre("timeout"));
    EXPECT_EQ(where, engine::Vector3(5, 0, 5));

    // The follow form hands the movement out again and never runs it.
    effect->DettachMovement();
    const auto target2 = std::make_shared<FakeTarget>();
    target2->MoveTo({-2, 0, 0});
    const auto again = effect->AddAttachMovement(EffectMoveType::eEffectMoveAttach);
    // The component stays on the node after it is let go and is used again, so nothing from its
    // former use may remain in it.
    ASSERT_EQ(again, movement);
    EXPECT_FALSE(again->Target()) << "its last creature was forgotten when it was let go";
    again->SetTracing(target2);
    support::RunFrames(1);
    EXPECT_EQ(Place().Position(), engine::Vector3(-2, 0, 0)) << "a reused attach follows without Run";
    const int handle = effect->Handle();
    target2->valid = false;
    support::RunFrames(1);
    // Letting the movement go also dropped the callbacks set by Listen; with them still in place,
    // the loss would be reported and not end the effect.
    EXPECT_FALSE(IsLive(handle)) << "the default ending destroys the effect";
}

TEST_F(Movements, ADirectionalFlightSpeedsUpByItsEaseAndEndsPastItsDistance) {
    const auto flight = effect->GetNode().AddComponent<EffectMove2PointsDirection>();
    flight->AwakeGameComponent();
    Listen(*flight);

    // Start, direction, distance 3, speeds from 1 to 4, and the ease.
    flight->SetupAction({0, 0, 0}, {0, 0, 1}, 3, 1, 4, static_cast<int>(engine::Ease::Linear));
    flight->Run();
    support::RunFrames(1, 0.1);
    // One step of 0.1 s at speed 4 covers 0.4. At the starting speed it would be 0.1.
    EXPECT_THAT(Place().Position(), Near(engine::Vector3(0, 0, 0.4f), 1e-4f))
        << "a linear ease flies at the end speed";
    ASSERT_TRUE(support::RunUntil([&] { return !endings.empty(); }, 0.1));
    EXPECT_THAT(endings, ElementsAre("timeout"));
    // Steps of 0.4 give 2.8 after seven frames and 3.2 after eight. The flight ends on the first
    // step past 3 and is not pulled back to it.
    EXPECT_GT(where.z, 3);
    EXPECT_LT(where.z, 3.5f);

    // The time of acceleration is not among SetupAction's arguments, so it has to come from this
    // list first.
    flight->SetParams({7, 100, 400, static_cast<int>(engine::Ease::InQuad), 0, 300, 1000});
    flight->SetupAction({0, 0, 0}, {0, 0, 1}, 3, 1, 4, static_cast<int>(engine::Ease::InQuad));
    flight->Run();
    support::RunFrames(5, 0.1);
    // After 0.5 s a quadratic ease has made a quarter of the way: 1 + 3 * 0.25 = 1.75. A linear
    // one would give 2.5.
    EXPECT_NEAR(flight->Speed(), engine::EaseBetween(1, 4, 0.5f, engine::Ease::InQuad), 1e-4f)
        << "half way through its second of acceleration";
}

TEST_F(Movements, AParabolaLandsOnItsSecondPointAfterItsTime) {
    const auto from = engine::Node::Create("a");
    const auto to = engine::Node::Create("b");
    from->GetTransform().SetPosition({0, 0, 0});
    to->GetTransform().SetPosition({4, 2, 0});
    const auto throw_ = engine::Node::Create("stone")->AddComponent<ParabolicBase>();
    throw_->pointA = &from->GetTransform();
    throw_->pointB = &to->GetTransform();
    throw_->time = 1;
    support::RunFrames(3);
    EXPECT_EQ(throw_->GetTransform().Position(), engine::Vector3(0)) << "it waits to be fired";
    throw_->Fire();
    // Along x it covers 4 in one second, or 0.04 a step, so the tolerance of 0.1 below allows for
    // about two steps of rounding in time.
    support::RunFor(1, 0.01);
    EXPECT_THAT(throw_->GetTransform().Position(), Near(engine::Vector3(4, 2, 0), 0.1f));
    // The product is the forward vector's x minus its y. It is positive unless the stone points up
    // at 45 degrees or more, or backwards.
    EXPECT_GT(glm::dot(throw_->GetTransform().Forward(), engine::Vector3(1, -1, 0)), 0)
        << "turned along its fall";
}

}  // namespace
}  // namespace GameEffects::testing
