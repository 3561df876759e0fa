/*
 * Works out the client's folders and URLs from the device's platform and folders, and keeps them
 * in one table behind the getters and setters. Init fills the table from a root folder chosen by
 * platform. InitAssetBundlePaths builds on those results, so it has to follow Init. The getters
 * give references into the table, so a caller that holds on to one sees what a later Init, setter
 * or Reset puts there.
 */
#include "core/io/game_path.h"

#include "core/io/bundle_platform.h"
#include "core/io/file_helper.h"
#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/device/device.h"
#include "engine/io/url.h"

namespace GameCore {
namespace {

using AssetBundleBuilder::Utility;
using engine::Platform;

constexpr const char* kFileScheme = "file://";

struct PathTable {
    bool initialised = false;
    /// Between the platform's root folder and the writable root.
    std::string writable_sub_path;
    std::string writable;
    std::string writable_url;
    /// The root that the bundle folder lies in, before the platform's folder is added.
    std::string bundle_root;
    std::string writable_bundles;
    std::string streaming;
    std::string streaming_url;
    // Empty until InitAssetBundlePaths, as is the URL below; Init fills neither.
    std::string streaming_bundles;
    std::string streaming_bundles_url;
    std::string log;
    std::string lua;
    std::string cdn;
};

PathTable& Paths() {
    return engine::Immortal<PathTable>();
}

// An empty folder becomes "/", which is why Init refuses an empty root first.
std::string WithSlash(const std::string& folder) {
    return folder.ends_with('/') ? folder : folder + '/';
}

// Keeps the last slash: "/data/app/files" gives "/data/app/". Without any slash, rfind gives npos,
// adding 1 wraps to 0, and the result is empty.
std::string ParentFolder(const std::string& folder) {
    return folder.substr(0, folder.rfind('/') + 1);
}

// The folder that the writable paths start from. The persistent folder comes back as the device
// gives it, perhaps without a last slash, so Init adds one where it needs it.
std::string RootFolder(Platform platform, const engine::DeviceFolders& folders) {
    switch (platform) {
        case Platform::Windows:
            return ParentFolder(folders.packaged_data);
        case Platform::Android:
            return ParentFolder(folders.persistent_data);
        case Platform::MacOs:
            return engine::ReplaceAll(folders.packaged_data, "Assets", "");
        case Platform::Linux:
        case Platform::Ios:
            break;
    }
    return folders.persistent_data;
}

// Only the Linux form is sure to end in a slash. Whoever appends a folder to the result adds the
// slash first, as InitAssetBundlePaths does.
std::string StreamingUrl(Platform platform, const std::string& location) {
    if (platform == Platform::Linux) {
        return WithSlash(engine::FileUrl(location));
    }
    return platform == Platform::Windows ? kFileScheme + location : location;
}

}  // namespace

void GamePath::Init() {
    PathTable& paths = Paths();
    if (paths.initialised) {
        return;
    }
    const Platform platform = engine::Device::Current().GetPlatform();
    const engine::DeviceFolders& folders = engine::Device::Current().Folders();
    const std::string root = RootFolder(platform, folders);
    if (root.empty()) {
        // With its slash it would be the root of the file system.
        throw engine::IoError("the device has no folder to write to");
    }

    // Only Windows puts a folder between the root and the writable root; elsewhere the two are the
    // same. That is why the Linux URL below can be made from the root alone.
    paths.writable_sub_path = platform == Platform::Windows ? WithSlash(Utility::AssetBundlesOutputPath) : "";
    paths.writable = WithSlash(root) + paths.writable_sub_path;
    paths.writable_url = platform == Platform::Linux ? WithSlash(engine::FileUrl(root))
                                                     : kFileScheme + root + paths.writable_sub_path;
    paths.bundle_root = WithSlash(root);
    // A first value, the root itself. InitAssetBundlePaths replaces it once the platform's name is
    // known.
    paths.writable_bundles = paths.bundle_root;
    paths.streaming = WithSlash(folders.streaming_assets);
    paths.streaming_url = StreamingUrl(platform, folders.streaming_assets);
    paths.log = paths.writable;
    paths.lua = paths.writable + "lua/";

    CreateDirectory(paths.writable);
    CreateDirectory(paths.writable_bundles);
    // Set last: if a folder can't be made and an error is raised, the next Init starts over.
    paths.initialised = true;
}

void GamePath::InitAssetBundlePaths() {
    PathTable& paths = Paths();
    const std::string platform_folder = Utility::GetPlatformName() + '/';
    // Built from the root each time, so that a second call leaves the folders as they are.
    paths.writable_bundles = paths.bundle_root + paths.writable_sub_path + platform_folder;
    paths.streaming_bundles = paths.streaming + platform_folder;
    paths.streaming_bundles_url = WithSlash(paths.streaming_url) + platform_folder;
    CreateDirectory(paths.writable_bundles);
}

// What goes is the folder that WritablePath names now, also one given to SetWritablePath; Init
// then puts the device's own folder back. Init also sets the writable bundle folder to the bare
// root again, so InitAssetBundlePaths has to follow once more.
void GamePath::ForceInit() {
    Paths().initialised = false;
    FileHelper::DelFolder(WritablePath());
    Init();
}

void GamePath::Reset() {
    Paths() = {};
}

bool GamePath::isInit() {
    return Paths().initialised;
}

const std::string& GamePath::WritablePath() {
    return Paths().writable;
}

const std::string& GamePath::WritableAssetURL() {
    return Paths().writable_url;
}

const std::string& GamePath::WritableAssetBundlePath() {
    return Paths().writable_bundles;
}

const std::string& GamePath::StreamingAssetsPath() {
    return Paths().streaming;
}

const std::string& GamePath::StreamingAssetsURL() {
    return Paths().streaming_url;
}

const std::string& GamePath::StreamingAssetsAssetBundlePath() {
    return Paths().streaming_bundles;
}

const std::string& GamePath::StreamingAssetsAssetBundleURL() {
    return Paths().streaming_bundles_url;
}

const std::string& GamePath::LogPath() {
    return Paths().log;
}

const std::string& GamePath::LuaPath() {
    return Paths().lua;
}

const std::string& GamePath::CdnPath() {
    return Paths().cdn;
}

// Stored as given, so the caller supplies the last slash. The URL and the log, Lua and bundle
// folders keep the values they had.
void GamePath::SetWritablePath(std::string path) {
    Paths().writable = std::move(path);
}

void GamePath::SetLogPath(std::string path) {
    Paths().log = std::move(path);
}

void GamePath::SetLuaPath(std::string path) {
    Paths().lua = std::move(path);
}

void GamePath::SetCdnPath(std::string path) {
    Paths().cdn = std::move(path);
}

// Call it after InitAssetBundlePaths. Until then the bundle folder is the root itself, and
// everything in it would go.
void GamePath::CleanupWritableAssetBundlePath() {
    FileHelper::DelFolder(WritableAssetBundlePath());
    CreateDirectory(WritableAssetBundlePath());
}

void GamePath::CreateDirectory(const std::string& path) {
    engine::CreateFolder(path);
}

void GamePath::DumpPaths() {
    FileHelper::SaveAllLines(
        WritablePath() + "path.txt",
        {"_WritablePath " + WritablePath(), "_WritableAssetBundlePath " + WritableAssetBundlePath(),
         "_streamingAssetsPath " + StreamingAssetsPath()});
}

}  // namespace GameCore
