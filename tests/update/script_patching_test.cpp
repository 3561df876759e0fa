#include <gmock/gmock.h>

#include "resources/bundles/asset_bundle_www_loader.h"
#include "resources/bundles/assetbundle_property.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/game/table_builder.h"
#include "update/download/file_write_thread.h"
#include "update/patch_fixture.h"
#include "update/update_defines.h"

namespace UpdateSystem {
namespace {

/// The update scripts' road through a group download.
class ScriptPatching : public PatchFixture, public support::LuaSandbox {
protected:
    void SetUp() override {
        Package(1, {{"base.ab", "base 1"}});
        Publish(5, {{"g/c.ab", "c 5"}}, {{"g/c.ab", 1}});
        Publish(7, {{"g/a.ab", "a 7"}, {"g/b.ab", "b 7"}}, {{"g/a.ab", 1}, {"g/b.ab", 1}});
        Start();
        SetGlobal("server", m_server.Url());
    }

    void RunUntilLua(const std::string& condition) {
        ASSERT_TRUE(support::RunUntil([&] { return Eval<bool>(condition); })) << condition;
    }
};

TEST_F(ScriptPatching, FetchesTheListAndAGroupAndStopsWhenNothingIsNew) {
    RunLua(R"(
        heard = {}
        ResourceHelper.DownloadFileListManifest(server .. "/assetbundleServerInfo.bytes", function(error, version)
            heard.list = { error = error, version = version }
        end)
    )");
    RunUntilLua("heard.list ~= nil");
    RunLua(R"(
        assert(heard.list.error == nil and heard.list.version == 7)
        ResourceHelper.SetCDNBaseURL(server)
        progress = {}
        size = ResourceHelper.DownloadGroup(1, true, 4, function(share, path, speed)
            progress[#progress + 1] = share
        end, function(error, group, version)
            heard.group = { error = error, group = group, version = version }
        end)
        assert(size > 0)
    )");
    RunUntilLua("heard.group ~= nil");
    RunLua(R"(
        assert(heard.group.error == nil and heard.group.group == 1 and heard.group.version == 7)
        assert(#progress == 3 and math.abs(progress[1] - 1 / 3) < 1e-6 and progress[3] == 1)
        assert(ResourceHelper.UpdateManager_CheckDownloadInGroup(1) == 0)
    )");
    EXPECT_EQ(Downloaded("g/b.ab"), "b 7");

    Restart();
    const int fetched = static_cast<int>(m_server.Requests().size());
    RunLua("assert(ResourceHelper.SetDownloadGroup(1, true, nil, nil) == 0)");
    support::RunFor(2);
    EXPECT_EQ(static_cast<int>(m_server.Requests().size()), fetched);
}

TEST_F(ScriptPatching, AListThatLeadsOutOfTheFolderIsAnErrorText) {
    m_server.Serve("/evil",
                   std::string("\x01x\x01\0\0\0\x0d../escaped.ab", 20) + std::string(28, '\0') + "\x01x");
    RunLua(R"(
        heard = nil
        ResourceHelper.DownloadFileListManifest(server .. "/evil", function(error, version)
            heard = { error = error, version = version }
        end)
    )");
    RunUntilLua("heard ~= nil");
    RunLua("assert(heard.error:find('escaped.ab', 1, true) and heard.version == -1)");
}

TEST_F(ScriptPatching, TheSettingsReachTheirSwitchesInTheOrderGiven) {
    RunLua(R"(
        ResourceHelper.SetDownloadCRCOptions(false, true, true)
        ResourceHelper.SetUpdateParam(9)
        ResourceHelper.UpdateDefine_SetTimeout(100, 20)
        ResourceHelper.FileWriteThread_UseThread(true)
        ResourceHelper.ThreadPool_SetMaxThreads(2, 8)
        ResourceHelper.SetDownloadParam(0.25, 2)
        ResourceHelper.SetUseAltHttp(true)
        ResourceHelper.StartWWWLogGroup(3, true)
        ResourceHelper.StartWWWLogGroup(3, false)
        ResourceHelper.AssetPoolLoader_ClearCache(nil)
    )");
    // Groups are tracked only while somebody hears of their progress.
    ASSERT_FALSE(UpdateDefines::groupDownloadProgress);
    RunLua("ResourceHelper.StartWWWLogGroup(4, true)");
    EXPECT_FALSE(UpdateDefines::totalGroupDownloaded.contains(4));
    UpdateDefines::groupDownloadProgress = [](int, int) {};
    RunLua("ResourceHelper.StartWWWLogGroup(4, true)");
    EXPECT_TRUE(UpdateDefines::totalGroupDownloaded.contains(4));
    RunLua("ResourceHelper.StartWWWLogGroup(4, false)");
    EXPECT_FALSE(UpdateDefines::totalGroupDownloaded.contains(4));
    UpdateDefines::groupDownloadProgress = nullptr;
    EXPECT_FALSE(UpdateManager::IsCheckCRC);
    EXPECT_TRUE(UpdateCacheManager::IsCheckCRC);
    EXPECT_TRUE(AssetBundleBuilder::AssetBundleWWWLoader::IsCheckCRC);
    EXPECT_EQ(UpdateManager::GCInteval, 9);
    EXPECT_EQ(UpdateDefines::downloadAssetbundleTimeout, 100);
    EXPECT_EQ(UpdateDefines::webRequestTimeout, 20);
    EXPECT_TRUE(FileWriteThread::s_UseThread);
    EXPECT_NE(ErrorOf("ResourceHelper.UpdateManager_Restore()"), "");
}

TEST_F(ScriptPatching, DownloadsRequestsAndQueriesTakeTheScriptsArgumentOrder) {
    ASSERT_EQ(FetchList().second, 7);
    m_server.Serve("/file", "01234");
    m_server.Serve("/form", "posted");
    m_server.Serve("/bi", "");
    RunLua(R"(
        heard = {}
        local function keep(name)
            return function(...)
                local given = {...}
                heard[name] = table.concat({tostring(given[1]), tostring(given[2]), tostring(given[3]),
                    tostring(given[4])}, '|')
            end
        end
        local large = ResourceHelper.OnDownloadCallback(keep("large"))
        ResourceHelper.DownloadLarge(server .. "/file", "x/large.ab", "bundle", large, nil, 5, nil)
        ResourceHelper.DownloadSmall(server .. "/file", "x/small.ab", "bundle", keep("small"), nil, 6, nil)
        ResourceHelper.DownloadBundle(server .. "/file", "x/bundle.ab", 5, 0, keep("bundle"))
        ResourceHelper.HttpGetRequest(server .. "/file", keep("get"))
        ResourceHelper.HttpPostRequest(server .. "/form", {"name", "Ayla"}, keep("post"))
        ResourceHelper.HttpPostBI(server .. "/bi", {"event", "start"})
        ResourceHelper.CancelHttpRequest(ResourceHelper.HttpGetRequest(server .. "/file", keep("cancelled")))
    )");
    RunUntilLua("(heard.large and heard.small and heard.bundle and heard.get and heard.post) ~= nil");
    support::RunFrames(2);
    const std::pair<std::string, std::string> cases[] = {
        {"heard.large:match('^0|5|')", "0|5|"},
        {"heard.small:match('^1|6|')", "1|6|"},
        {"heard.bundle:match('|nil|nil|nil$')", "|nil|nil|nil"},
        {"heard.get", "01234|nil|nil|nil"},
        {"heard.cancelled", "nil"},
        {"ResourceHelper.UpdateManager_GetFileSize('g/a.ab') * 1024 * 1024", "3"},
        {"#ResourceHelper.WWWLoader_GetDownloading() + #ResourceHelper.WWWLoader_GetWaiting()", "0"},
        {"ResourceHelper.GetNetworkReachability() >= 0", "true"},
    };
    ExpectTexts(cases);
    EXPECT_EQ(Downloaded("x/large.ab"), "01234");
    EXPECT_EQ(Downloaded("x/bundle.ab"), "01234");
    EXPECT_FALSE(IsDownloaded("x/small.ab"));
    bool posted = false;
    for (const auto& request : m_server.Requests()) {
        posted = posted || (request.path == "/form" && request.fields.at("name") == "Ayla");
    }
    EXPECT_TRUE(posted);
    EXPECT_TRUE(support::RunUntil([&] { return m_server.RequestCount("/bi") == 1; }));
}

TEST_F(ScriptPatching, PackQueriesReachTheCatalogueOfTheManager) {
    support::WriteTable("resourcegroupconfig", R"([
        {"id": 1, "packId": 1, "groupId": 2, "bundleName": "a.ab"},
        {"id": 2, "packId": 1, "groupId": 3, "bundleName": "b.ab"},
        {"id": 3, "packId": 2, "groupId": 4, "bundleName": "d.ab"}])");
    RunLua(R"(
        local MiB = 1024 * 1024
        ResourceHelper.UpdateManager_InitGroupList({2, 3 * MiB, 3, MiB / 2, 4, MiB / 4})
        ResourceHelper.UpdateManager_InitPackInfo()
    )");
    const std::pair<std::string, std::string> cases[] = {
        {"ResourceHelper.UpdateManager_GetGroupSize(2)", "3"},
        {"ResourceHelper.UpdateManager_GetPackSize(1)", "3.5"},
        {"ResourceHelper.UpdateManager_GetPackSize(9)", "-1"},
        {"table.concat(ResourceHelper.UpdateManager_GetPackFileCount(1), ',')", "0,2"},
        {"table.concat(ResourceHelper.UpdateManager_GetNeedDownloadGroupInPack(1), ',')", "2,3"},
        {"ResourceHelper.UpdateManager_CheckDownloadInGroup(3)", "0.5"},
        {"ResourceHelper.UpdateManager_CheckDownloadInPack(2)", "0"},
        {"ResourceHelper.UpdateManager_CheckDownloadedAll()", "false"},
    };
    ExpectTexts(cases);
}

TEST_F(ScriptPatching, AGroupIsFetchedInTwoStepsAndDeletedAgain) {
    ASSERT_EQ(FetchList().second, 7);
    RunLua(R"(
        heard = {}
        count = ResourceHelper.SetDownloadGroupForFileCount(1, true, nil, function(error, group)
            heard.fetched = tostring(error) .. group
        end)
        started = ResourceHelper.StartDownloadGroup(4)
    )");
    RunUntilLua("heard.fetched ~= nil");
    EXPECT_EQ(Eval<std::string>("count .. tostring(started) .. heard.fetched"), "3truenil1");
    ASSERT_TRUE(IsDownloaded("g/a.ab"));

    RunLua("ResourceHelper.UpdateManager_DeleteGroup(1, 1, function() heard.deleted = true end)");
    RunUntilLua("heard.deleted == true");
    EXPECT_FALSE(IsDownloaded("g/a.ab"));
    EXPECT_FALSE(IsDownloaded("g/b.ab"));

    RunLua(R"(
        ResourceHelper.AssetbundleProperty_MarkAssetBundleStatic("g/c.ab")
        ResourceHelper.UpdateManager_DeleteAll(2, function() heard.all = true end)
    )");
    RunUntilLua("heard.all == true");
    EXPECT_TRUE(AssetBundleBuilder::AssetbundleProperty::IsAssetbundleStatic("g/c.ab"));
}

}  // namespace
}  // namespace UpdateSystem
