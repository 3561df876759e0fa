/*
 * Drives one stage of two recording figures through its Lua interface and checks model dressing,
 * actor handles, camera and input switching, plate rotation, taps and home positions. The figures
 * log their calls as text, so dressing is checked by comparing strings. Gestures are raised by
 * hand through Raise, and whatever the stage has subscribed reacts to them. Several calls are made
 * twice in a row to show that a repeat neither subscribes a second time nor breaks the release
 * that follows.
 */
#include "camera/movie/movie_stage.h"

#include <gmock/gmock.h>

#include "camera/movie/movie_animation_stage.h"
#include "control/input/player_input.h"
#include "engine/anim/clip_player.h"
#include "engine/input/gestures.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "hud/headover/hud_canvas.h"
#include "stage_fixture.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"

namespace stage_testing {
namespace {

using GameLogic::MovieStage;
using testing::ElementsAre;

class Stage : public StageFixture, public support::LuaSandbox {
protected:
    // No frame has run when a test body begins, so the stage has not started yet. Tests that need
    // it shown run one frame first.
    Stage() : m_stage(MakeStage<MovieStage>("MovieAnimationStage")) { SetGlobal("stage", m_stage); }

    float PlateYaw() const { return m_stage->ActorPlane->LocalEulerAngles().y; }

    // Sends a gesture to the current listeners of its kind. The fixed position matters to the tap
    // test, which adds up its x of 12.
    static void Raise(engine::GestureKind kind, float swipe_x = 0) {
        engine::Gesture gesture;
        gesture.swipe_vector = {swipe_x, 0};
        gesture.position = {12, 34};
        engine::Gestures::On(kind).Raise(gesture);
    }

    engine::Handle<MovieStage> m_stage;
};

TEST_F(Stage, AModelIsPlacedAtHomeOnThePlateAndDressed) {
    support::RunFrames(1);
    StagedFigure& hero = Figure(*m_stage, 0);
    hero.SetDir(45);
    // Moves the actor off its home so that the return can be seen. Home is (-1, 0, 0) on the
    // plate, which lies at height 1, hence (-1, 1, 0) in the world.
    m_stage->ActorAt(0).GetTransform().SetPosition({7, 7, 7});
    // After the name come the direction, body, weapon and wing, then pairs of part and id: {3,
    // 1001, 5, 2002} becomes "part 3 1001" and "part 5 2002". The wing goes in as part 6. A
    // direction of -1 leaves the figure at its 45 degrees.
    RunLua("stage:CreateModel(0, 'hero', -1, 1001, 5, 7, {3, 1001, 5, 2002})");
    EXPECT_THAT(hero.calls, ElementsAre("body 1001", "weapon 5", "part 6 7", "part 3 1001", "part 5 2002"));
    engine::Node& node = m_stage->ActorAt(0).GetNode();
    EXPECT_EQ(node.Name(), "hero");
    EXPECT_EQ(node.GetTransform().Position(), engine::Vector3(-1, 1, 0));
    EXPECT_NEAR(hero.Dir(), 45, 1e-3f);
    EXPECT_EQ(hero.mShadowType, 0);
    EXPECT_EQ(m_stage->ActorAt(0).GroundY, 1.25f);
    EXPECT_EQ(hero.entityWorld().Get(), static_cast<GameLogic::IEntityWorld*>(&m_stage->ActorAt(0)));
    EXPECT_TRUE(m_stage->ActorAt(0).recordingObjects());
    EXPECT_EQ(m_stage->FindActor("hero").Get(), &node);

    Figure(*m_stage, 1).SetDir(45);
    // Here the direction is 0, which is a real angle and turns the figure from 45 back to 0. With
    // nil for the pairs, just body, weapon and wing are set.
    RunLua("stage:CreateModel(1, '', 0, 1002, 0, 0, nil)");
    EXPECT_THAT(Figure(*m_stage, 1).calls, ElementsAre("body 1002", "weapon 0", "part 6 0"));
    EXPECT_NEAR(Figure(*m_stage, 1).Dir(), 0, 1e-3f);
    EXPECT_EQ(m_stage->ActorAt(1).GetNode().Name(), "B");

    RunLua(R"(stage:ChangeModel(1, 3); stage:ChangeWeapon(1, 4); stage:ChangeWing(1, 5)
              stage:ChangeBodyComponent(1, 2, 6); stage:SetAnimation(1, 9))");
    // The log still holds the calls from CreateModel, so the check asks for these entries among
    // others and does not fix their order.
    EXPECT_THAT(Figure(*m_stage, 1).calls, testing::IsSupersetOf({"body 3", "weapon 4", "part 6 5",
                                                                  "part 2 6", "play 9 leave 0 speed 1"}));
    // With two actors, index 2 is the first one out of range; the error has to name it.
    // SetActiveActor, by contrast, lets such an index pass.
    EXPECT_THAT(ErrorOf("stage:SetAnimation(2, 9)"), testing::HasSubstr("2"));

    RunLua("stage:UseSkill(1, 3, 501, true, {x = 1, y = 0, z = 0}, nil, nil)");
    EXPECT_EQ(m_stage->ActorAt(1).SkillID, 501);
    EXPECT_EQ(m_stage->ActorAt(1).AnimationtorID, 3);
    // The player has no clips, so the logged complaint, which carries the node's name Stage, is
    // the proof that the call arrived.
    m_stage->GetNode().AddComponent<engine::ClipPlayer>();
    RunLua("stage:PlayAnimation('FakeBattle')");
    EXPECT_EQ(m_log.Count("Stage has no clip FakeBattle"), 1) << "the stage's own player was asked";
}

TEST_F(Stage, ActorsCountTheirHandlesAcrossStages) {
    // The counter is shared by the stages and may have moved on before this test, so the
    // expectations are relative to the first handle. Two stages of two actors take first to first
    // + 3.
    const std::int64_t first = m_stage->ActorAt(0).thisHandle;
    EXPECT_GE(first, 1);
    EXPECT_EQ(m_stage->ActorAt(1).thisHandle, first + 1);
    const auto other = MakeStage<MovieStage>("MovieAnimationStage");
    EXPECT_EQ(other->ActorAt(0).thisHandle, first + 2);
    EXPECT_EQ(GameLogic::MovieActor::LastHandle(), first + 3);
    engine::Handle<GameLogic::Creature> found;
    EXPECT_TRUE(other->ActorAt(1).FindEntity(first + 3, found));
    EXPECT_EQ(found.Get(), &other->CreatureAt(1));
}

TEST_F(Stage, ShowingTheStageSwitchesTheWorldCameraAndInputOffUntilItIsReleased) {
    const engine::Handle<engine::Node> root = engine::Node::Create("Rig");
    root->SetTag("MainCameraRoot");
    const engine::Handle<engine::Node> eye = engine::Node::Create("Eye", root);
    eye->SetTag(std::string(engine::Camera::kMainTag));
    const engine::Handle<engine::Camera> world = eye->AddComponent<engine::Camera>();
    const engine::Handle<engine::Camera> own = engine::Node::Create("Own")->AddComponent<engine::Camera>();
    // Switched off beforehand, so that finding it enabled later is the stage's doing.
    own->SetEnabled(false);
    m_stage->StageCamera = own;
    engine::Node::Create("input")->AddComponent<Framework::PlayerInput>();
    const engine::Handle<engine::Node> head_overs = engine::Node::Create("head-overs");
    head_overs->AddComponent<HUDCanvas>();
    const auto touches = [] { return engine::Gestures::On(engine::GestureKind::TouchStart).Size(); };
    // Counted with PlayerInput already listening and before the stage starts, so the drop by one
    // below is that listener leaving.
    const std::size_t subscribed = touches();
    support::RunFrames(1);
    EXPECT_TRUE(m_stage->IsInitialized) << "the stage shows itself when it starts";
    EXPECT_FALSE(world->Enabled());
    EXPECT_TRUE(own->Enabled());
    EXPECT_EQ(touches(), subscribed - 1) << "the player's touches are not heard";
    EXPECT_FALSE(head_overs->ActiveSelf());

    // The second Fini must change nothing: the touch count returns to the baseline and does not go
    // past it.
    RunLua("stage:Fini(); stage:Fini()");
    EXPECT_TRUE(world->Enabled());
    EXPECT_FALSE(own->Enabled());
    EXPECT_EQ(touches(), subscribed);
    EXPECT_TRUE(head_overs->ActiveSelf());
    // After two Init calls a single KillSelf must bring the world camera back, so the calls are
    // not counted against each other.
    RunLua("stage:Init(); stage:Init()");
    EXPECT_FALSE(world->Enabled());
    RunLua("stage:KillSelf()");
    EXPECT_TRUE(world->Enabled());
    EXPECT_FALSE(m_stage);
}

TEST_F(Stage, ThePlateTurnsByItselfUntilASwipeTurnsIt) {
    support::RunFrames(1);
    // The plate turns 2 degrees a frame, so three frames give 6.
    RunLua("stage:SetAutoRotaion(2, true)");
    const float start = PlateYaw();
    support::RunFrames(3);
    EXPECT_NEAR(PlateYaw() - start, 6, 1e-3f);

    // A swipe of 4 at speed 0.5 turns the plate back by 2: from 6 past the start to 4. Had the
    // second call subscribed again, the swipe would count twice and leave 2.
    RunLua("stage:SetRotationSpeed(0.5); stage:SetRotationSpeed(0.5)");
    Raise(engine::GestureKind::Swipe, 4);
    const float swiped = PlateYaw();
    EXPECT_NEAR(swiped - start, 4, 1e-3f) << "turned back by 2, once";
    support::RunFrames(3);
    EXPECT_EQ(PlateYaw(), swiped) << "no turning by itself while swiped";
    Raise(engine::GestureKind::SwipeEnd);
    support::RunFrames(1);
    EXPECT_NEAR(PlateYaw() - swiped, 2, 1e-3f);

    // With the turning off and the swipe handler removed, neither the swipe nor the frames may
    // move the plate.
    RunLua("stage:AutoRotaion(1, false); stage:UnRotationTouch()");
    const float still = PlateYaw();
    Raise(engine::GestureKind::Swipe, 4);
    support::RunFrames(2);
    EXPECT_EQ(PlateYaw(), still);
    RunLua("stage:SetRotation(0, 30, 0); stage:SetPostion(1, 2, 3)");
    EXPECT_NEAR(m_stage->ActorPlane->EulerAngles().y, 30, 1e-3f);
    EXPECT_EQ(m_stage->ActorPlane->LocalPosition(), engine::Vector3(1, 2, 3));
}

TEST_F(Stage, TapsReachTheScriptsOnceWhileEnabled) {
    // The simple tap is enabled twice, yet one tap must add 12 and not 24. The script adds up
    // positions rather than counting, which also shows that the position reaches it.
    RunLua(R"(
        taps, doubles = 0, 0
        stage.OnSimpleTap = function(position) taps = taps + position.x end
        stage.OnDoubleTap = function() doubles = doubles + 1 end
        stage:EnableActorSimpleTab(); stage:EnableActorSimpleTab(); stage:EnableActorDoubleTab()
        stage:EnableTouch(true))");
    EXPECT_TRUE(engine::Gestures::DeliversUiTouches());
    Raise(engine::GestureKind::Tap);
    Raise(engine::GestureKind::DoubleTap);
    EXPECT_EQ(Eval<int>("taps"), 12);
    EXPECT_EQ(Eval<int>("doubles"), 1);
    RunLua("stage:DisbaleActorDoubleTab(); stage:DisbaleActorDoubleTab()");
    Raise(engine::GestureKind::DoubleTap);
    EXPECT_EQ(Eval<int>("doubles"), 1);
    RunLua("stage:DisbaleTouch(); stage:DisbaleActorSimpleTab()");
    Raise(engine::GestureKind::Tap);
    EXPECT_EQ(Eval<int>("taps"), 12);
    EXPECT_FALSE(engine::Gestures::DeliversUiTouches());
}

TEST_F(Stage, HomesAreSetInTriplesAndActorsShownByIndex) {
    // Six numbers make one home for each of the two actors.
    RunLua("stage:SetActorOrgPosition({0, 0, 1, 2, 2, 2})");
    EXPECT_THAT(m_stage->ActorDefaultPosition,
                ElementsAre(engine::Vector3(0, 0, 1), engine::Vector3(2, 2, 2)));
    // Two numbers are not a whole triple, and nine make three homes for two actors.
    for (const char* bad :
         {"stage:SetActorOrgPosition({1, 2})", "stage:SetActorOrgPosition({1, 1, 1, 2, 2, 2, 3, 3, 3})"}) {
        EXPECT_NE(ErrorOf(bad), "") << bad;
    }
    // The rejected lists must leave the homes untouched; the second one would have put (1, 1, 1)
    // here.
    EXPECT_EQ(m_stage->ActorDefaultPosition[0], engine::Vector3(0, 0, 1));

    RunLua("stage:SetActiveActor(1, false); stage:SetActiveActor(5, false); stage:SetActiveActor(-1, false)");
    EXPECT_FALSE(m_stage->ActorAt(1).GetNode().ActiveSelf());
    EXPECT_TRUE(m_stage->ActorAt(0).GetNode().ActiveSelf());
    RunLua("stage:SetActiveActor(1, true)");
    EXPECT_TRUE(m_stage->ActorAt(1).GetNode().ActiveSelf());
}

}  // namespace
}  // namespace stage_testing
