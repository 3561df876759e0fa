/*
 * Tests the effects that join or fly between two places: beams whose ends ride on creatures, a
 * tracked flight, the line animations on their own, and the lightning flash. A beam test plays an
 * effect through the fixture's manager, attaches a movement, gives it fixed points and then
 * creatures, runs it, and steps frames until its line animation is ready. Creatures are stood in
 * for by a life and a transform that can be ended separately. The animation and thunder tests work
 * on bare nodes and set time by hand where a result depends on it.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "effect_fixture.h"
#include "effects/lines/effect_line_render.h"
#include "effects/lines/effect_move_line_renderer.h"
#include "effects/lines/line_renderer_animation.h"
#include "effects/lines/line_shapes.h"
#include "effects/lines/thunder.h"
#include "effects/lines/track_action.h"
#include "effects/movement/effect_move_target.h"
#include "engine/render/meshes/line_renderer.h"
#include "engine/render/shading/shader.h"
#include "engine/scene/node.h"
#include "entity/creature/creature.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/game/table_builder.h"

namespace GameEffects::testing {
namespace {

using engine::Vector3;
using CreatureLife = GameCore::WeakPtr<GameLogic::Creature>;

/// A creature as a line end sees it: a life and a transform.
struct FakeCreature {
    explicit FakeCreature(Vector3 position) : node(engine::Node::Create("creature")) {
        node->GetTransform().SetPosition(position);
    }
    // The end refers to the live transform, so moving the node later moves the end. The height is
    // added upwards: a creature at (0, 0, 10) with height 2 gives the point (0, 2, 10). An end
    // handed out earlier must still notice when `life` is cleaned; the tests of lost ends depend
    // on it.
    LineEnd End(float height) const { return {life, node->GetTransform(), height}; }

    engine::Handle<engine::Node> node;
    // Wraps a null creature handle, yet counts as alive until Clean is called. It is not tied to
    // `node`, so a test can recycle the creature and keep its transform, or destroy the node and
    // keep its life.
    CreatureLife life{engine::Handle<GameLogic::Creature>()};
};

/// A creature as the movement creator names it.
class LineTarget : public IEffectMoveTarget {
public:
    LineTarget(const FakeCreature& creature, float height, bool valid)
        : m_end(creature.End(height)), m_valid(valid) {}

    // Independent of the end: a target built with false still returns a complete end from
    // AsLineEnd, so a test can tell whether the movement asks for validity or merely looks for a
    // missing life.
    bool IsTargetValid() const override { return m_valid; }
    Vector3 TargetPosition() const override { return m_end.transform->Position(); }
    engine::Quaternion TargetRotation() const override { return m_end.transform->Rotation(); }
    bool HasHitCollider() const override { return true; }
    Vector3 HitMassCenter() const override { return m_end.Point(); }
    bool InHitMassRadius(float /*distance*/) const override { return false; }
    LineEnd AsLineEnd() const override { return m_end; }

private:
    LineEnd m_end;
    bool m_valid;
};

// The middle point sits at height 5, off any straight line between the ends used here, so a test
// can see whether an animation has touched it. The controller finds its animation by the "#beam@"
// reference, which must match the template's id.
constexpr const char* kBeamTemplate = R"({"id": "beam", "components": [
    {"type": "ParticleSystemLoopController", "m_LineRendererAnimation": ["#beam@LineRendererAnimation"]},
    {"type": "LineRenderer", "points": [[0, 0, 0], [0, 5, 0], [0, 0, 0]]},
    {"type": "LineRendererAnimation"}]})";

class LineEffects : public EffectFixture {
protected:
    // These must match the ids of the table rows written in the constructor. LostEnds names the
    // first two by number, as 50 and 51.
    enum LineId { kWarmBeam = 50, kColdBeam = 51, kFlying = 52 };

    LineEffects() {
        support::WriteTable("effectconfig", R"([
            {"id": 50, "assetbundleName": "warmbeam.ab"},
            {"id": 51, "assetbundleName": "coldbeam.ab"},
            {"id": 52, "assetbundleName": "looping.ab"}])");
        // Both bundles hold the same template and differ only in how they arrive, so a test run on
        // each id compares the two arrival paths and nothing else.
        AddBundle("warmbeam.ab", {{"beam.template", kBeamTemplate}}, support::Arrival::Warm);
        AddBundle("coldbeam.ab", {{"beam.template", kBeamTemplate}}, support::Arrival::Cold);
        manager->LoadConfigs();
        manager->InitConfig();
    }

    /// A beam set up as the movement creator sets it up, then run.
    engine::Handle<EffectMoveLineRenderer> Beam(int id, const LineEnd& first, const LineEnd& last) {
        effect = Play(id, eParticleLifeEndEvent::eNone);
        // EXPECT rather than ASSERT, because the fatal macros can only be used in functions that
        // return void.
        EXPECT_TRUE(effect);
        const auto movement =
            effect->AddAttachMovement(EffectMoveType::eEffectMoveLineRenderer).As<EffectMoveLineRenderer>();
        EXPECT_TRUE(movement);
        movement->SetPositions({1, 0, 0}, {9, 0, 0});
        movement->SetParing(first, last);
        movement->Run();
        return movement;
    }

    // Searches the effect's node afresh, so call it once the movement reports its animation ready;
    // a cold template may not have produced its line before that.
    engine::Handle<engine::LineRenderer> LineOf() const {
        return effect->GetNode().GetComponentInChildren<engine::LineRenderer>();
    }

    engine::Handle<EffectObject> effect;
};

TEST_F(LineEffects, TheCreaturesThatTheMovementCreatorNamesBecomeTheLinesEnds) {
    FakeCreature target({0, 0, 0});
    FakeCreature caster({0, 0, 10});
    effect = Play(kWarmBeam, eParticleLifeEndEvent::eNone);
    ASSERT_TRUE(effect);
    const engine::Handle<EffectMoveBase> movement =
        effect->AddAttachMovement(EffectMoveType::eEffectMoveLineRenderer);
    movement->SetPositions({1, 0, 0}, {9, 0, 0});
    // The target goes first and the caster last. The caster is marked invalid although its life
    // and transform are intact, so only the validity flag can keep the last end at (9, 0, 0).
    movement->SetParing(std::make_shared<LineTarget>(target, 1.5f, true),
                        std::make_shared<LineTarget>(caster, 2, false));
    movement->Run();
    ASSERT_TRUE(support::RunUntil(
        [&] { return movement.As<EffectMoveLineRenderer>()->HasLineRendererAnimationReady(); }));
    // Moved after the line is ready, so the new position can only reach the line through a later
    // update. With height 1.5 the end becomes (3, 1.5, 0).
    target.node->GetTransform().SetPosition({3, 0, 0});
    support::RunFrames(1);
    const auto line = LineOf();
    EXPECT_EQ(line->Point(0), Vector3(3, 1.5f, 0)) << "the first end rides on the target";
    EXPECT_EQ(line->Point(2), Vector3(9, 0, 0)) << "a source that is gone leaves the end where it was put";
}

// One way of losing an end. The name becomes part of the test's name, so it may hold only letters
// and digits.
struct Loss {
    const char* name;
    bool first_end;
    /// The creature is recycled, rather than its node destroyed.
    bool recycled;
};

class LostEnds : public LineEffects, public ::testing::WithParamInterface<std::tuple<int, Loss>> {};

TEST_P(LostEnds, ABeamFollowsBothEndsAndEndsWhenOneGoes) {
    const auto [id, loss] = GetParam();
    FakeCreature target({0, 0, 0});
    FakeCreature caster({0, 0, 10});
    const auto movement = Beam(id, target.End(1.5f), caster.End(2));
    ASSERT_TRUE(support::RunUntil([&] { return movement->HasLineRendererAnimationReady(); }));
    // Being ready does not yet promise that the ends were written to the line; one more frame
    // gives the movement an update with its animation in place.
    support::RunFrames(1);
    const auto line = LineOf();
    EXPECT_EQ(line->Point(0), Vector3(0, 1.5f, 0));
    EXPECT_EQ(line->Point(2), Vector3(0, 2, 10));
    EXPECT_EQ(line->Point(1), Vector3(0, 5, 0)) << "the plain animation keeps its middle point";

    // Moves the caster away from its starting place, so that the point reported on its loss can be
    // told apart from the one it had when the beam began.
    caster.node->GetTransform().SetPosition({4, 0, 10});
    support::RunFrames(1);
    EXPECT_EQ(line->Point(2), Vector3(4, 2, 10));

    int timeouts = 0;
    Vector3 where{};
    movement->SetOnTimeout([&](Vector3 position) {
        ++timeouts;
        where = position;
    });
    FakeCreature& lost = loss.first_end ? target : caster;
    // The timeout must report the end as it last stood, height included: (0, 1.5, 0) for the
    // target, or (4, 2, 10) for the caster after its move.
    const Vector3 last_point = loss.first_end ? Vector3(0, 1.5f, 0) : Vector3(4, 2, 10);
    if (loss.recycled) {
        lost.life.Clean();
    } else {
        // The life stays valid here, so the loss has to be noticed through the destroyed node.
        engine::Destroy(lost.node);
    }
    // More frames than the loss needs, so that a timeout repeated on each update would push the
    // count above 1. The movement switching itself off is what holds it at one.
    support::RunFrames(3);
    EXPECT_EQ(timeouts, 1);
    EXPECT_EQ(where, last_point);
    EXPECT_FALSE(movement->Enabled());
}

// Two arrivals by two losses make four cases, with names such as WarmFirstRecycled and
// ColdLastDestroyed. The empty prefix is deliberate and leaves the suite's name bare.
INSTANTIATE_TEST_SUITE_P(, LostEnds,
                         ::testing::Combine(::testing::Values(50, 51),
                                            ::testing::Values(Loss{"FirstRecycled", true, true},
                                                              Loss{"LastDestroyed", false, false})),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == 50 ? "Warm" : "Cold") +
                                    std::get<1>(info.param).name;
                         });

TEST_F(LineEffects, ALostEndWithNoCallbackOfTheCallersEndsTheEffect) {
    FakeCreature target({0, 0, 0});
    FakeCreature caster({0, 0, 10});
    Beam(kWarmBeam, target.End(0), caster.End(0));
    // Read before the loss, since effect objects are pooled and used again. The number identifies
    // this one life, while the object may go on to serve another.
    const int handle = effect->Handle();
    support::RunFrames(1);
    target.life.Clean();
    support::RunFrames(1);
    EXPECT_FALSE(IsLive(handle));
}

TEST_F(LineEffects, ABeamWithACreatureOnlyUnderItsLastEndFollowsThatEnd) {
    FakeCreature caster({0, 0, 10});
    // The empty first end means that no creature was ever there. It must not be taken for a lost
    // one, which would end the beam on its first update.
    const auto movement = Beam(kWarmBeam, {}, caster.End(2));
    ASSERT_TRUE(support::RunUntil([&] { return movement->HasLineRendererAnimationReady(); }));
    caster.node->GetTransform().SetPosition({4, 0, 10});
    support::RunFrames(1);
    EXPECT_EQ(LineOf()->Point(0), Vector3(1, 0, 0)) << "the first end stays where it was put";
    EXPECT_EQ(LineOf()->Point(2), Vector3(4, 2, 10));
}

TEST_F(LineEffects, WithNoCreaturesTheLineIsLaidOnceBetweenTheGivenPoints) {
    for (const int id : {kWarmBeam, kColdBeam}) {
        const auto movement = Beam(id, {}, {});
        ASSERT_TRUE(support::RunUntil([&] { return movement->HasLineRendererAnimationReady(); }));
        const auto line = LineOf();
        EXPECT_EQ(line->Point(0), Vector3(1, 0, 0));
        EXPECT_EQ(line->Point(2), Vector3(9, 0, 0));
        EXPECT_FALSE(movement->Enabled()) << "nothing drives it";
        // A marker that no update would write. If the movement or the animation still ran, the
        // point would be back at (1, 0, 0) after two frames.
        line->SetPoint(0, {7, 7, 7});
        support::RunFrames(2);
        EXPECT_EQ(line->Point(0), Vector3(7, 7, 7)) << "it is never updated";
        manager->StopEffect(effect->Handle());
    }
}

TEST_F(LineEffects, ThePooledBeamsNextLifeFollowsItsNewEnds) {
    FakeCreature first({0, 0, 0});
    FakeCreature second({0, 0, 10});
    Beam(kWarmBeam, first.End(0), second.End(0));
    support::RunFrames(1);
    const auto used = effect;
    manager->StopEffect(effect->Handle());

    // The template wakes inside the start call, while the movement of the last life still sits on the object.
    FakeCreature third({5, 0, 0});
    FakeCreature fourth({5, 0, 20});
    const auto movement = Beam(kWarmBeam, third.End(0), fourth.End(0));
    // Guards the test itself: only when the pool hands back the same object is there an earlier
    // movement whose state could leak. A stale end would show below as (0, 0, 10) in place of (5,
    // 0, 20).
    ASSERT_EQ(effect, used);
    const int handle = effect->Handle();
    support::RunFrames(2);
    EXPECT_TRUE(IsLive(handle));
    EXPECT_TRUE(movement->Enabled());
    EXPECT_EQ(LineOf()->Point(2), Vector3(5, 0, 20));
}

// The creature stands 10 units away and the flight covers 5 units a second. After 1 s it is half
// way; a further 1.2 s would carry it to 11, so it has arrived by then. In the second round the
// life is cleaned at half way, and one frame must be enough to end the effect.
TEST_F(LineEffects, ATrackedEffectFliesToItsCreatureAndEndsThereOrWhenItIsGone) {
    for (const bool lose_it : {false, true}) {
        FakeCreature target({0, 0, 10});
        const auto flying = Play(kFlying, eParticleLifeEndEvent::eNone);
        ASSERT_TRUE(flying);
        const int handle = flying->Handle();
        const auto track = engine::Node::Create("track")->AddComponent<TrackAction>();
        // The fields are filled before any frame runs, so the first update already has its start,
        // its target and the effect it carries.
        track->startPos = {0, 0, 0};
        track->targetObj = target.life;
        track->target_Transform = target.node->GetTransform();
        track->effectObj = flying;
        support::RunFor(1);
        EXPECT_NEAR(track->GetTransform().Position().z, 5, 0.2f) << "5 units a second";
        EXPECT_NEAR(track->GetTransform().Forward().z, 1, 1e-4f) << "it faces the creature";
        EXPECT_TRUE(IsLive(handle));
        if (lose_it) {
            target.life.Clean();
            support::RunFrames(1);
        } else {
            support::RunFor(1.2);
            EXPECT_GT(track->GetTransform().Position().z, 9.5f);
        }
        EXPECT_FALSE(IsLive(handle));
        // Removes this round's track at once, so that it does not keep updating during the next
        // round.
        engine::DestroyNow(track->GetNode());
    }
}

/// A creature that a flight can aim at.
class Quarry : public GameLogic::Creature {
public:
    // Left empty because the flight needs only the creature's life, transform and killed state.
    void CreateHUD() override {}
};

REGISTER_CLASS(Quarry, GameLogic::Creature);

TEST_F(LineEffects, ATrackedEffectEndsWhenItsCreatureIsKilledBeforeItGoes) {
    const auto quarry = engine::Node::Create("quarry")->AddComponent<Quarry>();
    quarry->ThisTransform().SetPosition({0, 0, 10});
    const auto flying = Play(kFlying, eParticleLifeEndEvent::eNone);
    ASSERT_TRUE(flying);
    const int handle = flying->Handle();
    const auto track = engine::Node::Create("track")->AddComponent<TrackAction>();
    track->targetObj = quarry->ThisWeakPtr();
    track->target_Transform = quarry->GetTransform();
    track->effectObj = flying;
    support::RunFor(0.5);
    EXPECT_TRUE(IsLive(handle));
    // Nothing here cleans the weak pointer or destroys the node, so the flight has to ask the
    // creature itself whether it was killed.
    quarry->KillSelf(10);
    support::RunFrames(1);
    EXPECT_FALSE(IsLive(handle)) << "killed, though still in its life";
}

/// A bare line with an animation of the kind, on a node of its own.
template <class Animation>
engine::Handle<Animation> MakeLine(int points) {
    const auto node = engine::Node::Create("line");
    // The renderer and its point count come before the animation, which finds m_LineRenderer by
    // itself; the tests use that field without ever setting it.
    const auto renderer = node->AddComponent<engine::LineRenderer>();
    renderer->SetPointCount(points);
    return node->AddComponent<Animation>();
}

TEST(LineAnimations, CloseEndsHideTheLineAndMovingApartShowsItAgain) {
    const auto line = MakeLine<LineRendererAnimation>(2);
    // Compared again at the end: the same address after three updates shows that the positions are
    // written in place and not into a new buffer.
    const Vector3* storage = line->LinePositions().data();
    line->OnUpdate({0, 0, 0}, {0, 0, 0.5f});
    EXPECT_FALSE(line->IsVisible());
    EXPECT_FALSE(line->m_LineRenderer->Enabled());
    // Switches the renderer on behind the animation's back. The ends are still close at 0.9, so
    // the animation's own state stays hidden, and an update that wrote that state every time would
    // switch the renderer off again.
    line->m_LineRenderer->SetEnabled(true);
    line->OnUpdate({0, 0, 0}, {0, 0, 0.9f});
    EXPECT_TRUE(line->m_LineRenderer->Enabled()) << "only a change toggles the renderer";
    line->m_LineRenderer->SetEnabled(false);
    line->OnUpdate({0, 0, 0}, {0, 0, 3});
    EXPECT_TRUE(line->IsVisible());
    EXPECT_TRUE(line->m_LineRenderer->Enabled());
    EXPECT_EQ(line->m_LineRenderer->Point(1), Vector3(0, 0, 3));
    EXPECT_EQ(line->LinePositions().data(), storage) << "nothing is remade";
}

TEST(LineAnimations, AWaveMovesOnlyTheMiddlePointSidewaysAndUp) {
    const auto line = MakeLine<LineRendererAnimationWave>(3);
    line->m_TimeSpeed = 2;
    line->m_WaveAmplitude = {1, 0.5f, 7};
    // Fixes the frame time at 0.25 s, which the direct OnUpdate calls below then read.
    support::RunFrames(1, 0.25);
    line->OnUpdate({0, 0, 0}, {0, 0, 10});
    // Along +z, the side axis is +x and the up axis +y; the phase is 0.25 s x 2.
    const float wave = std::sin(0.5f + std::numbers::pi_v<float> / 2);
    const auto& renderer = *line->m_LineRenderer;
    EXPECT_EQ(renderer.Point(0), Vector3(0, 0, 0));
    EXPECT_EQ(renderer.Point(2), Vector3(0, 0, 10));
    EXPECT_NEAR(renderer.Point(1).x, wave, 1e-5f);
    EXPECT_NEAR(renderer.Point(1).y, 0.5f * wave, 1e-5f);
    EXPECT_NEAR(renderer.Point(1).z, 5, 1e-5f) << "the z amplitude is not used";
    line->OnUpdate({0, 0, 0}, {0, 0, 10});
    // Two calls add 0.25 x 2 = 0.5 each. The frame run before them adds nothing, because only
    // OnUpdate moves the phase on.
    EXPECT_NEAR(line->m_timePassed, 1.0f, 1e-5f) << "the phase grows once each update";
}

TEST(LineAnimations, RandomMiddlePointsStayWithinTheAmplitudeOfTheLine) {
    const auto line = MakeLine<LineRendererAnimationRandom>(6);
    line->m_WaveAmplitude = {0.5f, 1, 0.25f};
    bool moved = false;
    for (int frame = 0; frame < 20; ++frame) {
        line->OnUpdate({0, 0, 0}, {10, 0, 0});
        const auto& renderer = *line->m_LineRenderer;
        EXPECT_EQ(renderer.Point(0), Vector3(0, 0, 0));
        EXPECT_EQ(renderer.Point(5), Vector3(10, 0, 0));
        for (int i = 1; i < 5; ++i) {
            // Along +x the side axis is -z, the up axis +y and the along axis +x.
            const Vector3 offset = renderer.Point(i) - Vector3(2.0f * i, 0, 0);
            EXPECT_LE(std::abs(offset.z), 0.5f + 1e-5f);
            EXPECT_LE(std::abs(offset.y), 1 + 1e-5f);
            EXPECT_LE(std::abs(offset.x), 0.25f + 1e-5f);
            // The bounds would also hold for points that never left the line, so at least one
            // clear offset in the 20 updates is required as well.
            moved = moved || std::abs(offset.y) > 1e-3f;
        }
    }
    EXPECT_TRUE(moved);
}

// Unlike the bare animations above, this component is driven by the frames themselves and reads
// its ends from the two transforms. The middle point starts at (9, 9, 9), so its place on the line
// afterwards must have been computed.
TEST(LineAnimations, ALineRenderStretchesBetweenItsTransformsByItsWaveType) {
    const auto root = support::Instantiate(R"({"name": "fx", "id": "fx", "children": [
        {"name": "a", "id": "a"}, {"name": "b", "id": "b", "position": [0, 0, 4]},
        {"name": "line", "components": [
            {"type": "LineRenderer", "points": [[0, 0, 0], [9, 9, 9], [0, 0, 0]]},
            {"type": "EffectLineRender", "m_LineRenderer": "#fx/line@LineRenderer", "m_srcTransform": "#a",
             "m_dstTransform": "#b", "m_WaveType": "Sin", "m_WaveAmplitude": [1, 0, 0]}]}]})");
    const auto render = root->GetComponentInChildren<EffectLineRender>();
    ASSERT_TRUE(render);
    const auto& renderer = *render->m_LineRenderer;
    support::RunFrames(1);
    EXPECT_EQ(renderer.Point(0), Vector3(0, 0, 0));
    EXPECT_EQ(renderer.Point(2), Vector3(0, 0, 4));
    EXPECT_NEAR(renderer.Point(1).z, 2, 1e-5f);
    EXPECT_NE(renderer.Point(1).x, 0) << "the wave moved it sideways";

    render->m_WaveType = EffectLineRender::WaveType::None;
    render->m_LineRenderer->SetPoint(1, {9, 9, 9});
    support::RunFrames(1);
    EXPECT_EQ(renderer.Point(1), Vector3(9, 9, 9)) << "no wave leaves the middle as it is";

    // Brings the ends to 0.5 apart, the same distance that hides the line in the plain animation's
    // test.
    render->m_dstTransform->SetPosition({0, 0, 0.5f});
    support::RunFrames(1);
    EXPECT_FALSE(render->IsVisible());
    EXPECT_FALSE(renderer.Enabled());
}

TEST(Thunders, AFlashTurnsTheGlobalLightFromBlackToWhiteAlongItsCurve) {
    const auto node = support::Instantiate(R"({"name": "sky", "components": [
        {"type": "Thunder", "DiffuseDir": [0, -1, 0, 0], "lightningCurve": [[0, 0], [0.1, 1]]}]})");
    const auto thunder = node->GetComponent<Thunder>();
    const auto color = [] { return engine::Shader::Globals().GetColor(Thunder::kLightColor); };
    // The keyword, the direction and the first colour are checked before any frame runs, so
    // opening the flash must set all three itself.
    thunder->OnEnableTunder();
    EXPECT_TRUE(engine::Shader::GlobalKeywords().Has(Thunder::kLightKeyword));
    EXPECT_EQ(engine::Shader::Globals().GetVector(Thunder::kLightDirection), engine::Vector4(0, -1, 0, 0));
    EXPECT_EQ(color(), engine::kBlack);
    // The curve rises from 0 to 1 over 0.1 s, so one frame of 0.05 s reaches 0.5 and a second one
    // reaches the top.
    support::RunFrames(1, 0.05);
    EXPECT_NEAR(color().r, 0.5f, 1e-3f);
    EXPECT_NEAR(color().a, 0.5f, 1e-3f) << "alpha follows the curve too";
    support::RunFrames(1, 0.05);
    EXPECT_NEAR(color().r, 1, 1e-5f);
    // The keyword is global to all shaders, so it has to be taken back explicitly when the flash
    // closes.
    thunder->Close();
    EXPECT_FALSE(engine::Shader::GlobalKeywords().Has(Thunder::kLightKeyword));
    EXPECT_FALSE(thunder->IsOpenThunder);
}

}  // namespace
}  // namespace GameEffects::testing
