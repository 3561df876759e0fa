/*
 * Tests a portrait, an image component that films a figure with a follow camera into a texture and
 * shows that texture. The tests call SetTarget with a model id or, as a 64-bit handle, with an
 * entity, run Settle so that loading can finish, and then read the figure, the camera, the texture
 * and the layers. A model goes onto a figure that the portrait owns. An entity is filmed through
 * its own actor, whose layer is changed for that time and must be restored afterwards. Checks made
 * without a Settle cover what has to happen inside the call itself.
 */
#include "actor/uiview/raw_image_ex.h"

#include <gmock/gmock.h>

#include "actor/uiview/follow_camera.h"
#include "actor/uiview/ui_3d_model.h"
#include "actor_fixture.h"
#include "engine/assets/built_in.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/transform.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_lookup.h"
#include "entity/manager/entity_manager.h"
#include "graphics/screen/bloom_image_effect.h"
#include "scene/loading/scene_default.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/engine/picture.h"
#include "support/engine/vectors.h"
#include "ui/core/widget_base.h"

namespace ActorSystem {
namespace {

using engine::Handle;
using engine::Node;
using SceneMap::SceneDefault;

class Portraits : public ActorFixture {
protected:
    static Handle<RawImageEx> MakePortrait() {
        const Handle<Node> node = Node::Create("Portrait");
        // The fraction in the width shows how the texture is sized: 128.7 by 256 must give 128 by
        // 256, cut down and not rounded to 129. The size is set before the portrait component is
        // added, so it is there whenever that component reads it.
        node->AddComponent<engine::RectTransform>()->SetSizeDelta({128.7f, 256});
        return node->AddComponent<RawImageEx>();
    }

    // Sums the counts of the prefab pools. Tests compare the sum before and after a call; an equal
    // sum means that the call added no instance.
    static int SpawnedInPool(const PoolSystem::SpawnPool& pool) {
        int spawned = 0;
        for (const auto& prefabs : pool.PrefabPools()) {
            spawned += static_cast<int>(prefabs->totalCount());
        }
        return spawned;
    }
};

// A cold arrival leaves a gap between asking for a body and getting it. The test closes a portrait
// and a staged model inside that gap.
class ClosedWhileLoading : public ActorFixture {
protected:
    ClosedWhileLoading() : ActorFixture(support::Arrival::Cold) { engine::BuiltIn::ApplySettings(); }
};

TEST_F(ClosedWhileLoading, APortraitOrAStagedModelGoneBeforeItsBodyLeavesNoFigureBehind) {
    const Handle<Node> node = Node::Create("Portrait");
    node->AddComponent<engine::RectTransform>()->SetSizeDelta({64, 64});
    const Handle<RawImageEx> portrait = node->AddComponent<RawImageEx>();
    portrait->SetTarget(100, 2.0f, 0.0f, 0.0f, 0.0f, 0);
    portrait->LoadWeapon(7);
    // A handle turns false once its object is destroyed, so the handles taken here can tell later
    // whether a figure was left over.
    const Handle<Actor> figure = portrait->OwnActor();
    ASSERT_TRUE(figure);
    ASSERT_FALSE(figure->IsBodyReady()) << "still loading";
    const Handle<UI3DModel> model = UI3DModel::create(100, 0, 1);
    const Handle<Actor> staged = model->GetActor();
    // Both owners go before Settle gives the loads time to finish, so a body that arrives late
    // finds nobody waiting for it. The figure and the model must be gone even so.
    engine::Destroy(node);
    model->DestroyModel();
    Settle();
    EXPECT_FALSE(figure);
    EXPECT_FALSE(staged);
    EXPECT_FALSE(model);
}

TEST_F(Portraits, AModelIsFilmedIntoTheTextureOfItsOwnFigureWithTheWeaponThatWaitedForTheBody) {
    const Handle<RawImageEx> portrait = MakePortrait();
    EXPECT_FALSE(portrait->GetNode().ActiveSelf()) << "an empty portrait does not show";
    // The weapon is the left hand's row 7, which hangs in the right hand; no wing.
    portrait->SetTarget(100, 7, 0, 2.0f, 0.0f, 0.5f, 0.0f, 0, SceneDefault::LAYER_ACTOR);
    Settle();

    Actor* actor = portrait->OwnActor();
    ASSERT_TRUE(actor && actor->IsBodyReady());
    EXPECT_EQ(actor->GetNode().Name(), "HalfBodyImageObj");
    support::ExpectNear(actor->GetTransform().Position(), {-200, -200, -200});
    ASSERT_TRUE(portrait->RenderTexture());
    EXPECT_EQ(portrait->RenderTexture()->Size(), engine::Vector2(128, 256));
    EXPECT_EQ(portrait->GetTexture(), portrait->RenderTexture());
    EXPECT_TRUE(portrait->GetNode().ActiveSelf());
    const engine::Camera& camera = *portrait->GetFollowCamera()->GetCamera();
    EXPECT_EQ(camera.Target(), portrait->RenderTexture());
    // The mask joins two layers: the one the figure is moved to and the one passed as the last
    // argument of SetTarget.
    EXPECT_EQ(camera.CullingMask(), SceneDefault::MaskOf(SceneDefault::LAYER_3DGUI) |
                                        SceneDefault::MaskOf(SceneDefault::LAYER_ACTOR));
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 2);
    EXPECT_EQ(actor->GetAttachmentID("HP_RH"), 7);
    // The layer has to reach the nodes inside the loaded body, not just the top of the figure,
    // because a camera picks what it draws by layer.
    for (const char* path : {"Figure/Body", "Figure/Hips"}) {
        EXPECT_EQ(actor->FindNode(path)->GetNode().Layer(), SceneDefault::LAYER_3DGUI) << path;
    }
    EXPECT_EQ(actor->ModelBuilder()->GetAttachment(eBodyParts::HP_RH)->gameObject()->Layer(),
              SceneDefault::LAYER_3DGUI);

    // The same model again loads nothing and places the camera anew.
    const int spawned = SpawnedInPool(*m_pool);
    // Two signs together show that nothing was loaded again: the sum of the pools stays the same,
    // and the body is still this very node.
    const Handle<Node> body = actor->mainAsset();
    portrait->SetTarget(100, 3.0f, 0.0f, 0.5f, 30.0f, 1);
    Settle();
    EXPECT_EQ(SpawnedInPool(*m_pool), spawned);
    EXPECT_EQ(actor->mainAsset(), body);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 3);
    EXPECT_EQ(actor->CurrentAnimationID(), 1);

    // -1 hides the figure and keeps the model, which then only shows again.
    portrait->SetTarget(-1, 3.0f, 0.0f, 0.5f, 0.0f, 0);
    // The model root is switched off and not the actor, so the body stays loaded and can be shown
    // again without a Settle or a new spawn.
    EXPECT_FALSE(actor->GetModelRoot()->GetNode().ActiveSelf());
    EXPECT_EQ(portrait->ModelID(), 100);
    portrait->SetTarget(100, 3.0f, 0.0f, 0.5f, 0.0f, 0);
    EXPECT_TRUE(actor->GetModelRoot()->GetNode().ActiveSelf());
    EXPECT_EQ(SpawnedInPool(*m_pool), spawned);
}

TEST_F(Portraits, AnotherModelLoadsIntoTheSameFigureAndTearingDownStartsAfresh) {
    const Handle<RawImageEx> portrait = MakePortrait();
    portrait->SetTarget(100, 2.0f, 0.0f, 0.0f, 0.0f, 0, {10, 20, 30});
    Settle();
    const Handle<Actor> first = portrait->OwnActor();
    // The figure is turned by hand first, so that the zero angle after the next load proves a
    // reset. Untouched, it would be zero anyway.
    first->GetModelRoot()->SetLocalEulerAngles({0, 45, 0});
    portrait->SetTarget(101, 2.0f, 0.0f, 0.0f, 0.0f, 0);
    Settle();
    EXPECT_EQ(portrait->OwnActor(), first.Get());
    EXPECT_EQ(first->GetAttachmentID("BODY"), 101);
    support::ExpectNear(first->GetModelRoot()->LocalEulerAngles(), {0, 0, 0});
    // The second SetTarget gave no position, yet the figure keeps the one from the first call and
    // does not fall back to the default of -200 on each axis.
    support::ExpectNear(first->GetTransform().Position(), {10, 20, 30});

    // Dragging turns the figure only where the template allows it.
    engine::EventData drag;
    drag.delta = {10, 0};
    portrait->OnDrag(drag);
    support::ExpectNear(first->GetModelRoot()->LocalEulerAngles(), {0, 0, 0});
    portrait->IsRotation = true;
    portrait->RotationSpeed = 2;
    portrait->OnDrag(drag);
    // The drag is 10 wide and the speed is 2, so the angle falls by 20, from 0 to -20, which reads
    // as 340.
    EXPECT_NEAR(first->GetModelRoot()->LocalEulerAngles().y, 340, 1e-3);

    // Holding the old texture keeps it alive, so a new one cannot take the same address and look
    // equal in the comparison further down.
    const engine::Shared<engine::RenderTexture> texture = portrait->RenderTexture();
    portrait->SelfDestoryAsset();
    EXPECT_FALSE(first) << "the figure holder goes at once";
    EXPECT_FALSE(portrait->RenderTexture());
    EXPECT_FALSE(portrait->GetNode().ActiveSelf());
    portrait->GetNode().SetActive(true);
    engine::Graphic::RebuildDirtyMeshes();
    EXPECT_EQ(portrait->GetMesh().VertexCount(), 0) << "shown without a picture, it draws nothing";
    portrait->GetNode().SetActive(false);
    portrait->SetTarget(100, 2.0f, 0.0f, 0.0f, 0.0f, 0);
    Settle();
    ASSERT_TRUE(portrait->OwnActor());
    EXPECT_NE(portrait->RenderTexture(), texture);
    EXPECT_EQ(portrait->GetTexture(), portrait->RenderTexture());
    engine::Graphic::RebuildDirtyMeshes();
    EXPECT_EQ(portrait->GetMesh().VertexCount(), 4);
}

TEST_F(Portraits, TheFigureIsDrawnIntoTheTextureOnATransparentGround) {
    const Handle<RawImageEx> portrait = MakePortrait();
    portrait->SetTarget(100, 1.5f, 0.0f, 1.0f, 0.0f, 0);
    Settle();
    ASSERT_TRUE(portrait->RenderTexture());
    support::DrawFrame();
    const engine::Picture picture = support::ReadPixels(*portrait->RenderTexture());
    support::SavePicture(picture, "actor_portrait");
    const auto drawn =
        std::ranges::count_if(picture.pixels, [](engine::Color32 pixel) { return pixel.a > 0; });
    // The texture has 128 * 256 = 32768 pixels, so the figure must cover more than 655 and fewer
    // than 16384 of them. An empty texture fails the first bound and a filled one the second.
    EXPECT_GT(drawn, static_cast<long>(picture.pixels.size()) / 50) << "the figure";
    EXPECT_LT(drawn, static_cast<long>(picture.pixels.size()) / 2) << "around it the ground stays clear";
    EXPECT_EQ(picture.At(0, 0).a, 0);
}

TEST_F(Portraits, ARectangleBeyondWhatATextureCanHoldGivesTheLargestOne) {
    const Handle<RawImageEx> portrait = MakePortrait();
    // Both sides leave the valid range. 1e12 is far beyond a 32-bit int, so it has to be limited
    // before it becomes a pixel count, and 0.5 would be cut down to 0 but must give 1.
    portrait->GetComponent<engine::RectTransform>()->SetSizeDelta({1e12f, 0.5f});
    portrait->SetTarget(100, 2.0f, 0.0f, 0.0f, 0.0f, 0);
    Settle();
    ASSERT_TRUE(portrait->RenderTexture());
    EXPECT_EQ(portrait->RenderTexture()->Size(), engine::Vector2(engine::kMaxTextureSide, 1));
}

TEST_F(Portraits, AnEntityIsFilmedThroughItsOwnActorWhichGetsItsCameraBackWhenThePortraitMovesOn) {
    const auto manager = Node::Create("EntityManager")->AddComponent<GameLogic::EntityManager>();
    const Handle<Actor> actor = MakeActor("Wolf");
    const auto wolf = actor->GetNode().AddComponent<GameLogic::Creature>();
    // InitActor ties the creature to its actor. The stone below gets no such call and stands for
    // an entity with nothing to film.
    wolf->InitActor(actor);
    manager->AddEntity(77, wolf);
    const auto stone = Node::Create("Stone")->AddComponent<GameLogic::Creature>();
    manager->AddEntity(78, stone);
    Settle();
    // The layer is noted before any filming, and the assertion makes sure that it differs from the
    // filming layer. Otherwise the later checks that it was restored would pass without any
    // change.
    const int resting_layer = actor->MaskLayer();
    ASSERT_NE(resting_layer, SceneDefault::LAYER_3DGUI);

    const Handle<RawImageEx> portrait = MakePortrait();
    portrait->SetTarget(100, 2.0f, 0.0f, 0.0f, 0.0f, 0);
    Settle();
    const Handle<Actor> own = portrait->OwnActor();
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->GetNode().GetComponent<GameLogic::Creature>()) << "the own figure is a display creature";
    EXPECT_TRUE(own->GetNode().GetComponent<Framework::EntityLookup>());
    const Handle<GameLogic::Bloom_ImageEffect> own_bloom =
        portrait->GetFollowCamera()->GetNode().GetComponent<GameLogic::Bloom_ImageEffect>();
    ASSERT_TRUE(own_bloom);
    EXPECT_TRUE(own_bloom->Enabled()) << "a model's picture starts with its bloom on";

    // Shown twice, the entity still lends one camera reference to the portrait.
    for (int show = 0; show < 2; ++show) {
        // The 64-bit type selects the overload for entities, while a plain int such as 100 selects
        // the one for models.
        portrait->SetTarget(std::int64_t{77}, 3.0f, 0.0f, 0.5f, 0.0f, 4);
    }
    EXPECT_EQ(portrait->Target(), wolf);
    EXPECT_FALSE(own->GetNode().ActiveSelf()) << "the own figure is hidden";
    ASSERT_TRUE(portrait->GetFollowCamera());
    EXPECT_EQ(actor->GetNode().GetComponentInChildren<FollowCamera>().Get(), portrait->GetFollowCamera());
    EXPECT_EQ(portrait->GetFollowCamera()->GetCamera()->Target(), portrait->RenderTexture());
    EXPECT_FLOAT_EQ(portrait->GetFollowCamera()->GetCamera()->OrthographicSize(), 3);
    EXPECT_EQ(portrait->GetTexture(), portrait->RenderTexture());
    EXPECT_EQ(actor->MaskLayer(), SceneDefault::LAYER_3DGUI);
    const Handle<GameLogic::Bloom_ImageEffect> bloom =
        portrait->GetFollowCamera()->GetNode().GetComponent<GameLogic::Bloom_ImageEffect>();
    ASSERT_TRUE(bloom);
    EXPECT_FALSE(bloom->Enabled()) << "an entity's picture starts with its bloom off";

    // An unknown handle changes nothing; an entity without an actor is the target with no picture.
    portrait->SetTarget(std::int64_t{99}, 3.0f, 0.0f, 0.5f, 0.0f, 4);
    EXPECT_EQ(portrait->Target(), wolf);
    EXPECT_EQ(actor->MaskLayer(), SceneDefault::LAYER_3DGUI);
    portrait->SetTarget(std::int64_t{78}, 3.0f, 0.0f, 0.5f, 0.0f, 4);
    EXPECT_EQ(portrait->Target(), stone);
    // One move to another target restores the layer although the wolf was shown twice. Had the
    // second show taken a further camera reference, one would still be held here and the layer
    // would stay changed.
    EXPECT_EQ(actor->MaskLayer(), resting_layer) << "the wolf's camera reference was given back";

    portrait->SetTarget(std::int64_t{77}, 3.0f, 0.0f, 0.5f, 0.0f, 4);
    portrait->SetTarget(100, 2.0f, 0.0f, 0.0f, 0.0f, 0);
    EXPECT_FALSE(portrait->Target());
    EXPECT_EQ(actor->MaskLayer(), resting_layer) << "a model show gives the entity's camera back";
    portrait->SetTarget(std::int64_t{77}, 3.0f, 0.0f, 0.5f, 0.0f, 4);
    engine::Destroy(portrait->GetNode());
    Settle();
    EXPECT_EQ(actor->MaskLayer(), resting_layer) << "and so does the portrait's end";
}

class PortraitScripts : public Portraits, public support::LuaSandbox {};

TEST_F(PortraitScripts, AWindowShowsAModelInItsChildAndSkipsAnEmptyWingAndWeapon) {
    const Handle<RawImageEx> portrait = MakePortrait();
    const auto widget = Node::Create("Window")->AddComponent<CSGUI::CSGUIWidgetBase>();
    // Scripts name a child by its index in this array. It has one entry, so 0 is the portrait and
    // 1 is out of range, which the last check uses.
    widget->ChildTransformArray = {&portrait->GetTransform()};
    SetGlobal("window", widget);
    SetGlobal("camera_at", engine::Vector3(0, 0.5f, 3));
    SetGlobal("turned", engine::Vector3(0, 0, 0));
    SetGlobal("far_away", engine::Vector3(0, -100, 0));
    // No entity 12345 was added, so the two later calls must leave the model from the first call
    // as it is.
    RunLua(R"(
        window:SetChildRawImageExModel(0, 100, 0, 0, 2, camera_at, turned, 0, -1, far_away)
        window:SetChildRawImageEx(0, 12345, 2, 0, 0)
        window:SetChildRawImageExInfo(0, 12345, 2, 0, 0, 90))");
    Settle();
    Actor* actor = portrait->OwnActor();
    ASSERT_TRUE(actor && actor->IsBodyReady()) << "an unknown entity changes nothing";
    support::ExpectNear(actor->GetTransform().Position(), {0, -100, 0});
    EXPECT_EQ(portrait->CameraLayer, SceneDefault::LAYER_3DGUI) << "layer -1 stands for the 3D-GUI layer";
    EXPECT_EQ(actor->GetAttachmentID("HP_RH"), 0);
    EXPECT_EQ(portrait->GetFollowCamera()->GetCamera()->CullingMask(),
              SceneDefault::MaskOf(SceneDefault::LAYER_3DGUI));
    // The shorter form leaves out the trailing arguments. All three calls run with no Settle
    // between them, so the teardown meets model 101 right after it was asked for.
    RunLua(R"(
        window:SetChildRawImageExModel(0, 101, 3, 0.5, 0)
        window:SetChildRawImageExBloomParams(0, 2, 0, 1, 1)
        window:SelfDestoryAsset(0))");
    EXPECT_FALSE(portrait->OwnActor());
    EXPECT_THAT(ErrorOf("window:SetChildRawImageExModel(1, 100, 2, 0, 0)"), testing::HasSubstr("1"));
}

}  // namespace
}  // namespace ActorSystem
