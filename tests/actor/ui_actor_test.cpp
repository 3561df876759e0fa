/*
 * Drives viewers and display groups through loads, model and stage swaps, gestures and scripts,
 * and checks what is left in the scene. A test creates a viewer, issues requests, lets the loads
 * finish with Settle() and then reads the viewer, its stage and its creature; checks placed before
 * Settle() look at the state in between. Handles serve as probes: one taken before a swap turns
 * false once its object is destroyed. The first suite runs under both arrivals, the script suites
 * issue their calls through Lua, and the last suite needs a template that comes late.
 */
#include "actor/uiscene/ui_actor.h"

#include <gmock/gmock.h>

#include "actions/runtime/action_manager.h"
#include "actor/anim/actor_anim_control.h"
#include "actor/model/actor.h"
#include "actor/uiscene/display_character_group.h"
#include "config/rows/looks/shader_rows.h"
#include "effects/effect_object_base.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "entity/creature/creature.h"
#include "entity/modules/look_modules.h"
#include "graphics/shaders/shader_manager.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/engine/vectors.h"
#include "support/game/table_builder.h"
#include "ui_scene_fixture.h"

namespace ActorSystem {
namespace {

using engine::Handle;
using engine::Node;
using engine::Vector3;

// Counts by Actor component, not by node, so other nodes of that name do not matter. The tests use
// it to see a swap: 2 while the old and the new creature stand side by side, 1 when it is over, 0
// after the viewer is destroyed.
int CountNamed(const std::string& name) {
    int count = 0;
    for (const Handle<Actor>& actor : Node::FindAllComponents<Actor>()) {
        count += actor->GetNode().Name() == name ? 1 : 0;
    }
    return count;
}

// The parameter goes on to the fixture, which registers the stage bundles with it. Expectations
// here have to hold both when a load is finished within its request and when it comes frames
// later, unless a test asks GetParam().
class Viewers : public UISceneFixture, public testing::WithParamInterface<support::Arrival> {
protected:
    Viewers() : UISceneFixture(GetParam()) {}

    /// Puts model 101 in "#Attachments", so that the next body of it arrives inside its request.
    void PoolModel101() {
        // A throwaway actor has to finish loading the body first, because it is the destruction of
        // its owner that gives the body back. The second Settle() lets that return finish before a
        // test asks for model 101.
        const Handle<Actor> other = MakeActor("Other");
        other->LoadMainAsset(101, false);
        Settle();
        engine::DestroyNow(&other->GetNode());
        Settle();
    }
};

TEST_P(Viewers, AViewerWithoutAModelHidesItsCreatureOnTheStage) {
    const Handle<UIActor> viewer = UIActor::Create("stage.ab", 0);
    Settle();
    ASSERT_TRUE(viewer->Stage());
    Actor& actor = *viewer->GetActor();
    // Model 0 asks for no body, so the creature is neither loading nor ready, and its node stays
    // inactive instead of showing an empty figure.
    EXPECT_FALSE(actor.IsLoadingBody() || actor.IsBodyReady());
    EXPECT_FALSE(actor.GetNode().ActiveSelf());
    // Even without a body the creature already hangs under the stage's actor root, so a later
    // model needs no second placing.
    EXPECT_EQ(actor.GetTransform().Parent().Get(), viewer->Stage()->ActorRoot());
    support::ExpectNear(viewer->GetTransform().Position(), UIActor::kViewerPosition);
    // Distance 1 keeps the model where the template put it.
    support::ExpectNear(viewer->Stage()->ActorRoot()->Position(),
                        UIActor::kViewerPosition + Vector3(0, 0, 4));
}

TEST_P(Viewers, WhatWaitsForTheBodyIsAppliedOnArrivalAndTheEffectAfterEveryBody) {
    // No model at first, so that the requests come before any body whatever the arrival.
    const Handle<UIActor> viewer = UIActor::Create("stage.ab", 0, 0, 1);
    // Nothing here can take effect yet. The viewer has to remember the buff, the effect, the
    // rotation and the position, and also the animation 1 given to Create, until model 100 has its
    // body.
    viewer->AddBuff(3);
    viewer->PlayEffect("HP_HEAD", 5, true);
    viewer->SetRotation(0, 30, 0);
    viewer->SetPostion(0, 1, 0);
    viewer->ChangeModel(100);
    Settle();
    ASSERT_TRUE(viewer->BodyLoaded());
    // Buff handles count up from 0, so 0 is a real handle here and shows that the remembered buff
    // was added once. The next buff, after the removal, gets 1.
    EXPECT_EQ(viewer->BuffHandle(), 0);
    EXPECT_EQ(viewer->GetActor()->CurrentAnimationID(), 1);
    const int first_effect = viewer->EffectHandle("HP_HEAD");
    // -1 stands for no effect at that point, so any other value means the waiting effect was
    // started.
    EXPECT_NE(first_effect, -1);
    engine::Handle<GameEffects::EffectObjectBase> effect;

    support::ExpectNear(viewer->Stage()->ActorRoot()->LocalEulerAngles(), {0, 30, 0});
    support::ExpectNear(viewer->Stage()->ActorRoot()->LocalPosition(), {0, 1, 0});

    viewer->RemoveBuff();
    viewer->AddBuff(4);
    EXPECT_EQ(viewer->BuffHandle(), 1);

    // A model of another bundle: the effect plays again on the new body, the placement holds on a new stage.
    viewer->ChangeModel(101);
    Settle();
    // The old handle has to stop resolving, while the viewer's entry for the same "HP_HEAD" now
    // leads to another effect. Finding that one is not enough, so its node is also checked to lie
    // within the new creature.
    EXPECT_FALSE(m_effects->FindEffect(first_effect, effect)) << "the first effect went with the old model";
    ASSERT_TRUE(m_effects->FindEffect(viewer->EffectHandle("HP_HEAD"), effect));
    EXPECT_TRUE(effect->GetNode().IsWithin(viewer->GetActor()->GetNode())) << "played again on the new body";
    viewer->ChangeStage("stage2.ab");
    Settle();
    EXPECT_EQ(viewer->StageAsset(), "stage2.ab");
    // The creature must be moved to the new actor root before the old stage goes, or it would be
    // destroyed along with it.
    EXPECT_EQ(viewer->GetActor()->GetTransform().Parent().Get(), viewer->Stage()->ActorRoot());
    support::ExpectNear(viewer->Stage()->ActorRoot()->LocalEulerAngles(), {0, 30, 0});
    EXPECT_EQ(viewer->GetNode().ChildCount(), 1) << "the old stage is gone";
}

TEST_P(Viewers, AModelOfAnotherBundleKeepsTheOldOneUntilTheNewBodyComes) {
    const Handle<UIActor> viewer = UIActor::Create("stage.ab", 100);
    Settle();
    // Taken before the change, because GetActor() answers with the replacement as soon as one is
    // on its way.
    const Handle<Actor> first = viewer->GetActor();
    // With a cold load the second change comes while the creature for 101 is still waiting. It has
    // to take that creature's place: old plus new makes 2, where a leftover for 101 would make 3.
    // With a warm one both swaps are over at once and 1 remains.
    viewer->ChangeModel(101);
    viewer->ChangeModel(103);
    EXPECT_EQ(CountNamed("_actorNode"), GetParam() == support::Arrival::Warm ? 1 : 2)
        << "two changes in a row make one new creature";
    if (GetParam() != support::Arrival::Warm) {
        EXPECT_TRUE(first && first->GetNode().ActiveInHierarchy()) << "the old model stays on show";
    }
    Settle();
    // The handle turning false shows that the old creature was destroyed and not merely hidden.
    EXPECT_FALSE(first);
    EXPECT_EQ(CountNamed("_actorNode"), 1);
    EXPECT_EQ(viewer->_modelID, 103);
    EXPECT_TRUE(viewer->BodyLoaded());
    // The same bundle loads into the same creature.
    const Handle<Actor> second = viewer->GetActor();
    // Differing ids alone do not call for a new creature: 100 against 999 gives false just as 104
    // against itself does, while 100 against 101 gives true.
    EXPECT_FALSE(UIActor::CheckNeedReplaceActor(104, 104));
    EXPECT_FALSE(UIActor::CheckNeedReplaceActor(100, 999));
    EXPECT_TRUE(UIActor::CheckNeedReplaceActor(100, 101));
}

TEST_P(Viewers, ASwitchWhileTheFirstBodyLoadsWaitsForTheNewBody) {
    const Handle<UIActor> viewer = UIActor::Create("stage.ab", 100);
    const Handle<Actor> first = viewer->GetActor();
    // A frame later, so that the first body is due before the second.
    support::RunFrames(1);
    viewer->ChangeModel(101);
    const Handle<Actor> second = viewer->GetActor();
    // The condition is evaluated again and again while frames run, so the expectations inside it
    // watch the whole wait and not just its end. A late arrival of the first body must not be
    // taken for the second one.
    ASSERT_TRUE(support::RunUntil([&] {
        if (!second->IsBodyReady()) {
            EXPECT_FALSE(viewer->BodyLoaded()) << "the first body is not the second";
            EXPECT_TRUE(first) << "the old model stays until the new body comes";
        }
        // Both halves are needed: the new body may be ready while the old creature still awaits
        // its destruction, and the checks below count on a single creature.
        return second->IsBodyReady() && !first;
    }));
    EXPECT_TRUE(viewer->BodyLoaded());
    // The creature handed out during the wait is the one that stays, so a caller may keep what
    // GetActor() returned right after the change.
    EXPECT_EQ(viewer->GetActor(), second.Get());
    EXPECT_EQ(CountNamed("_actorNode"), 1);
}

TEST_P(Viewers, APooledModelOfAnotherBundleIsArmedAndAnimated) {
    // The pool has to be filled before the viewer exists; then ChangeModel(101) gets its body
    // inside the call, before the viewer has returned from making the request.
    PoolModel101();
    const Handle<UIActor> viewer = UIActor::Create("stage.ab", 100);
    Settle();
    viewer->LoadWeapon(7);
    Settle();
    // Weapon 7 ends up at "HP_RH". Asserting it on the first creature makes sure that the same
    // check on the second one tests the swap and not the weapon's own load.
    ASSERT_EQ(viewer->GetActor()->GetAttachmentID("HP_RH"), 7);
    const Handle<Actor> first = viewer->GetActor();
    viewer->ChangeModel(101);
    // Asked for again with the same id, and the viewer must not skip it as already worn, because
    // the creature that wore it has been replaced.
    viewer->LoadWeapon(7);
    Settle();
    EXPECT_FALSE(first);
    EXPECT_EQ(CountNamed("_actorNode"), 1);
    EXPECT_TRUE(viewer->BodyLoaded()) << "a body that came inside the request counts";
    // An animation set after the swap has to reach the new creature at once, which fails if the
    // viewer still believes that its body is on the way.
    viewer->SetAnimation(1);
    EXPECT_EQ(viewer->GetActor()->CurrentAnimationID(), 1);
    EXPECT_EQ(viewer->GetActor()->GetAttachmentID("HP_RH"), 7) << "the new model is armed too";
}

TEST_P(Viewers, ADestroyedViewerHearsNothingOfItsLoadsAndGivesItsFiguresBack) {
    const support::LogCapture log;
    // Compared with the count before the viewer, so the check does not depend on what the fixture
    // itself has spawned.
    const int before = SpawnedFigures();
    const Handle<UIActor> viewer = UIActor::Create("stage.ab", 100);
    viewer->PlayEffect("HP_HEAD", 5, true);
    viewer->LoadWeapon(7);
    // Destroyed before any Settle(), so under the cold arrival the stage, body, weapon and effect
    // requests are still open. Each of them has to end without a viewer to report to.
    viewer->DestroySelf();
    EXPECT_FALSE(viewer);
    Settle();
    Drain();
    EXPECT_EQ(SpawnedFigures(), before);
    EXPECT_EQ(CountNamed("_actorNode"), 0);
    // A stage arriving after the destruction must not leave an instance behind without an owner.
    EXPECT_FALSE(Node::Find("Stage(Clone)"));
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

// With the empty prefix the names end in /0 for Warm and /1 for Cold, which tells from a failing
// test's name which arrival broke.
INSTANTIATE_TEST_SUITE_P(, Viewers, testing::Values(support::Arrival::Warm, support::Arrival::Cold));

// Takes the fixture's default arrival, Warm, since these tests look at the outcome and not at the
// time of a load.
class ViewerDetails : public UISceneFixture {};

TEST_F(ViewerDetails, PartsSkillsAndSwipesOfAViewer) {
    const Handle<UIActor> viewer = UIActor::Create("stage.ab", 100, 0, 0, 0.5f, 0, 1, 0, false);
    Settle();
    // Halfway to the camera root, and then one up.
    support::ExpectNear(viewer->Stage()->ActorRoot()->Position(),
                        UIActor::kViewerPosition + Vector3(0, 1, 2));
    // Again: the offsets do not add up.
    viewer->Stage()->SetOffset(0.5f, {0, 1, 0});
    // The offset is measured from the template's place: half of z 4 gives 2 both times. Measured
    // from the place already moved to, the second call would give z 1.
    support::ExpectNear(viewer->Stage()->ActorRoot()->Position(),
                        UIActor::kViewerPosition + Vector3(0, 1, 2));
    // A model change puts the model back where the template has it.
    viewer->ChangeModel(100);
    // Even a change to the id it already shows resets the offset, so z is back at 4 and y at 0.
    support::ExpectNear(viewer->Stage()->ActorRoot()->Position(),
                        UIActor::kViewerPosition + Vector3(0, 0, 4));

    viewer->LoadAttachment(static_cast<int>(eBodyParts::HP_HAIR), 5);
    Settle();
    EXPECT_EQ(viewer->GetActor()->GetAttachmentID("HP_HAIR"), 5);
    // Id 0 takes the part off. The check below asks just that 5 is gone, not what the slot reports
    // when it is empty.
    viewer->LoadAttachment(static_cast<int>(eBodyParts::HP_HAIR), 0);
    Settle();
    EXPECT_NE(viewer->GetActor()->GetAttachmentID("HP_HAIR"), 5);
    {
        // Only 0 removes a part: -1 is asked for, and has no row.
        const support::LogCapture log;
        viewer->LoadAttachment(static_cast<int>(eBodyParts::HP_HAIR), -1);
        EXPECT_THAT(log.Warnings(), testing::Contains("LoadMainAsset No Config Defined HP_HAIR : -1"));
    }

    // Skill 601 names behaviour 1, for which the fixture registers the tree "wave", so there is
    // something to run and the creature's node must carry an ActionManager.
    viewer->UseSkill(0, 601);
    EXPECT_TRUE(viewer->GetActor()->GetNode().GetComponent<ActionSystem::ActionManager>());
    {
        // The skill's action row is looked for along with its own.
        const support::LogCapture log;
        // Skill 603 has the same behaviour but names action 9, and the skillaction table has no
        // rows, so the lookup must end in this warning. The capture lives in a scope of its own,
        // so earlier warnings cannot satisfy the check.
        viewer->UseSkill(0, 603);
        EXPECT_THAT(log.Warnings(), testing::Contains("no row 9 in skillaction"));
    }

    // A swipe turns the stage by its horizontal part times this speed: 15 * 2 = 30 degrees about
    // y. Once rotation is disabled the same swipe must leave 30; a listener still attached would
    // make it 60.
    viewer->SetRotationSpeed(2);
    engine::Gesture swipe;
    swipe.swipe_vector = {15, 0};
    engine::Gestures::On(engine::GestureKind::Swipe).Raise(swipe);
    support::ExpectNear(viewer->Stage()->_stageRotaionRoot->LocalEulerAngles(), {0, 30, 0});
    viewer->DisableRotation();
    engine::Gestures::On(engine::GestureKind::Swipe).Raise(swipe);
    support::ExpectNear(viewer->Stage()->_stageRotaionRoot->LocalEulerAngles(), {0, 30, 0});

    viewer->SetUICameraSizeByName(3, "Eye");
    // The camera sits on "Lens", a child of the named "Eye", so the search by name has to look
    // below the node it finds.
    engine::Camera& lens = *viewer->Stage()->GetNode().FindChild("Eye/Lens")->GetComponent<engine::Camera>();
    EXPECT_FLOAT_EQ(lens.OrthographicSize(), 3);
    viewer->SetUICameraSizeByName(4, "Elsewhere");
    EXPECT_FLOAT_EQ(lens.OrthographicSize(), 4) << "the camera found first is kept";
    // By tag the camera is looked for in every scene, and kept.
    const Handle<Node> tagged = Node::Create("Tagged");
    tagged->SetTag("StageCamera");
    const Handle<engine::Camera> found = Node::Create("Lens", tagged)->AddComponent<engine::Camera>();
    viewer->SetUICameraSizeByTag(5, "StageCamera");
    EXPECT_FLOAT_EQ(found->OrthographicSize(), 5);
    // Taking the tag away and asking for another one makes a fresh search unable to reach this
    // camera, so size 6 can arrive only through the one that was kept.
    tagged->SetTag("Untagged");
    viewer->SetUICameraSizeByTag(6, "Nothing");
    EXPECT_FLOAT_EQ(found->OrthographicSize(), 6);

    // Touches over the interface reach the viewer until its touch is switched off, with taps and swipes.
    viewer->OnSimpleTap = [](engine::Vector2 /*position*/) {};
    // The handler is set before taps are enabled, and the last check of this test wants the tap
    // event empty again after the touch is switched off.
    viewer->EnableActorSimpleTab();
    viewer->SetRotationSpeed(2);
    viewer->EnableTouch(true);
    EXPECT_TRUE(engine::Gestures::DeliversUiTouches());
    viewer->DisbaleTouch();
    EXPECT_FALSE(engine::Gestures::DeliversUiTouches());
    EXPECT_FALSE(viewer->Stage()->TouchEnabled());
    EXPECT_TRUE(engine::Gestures::On(engine::GestureKind::Tap).IsEmpty());
}

TEST_F(ViewerDetails, AViewerWhoseCreatureWentChangesNothingUntilANewSkeletonGivesItOne) {
    const Handle<UIActor> viewer = UIActor::Create("stage.ab", 100);
    Settle();
    // Destroys the creature behind the viewer's back, which leaves the viewer with a handle that
    // no longer leads to anything.
    engine::DestroyNow(&viewer->GetActor()->GetNode());
    // 100 is the model the viewer already has and 0 is none. Neither gives a reason to make a
    // creature, so both calls must return without touching the missing one.
    for (const int model : {100, 0}) {
        EXPECT_NO_THROW(viewer->ChangeModel(model)) << model;
        EXPECT_NO_THROW(viewer->ChangeSkeleton(model)) << model;
    }
    EXPECT_FALSE(viewer->GetActor());
    // Model 101 differs from the one recorded, so this call builds a new creature, which must
    // again be placed under the actor root and counted as loaded.
    viewer->ChangeSkeleton(101);
    Settle();
    ASSERT_TRUE(viewer->GetActor());
    EXPECT_TRUE(viewer->BodyLoaded());
    EXPECT_EQ(viewer->_modelID, 101);
    EXPECT_EQ(viewer->GetActor()->GetTransform().Parent().Get(), viewer->Stage()->ActorRoot());
}

// Adds a Lua state to the fixture: RunLua runs a chunk and Eval reads a value back, and globals
// such as viewer last from one call to the next within a test.
class ViewerScripts : public UISceneFixture, public support::LuaSandbox {};

TEST_F(ViewerScripts, AScriptTurnsSizesAndReshapesAViewer) {
    RunLua(R"(viewer = UIActor.Create("stage.ab", 100, 0, 0, 0.5, 0, 1, 0, false))");
    Settle();
    // The script holds the viewer in a global; C++ finds the same object by its component. Index 0
    // is certain because the script made just one, and at() throws if there is none.
    const Handle<UIActor> viewer = Node::FindAllComponents<UIActor>().at(0);
    RunLua("viewer:SetRotationSpeed(2)");
    engine::Gesture swipe;
    swipe.swipe_vector = {15, 0};
    // Same numbers as in the C++ test: 15 * 2 = 30 degrees, and still 30 after the script has
    // disabled rotation.
    engine::Gestures::On(engine::GestureKind::Swipe).Raise(swipe);
    support::ExpectNear(viewer->Stage()->_stageRotaionRoot->LocalEulerAngles(), {0, 30, 0});
    RunLua("viewer:DisableRotation()");
    engine::Gestures::On(engine::GestureKind::Swipe).Raise(swipe);
    support::ExpectNear(viewer->Stage()->_stageRotaionRoot->LocalEulerAngles(), {0, 30, 0});

    RunLua("viewer:SetUICameraSizeByName(3, 'Eye')");
    EXPECT_FLOAT_EQ(
        viewer->Stage()->GetNode().FindChild("Eye/Lens")->GetComponent<engine::Camera>()->OrthographicSize(),
        3);
    const Handle<Node> tagged = Node::Create("Tagged");
    tagged->SetTag("StageCamera");
    const Handle<engine::Camera> found = Node::Create("Lens", tagged)->AddComponent<engine::Camera>();
    RunLua("viewer:SetUICameraSizeByTag(5, 'StageCamera')");
    EXPECT_FLOAT_EQ(found->OrthographicSize(), 5);

    viewer->PlayEffect("HP_HEAD", 5, true);
    ASSERT_NE(viewer->EffectHandle("HP_HEAD"), -1);
    RunLua("viewer:RemoveAllEffect()");
    // Removing has to clear the viewer's entry too, back to -1, or the viewer would hold a handle
    // to an effect that is gone.
    EXPECT_EQ(viewer->EffectHandle("HP_HEAD"), -1);

    RunLua("viewer:ChangeSkeleton(101)");
    Settle();
    EXPECT_EQ(viewer->_modelID, 101);
    // Read on both sides, so the script is seen to share the field with C++ and not to hold a copy
    // of its own.
    EXPECT_EQ(Eval<int>("viewer._modelID"), 101);
    RunLua("viewer._weaponID = 7  viewer._modelID = 100");
    EXPECT_EQ(std::pair(viewer->_weaponID, viewer->_modelID), std::pair(7, 100));
    // Only another body bundle needs a new figure.
    EXPECT_TRUE(Eval<bool>("UIActor.CheckNeedReplaceActor(101, 100)"));
    // Called with a dot because the function takes two ids and no viewer.
    EXPECT_FALSE(Eval<bool>("UIActor.CheckNeedReplaceActor(100, 100)"));
    EXPECT_FALSE(Eval<bool>("UIActor.CheckNeedReplaceActor(100, 999)"));
}

// A script moves a viewer to another stage, gives its figure a pose of its own and a shader by the table's
// name, which the next body keeps.
TEST_F(ViewerScripts, AScriptRestagesPosesAndReshadesAViewer) {
    // The script uses the row's id, "fade", and the creature reports the row's name, which is the
    // full shader name. The shader is also given to ShaderManager before any viewer asks for it.
    support::WriteTable("shaderconfig", R"([{"id": "fade", "name": "Custom/Character/CH_Fade"}])");
    GameLogic::ShaderManager::AddShader(engine::Shader::Find("Custom/Character/CH_Fade"));
    RunLua(R"(viewer = UIActor.Create("stage.ab", 100))");
    Settle();
    const Handle<UIActor> viewer = Node::FindAllComponents<UIActor>().at(0);
    ASSERT_TRUE(viewer->BodyLoaded());
    RunLua(R"(viewer:ChangeStage("stage2.ab"))");
    Settle();
    EXPECT_EQ(viewer->StageAsset(), "stage2.ab");
    EXPECT_EQ(viewer->GetNode().ChildCount(), 1) << "the old stage is gone";
    // Held across a second change to the same asset: a reload would destroy this stage and turn
    // the handle false, even if its successor looked just the same.
    const Handle<UIActorStage> stage = viewer->Stage();
    RunLua(R"(viewer:ChangeStage("stage2.ab"))");
    Settle();
    EXPECT_TRUE(stage) << "the stage it has already is kept";
    EXPECT_EQ(viewer->Stage(), stage.Get());

    RunLua("viewer:SetPoseID(2)");
    EXPECT_EQ(viewer->GetActor()->CurrentAnimationPose(), 2);

    // The figure's creature takes the table's shader as its own, for this body and the next.
    const auto shader = [&] {
        // The creature has no row until a shader is given, so null is turned into an empty string
        // that the checks can compare.
        const ConfigData::shaderconfig* row = viewer->GetCreature()->visiblityModule().RuntimeShader();
        return row ? row->name : std::string();
    };
    EXPECT_EQ(shader(), "");
    const support::LogCapture log;
    RunLua(R"(viewer:AddShaderName("fade"))");
    EXPECT_EQ(shader(), "Custom/Character/CH_Fade");
    RunLua(R"(viewer:AddShaderName("glass"))");
    // An unknown id is reported once and must not bring the script down.
    EXPECT_EQ(log.Count("unable to find shader config glass"), 1);
    // Set on the creature of model 100, then carried over: 101 needs another creature, so the
    // viewer has to hand the shader on to it.
    RunLua(R"(viewer:AddShaderName("fade")  viewer:ChangeModel(101))");
    Settle();
    ASSERT_TRUE(viewer->BodyLoaded());
    EXPECT_EQ(shader(), "Custom/Character/CH_Fade");
}

TEST_F(ViewerScripts, AViewerThatAScriptToldToWaitStartsItsAnimationOnlyFromIdle) {
    // The last argument, 5, is the animation that PlayAnimation() starts.
    RunLua(R"(viewer = UIActor.Create("stage.ab", 100, 0, 5))");
    Settle();
    const Handle<UIActor> viewer = Node::FindAllComponents<UIActor>().at(0);
    const auto anim = viewer->GetActor()->AnimControl();
    ASSERT_TRUE(anim);
    // Puts the creature into animation 3, which is not idle. The assertion after it matters,
    // because from idle the waiting viewer would be allowed to start 5 and the test would show
    // nothing.
    viewer->GetActor()->RunAnimator(3, false, 1);
    ASSERT_EQ(anim->AnimationID(), 3);
    // While waiting is on, PlayAnimation() leaves the running 3 alone; with waiting off the same
    // call replaces it with 5.
    RunLua("viewer:WaitAnimationEnd(true)");
    viewer->PlayAnimation();
    EXPECT_EQ(anim->AnimationID(), 3);
    RunLua("viewer:WaitAnimationEnd(false)");
    viewer->PlayAnimation();
    EXPECT_EQ(anim->AnimationID(), 5);
}

TEST_F(ViewerScripts, AScriptTapHandlerMayDestroyItsViewer) {
    RunLua(R"(
        viewer = UIActor.Create("stage.ab", 100, 0, 0)
        viewer.OnSimpleTap = function(position) tapped = position.x; viewer:DestroySelf() end
        viewer:EnableActorSimpleTab()
        viewer:SetAnimator(1, 1)
    )");
    Settle();
    const Handle<UIActor> viewer = Node::FindAllComponents<UIActor>().at(0);
    engine::Gesture tap;
    tap.position = {12, 34};
    // The handler destroys the viewer while the tap event is still calling its listeners, so
    // neither the event nor the viewer may touch the viewer's data after the handler returns.
    engine::Gestures::On(engine::GestureKind::Tap).Raise(tap);
    EXPECT_FALSE(viewer);
    EXPECT_EQ(Eval<float>("tapped"), 12);
    // With the viewer gone this tap must find no listener of its own. No check follows: the test
    // passes by getting through the call and one more frame.
    engine::Gestures::On(engine::GestureKind::Tap).Raise(tap);
    support::RunFrames(1);
}

TEST_F(ViewerScripts, AGroupCallsItsScriptOnceItsTemplateIsInPlaceAndFillsItsSlots) {
    RunLua(R"(
        calls = 0
        group = DisplayCharacterGroup.Create("stage2.ab", "stage.ab", {x = 1, y = 2, z = 3}, function(g)
            calls = calls + 1
            g:ShowModel(0, 100, 7, 0, 2, {x = 0, y = 1, z = 0})
        end)
        none = DisplayCharacterGroup.Create("", "stage.ab", {x = 0, y = 0, z = 0}, nil)
        no_role = DisplayCharacterGroup.Create("stage2.ab", nil, {x = 0, y = 0, z = 0}, nil)
    )");
    Settle();
    // The script itself fills slot 0 from the callback, so the group must already be usable when
    // it is called.
    EXPECT_EQ(Eval<int>("calls"), 1);
    // An empty template name and a missing role stage both give nil, and the count of groups below
    // shows that they leave no half-made group behind.
    EXPECT_TRUE(Eval<bool>("none == nil and no_role == nil"));
    EXPECT_EQ(Node::FindAllComponents<DisplayCharacterGroup>().size(), 1);
    const Handle<DisplayCharacterGroup> group = Node::FindAllComponents<DisplayCharacterGroup>().at(0);
    ASSERT_EQ(group->ViewerCount(), 1);
    // This reference is used again after slot 0 gets another model, so refilling a slot must
    // change the viewer in it and not replace it.
    UIActor& first = *group->Viewer(0);
    EXPECT_EQ(first.GetActor()->GetAttachmentID("HP_RH"), 7);
    // The 2 before the position in ShowModel is the scale and is applied to all three axes.
    support::ExpectNear(first.GetTransform().LocalScale(), {2, 2, 2});

    group->ShowModel(0, 101, 7, 0, 1, {});
    group->ShowModel(1, 100, 0, 0, 1, {2, 0, 0});
    // Slot 5 is outside the group and throws. The count of 2 below shows that the failed call adds
    // no viewer, and neither does the second call for slot 0.
    EXPECT_THROW(group->ShowModel(5, 100, 0, 0, 1, {}), engine::IndexError);
    Settle();
    EXPECT_EQ(group->ViewerCount(), 2);
    EXPECT_EQ(first._modelID, 101);
    EXPECT_EQ(first.GetActor()->GetAttachmentID("HP_RH"), 7);
    EXPECT_NE(group->Viewer(1)->Stage(), first.Stage()) << "each viewer loads its own stage";

    // Destroying the group must take its viewers and their creatures along, hence the count of 0
    // after the wait.
    RunLua("group:DestorySelf()");
    Settle();
    EXPECT_FALSE(group);
    EXPECT_EQ(CountNamed("_actorNode"), 0);
}

class LateGroups : public UISceneFixture, public support::LuaSandbox {
protected:
    // Cold, so that the template is still on its way when the script destroys the group on the
    // next line.
    LateGroups() : UISceneFixture(support::Arrival::Cold) {}
};

TEST_F(LateGroups, AGroupDestroyedBeforeItsTemplateNeverCallsItsScript) {
    RunLua(R"(
        calls = 0
        group = DisplayCharacterGroup.Create("stage2.ab", "stage.ab", {x = 0, y = 0, z = 0},
                                             function() calls = calls + 1 end)
        group:DestorySelf()
    )");
    // Runs long enough for the template to arrive, because a count of 0 read earlier would prove
    // nothing about a late callback.
    Settle();
    EXPECT_EQ(Eval<int>("calls"), 0);
}

}  // namespace
}  // namespace ActorSystem
