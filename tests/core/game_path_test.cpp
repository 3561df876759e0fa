/*
 * Checks how GamePath derives its writable, bundle and URL paths from the device folders, and what
 * its cleanup calls delete. One parameterised test installs a fake device per platform and
 * compares the getters with a table row. The plain tests cover a device without folders and the
 * two extents of deletion. GamePath keeps its paths in static state, so the order of installing,
 * initialising and reading matters.
 */
#include "core/io/game_path.h"

#include "core/io/bundle_platform.h"
#include "engine/base/error.h"
#include "engine/base/text/text.h"
#include "support/game/game_fixture.h"

namespace GameCore {
namespace {

using engine::Platform;
using support::FakeDevice;

/// "@" stands for a temporary folder.
struct PlatformPaths {
    Platform platform;
    std::string writable;
    std::string writable_url;
    // Appended to the writable root and to the package folder alike, so it carries its own
    // trailing slash.
    std::string bundles;
    std::string packaged_bundles_url;
};

// Has no game fixture beneath it, because the test must see GamePath before its first Init.
class GamePathOfPlatform : public testing::TestWithParam<PlatformPaths> {};

TEST_P(GamePathOfPlatform, FollowsTheDeviceFolders) {
    const support::TempFolder temp;
    const auto real = [&](std::string_view text) {
        return engine::ReplaceAll(text, "@", temp.Root().string());
    };
    const PlatformPaths& expected = GetParam();
    // Linux and iOS write to the first folder and Android to its parent; Windows and macOS start
    // from the parent of the second, where Windows adds LocalFile/.
    FakeDevice::Install(expected.platform).folders = {real("@/app/files"), real("@/game/Assets"), "/package"};
    EXPECT_EQ(GamePath::WritablePath(), "");

    GamePath::Init();
    GamePath::InitAssetBundlePaths();
    // Repeating both calls must change nothing; appending to the earlier result would give
    // "Linux/Linux/", for example.
    GamePath::Init();
    GamePath::InitAssetBundlePaths();

    EXPECT_EQ(GamePath::WritablePath(), real(expected.writable));
    EXPECT_EQ(GamePath::LuaPath(), real(expected.writable + "lua/"));
    EXPECT_EQ(GamePath::WritableAssetURL(), real(expected.writable_url));
    EXPECT_EQ(GamePath::WritableAssetBundlePath(), real(expected.writable + expected.bundles));
    EXPECT_EQ(GamePath::StreamingAssetsAssetBundlePath(), "/package/" + expected.bundles);
    EXPECT_EQ(GamePath::StreamingAssetsAssetBundleURL(), expected.packaged_bundles_url);
    EXPECT_TRUE(engine::FolderExists(GamePath::WritableAssetBundlePath()));
}

// The iOS writable URL is the one without a trailing slash.
const PlatformPaths kPlatforms[] = {
    {Platform::Linux, "@/app/files/", "file://@/app/files/", "Linux/", "file:///package/Linux/"},
    {Platform::Android, "@/app/", "file://@/app/", "Android/", "/package/Android/"},
    {Platform::Ios, "@/app/files/", "file://@/app/files", "iOS/", "/package/iOS/"},
    {Platform::Windows, "@/game/LocalFile/", "file://@/game/LocalFile/", "Windows/",
     "file:///package/Windows/"},
    {Platform::MacOs, "@/game/", "file://@/game/", "OSX/", "/package/OSX/"},
};
INSTANTIATE_TEST_SUITE_P(All, GamePathOfPlatform, testing::ValuesIn(kPlatforms));

TEST(GamePath, RefusesADeviceWithoutFolders) {
    FakeDevice::Install(Platform::Linux);
    EXPECT_THROW(GamePath::ForceInit(), engine::IoError);
    EXPECT_EQ(GamePath::WritablePath(), "");
}

TEST(GamePath, ClearsTheBundlesOrTheWholeRoot) {
    // The platform name doubles as the bundle folder's name, which is why the file below goes
    // under Custom/.
    AssetBundleBuilder::Utility::SetupPlatformName("Custom");
    const support::GameFolders game;
    const engine::Path bundle = game.WriteData("Custom/base.ab", "x");
    GamePath::DumpPaths();
    EXPECT_TRUE(game.ReadData("path.txt").starts_with("_WritablePath " + GamePath::WritablePath() + "\n"));

    GamePath::CleanupWritableAssetBundlePath();
    // is_empty raises for a missing path, so this also shows that the folder itself is kept.
    EXPECT_TRUE(std::filesystem::is_empty(bundle.parent_path()));
    EXPECT_TRUE(engine::FileExists(game.DataPath("path.txt")));

    // Forced initialisation empties the whole writable root, including path.txt, which the bundle
    // cleanup spared.
    GamePath::ForceInit();
    EXPECT_TRUE(std::filesystem::is_empty(GamePath::WritablePath()));
}

}  // namespace
}  // namespace GameCore
