#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/ordered_map.h"
#include "engine/device/device.h"
#include "engine/math/vector.h"

namespace engine {
class Node;
class RectTransform;
}  // namespace engine

namespace CSGUI {

/// The rect transform of one part of a window on one kind of device.
struct CSGUIDeviceLayoutResolutionInfo {
    /// On a window's root: its UI transitions stop running.
    bool isDislodgeAction = false;
    engine::Vector2 anchorMin{0};
    engine::Vector2 anchorMax{0};
    /// Before the notch's offset.
    engine::Vector2 anchoredPosition{0};
    engine::Vector2 sizeDelta{0};
    engine::Vector2 pivot{0};
    engine::Vector3 localScale{0};
    /// Which landscape side the notch's offset applies to: the sign of the factor that it is multiplied by.
    int direction = 0;
    engine::Vector2 offsetForBang{0};

    void ApplyTo(engine::RectTransform& rect) const;
};

/// A window's root and chosen children on one kind of device.
class CSGUIDeviceLayoutResolution {
public:
    engine::Vector3 GetChildResolutionAnchoredPosition(const std::string& path) const;
    engine::Vector2 GetChildResolutionSizeDelta(const std::string& path) const;
    void RemoveChildResolutionInfo(const std::string& path);
    void Apply(engine::Node& window) const;

    CSGUIDeviceLayoutResolutionInfo resolutionInfo;
    /// By a path of names below the root.
    std::optional<engine::OrderedMap<std::string, CSGUIDeviceLayoutResolutionInfo>> childsResolution;
};

/// A window on every kind of device, by device-generation id.
class CSGUIDeviceLayout {
public:
    const CSGUIDeviceLayoutResolution* GetDeviceLayoutResolution(const std::string& id) const {
        return resolutions.Find(id);
    }
    void SetDeviceLayoutResolution(const std::string& id, CSGUIDeviceLayoutResolution resolution) {
        resolutions.Set(id, std::move(resolution));
    }
    void RemoveDeviceLayoutResolution(const std::string& id) { resolutions.Remove(id); }
    bool IsEmpty() const { return resolutions.IsEmpty(); }

    engine::OrderedMap<std::string, CSGUIDeviceLayoutResolution> resolutions;
};

/// Corrects windows for the device's screen and its notch, from a table by bundle name and device generation.
class CSGUIDeviceAutoFit {
public:
    using Layouts = engine::OrderedMap<std::string, CSGUIDeviceLayout>;
    using Resolutions = engine::OrderedMap<std::string, CSGUIDeviceLayoutResolution>;

    /// The generation that the next table is read for; none until the configuration loader sets it.
    static inline std::optional<std::string> s_CurrentDeviceLayoutName;

    /// Sets the generation and the factors, then loads the table.
    static void PreloadDeviceLayoutConfig(const std::string& bundle_name,
                                          const std::string& device_generation, float landscape_left_factor,
                                          float landscape_right_factor);
    /// An empty asset name means the bundle's main asset. The table arrives later.
    static void LoadConfig(std::string bundle_name, std::string asset_name);
    /// Raises, and keeps the earlier table, for a text that is not such a table.
    static void ReadConfig(std::string_view json);
    /// Keeps this generation's entries and drops the others, so it works once for each table.
    static void SetCurrentResolution(const std::optional<std::string>& generation);

    /// Does nothing for a bundle without an entry.
    static void ApplyResolution(const std::string& bundle_name, engine::Node& window);

    // Both end with FIT_SCREEN_FOR_WINDOW, whatever the orientation.
    static void SetLandscapeFactor(float left_factor, float right_factor);
    static void SetLandscape(engine::ScreenOrientation orientation);

    // Without the notch's offset, and zero where there is no entry.
    static engine::Vector3 GetWindowResolutionAnchoredPosition(const std::string& bundle_name);
    static engine::Vector3 GetWindowChildResolutionAnchoredPosition(const std::string& bundle_name,
                                                                    const std::string& child_path);
    static engine::Vector2 GetWindowResolutionSizeDelta(const std::string& bundle_name);
    static engine::Vector2 GetWindowChildResolutionSizeDelta(const std::string& bundle_name,
                                                             const std::string& child_path);

    static const Layouts& AllLayout() { return s_AllLayout; }
    static const Resolutions& CurrentDeviceLayout() { return s_CurrentDeviceLayout; }
    static const std::string& DeviceLayoutContent() { return s_DeviceLayoutContent; }
    static float CurrentLandscapeFactor() { return s_currentLandscapeFactor; }
    /// Forgets the tables and the landscape factors, as they were before the first load.
    static void ForgetLayouts();

private:
    friend struct CSGUIDeviceLayoutResolutionInfo;

    static inline Layouts s_AllLayout;
    static inline Resolutions s_CurrentDeviceLayout;
    static inline std::string s_DeviceLayoutContent;
    static inline float s_landscapeLeftFactor = 1;
    static inline float s_landscapeRightFactor = -1;
    static inline float s_currentLandscapeFactor = 1;
};

}  // namespace CSGUI
