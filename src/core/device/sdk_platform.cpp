#include "core/device/sdk_platform.h"

#include "core/loop/application_state_controller.h"
#include "engine/device/device.h"
#include "engine/scene/types/type.h"

namespace Helpers {
namespace {

using engine::Device;
using engine::OptionalText;

constexpr float kToastSeconds = 3;

void ShowToast(const std::string& text) {
    GameCore::ApplicationStateController::DebugToastRequested().Raise(text, kToastSeconds);
}

}  // namespace

SDKPlatform* SDKPlatform::CreateSDKPlatformInstance(HostEventHandler callBackHandler,
                                                    const std::string& SDKProxyClassName) {
    try {
        Instance().Initialize(std::move(callBackHandler), SDKProxyClassName);
        return &Instance();
    } catch (const engine::Error& error) {
        ShowToast(error.what());
        return nullptr;
    }
}

void SDKPlatform::Initialize(HostEventHandler callBackHandler, const std::string& SDKProxyClassName) {
    if (m_activity) {
        return;
    }
    const engine::Shared<engine::HostObject> activity = Device::Current().Activity();
    const engine::HostProxy::Handler receiver{this, &SDKPlatform::OnProxyCall};
    activity->Call("SetProxy", {engine::MakeShared<engine::HostProxy>(SDKProxyClassName, receiver)});
    m_activity = activity;
    _cbHandler = std::move(callBackHandler);
}

OptionalText SDKPlatform::ExecCmd(const std::string& funcName, const std::string& jsonStr) {
    if (!m_activity) {
        ShowToast("SDKPlatform is Not Initialized");
        return std::nullopt;
    }
    try {
        return TextOfAnswer(m_activity->Call("ExecCmd", {funcName, jsonStr}));
    } catch (const engine::Error& error) {
        ShowToast(error.what());
        return std::nullopt;
    }
}

void SDKPlatform::OnProxyCall(const std::string& method, const engine::Values& args) {
    if (method == "Proxy") {
        m_eventQueue.push_back(HostEvent::From(args));
    }
}

void SDKPlatform::OnUpdate() {
    while (!m_eventQueue.empty()) {
        const HostEvent event = std::move(m_eventQueue.front());
        m_eventQueue.pop_front();
        CallLua(event.funcName, event.jsonStr);
    }
}

void SDKPlatform::CallLua(const std::string& funcName, const std::string& jsonStr) {
    _cbHandler.CallIfSet(funcName, jsonStr);
}

REGISTER_CLASS(JavaProxyCompoent, engine::Component);

OptionalText JavaProxyCompoent::ExecuteReflection(const std::string& javaIn, const std::string& className,
                                                  const std::string& funcName, const std::string& args) {
    if (!Device::Current().IsAndroid()) {
        throw engine::Error("ExecuteReflection is not implemented on this platform");
    }
    return TextOfAnswer(
        Device::Current().CallStatic(kDefaultReflectionHelper, javaIn, {className, funcName, args}));
}

void JavaProxyCompoent::FrameStep() {
    if (Device::Current().IsAndroid()) {
        SDKPlatform::Instance().OnUpdate();
    }
    for (const std::string& name : PressedKeyNames()) {
        SDKPlatform::Instance().CallLua("OnKeyDown", R"({"keycode":")" + name + R"("})");
    }
}

}  // namespace Helpers
