/*
 * Tests the device layer against a fake device on three platforms: events, SDK channel, crash
 * reports, reboot, screenshots and power saving. The platform is chosen by the fixture's template
 * argument, and the same helpers then reach fake Java classes, fake iOS services or nothing. Tests
 * prepare answers or failures, post messages as the host would, run frames so that components
 * deliver them, and compare what gathered in heard or which calls the device recorded.
 */
#include <thread>

#include <gmock/gmock.h>

#include "core/device/device_helper.h"
#include "core/device/ios_sdk_helper.h"
#include "core/device/phone_native_helper_manager.h"
#include "core/device/reboot_helper.h"
#include "core/device/save_power_mode_set.h"
#include "core/device/screen_shot_helper.h"
#include "core/device/sdk_platform.h"
#include "core/device/tencent_bugly.h"
#include "core/logging/player_notices.h"
#include "core/loop/application_state_controller.h"
#include "core/settings/app_data_model.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/render/view/display.h"
#include "engine/scene/frame/application.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "support/engine/listening.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"

namespace Helpers {
namespace {

using engine::Node;
using engine::Values;
using support::FakeDevice;
using support::RunFor;
using support::RunFrames;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Fixes the platform through the constructor of GameFixture, so it is already set when the members
// and the test body run.
template <engine::Platform kPlatform>
class DeviceOn : public support::GameFixture {
protected:
    DeviceOn() : GameFixture(kPlatform) {}

    // Joins name and json into one entry, so "a" with "1" is heard as "a1". The handler holds a
    // pointer to the fixture and must not be called after the test has ended.
    HostEventHandler Listener() {
        return [this](const std::string& name, const std::string& json) { heard.push_back(name + json); };
    }

    FakeDevice& device = GetDevice();
    std::vector<std::string> heard;
};

using Android = DeviceOn<engine::Platform::Android>;
using Ios = DeviceOn<engine::Platform::Ios>;
using Desktop = DeviceOn<engine::Platform::Linux>;

TEST_F(Android, DeviceEventsWaitForTheHandlerAndComeOneAFrame) {
    // Names the proxy class that the device will post to, so it has to be set before Initialize.
    SetAppConfig("device.sdkProxy:a.Proxy");
    DeviceHelper::Initialize();
    Node::Create("device")->AddComponent<DeviceComponent>();
    // The host posts from a thread of its own. Joining it here makes sure that all three messages
    // are posted before the first frame.
    std::thread([proxy = device.Proxy("a.Proxy")] {
        proxy->Post("OnDeviceEvent", {"a", "1"});
        proxy->Post("OnDeviceMessage", {"dropped", ""});
        proxy->Post("OnDeviceEvent", {"b", nullptr});
    }).join();
    // No handler is set yet, and these frames must not use up the waiting events.
    RunFrames(2);

    DeviceHelper::SetCallbacks(Listener(), [this](const std::string& key) { heard.push_back(key); });
    RunFrames();
    EXPECT_THAT(heard, ElementsAre("a1"));
    engine::Input::Feed(engine::KeyEvent{engine::Key::Escape, true});
    RunFrames(3);
    // The key was fed before "b" was delivered and still comes after it. The null json arrives as
    // an empty string, and OnDeviceMessage is not heard at all.
    EXPECT_THAT(heard, ElementsAre("a1", "b", "Escape"));
    EXPECT_THAT(device.CallsOf(FakeDevice::kActivity, "ExecCmd"),
                ElementsAre(Values{"HideCustomSplash", ""}));
}

TEST_F(Android, CommandsAnswerNoneAfterAJavaErrorAndTheOtherCallsReachTheirClasses) {
    DeviceHelper::Initialize();
    device.Answer("com.tolvane.game.ReflectionHelper", "Invoke", "done");
    device.Fail(FakeDevice::kActivity, "ExecCmd", "no such command");
    // 2^33 does not fit into 32 bits, so a narrowing anywhere on the way would change the result.
    device.Answer("com.tolvane.game.ToolActivity", "GetRAMFreeSpace", std::int64_t{1} << 33);
    // Reboot first obtains an object through this call and then invokes doRestart on that object,
    // which is why the answer is an object whose calls can be looked up by name.
    device.Answer("j1.JF9", "GetStance", device.MakeObject("restarter"));

    EXPECT_EQ(DeviceHelper::ExecuteReflection("Invoke", "C", "f", ""), "done");
    // The Java exception ends as an empty optional and does not reach the caller.
    EXPECT_EQ(DeviceHelper::ExecCmd("f", ""), std::nullopt);
    EXPECT_EQ(PhoneNativeHelperManager::Instance().GetRAMFreeSpace(), std::int64_t{1} << 33);
    RebootHelper::Reboot();
    EXPECT_THAT(device.CallsOf("restarter", "doRestart"), ElementsAre(Values{2000}));
    TencentBugly::SetAppVersion("7");
    EXPECT_THAT(device.CallsOf(TencentBugly::ActivityName, "SetVersion"), ElementsAre(Values{"7"}));
}

TEST_F(Android, TheSdkChannelCanBeOpenedAfterAFailureAndDeliversABurstInOneFrame) {
    // Failures are reported as debug toasts; collecting them in heard lets one list show toasts
    // and SDK messages in order.
    const support::Listening toasts(GameCore::ApplicationStateController::DebugToastRequested(),
                                    [this](const std::string& text, float) { heard.push_back(text); });
    device.Fail(FakeDevice::kActivity, "SetProxy", "no activity");
    EXPECT_FALSE(SDKPlatform::CreateSDKPlatformInstance(Listener(), "a.Sdk"));
    // Instance can be used even though the channel did not open; the command gives no answer and
    // asks for a second toast.
    EXPECT_EQ(SDKPlatform::Instance().ExecCmd("f", ""), std::nullopt);
    // Takes the toasts out and empties the list, so the second half of the test starts from
    // nothing.
    EXPECT_THAT(std::exchange(heard, {}),
                ElementsAre(HasSubstr("no activity"), "SDKPlatform is Not Initialized"));

    // Replaces the prepared failure, so the same request now succeeds.
    device.Answer(FakeDevice::kActivity, "SetProxy", {});
    EXPECT_TRUE(SDKPlatform::CreateSDKPlatformInstance(Listener(), "a.Sdk"));
    Node::Create("sdk")->AddComponent<JavaProxyCompoent>();
    device.Proxy("a.Sdk")->Post("Proxy", {"a", "1"});
    device.Proxy("a.Sdk")->Post("Proxy", {"b", "2"});
    engine::Input::Feed(engine::KeyEvent{engine::Key::Escape, true});
    // One frame delivers both messages and the key, in contrast to device events, which come one a
    // frame.
    RunFrames();
    EXPECT_THAT(heard, ElementsAre("a1", "b2", R"(OnKeyDown{"keycode":"Escape"})"));
}

TEST_F(Ios, RepliesReachTheirCallbacksAndTheLoginStaysOutOfTheLog) {
    const support::LogCapture log;
    const auto note = [this](const std::string& text) { heard.push_back(text); };
    Node::Create(IOSSDKHelper::OBSERVER_NAME)->AddComponent<IOSObserver>();
    // The second callback is left empty, as no failed login is posted.
    IOSSDKHelper::Login(note, {});
    IOSSDKHelper::Logout(note);
    for (const char* method : {"OnSDKLoginSuccess", "OnSDKLogout"}) {
        // Both messages carry "token", yet the logout callback hears an empty string: its text is
        // dropped.
        engine::Device::PostHostMessage({"IOSObserver", method, "token"});
    }
    // No payment was requested, so there is no callback to tell and the message shows only in the
    // log.
    engine::Device::PostHostMessage({"IOSObserver", "OnSDKPayFailed", "declined"});
    RunFrames();

    EXPECT_THAT(heard, ElementsAre("token", ""));
    EXPECT_EQ(log.Count("token"), 0);
    EXPECT_EQ(log.Count("OnSDKPayFailed:declined"), 1);
}

TEST_F(Ios, CrashReportsStartOnlyWithAConfiguredId) {
    // A channel is configured but no id, so the reporter receives its settings and is not started.
    SetAppConfig("buglychannel:store");
    TencentBugly::SetAppVersion("7");
    EXPECT_THAT(device.CallsOf(FakeDevice::kCrashReporter, "Start"), IsEmpty());
    EXPECT_THAT(device.CallsOf(FakeDevice::kCrashReporter, "Configure"), ElementsAre(Values{"store", "7"}));
}

TEST_F(Desktop, TheDeviceAnswersNothingAndARebootOnlyTellsThePlayer) {
    // Writes into the fixture's heard through a reference, so the reboot notice lands in the same
    // list as everything else.
    struct Notices final : GameCore::IPlayerNotices {
        explicit Notices(std::vector<std::string>& heard) : heard(heard) {}
        void SendPlayerNotify(std::string_view message) override { heard.emplace_back(message); }
        void SendPlayerWarning(std::string_view /*message*/) override {}
        std::vector<std::string>& heard;
    } notices(heard);
    // Installs a pointer to a local object. It has to be taken out again at the end of the test,
    // and since every check in between is an EXPECT, which does not return early, that line is
    // reached even after a failure.
    GameCore::PlayerNotices::Install(&notices);

    DeviceHelper::Initialize();
    EXPECT_EQ(DeviceHelper::ExecCmd("f", "{}"), std::nullopt);
    EXPECT_EQ(DeviceHelper::ExecuteReflection("Invoke", "C", "f", ""), std::nullopt);
    const PhoneNativeHelperManager& phone = PhoneNativeHelperManager::Instance();
    EXPECT_EQ(phone.GetROMTotalSpace() + phone.GetROMFreeSpace() + phone.GetRAMTotalSpace() +
                  phone.GetRAMFreeSpace(),
              0);
    EXPECT_EQ(phone.GetIMEI(), "");
    TencentBugly::SetChannel("store");
    TencentBugly::SetAppVersion("7");
    TencentBugly::SetPackage("p");
    // The three setters above must not have touched the crash reporter in any way.
    for (const char* call : {"Start", "Configure", "EnableExceptionHandler"}) {
        EXPECT_THAT(device.CallsOf(FakeDevice::kCrashReporter, call), IsEmpty()) << call;
    }

    RebootHelper::Reboot();
    EXPECT_THAT(heard, ElementsAre("Reboot只对Android有效"));
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    GameCore::PlayerNotices::Install(nullptr);
}

TEST_F(Desktop, AnEarlierScreenshotDoesNotPassForTheNewOne) {
    // Requests a capture and runs long enough for the helper to report. The callback comes during
    // those frames, so each call adds one entry to heard.
    const auto capture = [this] {
        ScreenShotHelper::CaptureScreenshot(
            [this](bool saved, const std::string&) { heard.push_back(saved ? "saved" : "failed"); });
        RunFor(4.5);
    };
    engine::Screen::SetSize(32, 32);
    {
        // The display exists only inside this block. The second capture therefore has nothing to
        // take a picture of, and the file left by the first must not make it count as saved.
        const engine::Display display({.mode = engine::DisplayMode::Offscreen});
        capture();
    }
    capture();
    EXPECT_THAT(heard, ElementsAre("saved", "failed"));
}

TEST_F(Desktop, TheDeviceDescriptionSurvivesTheNextWriteOfTheVersionFile) {
    // Looks the component up by its registered name, since its class is not declared in an
    // included header.
    const engine::TypeInfo& checker = *engine::TypeInfo::Find("CheckSystemInfo");
    Node::Create("before the file")->AddComponent(checker);
    RunFrames();
    // Without a version file the component creates none.
    EXPECT_FALSE(engine::FileExists(DataPath("version.json")));

    GameCore::AppDataModel::CreateVersionJson();
    Node::Create("with the file")->AddComponent(checker);
    RunFrames();
    // Changing the count rewrites the file, and the description added by the component must come
    // through that rewrite.
    GameCore::AppDataModel::SetOpenAppCount(2);
    EXPECT_THAT(ReadData("version.json"),
                HasSubstr("SystemInfo:设备模型:Fake Phone,设备名称:fake,设备类型:Handheld"));
}

TEST_F(Android, TheScreenDimsLongAfterTheLastTouchAndTheNextOneRestoresIt) {
    // The frame between the two phases lets components see the touch begin. The end is only fed,
    // and takes effect in the next frame that runs.
    const auto tap = [] {
        engine::Input::Feed(engine::TouchEvent{.phase = engine::TouchPhase::Began});
        RunFrames();
        engine::Input::Feed(engine::TouchEvent{.phase = engine::TouchPhase::Ended});
    };
    Node::Create("power")->AddComponent<SavePowerModeSet>();
    // At this scale a step of 0.26 is 4 * 0.26 = 1.04 scaled seconds, so each frame passes a
    // little more than one second and myTime can be counted in frames.
    engine::Time::SetScale(4);
    tap();
    // One frame short of the limit the screen must still be bright; the next frame dims it.
    RunFrames(SavePowerModeSet::myTime - 1, 0.26);
    EXPECT_FALSE(SavePowerModeSet::isSaveMode);
    RunFrames(1, 0.26);
    EXPECT_FLOAT_EQ(device.brightness, 0.1f);

    tap();
    // The beginning of the touch is enough to leave the mode and bring the brightness back from
    // 0.1 to 0.5.
    EXPECT_FALSE(SavePowerModeSet::isSaveMode);
    EXPECT_FLOAT_EQ(device.brightness, 0.5f);
}

TEST_F(Android, TwoFingersDoNotPutOffTheDimmingAndTheResolutionDropsToThreeFifths) {
    engine::Screen::SetSize(1920, 1080);
    Node::Create("power")->AddComponent<SavePowerModeSet>();
    RunFrames();
    // A single touch at the start, lifted again before the waiting begins.
    engine::Input::Feed(engine::TouchEvent{.phase = engine::TouchPhase::Began});
    RunFrames();
    engine::Input::Feed(engine::TouchEvent{.phase = engine::TouchPhase::Ended});
    RunFrames();
    engine::Application::SetTargetFrameRate(10);

    engine::Time::SetScale(4);
    // Stops two frames short, so that both fingers land before the limit. With the three frames
    // below the count comes to myTime + 1; had the fingers restarted the wait, the mode would
    // still be off.
    RunFrames(SavePowerModeSet::myTime - 2, 0.26);
    engine::Input::Feed(engine::TouchEvent{.contact = 1, .phase = engine::TouchPhase::Began});
    engine::Input::Feed(engine::TouchEvent{.contact = 2, .phase = engine::TouchPhase::Began});
    RunFrames(3, 0.26);
    EXPECT_TRUE(SavePowerModeSet::isSaveMode);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 10);

    // Both fingers are lifted first, so the next contact is a single one, and that one ends the
    // mode.
    engine::Input::Feed(engine::TouchEvent{.contact = 1, .phase = engine::TouchPhase::Ended});
    engine::Input::Feed(engine::TouchEvent{.contact = 2, .phase = engine::TouchPhase::Ended});
    RunFrames();
    engine::Input::Feed(engine::TouchEvent{.contact = 3, .phase = engine::TouchPhase::Began});
    RunFrames();
    EXPECT_FALSE(SavePowerModeSet::isSaveMode);
    // Leaving the mode sets the rate to 30, not back to the 10 chosen by the test.
    EXPECT_EQ(engine::Application::TargetFrameRate(), 30);

    SavePowerModeSet::SetApplicationResolution();
    // Three fifths of each side: 1920 * 3 / 5 = 1152 and 1080 * 3 / 5 = 648.
    EXPECT_EQ(std::pair(engine::Screen::Width(), engine::Screen::Height()), std::pair(1152, 648));
    SavePowerModeSet::RestoreResolution();
    EXPECT_EQ(std::pair(engine::Screen::Width(), engine::Screen::Height()), std::pair(1920, 1080));
}

class AndroidScripts : public Android, public support::LuaSandbox {};

// A script opens the SDK channel with its own handler, which hears what the SDK posted once the script asks
// for it, and whatever the script hands it directly.
TEST_F(AndroidScripts, AScriptOpensTheSdkChannelAndTakesWhatItSent) {
    RunLua(R"(
        heard = ''
        sdk = SDKPlatform.CreateSDKPlatformInstance(function(name, json) heard = heard .. name .. json .. ';' end,
                                                    'a.Sdk'))");
    ASSERT_TRUE(Eval<bool>("sdk == SDKPlatform.Instance"));
    device.Proxy("a.Sdk")->Post("Proxy", {"a", "1"});
    device.Proxy("a.Sdk")->Post("Proxy", {"b", "2"});
    // Frames deliver nothing here because the scene holds no JavaProxyCompoent; the messages wait
    // until the script calls OnUpdate itself.
    RunFrames(2);
    EXPECT_EQ(Eval<std::string>("heard"), "");
    RunLua("sdk:OnUpdate()  sdk:CallLua('direct', '{}')  sdk:OnUpdate()");
    EXPECT_EQ(Eval<std::string>("heard"), "a1;b2;direct{};");
}

class DesktopScripts : public Desktop, public support::LuaSandbox {};

TEST_F(DesktopScripts, AScriptHearsWhereItsScreenshotWasSaved) {
    engine::Screen::SetSize(32, 32);
    // Has to live until the capture is done, since without a display it would fail.
    const engine::Display display({.mode = engine::DisplayMode::Offscreen});
    RunLua(
        "ScreenShotHelper.CaptureScreenshot(function(saved, path) shot = {saved = saved, path = path} end)");
    // The callback sets shot during these frames. Before that the global is nil, which the check
    // below tests first so that a missing answer fails cleanly.
    RunFor(4.5);
    ASSERT_TRUE(Eval<bool>("shot ~= nil and shot.saved"));
    EXPECT_TRUE(engine::FileExists(Eval<std::string>("shot.path")));
}

}  // namespace
}  // namespace Helpers
