/*
 * Runs Lua snippets against the core's script bindings and checks the effects from C++, in
 * settings records, files and fake device events. RunLua executes a chunk, Eval reads an
 * expression back, ExpectTexts compares expressions with their text, and ErrorOf gives the error
 * message, empty when the statement succeeds. Chunks of one test share their Lua globals, so
 * whatever a later chunk or Eval needs must not be local.
 */
#include "core/device/device_helper.h"
#include "core/device/ios_sdk_helper.h"
#include "core/io/game_path.h"
#include "core/persistence/local_persistence.h"
#include "core/persistence/system_setting_data.h"
#include "core/timing/scheduler.h"
#include "engine/io/files.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"

namespace GameCore {
namespace {

// Bases are built from left to right and destroyed in reverse, so the game fixture is there before
// the Lua sandbox and outlives it.
class CoreBindings : public support::GameFixture, public support::LuaSandbox {};

TEST_F(CoreBindings, ScriptsReachPathsSettingsAndStates) {
    // The configuration is lines of key:value. It has no phpchat key, so that lookup falls back to
    // the default, nil.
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
    // Setting a key writes the file at once, in the same key:value form with a CRLF line end.
    EXPECT_EQ(ReadData("version.json"), "INSTALL_FLAG:2\r\n");
    EXPECT_EQ(GamePath::CdnPath(), DataPath("cdn"));
    // Scripts may assign CdnPath, but StreamingAssetsPath is read-only, so assigning it must raise
    // an error.
    EXPECT_NE(ErrorOf("GamePath.StreamingAssetsPath = '/'"), "");
}

TEST_F(CoreBindings, ScriptsReachEveryOperationOfTheConfigurationAndTheVersionFile) {
    SetAppConfig("version:12\nlimit:4\nscale:0.5\ndata_from_bundle:false\nfast:true");
    // Each case is a statement to run first, an expression and its expected text. Order matters,
    // since the version values carry over: the sum of three unset values is checked before any of
    // them is set, and CreateVersionJson later brings the open count back from 3 to 0. Group 3 is
    // kept under "g3", while group 0 is the resource version itself, so setting that to 9 shows up
    // there.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"", "AppDataModel.AppConfig_GetInt('limit', 1) + AppDataModel.AppConfig_GetInt('none', 1)", "5"},
        {"", "AppDataModel.AppConfig_GetFloat('scale', 2)", "0.5"},
        {"", "AppDataModel.AppConfig_GetBool('fast', false)", "true"},
        {"", "AppDataModel.GetAppResourceVersion()", "12"},
        {"", "AppDataModel.GetDataFromeBundle()", "false"},
        {"",
         "AppDataModel.GetOpenAppCount() + AppDataModel.GetResourceVersion() + AppDataModel.GetAPILevel()",
         "0"},
        {"AppDataModel.SetOpenAppCount(3)", "AppDataModel.GetOpenAppCount()", "3"},
        {"AppDataModel.SetAPILevel()", "AppDataModel.GetAPILevel()", "35"},
        {"AppDataModel.SetGroupVersion(3, 120)", "AppDataModel.GetVersionJsonByKey('g3', 0)", "120"},
        {"AppDataModel.SetResourceVersion(9)", "AppDataModel.GetGroupVersion(0)", "9"},
        {"", "AppDataModel.version_json .. AppDataModel.version_key .. AppDataModel.DATA_FROM_BUNDLE",
         "version.jsonversiondata_from_bundle"},
        {"", "AppDataModel.APP_OPEN_COUNT_KEY .. AppDataModel.GROUP_BASE_KEY .. AppDataModel.API_LEVEL",
         "APP_OPEN_COUNTgAPI_LEVEL"},
        {"", "AppDataModel.API_LEVEL_NUM", "35"},
        {"AppDataModel.CreateVersionJson()", "AppDataModel.GetOpenAppCount()", "0"},
        {"", "GamePath.isInit and GamePath.WritableAssetBundlePath:find(GamePath.WritablePath, 1, true) == 1",
         "true"},
        {"",
         "type(GamePath.StreamingAssetsURL .. GamePath.StreamingAssetsAssetBundlePath .. "
         "GamePath.StreamingAssetsAssetBundleURL .. GamePath.WritableAssetURL .. GamePath.LogPath .. "
         "GamePath.LuaPath)",
         "string"},
        {"", "TimeHelper.GetYTD(86400)", "1970-01-02"},
    };
    ExpectTexts(cases);
    // CreateVersionJson was the last case to touch the file and left it empty, dropping the values
    // set before it.
    EXPECT_EQ(ReadData("version.json"), "");
}

TEST_F(CoreBindings, ScriptsScheduleCallbacksThatChangeTheSettingsRecord) {
    const auto settings = engine::MakeShared<LocalPersistences::SystemSettingData>();
    // The script gets the same shared record, not a copy, which is why its writes can be checked
    // here through the pointer.
    SetGlobal("settings", settings);
    SetGlobal("scheduler", engine::Node::Create("scheduler")->AddComponent<Scheduler>());
    RunLua(R"(
        scheduler:AddDelayCallback(0, function()
            settings.openMusic = false
            settings.noDisturbingEndTime = settings.noDisturbingEndTime + settings.maxShowPeople
        end)
    )");
    // Gives the scheduler a frame in which to run the callback; even a delay of 0 is not waited
    // for by RunLua.
    support::RunFrames();
    EXPECT_FALSE(settings->openMusic);
    // The sum of the default end time and the default maxShowPeople, which shows that the script
    // read both fields.
    EXPECT_EQ(settings->noDisturbingEndTime, 500);
}

// Each setting that a script changes lands in its own field of the record, and nowhere else: a name bound to
// another field flips that one twice and leaves its own unchanged.
TEST_F(CoreBindings, ScriptsChangeEachSettingInItsOwnField) {
    const auto settings = engine::MakeShared<LocalPersistences::SystemSettingData>();
    SetGlobal("settings", settings);
    // A boolean is flipped, and a number grows by its one-based place in the list. As the places
    // differ, two numeric names bound to each other's fields are noticed: maxShowPeople, the 41st,
    // has to end exactly 41 above its default. The table of places stays global because the checks
    // below look it up.
    RunLua(R"(
        names = {"openMusic", "openSound", "savePowerMode", "remindActivity1", "remindActivity2",
            "remindActivity3", "noDisturbing", "bossNotify", "privateChatNotify", "offlineTimeNotify", "showSysCH",
            "showWorldCH", "showTeamBuildCH", "showTeamCH", "showXianMengCH", "showPrivateChatCH", "showKuaFuCH",
            "wifiAutoPrivateChat", "wifiAutoXianMeng", "wifiAutoTeam", "wifiAutoWorld", "AutoPrivateChat",
            "AutoXianMeng", "AutoTeam", "AutoWorld", "AutoBuyMedicine", "PickWhiteEquip", "PickHighEquip",
            "PickGemStone", "PickBook", "PickMaterial", "PickConsume", "PickTreatureBox", "PickTreatureMap",
            "AutoSell", "AutoFeed", "AutoFeedGreedEquip", "AutoFeedBlueEquip", "AutoFeedPurpleEquip",
            "AutoResurgence", "maxShowPeople", "graphicsQuality", "autoUseMedicine", "placeholder1",
            "placeholder2", "placeholder3", "placeholder4", "noDisturbingStarTime", "noDisturbingEndTime",
            "placeholder5", "placeholder6", "placeholder7", "placeholder8"}
        position = {}
        for i, name in ipairs(names) do
            position[name] = i
            local old = settings[name]
            local new = not old
            if type(old) == "number" then new = old + i end
            settings[name] = new
            assert(settings[name] == new, name)
        end
    )");
    // An untouched record supplies the starting values that each changed field is compared with.
    const LocalPersistences::SystemSettingData defaults;
    int visited = 0;
    LocalPersistences::SystemSettingData::ForEachField([&](std::string_view name, auto member) {
        ++visited;
        // A field missing from the list gives 0 instead of nil, so the assertion below can name
        // it. That assertion leaves just this lambda, and the walk goes on to the next field.
        const int position = Eval<int>("position['" + std::string(name) + "'] or 0");
        ASSERT_NE(position, 0) << name << " is not named by the scripts' list";
        // The member pointer's type differs from field to field, so the branch is picked at
        // compile time; negating or adding would mean the wrong thing for the other kind.
        if constexpr (std::is_same_v<std::decay_t<decltype(defaults.*member)>, bool>) {
            EXPECT_EQ(settings.get()->*member, !(defaults.*member)) << name;
        } else {
            EXPECT_EQ(settings.get()->*member, defaults.*member + position) << name;
        }
    });
    // Together with the check for 0 this makes the two lists equal: a name in the script that is
    // no field of the record would leave the count short. A new setting therefore has to be added
    // to the script's list as well.
    EXPECT_EQ(visited, Eval<int>("#names"));
}

TEST_F(CoreBindings, ScriptsReachTheDeviceAndPlatformServices) {
    // The SDK's answers arrive through this observer component, so it is created before any
    // request is made.
    const auto observer = engine::Node::Create(Helpers::IOSSDKHelper::OBSERVER_NAME);
    const auto ios = observer->AddComponent<Helpers::IOSObserver>();
    RunLua(R"(
        heard = ''
        function note(...) heard = heard .. table.concat({...}, ',') .. ';' end
        DeviceHelper.SetCallbacks(note, note)
        IOSSDKHelper.Login(note, note)
        order = OrderInfo.New()
        order.count = 3
    )");
    // The event is only queued here; ProcessDeviceEvent hands it to the first callback. The key
    // press goes to the second callback without a queue, so swapping these calls would change the
    // order in heard.
    Helpers::DeviceHelper::OnDeviceEvent("Battery", "{}");
    Helpers::DeviceHelper::ProcessDeviceEvent();
    Helpers::DeviceHelper::OnKeyPressEvent("Escape");
    ios->OnSDKLoginSuccess("player");
    // note joins its arguments with commas and ends each call with a semicolon, so an event shows
    // as name,json and a key or login as a single word. The brightness is rounded to tenths, which
    // keeps floating-point noise out of the text.
    const std::pair<std::string, std::string> cases[] = {
        {"heard", "Battery,{};Escape;player;"},
        {"DeviceHelper.ExecCmd('Vibrate', '{}')", "nil"},
        {"DeviceHelper.ExecuteReflection('Call', 'a.B', 'f', '')", "nil"},
        {"PhoneNativeHelperManager.Instance:GetROMTotalSpace() + "
         "PhoneNativeHelperManager.Instance:GetRAMFreeSpace()",
         "0"},
        {"PhoneNativeHelperManager.Instance:GetROMFreeSpace() + "
         "PhoneNativeHelperManager.Instance:GetRAMTotalSpace()",
         "0"},
        {"PhoneNativeHelperManager.Instance:GetIMEI()", ""},
        {"math.floor(IOSSDKHelper.GetBrightness() * 10 + 0.5)", "6"},
        {"order.count .. order.productID .. order.amount", "30"},
        {"SDKPlatform.Instance == SDKPlatform.Instance", "true"},
    };
    ExpectTexts(cases);
    // Unlike DeviceHelper's function of the same name, which answers nil above, this one raises an
    // error here.
    EXPECT_NE(ErrorOf("JavaProxyCompoent.ExecuteReflection('Call', 'a.B', 'f', '')"), "");
    // These have no result to compare, so it is enough that they are bound, accept these arguments
    // and raise nothing.
    for (const char* statement :
         {"TencentBugly.SetChannel('test')", "TencentBugly.SetAppVersion('1.0')",
          "TencentBugly.SetPackage('p')", "IOSSDKHelper.Upload('{}', 1)", "IOSSDKHelper.ActiveKeyboard()",
          "IOSSDKHelper.SetBrightness(1)", "IOSSDKHelper.GetCurrentBrightness()",
          "IOSSDKHelper.RecoverBrightness()"}) {
        EXPECT_EQ(ErrorOf(statement), "") << statement;
    }
}

// A script starts the platform's SDK, logs out and pays, and hears each answer through its own callback.
TEST_F(CoreBindings, ScriptsHearTheSdkAnswerEachRequest) {
    const auto observer = engine::Node::Create(Helpers::IOSSDKHelper::OBSERVER_NAME);
    const auto ios = observer->AddComponent<Helpers::IOSObserver>();
    // Each callback carries its own word, so an answer sent to the wrong one would show in the
    // text. note may be local because the callbacks keep hold of it; heard and order are read
    // later and may not.
    RunLua(R"(
        heard = ''
        local function note(word) return function(info) heard = heard .. word .. ':' .. info .. ';' end end
        IOSSDKHelper.InitSDK("store", note("init"))
        IOSSDKHelper.Logout(note("out"))
        IOSSDKHelper.Pay('{"id": 1}', note("paid"), note("refused"))
        order = OrderInfo.New()
        order.itemName, order.exInfo, order.ratio = "Gem", "extra", 10)");
    EXPECT_EQ(Helpers::IOSSDKHelper::sPlatformName, "store");
    ios->OnSDKLogout();
    ios->OnSDKPaySuccess("ok");
    ios->OnSDKPayFailed("no");
    // Nothing answers the start request, so "init" is absent, and a logout carries no information,
    // hence the empty part after "out:".
    EXPECT_EQ(Eval<std::string>("heard"), "out:;paid:ok;refused:no;");
    EXPECT_EQ(Eval<std::string>("order.itemName .. order.exInfo .. order.ratio"), "Gemextra10");
}

TEST_F(CoreBindings, ScriptsMakeRecordAndClearTheWritableFolders) {
    // The second InitAssetBundlePaths must give the same folder as the first, not one derived from
    // it again. CreateDirectory is asked for two missing levels at once.
    RunLua(R"(
        GamePath.InitAssetBundlePaths()
        bundles = GamePath.WritableAssetBundlePath
        GamePath.InitAssetBundlePaths()
        assert(GamePath.WritableAssetBundlePath == bundles)
        GamePath.CreateDirectory(GamePath.WritablePath .. "made/deep")
        GamePath.DumpPaths())");
    EXPECT_TRUE(engine::FolderExists(DataPath("made/deep")));
    EXPECT_TRUE(ReadData("path.txt").starts_with("_WritablePath " + GamePath::WritablePath() + "\n"));
    const std::string bundle = GamePath::WritableAssetBundlePath() + "base.ab";
    // Puts a file into the bundle folder, so that the cleanup has something to remove.
    engine::ReplaceFile(bundle, std::string_view("x"));

    RunLua("GamePath.CleanupWritableAssetBundlePath()");
    EXPECT_FALSE(engine::FileExists(bundle));
    // The cleanup is confined to the bundle folder, whereas ForceInit below empties the whole
    // writable folder, including path.txt and the directories that the script made.
    EXPECT_TRUE(engine::FileExists(DataPath("path.txt")));
    RunLua("GamePath.ForceInit()");
    EXPECT_FALSE(engine::FileExists(DataPath("path.txt")));
    EXPECT_FALSE(engine::FolderExists(DataPath("made")));
}

TEST_F(CoreBindings, ScriptsSpellADurationAndKeepTheirLocalDataAcrossRuns) {
    // Zero and negative durations share one word. In the last case 259261 seconds are 3 days, 0
    // hours, 1 minute and 1 second, and the unit that is zero is left out.
    ExpectTexts(std::initializer_list<std::pair<std::string, std::string>>{
        {"TimeHelper.GetStyle1(0)", "wu"},
        {"TimeHelper.GetStyle1(-5)", "wu"},
        {"TimeHelper.GetStyle1(3 * 86400 + 61)", "3time_day1time_minute1time_second"},
    });
    RunLua("GameInterface.SetIntData('kept', 7)  GameInterface.SaveLocalData()");
    // A fresh object holds nothing of the script's data, so the 7 can come only from what
    // SaveLocalData stored. Init has to come before LoadData.
    LocalPersistences::LocalPersistence next_run;
    next_run.Init();
    ASSERT_TRUE(next_run.LoadData());
    EXPECT_EQ(next_run.GetInt("kept", 0), 7);
}

}  // namespace
}  // namespace GameCore
