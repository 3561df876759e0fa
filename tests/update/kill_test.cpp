/*
 * Kills the process at chosen moments of an update and checks that the next run carries on from
 * what reached the disk. Each test prepares the server and the package in the parent, lets a
 * forked child start the manager and die by SIGKILL inside a callback, and then repeats the start
 * in the parent. Parent and child share the folders and the server but not their memory, so the
 * child's progress is visible only through files and request counts.
 */
#include <csignal>

#include <gmock/gmock.h>

#include "core/loop/msg_dispatcher.h"
#include "core/settings/app_data_model.h"
#include "core/settings/properties_reader.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "update/first_install_script.h"
#include "update/patch_fixture.h"

// A kill is a fork that dies at a chosen moment. Nothing may have gone to the network before it, because the
// child has none of the parent's threads.

namespace UpdateSystem {
namespace {

using GameCore::AppDataModel;
using testing::KilledBySignal;

constexpr int kGroup = 1;

class Killed : public PatchFixture {
protected:
    // In the fast style the child runs the statement straight after the fork and so inherits this
    // fixture's folders and server address. The threadsafe style would run the test afresh in a
    // new process, with a fixture of its own.
    static void SetUpTestSuite() { GTEST_FLAG_SET(death_test_style, "fast"); }

    // The two conditions are nested because a preprocessor without __has_feature could not parse
    // the inner one.
    void SetUp() override {
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
        GTEST_SKIP() << "the thread sanitizer does not follow a fork of a process with threads";
#endif
#endif
    }

    // Leaves the manager unstarted, so that the child and later the parent each go through the
    // start-up themselves.
    void PublishGroup() {
        Package(1, {{"base.ab", "base 1"}});
        Publish(3, {{"a.ab", "a"}, {"b.ab", "b"}, {"c.ab", "c"}},
                {{"a.ab", kGroup}, {"b.ab", kGroup}, {"c.ab", kGroup}});
    }

    // The server lives in the parent, so the count includes what the child requested before it
    // died.
    int Requests(const std::string& path) const { return m_server.RequestCount(path); }
    /// From the file, which the child wrote, and not from this process's copy.
    static int Stored(const std::string& key) {
        // A key that was never written reads as 0.
        return GameCore::PropertiesReader::LoadFormFile(DataPath(AppDataModel::version_json).string())
            ->GetInt(key, 0);
    }
};

TEST_F(Killed, InAGroupDownloadTheNextRunFetchesOnlyWhatIsMissing) {
    PublishGroup();
    // The first progress report ends the child. The endless wait only keeps its frames running
    // until then, and a child that got past it would fail the expectation.
    EXPECT_EXIT(
        {
            Start();
            FetchList();
            const auto die = [](float, const std::string&, float) { std::raise(SIGKILL); };
            Manager()->DownloadGroup(kGroup, true, 1, die, {});
            (void)support::RunUntil([] { return false; });
        },
        KilledBySignal(SIGKILL), "");
    // One file at a time, but the next transfer may begin before the first one's report ends the process.
    const int fetched = Requests("/3/a.ab") + Requests("/3/b.ab") + Requests("/3/c.ab");
    ASSERT_GE(fetched, 1);
    ASSERT_LE(fetched, 2);
    EXPECT_EQ(Stored("INSTALL_FLAG"), 1);
    EXPECT_EQ(Stored("g1"), 0);

    Start();
    FetchList();
    GroupReport report;
    // The count comes as a float, for the scripts.
    const auto missing = static_cast<int>(
        Manager()->SetDownloadGroupForFileCount(kGroup, true, report.Progress(), report.Finish()));
    // A single request means one file in place and two missing. With two requests the second file
    // may or may not have been stored in time, so both counts are right.
    if (fetched == 1) {
        EXPECT_EQ(missing, 2);
    } else {
        EXPECT_THAT(missing, testing::AnyOf(1, 2));
    }
    ASSERT_TRUE(Manager()->StartDownloadGroup(4));
    ASSERT_TRUE(support::RunUntil([&] { return report.finished; }));
    EXPECT_EQ(report.error, std::nullopt);
    // Each missing file costs exactly one more request, and files in place cost none. Two requests
    // before the kill with two files missing, for example, make four in all.
    EXPECT_EQ(Requests("/3/a.ab") + Requests("/3/b.ab") + Requests("/3/c.ab"), fetched + missing);
    EXPECT_EQ(AppDataModel::GetGroupVersion(kGroup), 3);
    EXPECT_EQ(Downloaded("a.ab") + Downloaded("b.ab") + Downloaded("c.ab"), "abc");
}

TEST_F(Killed, AfterTheGroupsLastFileTheNextRunRecordsTheGroup) {
    PublishGroup();
    EXPECT_EXIT(
        {
            Start();
            FetchList();
            // The last file is in place and recorded, and the group is not yet.
            const auto die = [](float share, const std::string&, float) {
                // The share reaches exactly 1 with the third of three files, so the kill falls
                // between storing that file and recording the group.
                if (share == 1) {
                    std::raise(SIGKILL);
                }
            };
            Manager()->DownloadGroup(kGroup, true, 4, die, {});
            (void)support::RunUntil([] { return false; });
        },
        KilledBySignal(SIGKILL), "");
    EXPECT_EQ(Stored("g1"), 0);

    Start();
    FetchList();
    GroupReport report;
    // Nothing is missing, so preparing the group is enough to record its version. No download is
    // started and the finish callback is not called.
    EXPECT_EQ(Manager()->SetDownloadGroup(kGroup, true, report.Progress(), report.Finish()), 0);
    EXPECT_EQ(Stored("g1"), 3);
    EXPECT_EQ(Requests("/3/a.ab") + Requests("/3/b.ab") + Requests("/3/c.ab"), 3);
    EXPECT_FALSE(report.finished);
}

TEST_F(Killed, WhileTakingANewListTheNextRunHasTheOldOneOrTheNew) {
    PublishGroup();
    EXPECT_EXIT(
        {
            Start();
            Manager()->DownloadFileListManifest(
                m_server.Url(kListPath), [](const engine::OptionalText&, int) { std::raise(SIGKILL); });
            (void)support::RunUntil([] { return false; });
        },
        KilledBySignal(SIGKILL), "");
    // No list is fetched in this run, and the packaged one knows only base.ab. Finding a.ab at
    // version 3 therefore shows that the new list was stored before its callback ran.
    Start();
    AssetBundleInfo a;
    EXPECT_TRUE(Manager()->GetServerFile("a.ab", a));
    EXPECT_EQ(a.version, 3);
}

TEST_F(Killed, DuringTheFirstInstallationTheNextLaunchInstallsAgain) {
    Package(5, {{"base.ab", "base 5"}, {"more.ab", "more 5"}});
    // Has to follow Package, which writes a configuration of its own with nothing but the version.
    SetAppConfig("version:5\nengine_version:1\ninstall_bundles:base.ab,more.ab");
    FirstInstallScript::sAppVersion = 5;
    EXPECT_EXIT(
        {
            int installed = 0;
            GameCore::MsgDispatcher::AddEventListener(GameCore::GlobalEventType::EVT_INSTALL_PROGRESS,
                                                      [&](const engine::Values&) {
                                                          // The second progress event comes when base.ab is in
                                                          // place and more.ab is not yet.
                                                          if (++installed == 2) {
                                                              std::raise(SIGKILL);
                                                          }
                                                      });
            engine::Node::Create("FirstInstall")->AddComponent<FirstInstallScript>();
            (void)support::RunUntil([] { return false; });
        },
        KilledBySignal(SIGKILL), "");
    EXPECT_EQ(Downloaded("base.ab"), "base 5");
    EXPECT_FALSE(IsDownloaded("more.ab"));
    // The base group's version is already stored at this point, so it cannot serve as the sign of
    // a finished installation. The open count is still 0 and becomes 1 once the second launch has
    // installed everything.
    EXPECT_EQ(Stored("g0"), 5);
    EXPECT_EQ(Stored(AppDataModel::APP_OPEN_COUNT_KEY), 0);

    const auto install = engine::Node::Create("FirstInstall")->AddComponent<FirstInstallScript>();
    ASSERT_TRUE(support::RunUntil([&] { return install->isInstanlFinish(); }));
    EXPECT_EQ(Downloaded("more.ab"), "more 5");
    EXPECT_EQ(AppDataModel::GetOpenAppCount(), 1);
}

}  // namespace
}  // namespace UpdateSystem
