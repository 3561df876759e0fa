/*
 * Runs the start-up component against configuration and version files and checks the state it
 * chooses, the switches it sets and the errors it stops with. The files are written before the
 * component is added, because start-up reads them. A case then runs frames until the application
 * state leaves eNone or, where start-up has to fail, until the expected error is logged.
 */
#include <gmock/gmock.h>

#include "app/startup/main_entry.h"
#include "core/device/tencent_bugly.h"
#include "core/logging/visible_logger.h"
#include "core/loop/application_state_controller.h"
#include "core/settings/app_data_model.h"
#include "engine/scene/frame/application.h"
#include "engine/scene/node.h"
#include "script/host/lua_const.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/game/game_fixture.h"
#include "ui/core/gui_manager.h"
#include "ui/script/ui_manager.h"
#include "update/update_defines.h"

namespace GameLogic {
namespace {

using GameCore::AppDataModel;
using GameCore::ApplicationStateController;
using GameCore::eApplicationState;

// One start-up and its expected outcome. A null text means that the file is not written at all,
// which differs from an empty file.
struct Launch {
    const char* name;
    const char* packaged_config;
    const char* writable_config;
    const char* version_file;
    eApplicationState state;
    // Only a start that goes on to loading counts as an opening: 3 becomes 4 there, while an
    // install leaves the 3 in place. Without a version file the count is 0.
    int open_count_after;
};

// What is installed before the launch: 12 and engine version 5 are the numbers that the
// configuration is compared with.
constexpr const char* kInstalled = "g0:12\r\nAPP_OPEN_COUNT:3\r\nengine.version:5\r\n";

// One higher number is enough for an install: 13 against 12, or engine 6 against 5. Version 0
// installs too, although it is below 12. If both configurations exist the writable one decides:
// the packaged 13 and 6 would install, but the writable 12 and 5 load.
const Launch kLaunches[] = {
    {"Current", "version:12\nengine.version:5", nullptr, kInstalled, eApplicationState::eLoading, 4},
    {"NewerEngine", "version:12\nengine.version:6", nullptr, kInstalled, eApplicationState::eInstall, 3},
    {"NewerPackage", "version:13\nengine.version:5", nullptr, kInstalled, eApplicationState::eInstall, 3},
    {"VersionZero", "version:0\nengine.version:5", nullptr, kInstalled, eApplicationState::eInstall, 3},
    {"Fresh", "version:12\nengine.version:5", nullptr, nullptr, eApplicationState::eInstall, 0},
    {"WritableCopyWins", "version:13\nengine.version:6", "version:12\nengine.version:5", kInstalled,
     eApplicationState::eLoading, 4},
    {"WritableCopyAlone", nullptr, "version:12\nengine.version:5", kInstalled, eApplicationState::eLoading,
     4},
};

class EntrySequence : public support::GameFixture, public testing::WithParamInterface<Launch> {
protected:
    // The state is chosen some frames after the component is added, hence the wait. A failed
    // ASSERT leaves only this helper, and the caller's checks still run.
    void StartEntry() {
        engine::Node::Create("MainEntry")->AddComponent<MainEntry>();
        ASSERT_TRUE(support::RunUntil(
            [] { return ApplicationStateController::GetCurrentState() != eApplicationState::eNone; }));
    }
};

TEST_P(EntrySequence, ChoosesBetweenInstallingAndLoading) {
    const Launch& launch = GetParam();
    if (launch.packaged_config) {
        WritePackaged("AppConfig.json", launch.packaged_config);
    }
    if (launch.writable_config) {
        WriteData("AppConfig.json", launch.writable_config);
    }
    if (launch.version_file) {
        WriteData("version.json", launch.version_file);
    }

    StartEntry();

    EXPECT_EQ(ApplicationStateController::GetCurrentState(), launch.state);
    EXPECT_EQ(AppDataModel::GetOpenAppCount(), launch.open_count_after);
    // The count has to reach the file as well as the model, or the next start would read the old
    // one.
    if (launch.version_file) {
        EXPECT_THAT(ReadData("version.json"),
                    testing::HasSubstr("APP_OPEN_COUNT:" + std::to_string(launch.open_count_after)));
    }
}

// The name field becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Launches, EntrySequence, testing::ValuesIn(kLaunches),
                         [](const testing::TestParamInfo<Launch>& info) { return info.param.name; });

using EntrySwitches = EntrySequence;

// The fixture is borrowed for StartEntry. TEST_F supplies no parameter, so GetParam must not be
// called in these cases.
TEST_F(EntrySwitches, AnOverlayThatIsOffLeavesTheDownloadLogAloneAndTheDebuggerNeedsAFolder) {
    WritePackaged("AppConfig.json",
                  "version:1\nvisibleLog.enable:false\nvisibleLog.www:true\nupdateManager.logWWWOnGUI:true\n"
                  "luaDebugger.open:true\nluaConst.enableStepCollect:false");
    StartEntry();

    // The two download switches are independent. The update manager's is on by its own key, while
    // visibleLog.www has no effect as long as visibleLog.enable is false.
    EXPECT_TRUE(UpdateSystem::UpdateDefines::logWWWOnGUI);
    EXPECT_FALSE(GameCore::VisibleLogger::logWWW);
    EXPECT_FALSE(Lua::LuaConst::openLuaDebugger);
    EXPECT_FALSE(Lua::LuaConst::enableStepCollect);
}

TEST_F(EntrySwitches, TheUIOutlivesTheFirstSceneAndAStrictBuildShowsItsWarnings) {
    WritePackaged("AppConfig.json", "version:1\nstrict_mode:true\nsupportToastLog:true");
    StartEntry();
    // The state change loads the next scene.
    support::RunFrames(3);

    const engine::Handle<CSGUI::CSGUIManager> manager = CSGUI::CSGUIManager::Instance();
    ASSERT_TRUE(manager);
    // Looked up by name after the scene change, the root must still carry the very same manager,
    // not a second one made for the new scene.
    EXPECT_TRUE(engine::Node::Find("GUI_ROOT")->GetComponent<CSGUI::CSGUIManager>() == manager);
    EXPECT_TRUE(CSGUI::UIManager::supportToastLog);
    const engine::Node& popups = manager->UICanvas.at(10)->GetNode();
    // The canvas may already have children, so the test compares counts around the one warning.
    const int before = popups.ChildCount();
    engine::LogWarning("careful");
    EXPECT_EQ(popups.ChildCount(), before + 1);
}

/// The crash reporter hears the larger of the two content versions, unless it is switched off.
class EntryOnAndroid : public support::GameFixture, public testing::WithParamInterface<bool> {
protected:
    // The platform is handed to the base fixture and so is set before any test code runs.
    EntryOnAndroid() : GameFixture(engine::Platform::Android) {}
};

TEST_P(EntryOnAndroid, TellsTheCrashReporterTheVersionUnlessItIsOff) {
    const bool reporting = GetParam();
    WritePackaged("AppConfig.json", reporting ? "version:12" : "version:12\nopenBugly:false");
    // 13 here is larger than the 12 of the configuration, so the expected report starts with 13.
    WriteData("version.json", "g0:13\r\n");
    engine::Node::Create("MainEntry")->AddComponent<MainEntry>();
    ASSERT_TRUE(support::RunUntil(
        [] { return ApplicationStateController::GetCurrentState() != eApplicationState::eNone; }));

    const auto versions = GetDevice().CallsOf(Helpers::TencentBugly::ActivityName, "SetVersion");
    if (reporting) {
        EXPECT_THAT(versions, testing::ElementsAre(engine::Values{"13.build35"}));
    } else {
        EXPECT_THAT(versions, testing::IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(CrashReports, EntryOnAndroid, testing::Bool());

/// A packaged configuration that cannot be read, or says no version.
struct BrokenConfig {
    const char* name;
    // No value means no packaged file, while an empty string writes a file of length zero. Both
    // must stop the start.
    std::optional<std::string> packaged;
    const char* writable;
};

// A missing package is not fatal by itself: WritableCopyAlone above loads without one. It is fatal
// here because the writable copy gives no version either. The last row has a good package and a
// bad writable copy, which is not skipped in favour of the package. RandomBytes passes its length
// because the text contains a zero byte, at which a plain literal would end.
const BrokenConfig kBrokenConfigs[] = {
    {"CutShort", R"({"version": 1, "entry": "luakit.ma)", "sample.retries:0"},
    {"Empty", "", "sample.retries:0"},
    {"RandomBytes", std::string("\x9f\x03:\xc1\n\xfe\0:\x7f\x80\n\xee\xee", 13), "sample.retries:0"},
    {"Missing", std::nullopt, "sample.retries:0"},
    {"EmptyVersion", "version:\nengine.version:5", nullptr},
    {"VersionInWords", "version:one\nengine.version:5", nullptr},
    {"TwiceGiven", "version:12\nversion:12", nullptr},
    {"WritableVersionInWords", "version:12\nengine.version:5", "version:one"},
};

class EntryWithBrokenConfig : public support::GameFixture,
                              public testing::WithParamInterface<BrokenConfig> {};

TEST_P(EntryWithBrokenConfig, StopsWithAnErrorThatNamesTheFileAndTouchesNoFile) {
    const BrokenConfig& config = GetParam();
    if (config.packaged) {
        WritePackaged("AppConfig.json", *config.packaged);
    }
    if (config.writable) {
        WriteData("AppConfig.json", config.writable);
    }
    // Both files stand for an earlier installation and are compared byte for byte at the end.
    WriteData("version.json", kInstalled);
    WriteData("Linux/base.ab", "installed bundle");
    const support::LogCapture log;
    engine::Node::Create("MainEntry")->AddComponent<MainEntry>();
    ASSERT_TRUE(support::RunUntil([&] { return log.Count("AppConfig.json") > 0 && !log.Errors().empty(); }));
    // The extra frames give a start that wrongly carried on time to change the state or the files.
    support::RunFrames(5);

    EXPECT_EQ(ApplicationStateController::GetCurrentState(), eApplicationState::eNone);
    EXPECT_THAT(log.Errors(), testing::Contains(testing::HasSubstr("AppConfig.json")));
    EXPECT_TRUE(engine::Application::FailReason());
    if (!config.packaged) {
        // Not a file that "has no version".
        EXPECT_THAT(*engine::Application::FailReason(),
                    testing::MatchesRegex("the package's .*AppConfig.json is missing or cannot be read: .*"));
    }
    EXPECT_EQ(ReadData("version.json"), kInstalled);
    EXPECT_EQ(ReadData("Linux/base.ab"), "installed bundle");
}

INSTANTIATE_TEST_SUITE_P(Configs, EntryWithBrokenConfig, testing::ValuesIn(kBrokenConfigs),
                         [](const testing::TestParamInfo<BrokenConfig>& info) { return info.param.name; });

using EntryWithoutConfig = support::GameFixture;

TEST_F(EntryWithoutConfig, StopsWithTheFirstSceneShown) {
    const support::LogCapture log;
    engine::Node::Create("MainEntry")->AddComponent<MainEntry>();
    // The message is logged some frames into the start, so the test waits for its text and then
    // lets a few more frames pass to catch a second error.
    ASSERT_TRUE(support::RunUntil([&] { return log.Count("anywhere") > 0; }));
    support::RunFrames(3);

    EXPECT_EQ(ApplicationStateController::GetCurrentState(), eApplicationState::eNone);
    // One error, which names both files; the application fails with it, and its box shows it.
    ASSERT_EQ(log.Errors().size(), 1U);
    const std::string error = log.Errors().front();
    EXPECT_THAT(error, testing::StartsWith("unable to load any AppConfig anywhere: "));
    EXPECT_THAT(error, testing::HasSubstr("package/AppConfig.json is missing"));
    EXPECT_THAT(error, testing::HasSubstr("files/AppConfig.json is missing"));
    EXPECT_EQ(engine::Application::FailReason(), error);
    // The interface exists although start-up failed, since the error has to be shown on it.
    EXPECT_TRUE(CSGUI::CSGUIManager::Instance());
}

}  // namespace
}  // namespace GameLogic
