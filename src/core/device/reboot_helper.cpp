#include "core/device/reboot_helper.h"

#include <string_view>

#include "core/logging/player_notices.h"
#include "core/text/language.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/scene/frame/application.h"

namespace Helpers {
namespace {

constexpr int kRestartDelayMilliseconds = 2000;
constexpr std::string_view kRebootAndroidOnly = "Reboot只对Android有效";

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
        GameCore::PlayerNotices::SendPlayerNotify(GameCore::Language::Get(kRebootAndroidOnly));
        engine::LogWarning("{0}", kRebootAndroidOnly);
    }
}

}  // namespace Helpers
