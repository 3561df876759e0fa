#pragma once

#include <string>
#include <string_view>

#include "engine/device/device.h"
#include "engine/math/vector.h"

namespace engine {
class Node;
}

namespace CSGUI {

/// Corrects windows for the device's screen and its notch, from a table by bundle name and device generation
/// (docs/ui.md).
class CSGUIDeviceAutoFit {
public:
    /// The generation that the next table is read for.
    static inline std::string s_CurrentDeviceLayoutName;

    /// An empty asset name means the bundle's main asset.
    static void LoadConfig(std::string bundle_name, std::string asset_name);
    /// Raises FormatError, and keeps the earlier table, for a malformed one.
    static void ReadConfig(std::string_view json);
    /// Keeps this generation's entries and drops the others, so it works once for each table.
    static void SetCurrentResolution(const std::string& generation);

    /// Does nothing for a bundle without an entry.
    static void ApplyResolution(const std::string& bundle_name, engine::Node& window);

    // Both have the visible script windows fit themselves again.
    static void SetLandscapeFactor(float left_factor, float right_factor);
    static void SetLandscape(engine::ScreenOrientation orientation);

    // Without the notch's offset, and zero where there is no entry.
    static engine::Vector3 GetWindowResolutionAnchoredPosition(const std::string& bundle_name);
    static engine::Vector3 GetWindowChildResolutionAnchoredPosition(const std::string& bundle_name,
                                                                    const std::string& child_path);
    static engine::Vector2 GetWindowResolutionSizeDelta(const std::string& bundle_name);
    static engine::Vector2 GetWindowChildResolutionSizeDelta(const std::string& bundle_name,
                                                             const std::string& child_path);
};

}  // namespace CSGUI
