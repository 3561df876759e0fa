#include "core/io/bundle_platform.h"

namespace AssetBundleBuilder {
namespace {

std::string g_platform_name;

}  // namespace

void Utility::SetupPlatformName(std::string name) {
    g_platform_name = std::move(name);
}

const std::string& Utility::GetPlatformName() {
    if (g_platform_name.empty()) {
        g_platform_name = GetPlatformForAssetBundles(engine::Device::Current().GetPlatform());
    }
    return g_platform_name;
}

std::string Utility::GetPlatformForAssetBundles(engine::Platform platform) {
    switch (platform) {
        case engine::Platform::Linux:
            return "Linux";
        case engine::Platform::Android:
            return "Android";
        case engine::Platform::Ios:
            return "iOS";
        case engine::Platform::Windows:
            return "Windows";
        case engine::Platform::MacOs:
            return "OSX";
    }
    return {};
}

}  // namespace AssetBundleBuilder
