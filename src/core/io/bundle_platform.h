#pragma once

#include <string>

#include "engine/device/device.h"

namespace AssetBundleBuilder {

/// Names the folder that holds this platform's bundles, in the package, on the device and on the server.
class Utility {
public:
    static constexpr const char* AssetBundlesOutputPath = "LocalFile";
    static constexpr const char* PrefabPath = "Prefabs";
    static constexpr const char* AssetBundleExt = ".ab";
    static constexpr const char* UITexturePath = "";

    /// An empty name chooses the running platform's own.
    static void SetupPlatformName(std::string name);
    static const std::string& GetPlatformName();
    static std::string GetPlatformForAssetBundles(engine::Platform platform);
};

}  // namespace AssetBundleBuilder
