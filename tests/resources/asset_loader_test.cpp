/*
 * Drives the asset loader, its cache and the holders built on them with small bundles made for
 * each test, and checks what the callbacks hear, in which order, and which references and open
 * bundles remain. A load passes its callback a handle to a cache entry. The cache counts one
 * reference of its own on the entry, a running load one more, and a holder one for each handle it
 * keeps; the expected counts are sums of these. Entries that nobody holds are gone after Drain, so
 * checks for closed bundles follow it.
 */
#include "resources/assets/asset_loader.h"

#include <variant>

#include <gmock/gmock.h>

#include "engine/assets/kinds/text_asset.h"
#include "resources/assets/asset_cache_manager.h"
#include "resources/bundles/asset_bundle_cache_manager.h"
#include "resources/holders/asset_multi_game_object_ref_loader.h"
#include "resources/holders/asset_ref_loader.h"
#include "resources/holders/clone_utility.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/resource_fixture.h"

namespace Loaders {
namespace {

using AssetBundleBuilder::AssetBundleCacheManager;
using engine::Shared;
using engine::Template;
using engine::TextAsset;
using engine::Values;
using support::Arrival;
using testing::ElementsAre;
using enum eABLoadPriority;

class AssetLoading : public support::ResourceFixture {
protected:
    void AddDoor(const std::string& name, Arrival arrival = Arrival::Cold) {
        // One template and two texts, so the same bundle serves template loads, text loads and
        // requests for the wrong name.
        AddBundle(name, {{"door.template", "{}"}, {"a.txt", "first"}, {"b.txt", "second"}}, arrival);
    }

    /// Notes the text, or else "failed".
    void LoadText(const std::string& bundle, const std::string& asset, bool sync_load = true) {
        // All three callbacks write to m_heard, so its order and length show which of them ran and
        // how often.
        AssetLoader::LoadAsset<TextAsset>(
            {}, bundle, asset, sync_load,
            [this](const Values&, const Shared<TextAsset>& text, const AssetRef&) {
                m_heard.emplace_back(text->Text());
            },
            [this] { m_heard.emplace_back("downloading"); }, eMid,
            [this] { m_heard.emplace_back("failed"); });
    }

    /// Notes the template's name, which is its bundle's.
    auto Note() {
        return [this](const auto&, const Shared<Template>& loaded) { m_heard.push_back(loaded->Name()); };
    }

    std::vector<std::string> m_heard;
    support::LogCapture m_log;
};

class ScriptedCache : public AssetLoading, public support::LuaSandbox {};

// Each of the cache's pacing settings that a script sets lands in the setting of that name.
TEST_F(ScriptedCache, ScriptsSetEachPacingSettingOfTheCache) {
    AssetCacheManager& cache = *AssetCacheManager::Instance();
    SetGlobal("cache", AssetCacheManager::Instance());
    using Setting = std::variant<int*, float*>;
    // Pairs the name that a script uses with the address of the C++ member, so a binding that
    // leads to a neighbouring setting leaves the expected one unchanged and fails.
    const std::pair<const char*, Setting> settings[] = {
        {"LoadHit_Loading_Threshold", &cache.LoadHit_Loading_Threshold},
        {"LoadHit_Scene_WaitTime", &cache.LoadHit_Scene_WaitTime},
        {"LoadHit_Loading_WaitTime", &cache.LoadHit_Loading_WaitTime},
        {"LoadHit_Loading_Timeout", &cache.LoadHit_Loading_Timeout},
        {"DownloadHit_Scene_Threshold", &cache.DownloadHit_Scene_Threshold},
        {"DownloadHit_Scene_WaitTime", &cache.DownloadHit_Scene_WaitTime},
        {"DownloadHit_Loading_Threshold", &cache.DownloadHit_Loading_Threshold},
        {"DownloadHit_Loading_WaitTime", &cache.DownloadHit_Loading_WaitTime},
        {"DownloadHit_Loading_Timeout", &cache.DownloadHit_Loading_Timeout},
    };
    for (const auto& [name, setting] : settings) {
        const std::string member = std::string("cache.") + name;
        std::visit(
            [&](auto* value) {
                // A copy taken before the script runs; adding 5 to it gives the expected value
                // whatever the default is.
                const auto before = *value;
                RunLua(member + " = " + member + " + 5");
                EXPECT_EQ(*value, before + 5) << name;
                // The copy is const, so the const is stripped to ask the script for a plain int or
                // float.
                EXPECT_EQ(Eval<std::remove_const_t<decltype(before)>>(member), *value) << name;
            },
            setting);
    }
    RunLua("AssetLoader.s_assetload_count = 4");
    EXPECT_EQ(AssetLoader::s_assetload_count, 4);
    // Now the other way round: a value written in C++ has to be visible to the script. This also
    // leaves the shared counter at 0.
    AssetLoader::s_assetload_count = 0;
    EXPECT_EQ(Eval<int>("AssetLoader.s_assetload_count"), 0);
}

TEST_F(AssetLoading, CountsOfAColdLoadIntoAHolder) {
    for (const char* name : {"door.ab", "wood.ab", "iron.ab"}) {
        AddDoor(name);
    }
    LoadManifest({{"door.ab", {"wood.ab", "iron.ab"}}});
    AssetRefHolder holder;
    Shared<Template> door;
    AssetLoader::LoadAssetAsGameObject(
        {7}, "door.ab", "", true,
        [&](const Values& args, const Shared<Template>& loaded, const AssetRef& handle) {
            EXPECT_EQ(args, Values{7});
            // One reference belongs to the cache and one to the load that is still delivering.
            EXPECT_EQ(handle->ReferencedCount(), 2);
            holder.SetAssetRef(handle);
            door = loaded;
        });
    ASSERT_TRUE(support::RunUntil([&] { return door != nullptr; }));
    // The holder has added its own reference, and that of the load is not yet released: 1 + 1 + 1.
    EXPECT_EQ(CountOf("door.ab"), 3);
    Drain();
    // Setting the handle that is already held must not change the count. After Drain only the
    // cache and the holder are left, which makes 2.
    holder.SetAssetRef(holder.assetRef());
    EXPECT_EQ(CountOf("door.ab"), 2);
    // The door and the two bundles it depends on stay open together.
    EXPECT_EQ(engine::Bundle::OpenCount(), 3);

    // The copy takes a reference of its own on the handle. When the holder is emptied next, the
    // count stays at 2, with the copy in the holder's place.
    const auto copy = CloneUtility::CloneGameObject(door->Root(), holder.assetRef());
    holder = AssetRefHolder();
    EXPECT_EQ(CountOf("door.ab"), 2);
    engine::Destroy(copy);
    Drain();
    EXPECT_EQ(engine::Bundle::OpenCount(), 0);
    // The template is still held by the local pointer and can be cloned after its bundles have
    // closed.
    EXPECT_EQ(engine::Clone(door->Root())->Name(), "door.ab(Clone)");
}

TEST_F(AssetLoading, CachedAssetsArriveInsideTheCall) {
    // The counter is static and goes on counting across tests, so only the difference is
    // meaningful.
    const int loads_before = AssetLoader::s_loaded_count;
    AddDoor("door.ab", Arrival::Late);
    LoadText("door.ab", "a", false);
    ASSERT_TRUE(support::RunUntil([&] { return Updater().IsDownloading("door.ab"); }));
    Updater().FinishDownload("door.ab");
    // Two notes are due: the one about the download and the text itself.
    ASSERT_TRUE(support::RunUntil([&] { return m_heard.size() == 2; }));

    // No frame runs between these calls and the check, so the texts must arrive within the calls,
    // even without sync_load. The bundle is cached by now, so no second download is noted, also
    // not for the other asset.
    LoadText("door.ab", "a", false);
    LoadText("door.ab", "b");
    EXPECT_THAT(m_heard, ElementsAre("downloading", "first", "first", "second"));
    EXPECT_EQ(AssetLoader::s_loaded_count - loads_before, 3);
}

TEST_F(AssetLoading, EveryKindOfFailureIsToldOnceAndKeepsNothingOpen) {
    AddDoor("door.ab");
    // Never arrives, which makes it fail on its own and as a dependency of needy.ab, whose own
    // content is fine.
    AddDoor("broken.ab", Arrival::Never);
    AddDoor("needy.ab");
    AddBundle("odd.ab", {{"odd.template", "{nonsense"}});
    AddBundle("hollow.ab", {{"unknown.kind", ""}});
    AssetBundleCacheManager::SetDependencies("needy.ab", {"broken.ab"});
    const std::pair<const char*, const char*> cases[] = {
        {"", "a"},        {"unknown.ab", "a"}, {"broken.ab", "a"}, {"needy.ab", "a"},
        {"door.ab", "c"}, {"door.ab", ""},     {"hollow.ab", ""},  {"odd.ab", "odd"},
    };
    for (const auto& [bundle, asset] : cases) {
        for (const bool sync_load : {true, false}) {
            // Starting from an empty record for each run, the check for a single "failed" rules
            // out a second report as well as a missing one.
            m_heard.clear();
            LoadText(bundle, asset, sync_load);
            Settle();
            Drain();
            EXPECT_THAT(m_heard, ElementsAre("failed")) << bundle << " " << asset;
            EXPECT_EQ(engine::Bundle::OpenCount(), 0) << bundle << " " << asset;
        }
    }
    // Once for each of the two values of sync_load.
    EXPECT_EQ(m_log.Count("unable to load asset door.ab c"), 2);
}

TEST_F(AssetLoading, NamedAssetsOfABundleShareItsEntry) {
    AddDoor("door.ab");
    std::vector<AssetRefHolder> holders;
    // Both loads start before any frame runs, so the second meets the first still under way and
    // has to join it.
    for (const char* name : {"a", "b"}) {
        AssetLoader::LoadAsset<TextAsset>(
            {}, "door.ab", name, false,
            [&](const Values&, const Shared<TextAsset>& text, const AssetRef& handle) {
                m_heard.push_back(text->Name() + ":" + std::string(text->Text()));
                // Keeping the handle in a holder is what lets the entry survive Drain; the vector
                // has to outlive the checks below.
                holders.emplace_back(handle);
            });
    }
    Settle();
    Drain();
    EXPECT_THAT(m_heard, ElementsAre("door.ab:first", "door.ab:second"));
    ASSERT_EQ(holders.size(), 2u);
    EXPECT_EQ(holders[0].assetRef(), holders[1].assetRef());
    // One reference from the cache and one from each of the two holders, on a single shared entry.
    EXPECT_EQ(CountOf("door.ab"), 3);
    EXPECT_EQ(engine::Bundle::OpenCount(), 1);
}

TEST_F(AssetLoading, ACallbackThatRaisesLeaksNoCount) {
    AddDoor("door.ab");
    // The exception has to end up in the log without triggering the failure callback, since the
    // load itself succeeded. The bundle closes afterwards only if the load gives back its
    // reference on this path too.
    AssetLoader::LoadAssetAsGameObject(
        {}, "door.ab", "", true, [](auto&&...) { throw engine::Error("mishap"); }, {}, eSync,
        [] { ADD_FAILURE(); });
    Drain();
    EXPECT_THAT(m_log.Errors(), ElementsAre(testing::HasSubstr("mishap")));
    EXPECT_FALSE(IsOpen("door.ab"));
}

TEST_F(AssetLoading, ReadsWholeBundlesAndStraightFromFiles) {
    AddDoor("door.ab");
    EXPECT_EQ(AssetLoader::LoadAssetFromFile<TextAsset>("door.ab", "")->Text(), "first");
    EXPECT_EQ(AssetLoader::LoadAssetFromFile<TextAsset>("door.ab", "b")->Text(), "second");
    for (const bool sync_load : {true, false}) {
        AssetLoader::LoadAssetList<TextAsset>({}, "door.ab", sync_load,
                                              [&](const Values&, const auto& texts, const AssetRef&) {
                                                  for (const auto& text : texts) {
                                                      m_heard.push_back(text->Name());
                                                  }
                                              });
    }
    Settle();
    // Each pass delivers the two texts in order and leaves out the template, which is of another
    // type. The names here are those of the assets, while a text loaded singly is named after its
    // bundle.
    EXPECT_THAT(m_heard, ElementsAre("a", "b", "a", "b"));
    EXPECT_THAT(m_log.Errors(), ElementsAre());
}

TEST_F(AssetLoading, TheCacheDropsOneUnheldEntryATickOldestFirst) {
    // Joins the names of the cached entries in the order of the cache, so one string shows both
    // what is left and how it is sorted.
    const auto names = [] {
        std::string text;
        for (const auto& entry : AssetCacheManager::Instance()->m_CachedAssetGroupDynamic->cachedAsset()) {
            text += entry->name();
        }
        return text;
    };
    AssetCacheManager::MarkStatic("s", true);
    AssetCacheManager::CachingAsset("s", nullptr);
    const AssetRefHolder holder(AssetCacheManager::CachingAsset("h", nullptr));
    for (const char* name : {"a", "b", "c"}) {
        AssetCacheManager::CachingAsset(name, nullptr);
    }
    // Fetching an entry moves it to the end: s h a b c becomes s h b c a.
    AssetCacheManager::GetCachedAsset("a");

    // The first frame drops nothing, the second drops b and the third c. The marked s and the held
    // h are passed over although they are older, and a lasts longer because it was fetched.
    for (const char* expected : {"shbca", "shca", "sha"}) {
        support::RunFrames(1, 0.25);
        EXPECT_EQ(names(), expected);
    }
    // Drops the unheld a at once but spares the marked and the held entry.
    AssetCacheManager::Clear(false, false);
    EXPECT_EQ(names(), "sh");
    // Without its mark s is an ordinary unheld entry, and the next frame removes it.
    AssetCacheManager::MarkStatic("s", false);
    support::RunFrames(1, 0.25);
    EXPECT_EQ(names(), "h");
    // With both flags set even the held entry leaves the cache. Its handle stays valid for the
    // holder, whose reference is then the only one.
    AssetCacheManager::Clear(true, true);
    EXPECT_EQ(names(), "");
    EXPECT_EQ(holder.assetRef()->ReferencedCount(), 1);
}

TEST_F(AssetLoading, AStaticGroupNeverTicksAndRemovesOnlyWhatIsThere) {
    const auto group =
        support::Instantiate(R"({"components": [{"type": "CachedAssetGroupDynamic", "m_CacheID": 0}]})")
            ->GetComponent<CachedAssetGroupDynamic>();
    const AssetRef kept = group->CachingAsset("kept", nullptr);
    group->CachingAsset("other", nullptr);
    // Frames like these would have removed unheld entries from the cache in the test above; this
    // group keeps both.
    support::RunFrames(4, 0.25);
    EXPECT_EQ(group->AssetCount(), 2);
    // With two entries, index 2 is just past the end; it raises an error and removes nothing.
    EXPECT_THROW(group->RemoveAssetAt(2), engine::IndexError);
    group->RemoveAssetAt(0);
    // The later entry moves up to index 0.
    EXPECT_EQ(group->GetAsset(0)->name(), "other");
    // The group has given up its reference. A plain AssetRef variable keeps the entry alive but
    // adds nothing to the count; only holders do.
    EXPECT_EQ(kept->ReferencedCount(), 0);
}

TEST_F(AssetLoading, HoldersCountEachHandleOnce) {
    const AssetRef entry = AssetCacheManager::CachingAsset("x", nullptr);
    AssetMultiRefHolder slots;
    slots.ReplaceAssetRef(1, entry);
    // Putting the same handle into its slot again leaves the count at 2, one for the cache and one
    // for the slot.
    slots.ReplaceAssetRef(1, entry);
    // Adding expects a free slot, even when the handle is the same. The count checked next shows
    // that the refused call took no reference.
    EXPECT_THROW(slots.AddAssetRef(1, entry), engine::KeyError);
    EXPECT_EQ(entry->ReferencedCount(), 2);
    slots.Dispose();
    // Disposing again must not release a second time, or the cache would lose its own reference.
    slots.Dispose();
    EXPECT_EQ(entry->ReferencedCount(), 1);

    AssetRefHolder holder(entry);
    EXPECT_FALSE(holder.unloadFlag());
    // Unloading returns the reference that the constructor took, and the flag records that this
    // happened.
    holder.Unload();
    EXPECT_TRUE(holder.unloadFlag());
    EXPECT_EQ(entry->ReferencedCount(), 1);
}

TEST_F(AssetLoading, ALoaderHoldsWhatArrivesUnlessItWentBackToItsPool) {
    int made = 0;
    for (const Arrival arrival : {Arrival::Warm, Arrival::Cold, Arrival::Late, Arrival::Never}) {
        for (const bool despawned : {false, true}) {
            // A new bundle name for each combination, so nothing cached by an earlier round can
            // answer this load.
            const std::string name = "door" + std::to_string(++made) + ".ab";
            AddDoor(name, arrival);
            m_heard.clear();
            AssetRefGameObjectLoader loader;
            loader.LoadAsset(name, "", Note(), {}, true, eMid);
            // Only a warm bundle is delivered within the call itself; the others need frames.
            EXPECT_EQ(m_heard.size(), arrival == Arrival::Warm ? 1u : 0u) << name;
            if (despawned) {
                loader.OnDespawn();
            }
            if (arrival == Arrival::Late) {
                // A late bundle does not arrive by itself and has to be delivered by hand, after
                // the despawn if there is one.
                Deliver(name);
            }
            Settle();
            Drain();
            // A warm load was heard before the despawn could stop it. Cold and late loads are
            // heard only when the loader was not despawned, and one that never arrives is not
            // heard at all.
            const bool delivered = arrival == Arrival::Warm || (arrival != Arrival::Never && !despawned);
            EXPECT_EQ(m_heard, delivered ? std::vector{name} : std::vector<std::string>{}) << name;
            // Despawning also releases what was already delivered, so even a warm load leaves the
            // loader empty.
            EXPECT_EQ(loader.assetRef() != nullptr, delivered && !despawned) << name;
            if (arrival != Arrival::Warm) {
                EXPECT_EQ(IsOpen(name), delivered && !despawned) << name;
            }
        }
    }
}

TEST_F(AssetLoading, ALoaderTakesOnlyItsLatestLoad) {
    AddDoor("slow.ab", Arrival::Late);
    AddDoor("quick.ab");
    AssetRefGameObjectLoader loader;
    loader.LoadAsset("slow.ab", "", Note(), {}, true, eMid);
    // A second load on the same loader replaces the first, whose result must be ignored even
    // though it arrives later.
    loader.LoadAsset("quick.ab", "", Note(), {}, true, eMid);
    // Gone before its load arrives.
    AssetRefGameObjectLoader().LoadAsset("slow.ab", "", Note(), {}, true, eMid);
    Deliver("slow.ab");
    Drain();
    EXPECT_THAT(m_heard, ElementsAre("quick.ab"));
    // slow.ab has arrived too, but no loader kept it, so only the bundle held by the living loader
    // is still open.
    EXPECT_EQ(AssetBundleCacheManager::ShowLoaded(), "quick.ab\n");
}

TEST_F(AssetLoading, SlotsLoadSideBySideAndForgetTheirFormerLife) {
    AddDoor("warm.ab", Arrival::Warm);
    AddDoor("cold.ab");
    AddDoor("late.ab", Arrival::Late);
    AddDoor("stale.ab", Arrival::Late);
    AssetMultiGameObjectRefLoader loader;
    // Belongs to the loader's life before it is despawned. The load is still pending when the
    // loader is used again, and its result must not land in the new life.
    loader.LoadGameObject("stale.ab", "", 9, Note(), true, eMid);
    loader.OnDespawn();
    loader.OnRespawn();
    loader.LoadGameObject("late.ab", "", 1, Note(), true, eMid);
    loader.LoadGameObject("cold.ab", "", 2, Note(), true, eMid);
    loader.LoadGameObject("cold.ab", "", 3, Note(), true, eMid);
    // Drops slot 3 while the bundle is still loading. Slot 2 waits for the same bundle and must
    // still get it, so cold.ab is heard exactly once.
    loader.Unload(3);
    loader.LoadGameObject("warm.ab", "door", 4, Note(), false, eMid);
    EXPECT_THAT(m_heard, ElementsAre("warm.ab"));
    Deliver("late.ab");
    Deliver("stale.ab");
    Drain();
    // warm.ab came within its call, cold.ab while the frames ran, and late.ab only when delivered.
    // The order follows arrival, not the slot numbers.
    EXPECT_THAT(m_heard, ElementsAre("warm.ab", "cold.ab", "late.ab"));
    EXPECT_EQ(CountOf("stale.ab"), 0);

    // Slot 1 already holds late.ab, so adding is refused. The count of 2 below, cache plus slot 2,
    // shows that nothing was taken for the failed call.
    EXPECT_THROW(loader.AddAssetRef(1, loader.GetAssetRef(2)), engine::KeyError);
    EXPECT_EQ(CountOf("cold.ab"), 2);
    loader.Dispose();
    // The slot's reference is returned at once, while the cache keeps its own until it drops the
    // entry.
    EXPECT_EQ(CountOf("cold.ab"), 1);
}

}  // namespace
}  // namespace Loaders
