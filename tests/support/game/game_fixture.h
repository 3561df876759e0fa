#pragma once

#include <string_view>

#include <gtest/gtest.h>

#include "support/engine/fake_device.h"
#include "support/engine/temp_folder.h"

namespace support {

/// An installed game with nothing in it, for use beside another fixture: a fake device with temporary package
/// and data folders, GamePath set up on them, an empty application configuration, and no table read yet.
class GameFolders {
public:
    explicit GameFolders(engine::Platform platform = engine::Platform::Linux);

    FakeDevice& GetDevice() const { return m_device; }
    /// Holds the package and the data.
    const TempFolder& Temp() const { return m_temp; }

    /// Replaces the configuration by lines of "key:value".
    static void SetAppConfig(std::string_view text);

    // Names are relative to the writable root. Writing creates the folders too.
    static engine::Path DataPath(const engine::Path& name);
    engine::Path WriteData(const engine::Path& name, std::string_view content) const;
    static std::string ReadData(const engine::Path& name);

    /// Relative to the streaming assets.
    engine::Path WritePackaged(const engine::Path& name, std::string_view content) const;

private:
    TempFolder m_temp;
    FakeDevice& m_device;
};

/// The base of game tests: those folders, and the manager root. It ends with an orderly shutdown, while the
/// folders and the members of a derived fixture still exist.
class GameFixture : public testing::Test, public GameFolders {
protected:
    explicit GameFixture(engine::Platform platform = engine::Platform::Linux);
    void TearDown() override;
};

}  // namespace support
