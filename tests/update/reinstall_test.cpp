#include <gmock/gmock.h>

#include "core/io/game_path.h"
#include "core/loop/manager_root.h"
#include "core/settings/app_data_model.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "update/patch_fixture.h"

namespace UpdateSystem {
namespace {

using GameCore::AppDataModel;
using testing::ElementsAre;

class Reinstalling : public PatchFixture {
protected:
    /// Downloads of groups 0, 2 and 3, and one of a bundle the server has since dropped.
    void SetUp() override {
        Package(1, {{"base.ab", "base 1"}});
        Publish(2,
                {{"base.ab", "base 2"},
                 {"two/a.ab", "a"},
                 {"two/b.ab", "b"},
                 {"three.ab", "3"},
                 {"dropped.ab", "d"}},
                {{"two/a.ab", 2}, {"two/b.ab", 2}, {"three.ab", 3}, {"dropped.ab", 2}});
        Start();
        FetchList();
        int left = 5;
        for (const char* path : {"base.ab", "two/a.ab", "two/b.ab", "three.ab", "dropped.ab"}) {
            AssetBundleInfo file;
            ASSERT_TRUE(Manager()->GetServerFile(path, file));
            Queue()->StartDownload(file, 5, true, [&](auto&&...) { --left; });
        }
        ASSERT_TRUE(support::RunUntil([&] { return left == 0; }));
        std::filesystem::remove(m_source / "dropped.ab");
        Publish(3, {{"three.ab", "3 again"}});
        FetchList();
    }

    static std::vector<std::string> Recorded() {
        LocalVersions records;
        LoadLocalVersionFile(UpdateManager::AbsoluteLocalABInfoFile(), records);
        std::vector<std::string> paths;
        for (const auto& [path, record] : records) {
            paths.push_back(path);
        }
        return paths;
    }

    /// It reads the packaged list in the background, which takes as long as it takes.
    static void ReInstall() {
        bool called = false;
        Manager()->ReInstall(1, [&] { called = true; });
        ASSERT_TRUE(support::RunUntil([&] { return called; }));
    }

    /// The frames after the one of the call: a deletion takes its first share inside the call.
    template <class Start>
    int FramesUntilCalledBack(Start start) {
        bool called = false;
        start([&] { called = true; });
        int frames = 0;
        while (!called && frames < 100) {
            support::RunFrames();
            ++frames;
        }
        return frames;
    }
};

TEST_F(Reinstalling, DeletingAGroupAlsoDeletesWhatTheServerNoLongerLists) {
    const int frames = FramesUntilCalledBack([](engine::Action done) { Manager()->DeleteGroup(2, 0, done); });
    EXPECT_EQ(frames, 3);
    EXPECT_THAT(Recorded(), ElementsAre("base.ab", "three.ab"));
    EXPECT_FALSE(IsDownloaded("two/a.ab"));
    EXPECT_FALSE(IsDownloaded("dropped.ab"));
    EXPECT_TRUE(IsDownloaded("three.ab"));
}

TEST_F(Reinstalling, DeletingAllTakesItsShareOfFilesAFrameAndIsSaved) {
    int left_after_call = 0;
    const int frames = FramesUntilCalledBack([&](engine::Action done) {
        Manager()->DeleteAll(2, done);
        for (const char* path : {"base.ab", "two/a.ab", "two/b.ab", "three.ab", "dropped.ab"}) {
            left_after_call += IsDownloaded(path) ? 1 : 0;
        }
    });
    EXPECT_EQ(left_after_call, 2);
    EXPECT_EQ(frames, 1);
    EXPECT_THAT(Recorded(), ElementsAre());
    for (const char* path : {"base.ab", "two/a.ab", "two/b.ab", "three.ab", "dropped.ab"}) {
        EXPECT_FALSE(IsDownloaded(path)) << path;
    }
    eFileLocation location{};
    AssetBundleInfo base;
    EXPECT_TRUE(Manager()->CheckDownload("base.ab", location, base));
    EXPECT_EQ(location, eFileLocation::eStreamingAsset);
}

TEST_F(Reinstalling, APartialReinstallationForgetsOnlyTheBaseGroup) {
    AppDataModel::SetGroupVersion(2, 2);
    ReInstall();
    EXPECT_THAT(Recorded(), ElementsAre("dropped.ab", "three.ab", "two/a.ab", "two/b.ab"));
    EXPECT_EQ(AppDataModel::GetResourceVersion(), 1);
    EXPECT_EQ(AppDataModel::GetGroupVersion(2), 2);
    EXPECT_TRUE(IsDownloaded("base.ab"));

    Restart();
    eFileLocation location{};
    AssetBundleInfo base;
    EXPECT_FALSE(Manager()->CheckDownload("base.ab", location, base));
    EXPECT_EQ(location, eFileLocation::eStreamingAsset);
}

TEST_F(Reinstalling, APartialReinstallationBeforeTheStartKeepsTheRecordsOfTheOtherGroups) {
    engine::DestroyNow(Manager());
    GameCore::ManagerRoot::GetRoot()->AddComponent<UpdateManager>();
    ReInstall();
    EXPECT_THAT(Recorded(), ElementsAre("dropped.ab", "three.ab", "two/a.ab", "two/b.ab"));
}

TEST_F(Reinstalling, AFullReinstallationForgetsEverything) {
    const engine::RoutineHandle routine = Manager()->StartRoutine(Manager()->FullReInstall());
    ASSERT_TRUE(support::RunUntil([&] { return !routine.IsRunning(); }));
    EXPECT_THAT(Recorded(), ElementsAre());
    EXPECT_EQ(AppDataModel::GetResourceVersion(), 1);
    EXPECT_TRUE(IsDownloaded("base.ab"));
}

class ScriptedReinstalling : public Reinstalling, public support::LuaSandbox {};

TEST_F(ScriptedReinstalling, AScriptReinstallsPartlyAndTheVersionFileKeepsItsFlag) {
    AppDataModel::SetGroupVersion(2, 2);
    RunLua("ResourceHelper.UpdateManager_ReInstall(7, function() reinstalled = true end)");
    EXPECT_EQ(AppDataModel::GetVersionJsonByKey(AppDataModel::INSTALL_FLAG_KEY, 0), 7);
    ASSERT_TRUE(support::RunUntil([&] { return Eval<bool>("reinstalled == true"); }));
    EXPECT_THAT(Recorded(), ElementsAre("dropped.ab", "three.ab", "two/a.ab", "two/b.ab"));
    EXPECT_EQ(AppDataModel::GetGroupVersion(2), 2);
}

}  // namespace
}  // namespace UpdateSystem
