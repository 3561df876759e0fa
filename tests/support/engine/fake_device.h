#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/device.h"
#include "support/engine/temp_folder.h"

namespace support {

/// A device of any platform whose readings a test sets, and whose host records calls and answers as told.
///
///     auto& device = FakeDevice::Install(engine::Platform::Android, folder);
///     device.Answer(FakeDevice::kActivity, "ExecCmd", "ok");
///
/// Host calls give none until scripted. Only Android and iOS have a host.
class FakeDevice : public engine::Device, private engine::CrashReporter {
public:
    /// The class name of the object that Activity gives.
    static constexpr const char* kActivity = "activity";
    /// The method name under which the making of an object is recorded and scripted.
    static constexpr const char* kConstructor = "new";
    /// The class name under which the crash reporter's calls are recorded, by their C++ names.
    static constexpr const char* kCrashReporter = "crash reporter";

    struct HostCall {
        std::string class_name;
        std::string method;
        engine::Values args;
    };
    using Script = std::function<engine::Value(const engine::Values& args)>;

    /// Makes a new fake the current device. It lives until the next is installed, and has no folders.
    static FakeDevice& Install(engine::Platform platform);
    /// With its persistent data in "data/files" and its packaged files in "package" below the folder.
    static FakeDevice& Install(engine::Platform platform, const TempFolder& root);

    // Static and instance methods are scripted alike, by their class.
    void OnCall(const std::string& class_name, const std::string& method, Script script);
    void Answer(const std::string& class_name, const std::string& method, engine::Value result);
    void Fail(const std::string& class_name, const std::string& method, const std::string& message);
    /// An object for a scripted call to return.
    engine::Shared<engine::HostObject> MakeObject(std::string class_name);

    /// The arguments of each call of the method, oldest first.
    std::vector<engine::Values> CallsOf(std::string_view class_name, std::string_view method) const;
    /// The proxy for this interface that was last passed to the host; empty when there is none.
    engine::Shared<engine::HostProxy> Proxy(std::string_view interface_name) const;

    engine::Platform GetPlatform() const override { return platform; }
    const engine::DeviceFolders& Folders() const override { return folders; }
    const engine::DeviceFacts& Facts() const override { return facts; }
    engine::Capacity Memory() const override { return memory; }
    engine::Capacity Storage() const override { return storage; }
    float BatteryLevel() const override { return battery_level; }
    engine::Reachability GetReachability() const override { return reachability; }
    std::string IpAddress() const override { return ip_address; }
    bool KeepsAwake() const override { return keeps_awake; }
    void SetKeepsAwake(bool keep) override { keeps_awake = keep; }
    void SetBrightness(float value) override { brightness = value; }
    void OpenUrl(std::string_view url) override { opened_urls.emplace_back(url); }
    void RestartOnExit() override { restarts_on_exit = true; }
    engine::Value CallStatic(std::string_view class_name, std::string_view method,
                             const engine::Values& args = {}) override;
    engine::Shared<engine::HostObject> CreateHostObject(std::string_view class_name,
                                                        const engine::Values& args = {}) override;
    engine::Shared<engine::HostObject> Activity() override;
    engine::CrashReporter& CrashReports() override { return *this; }
    engine::VoiceMessages* VoiceMessageService() override { return voice_messages.get(); }

    // What the device reports.
    engine::Platform platform = engine::Platform::Linux;
    engine::DeviceFolders folders;
    engine::DeviceFacts facts{
        "Fake Phone", "fake", engine::DeviceType::Handheld, "fake-id", "Fake OS 1", 2000, 4096, 512};
    engine::Capacity memory{.total = 4LL << 30, .free = 2LL << 30};
    engine::Capacity storage{.total = 64LL << 30, .free = 32LL << 30};
    float battery_level = 1;
    /// None until a test gives one.
    std::unique_ptr<engine::VoiceMessages> voice_messages;
    engine::Reachability reachability = engine::Reachability::LocalNetwork;
    std::string ip_address = "192.0.2.1";

    // What it was told.
    bool keeps_awake = false;
    float brightness = 1;
    bool restarts_on_exit = false;
    std::vector<std::string> opened_urls;
    std::vector<HostCall> calls;

private:
    void Start(std::string_view application_id) override;
    void Configure(std::string_view channel, std::string_view version) override;
    void ReportLogsFrom(engine::LogLevel level) override;
    void EnableExceptionHandler() override;

    std::map<std::pair<std::string, std::string>, Script> m_scripts;
};

}  // namespace support
