#pragma once

#include <string>

namespace GameCore {

/// The folders that the client reads and writes. All are empty until Init, and then end in "/".
class GamePath {
public:
    /// From the device's folders; creates the writable root. Does nothing when it has run before.
    static void Init();
    /// Adds the platform's folder to the bundle locations and creates the writable one. Call it after
    /// Utility::SetupPlatformName; a second call gives the same folders.
    static void InitAssetBundlePaths();
    /// Deletes the writable root with everything in it, and runs Init again.
    static void ForceInit();
    static bool isInit();
    /// Forgets every folder, as before the first Init, and deletes nothing: for a process that goes on to
    /// another game on another device.
    static void Reset();

    /// Everything that is downloaded or written lies below it.
    static const std::string& WritablePath();
    static const std::string& WritableAssetURL();
    static const std::string& WritableAssetBundlePath();
    /// The installed package's files. The URL is the platform's own and need not end in "/".
    static const std::string& StreamingAssetsPath();
    static const std::string& StreamingAssetsURL();
    static const std::string& StreamingAssetsAssetBundlePath();
    static const std::string& StreamingAssetsAssetBundleURL();
    static const std::string& LogPath();
    static const std::string& LuaPath();
    /// Kept for the scripts.
    static const std::string& CdnPath();

    static void SetWritablePath(std::string path);
    static void SetLogPath(std::string path);
    static void SetLuaPath(std::string path);
    static void SetCdnPath(std::string path);

    /// Leaves the writable bundle folder empty.
    static void CleanupWritableAssetBundlePath();
    static void CreateDirectory(const std::string& path);
    /// Into "path.txt" in the writable root.
    static void DumpPaths();
};

}  // namespace GameCore
