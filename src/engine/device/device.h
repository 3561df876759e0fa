#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/event.h"
#include "engine/base/log.h"
#include "engine/device/host.h"
#include "engine/device/voice_messages.h"

namespace engine {

enum class Platform { Linux, Android, Ios, Windows, MacOs };
enum class DeviceType { Unknown, Handheld, Console, Desktop };
/// The scripts see these numbers.
enum class Reachability { NotReachable = 0, CarrierNetwork = 1, LocalNetwork = 2 };

/// In LandscapeLeft the top of the device points to the left.
enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

/// Absolute, and without a trailing "/".
struct DeviceFolders {
    /// Writable, and kept across runs and updates.
    std::string persistent_data;
    /// The installed application's own data.
    std::string packaged_data;
    /// The packaged files that a WebRequest can read.
    std::string streaming_assets;
};

/// What does not change while the process runs. What cannot be told is empty or 0.
struct DeviceFacts {
    std::string model;
    std::string name;
    DeviceType type = DeviceType::Unknown;
    /// The same on every run, and of no use to other applications.
    std::string unique_id;
    std::string operating_system;
    int processor_megahertz = 0;
    int memory_megabytes = 0;
    int graphics_memory_megabytes = 0;
};

/// In bytes; 0 when it cannot be told.
struct Capacity {
    std::int64_t total = 0;
    std::int64_t free = 0;
};

/// The platform's crash-report service. This base class stands for a platform that has none.
class CrashReporter {
public:
    virtual ~CrashReporter() = default;

    virtual void Start(std::string_view /*application_id*/) {}
    virtual void Configure(std::string_view /*channel*/, std::string_view /*version*/) {}
    /// Reports log entries of this level and above.
    virtual void ReportLogsFrom(LogLevel /*level*/) {}
    /// Reports errors that nobody handles.
    virtual void EnableExceptionHandler() {}
};

/// Everything the game asks of the machine it runs on. Main thread only, unless said otherwise.
class Device {
public:
    virtual ~Device() = default;

    /// A LinuxDevice with its default folders until another is installed.
    static Device& Current();
    /// Destroys the device before it.
    static void Install(std::unique_ptr<Device> device);

    virtual Platform GetPlatform() const = 0;
    bool IsAndroid() const { return GetPlatform() == Platform::Android; }
    bool IsIos() const { return GetPlatform() == Platform::Ios; }

    virtual const DeviceFolders& Folders() const = 0;
    virtual const DeviceFacts& Facts() const = 0;

    virtual Capacity Memory() const = 0;
    /// Of the volume that holds the persistent data.
    virtual Capacity Storage() const = 0;
    /// From 0 to 1; -1 without a battery.
    virtual float BatteryLevel() const = 0;
    virtual Reachability GetReachability() const = 0;
    /// The device's own IPv4 address; the loopback address without a network.
    virtual std::string IpAddress() const = 0;

    /// By the shape of the screen, unless the platform knows better.
    virtual ScreenOrientation Orientation() const;
    /// Whether the screen is kept from going to sleep.
    virtual bool KeepsAwake() const = 0;
    virtual void SetKeepsAwake(bool keep) = 0;
    /// Of the application's window, from 0 to 1, where the platform lets an application choose it.
    virtual void SetBrightness(float brightness) = 0;
    /// Shows a web page in the user's browser. Anything but http and https is refused with a warning.
    virtual void OpenUrl(std::string_view url) = 0;
    /// Starts the application anew once it has quit in order.
    virtual void RestartOnExit() = 0;

    // Calls into the host, by a class's full name. They raise HostError; these defaults always do.
    virtual Value CallStatic(std::string_view class_name, std::string_view method, const Values& args = {});
    virtual Shared<HostObject> CreateHostObject(std::string_view class_name, const Values& args = {});
    /// The current Android activity.
    virtual Shared<HostObject> Activity();

    virtual CrashReporter& CrashReports();
    /// The platform's voice-message service; none where the platform has none.
    virtual VoiceMessages* VoiceMessageService() { return nullptr; }

    /// From any thread: raises HostMessages at the start of a frame.
    static void PostHostMessage(HostMessage message);
    static Event<const HostMessage&>& HostMessages();
};

}  // namespace engine
