#include "core/device/reboot_helper.h"

#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/scene/frame/application.h"

namespace Helpers {
namespace {

constexpr int kRestartDelayMilliseconds = 2000;

}  // namespace

void RebootHelper::Reboot() {
    engine::Device& device = engine::Device::Current();
    if (device.IsIos()) {
        engine::Application::Quit();
    } else if (device.IsAndroid()) {
        const engine::Value restarter = device.CallStatic("j1.JF9", "GetStance");
        engine::Require(restarter.AsObject<engine::HostObject>())
            .Call("doRestart", {kRestartDelayMilliseconds});
    } else {
        // TODO(hud): show this as a player notice through an IPlayerNotices that hud/ fills in
        engine::LogWarning("Reboot只对Android有效");
    }
}

}  // namespace Helpers
