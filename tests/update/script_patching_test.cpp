#include <gmock/gmock.h>

#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "update/patch_fixture.h"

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

}  // namespace
}  // namespace UpdateSystem
