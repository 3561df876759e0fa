#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/main_thread.h"
#include "engine/device/linux_device.h"
#include "support/engine/fake_device.h"
#include "support/engine/log_capture.h"

namespace engine {
namespace {

using support::FakeDevice;
using testing::ElementsAre;

TEST(LinuxDevice, ReadsTheSystemsFiles) {
    const support::TempFolder root;
    root.Write("proc/meminfo", "MemTotal:   2097152 kB\nMemFree: 1 kB\nMemAvailable:  1024 kB\n");
    root.Write("proc/cpuinfo", "processor\t: 0\ncpu MHz\t\t: 2399.998\n");
    root.Write("etc/os-release", "NAME=\"Other\"\nPRETTY_NAME=\"Some System 3\"\n");
    root.Write("etc/machine-id", "0123\n");
    root.Write("sys/class/power_supply/AC/type", "Mains\n");
    root.Write("sys/class/power_supply/BAT0/type", "Battery\n");
    root.Write("sys/class/power_supply/BAT0/capacity", "25\n");
    const LinuxDevice device({.system_root = root.Root()});

    EXPECT_EQ(device.Memory().free, 1 << 20);
    EXPECT_EQ(device.BatteryLevel(), 0.25f);
    EXPECT_EQ(device.Facts().memory_megabytes, 2048);
    EXPECT_EQ(device.Facts().processor_megahertz, 2400);
    EXPECT_THAT(device.Facts().operating_system, testing::EndsWith(" Some System 3"));
    EXPECT_THAT(device.Facts().unique_id, testing::MatchesRegex("[0-9a-f]{32}"));
}

TEST(LinuxDevice, CopesWithAMachineThatTellsNothing) {
    const support::TempFolder root;
    const LinuxDevice device({.data = root / "not/made/yet", .system_root = root.Root()});
    EXPECT_EQ(device.Memory().total, 0);
    EXPECT_EQ(device.BatteryLevel(), -1);
    EXPECT_EQ(device.Facts().model, "PC");
    EXPECT_GT(device.Storage().total, 0);
}

TEST(LinuxDevice, ChoosesItsFolders) {
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(LinuxDevice().Folders().persistent_data, "/home/player/.local/share/tolvane");
    setenv("XDG_DATA_HOME", "/data/", 1);
    EXPECT_EQ(LinuxDevice().Folders().persistent_data, "/data/tolvane");
    EXPECT_EQ(LinuxDevice({.package = "./game/"}).Folders().streaming_assets,
              std::filesystem::current_path() / "game");
}

TEST(LinuxDevice, HasNoHostAndOpensOnlyWebAddresses) {
    const support::LogCapture log;
    EXPECT_THROW(Device::Current().CallStatic("a.B", "Run"), HostError);
    Device::Current().OpenUrl("file:///bin/sh");
    EXPECT_EQ(log.Count("not a web address"), 1);
}

TEST(LinuxDevice, RestartsWithItsCommandLine) {
    constexpr const char* kSecondRunMark = "TOLVANE_TEST_RESTARTED";
    constexpr int kSecondRunCode = 7;
    if (std::getenv(kSecondRunMark)) {
        std::_Exit(kSecondRunCode);
    }
    const auto restart = [] {
        setenv(kSecondRunMark, "1", 1);
        LinuxDevice().RestartOnExit();
        std::exit(0);
    };
    EXPECT_EXIT(restart(), testing::ExitedWithCode(kSecondRunCode), "");
}

TEST(Host, ReachesTheMainThreadFromAnyOther) {
    FakeDevice& device = FakeDevice::Install(Platform::Android);
    std::vector<std::string> heard;
    const auto hear = [&](const std::string& method, const Values& args) {
        heard.push_back(method + args.at(0).ToString());
    };
    Device::Current().Activity()->Call("SetProxy", {MakeShared<HostProxy>("a.Listener", hear)});
    Device::HostMessages().Add(
        [&](const HostMessage& message) { heard.push_back(message.method + message.text); });

    const Shared<HostProxy> proxy = device.Proxy("a.Listener");
    std::thread([&] {
        proxy->Post("OnEvent", {1});
        Device::PostHostMessage({"Observer", "OnReply", "2"});
    }).join();
    EXPECT_TRUE(heard.empty());
    RunPostedActions();
    EXPECT_THAT(heard, ElementsAre("OnEvent1", "OnReply2"));
}

TEST(Host, TheFakeAnswersAsScripted) {
    FakeDevice& device = FakeDevice::Install(Platform::Android);
    device.Answer("a.Factory", "Get", device.MakeObject("a.Tool"));
    device.Fail("a.Tool", "Use", "broken");

    const Value tool = Device::Current().CallStatic("a.Factory", "Get");
    EXPECT_THROW(tool.AsObject<HostObject>()->Call("Use", {2000}), HostError);
    EXPECT_TRUE(device.CallsOf("a.Tool", "Use") == std::vector<Values>(1, {2000}));
}

}  // namespace
}  // namespace engine
