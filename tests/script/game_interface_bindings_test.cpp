/*
 * Scripts call GameInterface, and the tests check the effect on either side: as the text of a Lua
 * expression, or in the native records, flags and log behind the binding. Rows of statements and
 * expressions run in order within one Lua state, so later rows build on what earlier ones set.
 * Several cases run a call before the service behind it exists, then again with it in place, or
 * check only that the call returns.
 */
#include <filesystem>

#include "core/io/game_path.h"
#include "core/persistence/local_persistence.h"
#include "engine/base/profiler.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "graphics/detail/lod.h"
#include "script/facades/game_interface.h"
#include "sound/sound_manager.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"
#include "update/update_defines.h"

namespace GameLogic {
namespace {

// Joins the game services with a Lua sandbox. Local persistence is initialised in the constructor,
// before a test body runs, because scripts read and write their stored values and settings through
// it.
class GameInterfaceBindings : public support::GameFixture, public support::LuaSandbox {
protected:
    GameInterfaceBindings() { LocalPersistences::LocalPersistence::Instance().Init(); }

    /// Each row runs its statements, then compares the text of its expression.
    void ExpectRows(std::initializer_list<std::tuple<std::string, std::string, std::string>> rows) {
        ExpectTexts(rows);
    }
};

TEST_F(GameInterfaceBindings, ScriptsOpenAndCloseAttributeListenerRecords) {
    // A reference to the live records, so each check below sees what the scripts have changed
    // since.
    auto& records = GameInterface::Instance().EntityEventListeners;
    // One callback is enough to open a record, whichever position it is in; the others may be nil
    // or left out. The two ids differ, which lets the removal of 5 be told from the clearing of
    // all records on leaving the game state.
    RunLua(
        "GameInterface.AddEntityEventListener(Int64(5), 0, function() end)  "
        "GameInterface.AddEntityEventListener(Int64(6), 1, nil, nil, nil, function() end)");
    EXPECT_EQ(records.size(), 2u);
    RunLua("GameInterface.RemoveEntityEventListener(Int64(5))");
    EXPECT_FALSE(records.contains(5));
    RunLua("GameInterface.LeaveGameState()");
    EXPECT_TRUE(records.empty());
}

TEST_F(GameInterfaceBindings, FieldsLocalDataDeviceAndTimeReachTheirServices) {
    const auto node = engine::Node::Create("thing");
    node->SetLayer(5);
    // The layer row needs a real object, which scripts reach through this global.
    SetGlobal("thing", node);
    // Order matters: defaults are read before a row changes them, and the sum of 36 is taken
    // before StartTimeoutCheck(2) sets the interval to 2. Sums and joined strings let one row
    // cover several fields. Rows that answer with a fixed text only prove that their statements
    // run without a map, a game mode or a display. Clock rows allow a few seconds, as the two
    // clocks are read one after the other. With the start of the timeout check moved to 1e9, a
    // tick leaves the check enabled, until StopTimeoutCheck turns it off.
    ExpectRows({
        {"", "GameInterface.CantWalkNotifyCD", "3"},
        {"GameInterface.CantWalkNotifyCD = 1.5", "GameInterface.CantWalkNotifyCD", "1.5"},
        {"", "GameInterface.NeverTimeout", "false"},
        {"GameInterface.GatewayLatency = 7", "GameInterface.GatewayLatency + GameInterface.CurrentLatency",
         "7"},
        {"", "GameInterface.GameServerLatency", "0"},
        {"GameInterface.SetIntData('level', 12)", "GameInterface.GetIntData('level', 1)", "12"},
        {"", "GameInterface.GetIntData('missing', 4)", "4"},
        {"GameInterface.SetStringData('name', 'Ayla')", "GameInterface.GetStringData('name', '')", "Ayla"},
        {"", "GameInterface.GetSystemSettingData().openMusic", "true"},
        {"local data = GameInterface.GetSystemSettingData()  data.openMusic = false  "
         "GameInterface.SetSystemSettingData(data)",
         "GameInterface.GetSystemSettingData().openMusic", "false"},
        {"", "GameInterface.StringToLower('AbC')", "abc"},
        {"GameInterface.WarmupAllShaders()", "'warmed without a display'", "warmed without a display"},
        {"", "GameInterface.GetDeviceName() == GameInterface.GetDeviceModel():lower()", "true"},
        {"", "GameInterface.GetCurrentInternetReachability() >= 0", "true"},
        {"", "GameInterface.GetSystemMemorySize() >= 0 and GameInterface.GetProcessorFrequency() >= 0",
         "true"},
        {"", "type(GameInterface.GetDeviceUniqueIdentifier() .. GameInterface.GetOperatingSystem())",
         "string"},
        {"", "GameInterface.GetBatteryInfo() <= 1", "true"},
        {"", "math.abs(GameInterface.UnixTimestamp() - os.time()) < 5", "true"},
        {"", "GameInterface.UnixShortTimestamp() - (os.time() - 1262275200) < 5", "true"},
        {"", "GameInterface.GetGameObjectLayer(thing)", "5"},
        {"GameInterface.EnableUpdateDefineErrorLog(true)", "true", "true"},
        {"GameInterface.SetGlobalLODDefaultValue(1)", "RendererLODManager.GetCurrentGlobalLODValue()", "1"},
        {"GameInterface.SetGlobalLOD(0)", "RendererLODManager.GetCurrentGlobalLODValue()", "0"},
        {"GameInterface.SetSceneSleep()  GameInterface.SetSceneAwake()  GameInterface.DelayQuitGame(1)  "
         "GameInterface.EnableAreaTriggerBehavior(0, 1)  GameInterface.UIActorScene_Show(1, 2)  "
         "GameInterface.UIActorScene_Hide()",
         "'without a map or a game mode'", "without a map or a game mode"},
        {"", "type(GameInterface.StartupApplicationNetwork) .. type(GameInterface.Req_ObstacleChange)",
         "functionfunction"},
        {"", "GameInterface.LatencyTimeout + GameInterface.TimeoutCheckInterval", "36"},
        {"", "GameInterface.PingTime + GameInterface.ClientLatency + GameInterface.LastLatencySendUnixTime",
         "0"},
        {"", "tostring(GameInterface.WaitingForResponse) .. GameInterface.LastLatencySendGameTime", "false0"},
        {"GameInterface.StartTimeoutCheck(2)  GameInterface.TimeoutCheckStarted = 1e9  "
         "GameInterface.TimeoutCheckTick()",
         "tostring(GameInterface.EnableTimoutCheck) .. GameInterface.TimeoutCheckInterval", "true2"},
        {"GameInterface.StopTimeoutCheck()", "GameInterface.EnableTimoutCheck", "false"},
    });
    // The values that the rows assigned are read back in C++, which shows that the scripts wrote
    // to the native fields and not to copies on the Lua side.
    EXPECT_EQ(GameInterface::CantWalkNotifyCD, 1.5f);
    EXPECT_EQ(GameInterface::GatewayLatency, 7U);
    EXPECT_TRUE(UpdateSystem::UpdateDefines::logErrorEnable);
    EXPECT_EQ(LocalPersistences::LocalPersistence::Instance().GetString("name", ""), "Ayla");
    // Stored with the settings record.
    EXPECT_TRUE(std::filesystem::exists(GameCore::GamePath::WritablePath() + "localPersistence.bytes"));
}

TEST_F(GameInterfaceBindings, ScriptsSwitchTheProfilerAndItsSampleWrapper) {
    // The profiler and its sample wrapper are switched separately. The wrapper gets opposite
    // values for its two flags, here and again further down the other way round, so flags passed
    // in the wrong order would be noticed.
    RunLua("GameInterface.Profiler_Enable(true)  GameInterface.ProfilerSample_Init(false, true)");
    EXPECT_TRUE(engine::Profiler::Enabled());
    EXPECT_FALSE(engine::ProfilerSample::SampleEnabled());
    EXPECT_TRUE(engine::ProfilerSample::FormatEnabled());
    {
        // The inner block ends the sample before the next frame begins; BeginFrame then makes the
        // frame that holds it the last one.
        const engine::Profiler::Scope sample("Kept");
    }
    engine::Profiler::BeginFrame();
    // Switching to the state it is in already keeps what was recorded.
    RunLua("GameInterface.Profiler_Enable(true)");
    // One sample is still there after the repeated enable. An enable that started afresh would
    // have dropped it.
    EXPECT_EQ(engine::Profiler::LastFrame().size(), 1u);
    RunLua("GameInterface.Profiler_Enable(false)  GameInterface.ProfilerSample_Init(true, false)");
    EXPECT_FALSE(engine::Profiler::Enabled());
    EXPECT_TRUE(engine::ProfilerSample::SampleEnabled());
    EXPECT_FALSE(engine::ProfilerSample::FormatEnabled());
    // The flags are set through a static call and so outlive this test. Both are turned on again,
    // since the script's last call left formatting off.
    engine::ProfilerSample::Init(true, true);
}

TEST_F(GameInterfaceBindings, SoundCallsReachTheSoundManagerAndAnswerNeutrallyWithoutOne) {
    // No sound manager exists yet: playing answers -1, and a mute request is dropped, so the
    // channel still reads as not muted.
    ExpectRows({
        {"", "GameInterface.SoundManager_PlayEffect(1, false, 1)", "-1"},
        {"GameInterface.SoundManager_SetSoundEffectMute(true)", "GameInterface.SoundManager_IsMute(1)",
         "false"},
    });
    // The root gets its two children before the component is added, so the manager finds them from
    // the start.
    const auto root = support::Instantiate(
        R"({"name": "SoundRoot", "children": [{"name": "BgMusic"}, {"name": "PreloadSound"}]})");
    root->AddComponent<GameEffects::SoundManager>();
    // Muting the effects covers channels 1 to 3 and leaves 0, the background music, as it was. The
    // next row mutes 0 and frees 1, starting from the state that the first row left. The last row
    // sends the remaining calls through a standing manager; overlay music 0 still gives -1.
    ExpectRows({
        {"GameInterface.SoundManager_SetSoundEffectMute(true)",
         "tostring(GameInterface.SoundManager_IsMute(0)) .. tostring(GameInterface.SoundManager_IsMute(1)) "
         ".. "
         "tostring(GameInterface.SoundManager_IsMute(2)) .. tostring(GameInterface.SoundManager_IsMute(3))",
         "falsetruetruetrue"},
        {"GameInterface.SoundManager_SetBgMusicMute(true)  GameInterface.SoundManager_SetMute(1, false)",
         "tostring(GameInterface.SoundManager_IsMute(0)) .. tostring(GameInterface.SoundManager_IsMute(1))",
         "truefalse"},
        {"GameInterface.SoundManager_MaskSkillSoundSetting(false, true)",
         "SoundManager.sMaskWithoutPlayerSkillSound", "false"},
        {"GameInterface.SoundManager_StopAllEffect()  GameInterface.SoundManager_StopEffect(5)  "
         "GameInterface.SoundManager_StopBgMusic()  GameInterface.SoundManager_SetVolume(0, 0.5)  "
         "GameInterface.SoundManager_SetBgMusicVolume(0.5)  "
         "GameInterface.SoundManager_SetSoundEffectVolume(0.5)  "
         "GameInterface.SoundManager_InitScene()",
         "GameInterface.SoundManager_PlayBgMusicOverlay(0)", "-1"},
    });
}

TEST_F(GameInterfaceBindings, TheMainCameraIsTheFirstUnderTheTaggedRoot) {
    // Without a tagged root the script gets nil, not an error.
    EXPECT_EQ(Eval<std::string>("tostring(GameInterface.GetMainCamera())"), "nil");
    const auto root = engine::Node::Create("CameraRoot");
    root->SetTag("MainCameraRoot");
    // The camera sits two levels below the root, so looking at direct children alone would miss
    // it. The root's name differs from its tag, which shows that the tag is what counts.
    const auto camera =
        engine::Node::Create("Main", engine::Node::Create("Rig", root))->AddComponent<engine::Camera>();
    SetGlobal("camera", camera);
    // Compares the objects inside Lua, so the camera that the call returns must equal the one
    // handed over as a global.
    EXPECT_TRUE(Eval<bool>("GameInterface.GetMainCamera() == camera"));
}

TEST_F(GameInterfaceBindings, ConditionSwitchesComeInPairsAndTheHealthBarsTakeWholeNumbersSentAsDoubles) {
    const support::LogCapture log;
    // Both functions make the same three checks, and each message starts with the name of the
    // function called, so the counts stay apart.
    for (const char* call : {"EnableHUDNameCondition", "EnableHUDHpbarCondition"}) {
        const std::string name(call);
        // A missing list, an empty one and one of odd length are each logged once and raise no
        // script error.
        RunLua("GameInterface." + name + "(1, nil)  GameInterface." + name + "(1, {})  GameInterface." +
               name + "(1, {3})");
        EXPECT_EQ(log.Count(name + " switchs == null"), 1);
        EXPECT_EQ(log.Count(name + " switchs.Length == 0"), 1);
        EXPECT_EQ(log.Count(name + " switchs.Length is wrong"), 1);
    }
    // The list is read as pairs of a value and its flag: 3 with true, then 4 with false. Whole
    // doubles pass as integers.
    EXPECT_EQ(ErrorOf("GameInterface.EnableHUDHpbarCondition(1, {3, true, 4, false})"), "")
        << "a script's numbers arrive as doubles";
    // 3.5 would lose its fraction as an integer, so it is refused instead of being rounded.
    EXPECT_NE(ErrorOf("GameInterface.EnableHUDHpbarCondition(1, {3.5, true})"), "");
    EXPECT_NE(ErrorOf("GameInterface.EnableHUDHpbarCondition(1, {3, 1})"), "") << "the flag is a boolean";
    // The name condition is more lenient: it takes a fraction as its value, and a number or the
    // text True as its flag. Text that doesn't read as a boolean is still an error, as the next
    // line shows.
    EXPECT_EQ(ErrorOf("GameInterface.EnableHUDNameCondition(1, {3.5, 1, 2, 'True'})"), "");
    EXPECT_NE(ErrorOf("GameInterface.EnableHUDNameCondition(1, {3, 'maybe'})"), "");
}

}  // namespace
}  // namespace GameLogic
