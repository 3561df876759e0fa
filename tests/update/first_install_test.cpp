/*
 * Runs the installation component frame by frame against a packaged folder and checks what it
 * leaves behind: the bundles, the version records and the count of opened apps. Package writes the
 * shipped files, Configure the settings that go with them, and Install creates the component and
 * waits for its end. The open count serves as the mark of completion: it stays 0 after a run that
 * failed or was cut off, so the next run starts again.
 */
#include <gmock/gmock.h>

#include "core/io/game_path.h"
#include "core/loop/msg_dispatcher.h"
#include "core/settings/app_data_model.h"
#include "engine/assets/bundles/bundle_writer.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "update/first_install_script.h"
#include "update/patch_fixture.h"
#include "update/zip/cdn_manager.h"

namespace UpdateSystem {
namespace {

using GameCore::AppDataModel;

class FirstInstall : public PatchFixture {
protected:
    // The two versions are static and outlive a test, so they are set along with the config. The
    // second is whatever the last finished installation stored, and so has to be read again before
    // each new one.
    void Configure(int version, const std::string& install_bundles = "") {
        SetAppConfig(
            engine::Format("version:{0}\nengine_version:1\ninstall_bundles:{1}", version, install_bundles));
        FirstInstallScript::sAppVersion = version;
        FirstInstallScript::sWritablePathVersion = AppDataModel::GetResourceVersion();
    }

    engine::Handle<FirstInstallScript> BeginInstall() {
        return engine::Node::Create("FirstInstall")->AddComponent<FirstInstallScript>();
    }

    /// True when it finished.
    bool Install() {
        // Waits for one of three ends: the component is gone, it has finished, or a failure has
        // been logged. The log is searched from its start, so an "unable install" left from an
        // earlier run would end the wait at once; a test that tries again after a failure has to
        // clear it first.
        const engine::Handle<FirstInstallScript> install = BeginInstall();
        (void)support::RunUntil(
            [&] { return !install || install->isInstanlFinish() || m_log.Count("unable install") != 0; });
        return install && install->isInstanlFinish();
    }

    static std::optional<FileAssetInfo> Record(const std::string& path) {
        LocalVersions records;
        LoadLocalVersionFile(UpdateManager::AbsoluteLocalABInfoFile(), records);
        const auto found = records.find(path);
        return found == records.end() ? std::nullopt : std::optional(found->second);
    }
};

TEST_F(FirstInstall, AnUpgradeForgetsOnlyTheBaseGroupsDownloads) {
    Package(5, {{"base.ab", "base 5"}});
    Configure(5);
    ASSERT_TRUE(Install());
    EXPECT_EQ(m_log.Count("the engine version has changed"), 0) << "a fresh folder had no engine before";
    EXPECT_EQ(m_log.Count("this is a new installation"), 1);
    EXPECT_EQ(AppDataModel::GetOpenAppCount(), 1);
    EXPECT_EQ(AppDataModel::GetResourceVersion(), 5);
    EXPECT_EQ(AppDataModel::GetVersionJsonByKey(FirstInstallScript::kEngineVersionKey, 0), 1);

    Start();
    Publish(7, {{"base.ab", "base 7"}});
    Publish(8, {{"extra.ab", "extra 8"}}, {{"extra.ab", 2}});
    FetchList();
    bool fetched = false;
    AssetBundleInfo base;
    ASSERT_TRUE(Manager()->GetServerFile("base.ab", base));
    Queue()->StartDownload(base, 4, true, [&](auto&&...) { fetched = true; });
    GroupReport group;
    Manager()->DownloadGroup(2, true, 4, group.Progress(), group.Finish());
    ASSERT_TRUE(support::RunUntil([&] { return fetched && group.finished; }));
    ASSERT_EQ(Record("base.ab"), (FileAssetInfo{7, 0}));
    ASSERT_EQ(Record("extra.ab"), (FileAssetInfo{8, 2}));

    // The new package holds base.ab at 6, below the downloaded 7, and still wins: the record of
    // group 0 is dropped and CheckDownload later reports the packaged copy at version 6. The
    // record of group 2 stays at 8.
    Package(6, {{"base.ab", "base 6"}});
    Configure(6);
    ASSERT_EQ(FirstInstallScript::sWritablePathVersion, 5);
    ASSERT_TRUE(Install());
    EXPECT_EQ(Record("base.ab"), std::nullopt);
    EXPECT_EQ(Record("extra.ab"), (FileAssetInfo{8, 2}));
    EXPECT_EQ(AppDataModel::GetGroupVersion(2), 8);
    EXPECT_EQ(AppDataModel::GetResourceVersion(), 6);

    Restart();
    eFileLocation location{};
    EXPECT_FALSE(Manager()->CheckDownload("base.ab", location, base));
    EXPECT_EQ(location, eFileLocation::eStreamingAsset);
    EXPECT_EQ(base.version, 6);
}

TEST_F(FirstInstall, AgainOnTheSameEngineItClearsTheDownloadsAndAnnouncesEachBundle) {
    Package(5, {{"base.ab", "base 5"}, {"more.ab", "more 5"}});
    Configure(5);
    ASSERT_TRUE(Install());
    // The switch to loading takes the installation's scene with it.
    support::RunFrames(3);
    const std::string left_over = GameCore::GamePath::WritableAssetBundlePath() + "old/left.ab";
    engine::CreateFolder(GameCore::GamePath::WritableAssetBundlePath() + "old");
    engine::ReplaceFile(left_over, "left");

    // The empty name in the middle is skipped but keeps its place. That is why more.ab is
    // announced as index 2 of 3 and not as 1 of 2.
    Configure(5, "base.ab,,more.ab");
    // Overrides the 5 that Configure has just read, so the installation runs again although the
    // stored engine version is unchanged.
    FirstInstallScript::sWritablePathVersion = 0;
    std::vector<std::tuple<std::string, int, int>> announced;
    GameCore::MsgDispatcher::AddEventListener(
        GameCore::GlobalEventType::EVT_INSTALL_PROGRESS, [&](const engine::Values& values) {
            announced.emplace_back(values.at(0).As<std::string>(), values.at(1).As<int>(),
                                   values.at(2).As<int>());
        });
    // The first installation logged "this is a new installation", which would spoil the count of 0
    // below.
    m_log.Clear();
    ASSERT_TRUE(Install());
    EXPECT_EQ(m_log.Count("FileHelper.CleanupDirectory"), 1);
    EXPECT_EQ(m_log.Count("new installation"), 0);
    EXPECT_FALSE(engine::FileExists(left_over));
    EXPECT_EQ(Downloaded("more.ab"), "more 5");
    EXPECT_THAT(announced, testing::ElementsAre(std::tuple("base.ab", 0, 3), std::tuple("more.ab", 2, 3)));
    EXPECT_EQ(FirstInstallScript::sWritablePathVersion, 5);
    EXPECT_EQ(AppDataModel::GetVersionJsonByKey(AppDataModel::INSTALL_FLAG_KEY, 0), 1);
}

TEST_F(FirstInstall, AnInstallationThatIsCutOffCountsAsNotDone) {
    Package(5, {{"base.ab", "base 5"}});
    WritePackaged("data.zip", std::string(engine::AsText(engine::WriteZip(
                                  std::vector<engine::BundleEntry>{{"lua/main.lua", "print()"}}, 6))));
    Configure(5, "/data.zip,base.ab");
    const engine::Handle<FirstInstallScript> cut = BeginInstall();
    // One frame gets the installation started but not finished. Destroying its node then stops it
    // halfway.
    support::RunFrames(1);
    ASSERT_TRUE(cut);
    EXPECT_FALSE(cut->isInstanlFinish());
    engine::DestroyNow(cut->GetNode());
    support::RunFrames(3);
    EXPECT_EQ(AppDataModel::GetOpenAppCount(), 0);

    ASSERT_TRUE(Install());
    EXPECT_EQ(AppDataModel::GetOpenAppCount(), 1);
    EXPECT_EQ(AppDataModel::GetAPILevel(), 35);
    EXPECT_EQ(ReadData("lua/main.lua"), "print()");
    EXPECT_EQ(Downloaded("base.ab"), "base 5");
}

TEST_F(FirstInstall, ADamagedPackagedBundleLeavesItUnfinishedUntilThePackageIsWhole) {
    Package(5, {{"base.ab", "base 5"}, {"config.ab", "config 5"}});
    Configure(5, "base.ab,config.ab");
    const std::string packaged = GameCore::GamePath::StreamingAssetsAssetBundlePath() + "config.ab";
    // The packaged list was written for "config 5" and is left alone while the file changes.
    // "conf" is too short, but "config 6" has the right length, so it takes a check of the content
    // to find it.
    for (const std::string damaged : {"conf", "config 6", ""}) {
        engine::ReplaceFile(packaged, damaged);
        EXPECT_FALSE(Install()) << damaged;
        EXPECT_EQ(m_log.Count("the packaged bundle 'config.ab' is damaged"), 1) << damaged;
        EXPECT_EQ(m_log.Count("unable install"), 1) << damaged;
        EXPECT_EQ(AppDataModel::GetOpenAppCount(), 0);
        EXPECT_FALSE(IsDownloaded("config.ab")) << damaged;
        // Without this the next Install would see the old failure and stop waiting at once, and
        // the counts would add up over the rounds.
        m_log.Clear();
    }

    engine::ReplaceFile(packaged, "config 5");
    ASSERT_TRUE(Install());
    EXPECT_EQ(AppDataModel::GetOpenAppCount(), 1);
    EXPECT_EQ(Downloaded("config.ab"), "config 5");
}

TEST_F(FirstInstall, AFailedUnzipLeavesItUnfinished) {
    Package(5, {{"base.ab", "base 5"}});
    // The valid entry comes first, so the archive opens and starts well; one entry that leads out
    // of the folder is enough to fail the whole installation.
    WritePackaged(
        "data.zip",
        std::string(engine::AsText(engine::WriteZip(
            std::vector<engine::BundleEntry>{{"lua/main.lua", "print()"}, {"../escaped.lua", "print()"}},
            6))));
    Configure(5, "/data.zip,base.ab");
    EXPECT_FALSE(Install());
    EXPECT_EQ(m_log.Count("unable install data.zip cannot be unpacked: the entry '../escaped.lua'"), 1);
    EXPECT_EQ(AppDataModel::GetOpenAppCount(), 0);
}

// A bundle that the package lacks is a failed step like any other, and the installation stays unfinished.
TEST_F(FirstInstall, APackagedBundleThatCannotBeReadLeavesItUnfinished) {
    Package(5, {{"base.ab", "base 5"}});
    Configure(5, "missing.ab,base.ab");
    EXPECT_FALSE(Install());
    // The message is checked in two pieces, and the text between them is left open.
    EXPECT_EQ(m_log.Count("unable install the packaged bundle"), 1);
    EXPECT_EQ(m_log.Count("missing.ab cannot be read"), 1);
    EXPECT_EQ(AppDataModel::GetOpenAppCount(), 0);
}

}  // namespace
}  // namespace UpdateSystem
