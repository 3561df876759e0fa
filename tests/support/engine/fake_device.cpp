/*
 * Stands in for a device and its host. Host calls on Android and iOS meet in CallStatic, which
 * records them in `calls` and then runs the script set for that class and method. Host objects
 * hold only a class name and send their calls back there through the current device, while crash
 * reporter calls go straight into the record. CallsOf and Proxy search that record afterwards.
 */
#include "support/engine/fake_device.h"

namespace support {

using namespace engine;

namespace {

class FakeHostObject : public HostObject {
public:
    explicit FakeHostObject(std::string class_name) : m_class_name(std::move(class_name)) {}

    Value Call(std::string_view method, const Values& args) override {
        // The device is looked up at each call, so an object kept past a new Install reaches the
        // new device's scripts.
        return Device::Current().CallStatic(m_class_name, method, args);
    }

private:
    std::string m_class_name;
};

}  // namespace

FakeDevice& FakeDevice::Install(Platform platform) {
    auto owner = std::make_unique<FakeDevice>();
    // Taken before the move below, which leaves `owner` null but the device at the same address.
    FakeDevice& device = *owner;
    device.platform = platform;
    Device::Install(std::move(owner));
    return device;
}

FakeDevice& FakeDevice::Install(Platform platform, const TempFolder& root) {
    FakeDevice& device = Install(platform);
    device.folders = {root / "data/files", root / "package", root / "package"};
    CreateFolder(device.folders.persistent_data);
    CreateFolder(device.folders.packaged_data);
    return device;
}

void FakeDevice::OnCall(const std::string& class_name, const std::string& method, Script script) {
    // A second script for the same class and method replaces the first.
    m_scripts[{class_name, method}] = std::move(script);
}

void FakeDevice::Answer(const std::string& class_name, const std::string& method, Value result) {
    OnCall(class_name, method, [result](const Values&) { return result; });
}

void FakeDevice::Fail(const std::string& class_name, const std::string& method, const std::string& message) {
    OnCall(class_name, method, [message](const Values&) -> Value { throw HostError(message); });
}

Shared<HostObject> FakeDevice::MakeObject(std::string class_name) {
    return MakeShared<FakeHostObject>(std::move(class_name));
}

std::vector<Values> FakeDevice::CallsOf(std::string_view class_name, std::string_view method) const {
    std::vector<Values> found;
    for (const HostCall& call : calls) {
        if (call.class_name == class_name && call.method == method) {
            found.push_back(call.args);
        }
    }
    return found;
}

Shared<HostProxy> FakeDevice::Proxy(std::string_view interface_name) const {
    Shared<HostProxy> last;
    for (const HostCall& call : calls) {
        for (const Value& arg : call.args) {
            auto* proxy = arg.Is<ObjectRef>() ? dynamic_cast<HostProxy*>(arg.AsObject<Object>()) : nullptr;
            if (proxy && proxy->InterfaceName() == interface_name) {
                // Overwritten by each later match, so the proxy passed last wins.
                last = ShareOf(*proxy);
            }
        }
    }
    return last;
}

Value FakeDevice::CallStatic(std::string_view class_name, std::string_view method, const Values& args) {
    if (!IsAndroid() && !IsIos()) {
        return Device::CallStatic(class_name, method, args);
    }
    // Recorded before the script runs, so a call that throws is still found by CallsOf.
    calls.push_back({std::string(class_name), std::string(method), args});
    const auto script = m_scripts.find({calls.back().class_name, calls.back().method});
    // A copy of the script is run, because it may call OnCall for its own class and method, which
    // would otherwise replace the function while it runs.
    return script == m_scripts.end() ? Value() : Script(script->second)(args);
}

Shared<HostObject> FakeDevice::CreateHostObject(std::string_view class_name, const Values& args) {
    // The script's result is dropped, but its exception is not: after Fail on kConstructor no
    // object is made.
    CallStatic(class_name, kConstructor, args);
    return MakeObject(std::string(class_name));
}

Shared<HostObject> FakeDevice::Activity() {
    return IsAndroid() ? MakeObject(kActivity) : Device::Activity();
}

void FakeDevice::Start(std::string_view application_id) {
    calls.push_back({kCrashReporter, "Start", {application_id}});
}

void FakeDevice::Configure(std::string_view channel, std::string_view version) {
    calls.push_back({kCrashReporter, "Configure", {channel, version}});
}

void FakeDevice::ReportLogsFrom(LogLevel level) {
    calls.push_back({kCrashReporter, "ReportLogsFrom", {level}});
}

void FakeDevice::EnableExceptionHandler() {
    calls.push_back({kCrashReporter, "EnableExceptionHandler", {}});
}

}  // namespace support
