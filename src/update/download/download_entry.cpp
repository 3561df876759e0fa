#include "update/download/download_entry.h"

#include <algorithm>

#include "core/settings/app_data_model.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "update/update_defines.h"

namespace UpdateSystem {

DownloadEntry::DownloadEntry(int group_id, int version, std::vector<AssetBundleInfo> files,
                             ProgressCallback progress, FinishCallback finish)
    : m_groupid(group_id),
      m_version(version),
      m_files(std::move(files)),
      m_progress(std::move(progress)),
      m_finish(std::move(finish)),
      m_last_tick(engine::Time::TickMilliseconds()) {}

void DownloadEntry::Start(int max_download_count, bool check_crc, DownloadPriority priority) {
    WWWLoader& queue = *WWWLoader::Instance();
    UpdateDefines::StartWWWLogGroup(m_groupid);
    m_downloading = true;
    queue.SetDownloadingMax(max_download_count);
    const WWWLoader::Callback callback = QueueCallback();
    for (const AssetBundleInfo& file : m_files) {
        queue.StartDownload(file, priority, check_crc, callback);
    }
}

void DownloadEntry::StartDowload(int max_download_count, bool check_crc) {
    HandleLastDowloadError();
    Start(max_download_count, check_crc, kBackgroundPriority + 1);
}

void DownloadEntry::HandleLastDowloadError() {
    if (const engine::OptionalText failed = std::exchange(s_LastDownloadError, std::nullopt)) {
        std::ranges::stable_partition(m_files,
                                      [&](const AssetBundleInfo& file) { return file.filePath != *failed; });
    }
}

void DownloadEntry::Cancel() {
    if (const engine::Handle<WWWLoader> queue = WWWLoader::Instance()) {
        const WWWLoader::Callback callback = QueueCallback();
        for (const AssetBundleInfo& file : m_files) {
            queue->Cancel(file, callback);
        }
    }
    Cleanup();
}

void DownloadEntry::Cleanup() {
    m_files.clear();
    m_progress = nullptr;
    m_finish = nullptr;
}

void DownloadEntry::OnDownloadFinish(const engine::OptionalText& error, const AssetBundleInfo& file) {
    if (m_files.empty()) {
        return;
    }
    if (!engine::IsNoneOrEmpty(error)) {
        Fail(file, *error);
        return;
    }
    ++m_arrived;
    ReportProgress(file);
    // The progress callback may have stopped the download.
    if (!m_files.empty() && m_arrived >= m_files.size()) {
        Succeed(file);
    }
}

void DownloadEntry::ReportProgress(const AssetBundleInfo& file) {
    const std::int64_t now = engine::Time::TickMilliseconds();
    const std::int64_t elapsed = now - std::exchange(m_last_tick, now);
    const std::int64_t speed = file.fileSize * 1000 / (elapsed + 1);
    const float progress = static_cast<float>(m_arrived) / static_cast<float>(m_files.size());
    UpdateDefines::WriteUpdateLog("OnDownloadProgress group={0} progress={1} file={2}", m_groupid, progress,
                                  file.filePath);
    // A faulty progress display must not keep the group from finishing.
    engine::Guarded([&] { m_progress.CallIfSet(progress, file.filePath, static_cast<float>(speed)); });
}

void DownloadEntry::Succeed(const AssetBundleInfo& last_file) {
    try {
        GameCore::AppDataModel::SetGroupVersion(m_groupid, m_version);
    } catch (const std::exception& failure) {
        Fail(last_file, failure.what());
        return;
    }
    const FinishCallback finish = m_finish;
    Cleanup();
    finish.CallIfSet(std::nullopt, m_groupid, m_version);
}

void DownloadEntry::Fail(const AssetBundleInfo& file, const std::string& reason) {
    const std::string text = file.filePath + ';' + reason;
    UpdateDefines::WriteUpdateLog("group={0} groupLatestSvnVersion={1} error={2}", m_groupid, m_version,
                                  text);
    s_LastDownloadError = file.filePath;
    const FinishCallback finish = m_finish;
    Cancel();
    finish.CallIfSet(text, m_groupid, m_version);
}

}  // namespace UpdateSystem
