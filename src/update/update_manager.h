#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/io/files.h"
#include "resources/bundles/bundle_updater.h"
#include "update/download/download_entry.h"
#include "update/lists/list_files.h"
#include "update/lists/local_version_writer.h"
#include "update/lists/pack_catalog.h"

namespace UpdateSystem {

/// The centre of patching. It knows what the package, the content server and the device each have, and is the
/// bundle cache's updater from the moment it wakes.
class UpdateManager : public GameCore::SharedSingletonBehaviour<UpdateManager>,
                      public AssetBundleBuilder::IBundleUpdater {
public:
    /// Gets none and the list's highest version, or the error and -1.
    using ListCallback = engine::Delegate<void(const engine::OptionalText& error, int version)>;
    using CDNDataCallback =
        engine::Delegate<void(const engine::OptionalText& error, const engine::OptionalText& result)>;
    using ProgressCallback = DownloadEntry::ProgressCallback;
    using FinishCallback = DownloadEntry::FinishCallback;

    /// What a CDN tells of its groups.
    struct CDNINFO {
        struct GroupInfo {
            int version = 0;
            std::int64_t size = 0;
        };
        std::map<int, GroupInfo> groupVersion;
    };

    /// What a group still needs.
    struct Selection {
        std::vector<AssetBundleInfo> files;
        std::int64_t total_size = 0;
        int latest_version = 0;
    };

    /// Whether group downloads check each file's CRC.
    static inline bool IsCheckCRC = true;
    /// Kept for the scripts: a download's memory is freed as soon as it is written.
    static inline int GCInteval = 32;

    /// The packaged server list, as a URL.
    static std::string AbsoluteServerABInfoFileInternal();
    static std::string AbsoluteServerABInfoFileExternal();
    static std::string AbsoluteLocalABInfoFile();

    // The lists.

    /// Reads all three. It fails only without a readable packaged list; the other two are replaced when they
    /// are damaged.
    engine::Routine Initialize();
    /// The list becomes the current one, now and at later starts. A failure changes nothing.
    void DownloadFileListManifest(std::string url, ListCallback callback);
    void SetCDNBaseURL(std::string url) { m_CDNURL = std::move(url); }
    /// A GET without `pairs`, and a form POST with them.
    static void DownloadCDNData(std::string url, const std::optional<std::vector<std::string>>& pairs,
                                CDNDataCallback callback);

    // Single bundles.

    /// A download, or else the packaged copy of a bundle of the base group.
    bool GetLocalFile(const std::string& path, FileAssetInfo& file, eFileLocation& location);
    bool GetServerFile(const std::string& path, AssetBundleInfo& file) const;
    /// Whether the device has no copy or an older one. Raises for a bundle that the server does not list.
    bool CheckDownload(const std::string& path, eFileLocation& location, AssetBundleInfo& server_file);
    std::string MakeDownloadURL(const AssetBundleInfo& file) const;
    /// In MiB; 0 for a bundle that the server does not list.
    float GetFileSize(const std::string& path) const;
    /// Records that this entry's file is in place. The record is kept at once and reaches the disk on a
    /// thread of its own: whoever tells of the file waits for the answer, which may be an error.
    std::shared_ptr<const LocalVersionWriter::Save> UpdateLocalFileVersion(const AssetBundleInfo& file);

    AssetBundleBuilder::BundleStore LocateBundle(const std::string& name) override;
    engine::OptionalText GetDownloadURL(const std::string& name) override;
    void RemoveLocalVersionFileRecord(const std::string& name) override;
    void FetchBundle(const std::string& name, int priority, bool check_crc, DownloadCallback done) override;
    /// A copy in the writable folder has failed to open or to read: it counts as missing from now on. True
    /// when the package's copy, which is current, has taken its place; else the next decision fetches it.
    bool HealDamagedCopy(const std::string& name);
    /// The same for whichever manager there is; false when there is none.
    static bool HealCopy(const std::string& name);
    /// Whether a data bundle in the writable folder has the size and CRC-32 that its list gives, where a list
    /// knows them: the package's for a copy that it installed, the server's for a download of its release.
    static bool IsWholeDataCopy(const std::string& name);

    // Groups. One download exists at a time: it is prepared, started, and then finishes or is stopped.

    /// Looks no further back than `group_version`.
    Selection GetTotalNeedUpdateFileSize(int group_id, int group_version, bool check_file_exists);
    /// Prepares, and gives the MiB to fetch. With 0 files nothing is prepared; -1 means that a download
    /// exists.
    float SetDownloadGroup(int group_id, bool check_file_exists, ProgressCallback progress,
                           FinishCallback finish);
    /// The same, giving the number of files.
    float SetDownloadGroupForFileCount(int group_id, bool check_file_exists, ProgressCallback progress,
                                       FinishCallback finish);
    /// False when nothing is prepared, or it has been started before.
    bool StartDownloadGroup(int max_download_count);
    /// SetDownloadGroup and then StartDownloadGroup.
    float DownloadGroup(int group_id, bool check_file_exists, int max_download_count,
                        ProgressCallback progress, FinishCallback finish);
    /// The finish callback is not called.
    void Stop();
    bool IsBusy() const { return static_cast<bool>(m_currentDownload); }
    /// Whether a selection since Initialize held one of the configuration's "reboot_bundles".
    bool CheckVersionDownloadBaseLua() const { return mIsNeedReboot; }

    PackCatalog& Packs() { return m_packs; }

    // Going back to the package. Its list becomes the current one at the next start. Callbacks may be empty.

    /// Forgets every download.
    engine::Routine FullReInstall();
    /// Forgets the downloads of the base group. The flag is only logged.
    engine::Routine PartialReInstall(int flag, engine::Action callback);
    void ReInstall(int flag, engine::Action callback);

    // These delete `per_frame` + 1 files a frame, and leave the groups' versions as they are.
    /// Also deletes the downloads that the server no longer lists.
    void DeleteGroup(int group_id, int per_frame, engine::Action callback);
    void DeleteAll(int per_frame, engine::Action callback);

private:
    struct Prepared {
        float mebibytes = 0;
        int file_count = 0;
    };

    void DidWake() override;

    engine::Routine ReadResourceInfoListInternal(bool copy_to_external);
    engine::Routine ReadResourceInfoListExternal();
    void MemoryCopy_ServerAssetBundleListExternal_from_Internal();
    /// False when there is none, or a damaged one that is then deleted.
    bool TryReadWritableList();
    engine::Routine DownloadList(std::string url, ListCallback callback);
    static void WriteExternalAssetbundleInfoList(engine::ByteView bytes, const AssetBundleInfoList& current);

    /// Loads the records on first use, so that saving them never drops those of an earlier run.
    LocalVersions& LocalVersion();
    void SaveLocalVersion();
    void CreateLocalVersionFile();
    void RevertLocalVersionFile(int group_id);

    void OnBundleDamaged(const engine::Path& file);
    /// The download is on disk at the size that the list gives, if it gives one.
    static bool IsWholeCopy(const AssetBundleInfo& file);
    /// Adds its reasons to `trace`.
    bool NeedsDownload(const AssetBundleInfo& file, bool check_file_exists, std::string& trace);
    Prepared SetDownloadGroupImp(int group_id, bool check_file_exists, ProgressCallback progress,
                                 FinishCallback finish);
    void OnFinish(const engine::OptionalText& error, int group_id, int version);

    engine::Routine DODeleteGroup(int group_id, int per_frame, engine::Action callback);
    engine::Routine DODeleteAll(int per_frame, engine::Action callback);
    /// With their records, which it does not save.
    engine::Routine DeleteDownloads(std::vector<std::string> paths, int per_frame,
                                    std::optional<int> logged_group);

    AssetBundleInfoList m_ServerAssetBundleListInternal;
    AssetBundleInfoList m_ServerAssetBundleListExternal;
    std::optional<LocalVersions> m_LocalVersion;
    LocalVersionWriter m_localVersionWriter;
    std::string m_CDNURL;

    engine::Shared<DownloadEntry> m_currentDownload;
    FinishCallback m_finishDownload;
    std::vector<std::string> m_rebootAssetBundleList;
    bool mIsNeedReboot = false;
    PackCatalog m_packs;
    /// The copies found damaged in this run, and whether the package's copy took their place.
    std::map<std::string, bool> m_healed;
};

}  // namespace UpdateSystem
