#include "core/io/game_path.h"
#include "core/persistence/system_setting_data.h"
#include "core/timing/scheduler.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"

namespace GameCore {
namespace {

class CoreBindings : public support::GameFixture, public support::LuaSandbox {};

TEST_F(CoreBindings, ScriptsReachPathsSettingsAndStates) {
    SetAppConfig("entry:boot");
    RunLua(R"(
        assert(AppDataModel.AppConfig_GetString("entry", "main") == "boot")
        assert(AppDataModel.AppConfig_GetString("phpchat", nil) == nil)
        AppDataModel.SetAppConfig(AppDataModel.GetAppConfig())
        AppDataModel.SetVersionJsonByKey(AppDataModel.INSTALL_FLAG_KEY, 2)
        GamePath.CdnPath = GamePath.WritablePath .. "cdn"
        ApplicationStateController.ChangeState(4)
        assert(ApplicationStateController.GetCurrentState() == 4)
        assert(TimeHelper.GetHMS(61) == "00:01:01")
    )");
    EXPECT_EQ(ReadData("version.json"), "INSTALL_FLAG:2\r\n");
    EXPECT_EQ(GamePath::CdnPath(), DataPath("cdn"));
    EXPECT_NE(ErrorOf("GamePath.StreamingAssetsPath = '/'"), "");
}

TEST_F(CoreBindings, ScriptsScheduleCallbacksThatChangeTheSettingsRecord) {
    const auto settings = engine::MakeShared<LocalPersistences::SystemSettingData>();
    SetGlobal("settings", settings);
    SetGlobal("scheduler", engine::Node::Create("scheduler")->AddComponent<Scheduler>());
    RunLua(R"(
        scheduler:AddDelayCallback(0, function()
            settings.openMusic = false
            settings.noDisturbingEndTime = settings.noDisturbingEndTime + settings.maxShowPeople
        end)
    )");
    support::RunFrames();
    EXPECT_FALSE(settings->openMusic);
    EXPECT_EQ(settings->noDisturbingEndTime, 500);
}

}  // namespace
}  // namespace GameCore
