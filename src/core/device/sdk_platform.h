#pragma once

#include <deque>

#include "core/device/host_channel.h"
#include "core/lifetime/singleton.h"
#include "engine/device/host.h"
#include "engine/scene/component.h"

namespace Helpers {

/// A channel of texts between the scripts and the publishing platform's SDK on Android. A failure on the Java
/// side is shown as a toast and answers none.
class SDKPlatform : public GameCore::Singleton<SDKPlatform> {
public:
    static SDKPlatform* CreateSDKPlatformInstance(HostEventHandler callBackHandler,
                                                  const std::string& SDKProxyClassName);

    /// Does nothing once it has succeeded.
    void Initialize(HostEventHandler callBackHandler, const std::string& SDKProxyClassName);
    engine::OptionalText ExecCmd(const std::string& funcName, const std::string& jsonStr);

    /// Hands all that the SDK has sent to the handler.
    void OnUpdate();
    void CallLua(const std::string& funcName, const std::string& jsonStr);

private:
    void OnProxyCall(const std::string& method, const engine::Values& args);

    /// Empty until the channel is open.
    engine::Shared<engine::HostObject> m_activity;
    HostEventHandler _cbHandler;
    std::deque<HostEvent> m_eventQueue;
};

/// Drives the SDK channel, and tells it of key presses.
class JavaProxyCompoent : public engine::Component {
public:
    /// Raises anywhere but on Android.
    static engine::OptionalText ExecuteReflection(const std::string& javaIn, const std::string& className,
                                                  const std::string& funcName, const std::string& args);

private:
    void FrameStep() override;
};

}  // namespace Helpers
