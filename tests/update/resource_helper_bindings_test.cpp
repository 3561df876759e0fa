#include <gmock/gmock.h>

#include "core/settings/app_data_model.h"
#include "resources/bundles/asset_bundle_cache_manager.h"
#include "resources/pools/pool_keeper.h"
#include "resources/pools/prefab_pool.h"
#include "resources/pools/spawn_pool.h"
#include "resources/spawning/asset_pool_loader.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/game/resource_fixture.h"
#include "update/patch_fixture.h"

namespace UpdateSystem {
namespace {

using support::HttpServer;
using testing::ElementsAre;

class ScriptedPatcher : public PatchFixture, public support::LuaSandbox {
protected:
    bool Heard(const std::string& key) {
        return support::RunUntil([&] { return Eval<bool>("heard." + key + " ~= nil"); });
    }
};

TEST_F(ScriptedPatcher, AScriptFetchesDataAndFilesAndCancelsWhatItNoLongerWaitsFor) {
    m_server.Serve("/cdn", R"({"v":1})");
    m_server.Serve("/file", "content");
    m_server.SetFault("/slow", HttpServer::Fault::Stall);
    m_server.Serve("/slow", "late");
    const support::TempFolder saved;
    SetGlobal("url", m_server.Url("/"));
    SetGlobal("save", (saved / "saved.bin").string());
    RunLua(R"(
        heard = {}
        ResourceHelper.DownloadCDNData(url .. "cdn", nil, function(error, result)
            heard.cdn = tostring(error) .. " " .. tostring(result)
        end)
        ResourceHelper.DownloadFile(url .. "file", "named", save, 7, 0, function(path, error)
            heard.file = path .. " " .. tostring(error)
        end)
        ResourceHelper.DownloadFile(url .. "file", "short", save .. ".short", 8, 0, function(path, error)
            heard.short = path .. " " .. tostring(error ~= nil)
        end)
        ResourceHelper.HttpGetRequest(url .. "slow", function() heard.slow = true end))");
    ASSERT_TRUE(Heard("cdn") && Heard("file") && Heard("short"));
    EXPECT_EQ(Eval<std::string>("heard.cdn"), R"(nil {"v":1})");
    EXPECT_EQ(Eval<std::string>("heard.file"), "named nil");
    EXPECT_EQ(engine::ReadTextFile(saved / "saved.bin"), "content");
    EXPECT_EQ(Eval<std::string>("heard.short"), "short true");
    EXPECT_FALSE(engine::FileExists(saved / "saved.bin.short"));

    RunLua("ResourceHelper.CancelAllHttpRequest()");
    m_server.Resume();
    support::RunFor(1);
    EXPECT_TRUE(Eval<bool>("heard.slow == nil"));
}

TEST_F(ScriptedPatcher, AScriptPausesTheBackgroundFetchAndResumesIt) {
    Package(1, {{"base.ab", "base"}});
    Publish(2, {{"a.ab", "a"}, {"b.ab", "b"}});
    Start();
    FetchList();
    RunLua("ResourceHelper.PauseFetchCache(true)  ResourceHelper.StartFetchCache({'a.ab', 'b.ab'})");
    EXPECT_FALSE(UpdateCacheManager::Instance()->Enabled()) << "it waits";
    support::RunFor(3);
    EXPECT_THAT(Fetches(), ElementsAre());
    RunLua("ResourceHelper.PauseFetchCache(false)");
    EXPECT_TRUE(UpdateCacheManager::Instance()->Enabled());
    ASSERT_TRUE(support::RunUntil([&] { return IsDownloaded("b.ab"); }));
    EXPECT_THAT(Fetches(), ElementsAre("/2/a.ab", "/2/b.ab"));
    EXPECT_NE(ErrorOf("ResourceHelper.StartFetchCache({'unknown.ab'})"), "");
}

// A group that holds a bundle which the configuration names for a restart tells the script so once it is
// chosen, and a script stops its download midway without hearing of an end.
TEST_F(ScriptedPatcher, AScriptLearnsThatAGroupNeedsARestartAndStopsItsDownload) {
    Package(1, {{"base.ab", "base 1"}});
    Publish(7, {{"g/a.ab", "a 7"}, {"g/b.ab", "b 7"}}, {{"g/a.ab", 1}, {"g/b.ab", 1}});
    SetAppConfig("version:1\nreboot_bundles:other.ab,g/b.ab");
    Start();
    FetchList();
    for (const char* path : {"/7/g/a.ab", "/7/g/b.ab"}) {
        m_server.SetFault(path, HttpServer::Fault::Stall);
    }
    RunLua(R"(
        assert(not ResourceHelper.CheckVersionDownloadBaseLua())
        assert(ResourceHelper.SetDownloadGroup(1, true, function() progressed = true end,
                                               function() finished = true end) > 0)
        assert(ResourceHelper.CheckVersionDownloadBaseLua())
        assert(ResourceHelper.StartDownloadGroup(1)))");
    ASSERT_TRUE(Manager()->IsBusy());
    RunLua("ResourceHelper.StopDownloadGroup()");
    EXPECT_FALSE(Manager()->IsBusy());
    m_server.Resume();
    ASSERT_TRUE(support::RunUntil([&] { return Queue()->GetDownloading().empty(); }));
    support::RunFor(1);
    EXPECT_TRUE(Eval<bool>("finished == nil"));
    EXPECT_EQ(GameCore::AppDataModel::GetGroupVersion(1), 0);
}

class ScriptedContent : public support::ResourceFixture, public support::LuaSandbox {
protected:
    engine::Handle<PoolSystem::SpawnPool> m_pool = PoolSystem::SpawnPoolsDict::Create("EffectPool");
};

TEST_F(ScriptedContent, AScriptOverridesABundlesDependencies) {
    RunLua("ResourceHelper.AssetBundleCacheManager_SetDependencies('needy.ab', {'base.ab', 'shared.ab'})");
    EXPECT_THAT(AssetBundleBuilder::AssetBundleCacheManager::Instance()->GetDependencies("needy.ab"),
                testing::UnorderedElementsAre("base.ab", "shared.ab"));
}

TEST_F(ScriptedContent, AScriptPreloadsATemplateIntoItsPoolAndKeepsItCachedOrLetsItGo) {
    AddBundle("spark.ab", {{"spark.template", "{}"}});
    EXPECT_FALSE(Eval<bool>("ResourceHelper.AssetPoolLoader_SetCache('Effect', 'spark.ab', '', true)"));
    RunLua("ResourceHelper.AssetPoolLoader_Preload('Effect', 'spark.ab', nil)");
    Settle();
    const engine::Shared<PoolSystem::PrefabPool> sparks = m_pool->GetPrefabPool("spark.ab");
    ASSERT_TRUE(sparks);
    EXPECT_EQ(sparks->despawned().size(), 1u);
    EXPECT_THAT(Loaders::AssetPoolLoader::s_Cache().at("Effect"), ElementsAre("spark.ab"));

    EXPECT_TRUE(Eval<bool>("ResourceHelper.AssetPoolLoader_SetCache('Effect', 'spark.ab', '', false)"));
    EXPECT_THAT(Loaders::AssetPoolLoader::s_Cache().at("Effect"), ElementsAre());
    EXPECT_TRUE(sparks->cullSelfWhenEmpty);
}

}  // namespace
}  // namespace UpdateSystem
