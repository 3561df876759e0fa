/*
 * Checks the loaders and pools that put sprites, shaders, materials and behavior trees to use once
 * their bundles arrive. Most tests start a request, change the situation while it is pending, by a
 * despawn, a newer request or a destroyed node, and then let the bundle arrive with Deliver or
 * Drain to see who still receives it. The shader tests advance frame by frame instead, because
 * that work is split into batches. Scripts reach the same loaders and cache through Lua, and the
 * lists of tree names are written to a file and read back.
 */
#include <cstddef>

#include <gmock/gmock.h>

#include "engine/canvas/graphics/image.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "engine/render/shading/material.h"
#include "engine/render/shading/picture.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/types/type.h"
#include "resources/assets/asset_cache_manager.h"
#include "resources/holders/asset_multi_sprite_ref_loader.h"
#include "resources/holders/asset_ref_sprite_loader_mono.h"
#include "resources/pools/attachment_pooled_asset.h"
#include "resources/pools/pool_keeper.h"
#include "resources/preload/external_behavior_tree_manager.h"
#include "resources/preload/shader_preload_manager.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/resource_fixture.h"

namespace Loaders {
namespace {

using engine::Shared;
using support::Arrival;
using testing::ElementsAre;

// Stands in for a real icon: it notes the name of each sprite handed to the hook, so a sprite
// delivered to the wrong life of the loader would appear in the list.
class SpriteRecorder : public AssetRefSpriteLoaderMono {
public:
    std::vector<std::string> shown;

private:
    void OnSpriteLoaded(const Shared<engine::Sprite>& sprite) override { shown.push_back(sprite->Name()); }
};
REGISTER_CLASS(SpriteRecorder, AssetRefSpriteLoaderMono);

class GraphicAssets : public support::ResourceFixture {
protected:
    /// With the sprites "a" and "b".
    void AddAtlas(const std::string& name, Arrival arrival) {
        // One small picture is enough, since the tests tell sprites apart by name and not by their
        // pixels.
        const std::string png(engine::AsText(engine::Picture::Filled(2, 2, {}).ToPng()));
        AddBundle(name, {{"sheet.sprite", R"({"sprites": {"a": {}, "b": {}}})"}, {"sheet.png", png}},
                  arrival);
    }

    static std::string ShaderText(const std::string& name) { return R"({"name": ")" + name + "\"}\n---\n"; }

    /// The shaders "A", "B" and "C" of "shader.ab", loaded `per_frame` a frame; they come at the end of a
    /// frame.
    ShaderPreloadManager::Shaders LoadThreeShaders(int per_frame) {
        AddBundle(
            "shader.ab",
            {{"a.shader", ShaderText("A")}, {"b.shader", ShaderText("B")}, {"c.shader", ShaderText("C")}},
            Arrival::Warm);
        // The callback captures this local by reference, so it has to run before the function
        // returns; RunFrames below sees to that. The empty check before it proves that the
        // callback does not run inside the loading call.
        ShaderPreloadManager::Shaders loaded;
        AssetLoader::LoadAssetShaders(
            {}, "shader.ab", per_frame,
            [&](const auto&, const auto& shaders, const auto&) { loaded = shaders; });
        EXPECT_TRUE(loaded.empty());
        support::RunFrames();
        // A fatal ASSERT cannot be used in a function that returns a value, so a wrong count is
        // merely recorded here and the callers assert the size again before they rely on three
        // shaders.
        EXPECT_EQ(loaded.size(), 3u);
        return loaded;
    }

    support::LogCapture m_log;
};

TEST_F(GraphicAssets, ASpriteLoaderShowsOnlyWhatItsPresentLifeAskedFor) {
    AddAtlas("late.ab", Arrival::Late);
    AddAtlas("cold.ab", Arrival::Cold);
    // LoadIconAsset is given a sprite name without a bundle, and this lookup supplies the bundle:
    // "b" leads to cold.ab, and any other name has none.
    AssetLoader::SetSpriteLookup(
        [](const std::string& name) { return name == "b" ? engine::OptionalText("cold.ab") : std::nullopt; });
    const auto icon = engine::Node::Create("icon")->AddComponent<SpriteRecorder>();
    icon->LoadSpriteAsset("late.ab", "a", true);
    // The despawn and respawn fall between the request and its delivery, so sprite "a" belongs to
    // the earlier life and must not reach the recorder.
    icon->OnDespawn();
    icon->OnRespawn();
    Deliver("late.ab");
    // "c" has no bundle in the lookup, which gives the one logged error and no sprite; the request
    // for "b" after it still works.
    icon->LoadIconAsset("c", true);
    icon->LoadIconAsset("b", false);
    Drain();
    EXPECT_THAT(icon->shown, ElementsAre("b"));
    EXPECT_EQ(CountOf("cold.ab"), 2);
    EXPECT_THAT(m_log.Errors(), ElementsAre("unable to load icon c"));
}

TEST_F(GraphicAssets, ScriptsLoadSpritesAndTemplatesAndSetTheCache) {
    AddAtlas("cold.ab", Arrival::Cold);
    AddBundle("door.ab", {{"door.template", "{}"}});
    AssetLoader::SetSpriteLookup(
        [](const std::string& name) { return name == "b" ? engine::OptionalText("cold.ab") : std::nullopt; });
    support::LuaSandbox lua;
    // heard and loaded_before are globals because later chunks read them, while note stays local
    // to this one. Each callback adds its tag, the n of its own argument table and the sprite
    // name, so the text shows both the order of the calls and that the arguments came back to the
    // right callback.
    lua.RunLua(R"(
        heard = ''
        local function note(tag) return function(args, sprite) heard = heard .. tag .. args.n .. sprite.name .. ';' end end
        AssetLoader.LoadAssetSprite({n = 1}, "cold.ab", "a", true, false, note('sprite'), false)
        AssetLoader.LoadAssetSpriteAndAltas({n = 2}, "cold.ab", "b", true, false, note('atlas'), false)
        AssetLoader.LoadAssetSpriteFromAtlas({n = 3}, "b", true, false, note('icon'), false)
        loaded_before = AssetLoader.s_loaded_count
        AssetLoader.Preload("door.ab", "door")
        AssetLoader.MarkStatic("door.ab", "door", true)
        AssetCacheManager.SetCachedAssetGroup(1, 0.5, 3)
        AssetCacheManager.Instance.LoadHit_Scene_Threshold = 5
    )");
    Drain();
    // The left side is a Lua expression evaluated after the drain, the right side the text it must
    // give.
    const std::pair<std::string, std::string> cases[] = {
        {"heard", "sprite1a;atlas2b;icon3b;"},
        {"AssetLoader.GetInstance() == AssetLoader.GetInstance()", "true"},
        {"AssetLoader.s_loaded_count - loaded_before", "1"},
        {"AssetCacheManager.IsStatic('door.ab')", "true"},
        {"AssetCacheManager.Instance.LoadHit_Scene_Threshold", "5"},
    };
    lua.ExpectTexts(cases);
    // The same value is read from C++ to show that the script changed the real instance and not a
    // copy of it.
    EXPECT_EQ(AssetCacheManager::Instance()->LoadHit_Scene_Threshold, 5);
    // Clearing drops what is cached but not the marks, so a name stays static until it is unmarked
    // as below.
    lua.RunLua("AssetCacheManager.Clear(true, true)");
    EXPECT_TRUE(AssetCacheManager::IsStatic("door.ab")) << "a clear keeps the names";
    lua.RunLua("AssetLoader.MarkStatic('door.ab', 'door', false)");
    EXPECT_FALSE(AssetCacheManager::IsStatic("door.ab"));
    EXPECT_THAT(m_log.Errors(), ElementsAre());
}

TEST_F(GraphicAssets, AnImageShowsAndHoldsOnlyItsLatestSprite) {
    AddAtlas("late.ab", Arrival::Late);
    AddAtlas("cold.ab", Arrival::Cold);
    const auto image = engine::Node::Create("icon")->AddComponent<engine::Image>();
    const auto doomed = engine::Node::Create("doomed")->AddComponent<engine::Image>();
    // The image starts switched off, so the check that its node is active proves that showing the
    // sprite turned it on.
    image->GetNode().SetActive(false);
    AssetMultiSpriteRefLoader loader;
    loader.LoadSpriteAsset(*image, "late.ab", "a", false, true);
    loader.LoadSpriteAsset(*image, "cold.ab", "b", false, true);
    // This image is destroyed before its bundle arrives. With the first image already asking for
    // another sprite, nobody is left to hold late.ab, so it must end up closed.
    loader.LoadSpriteAsset(*doomed, "late.ab", "a", false, true);
    engine::Destroy(doomed->GetNode());
    Deliver("late.ab");
    Drain();
    EXPECT_EQ(image->OverrideSprite()->Name(), "b");
    EXPECT_TRUE(image->GetNode().ActiveSelf());
    EXPECT_EQ(CountOf("cold.ab"), 2);
    EXPECT_FALSE(IsOpen("late.ab"));
}

TEST_F(GraphicAssets, ShadersAreLoadedAndPreloadedAFewAFrame) {
    const ShaderPreloadManager::Shaders shaders = LoadThreeShaders(2);
    ASSERT_EQ(shaders.size(), 3u);

    const auto node = support::Instantiate(R"({"id": "self", "components": [{"type": "MeshRenderer"},
        {"type": "ShaderPreloadManager", "mRenderer": "#self", "countForFrame": 2}]})");
    const auto material = engine::MakeShared<engine::Material>();
    node->GetComponent<engine::Renderer>()->SetSharedMaterial(material);
    int finishes = 0;
    // The shaders are set one after another on the renderer's shared material, so the material's
    // current shader tells how far the preload has come. With two a frame, A and B are set inside
    // this call and C at the next frame, when the callback runs and the node is destroyed.
    ShaderPreloadManager::Instance()->Preload(shaders, [&] { ++finishes; });
    EXPECT_EQ(material->GetShader()->Name(), "B");
    support::RunFrames();
    EXPECT_EQ(material->GetShader()->Name(), "C");
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(node);
}

// Each case: shaders set per frame, how many shaders, whether the preload is forced to end after the first
// batch, and the last shader set after each step (inside the call, then after each frame).
TEST_F(GraphicAssets, APreloadSetsItsBatchesAtTheEndsOfFramesOrAllAtOnceWhenForced) {
    const ShaderPreloadManager::Shaders all = LoadThreeShaders(3);
    ASSERT_EQ(all.size(), 3u);

    struct Case {
        int count_for_frame;
        std::ptrdiff_t shaders;
        bool forced;
        std::vector<std::string> steps;
    };
    // A star marks a step after which the finish callback had not yet run. One shader a frame
    // gives A, B, C over the call and two frames; a batch of 5 covers all three inside the call;
    // an empty list finishes at once and sets no shader; forcing after the first batch sets B and
    // C together, so B does not show up as a step.
    const Case cases[] = {
        {1, 3, false, {"A*", "B*", "C"}},
        {5, 3, false, {"C"}},
        {1, 0, false, {"-"}},
        {1, 3, true, {"A*", "C"}},
    };
    for (const Case& one : cases) {
        const auto node = support::Instantiate(R"({"id": "self", "components": [{"type": "MeshRenderer"},
            {"type": "ShaderPreloadManager", "mRenderer": "#self", "countForFrame": )" +
                                               std::to_string(one.count_for_frame) + "}]}");
        const auto material = engine::MakeShared<engine::Material>();
        node->GetComponent<engine::Renderer>()->SetSharedMaterial(material);
        int finishes = 0;
        const auto step = [&] {
            const std::string shown = material->GetShader() ? material->GetShader()->Name() : "-";
            return finishes == 1 ? shown : shown + "*";
        };
        const ShaderPreloadManager::Shaders shaders(all.begin(), all.begin() + one.shaders);
        ShaderPreloadManager::Instance()->Preload(shaders, [&] { ++finishes; });
        std::vector<std::string> steps{step()};
        // The limit of five steps keeps a preload that does not finish from hanging the test; the
        // comparison of the steps then fails instead.
        while (finishes == 0 && steps.size() < 5) {
            if (one.forced) {
                ShaderPreloadManager::Instance()->FroceToLoadFinish();
            } else {
                support::RunFrames();
            }
            steps.push_back(step());
        }
        // Extra frames after the end would expose a second finish callback, which the count of 1
        // below rules out.
        support::RunFrames(2);
        EXPECT_EQ(steps, one.steps) << one.count_for_frame << " " << one.shaders;
        EXPECT_EQ(finishes, 1);
        EXPECT_FALSE(node);
    }
}

TEST_F(GraphicAssets, AnAttachmentBeginsEachLifeWithItsFirstMaterials) {
    const auto pool = PoolSystem::SpawnPoolsDict::Create("Parts");
    const auto part = engine::Node::Create("part");
    // The renderer sits on an inactive child, so a pooled asset that looked at active nodes alone
    // would pass it by.
    const auto renderer = engine::Node::Create("hidden", part)->AddComponent<engine::MeshRenderer>();
    const auto first = engine::MakeShared<engine::Material>();
    renderer->SetSharedMaterial(first);
    renderer->GetNode().SetActive(false);

    PoolSystem::PooledAsset::Create<PoolSystem::AttachmentPooledAsset>(*pool, *part);
    // Asking for its own material gives the renderer one that differs from first, as a user of the
    // attachment might do. Creating the asset again on the same node starts its next life, and the
    // first material must be back.
    EXPECT_NE(renderer->OwnMaterial(), first);
    PoolSystem::PooledAsset::Create<PoolSystem::AttachmentPooledAsset>(*pool, *part);
    EXPECT_EQ(renderer->SharedMaterial(), first);
}

using BehaviorTrees = support::ResourceFixture;

TEST_F(BehaviorTrees, TheWaitEndsWhetherTheyLoadOrNot) {
    using Trees = ExternalBehaviorTreeManager;
    // The failing round has to come first, because the checks after the loop need the loaded
    // trees. It also shows that Init can be called again after a failure and starts a new wait.
    for (const Arrival arrival : {Arrival::Never, Arrival::Cold}) {
        AddBundle("behavior.ab", {{"wave.tree", R"({"root": {"task": "Idle"}})"}, {"notes.txt", ""}},
                  arrival);
        Trees::Init();
        EXPECT_FALSE(Trees::Request().condition());
        Drain();
        EXPECT_TRUE(Trees::Request().condition());
        // The wait ends in both rounds, so a caller that needs the trees has to ask this as well.
        EXPECT_EQ(Trees::IsLoadedFinish(), arrival == Arrival::Cold);
    }
    EXPECT_EQ(Trees::GetExternalBehaviorTree("wave")->ebt->Name(), "wave");
    // notes.txt lies in the same bundle but is not a tree, so its name finds nothing.
    EXPECT_FALSE(Trees::GetExternalBehaviorTree("notes"));
}

}  // namespace
}  // namespace Loaders

namespace Loaders {
namespace {

TEST_F(BehaviorTrees, ListsOfTreeNamesAreWrittenAndReadBack) {
    using namespace std::string_literals;
    using Trees = ExternalBehaviorTreeManager;
    Trees::Trees trees;
    for (const char* name : {"wave", "idle"}) {
        trees.Add(name, engine::MakeShared<ExternalBehaviorTreeInfo>());
    }
    Trees::Write(trees, DataPath("trees").string());
    // The file holds the number of names, then each name behind its length, here 2 and twice 4, in
    // the order they were added and not sorted.
    EXPECT_EQ(ReadData("trees"), "\2\0\0\0\4wave\4idle"s);
    const std::optional<Trees::Trees> read = Trees::Read(DataPath("trees").string());
    ASSERT_TRUE(read);
    EXPECT_THAT(read->Keys(), ElementsAre("wave", "idle"));
    // Just the names are stored, so a list read back has entries whose tree is still empty.
    EXPECT_FALSE(read->At("idle")->ebt);

    // An empty file gives no list and no error. A count of 2 with one name behind it throws, and a
    // repeated name throws a KeyError.
    EXPECT_FALSE(Trees::Read(WriteData("empty", "").string()));
    EXPECT_THROW(Trees::Read(WriteData("short", "\2\0\0\0\4wave"s).string()), engine::Error);
    EXPECT_THROW(Trees::Read(WriteData("twice", "\2\0\0\0\4wave\4wave"s).string()), engine::KeyError);
}

}  // namespace
}  // namespace Loaders
