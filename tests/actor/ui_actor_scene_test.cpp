/*
 * Drives the UI showroom, the scene that shows figures, stages and other objects to its own
 * camera, through its C++ methods and then through the Lua statics the scripts call. A test opens
 * the showroom with ShowScene, asks for models, effects, weapons or skills by figure index, and
 * lets Settle finish the loading before it looks at nodes, handles and transforms. Requests made
 * while a body is on its way are kept by the figure and applied on arrival, so the order of
 * ChangeModel, further requests and Settle matters. Expected positions follow from a 16:9 view
 * that is 2 units high at a distance of the square root of 3.
 */
#include "actor/uiscene/ui_actor_scene.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "actions/runtime/action_manager.h"
#include "actor/anim/actor_state_machine_controller.h"
#include "actor/uiscene/ui_actor_camera_lockers.h"
#include "camera/water/water_update.h"
#include "core/loop/game_frame.h"
#include "effects/effect_object.h"
#include "engine/anim/animator.h"
#include "engine/behavior/behavior_tree.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/authored.h"
#include "entity/manager/entity_lookup.h"
#include "graphics/screen/bloom_image_effect.h"
#include "graphics/shaders/shader_helper.h"
#include "scene/loading/scene_default.h"
#include "script/calls/data_prop.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/engine/vectors.h"
#include "ui_scene_fixture.h"

namespace ActorSystem {
namespace {

using engine::Handle;
using engine::Node;
using engine::Vector3;
using SceneMap::SceneDefault;

// Common base of the suites below: it owns a handle to one showroom and wraps the steps they
// share. The handle turns empty when the showroom's node is destroyed, so no test may use it after
// that.
class Showroom : public UISceneFixture {
protected:
    // The fixture base is built before the member, so the arrival mode is already in force when
    // MakeShowroom runs. Warm is the default; ShowroomArrivals passes its parameter instead.
    explicit Showroom(support::Arrival arrival = support::Arrival::Warm)
        : UISceneFixture(arrival), showroom(MakeShowroom()) {}

    // Both accessors dereference without a check, so they hold as long as the showroom and its
    // stage exist.
    UIActorGround& Ground() const { return *showroom->Stage(); }
    engine::Camera& Camera() const { return *showroom->GetUIActorCamera(); }

    /// Figure 0 of model 100, in the middle of a view pitched by 30 degrees.
    UIActorPlayer& ShowFigure(int index = 0, int model = 100) {
        // Opens the scene on each call, which puts the background back to 0 and the pitch to 30.
        // Figures shown earlier under other indexes stay, so a test can call this twice to get two
        // figures.
        showroom->ShowScene(0, 30, 0.5f, 0.5f, 1, false);
        showroom->ChangeModel(index, model, 1, 0, 0, 0, 1, 0, 0);
        // The body has to be in place before the reference is handed out, because callers go
        // straight on to GetActor() and its parts.
        Settle();
        return *showroom->Player(index);
    }

    Handle<UIActorScene> showroom;
};

// The tree is reached through a node named AnimationRoot, as nothing else passes it to the
// showroom. The variable Select has to be declared in the tree for the chosen role to be read back
// from it.
TEST_F(Showroom, TheRoleAnimationStartsTheRootsTreeWithTheRoleOneUp) {
    // No AnimationRoot exists yet, so this call has nothing to start and must simply return.
    showroom->PlayCreateRoleAnimation(1);
    const auto tree = Node::Create("AnimationRoot")->AddComponent<engine::BehaviorTree>();
    const nlohmann::json document = nlohmann::json::parse(
        R"({"variables": [{"name": "Select", "type": "int"}], "root": {"task": "Idle"}})");
    tree->SetTreeAsset(engine::BehaviorTreeAsset::Read(engine::Authored(document, "role.tree"), "role"));
    showroom->PlayCreateRoleAnimation(2);
    EXPECT_TRUE(tree->IsRunning());
    // Select holds the role plus one: role 2 gives 3.
    EXPECT_EQ(tree->GetVariable("Select")->Get(), engine::Value(3));
}

// Checks CalculateActorPosition alone, without figures. Offsets here count in half views: 1 in x
// is the right edge, half the view width away from the middle.
TEST_F(Showroom, TheStagePutsAPointWhereItShowsAtTheAskedFractionOfTheView) {
    struct Case {
        float pitch;
        Vector3 anchor;
        Vector3 at;
        Vector3 expected;
    };
    // The square root of 3. At this distance the half height of the view is 1 and, at 16:9, the
    // half width is 16/9, which is why an offset of 1 lands at x = 16/9.
    const float distance = 1.7320508f;
    for (const Case& c : {
             // With a pitch of 30 the same distance is split by the angle: y = -1.732 * sin 30 =
             // -0.866 and z = 1.732 * cos 30 = 1.5. In the last case the x values add up, 0.5 +
             // 0.5 = 1, while the z values multiply, 1 * 2 = 2. That halves both the distance and
             // the half width, so x is 1 * (16/9) / 2.
             Case{0, {0, 0, 1}, {0, 0, 1}, {0, 0, distance}},
             Case{0, {0, 0, 1}, {1, 0, 1}, {16.0f / 9, 0, distance}},
             Case{30, {0, 0, 1}, {0, 0, 1}, {0, -0.8660254f, 1.5f}},
             // Twice the zoom, half the distance.
             Case{30, {0, 0, 2}, {0, 0, 1}, {0, -0.4330127f, 0.75f}},
             Case{0, {0.5f, 0, 1}, {0.5f, 0, 2}, {16.0f / 9 / 2, 0, distance / 2}},
         }) {
        // The anchor and pitch set here are kept by the stage and enter the next calculation, so
        // this has to come before CalculateActorPosition. It also turns the stage itself, which
        // the last check of the loop reads.
        Ground().SetCameraPara(c.pitch, c.anchor);
        support::ExpectNear(Ground().CalculateActorPosition(c.at.x, c.at.y, c.at.z), c.expected);
        support::ExpectNear(Ground().GetTransform().LocalEulerAngles(), {c.pitch, 0, 0});
    }
}

// Follows one figure from the asked anchor to the place where the camera sees it, so an error in
// either the placement or the camera's pose shows up.
TEST_F(Showroom, AFigureShowsAtItsAnchorAndOffsetThroughTheShowroomCamera) {
    UIActorPlayer& figure = ShowFigure();
    EXPECT_EQ(figure.GetNode().Name(), "UIPlayer0");
    EXPECT_EQ(figure.GetNode().Parent().Get(), showroom->ActorRoot());
    support::ExpectNear(figure.GetTransform().LocalPosition(), {0, -0.8660254f, 1.5f});
    // Viewport x and y run from 0 to 1, so 0.5 is the middle; z is the distance from the camera,
    // again the square root of 3.
    support::ExpectNear(Camera().WorldToViewportPoint(figure.GetTransform().Position()),
                        {0.5f, 0.5f, 1.7320508f});

    // ChangeModel takes its offset as a fraction of the whole view, so 0.25 moves the figure from
    // 0.5 to 0.75 in viewport x.
    showroom->ChangeModel(0, 100, 1, 0, 0.25f, 0, 1, 0, 0);
    const Vector3 seen = Camera().WorldToViewportPoint(figure.GetTransform().Position());
    EXPECT_NEAR(seen.x, 0.75f, 1e-5f);
    EXPECT_NEAR(seen.y, 0.5f, 1e-5f);

    // A new pitch holds from the next placement on.
    const Vector3 placed = figure.GetTransform().LocalPosition();
    showroom->SetCameraAngleX(0);
    support::ExpectNear(figure.GetTransform().LocalPosition(), placed);
    showroom->ChangeModel(0, 100, 1, 0, 0.25f, 0, 1, 0, 0);
    // At pitch 0 the whole view is 2 * 16/9 wide, and a quarter of it is 16/9 / 2. Height and
    // depth show no trace of the old pitch any more.
    support::ExpectNear(figure.GetTransform().LocalPosition(), {16.0f / 9 / 2, 0, 1.7320508f});
}

// Walks one showroom through its visible states in order; later steps rely on what earlier ones
// left, such as background 1 being current.
TEST_F(Showroom, ShowingAndHidingSwitchesTheCameraModeBackgroundsLightsAndFigures) {
    EXPECT_FALSE(showroom->Stage()->GetNode().ActiveSelf()) << "the showroom starts hidden";
    showroom->ShowScene(1, 0, 0.5f, 0.5f, 1, false);
    EXPECT_TRUE(showroom->LightRoot()->ActiveSelf());
    // With a background shown the camera clears to a colour at depth 3. Without one it clears
    // depth alone and moves to depth 50, so what was drawn before it stays visible behind the
    // figures.
    EXPECT_EQ(Camera().GetClearMode(), engine::ClearMode::Color);
    EXPECT_EQ(Camera().Depth(), 3);
    EXPECT_FALSE(showroom->GetBackGroundObj(0)->ActiveSelf());
    EXPECT_TRUE(showroom->GetBackGroundObj(1)->ActiveSelf());

    // An index outside the list hides the current one and shows none.
    Ground().ShowSceneBack(true, 5);
    EXPECT_FALSE(showroom->GetBackGroundObj(1)->ActiveSelf());
    // The current index is still 1, although no background is visible, because the index outside
    // the list is not taken over.
    EXPECT_EQ(Ground().CurrentBackIndex(), 1);
    EXPECT_FALSE(showroom->GetBackGroundObj(3));
    Ground().ShowSceneBack(false, 2);
    EXPECT_EQ(Camera().GetClearMode(), engine::ClearMode::DepthOnly);
    EXPECT_EQ(Camera().Depth(), 50);

    // The offset moves the child named 3DBackGround and leaves the background object at its
    // origin. The call with index 7 further down names no background and must pass without effect.
    showroom->SetBackGroundOffset(1, 0, 2, 0);
    support::ExpectNear(
        showroom->GetBackGroundObj(1)->FindChild("3DBackGround")->GetTransform().LocalPosition(), {0, 2, 0});
    support::ExpectNear(showroom->GetBackGroundObj(1)->GetTransform().LocalPosition(), {0, 0, 0});
    showroom->SetBackGroundOffset(7, 1, 1, 1);

    ShowFigure(0);
    ShowFigure(1, 101);
    showroom->HideScene();
    EXPECT_FALSE(showroom->Stage()->GetNode().ActiveSelf());
    EXPECT_FALSE(showroom->LightRoot()->ActiveSelf());
    // Hiding keeps the figures: both still count, but they are inactive through their parents,
    // which is why ActiveInHierarchy is asked and not ActiveSelf.
    EXPECT_EQ(showroom->PlayerCount(), 2);
    EXPECT_FALSE(showroom->Player(1)->GetActor()->GetNode().ActiveInHierarchy());

    // Hidden by layer and shown again on the 3D-GUI layer by the next change.
    showroom->HideByLayer(1, true);
    // Looks the body up anew on each call, so the answer reflects the current actor and its
    // current layer.
    const auto body_layer = [&] {
        return showroom->Player(1)->GetActor()->FindNode("Figure/Body")->GetNode().Layer();
    };
    EXPECT_EQ(body_layer(), SceneDefault::LAYER_DEFAULT);
    showroom->HideByLayer(1, false);
    EXPECT_EQ(body_layer(), SceneDefault::LAYER_OUTUI);
    showroom->ChangeModel(1, 101, 1, 0, 0, 0, 1, 0, 0);
    EXPECT_EQ(body_layer(), SceneDefault::LAYER_3DGUI);
    EXPECT_TRUE(showroom->Player(1)->GetActor()->GetNode().ActiveInHierarchy());

    showroom->ShowScene(0, 0, 0.5f, 0.5f, 1, false);
    showroom->DestoryModelAndHide({});
    EXPECT_FALSE(showroom->Stage()->GetNode().ActiveSelf()) << "an empty list only hides";
    EXPECT_EQ(showroom->PlayerCount(), 2);
    // A handle is kept instead of a reference so that the figure's end can be observed: it reads
    // as empty once the node is destroyed.
    const Handle<UIActorPlayer> gone = showroom->Player(0);
    // Index 9 has no figure and is passed over, while 0 is removed, so one of two figures remains.
    // A frame runs before the handle is checked to let the destruction take place.
    showroom->DestoryModelAndHide({0, 9});
    support::RunFrames(1);
    EXPECT_FALSE(gone);
    EXPECT_EQ(showroom->Player(0), nullptr);
    EXPECT_EQ(showroom->PlayerCount(), 1);
}

// Runs its test once with bodies at hand and once with bodies that come later, so the outcome must
// not depend on when loading finishes.
class ShowroomArrivals : public Showroom, public testing::WithParamInterface<support::Arrival> {
protected:
    ShowroomArrivals() : Showroom(GetParam()) {}
};

// Requests pile up on a figure before Settle and must all hold afterwards. The second half then
// replaces buff, effect and model on the loaded figure.
TEST_P(ShowroomArrivals, WhatWaitsForTheBodyIsAppliedWhenItComes) {
    showroom->ShowScene(0, 0, 0.5f, 0.5f, 1, false);
    showroom->ChangeModel(0, 100, 1, 1, 0, 0, 1, 0, 0.5f);
    UIActorPlayer& figure = *showroom->Player(0);
    // Two requests for the same hard point differ in their offset, (0, 0, 0) and (0, 1, 0), so the
    // local position tells later which one was played.
    showroom->PlayActorEffect(0, "HP_HEAD", 5, {0, 0, 0});
    showroom->PlayActorEffect(0, "HP_HEAD", 5, {0, 1, 0});
    // The same model again while its body is on the way: the effects still wait for their hard point.
    showroom->ChangeModel(0, 100, 1, 1, 0, 0, 1, 0, 0.5f);
    showroom->AddBuff(0, 7);
    showroom->UseSkill(0, 601);
    Settle();
    ASSERT_TRUE(figure.BodyLoaded());
    Actor& actor = *figure.GetActor();
    EXPECT_EQ(actor.CurrentAnimationID(), 1);
    // Handles count up from 0 as buffs are applied. Buff 7 has been applied once, even though the
    // model was asked for twice.
    EXPECT_EQ(figure.BuffHandle(), 0);
    const Handle<Node> effect = figure.GetEffect("HP_HEAD");
    ASSERT_TRUE(effect) << "only the second request for a hard point plays";
    EXPECT_EQ(effect->GetTransform().Parent()->GetNode().Name(), "HP_HEAD");
    support::ExpectNear(effect->GetTransform().LocalPosition(), {0, 1, 0});
    EXPECT_TRUE(figure.CheckSkillIsRunning());
    // The skill runs, yet the stored id is back at -1: the waiting request was used up when the
    // body came and cannot start a second time.
    EXPECT_EQ(figure.mSkillID, -1);

    // A second buff takes the next handle; a second effect at the point ends the first.
    showroom->AddBuff(0, 8);
    EXPECT_EQ(figure.BuffHandle(), 1);
    // The handle number is noted before the next effect takes over the hard point, as the figure
    // can no longer name the old effect afterwards.
    const int first_effect = figure.EffectHandle("HP_HEAD");
    showroom->PlayActorEffect(0, "HP_HEAD", 5, {0, 0, 0});
    engine::Handle<GameEffects::EffectObjectBase> found;
    EXPECT_FALSE(m_effects->FindEffect(first_effect, found));
    EXPECT_NE(figure.EffectHandle("HP_HEAD"), first_effect);

    // The same model loads nothing; another one starts from a fresh display creature.
    const int figures = SpawnedFigures();
    const Handle<Actor> first = figure.GetActor();
    showroom->ChangeModel(0, 100, 1, 0, 0, 0, 1, 0, 0);
    EXPECT_EQ(figure.GetActor(), first.Get());
    EXPECT_EQ(SpawnedFigures(), figures);
    showroom->ChangeModel(0, 101, 1, 1, 0, 0, 1, 0, 0);
    EXPECT_FALSE(first) << "the shown model goes at once";
    Settle();
    ASSERT_TRUE(figure.BodyLoaded());
    EXPECT_EQ(figure.GetActor()->CurrentAnimationID(), 1);
    EXPECT_EQ(figure.BuffID(), 8) << "the buff is carried over to the new body";
    // Handles 0 and 1 went to buffs 7 and 8 on the old body, so applying buff 8 again on the new
    // body yields 2 or more.
    EXPECT_GE(figure.BuffHandle(), 2);
    EXPECT_EQ(figure.GetActor()->GetNode().Parent()->Name(), "ActorRoot");
}

INSTANTIATE_TEST_SUITE_P(, ShowroomArrivals, testing::Values(support::Arrival::Warm, support::Arrival::Cold));

// The weapon's row decides the hand: weapon 7 belongs on HP_RH. Id 0 stands for no weapon and
// removes, whereas an id without a row, 99, leaves the hand as it was.
TEST_F(Showroom, WeaponsGoOnTheHandTheirRowNamesAndNoWeaponTakesBothAway) {
    UIActorPlayer& figure = ShowFigure();
    showroom->LoadWeapon(0, 7);
    Settle();
    EXPECT_EQ(figure.GetActor()->GetAttachmentID("HP_RH"), 7);
    // Cleaned up and shown again, the figure keeps its parts hidden until its model is asked for again.
    const auto sword = [&] {
        return figure.GetActor()->ModelBuilder()->GetAttachment(eBodyParts::HP_RH)->State();
    };
    showroom->UIActorShow(0, false);
    showroom->UIActorShow(0, true);
    EXPECT_EQ(sword(), AttachmentState::eHide);
    showroom->ChangeModel(0, 100, 1, 0, 0, 0, 1, 0, 0);
    EXPECT_NE(sword(), AttachmentState::eHide);
    showroom->LoadWeapon(0, 99);
    Settle();
    EXPECT_EQ(figure.GetActor()->GetAttachmentID("HP_RH"), 7) << "a weapon without a row changes nothing";
    showroom->LoadWeapon(0, 0);
    Settle();
    EXPECT_NE(figure.GetActor()->GetAttachmentID("HP_RH"), 7);
    EXPECT_NE(figure.GetActor()->GetAttachmentID("HP_LH"), 8);
}

// UseSkillAlone ignores a repeat while the skill's behaviour is still running. The action
// manager's EnableTime serves as the witness: it changes when the skill starts anew and stays
// equal when the request is ignored.
TEST_F(Showroom, ASkillAloneIsNotRestartedWithinItsBehaviourTime) {
    UIActorPlayer& figure = ShowFigure();
    showroom->UseSkillAlone(0, 601);
    ASSERT_TRUE(figure.CheckSkillBehaviorTreeRuning());
    const auto& manager = *figure.GetActor()->GetNode().GetComponent<ActionSystem::ActionManager>();
    const float started = manager.EnableTime;
    // Half a second in, the behaviour still runs; after 2 more seconds, 2.5 in total, it has
    // ended. The behaviour's length has to stay between those two times for the checks to hold.
    support::RunFor(0.5);
    showroom->UseSkillAlone(0, 601);
    EXPECT_EQ(manager.EnableTime, started);
    support::RunFor(2);
    EXPECT_FALSE(figure.CheckSkillBehaviorTreeRuning());
    showroom->UseSkillAlone(0, 601);
    EXPECT_GT(manager.EnableTime, started);

    // The skill's action row is looked for along with its own.
    {
        // The capture lives in its own block so that it collects warnings from this one call. The
        // missing action row is reported, but the skill plays all the same.
        const support::LogCapture log;
        showroom->UseSkillAlone(0, 603);
        EXPECT_THAT(log.Warnings(), testing::Contains("no row 9 in skillaction"));
        EXPECT_TRUE(figure.CheckSkillIsRunning());
    }

    // Hiding stops the preview; a skill without a behaviour plays nothing.
    showroom->UIActorShow(0, false);
    EXPECT_FALSE(figure.CheckSkillIsRunning());
    showroom->UseSkillAlone(0, 602);
    // -1 means that no skill is waiting, so the request for 602 was dropped and not stored for
    // later.
    EXPECT_EQ(figure.mSkillID, -1);
}

// Swipes reach figures through the global gesture event, not through a call on the showroom, so a
// test raises one by hand.
TEST_F(Showroom, AFigureTurnsBySwipesOnlyWhileItHasASpeed) {
    UIActorPlayer& figure = ShowFigure();
    showroom->SetRotate(0, {0, 0, 0});
    // Rotations are given relative to a figure that faces the camera: zero becomes a yaw of 180.
    support::ExpectNear(figure.GetTransform().LocalEulerAngles(), {0, 180, 0});
    engine::Gesture swipe;
    swipe.swipe_vector = {10, 0};
    showroom->SetRotateSpeed(0, 3);
    engine::Gestures::On(engine::GestureKind::Swipe).Raise(swipe);
    // The yaw falls by swipe length times speed: 180 - 10 * 3 = 150.
    support::ExpectNear(figure.GetTransform().LocalEulerAngles(), {0, 150, 0});
    showroom->SetRotateSpeed(0, 0);
    engine::Gestures::On(engine::GestureKind::Swipe).Raise(swipe);
    support::ExpectNear(figure.GetTransform().LocalEulerAngles(), {0, 150, 0});
    // A placement undoes the swipe.
    showroom->ChangeModel(0, 100, 1, 0, 0, 0, 1, 0, 0);
    support::ExpectNear(figure.GetTransform().LocalEulerAngles(), {0, 180, 0});
}

// Covers the line's points, their following of the figure from frame to frame, and the conversion
// of an effect's position for the UI camera.
TEST_F(Showroom, TheLineFollowsTheFigureEffectsAtItsNamedHardPoints) {
    UIActorPlayer& figure = ShowFigure();
    showroom->PlayActorEffect(0, "HP_HEAD", 5, {0, 0, 0});
    // The table has two entries at keys 1 and 3, and the line reads keys 1 up to the count, 2. Key
    // 2 is absent and gives an empty name, and HP_FOOT at key 3 is not reached. An empty name has
    // no effect to follow, so its point lies at the origin.
    Lua::DataProp names;
    names.Add(1, std::string("HP_HEAD"));
    names.Add(3, std::string("HP_FOOT"));
    showroom->SetLineRendererByHP(0, names);
    EXPECT_THAT(showroom->LineHardPoints(), testing::ElementsAre("HP_HEAD", ""));
    const engine::LineRenderer& line = *showroom->lineRenderer;
    ASSERT_EQ(line.PointCount(), 2);
    support::ExpectNear(line.Point(0), figure.GetEffect("HP_HEAD")->GetTransform().Position());
    support::ExpectNear(line.Point(1), {0, 0, 0});

    const Vector3 before = line.Point(0);
    figure.GetTransform().SetLocalPosition(figure.GetTransform().LocalPosition() + Vector3(1, 2, 3));
    // Points are refreshed by the frame update, so moving the figure has no influence on the line
    // until a frame has run.
    support::RunFrames(1);
    // The body's animation moves the point a little as well.
    EXPECT_NEAR(glm::distance(line.Point(0), before + Vector3(1, 2, 3)), 0, 0.05f);
    EXPECT_EQ(showroom->GetEffectPosByHP(0, "HP_HEAD"), Vector3(0)) << "no UI camera";
    const Handle<Node> ui = Node::Create("UICamera");
    // Placed away from the showroom on purpose of the check: the two cameras agree on a screen
    // point only if the position really went through the screen and was not copied from world
    // space.
    ui->GetTransform().SetPosition({100, 0, -10});
    const Handle<engine::Camera> ui_camera = ui->AddComponent<engine::Camera>();
    ui_camera->SetOrthographic(true);
    GameCore::GameFrame::SetUICamera(ui_camera);
    // The UI sees the point where the showroom camera sees the effect.
    const Vector3 over = showroom->GetEffectPosByHP(0, "HP_HEAD");
    const Vector3 seen = Camera().WorldToScreenPoint(figure.GetEffect("HP_HEAD")->GetTransform().Position());
    const Vector3 seen_by_ui = ui_camera->WorldToScreenPoint(over);
    EXPECT_NEAR(seen_by_ui.x, seen.x, 0.01f);
    EXPECT_NEAR(seen_by_ui.y, seen.y, 0.01f);
    // The zero vector is the answer whenever no position can be given: no UI camera above, no
    // effect at HP_FOOT here, and no figure 4 below.
    EXPECT_EQ(showroom->GetEffectPosByHP(0, "HP_FOOT"), Vector3(0));
    EXPECT_EQ(showroom->GetEffectPosByHP(4, "HP_HEAD"), Vector3(0));

    showroom->EnableLineRenderer(false);
    EXPECT_FALSE(line.Enabled());
}

// The second identical request arrives before the first has loaded and must not add a second
// instance, which the child count of 1 shows.
TEST_F(Showroom, OtherObjectsLoadOnceByNameAndStandBesideTheAnchor) {
    showroom->ShowScene(0, 0, 0.5f, 0.5f, 1, false);
    showroom->ChangeOther(2, "stage.ab", {0.5f, 0, 1}, {0, 90, 0});
    showroom->ChangeOther(2, "stage.ab", {0.5f, 0, 1}, {0, 90, 0});
    Settle();
    UIActorOther& other = *showroom->Other(2);
    EXPECT_EQ(other.GetNode().Name(), "UIOther2");
    ASSERT_TRUE(other.Instance());
    EXPECT_EQ(other.GetNode().ChildCount(), 1);
    // Offsets of other objects count in half views, unlike those of ChangeModel: 0.5 times the
    // half width 16/9 gives the same place that 0.25 gives a figure.
    support::ExpectNear(other.GetTransform().LocalPosition(), {16.0f / 9 / 2, 0, 1.7320508f});
    support::ExpectNear(other.GetTransform().LocalEulerAngles(), {0, 90, 0});
    // An empty name hides the instance and keeps it, so Instance() can still be dereferenced on
    // the next line.
    other.SetObject("");
    EXPECT_FALSE(other.Instance()->ActiveSelf());
    showroom->_ClearOthers();
    EXPECT_EQ(showroom->OtherCount(), 0);
}

// A figure's stage is a sibling under the actor root and not a child of the figure, yet it hides
// together with it. Asking for the same name again switches the kept node back on, within the call
// and without Settle.
TEST_F(Showroom, AFigureStageLoadsOnceAndShowsAgainWithoutLoading) {
    UIActorPlayer& figure = ShowFigure();
    showroom->SetStage(0, "stage.ab");
    Settle();
    const Handle<Node> stage = figure.StageObject();
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->Parent().Get(), showroom->ActorRoot());
    support::ExpectNear(stage->GetTransform().Position(), figure.GetTransform().Position());
    showroom->UIActorShow(0, false);
    EXPECT_FALSE(stage->ActiveSelf());
    showroom->SetStage(0, "stage.ab");
    EXPECT_TRUE(stage->ActiveSelf());
    EXPECT_EQ(figure.StageObject(), stage.Get());
    showroom->DestoryStage({0});
    EXPECT_FALSE(figure.StageObject());
}

TEST_F(Showroom, AFigureStageDrawsItsActiveCanvasesWithTheShowroomCamera) {
    // The bundle holds one active canvas and one inactive one beside each other, under a root with
    // UIActorUIStage, so the same load shows which of them gets the camera and the UIBottom layer.
    AddBundle("deco.ab", {{"deco.template", R"({"name": "Deco", "components": [{"type": "UIActorUIStage"}],
        "children": [{"name": "Board", "components": [{"type": "Canvas"}]},
                     {"name": "Off", "active": false, "components": [{"type": "Canvas"}]}]})"}},
              support::Arrival::Warm);
    UIActorPlayer& figure = ShowFigure();
    showroom->SetStage(0, "deco.ab");
    Settle();
    ASSERT_TRUE(figure.StageObject());
    const Handle<engine::Canvas> board =
        figure.StageObject()->FindChild("Board")->GetComponent<engine::Canvas>();
    EXPECT_EQ(board->WorldCamera(), showroom->GetUIActorCamera());
    EXPECT_EQ(board->SortingLayerName(), "UIBottom");
    const Handle<engine::Canvas> off = figure.StageObject()->FindChild("Off")->GetComponent<engine::Canvas>();
    EXPECT_FALSE(off->WorldCamera());
    EXPECT_NE(off->SortingLayerName(), "UIBottom");
}

// Effects noted with the figure's entity world belong to that world, and clearing it ends them.
// The effect is made directly through the effect manager, so SaveEffectResoure is its sole link to
// the figure.
TEST_F(Showroom, ClearingAFigureWorldStopsWhatItsPreviewsMade) {
    UIActorPlayer& figure = ShowFigure();
    const int effect = m_effects
                           ->PlayEffect(5, 0, 0, GameEffects::eParticleLifeEndEvent::eDestroy, {}, true,
                                        GameEffects::GameEffectMgr::Priority::eMid)
                           ->Handle();
    figure.EntityWorld()->SaveEffectResoure(effect);
    showroom->ClearUIActorRes(0);
    engine::Handle<GameEffects::EffectObjectBase> found;
    EXPECT_FALSE(m_effects->FindEffect(effect, found));
}

// Three ways for a locker to get its camera: one set on it beforehand, the showroom's when it has
// none, and one named by a CameraRef on its parent.
TEST_F(Showroom, LockersFaceTheTemplateCameraOrTheShowroomCamera) {
    ShowFigure();
    const Handle<Node> given_camera = Node::Create("Given");
    given_camera->GetTransform().SetEulerAngles({0, 40, 0});
    const Handle<UIActorCameraLookAtXZLocker> preset =
        Node::Create("Preset")->AddComponent<UIActorCameraLookAtXZLocker>();
    preset->mCamera = given_camera->AddComponent<engine::Camera>();
    // The locker takes the camera's yaw and adds this offset: 40 + 5 = 45. The free locker has the
    // showroom camera's 70 as it is, as that camera turns with the stage.
    preset->AngleOffset = 5;
    const Handle<UIActorCameraLookAtXZLocker> free =
        Node::Create("Free")->AddComponent<UIActorCameraLookAtXZLocker>();
    Ground().GetTransform().SetLocalEulerAngles({0, 70, 0});
    support::RunFrames(2);
    EXPECT_EQ(preset->SettledCamera(), preset->mCamera.Get());
    support::ExpectNear(preset->GetTransform().EulerAngles(), {0, 45, 0});
    EXPECT_EQ(free->SettledCamera(), showroom->GetUIActorCamera().Get());
    support::ExpectNear(free->GetTransform().EulerAngles(), {0, 70, 0});

    // A camera reference above a locker names its camera.
    const Handle<Node> holder = Node::Create("Holder");
    holder->AddComponent<CameraRef>()->m_refCamera = preset->mCamera;
    const Handle<UIActorCameraLookAtXZLocker> referred =
        Node::Create("Referred", holder)->AddComponent<UIActorCameraLookAtXZLocker>();
    support::RunFrames(1);
    EXPECT_EQ(referred->SettledCamera(), preset->mCamera.Get());
}

// Adds a Lua state to the showroom. RunLua goes through the script bindings, and the effect is
// then read from the C++ objects.
class ShowroomScripts : public Showroom, public support::LuaSandbox {};

// Argument forms that scripts use are mixed here on purpose of coverage: plain numbers for
// SetRotate, a table of effect ids, the Instance object, and nil where a list is expected.
TEST_F(ShowroomScripts, TheScriptsDriveTheShowroomThroughItsStatics) {
    RunLua(R"(
        UIActorScene.ShowScene(0, 30, 0.5, 0.5, 1, false)
        UIActorScene.ChangeModel(3, 100, 7, 0, 1, 0, 0, 1, 0)
        UIActorScene.SetRotate(3, 0, 10, 0)
        UIActorScene.AddBuff(3, 7)
        UIActorScene.PlayActorRootEffect(3, {5, 6})
        camera = UIActorScene.Instance:GetUIActorCamera()
        UIActorScene.DestoryStage(nil)
    )");
    Settle();
    UIActorPlayer& figure = *showroom->Player(3);
    EXPECT_EQ(figure.GetNode().Name(), "UIPlayer3");
    EXPECT_EQ(figure.GetActor()->GetAttachmentID("HP_RH"), 7);
    // The given yaw of 10 is added to the facing yaw: 180 + 10 = 190.
    support::ExpectNear(figure.GetTransform().LocalEulerAngles(), {0, 190, 0});
    EXPECT_EQ(figure.BuffHandle(), 0);
    EXPECT_EQ(figure.RootEffectHandles().size(), 1) << "effect 6 has no row";
    EXPECT_EQ(figure.EffectRoot()->ChildCount(), 1);

    // A nil name hides, as the empty one does.
    RunLua(R"(UIActorScene.ChangeModel(3, 100, 7, 0, 0, 1, 0, 0, 1, 0, "stage.ab"))");
    Settle();
    const Handle<Node> stage = figure.StageObject();
    ASSERT_TRUE(stage);
    RunLua(R"(
        UIActorScene.SetStage(3, nil)
        UIActorScene.ChangeOther(1, nil, {x = 0, y = 0, z = 1}, {x = 0, y = 0, z = 0})
    )");
    EXPECT_FALSE(stage->ActiveSelf());
    // The object itself is created even for a nil name; it just has no instance to show.
    ASSERT_TRUE(showroom->Other(1));
    EXPECT_FALSE(showroom->Other(1)->Instance());
    RunLua(R"(
        UIActorScene.ChangeModelAndPlaySkill(3, 100, 0, 0, 0, 0, 1, 0, 601)
        UIActorScene.DestoryModelAndHide({3})
    )");
    EXPECT_EQ(showroom->PlayerCount(), 0);
    // Once the showroom has been destroyed and a frame has passed, the statics have no instance to
    // act on, and the script gets an error instead of a silent no-op.
    showroom->GetNode().SetActive(false);
    engine::Destroy(&showroom->GetNode());
    support::RunFrames(1);
    EXPECT_THROW(RunLua("UIActorScene.HideScene()"), std::exception);
}

TEST_F(ShowroomScripts, TheScriptsSetTheShowroomsCameraBackgroundsAndFields) {
    RunLua(R"(
        UIActorScene.ShowScene(1, 0, 0.5, 0.5, 1, false)
        UIActorScene.SetCameraAngleX(25)
        UIActorScene.SetCameraFOV(40)
        UIActorScene.SetBackGroundOffset(1, 0, 2, 0)
        UIActorScene.ShowActor(false)
        UIActorScene.Instance.rendererLOD = 7
        UIActorScene.Instance.isShowLine = true)");
    support::ExpectNear(Ground().GetTransform().LocalEulerAngles(), {25, 0, 0});
    EXPECT_FLOAT_EQ(Camera().FieldOfView(), 40);
    support::ExpectNear(
        showroom->GetBackGroundObj(1)->FindChild("3DBackGround")->GetTransform().LocalPosition(), {0, 2, 0});
    // The node is handed to Lua so that the script can compare it with what the static returns,
    // which tests identity and not merely that something came back.
    SetGlobal("background", showroom->GetBackGroundObj(1));
    EXPECT_TRUE(Eval<bool>("UIActorScene.GetBackGroundObj(1) == background"));
    EXPECT_TRUE(Eval<bool>("UIActorScene.GetBackGroundObj(3) == nil"));
    EXPECT_FALSE(showroom->ActorRoot()->ActiveSelf());
    EXPECT_EQ(std::pair(showroom->rendererLOD, showroom->isShowLine), std::pair(7, true));
    // Reads both fields back through Lua in a single string; the number has to print as 7 and the
    // flag as true.
    EXPECT_EQ(
        Eval<std::string>("UIActorScene.Instance.rendererLOD .. tostring(UIActorScene.Instance.isShowLine)"),
        "7true");
    RunLua("UIActorScene.ShowActor(true)");
    EXPECT_TRUE(showroom->ActorRoot()->ActiveSelf());
}

// Covers the statics that act on one loaded figure; SetRotate is given a table with x, y and z
// here instead of three numbers.
TEST_F(ShowroomScripts, TheScriptsArmTurnHideAndRelayerAFigure) {
    UIActorPlayer& figure = ShowFigure();
    RunLua("UIActorScene.LoadWeapon(0, 7)");
    Settle();
    EXPECT_EQ(figure.GetActor()->GetAttachmentID("HP_RH"), 7);

    RunLua("UIActorScene.SetRotate(0, {x = 0, y = 0, z = 0})  UIActorScene.SetRotateSpeed(0, 3)");
    engine::Gesture swipe;
    swipe.swipe_vector = {10, 0};
    engine::Gestures::On(engine::GestureKind::Swipe).Raise(swipe);
    support::ExpectNear(figure.GetTransform().LocalEulerAngles(), {0, 150, 0});
    RunLua("UIActorScene.EnableRotation(0, false)");
    // The speed of 3 is still set, so an unchanged yaw shows that EnableRotation alone stops the
    // turning.
    engine::Gestures::On(engine::GestureKind::Swipe).Raise(swipe);
    // Turning is off.
    support::ExpectNear(figure.GetTransform().LocalEulerAngles(), {0, 150, 0});

    RunLua("UIActorScene.UseSkillAlone(0, 601)");
    EXPECT_TRUE(figure.CheckSkillBehaviorTreeRuning());
    RunLua("UIActorScene.UIActorShow(0, false)");
    EXPECT_FALSE(figure.CheckSkillIsRunning());

    const auto body_layer = [&] { return figure.GetActor()->FindNode("Figure/Body")->GetNode().Layer(); };
    // True hides here, while in HideByIndex further down true shows: that flag is the active state
    // itself. HideOther reads its flag the same way as HideByIndex.
    RunLua("UIActorScene.HideByLayer(0, true)");
    EXPECT_EQ(body_layer(), SceneDefault::LAYER_DEFAULT);
    RunLua("UIActorScene.HideByLayer(0, false)");
    EXPECT_EQ(body_layer(), SceneDefault::LAYER_OUTUI);

    RunLua("UIActorScene.HideByIndex(0, false)");
    EXPECT_FALSE(figure.GetNode().ActiveSelf());
    RunLua("UIActorScene.HideByIndex(0, true)");
    EXPECT_TRUE(figure.GetNode().ActiveSelf());
}

// Each addition is first proven present before it is removed, as an empty result would otherwise
// say nothing about the removal.
TEST_F(ShowroomScripts, TheScriptsTakeAFiguresBuffAndEffectsAwayAgain) {
    UIActorPlayer& figure = ShowFigure();
    RunLua("UIActorScene.AddBuff(0, 3)  UIActorScene.PlayActorRootEffect(0, {5})");
    Settle();
    ASSERT_EQ(figure.BuffID(), 3);
    ASSERT_EQ(figure.RootEffectHandles().size(), 1u);
    RunLua("UIActorScene.RemoveBuff(0)  UIActorScene.RemoveActorRootEffect(0)");
    // -1 is the id of a figure without a buff.
    EXPECT_EQ(figure.BuffID(), -1);
    EXPECT_TRUE(figure.RootEffectHandles().empty());

    RunLua("UIActorScene.PlayActorEffect(0, 'HP_RH', 5, 0, 0, 0)");
    Settle();
    ASSERT_TRUE(figure.GetEffect("HP_RH"));
    RunLua("UIActorScene.StopActorEffect(0, 'HP_RH')");
    EXPECT_FALSE(figure.GetEffect("HP_RH"));
    // The effect is played again so that RemoveAllActorEffect, which takes no hard point, has
    // something to remove.
    RunLua("UIActorScene.PlayActorEffect(0, 'HP_RH', 5, 0, 0, 0)");
    Settle();
    ASSERT_TRUE(figure.GetEffect("HP_RH"));
    RunLua("UIActorScene.RemoveAllActorEffect(0)");
    EXPECT_FALSE(figure.GetEffect("HP_RH"));
}

// Clears once through the static and once through the instance method; a new object is loaded in
// between, since the first call leaves none.
TEST_F(ShowroomScripts, TheScriptsHideAndClearTheOtherObjects) {
    showroom->ShowScene(0, 30, 0.5f, 0.5f, 1, false);
    RunLua("UIActorScene.ChangeOther(1, 'stage2.ab', {x = 0, y = 0, z = 1}, {x = 0, y = 0, z = 0})");
    Settle();
    ASSERT_TRUE(showroom->Other(1));
    RunLua("UIActorScene.HideOther(1, false)");
    EXPECT_FALSE(showroom->Other(1)->GetNode().ActiveSelf());
    RunLua("UIActorScene.HideOther(1, true)");
    EXPECT_TRUE(showroom->Other(1)->GetNode().ActiveSelf());
    RunLua("UIActorScene.ClearOthers()");
    EXPECT_FALSE(showroom->Other(1));
    RunLua("UIActorScene.ChangeOther(2, 'stage2.ab', {x = 0, y = 0, z = 1}, {x = 0, y = 0, z = 0})");
    Settle();
    ASSERT_TRUE(showroom->Other(2));
    RunLua("UIActorScene.Instance:_ClearOthers()");
    EXPECT_FALSE(showroom->Other(2));
}

TEST_F(ShowroomScripts, TheScriptsPoseIdleAndStageAFigureAndClearItsWorld) {
    showroom->ShowScene(0, 30, 0.5f, 0.5f, 1, false);
    // The longer form carries two more values after the model, 7 and 0, and the 7 ends up on the
    // right hand. The call for figure 1 uses the shorter form, which leaves them out.
    RunLua("UIActorScene.ChangeModelAndIdle(0, 100, 7, 0, 1, 0, 0, 0, 1, 0, 2)");
    Settle();
    UIActorPlayer& figure = *showroom->Player(0);
    ASSERT_TRUE(figure.BodyLoaded());
    EXPECT_EQ(figure.GetActor()->GetAttachmentID("HP_RH"), 7);
    RunLua("UIActorScene.ChangeModelAndIdle(1, 101, 1, 0, 0, 0, 1, 0, 2)");
    Settle();
    ASSERT_TRUE(showroom->Player(1));
    EXPECT_EQ(showroom->Player(1)->GetNode().Name(), "UIPlayer1");

    // Taken before the change, so that the switch from pose 1 to 5 is known to come from SetPose
    // and not from the way the model was shown.
    const int before = showroom->Player(1)->GetActor()->CurrentAnimationPose();
    RunLua("UIActorScene.SetPose(1, 2)");
    const int second = showroom->Player(1)->GetActor()->CurrentAnimationPose();
    // The pose manager picks the pose that the new one calls for.
    EXPECT_EQ(before, 1);
    EXPECT_NE(second, before);
    EXPECT_EQ(second, 5) << "a pose the scripts set is not a custom one";

    showroom->SetStage(0, "stage.ab");
    Settle();
    const Handle<Node> stage = figure.StageObject();
    ASSERT_TRUE(stage);
    RunLua("UIActorScene.ShowStage(0, false)");
    EXPECT_FALSE(stage->ActiveSelf());
    RunLua("UIActorScene.ShowStage(0, true)");
    EXPECT_TRUE(stage->ActiveSelf());

    const int effect = m_effects
                           ->PlayEffect(5, 0, 0, GameEffects::eParticleLifeEndEvent::eDestroy, {}, true,
                                        GameEffects::GameEffectMgr::Priority::eMid)
                           ->Handle();
    figure.EntityWorld()->SaveEffectResoure(effect);
    RunLua("UIActorScene.ClearUIActorRes(0)");
    engine::Handle<GameEffects::EffectObjectBase> found;
    EXPECT_FALSE(m_effects->FindEffect(effect, found));
}

TEST_F(ShowroomScripts, TheScriptsDrawTheLineAndReadWhereAFigureEffectShows) {
    // The lambda runs on the spot, so the scene is open and the body has settled before the
    // reference is bound.
    UIActorPlayer& figure = *[&] {
        showroom->ShowScene(0, 30, 0.5f, 0.5f, 1, false);
        showroom->ChangeModel(0, 100, 1, 0, 0, 0, 1, 0, 0);
        Settle();
        return showroom->Player(0);
    }();
    const engine::LineRenderer& line = *showroom->lineRenderer;
    // Giving points also switches the line on: isShowLine is true without a call to
    // EnableLineRenderer. Switching it off later clears the flag and the renderer together.
    RunLua(R"(
        UIActorScene.SetLineRenderer({{1, 2, 3}, {4, 5, 6}})
        assert(UIActorScene.Instance.isShowLine))");
    ASSERT_EQ(line.PointCount(), 2);
    support::ExpectNear(line.Point(1), {4, 5, 6});
    EXPECT_TRUE(line.Enabled());
    RunLua("UIActorScene.EnableLineRenderer(false)");
    EXPECT_FALSE(line.Enabled());
    EXPECT_FALSE(showroom->isShowLine);

    showroom->PlayActorEffect(0, "HP_HEAD", 5, {0, 0, 0});
    RunLua("UIActorScene.SetLineRendererByHP(0, {'HP_HEAD'})");
    EXPECT_THAT(showroom->LineHardPoints(), testing::ElementsAre("HP_HEAD"));
    ASSERT_EQ(line.PointCount(), 1);
    support::ExpectNear(line.Point(0), figure.GetEffect("HP_HEAD")->GetTransform().Position());

    const Handle<engine::Camera> ui_camera = Node::Create("UICamera")->AddComponent<engine::Camera>();
    ui_camera->SetOrthographic(true);
    GameCore::GameFrame::SetUICamera(ui_camera);
    const Vector3 over = showroom->GetEffectPosByHP(0, "HP_HEAD");
    // Zero is what a failed lookup returns. Without this check two failures would compare equal in
    // the script below.
    ASSERT_NE(over, Vector3(0));
    SetGlobal("over", over);
    // The comparison is exact, which works because no frame runs between the two calls and neither
    // the figure nor a camera can move.
    EXPECT_TRUE(Eval<bool>(R"(
        (function(at) return at.x == over.x and at.y == over.y and at.z == over.z end)(
            UIActorScene.GetEffectPosByHP(0, "HP_HEAD")))"));
}

TEST_F(ShowroomScripts, TheScriptsSetTheShowroomCamerasEffectsGreyAndReflection) {
    showroom->ShowScene(0, 30, 0.5f, 0.5f, 1, false);
    UIActorCamera& eye = *showroom->Stage()->SceneCamera();
    // The bloom effect and the mirror are attached by hand, because the grey switch and the clip
    // plane offset are read back from these two components.
    eye.cameraBloomEffect = eye.GetNode().AddComponent<GameLogic::Bloom_ImageEffect>();
    showroom->mMirrorReflection = Node::Create("Water")->AddComponent<GameLogic::WaterUpdate>();
    RunLua(R"(
        UIActorScene.PlayCameraEffect(0, {5})
        UIActorScene.SetCameraIsGray(true)
        UIActorScene.SetCameraMaterialValue("_grayAmount", 1)
        UIActorScene.SetClipPlaneOffset(0.5)
        UIActorScene.EnableHighEffectModel(true))");
    ASSERT_EQ(eye.EffectHandles().size(), 1u);
    const int effect = eye.EffectHandles()[0];
    engine::Handle<GameEffects::EffectObjectBase> found;
    EXPECT_TRUE(m_effects->FindEffect(effect, found));
    EXPECT_TRUE(eye.cameraBloomEffect->isGray);
    EXPECT_FLOAT_EQ(showroom->mMirrorReflection->m_ClipPlaneOffset, 0.5f);
    EXPECT_TRUE(GameLogic::ShaderHelper::IsHighEffect());
    RunLua("UIActorScene.RemoveCameraEffect()  UIActorScene.SetCameraIsGray(false)");
    EXPECT_FALSE(m_effects->FindEffect(effect, found));
    EXPECT_FALSE(eye.cameraBloomEffect->isGray);

    // Called before an AnimationRoot exists, so it must return without an error. Once the tree is
    // there, role 4 sets Select to 4 + 1 = 5.
    RunLua("UIActorScene.PlayCreateRoleAnimation(0)");
    const auto tree = Node::Create("AnimationRoot")->AddComponent<engine::BehaviorTree>();
    const nlohmann::json document = nlohmann::json::parse(
        R"({"variables": [{"name": "Select", "type": "int"}], "root": {"task": "Idle"}})");
    tree->SetTreeAsset(engine::BehaviorTreeAsset::Read(engine::Authored(document, "role.tree"), "role"));
    RunLua("UIActorScene.PlayCreateRoleAnimation(4)");
    EXPECT_TRUE(tree->IsRunning());
    EXPECT_EQ(tree->GetVariable("Select")->Get(), engine::Value(5));
}

// A body that takes idle variants starts on the one a script names and changes to another on its word.
TEST_F(ShowroomScripts, TheScriptsPickAFiguresIdle) {
    showroom->ShowScene(0, 30, 0.5f, 0.5f, 1, false);
    // The last argument is the idle variant, and it arrives in the animator as a float, so 2.5
    // must come through unrounded.
    RunLua("UIActorScene.ChangeModelAndIdle(0, 105, 1, 0, 0, 0, 1, 0, 2.5)");
    Settle();
    UIActorPlayer& figure = *showroom->Player(0);
    ASSERT_TRUE(figure.BodyLoaded());
    // Reads the value from the animator below the actor, so the checks see what drives the
    // animation and not a copy kept by the figure.
    const auto idle = [&] {
        return figure.GetActor()->GetNode().GetComponentInChildren<engine::Animator>()->GetFloat(
            ActorAnimator::ActorStateMachineControllerBase::idleHash);
    };
    EXPECT_FLOAT_EQ(idle(), 2.5f);
    // Takes hold within the call: no frame runs before the animator is read again.
    RunLua("UIActorScene.Instance:_SetIdle(0, 4)");
    EXPECT_FLOAT_EQ(idle(), 4);
}

}  // namespace
}  // namespace ActorSystem
