#include "core/device/device_helper.h"
#include "core/device/ios_sdk_helper.h"
#include "core/device/phone_native_helper_manager.h"
#include "core/device/screen_shot_helper.h"
#include "core/device/sdk_platform.h"
#include "core/device/tencent_bugly.h"
#include "engine/base/text/text.h"
#include "engine/device/device.h"
#include "engine/lua/bindings.h"

namespace Helpers {

LUA_BINDINGS(lua) {
    lua.Statics("DeviceHelper")
        .Static("SetCallbacks", &DeviceHelper::SetCallbacks)
        .Static("ExecCmd", &DeviceHelper::ExecCmd)
        .Static("ExecuteReflection", &DeviceHelper::ExecuteReflection);

    lua.Class<PhoneNativeHelperManager>("PhoneNativeHelperManager")
        .StaticProperty("Instance", &PhoneNativeHelperManager::Instance)
        .Method("GetROMTotalSpace", &PhoneNativeHelperManager::GetROMTotalSpace)
        .Method("GetROMFreeSpace", &PhoneNativeHelperManager::GetROMFreeSpace)
        .Method("GetRAMTotalSpace", &PhoneNativeHelperManager::GetRAMTotalSpace)
        .Method("GetRAMFreeSpace", &PhoneNativeHelperManager::GetRAMFreeSpace)
        .Method("GetIMEI", &PhoneNativeHelperManager::GetIMEI);

    lua.Statics("ScreenShotHelper").Static("CaptureScreenshot", &ScreenShotHelper::CaptureScreenshot);

    lua.Class<SDKPlatform>("SDKPlatform")
        .StaticProperty("Instance", &SDKPlatform::Instance)
        .Static("CreateSDKPlatformInstance", &SDKPlatform::CreateSDKPlatformInstance)
        .Method("Initialize", &SDKPlatform::Initialize)
        .Method("ExecCmd", &SDKPlatform::ExecCmd)
        .Method("OnUpdate", &SDKPlatform::OnUpdate)
        .Method("CallLua", &SDKPlatform::CallLua);
    lua.Class<JavaProxyCompoent>("JavaProxyCompoent")
        .Static("ExecuteReflection", &JavaProxyCompoent::ExecuteReflection);

    lua.Statics("TencentBugly")
        .Static("SetChannel", &TencentBugly::SetChannel)
        .Static("SetAppVersion", &TencentBugly::SetAppVersion)
        .Static("SetPackage", &TencentBugly::SetPackage);
}

LUA_BINDINGS(lua) {
    lua.Statics("IOSSDKHelper")
        .Static("InitSDK", &IOSSDKHelper::InitSDK)
        .Static("Login", &IOSSDKHelper::Login)
        .Static("Logout", &IOSSDKHelper::Logout)
        .Static("Pay", &IOSSDKHelper::Pay)
        .Static("GetBrightness", &IOSSDKHelper::GetBrightness)
        // The client has no share in these.
        .Static("Upload", [](std::string_view /*infoJson*/, int /*status*/) {})
        .Static("ActiveKeyboard", [] {})
        .Static("SetBrightness", [](float) {})
        .Static("GetCurrentBrightness", [] {})
        .Static("RecoverBrightness", [] {});

    using OrderInfo = IOSSDKHelper::OrderInfo;
    lua.Class<OrderInfo>("OrderInfo")
        .Constructor<>()
        .Field("productID", &OrderInfo::productID)
        .Field("exInfo", &OrderInfo::exInfo)
        .Field("itemName", &OrderInfo::itemName)
        .Field("count", &OrderInfo::count)
        .Field("amount", &OrderInfo::amount)
        .Field("ratio", &OrderInfo::ratio);
}

// The game facade's questions about the device.
LUA_BINDINGS(lua) {
    using engine::Device;
    lua.Statics("GameInterface")
        .Static("GetCurrentInternetReachability",
                [] { return static_cast<int>(Device::Current().GetReachability()); })
        .Static("GetDeviceModel", [] { return Device::Current().Facts().model; })
        .Static("GetDeviceName", [] { return engine::ToLower(Device::Current().Facts().model); })
        .Static("GetSystemMemorySize", [] { return Device::Current().Facts().memory_megabytes; })
        .Static("GetProcessorFrequency", [] { return Device::Current().Facts().processor_megahertz; })
        .Static("GetDeviceUniqueIdentifier", [] { return Device::Current().Facts().unique_id; })
        .Static("GetOperatingSystem", [] { return Device::Current().Facts().operating_system; })
        .Static("GetBatteryInfo", [] { return Device::Current().BatteryLevel(); });
}

}  // namespace Helpers
