/*
 * Gives access to the one current device and carries messages from the host to the main thread.
 * Current makes a LinuxDevice unless Install has supplied a device first. The base class answers
 * for a platform without a host application, so its calls into one throw HostError.
 */
#include "engine/device/device.h"

#include "engine/base/immortal.h"
#include "engine/base/main_thread.h"
#include "engine/device/linux_device.h"
#include "engine/scene/frame/screen.h"

namespace engine {
namespace {

struct Bridge {
    std::unique_ptr<Device> device;
    Event<const HostMessage&> messages;
};

[[noreturn]] void ThrowNoHost(std::string_view wanted) {
    throw HostError("'{0}' cannot be reached: this platform has no host application", wanted);
}

}  // namespace

Device& Device::Current() {
    auto& device = Immortal<Bridge>().device;
    if (!device) {
        device = std::make_unique<LinuxDevice>();
    }
    return *device;
}

void Device::Install(std::unique_ptr<Device> device) {
    // Destroys the device held so far, so references obtained from Current must not be kept across
    // this call.
    Immortal<Bridge>().device = std::move(device);
}

ScreenOrientation Device::Orientation() const {
    // A square screen counts as landscape.
    return Screen::Width() >= Screen::Height() ? ScreenOrientation::LandscapeLeft
                                               : ScreenOrientation::Portrait;
}

Value Device::CallStatic(std::string_view class_name, std::string_view, const Values&) {
    ThrowNoHost(class_name);
}

Shared<HostObject> Device::CreateHostObject(std::string_view class_name, const Values&) {
    ThrowNoHost(class_name);
}

Shared<HostObject> Device::Activity() {
    ThrowNoHost("the activity");
}

CrashReporter& Device::CrashReports() {
    return Immortal<CrashReporter>();
}

void Device::PostHostMessage(HostMessage message) {
    // Handlers run on the main thread, perhaps after the caller has returned, so the closure owns
    // the message.
    PostToMainThread([message = std::move(message)] { HostMessages().Raise(message); });
}

Event<const HostMessage&>& Device::HostMessages() {
    return Immortal<Bridge>().messages;
}

}  // namespace engine
