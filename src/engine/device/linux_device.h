#pragma once

#include <optional>

#include "engine/device/device.h"
#include "engine/io/files.h"

namespace engine {

/// A Linux desktop. It has no host application and no crash-report service.
class LinuxDevice : public Device {
public:
    struct Options {
        /// The packaged data and streaming assets. When empty, "package" beside the program.
        Path package;
        /// The persistent data. When empty, "tolvane" under XDG_DATA_HOME.
        Path data;
        /// Where "proc", "sys" and "etc" are looked for.
        Path system_root = "/";
    };

    LinuxDevice();
    /// Creates no folder.
    explicit LinuxDevice(const Options& options);

    /// "package" beside the program.
    static Path DefaultPackageFolder();

    Platform GetPlatform() const override { return Platform::Linux; }
    const DeviceFolders& Folders() const override { return m_folders; }
    const DeviceFacts& Facts() const override;

    Capacity Memory() const override;
    Capacity Storage() const override;
    float BatteryLevel() const override;
    Reachability GetReachability() const override;
    std::string IpAddress() const override;

    bool KeepsAwake() const override { return m_keeps_awake; }
    void SetKeepsAwake(bool keep) override { m_keeps_awake = keep; }
    /// A desktop's brightness belongs to its user.
    void SetBrightness(float) override {}
    void OpenUrl(std::string_view url) override;
    void RestartOnExit() override;

private:
    Path m_system_root;
    DeviceFolders m_folders;
    mutable std::optional<DeviceFacts> m_facts;
    bool m_keeps_awake = false;
};

}  // namespace engine
