#include "core/device/phone_native_helper_manager.h"

#include "engine/device/device.h"

namespace Helpers {
namespace {

constexpr std::string_view kToolActivity = "com.tolvane.game.ToolActivity";

}  // namespace

std::string PhoneNativeHelperManager::GetIMEI() const {
    engine::Device& device = engine::Device::Current();
    return device.IsAndroid() ? device.CallStatic(kToolActivity, "GetIMEI").ToString() : "";
}

std::int64_t PhoneNativeHelperManager::Figure(std::string_view method) {
    engine::Device& device = engine::Device::Current();
    return device.IsAndroid() ? device.CallStatic(kToolActivity, method).As<std::int64_t>() : 0;
}

}  // namespace Helpers
