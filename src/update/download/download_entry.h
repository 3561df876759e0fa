#pragma once

#include <cstdint>
#include <vector>

#include "update/download/www_loader.h"

namespace UpdateSystem {

/// Follows one group's files through the download queue. It records the group's version when all have
/// arrived, and gives up at the first that fails. Make it with MakeShared: a callback may drop it.
class DownloadEntry : public engine::Object {
public:
    /// `progress` is the share of the files, from 0 to 1.
    using ProgressCallback =
        engine::Delegate<void(float progress, const std::string& path, float bytes_per_second)>;
    /// The error is none, or the path, a semicolon and the reason.
    using FinishCallback =
        engine::Delegate<void(const engine::OptionalText& error, int group_id, int version)>;

    /// The file whose failure ended the latest group download.
    static inline engine::OptionalText s_LastDownloadError;

    DownloadEntry(int group_id, int version, std::vector<AssetBundleInfo> files, ProgressCallback progress,
                  FinishCallback finish);

    /// Queues the files in their order. The queue keeps the limit afterwards.
    void Start(int maxDownloadCount, bool check_crc, DownloadPriority priority);
    /// Start behind all other downloads, with the file that failed last at the end.
    void StartDowload(int maxDownloadCount, bool check_crc);
    /// Stays true after the end.
    bool IsDownloading() const { return m_downloading; }

    /// Withdraws the waiting files. Nobody is called afterwards.
    void Cancel();

private:
    WWWLoader::Callback QueueCallback() { return {this, &DownloadEntry::OnDownloadFinish}; }
    void HandleLastDowloadError();
    void OnDownloadFinish(const engine::OptionalText& error, const AssetBundleInfo& file);
    void ReportProgress(const AssetBundleInfo& file);
    void Succeed(const AssetBundleInfo& last_file);
    void Fail(const AssetBundleInfo& file, const std::string& reason);
    void Cleanup();

    int m_groupid;
    int m_groupLatestSvnVersion;
    /// Empty once finished or cancelled.
    std::vector<AssetBundleInfo> m_tempDownloadList;
    ProgressCallback m_progressCallBack;
    FinishCallback m_LoadAllfileOk;
    std::size_t m_hasloadOkNum = 0;
    std::int64_t LastTime;
    bool m_downloading = false;
};

}  // namespace UpdateSystem
