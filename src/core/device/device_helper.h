#pragma once

#include "core/device/host_channel.h"
#include "engine/scene/component.h"

namespace Helpers {

/// The command channel to the application's own Java code: commands go out, device events come back. On
/// other platforms, and after an error on the Java side, a command answers none.
class DeviceHelper {
public:
    using KeyPressHandler = engine::Delegate<void(const std::string& keyName)>;

    static inline HostEventHandler onDeviceEvent;
    static inline KeyPressHandler onKeyPressEvent;

    static void Initialize();
    /// Forgets the channel, the events that wait and the handlers, as before Initialize.
    static void Reset();
    static void SetCallbacks(HostEventHandler device_event, KeyPressHandler key_press);

    static engine::OptionalText ExecCmd(const std::string& funcName, const std::string& jsonStr);
    static engine::OptionalText ExecuteReflection(const std::string& javaIn, const std::string& className,
                                                  const std::string& funcName, const std::string& args);

    // Java's threads reach these two through the engine's proxy, so they too run on the main thread.

    /// Waits in the queue until there is a handler.
    static void OnDeviceEvent(std::string func, std::string json);
    /// Is dropped when there is no handler.
    static void OnDeviceMessage(std::string func, std::string json);

    /// Hands the oldest event to the handler.
    static void ProcessDeviceEvent();
    static void OnKeyPressEvent(const std::string& key_name) { onKeyPressEvent.CallIfSet(key_name); }
};

/// Passes one device event a frame, and every key press, to the scripts.
class DeviceComponent : public engine::Component {
private:
    void FrameStep() override;
};

}  // namespace Helpers
