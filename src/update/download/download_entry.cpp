/*
 * Queues a group's files in the shared WWWLoader, all with the same callback, and counts the
 * arrivals until they match the size of the list. The first failure or the last arrival ends the
 * group: the list and both callbacks are cleared, and the finish callback is called last, from a
 * local copy. An empty list therefore marks an ended group, and answers that still come in are
 * dropped on it.
 */
#include "update/download/download_entry.h"

#include <algorithm>

#include "core/settings/app_data_model.h"
#include "engine/base/log.h"
#include "engine/base/text/format.h"
#include "engine/base/time.h"
#include "update/update_defines.h"

namespace UpdateSystem {

// The clock for the speed starts here, so the first figure also covers the wait before the first
// file arrives.
DownloadEntry::DownloadEntry(int group_id, int version, std::vector<AssetBundleInfo> files,
                             ProgressCallback progress, FinishCallback finish)
    : m_groupid(group_id),
      m_groupLatestSvnVersion(version),
      m_tempDownloadList(std::move(files)),
      m_progressCallBack(std::move(progress)),
      m_LoadAllfileOk(std::move(finish)),
      LastTime(engine::Time::TickMilliseconds()) {}

void DownloadEntry::Start(int maxDownloadCount, bool check_crc, DownloadPriority priority) {
    WWWLoader& queue = *WWWLoader::Instance();
    UpdateDefines::StartWWWLogGroup(m_groupid);
    m_downloading = true;
    queue.SetDownloadingMax(maxDownloadCount);
    // Cancel builds an equal callback from the same object and method, and the queue finds the
    // requester by that equality.
    const WWWLoader::Callback callback = QueueCallback();
    for (const AssetBundleInfo& file : m_tempDownloadList) {
        queue.StartDownload(file, priority, check_crc, callback);
    }
}

void DownloadEntry::StartDowload(int maxDownloadCount, bool check_crc) {
    HandleLastDowloadError();
    // 5 + 1 gives 6, which waits behind the files queued with 5. A file that is already queued
    // with a lower number keeps it.
    Start(maxDownloadCount, check_crc, kBackgroundPriority + 1);
}

void DownloadEntry::HandleLastDowloadError() {
    // The exchange clears the note, so a failure moves its file back only once.
    if (const engine::OptionalText failed = std::exchange(s_LastDownloadError, std::nullopt)) {
        // The others keep their order: a, b, c with a failed becomes b, c, a.
        std::ranges::stable_partition(m_tempDownloadList,
                                      [&](const AssetBundleInfo& file) { return file.filePath != *failed; });
    }
}

void DownloadEntry::Cancel() {
    if (const engine::Handle<WWWLoader> queue = WWWLoader::Instance()) {
        const WWWLoader::Callback callback = QueueCallback();
        for (const AssetBundleInfo& file : m_tempDownloadList) {
            queue->Cancel(file, callback);
        }
    }
    // After the loop, which still walks the list that this clears.
    Cleanup();
}

void DownloadEntry::Cleanup() {
    m_tempDownloadList.clear();
    m_progressCallBack = nullptr;
    m_LoadAllfileOk = nullptr;
}

void DownloadEntry::OnDownloadFinish(const engine::OptionalText& error, const AssetBundleInfo& file) {
    // The queue takes a file's callbacks out before it calls them, so a Cancel made by an earlier
    // one cannot withdraw this one.
    if (m_tempDownloadList.empty()) {
        return;
    }
    if (!engine::IsNoneOrEmpty(error)) {
        Fail(file, *error);
        return;
    }
    ++m_hasloadOkNum;
    ReportProgress(file);
    // The progress callback may have stopped the download.
    if (!m_tempDownloadList.empty() && m_hasloadOkNum >= m_tempDownloadList.size()) {
        Succeed(file);
    }
}

void DownloadEntry::ReportProgress(const AssetBundleInfo& file) {
    const std::int64_t now = engine::Time::TickMilliseconds();
    const std::int64_t elapsed = now - std::exchange(LastTime, now);
    // Only the file that just arrived counts. The added millisecond avoids a division by zero when
    // two arrive in the same tick: 500000 bytes after 249 ms give 500000000 / 250 = 2000000 bytes
    // per second.
    const std::int64_t speed = file.fileSize * 1000 / (elapsed + 1);
    const float progress = static_cast<float>(m_hasloadOkNum) / static_cast<float>(m_tempDownloadList.size());
    UpdateDefines::WriteUpdateLog("OnDownloadProgress group={0} progress={1} file={2}", m_groupid, progress,
                                  file.filePath);
    // A faulty progress display must not keep the group from finishing.
    engine::Guarded(
        [&] { m_progressCallBack.CallIfSet(progress, file.filePath, static_cast<float>(speed)); });
}

void DownloadEntry::Succeed(const AssetBundleInfo& last_file) {
    try {
        // Recorded before anybody hears of the success. If that raises, the group ends as failed
        // under the name of its last file.
        GameCore::AppDataModel::SetGroupVersion(m_groupid, m_groupLatestSvnVersion);
    } catch (const std::exception& failure) {
        Fail(last_file, failure.what());
        return;
    }
    const FinishCallback finish = m_LoadAllfileOk;
    Cleanup();
    finish.CallIfSet(std::nullopt, m_groupid, m_groupLatestSvnVersion);
}

void DownloadEntry::Fail(const AssetBundleInfo& file, const std::string& reason) {
    const std::string text = engine::Format("{0};{1}", file.filePath, reason);
    UpdateDefines::WriteUpdateLog("group={0} groupLatestSvnVersion={1} error={2}", m_groupid,
                                  m_groupLatestSvnVersion, text);
    // Set before the finish callback runs, so that a new attempt started from there already finds
    // it.
    s_LastDownloadError = file.filePath;
    const FinishCallback finish = m_LoadAllfileOk;
    // Withdraws the rest of the group too. Files that are already running finish without an answer
    // to this object.
    Cancel();
    finish.CallIfSet(text, m_groupid, m_groupLatestSvnVersion);
}

}  // namespace UpdateSystem
