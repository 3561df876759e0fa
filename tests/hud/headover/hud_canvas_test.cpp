/*
 * Tests how the HUD canvas turns a key into a head-over: a row gives the key its sub-canvas index,
 * and the object comes from the shared head-over pool. Linking is a static call that works through
 * the current canvas, so MakeCanvas comes before a link that should succeed. Further tests cover
 * preloading, pausing, the camera and sorting layer, and the cost of idle frames.
 */
#include <gmock/gmock.h>

#include "engine/render/sprites/sorting_layers.h"
#include "hud_fixture.h"
#include "resources/pools/pool_keeper.h"
#include "resources/pools/spawn_pool.h"

namespace hud_testing {
namespace {

using support::RunFrames;

class Canvas : public HudScene {
protected:
    static engine::Handle<PoolSystem::SpawnPool> Pool() {
        return PoolSystem::PoolKeeper::GetSpawnPool(PoolSystem::PreDefinedSpawnPools::HUDHeadOver);
    }
};

TEST_F(Canvas, AnUnknownKeyIsServedByKeyOneAndThenResolvesDirectly) {
    const engine::Handle<HUDCanvas> canvas = MakeCanvas({{1, nullptr, 1}, {7, nullptr, 0}}, 2);
    EXPECT_FALSE(canvas->HUDPrefabIDMapping().contains(42));
    // Key 42 has no row, so it takes that of key 1, whose index 1 names the second sub-canvas. The
    // result is stored under 42, so the mapping holds the key from then on.
    const engine::Handle<HUDComponent> fallback = HUDCanvas::LinkHUDTarget(nullptr, 42);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->GetNode().Parent(), &canvas->m_HUDSubCanvas[1]->GetNode());
    EXPECT_EQ(canvas->HUDPrefabIDMapping().at(42).canvasIndex, 1);
    const engine::Handle<HUDComponent> seven = HUDCanvas::LinkHUDTarget(nullptr, 7);
    EXPECT_EQ(seven->GetNode().Parent(), &canvas->m_HUDSubCanvas[0]->GetNode());
}

TEST_F(Canvas, KeysOfOneTemplateShareOnePoolNamedAfterIt) {
    MakeCanvas({{1, nullptr, -1}, {2, nullptr, -1}});
    ASSERT_EQ(Pool()->PrefabPools().size(), 1U);
    EXPECT_EQ(Pool()->PrefabPools().front()->prefabPoolName, "Plate");
}

TEST_F(Canvas, AClearingOfThePoolsLeavesTheCanvasAbleToLink) {
    MakeCanvas();
    HUDCanvas::Instance()->PreloadHUD(1, 2);
    PoolSystem::PoolKeeper::FroceClearDespawned(0, true);
    support::RunFor(1);
    EXPECT_TRUE(HUDCanvas::LinkHUDTarget(nullptr, 1));
}

TEST_F(Canvas, ARowOfANegativeIndexGoesUnderTheCanvasItself) {
    // With two sub-canvases the valid indices are 0 and 1. Index -1 picks the canvas node as
    // parent, while 5 gives an empty handle and no exception.
    const engine::Handle<HUDCanvas> canvas = MakeCanvas({{1, nullptr, -1}, {3, nullptr, 5}}, 2);
    EXPECT_EQ(HUDCanvas::LinkHUDTarget(nullptr, 1)->GetNode().Parent(), &canvas->GetNode());
    EXPECT_FALSE(HUDCanvas::LinkHUDTarget(nullptr, 3)) << "sub-canvas 5 is not there";
}

TEST_F(Canvas, PreloadingLeavesParkedHeadOversAndNoneVisible) {
    const engine::Handle<HUDCanvas> canvas = MakeCanvas();
    canvas->PreloadHUD(1, 3);
    // A count of zero is accepted and adds nothing, and the refused count on the next line parks
    // nothing either, so the pool still holds the three from the first call.
    canvas->PreloadHUD(1, 0);
    EXPECT_THROW(canvas->PreloadHUD(1, HUDCanvas::kMaxPreload + 1), engine::Error) << "a script's wild count";
    EXPECT_EQ(Pool()->Count(), 0);
    ASSERT_EQ(Pool()->PrefabPools().front()->despawned().size(), 3U);
    for (const PoolSystem::Instance& parked : Pool()->PrefabPools().front()->despawned()) {
        EXPECT_EQ(parked->GetTransform().LocalScale(), engine::Vector3(0));
    }
}

TEST_F(Canvas, PauseDeactivatesUntilResume) {
    const engine::Handle<HUDCanvas> canvas = MakeCanvas();
    canvas->Pause();
    // Pauses are not counted: the single Resume below undoes both.
    canvas->Pause();
    EXPECT_FALSE(canvas->GetNode().ActiveSelf());
    canvas->Resume();
    EXPECT_TRUE(canvas->GetNode().ActiveSelf());
}

TEST_F(Canvas, TheCanvasTakesTheUICameraAndIsKnownOnlyOnceAwake) {
    EXPECT_FALSE(HUDCanvas::Instance());
    EXPECT_FALSE(HUDCanvas::LinkHUDTarget(nullptr, 1));
    const engine::Handle<HUDCanvas> canvas = MakeCanvas();
    EXPECT_EQ(HUDCanvas::Instance(), canvas);
    const auto drawn = canvas->GetNode().GetComponent<engine::Canvas>();
    EXPECT_EQ(drawn->Mode(), engine::CanvasMode::Camera);
    EXPECT_EQ(drawn->WorldCamera(), uiCamera);
    EXPECT_EQ(drawn->SortingLayerName(), "CanvasBottom");
    EXPECT_LT(drawn->SortingLayer(), engine::SortingLayers::Find("Default"))
        << "the plates draw beneath the windows, whose canvases are on the default layer";
}

TEST_F(Canvas, AnIdleFrameWithManyUnchangedPlatesRebuildsNoMesh) {
    MakeCanvas();
    std::vector<engine::Handle<CountingImage>> images;
    for (int i = 0; i < 200; ++i) {
        // Rows of twenty.
        const int row = i / 20;
        const engine::Handle<HUDComponent> comp =
            Link({static_cast<float>(i % 20) - 10, static_cast<float>(row), 5});
        comp->ShowHPBar(1, false);
        comp->SetName("plate", false);
        comp->AttachHUDSprite(0, "nowhere", "icon");
        images.push_back(comp->SlotParents[0]->GetNode().GetComponent<CountingImage>());
    }
    RunFrames(2);
    int before = 0;
    for (const auto& image : images) {
        before += image->rebuilds;
    }
    // Shows that the counter does count; without it the comparison below would also pass with
    // images that never report a rebuild.
    EXPECT_GT(before, 0);
    RunFrames(3);
    int after = 0;
    for (const auto& image : images) {
        after += image->rebuilds;
    }
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace hud_testing
