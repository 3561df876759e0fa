/*
 * Exercises how an actor puts its model together: a body, the parts hung on it, an optional mount,
 * and the animation, pose, layers, shadows and effects that follow from them. Tests make requests
 * on an actor, which works through its model builder, and read the outcome from the builder's
 * slots, load queue and pose manager or from the scene nodes. A request can finish inside the call
 * when its object is pooled; otherwise Settle lets it finish, so checks made before a Settle look
 * at the pending state. The model tables, the story state and the group lookup are static or
 * global, so tests that change them have to mind the order of clearing, loading and resetting.
 */
#include <tuple>

#include <gmock/gmock.h>

#include "actor/anim/actor_anim_control.h"
#include "actor/model/actor.h"
#include "actor/uiview/follow_camera.h"
#include "actor_fixture.h"
#include "camera/story/story_system.h"
#include "effects/effect_object.h"
#include "effects/game_effect_mgr.h"
#include "engine/render/meshes/skinned_renderer.h"
#include "engine/scene/transform.h"
#include "graphics/detail/lod.h"
#include "packer/figure/figure_models.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "resources/pools/pool_keeper.h"
#include "scene/loading/scene_default.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/engine/vectors.h"
#include "support/game/table_builder.h"

namespace ActorSystem {
namespace {

using engine::Handle;
using engine::Node;

// Hands the test parameter to the fixture, so each test runs once with warm and once with cold
// assets. Expectations written here have to hold for both orders of arrival.
class Models : public ActorFixture, public testing::WithParamInterface<support::Arrival> {
protected:
    Models() : ActorFixture(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Arrivals, Models, testing::Values(support::Arrival::Warm, support::Arrival::Cold));

TEST_P(Models, AnInvisibleCreatureLoadsOnceForEachPartAndTheBodyFirst) {
    const Handle<Actor> actor = MakeActor();
    std::vector<std::string> heard;
    actor->SetBodyLoadCallback(
        [&](AttachmentSlot& slot, bool) { heard.push_back("body " + std::to_string(slot.GetID())); },
        [&](AttachmentSlot& slot, bool) { heard.push_back("part " + std::to_string(slot.GetID())); });
    // With the last argument true, requests are only queued. A later request for the same part
    // replaces the earlier id, so hair 5 becomes 6 and body 100 becomes 101, and the body goes to
    // the front although the hair was asked for first.
    actor->LoadAttachment(eBodyParts::HP_HAIR, 5, true);
    actor->LoadMainAsset(100, true);
    actor->LoadAttachment(eBodyParts::HP_HAIR, 6, true);
    actor->LoadMainAsset(101, true);
    const std::vector<WaitForBodyLoading>& queue = actor->ModelBuilder()->LoadQueue();
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[0].bodyPart, eBodyParts::BODY);
    EXPECT_EQ(queue[0].id, 101);
    EXPECT_EQ(queue[1].id, 6);
    actor->FlushLoadQueue();
    Settle();
    // A part that is pooled already arrives while the body finishes, before the body is reported.
    EXPECT_THAT(heard, testing::UnorderedElementsAre("body 101", "part 6"));
    EXPECT_EQ(actor->GetAttachmentID("BODY"), 101);
    EXPECT_EQ(actor->GetAttachmentID("HP_HAIR"), 6);
    // The pools show what was really spawned: had the replaced ids 100 or 5 been loaded as well,
    // there would be more than two.
    const auto pools = m_pool->PrefabPools();
    ASSERT_EQ(pools.size(), 2u) << "only the body and the hair were spawned";
    // The bundle name is nine characters long, so the comparison ignores whatever the pool name
    // carries after it. The body's pool comes first because the body is loaded before its parts.
    EXPECT_EQ(pools[0]->prefabPoolName.substr(0, 9), "body_b.ab");
}

}  // namespace
}  // namespace ActorSystem

namespace ActorSystem {
namespace {

using engine::Handle;
using engine::Node;
using engine::Transform;
using engine::Vector3;

using support::Centre;
using support::ExpectNear;

class Figures : public ActorFixture {
protected:
    // Returns an actor that already wears body 100, so a test can hang parts on it without waiting
    // for the body again.
    Handle<Actor> Dressed(std::string name = "Hero") {
        const Handle<Actor> actor = MakeActor(std::move(name));
        actor->LoadMainAsset(100, false);
        Settle();
        return actor;
    }
};

TEST_F(Figures, PartsHangOnTheBodyAndMoveToANewBodyUnlessItDropsThem) {
    const Handle<Actor> actor = Dressed();
    actor->LoadAttachment(eBodyParts::HP_HAIR, 5, false);
    actor->LoadAttachment(eBodyParts::HP_RH, 7, false);
    Settle();
    AttachmentSlot* hair = actor->ModelBuilder()->GetAttachment(eBodyParts::HP_HAIR);
    ASSERT_TRUE(hair && hair->IsGameObjectReady());
    // The hair is skinned, so it does not merely hang under the head: its bones have to be those
    // of the body it is worn on.
    const auto skin = hair->gameObject()->GetComponentInChildren<engine::SkinnedRenderer>();
    Transform& head = *actor->GetAttachmentPoint("Head", false);
    ASSERT_TRUE(skin->IsBound());
    EXPECT_EQ(skin->Bones()[0], Handle<Transform>(&head)) << "bound to the body's own bone";
    // Turning the head tells a live binding from a copied pose, since the baked hair moves only if
    // the renderer follows this very bone.
    head.SetLocalEulerAngles({0, 0, 90});
    const Transform& own = skin->GetTransform();
    // The expected centre is the hair's offset carried through the turned head into world space.
    // Subtracting the renderer's position and undoing its rotation then brings it into the space
    // in which the bake is compared.
    ExpectNear(Centre(*skin->Bake()),
               glm::inverse(own.Rotation()) * (head.TransformPoint(packer::kHairOffset) - own.Position()));
    EXPECT_EQ(hair->attachmentBehavior()->IsRenderBody, eRenderBody::eBody);

    const Handle<Node> first_body = actor->mainAsset();
    actor->LoadMainAsset(101, false);
    Settle();
    ASSERT_NE(actor->mainAsset(), first_body);
    AttachmentSlot* sword = actor->ModelBuilder()->GetAttachment(eBodyParts::HP_RH);
    // The sword survives the change of body by moving to the point of the same name on the new
    // one. Its slot stays the same while the parent changes.
    EXPECT_EQ(sword->gameObject()->GetTransform().Parent(), actor->GetAttachmentPoint("HP_RH", false));
    // A dropped part empties its slot but does not delete it, so the pointer taken before the
    // change may still be read here.
    EXPECT_EQ(hair->State(), AttachmentState::eNone) << "the new body drops what hangs on its head";
    EXPECT_FALSE(hair->gameObject());
    EXPECT_EQ(actor->GetBodyTransform()->GetNode().Name(), "Hero");
}

// Adds a Lua state to the figures, so that an actor can be driven from script and checked from
// C++.
class FiguresFromScripts : public Figures, public support::LuaSandbox {};

TEST_F(FiguresFromScripts, AScriptQueuesPartsRidesAndSetsTheLayerAndShadowsOfRiderAndMount) {
    const Handle<Actor> rider = Dressed();
    SetGlobal("rider", rider);
    // The script gets the part as its integer value, because the text is assembled here and cannot
    // name the C++ enumerator.
    RunLua("rider:LoadAttachment(" + std::to_string(static_cast<int>(eBodyParts::HP_HAIR)) + ", 5, true)");
    Settle();
    // Settle alone does not start a queued part. It takes the explicit flush below, even though
    // the body is already in.
    EXPECT_NE(rider->GetAttachmentID("HP_HAIR"), 5) << "queued";
    RunLua("rider:FlushLoadQueue()");
    Settle();
    EXPECT_EQ(rider->GetAttachmentID("HP_HAIR"), 5);

    RunLua("rider:Mount(200, false)");
    Settle();
    const Handle<Actor> mount = rider->activeMountActor();
    ASSERT_TRUE(mount);
    // The layer is published as a global so that the script uses the same constant as the check
    // that follows.
    SetGlobal("layer", SceneMap::SceneDefault::LAYER_3DGUI);
    RunLua("rider:SetLayerMask(layer)");
    EXPECT_EQ(mount->MaskLayer(), SceneMap::SceneDefault::LAYER_3DGUI);
    RunLua("rider:EnableShadow(true, true)");
    EXPECT_EQ(mount->MaskLayer(), SceneMap::SceneDefault::LAYER_SHADOWCAST);
    RunLua("rider:UnMount(true)");
    EXPECT_FALSE(rider->activeMountActor());
    // Dismounting clears the active mount but keeps the mount actor. The argument true is what
    // hides its model.
    EXPECT_FALSE(rider->mountActor()->GetModelRoot()->GetNode().ActiveSelf());
}

/// A sword whose row hangs two effects on it, with an effect manager to play them.
class RowEffects : public Figures {
protected:
    // Each table is written before the step that reads it: the effect rows before LoadConfigs, the
    // weapon rows before the model tables are loaded again. The effect pool also has to exist
    // before the manager starts.
    RowEffects() {
        support::WriteTable("alarmconfig", "[]");
        support::WriteTable("effectconfig",
                            R"([{"id": 900, "assetbundleName": "glow.ab", "lifetime": 60000}])");
        AddBundle("glow.ab",
                  {{"glow.template", R"({"components": [{"type": "ParticleSystemLoopController"}]})"}},
                  support::Arrival::Warm);
        support::Instantiate(
            R"({"name": "Pools", "id": "pools", "components": [{"type": "TransformIntKeyPool"},
            {"type": "ContainerObjectPoolManager", "EffectObjectPool": "#pools@TransformIntKeyPool"}]})");
        PoolSystem::SpawnPoolsDict::Create(PoolSystem::PreDefinedSpawnPools::Effects);
        effects = Node::Create("#GameEffectMgr")->AddComponent<GameEffects::GameEffectMgr>();
        effects->LoadConfigs();
        effects->InitConfig();
        effects->StartupApplication();
        // Rows 7 and 9 name the same bundle and point, and row 9 alone lists effects. Switching
        // between them therefore changes the effects and nothing else.
        support::WriteTable("attachmentConfig", R"([
            {"id": 7, "AssetbundleName": "sword.ab", "HPName": "HP_RH"},
            {"id": 9, "AssetbundleName": "sword.ab", "HPName": "HP_RH",
             "Effects": [{"sval": "", "ival": 900}, {"sval": "Nowhere", "ival": 900}]}])",
                            "config/rawdata/weapon");
        // The model tables are static and a load over existing ones is ignored, so without this
        // clear the new weapon rows would never be read.
        ActorModelBuilder::ClearModelConfig();
        ActorModelBuilder::LoadModelConfig(R"({"bodyConfig": "config/rawdata/charactermodelconfig",
            "loadConfig": [{"bodyFile": "config/rawdata/hair", "bodyPart": 2},
                           {"bodyFile": "config/rawdata/weapon", "bodyPart": 5}]})");
    }

    engine::Handle<GameEffects::GameEffectMgr> effects;
};

TEST_F(RowEffects, ARowsEffectsHangOnItsModelAndGoWithTheRow) {
    const Handle<Actor> actor = Dressed();
    actor->LoadAttachment(eBodyParts::HP_RH, 7, false);
    Settle();
    AttachmentSlot* sword = actor->ModelBuilder()->GetAttachment(eBodyParts::HP_RH);
    ASSERT_TRUE(sword);
    int loaded = 0;
    // The callback is set on the slot before row 9 is requested and has to survive the change of
    // row, since the effects belong to the row that is yet to come.
    sword->AttachedEffectLoadedCallback = [&loaded](const Handle<Node>&) { ++loaded; };
    EXPECT_EQ(effects->EffectObjectCount(), 0);

    actor->LoadAttachment(eBodyParts::HP_RH, 9, false);
    Settle();
    ASSERT_TRUE(sword->IsGameObjectReady());
    const Transform& model = sword->gameObject()->GetTransform();
    std::vector<Handle<GameEffects::EffectObject>> shown;
    // Only direct children of the model are searched, which also proves that both effects hang on
    // the model itself and not deeper in it.
    for (int i = 0; i < model.ChildCount(); ++i) {
        if (const auto effect = model.Child(i)->GetNode().GetComponent<GameEffects::EffectObject>()) {
            shown.push_back(effect);
        }
    }
    EXPECT_EQ(shown.size(), 2U) << "an unknown node name falls back to the model";
    EXPECT_EQ(effects->EffectObjectCount(), 2);
    EXPECT_EQ(loaded, 2) << "each effect's object is handed on once its template is in";

    actor->LoadAttachment(eBodyParts::HP_RH, 7, false);
    Settle();
    EXPECT_EQ(effects->EffectObjectCount(), 0) << "the next row takes them away";
    for (const auto& effect : shown) {
        EXPECT_FALSE(effect) << "shown effects are not pooled";
    }
}

TEST_F(Figures, APartTakesTheActorsLevelOfDetail) {
    // Each case gives the requested level, the level expected on the part and its preview flag: 2
    // stays 2 without preview, while 12 comes out as level 1 with preview.
    for (const auto [level, expected, preview] : {std::tuple{2, 2, false}, std::tuple{12, 1, true}}) {
        const Handle<Actor> actor = Dressed();
        // The level is set before the part is requested, so the part has to take it over when it
        // arrives.
        actor->SetRendererLOD(level);
        actor->LoadAttachment(eBodyParts::HP_RH, 7, false);
        Settle();
        const AttachmentSlot* sword = actor->ModelBuilder()->GetAttachment(eBodyParts::HP_RH);
        ASSERT_TRUE(sword && sword->IsGameObjectReady());
        const auto lod = sword->gameObject()->GetComponent<GameLogic::LODBase>();
        ASSERT_TRUE(lod);
        EXPECT_EQ(lod->CurrentLOD(), expected) << level;
        EXPECT_EQ(lod->IsPreview(), preview) << level;
    }
}

TEST_F(Figures, RequestsThatCannotBeMetLoadNothing) {
    const Handle<Actor> actor = MakeActor();
    // Neither id starts a load, so the actor is not left waiting for a body that will never come,
    // and the valid request after them works at once.
    actor->LoadMainAsset(102, false);
    actor->LoadMainAsset(999, false);
    EXPECT_FALSE(actor->IsLoadingBody());
    actor->LoadMainAsset(100, false);
    actor->LoadAttachment(eBodyParts::HP_HAIR, 6, false);
    EXPECT_EQ(actor->ModelBuilder()->LoadQueue().size(), 0u)
        << "the body was pooled, so the hair went at once";
    actor->RemoveAttachment("HP_HAIR");
    EXPECT_EQ(actor->GetAttachmentID("HP_HAIR"), 0);
    // This request is queued and never flushed. Removing the part must also take its entry out of
    // the queue, or a later flush would bring back a part that had been removed.
    actor->ModelBuilder()->LoadAttachment(eBodyParts::HP_WING, 1, true);
    actor->RemoveAttachment("HP_WING");
    EXPECT_TRUE(actor->ModelBuilder()->LoadQueue().empty());
    // The two look-ups fail differently: a value outside the known parts throws, while an unknown
    // name gives UNKNOWN. Names are matched by case, so "hp_wing" is not HP_WING.
    EXPECT_THROW(ActorModelBuilder::GetPartName(static_cast<eBodyParts>(19)), engine::IndexError);
    EXPECT_EQ(ActorModelBuilder::GetPartEnum("hp_wing"), eBodyParts::UNKNOWN);
    EXPECT_EQ(ActorModelBuilder::GetPartEnum("HP_WING"), eBodyParts::HP_WING);
    EXPECT_EQ(ActorModelBuilder::GetAttachmentConfig("HP_LH", 8),
              ActorModelBuilder::GetAttachmentConfig("HP_RH", 8));
}

TEST_F(Figures, ActionsReturnToIdleEachInItsOwnTimeAndSpeedZeroHolds) {
    const Handle<Actor> first = Dressed("First");
    const Handle<Actor> second = Dressed("Second");
    first->RunAnimator(1001, true, 1);
    // The second actor starts 0.2 s later, so a timer shared between the two would end both
    // actions together and fail the checks below.
    support::RunFor(0.2);
    second->RunAnimator(1001, true, 1);
    support::RunFor(0.4);
    EXPECT_EQ(first->CurrentAnimationID(), 0) << "0.6 s after its start";
    EXPECT_TRUE(first->IsAnimationIdle());
    EXPECT_EQ(second->CurrentAnimationID(), 1001) << "0.4 s after its start";
    // The second action is now 0.6 s old. It was still playing at 0.4 s, so its length lies
    // between those two values.
    support::RunFor(0.2);
    EXPECT_EQ(second->CurrentAnimationID(), 0);
    EXPECT_EQ(second->ModelAniamtionID(), 0) << "the builder heard it too";

    first->RunAnimator(1001, true, 1);
    // At speed zero the action makes no progress, so a full second, well beyond its length, does
    // not bring the return to idle.
    first->SetAnimatorSpeed(0);
    support::RunFor(1);
    EXPECT_EQ(first->CurrentAnimationID(), 1001);
}

TEST_F(Figures, TheStoryAnimatorPlaysOnlyWhileAStoryRuns) {
    const Handle<Actor> actor = Dressed();
    // The same call is made twice and only the story state differs between them. Without a running
    // story it leaves the actor idle.
    actor->RunStoryAnimator(1001, true, 1);
    EXPECT_EQ(actor->CurrentAnimationID(), 0);
    GameLogic::StorySystem::Instance().SetStoryState(GameLogic::StorySystem::eRunning);
    actor->RunStoryAnimator(1001, true, 1);
    EXPECT_EQ(actor->CurrentAnimationID(), 1001);
}

TEST_F(Figures, ARiderSitsOnTheAnimatedSaddleAndStandsUpInItsOwnPose) {
    const Handle<Actor> rider = Dressed();
    // Pose 5 and height 1.2 are what the rider has on foot. Mounting replaces them with 7 and 0.4,
    // and dismounting has to restore both.
    EXPECT_EQ(rider->ModelBuilder()->PoseManager().poseID(), 5);
    EXPECT_FLOAT_EQ(rider->HeightOffset(), 1.2f);
    // The rider runs before it mounts, so the test also shows that sitting down does not reset the
    // animation.
    rider->RunAnimator(1, false, 1);
    rider->Mount(200, false);
    Settle();
    ASSERT_TRUE(rider->IsMountGameObjectActive());
    EXPECT_EQ(rider->ModelBuilder()->PoseManager().poseID(), 7);
    EXPECT_FLOAT_EQ(rider->HeightOffset(), 0.4f);
    EXPECT_EQ(rider->CurrentAnimationID(), 1) << "running stays running";
    const Transform& saddle = *rider->mountActor()->GetAttachmentPoint("HP_Mount", false);
    // The saddle is animated, so it is compared after every single frame. A rider placed before
    // the saddle's own update would trail it by a frame and fail.
    for (int frame = 0; frame < 5; ++frame) {
        support::RunFrames(1);
        ExpectNear(rider->GetModelRoot()->Position(), saddle.Position());
    }
    EXPECT_GT(saddle.Position().y, 1.2f) << "the run bobs it up";

    // Another row of the same bundle changes no model, and seats the rider again all the same.
    rider->Mount(201, false);
    Settle();
    EXPECT_TRUE(rider->IsMountGameObjectActive());
    EXPECT_TRUE(rider->activeMountActor());
    // Row 201 uses the bundle that is already loaded, so no model load reports back. Seating must
    // not depend on a new model arriving, or the rider would stay unseated here.
    EXPECT_FALSE(rider->mountActor()->ModelBuilder()->mainSlot()->NeedLoadModel());
    EXPECT_EQ(rider->ModelBuilder()->PoseManager().poseID(), 7);

    rider->UnMount(true);
    EXPECT_EQ(rider->ModelBuilder()->PoseManager().poseID(), 5);
    EXPECT_FLOAT_EQ(rider->HeightOffset(), 1.2f);
    // The model root was moved to the saddle while riding. It has to return to zero in its parent,
    // or the figure would stand beside its actor.
    ExpectNear(rider->GetModelRoot()->LocalPosition(), {});
    EXPECT_FALSE(rider->mountActor()->GetModelRoot()->GetNode().ActiveSelf());
}

TEST_F(Figures, ARiderKeepsToItsSaddleWhileOthersDismountOrGo) {
    const Handle<Actor> first = Dressed("First");
    const Handle<Actor> second = Dressed("Second");
    const Handle<Actor> third = Dressed("Third");
    for (const Handle<Actor>& rider : {first, second, third}) {
        rider->RunAnimator(1, false, 1);
        rider->Mount(200, false);
    }
    Settle();
    ASSERT_TRUE(third->IsMountGameObjectActive());
    // The first rider dismounts twice in a row and the second is destroyed while still riding.
    // Neither way of leaving may stop the third from being carried along.
    first->UnMount(true);
    first->UnMount(true);
    engine::DestroyNow(&second->GetNode());
    const Transform& saddle = *third->mountActor()->GetAttachmentPoint("HP_Mount", false);
    // Several frames are run because an upset in the following would show only once the saddle has
    // moved on.
    for (int frame = 0; frame < 3; ++frame) {
        support::RunFrames(1);
        ExpectNear(third->GetModelRoot()->Position(), saddle.Position());
    }
}

TEST_F(Figures, TheRidersAnimatorLayerAndShadowsReachTheMountWhileItRides) {
    const Handle<Actor> rider = Dressed();
    rider->Mount(200, false);
    Settle();
    const Handle<Actor> mount = rider->activeMountActor();
    ASSERT_TRUE(mount);
    // Animator calls go to the active mount as well, so the mount plays the rider's action and
    // takes its speed.
    rider->RunAnimator(1001, false, 1);
    EXPECT_EQ(mount->ModelAniamtionID(), 1001);
    rider->SetSpeed(0.5f);
    EXPECT_FLOAT_EQ(mount->GetSpeed(), 0.5f);
    rider->SetLayerMask(SceneMap::SceneDefault::LAYER_3DGUI);
    EXPECT_EQ(mount->MaskLayer(), SceneMap::SceneDefault::LAYER_3DGUI);
    rider->EnableShadow(true, true);
    EXPECT_EQ(mount->MaskLayer(), SceneMap::SceneDefault::LAYER_SHADOWCAST);

    rider->UnMount(true);
    // After dismounting, the speed no longer reaches the mount, which keeps 0.5. The layer still
    // does, because it goes by the mount actor and not by the active mount.
    rider->SetSpeed(2);
    EXPECT_FLOAT_EQ(mount->GetSpeed(), 0.5f) << "a mount that is not ridden hears no more animator calls";
    rider->SetLayerMask(0);
    EXPECT_EQ(mount->MaskLayer(), 0) << "but it still takes the rider's layer";
    // The mount's layer is changed behind the rider's back. The rider is on layer 0 already, so
    // asking for 0 again is no change and leaves the mount on its own layer.
    mount->SetLayerMask(SceneMap::SceneDefault::LAYER_3DGUI);
    rider->SetLayerMask(0);
    EXPECT_EQ(mount->MaskLayer(), SceneMap::SceneDefault::LAYER_3DGUI)
        << "a rider on the layer already passes nothing on";
}

TEST_F(Figures, ARecycledCreatureForgetsItsBodyAndTheWeaponsPose) {
    const Handle<Actor> actor = Dressed();
    actor->LoadAttachment(eBodyParts::HP_RH, 7, false);
    Settle();
    // Pose 9 comes from the sword, above the body's 5. This is the entry that must not outlive the
    // recycling.
    EXPECT_EQ(actor->ModelBuilder()->PoseManager().poseID(), 9);
    actor->OnRecycle();
    EXPECT_FALSE(actor->AnimControl());
    EXPECT_FALSE(actor->GetBodyTransform());
    // A recycled actor is respawned before it is asked for a body again. Pose 5 afterwards shows
    // that the sword's entry went with the old life.
    actor->OnRespawn();
    actor->LoadMainAsset(100, false);
    Settle();
    EXPECT_EQ(actor->ModelBuilder()->PoseManager().poseID(), 5);
    EXPECT_TRUE(actor->AnimControl());
}

TEST_F(Figures, ABodyStoppedInOneLifeAnimatesInTheNext) {
    const Handle<Actor> first = Dressed("First");
    const Handle<Node> body = first->mainAsset();
    first->RunAnimator(1001, true, 1);
    support::RunFor(0.1);
    first->StopAnimator();
    support::RunFor(1);
    // The attack would have ended long before this second was over. Its id staying shows that
    // stopping freezes the action and does not finish it.
    EXPECT_EQ(first->CurrentAnimationID(), 1001) << "frozen in the attack";
    // Recycling gives the body back to the pool while its animator is stopped, which is the state
    // that must not leak to the next wearer.
    first->OnRecycle();

    const Handle<Actor> second = Dressed("Second");
    // The rest of the test proves something only if this is the very node that was frozen, so a
    // different body ends it here.
    ASSERT_EQ(second->mainAsset(), body) << "the pooled body again";
    EXPECT_EQ(second->CurrentAnimationID(), 0);
    second->RunAnimator(1001, true, 1);
    support::RunFor(0.7);
    EXPECT_EQ(second->CurrentAnimationID(), 0) << "the attack played out and went back to idle";
}

TEST_F(Figures, AFaceAskedForEarlyPlaysOnTheBodyOnly) {
    // The other actor wears the same body first, so a face written to a material shared by both
    // would show up on it.
    const Handle<Actor> other = Dressed("Other");
    const Handle<Actor> actor = MakeActor();
    // There is no body yet, so the face can only be remembered and has to be applied when the body
    // arrives.
    actor->ChangeFace(4);
    // The body is pooled, and arrives inside the request.
    actor->LoadMainAsset(100, false);
    const auto material = [](Actor& owner) {
        return owner.FindNode("Figure/Body")->GetNode().GetComponent<engine::Renderer>()->SharedMaterial();
    };
    EXPECT_FLOAT_EQ(material(*actor)->GetFloat("_FaceOffX"), 0.375f);
    EXPECT_FLOAT_EQ(material(*actor)->GetFloat("_FaceOffY"), 0.75f);
    // The vertical offset moves from 0.75 to 0.5 without another request, so the face plays on by
    // itself after it is set.
    support::RunFor(0.06);
    EXPECT_FLOAT_EQ(material(*actor)->GetFloat("_FaceOffY"), 0.5f);
    EXPECT_FLOAT_EQ(material(*other)->GetFloat("_FaceOffX"), 0);
    // Asking for the face that is already showing leaves it in place.
    actor->ChangeFace(4);
    EXPECT_EQ(actor->CurrentFace(), 4);
}

}  // namespace
}  // namespace ActorSystem

#include "actor/model/attachment_slot_cache_manager.h"
#include "resources/preload/asset_preload_group.h"
#include "support/engine/log_capture.h"

namespace ActorSystem {
namespace {

TEST_F(Figures, APreloadFillsThePoolAndTheSlotCache) {
    const auto cache = engine::Node::Create("Cache")->AddComponent<AttachmentSlotCacheManager>();
    const support::LogCapture log;
    Loaders::AssetPreloadGroup group;
    // Body 100 is asked for twice and counts as two uses of its bundle, yet makes a single pool.
    // The unknown 999 is logged and does not keep 100 from being loaded.
    group.PreloadModel({100, 999});
    group.PreloadModel({100});
    Settle();
    ASSERT_EQ(m_pool->PrefabPools().size(), 1u);
    EXPECT_EQ(cache->UseCount("body_a.ab"), 2);
    EXPECT_THAT(log.Errors(), testing::ElementsAre("PreloadModel No Config Defined body 999"));
    group.ReleasePreload();
}

// AddPrefab raises an entry's use count and Remove lowers it, pushing the name onto a ring of
// eight. An entry is dropped when its name is pushed out while nobody uses it. UseCount tells the
// two idle states apart: 0 is an unused entry still held, -1 is no entry at all.
TEST(SlotCache, AnEntryGoesOnlyWhenPushedOutOfTheRingUnused) {
    const auto cache = engine::Node::Create("Cache")->AddComponent<AttachmentSlotCacheManager>();
    cache->AddPrefab("first", {});
    cache->Remove("first");
    cache->AddPrefab("kept", {});
    cache->Remove("kept");
    // Taking the entry again does not withdraw its name from the ring. The name is still pushed
    // out later, and the use count alone saves the entry.
    cache->AddPrefab("kept", {});
    // With "first" and "kept" these six make eight pushes, which fills the ring without pushing
    // anything out.
    for (int i = 0; i < 6; ++i) {
        const std::string name = "other" + std::to_string(i);
        cache->AddPrefab(name, {});
        cache->Remove(name);
    }
    EXPECT_EQ(cache->UseCount("first"), 0) << "eight pushes so far";
    cache->AddPrefab("last", {});
    cache->Remove("last");
    EXPECT_EQ(cache->UseCount("first"), -1) << "the ninth push evicts it";
    // The tenth push puts out "kept", the second name that went in. Its count is 1 at that moment,
    // so the entry stays.
    cache->AddPrefab("more", {});
    cache->Remove("more");
    EXPECT_EQ(cache->UseCount("kept"), 1) << "taken again in the meantime";

    // An entry pushed out of the ring by its own second push goes too.
    cache->AddPrefab("again", {});
    cache->Remove("again");
    // "again" and seven fillers fill the ring anew, with "again" as the oldest name in it. Its
    // next push therefore puts out its own earlier name while the count is 0, and the entry is
    // dropped.
    for (int i = 0; i < 7; ++i) {
        const std::string name = "filler" + std::to_string(i);
        cache->AddPrefab(name, {});
        cache->Remove(name);
    }
    cache->AddPrefab("again", {});
    cache->Remove("again");
    EXPECT_EQ(cache->UseCount("again"), -1);
    cache->AddPrefab("again", {});
    EXPECT_EQ(cache->UseCount("again"), 1) << "and comes back as a new entry";
}

}  // namespace
}  // namespace ActorSystem

#include "engine/assets/bundles/bundle.h"

namespace ActorSystem {
namespace {

TEST_F(Figures, AnActionOfAnExtendedGroupPlaysItsOwnClipOnceTheGroupIsIn) {
    // Action 2001 belongs to group 3 and every other action to none, given as -1. The lookup is
    // static, so it would stay in force for later tests if it were not reset at the end.
    ActorAnimator::ActorAnimControl::SetGroupLookup(
        [](int /*pose*/, int action) { return action == 2001 ? 3 : -1; });
    const auto turn_of = [](Actor& actor, const char* bone) {
        return glm::degrees(
            glm::angle(actor.FindNode(std::string("Figure/Hips/Spine/") + bone)->LocalRotation()));
    };
    struct Case {
        int body;
        bool pose_follows;
    };
    // The group of body 104 has to be loaded the first time, while a pose request comes at once; the second
    // time it is cached and arrives inside the request, and body 103 has it in its own bundle.
    for (const Case test : {Case{104, true}, Case{104, false}, Case{103, false}, Case{103, true}}) {
        // The trace number joins both fields: body 104 with a pose request reads 1041, body 103
        // without one 1030.
        SCOPED_TRACE(test.body * 10 + test.pose_follows);
        const Handle<Actor> actor = MakeActor();
        actor->LoadMainAsset(test.body, false);
        Settle();
        actor->RunAnimator(2001, false, 1);
        if (test.pose_follows) {
            // The forced pose arrives while the group may still be loading, and must neither
            // cancel the clip nor bring back the one it replaces.
            actor->SetAnimationPose(2, false, true);
        }
        float widest = 0;
        // The largest turn over forty frames is kept, because the clip may start late after a load
        // and the arm need not be at its widest in the last frame.
        for (int frame = 0; frame < 40; ++frame) {
            support::RunFrames(1);
            widest = std::max(widest, turn_of(*actor, "ArmR"));
        }
        EXPECT_GT(widest, 80) << "the group's clip in place of the look";
        // The arm has turned and the head has not, which tells the group's clip from the one whose
        // place it takes.
        EXPECT_NEAR(turn_of(*actor, "Head"), 0, 1e-3);
    }
    const auto bundle = engine::Bundle::FindOpen("body_c.ab");
    ASSERT_TRUE(bundle);
    // The override controller belongs to the bundle and is shared by whatever uses it. Each pair
    // still mapping a clip to itself shows that the group's clip was put into something else.
    for (const engine::ClipPair& pair : bundle->Load<engine::OverrideController>("base_override")->Pairs()) {
        EXPECT_EQ(pair.original, pair.replacement) << "the shared override is left as it was";
    }
    ActorAnimator::ActorAnimControl::SetGroupLookup({});
}

}  // namespace
}  // namespace ActorSystem

#include "actor/model/player_actor.h"

namespace ActorSystem {
namespace {

TEST_F(Figures, ThePlayersActorWearsAnEarlierBodyAgainWithoutLoading) {
    const Handle<PlayerActor> player = engine::Node::Create("Player")->AddComponent<PlayerActor>();
    // An animator call before the first body must be harmless, although there is no builder to
    // pass it to.
    player->RunAnimator(1, false, 1);
    EXPECT_FALSE(player->ModelBuilder()) << "no builder before the first body";
    player->LoadMainAsset(100, false);
    Settle();
    const Handle<Node> first = player->mainAsset();
    player->LoadAttachment(eBodyParts::HP_HAIR, 5, false);
    Settle();
    const Handle<Node> hair = player->ModelBuilder()->GetAttachment(eBodyParts::HP_HAIR)->gameObject();
    ASSERT_TRUE(hair);
    player->LoadMainAsset(101, false);
    // The player keeps a builder for each body it has worn. Changing body hides the old builder's
    // nodes, parts included, instead of giving them back.
    Settle();
    const Handle<Node> second = player->mainAsset();
    EXPECT_FALSE(first->ActiveSelf()) << "hidden with its builder";
    EXPECT_FALSE(hair->ActiveSelf());
    // The callback is set only now, so it counts the return to the first body and not the two
    // loads before it.
    int reported = 0;
    player->SetBodyLoadCallback([&](AttachmentSlot&, bool) { ++reported; }, {});
    // No Settle follows this request: the checks below hold only if the body is shown again inside
    // the call.
    player->LoadMainAsset(100, false);
    EXPECT_EQ(reported, 1) << "at once, from what the builder holds";
    EXPECT_EQ(player->mainAsset(), first);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_TRUE(hair) << "the body request keeps the parts that were shown again";
    EXPECT_TRUE(hair->ActiveSelf());
    EXPECT_EQ(player->ModelBuilder()->GetAttachment(eBodyParts::HP_HAIR)->gameObject(), hair);
    EXPECT_TRUE(second) << "the other body's builder stays";
    EXPECT_FALSE(second->ActiveSelf());
    ASSERT_TRUE(player->AnimControl());
    // The animation control has to follow the change of builder, or calls would go on driving the
    // hidden body.
    EXPECT_EQ(&player->AnimControl()->GetNode(), first.Get()) << "the shown body animates";
    EXPECT_EQ(player->GetBodyTransform(), Handle<Transform>(&first->GetTransform()));
    // The count of pools would be the same if a body were spawned twice from one pool, so the
    // comparison of the nodes above is needed as well.
    EXPECT_EQ(m_pool->PrefabPools().size(), 3u) << "the two bodies and the hair, each loaded once";
}

TEST_F(Figures, TheFollowCameraIsCountedAndTakesTheModelToTheGuiLayer) {
    const Handle<Actor> actor = Dressed();
    FollowCamera* camera = actor->SetFollowCameraRenderTexture(nullptr);
    // The second request returns the same camera and counts as another user. It therefore takes
    // two calls of DisableFollowCamera to switch the camera off and put the layer back to 0.
    EXPECT_EQ(actor->SetFollowCameraRenderTexture(nullptr), camera);
    EXPECT_EQ(actor->MaskLayer(), SceneMap::SceneDefault::LAYER_3DGUI);
    const Handle<engine::Renderer> body =
        actor->FindNode("Figure/Body")->GetNode().GetComponent<engine::Renderer>();
    EXPECT_EQ(body->GetNode().Layer(), SceneMap::SceneDefault::LAYER_3DGUI);
    actor->DisableFollowCamera();
    EXPECT_TRUE(camera->GetCamera()->Enabled());
    actor->DisableFollowCamera();
    EXPECT_FALSE(camera->GetCamera()->Enabled());
    EXPECT_EQ(actor->MaskLayer(), 0);

    // Shadows put the casting parts on their layer, unless a part may not cast.
    actor->EnableShadow(true, true);
    EXPECT_EQ(body->GetNode().Layer(), SceneMap::SceneDefault::LAYER_SHADOWCAST);
    // The flag is changed while the body is already on the shadow layer. The mask is then taken to
    // 0 and back, so that the layers are given out afresh under the new flag.
    actor->ModelBuilder()->mainSlot()->attachmentBehavior()->mCastShadow = false;
    actor->SetLayerMask(SceneMap::SceneDefault::LAYER_SHADOWCAST);
    actor->SetLayerMask(0);
    actor->SetLayerMask(SceneMap::SceneDefault::LAYER_SHADOWCAST);
    // The actor's mask says shadow layer, but a part that may not cast is put on the actor layer
    // instead.
    EXPECT_EQ(body->GetNode().Layer(), SceneMap::SceneDefault::LAYER_ACTOR);
}

}  // namespace
}  // namespace ActorSystem

namespace ActorSystem {
namespace {

TEST_F(Figures, ASkinMovesOntoTheBonesOfANewBody) {
    const Handle<Actor> actor = Dressed();
    actor->LoadAttachment(eBodyParts::HP_HAIR, 5, false);
    Settle();
    const auto skin = actor->ModelBuilder()
                          ->GetAttachment(eBodyParts::HP_HAIR)
                          ->gameObject()
                          ->GetComponentInChildren<engine::SkinnedRenderer>();
    // Body 103 keeps the hair, whereas body 101 drops what hangs on its head. The same renderer
    // thus stays in use and has to be bound anew, or it would go on following the bones of a body
    // no longer worn.
    actor->LoadMainAsset(103, false);
    Settle();
    ASSERT_EQ(actor->GetAttachmentID("BODY"), 103);
    ASSERT_TRUE(skin->IsBound());
    EXPECT_EQ(skin->Bones()[0], actor->GetAttachmentPoint("Head", false)) << "the new body's head";
}

}  // namespace
}  // namespace ActorSystem

namespace ActorSystem {
namespace {

TEST_F(Figures, AHairFromThePoolIsBoundToItsNewWearersBones) {
    const Handle<Actor> first = Dressed("First");
    first->LoadAttachment(eBodyParts::HP_HAIR, 5, false);
    Settle();
    const Handle<Node> hair = first->ModelBuilder()->GetAttachment(eBodyParts::HP_HAIR)->gameObject();
    // Recycling sends the hair back to the pool with its renderer last bound to the first wearer's
    // head.
    first->OnRecycle();

    const Handle<Actor> second = MakeActor("Second");
    second->LoadMainAsset(103, false);
    second->LoadAttachment(eBodyParts::HP_HAIR, 5, false);
    Settle();
    // Only a reused node can carry stale bones, so the test insists on getting the same hair
    // before it looks at the binding.
    ASSERT_EQ(second->ModelBuilder()->GetAttachment(eBodyParts::HP_HAIR)->gameObject(), hair) << "pooled";
    const auto skin = hair->GetComponentInChildren<engine::SkinnedRenderer>();
    ASSERT_TRUE(skin->IsBound());
    EXPECT_EQ(skin->Bones()[0], second->GetAttachmentPoint("Head", false));
}

}  // namespace
}  // namespace ActorSystem

namespace ActorSystem {
namespace {

TEST_F(Figures, ABodyLoadsItsComponentsUpToTheFirstWithoutARowAndAgainOnANewBody) {
    const support::LogCapture log;
    const Handle<Actor> actor = MakeActor();
    // Body 106 brings components of its own, loaded into slots named COMMON_ and their place in
    // the list. Loading ends at the first id without a row, so the slots from 1 on are never made.
    actor->LoadMainAsset(106, false);
    Settle();
    ActorModelBuilder& builder = *actor->ModelBuilder();
    AttachmentSlot* first = builder.FindSlot("COMMON_0");
    ASSERT_TRUE(first && first->IsGameObjectReady());
    EXPECT_EQ(first->GetID(), 11);
    EXPECT_FALSE(builder.FindSlot("COMMON_1"));
    EXPECT_FALSE(builder.FindSlot("COMMON_2")) << "the ids after a missing one are not loaded";
    EXPECT_THAT(log.Warnings(), testing::Contains("LoadCommonAsset No Config Defined  : 0"));

    actor->LoadMainAsset(100, false);
    Settle();
    // The slot outlives its content here too: it is emptied under a body without components and
    // filled again when 106 returns, so the same pointer serves for all three checks.
    EXPECT_EQ(first->State(), AttachmentState::eNone) << "another body takes the components away";
    actor->LoadMainAsset(106, false);
    Settle();
    EXPECT_TRUE(first->IsGameObjectReady()) << "and the body's own come again";
}

TEST_F(Figures, APoseWaitsForAValidBodyAndAHiddenPartGoesWithTheNextBodyRequest) {
    const Handle<Actor> actor = MakeActor();
    // The last argument decides whether the pose is forced. Without a body there is no pose stack
    // to consult, so even an unforced pose is taken as given.
    actor->SetAnimationPose(3, false, false);
    EXPECT_EQ(actor->CurrentAnimationPose(), 3) << "only recorded without a body";
    actor->LoadMainAsset(100, false);
    actor->LoadAttachment(eBodyParts::HP_RH, 7, false);
    actor->LoadAttachment(eBodyParts::HP_HAIR, 5, false);
    Settle();
    EXPECT_EQ(actor->CurrentAnimationPose(), 3);
    // The same unforced request now goes through the stack, where the sword's 9 wins over the
    // requested 3. Forcing it below puts 3 above every entry.
    actor->SetAnimationPose(3, false, false);
    EXPECT_EQ(actor->CurrentAnimationPose(), 9) << "the stack's choice, the sword's";
    actor->SetAnimationPose(3, false, true);
    EXPECT_EQ(actor->CurrentAnimationPose(), 3);
    EXPECT_EQ(actor->ModelBuilder()->PoseManager().poseID(), 3) << "above every priority";

    actor->RunAnimator(1, false, 1);
    // Reporting an animation's end straight to the builder brings its action from 1 back to idle,
    // without waiting for the clip.
    actor->ModelBuilder()->OnEndOFAnimation(-1);
    EXPECT_EQ(actor->ModelAniamtionID(), 0);

    // The body asked for is the one already worn, yet the request still clears the hidden sword.
    // The visible hair stays, and no Settle is needed for either.
    actor->HideAttchmentPoint(true, "HP_RH");
    actor->LoadMainAsset(100, false);
    EXPECT_EQ(actor->ModelBuilder()->GetAttachment(eBodyParts::HP_RH)->State(), AttachmentState::eNone);
    EXPECT_TRUE(actor->ModelBuilder()->GetAttachment(eBodyParts::HP_HAIR)->IsGameObjectReady());
}

TEST_F(Figures, AHiddenRiderRemembersItsMountAndASwitchDismountsFirst) {
    const Handle<Actor> rider = Dressed();
    std::vector<std::string> heard;
    rider->SetMountLoadCallBack(
        [&](AttachmentSlot& slot, bool) { heard.push_back("seated " + std::to_string(slot.GetID())); });
    rider->SetMountSwitchCallBack([&] { heard.push_back("switch"); });
    rider->SetUnMountallBack([&] { heard.push_back("dismounted"); });
    // The call reports false because there is no mount to act on, but the wish to hide is kept.
    // That is why the Mount below records only the id.
    EXPECT_FALSE(rider->ShowMount(false)) << "no mount to hide";
    rider->Mount(200, false);
    Settle();
    EXPECT_FALSE(rider->mountActor()) << "only remembered while hidden";
    EXPECT_EQ(rider->MountID(), 200);
    // Showing the mount is what starts the load of the remembered id 200, so a Settle has to
    // follow before the rider can be seated.
    EXPECT_TRUE(rider->ShowMount(true));
    Settle();
    ASSERT_TRUE(rider->IsMountGameObjectActive());

    rider->Mount(201, false);
    Settle();
    // A switch dismounts first, then announces the switch, and seats the rider only when the new
    // mount is in. Listeners can rely on this order.
    EXPECT_THAT(heard, testing::ElementsAre("seated 200", "dismounted", "switch", "seated 201"));
    // Id 0 means no mount: the rider gets off and no load begins. Unlike UnMount(true), this
    // leaves the old mount's model visible.
    rider->Mount(0, false);
    EXPECT_EQ(rider->MountID(), 0);
    EXPECT_FALSE(rider->activeMountActor());
    EXPECT_EQ(heard.back(), "dismounted");
    EXPECT_TRUE(rider->mountActor()->GetModelRoot()->GetNode().ActiveSelf()) << "hiding is left to the owner";

    const support::LogCapture log;
    // Body 100 has no HP_Mount point. The mount's model does appear, but activeMountActor stays
    // empty, so callers must not take a visible mount for a ridden one.
    rider->Mount(100, false);
    Settle();
    EXPECT_THAT(log.Errors(), testing::Contains("Not Exit HP_MOUNT!"));
    EXPECT_TRUE(rider->IsMountGameObjectActive());
    EXPECT_FALSE(rider->activeMountActor()) << "a body without a saddle seats nobody";
}

}  // namespace
}  // namespace ActorSystem

#include "actor/model/hang_points.h"

namespace ActorSystem {
namespace {

TEST_F(RowEffects, AHangEffectPlaysOneAtATimeUnderItsNode) {
    const Handle<Node> node = Node::Create("Hang");
    HangEffect hang;
    hang._effectID = 900;
    hang._hangPosition = &node->GetTransform();
    hang.PlayEffect(0);
    // Playing again while the effect is still there adds nothing, so callers need not ask
    // IsPlaying first.
    hang.PlayEffect(0);
    EXPECT_EQ(effects->EffectObjectCount(), 1);
    EXPECT_EQ(node->GetTransform().ChildCount(), 1);
    hang.DestroyEffect();
    EXPECT_FALSE(hang.IsPlaying());
    // Destroying the effect also has to clear the record of it, or this call would take the old
    // one for still playing and do nothing.
    hang.PlayEffect(0);
    EXPECT_TRUE(hang.IsPlaying());
    EXPECT_EQ(effects->EffectObjectCount(), 1) << "a new one in place of the old";
}

}  // namespace
}  // namespace ActorSystem

#include "engine/anim/animator.h"

namespace ActorSystem {
namespace {

TEST_F(Figures, ASubstitutedActionIsSentWhileTheRequestedOneIsKept) {
    const Handle<Actor> actor = Dressed();
    const Handle<ActorAnimator::ActorAnimControl> control = actor->AnimControl();
    const engine::Animator& animator = *control->ThisAnimator();
    // From here on a request for action 100 sends 1001 to the animator. The actor goes on
    // reporting 100, so code that compares with the requested id keeps working.
    actor->ReplaceAnimationID(100, 1001);
    actor->RunAnimator(100, false, 1);
    EXPECT_EQ(animator.GetInt(ActorAnimator::ActorStateMachineControllerBase::stateIDHash), 1001);
    EXPECT_EQ(control->RealAnimationID(), 1001);
    EXPECT_EQ(actor->CurrentAnimationID(), 100);
    EXPECT_FALSE(actor->IsAnimationIdle());

    // The requested id has not changed, so this call is ignored along with its new speed of 0.5.
    control->SetAnimationState(100, false, 0.5f, false);
    EXPECT_FLOAT_EQ(control->CurrentSpeed(), 1) << "the same request unforced changes nothing";
    // Removing the substitution does not touch what is playing. The forced call below is what
    // sends 100 itself, and this time the speed is taken too.
    actor->RemoveAnimationID(100);
    control->SetAnimationState(100, false, 0.5f, true);
    EXPECT_EQ(animator.GetInt(ActorAnimator::ActorStateMachineControllerBase::stateIDHash), 100);
    EXPECT_FLOAT_EQ(control->CurrentSpeed(), 0.5f);

    const support::LogCapture log;
    // There is no controller at index 3, so the request ends in a warning that names the actor and
    // the index.
    actor->SetRuntimeAnimatorController(3);
    EXPECT_THAT(log.Warnings(), testing::ElementsAre("SwitchRuntimeController: index is null Hero 3"));
}

}  // namespace
}  // namespace ActorSystem

namespace ActorSystem {
namespace {

TEST_F(Figures, AMaterialThatCannotBeHadEndsTheLoadInErrorAndReportsNothing) {
    const Handle<Actor> actor = MakeActor();
    int reported = 0;
    // Both callbacks share one counter, so a report for either the body or a part would show.
    actor->SetBodyLoadCallback([&](AttachmentSlot&, bool) { ++reported; },
                               [&](AttachmentSlot&, bool) { ++reported; });
    actor->LoadMainAsset(107, false);
    Settle();
    const AttachmentSlot* body = actor->ModelBuilder()->mainSlot();
    EXPECT_TRUE(body->HasError());
    // The state says only that loading has ended, not that it went well. Whoever reads it has to
    // ask HasError too, or a failed body passes for a finished one.
    EXPECT_EQ(body->State(), AttachmentState::eLoadFinish);
    EXPECT_FALSE(actor->IsLoadingBody()) << "the builder waits no more";
    EXPECT_FALSE(actor->IsBodyReady());
    EXPECT_EQ(reported, 0);

    // A failed body must not block the actor: the next request goes through the usual way and
    // leaves the body ready.
    actor->LoadMainAsset(100, false);
    Settle();
    ASSERT_TRUE(actor->IsBodyReady()) << "the next body comes as usual";
    reported = 0;
    // The same failure on a part: the slot exists and has stopped loading, but it holds nothing
    // that could be worn and reports nothing.
    actor->LoadAttachment(eBodyParts::HP_HAIR, 10, false);
    Settle();
    const AttachmentSlot* hair = actor->ModelBuilder()->GetAttachment(eBodyParts::HP_HAIR);
    ASSERT_TRUE(hair);
    EXPECT_TRUE(hair->HasError());
    EXPECT_FALSE(hair->IsLoading());
    EXPECT_FALSE(hair->IsGameObjectReady()) << "a part in error is not worn";
    EXPECT_EQ(reported, 0);
}

}  // namespace
}  // namespace ActorSystem

namespace ActorSystem {
namespace {

TEST_F(Figures, APartWithAnAnimatorOfItsOwnJoinsWhatTheBodyPlays) {
    const Handle<Actor> actor = Dressed();
    // The body is already running when the part is asked for, so the part has to catch up on
    // arrival instead of waiting for the next call.
    actor->RunAnimator(1, false, 1);
    actor->LoadAttachment(eBodyParts::HP_RH, 13, false);
    Settle();
    const AttachmentSlot* part = actor->ModelBuilder()->GetAttachment(eBodyParts::HP_RH);
    ASSERT_TRUE(part && part->AnimControl());
    EXPECT_EQ(part->AnimControl()->AnimationID(), 1) << "in line with the body when it came";
    actor->RunAnimator(1001, false, 1);
    EXPECT_EQ(part->AnimControl()->AnimationID(), 1001) << "and every call after";

    // The control is held by its own handle so that it can still be read once the slot has let it
    // go.
    const Handle<ActorAnimator::ActorAnimControl> control = part->AnimControl();
    actor->RemoveAttachment("HP_RH");
    // The actor changes to 0 while the removed part stays at 1001, which shows that it was taken
    // off the list of those that are told.
    actor->RunAnimator(0, false, 1);
    EXPECT_EQ(control->AnimationID(), 1001) << "a removed part hears no more";
}

}  // namespace
}  // namespace ActorSystem

namespace ActorSystem {
namespace {

TEST_F(RowEffects, AnEffectOnTheModelHangsOnItsPointOrFallsBackToTheRoot) {
    const Handle<Actor> actor = Dressed();
    // Finds a playing effect by the number PlayEffect returned and gives its parent, or an empty
    // handle after a failed expectation if there is no such effect.
    const auto parent_of = [&](int handle) {
        engine::Handle<GameEffects::EffectObjectBase> effect;
        EXPECT_TRUE(effects->FindEffect(handle, effect));
        return effect ? effect->GetTransform().Parent() : Handle<Transform>();
    };
    EXPECT_EQ(parent_of(actor->PlayEffect("", 900, true)), Handle<Transform>(&actor->GetTransform()));
    // A point that the body lacks does not lose the effect, which then hangs on the model root.
    EXPECT_EQ(parent_of(actor->PlayEffect("Nowhere", 900, true)), actor->GetModelRoot());
    const Handle<Transform> hand = actor->GetAttachmentPoint("HP_RH", false);
    ASSERT_TRUE(hand);
    EXPECT_EQ(parent_of(actor->PlayEffect("HP_RH", 900, true)), hand);
    // With false the effect does not become a child of the point, so it will not follow the hand
    // when that moves.
    const int placed = actor->PlayEffect("HP_RH", 900, false);
    EXPECT_NE(parent_of(placed), hand) << "only put where the point is";

    // This overload takes an offset in place of the flag and sets it as the local position under
    // the parent it finds.
    const int offset = actor->PlayEffect("", 900, Vector3(0, 2, 0));
    EXPECT_EQ(parent_of(offset), actor->GetModelRoot()) << "an empty name is looked up too";
    engine::Handle<GameEffects::EffectObjectBase> effect;
    ASSERT_TRUE(effects->FindEffect(offset, effect));
    ExpectNear(effect->GetTransform().LocalPosition(), {0, 2, 0});
    EXPECT_EQ(actor->PlayEffect("", 12345, true), -1) << "an effect without a row";
}

TEST_F(Figures, ShadowsAreSwitchedOffAndBackWhileTheRidersFlagsStay) {
    const Handle<Actor> rider = Dressed();
    rider->Mount(200, false);
    Settle();
    const Handle<Actor> mount = rider->mountActor();
    ASSERT_TRUE(mount);
    rider->EnableShadow(true, true);
    const auto casts = [](Actor& actor) {
        return actor.FindNode("Figure/Body")->GetNode().GetComponent<engine::Renderer>()->CastsShadows();
    };
    ASSERT_TRUE(casts(*rider));
    // Shadows are switched off at the renderers and the rider's mask is left alone. That kept mask
    // is what ResumeShadow works from, for the rider and for the mount, whose own mask was set to
    // 0.
    rider->DisableShadow();
    EXPECT_FALSE(casts(*rider));
    EXPECT_EQ(rider->MaskLayer(), SceneMap::SceneDefault::LAYER_SHADOWCAST) << "the rider's flags stay";
    EXPECT_EQ(mount->MaskLayer(), 0) << "the mount's are overwritten";
    rider->ResumeShadow();
    EXPECT_TRUE(casts(*rider));
    EXPECT_EQ(mount->MaskLayer(), SceneMap::SceneDefault::LAYER_SHADOWCAST) << "the mount takes the rider's";
}

}  // namespace
}  // namespace ActorSystem

namespace ActorSystem {
namespace {

TEST_F(Figures, ASkinOfItsOwnHangsInThePartDrawsItAndComesAnewOnlyWithAnotherModel) {
    const Handle<Actor> actor = Dressed();
    actor->LoadAttachment(eBodyParts::HP_RH, 14, false);
    Settle();
    AttachmentSlot* part = actor->ModelBuilder()->GetAttachment(eBodyParts::HP_RH);
    ASSERT_TRUE(part && part->IsGameObjectReady());
    // Gives the part's renderer only if there is exactly one. An old skin left in the list next to
    // a new one would therefore yield null and fail the checks.
    const auto skin_of = [&]() -> Handle<engine::SkinnedRenderer> {
        const auto& renderers = part->attachmentBehavior()->RendererArray;
        return renderers.size() == 1 ? renderers[0].As<engine::SkinnedRenderer>() : nullptr;
    };
    const Handle<engine::SkinnedRenderer> skin = skin_of();
    ASSERT_TRUE(skin) << "the skin's renderers draw the part";
    EXPECT_TRUE(skin->GetNode().IsWithin(*part->gameObject())) << "and hang in it";
    ASSERT_TRUE(skin->IsBound());
    EXPECT_EQ(skin->Bones()[0], actor->GetAttachmentPoint("Head", false)) << "on the body's bones";

    // Rows 14 and 15 share a model, so the skin must remain the very same object. Row 16 has
    // another model, and its skin has to be a new one that hangs in the new model and is bound
    // again.
    actor->LoadAttachment(eBodyParts::HP_RH, 15, false);
    Settle();
    EXPECT_FALSE(part->NeedLoadMesh()) << "the same model keeps its skin";
    EXPECT_EQ(skin_of(), skin);

    actor->LoadAttachment(eBodyParts::HP_RH, 16, false);
    Settle();
    EXPECT_TRUE(part->NeedLoadMesh()) << "another model loads the same skin again";
    const Handle<engine::SkinnedRenderer> again = skin_of();
    ASSERT_TRUE(again);
    // A different renderer proves that the skin was really loaded anew and not carried over from
    // the model that went.
    EXPECT_NE(again, skin);
    EXPECT_TRUE(again->GetNode().IsWithin(*part->gameObject()));
    EXPECT_TRUE(again->IsBound());
}

}  // namespace
}  // namespace ActorSystem

namespace ActorSystem {
namespace {

// Starts with cold assets, so a body takes time to arrive and the state in between can be checked.
class ColdFigures : public ActorFixture {
protected:
    ColdFigures() : ActorFixture(support::Arrival::Cold) {}
};

TEST_F(ColdFigures, APartAskedForWhileTheBodyLoadsWaitsForTheBody) {
    const Handle<Actor> actor = MakeActor();
    ActorModelBuilder& builder = *actor->ModelBuilder();
    // Cold assets keep this load open after the call returns, unlike in the tests where the body
    // is pooled.
    actor->LoadMainAsset(100, false);
    ASSERT_TRUE(actor->IsLoadingBody());
    actor->LoadAttachment(eBodyParts::HP_HAIR, 5, false);
    actor->LoadAttachment(eBodyParts::HP_HAIR, 6, false);
    ASSERT_EQ(builder.LoadQueue().size(), 1u) << "one entry a part, the last id";
    EXPECT_EQ(builder.LoadQueue()[0].id, 6);
    // A flush while the body loads must leave the entry where it is: a part has no bones or points
    // to hang on yet. The queue is worked off when the body arrives.
    builder.FlushLoadQueue();
    EXPECT_EQ(builder.LoadQueue().size(), 1u) << "nothing starts before the body is in";
    EXPECT_FALSE(builder.GetAttachment(eBodyParts::HP_HAIR));
    Settle();
    EXPECT_TRUE(builder.LoadQueue().empty());
    const AttachmentSlot* hair = builder.GetAttachment(eBodyParts::HP_HAIR);
    ASSERT_TRUE(hair && hair->IsGameObjectReady());
    EXPECT_EQ(hair->GetID(), 6);

    // The body on show does not let a part in while the next one loads.
    actor->LoadMainAsset(101, false);
    // Both hold at once here: the old body is still ready while the new one loads. A check of the
    // ready slot alone would let the sword onto a body that is about to go.
    ASSERT_TRUE(actor->IsLoadingBody() && builder.isMainSlotReady());
    actor->LoadAttachment(eBodyParts::HP_RH, 7, false);
    EXPECT_EQ(builder.LoadQueue().size(), 1u);
    Settle();
    const AttachmentSlot* sword = builder.GetAttachment(eBodyParts::HP_RH);
    ASSERT_TRUE(sword && sword->IsGameObjectReady());
    // The sword has to hang on the body that arrived last, whose points are the ones looked up
    // here.
    EXPECT_EQ(sword->gameObject()->GetTransform().Parent(), actor->GetAttachmentPoint("HP_RH", false));
}

TEST_F(Figures, PartsAreVisitedByTheirRenderGroupAndHiddenWithOrWithoutTheBody) {
    const Handle<Actor> actor = Dressed();
    actor->LoadAttachment(eBodyParts::HP_HAIR, 5, false);
    actor->LoadAttachment(eBodyParts::HP_RH, 7, false);
    Settle();
    ActorModelBuilder& builder = *actor->ModelBuilder();
    // Collects the names of the parts visited for one group, in the order of the visit.
    const auto visited = [&](eRenderBody group) {
        std::vector<std::string> names;
        builder.FilterAttachment(group, [&](AttachmentSlot& slot) { names.push_back(slot.BodyPartName); });
        return names;
    };
    // The hair is tagged to render as the body; the body and the sword keep no group.
    EXPECT_THAT(visited(eRenderBody::eBody), testing::ElementsAre("HP_HAIR"));
    // Asking for eNone does not mean all parts. It finds those without a group, so the hair is
    // left out.
    EXPECT_THAT(visited(eRenderBody::eNone), testing::ElementsAre("BODY", "HP_RH"));

    // HideAllAttachment spares the body. The longer-named call below includes it, and a single
    // part can still be shown again while the others stay hidden.
    builder.HideAllAttachment(true);
    EXPECT_EQ(builder.GetAttachment(eBodyParts::HP_HAIR)->State(), AttachmentState::eHide);
    EXPECT_EQ(builder.mainSlot()->State(), AttachmentState::eActive);
    builder.HideAllAttachmentAndMainAttachment(false);
    EXPECT_EQ(builder.GetAttachment(eBodyParts::HP_HAIR)->State(), AttachmentState::eActive);
    builder.HideAllAttachmentAndMainAttachment(true);
    EXPECT_EQ(builder.mainSlot()->State(), AttachmentState::eHide);
    EXPECT_EQ(builder.GetAttachment(eBodyParts::HP_RH)->State(), AttachmentState::eHide);
    builder.HideAttachment(false, "HP_RH");
    EXPECT_EQ(builder.GetAttachment(eBodyParts::HP_RH)->State(), AttachmentState::eActive);
    EXPECT_EQ(builder.GetAttachment(eBodyParts::HP_HAIR)->State(), AttachmentState::eHide);
}

TEST_F(Figures, TheModelTablesAreLoadedOnceWithEachPartNameRegisteredOnce) {
    EXPECT_EQ(ActorModelBuilder::GetPartName(eBodyParts::COMMON), "COMMON");
    EXPECT_EQ(ActorModelBuilder::GetPartName(eBodyParts::RESERV9), "RESERV9");
    // A name that is not a part gives UNKNOWN and does not throw.
    EXPECT_EQ(ActorModelBuilder::GetPartEnum("MAX"), eBodyParts::UNKNOWN);
    EXPECT_TRUE(ActorModelBuilder::IsTagRenderBody("HP_HAIR"));
    EXPECT_FALSE(ActorModelBuilder::IsTagRenderBody("HP_RH"));

    // Loaded already: another asset changes nothing.
    ActorModelBuilder::LoadModelConfig(R"({"bodyConfig": "config/rawdata/charactermodelconfig",
        "loadConfig": [{"bodyFile": "config/rawdata/hair", "bodyPart": 5}]})");
    // Had the second load been taken, part 5 would now read the hair's file. The weapon's row
    // being there shows that the first tables stayed.
    EXPECT_TRUE(ActorModelBuilder::GetAttachmentConfig("HP_RH", 7));
    EXPECT_TRUE(ActorModelBuilder::GetAttachmentConfig("HP_LH", 7)) << "shared with the right hand";

    for (const char* twice : {
             R"({"bodyConfig": "config/rawdata/charactermodelconfig",
                 "loadConfig": [{"bodyFile": "config/rawdata/hair", "bodyPart": 2},
                                {"bodyFile": "config/rawdata/weapon", "bodyPart": 2}]})",
             R"({"bodyConfig": "config/rawdata/charactermodelconfig",
                 "loadConfig": [{"bodyFile": "config/rawdata/weapon", "bodyPart": 5}],
                 "redirect": [{"bodyPart0": 5, "bodyPart1": 5}]})",
             R"({"bodyConfig": "config/rawdata/charactermodelconfig",
                 "loadConfig": [{"bodyFile": "config/rawdata/weapon", "bodyPart": 5}],
                 "redirect": [{"bodyPart0": 4, "bodyPart1": 6}]})"}) {
        // The clear has to come before each load, since a load over existing tables is ignored and
        // would not throw. The first case gives part 2 two files, the second redirects part 5 to
        // itself.
        ActorModelBuilder::ClearModelConfig();
        EXPECT_THROW(ActorModelBuilder::LoadModelConfig(twice), engine::Error) << twice;
    }
}

// Only body 100's bundle has a row on a point that no body has.
class Unmet : public Figures {
protected:
    // The base fixture has loaded the model tables by the time this runs, so they are cleared and
    // loaded again. The new set has a weapon table but none for the hair, and row 17 names a point
    // that the body lacks.
    Unmet() {
        support::WriteTable("attachmentConfig",
                            R"([{"id": 7, "AssetbundleName": "sword.ab", "HPName": "HP_RH"},
            {"id": 17, "AssetbundleName": "sword.ab", "HPName": "HP_TAIL"}])",
                            "config/rawdata/weapon");
        ActorModelBuilder::ClearModelConfig();
        ActorModelBuilder::LoadModelConfig(R"({"bodyConfig": "config/rawdata/charactermodelconfig",
            "loadConfig": [{"bodyFile": "config/rawdata/weapon", "bodyPart": 5}]})");
    }
};

TEST_F(Unmet, EachRequestThatCannotBeMetIsNamedAndStartsNothing) {
    const support::LogCapture log;
    const Handle<Actor> actor = MakeActor();
    // This goes to the builder directly. An id without a row is logged and makes no main slot, so
    // the builder looks as if nothing had been asked.
    actor->ModelBuilder()->LoadMainAsset(999, false);
    EXPECT_FALSE(actor->ModelBuilder()->mainSlot());
    EXPECT_THAT(log.Errors(), testing::Contains("LoadMainAsset No Config Defined body 999"));

    actor->LoadMainAsset(100, false);
    Settle();
    // Three ways to fail: row 17 exists but its point HP_TAIL does not, row 99 does not exist, and
    // the hair has no table at all. None of them may leave a slot behind.
    actor->LoadAttachment(eBodyParts::HP_RH, 17, false);
    actor->LoadAttachment(eBodyParts::HP_RH, 99, false);
    actor->LoadAttachment(eBodyParts::HP_HAIR, 5, false);
    EXPECT_FALSE(actor->ModelBuilder()->GetAttachment(eBodyParts::HP_RH));
    EXPECT_FALSE(actor->ModelBuilder()->GetAttachment(eBodyParts::HP_HAIR));
    // Without a table for the hair, the table look-up names it once more, as an error.
    EXPECT_THAT(log.Errors(), testing::Contains("LoadMainAsset No Config Defined HP_HAIR : 5"));
    EXPECT_THAT(log.Warnings(),
                testing::IsSupersetOf({"Componet ID:5 Not Found Hang Point HP_TAIL in Mainbody:100",
                                       "LoadMainAsset No Config Defined HP_RH : 99",
                                       "LoadMainAsset No Config Defined HP_HAIR : 5"}));
}

}  // namespace
}  // namespace ActorSystem
