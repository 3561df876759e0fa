#include "core/device/device_helper.h"

#include <deque>

#include "core/settings/app_data_model.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/scene/types/type.h"

namespace Helpers {
namespace {

using engine::Device;
using engine::OptionalText;
using GameCore::AppDataModel;

constexpr std::string_view kDefaultProxyInterface = "com.tolvane.game.SDKProxy";
constexpr const char* kHideSplashCommand = "HideCustomSplash";

struct Channel {
    /// Only on Android.
    engine::Shared<engine::HostObject> activity;
    std::string reflection_helper;
    std::deque<HostEvent> events;
};

Channel& GetChannel() {
    return engine::Immortal<Channel>();
}

void OnProxyCall(const std::string& method, const engine::Values& args) {
    auto [func, json] = HostEvent::From(args);
    if (method == "OnDeviceEvent") {
        DeviceHelper::OnDeviceEvent(std::move(func), std::move(json));
    } else if (method == "OnDeviceMessage" || method == "Proxy") {
        DeviceHelper::OnDeviceMessage(std::move(func), std::move(json));
    }
}

template <class Call>
OptionalText AskJava(Call call) {
    try {
        return GetChannel().activity ? TextOfAnswer(call()) : std::nullopt;
    } catch (const engine::Error&) {
        return std::nullopt;
    }
}

}  // namespace

void DeviceHelper::Initialize() {
    if (!Device::Current().IsAndroid()) {
        return;
    }
    const auto setting = [](std::string_view key, std::string_view fallback) {
        return *AppDataModel::AppConfig_GetString(key, std::string(fallback));
    };
    Channel& channel = GetChannel();
    channel.reflection_helper = setting("device.reflectProxy", kDefaultReflectionHelper);
    channel.activity = Device::Current().Activity();
    const auto proxy = engine::MakeShared<engine::HostProxy>(
        setting("device.sdkProxy", kDefaultProxyInterface), &OnProxyCall);
    channel.activity->Call("SetProxy", {proxy});

    engine::Log("ExecCmd {0}", kHideSplashCommand);
    ExecCmd(kHideSplashCommand, "");
}

void DeviceHelper::Reset() {
    GetChannel() = {};
    SetCallbacks({}, {});
}

void DeviceHelper::SetCallbacks(HostEventHandler device_event, KeyPressHandler key_press) {
    onDeviceEvent = std::move(device_event);
    onKeyPressEvent = std::move(key_press);
}

OptionalText DeviceHelper::ExecCmd(const std::string& funcName, const std::string& jsonStr) {
    return AskJava([&] { return GetChannel().activity->Call("ExecCmd", {funcName, jsonStr}); });
}

OptionalText DeviceHelper::ExecuteReflection(const std::string& javaIn, const std::string& className,
                                             const std::string& funcName, const std::string& args) {
    return AskJava([&] {
        return Device::Current().CallStatic(GetChannel().reflection_helper, javaIn,
                                            {className, funcName, args});
    });
}

void DeviceHelper::OnDeviceEvent(std::string func, std::string json) {
    GetChannel().events.push_back({std::move(func), std::move(json)});
}

void DeviceHelper::OnDeviceMessage(std::string func, std::string json) {
    if (onDeviceEvent) {
        OnDeviceEvent(std::move(func), std::move(json));
    }
}

void DeviceHelper::ProcessDeviceEvent() {
    std::deque<HostEvent>& events = GetChannel().events;
    if (onDeviceEvent && !events.empty()) {
        const HostEvent event = std::move(events.front());
        events.pop_front();
        onDeviceEvent(event.funcName, event.jsonStr);
    }
}

REGISTER_CLASS(DeviceComponent, engine::Component);

void DeviceComponent::FrameStep() {
    engine::Guarded(&DeviceHelper::ProcessDeviceEvent);
    for (const std::string& name : PressedKeyNames()) {
        DeviceHelper::OnKeyPressEvent(name);
    }
}

}  // namespace Helpers
