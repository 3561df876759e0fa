/*
 * Works out which files of a group must be fetched and runs the single download that fetches them.
 * Preparing compares the server's list with what the device has, entry by entry, and puts the
 * selection into a DownloadEntry; starting it is a separate step. m_currentDownload holds that
 * entry from its preparation until it finishes or is stopped, and IsBusy() turns down a second one
 * meanwhile. The caller's finish callback waits in m_finishDownload, while the entry itself
 * reports to OnFinish, which clears both members and passes the result on.
 */
#include <algorithm>

#include "core/settings/app_data_model.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/io/files.h"
#include "update/update_defines.h"
#include "update/update_manager.h"

namespace UpdateSystem {

bool UpdateManager::NeedsDownload(const AssetBundleInfo& file, bool check_file_exists, std::string& trace) {
    // The text is formatted only while the update log is on, because this runs for each listed
    // file of the group that is not older than the group's version.
    const auto note = [&](std::string_view pattern) {
        if (UpdateDefines::UpdateLog) {
            trace += engine::Format(pattern, file.filePath);
        }
    };

    FileAssetInfo local;
    eFileLocation location{};
    const bool on_device = GetLocalFile(file.filePath, local, location);
    // A newer local version counts as well: 8 on the device against 7 in the list is kept, while 6
    // falls through to the download.
    if (on_device && local.version >= file.version) {
        if (location == eFileLocation::eStreamingAsset) {
            note("來自apk内部{0}");
            return false;
        }
        // A copy of another size is damaged, as one cut short by a full disk is: it is fetched again.
        const bool exists = engine::FileExists(file.GetWritePath());
        // Without check_file_exists a record is enough, even if its file is gone. A file that is
        // there has its size compared in either mode: 600 bytes on disk where the list says 1000
        // are fetched again whatever the flag says.
        if ((!check_file_exists && !exists) || (exists && IsWholeCopy(file))) {
            note("本地存在{0}");
            return false;
        }
        note(exists ? "本地文件大小不符{0}" : "本地不存在{0}");
    }
    if (on_device) {
        note("GetLocalFile后找不到{0}");
    }
    note("加入下載列表{0}");
    return true;
}

// Prepares no download, but it may set mIsNeedReboot. Files at exactly `group_version` are still
// looked at, so one that got lost or damaged after the group was recorded is found again.
UpdateManager::Selection UpdateManager::GetTotalNeedUpdateFileSize(int group_id, int group_version,
                                                                   bool check_file_exists) {
    Selection selection;
    selection.latest_version = group_version;
    std::string trace;
    for (const AssetBundleInfo& file : m_ServerAssetBundleListExternal.Entries()) {
        // The list is meant to come sorted, but nothing holds a server to that, so every entry is looked at.
        if (file.group != group_id || file.version < group_version) {
            continue;
        }
        // Files that need no download raise it too. From group version 5, entries at 5, 6 and 7
        // give 7 even when all are in place, which lets SetDownloadGroupImp record the group as
        // whole; without entries it stays 5.
        selection.latest_version = std::max(selection.latest_version, file.version);
        if (NeedsDownload(file, check_file_exists, trace)) {
            selection.files.push_back(file);
            selection.total_size = engine::WrappingAdd(selection.total_size, file.fileSize);
            // The flag is only ever raised here: a later selection without such a bundle does not
            // take it back.
            mIsNeedReboot |= std::ranges::count(m_rebootAssetBundleList, file.filePath) != 0;
        }
    }

    if (UpdateDefines::UpdateLog) {
        engine::Log("熱更新m_ServerAssetBundleLookupInternal:{0}",
                    m_ServerAssetBundleListInternal.Entries().size());
        engine::Log("熱更新needlist:{0}", m_ServerAssetBundleListExternal.Entries().size());
        engine::Log("熱更新tempDownloadList:{0}", selection.files.size());
        engine::Log("需要下載的總大小：{0}", selection.total_size);
        engine::Log(trace);
    }
    return selection;
}

UpdateManager::Prepared UpdateManager::SetDownloadGroupImp(int group_id, bool check_file_exists,
                                                           ProgressCallback progress, FinishCallback finish) {
    if (IsBusy()) {
        // The existing download and its callbacks stay as they are, and the ones passed in are
        // dropped.
        return {.mebibytes = -1, .file_count = -1};
    }
    const int group_version = GameCore::AppDataModel::GetGroupVersion(group_id);
    Selection selection = GetTotalNeedUpdateFileSize(group_id, group_version, check_file_exists);
    UpdateDefines::WriteUpdateLog("SetDownloadGroup id={0} version={1}", group_id, group_version);
    if (selection.files.empty()) {
        // Every file is in place and recorded, also when a kill came between the last file and the group's
        // record: the group is whole at its latest version.
        if (selection.latest_version > group_version) {
            // A failure to store the version does not reach the caller, who still gets 0 files.
            engine::Guarded(
                [&] { GameCore::AppDataModel::SetGroupVersion(group_id, selection.latest_version); });
        }
        // Neither callback has been kept or called, so a caller that gets 0 has to carry on by
        // itself.
        return {};
    }

    // Taken before the files are moved into the entry below, which leaves the selection without
    // them. 3145728 bytes give 3 MiB.
    const Prepared prepared{ToMebibytes(selection.total_size), engine::Narrow<int>(selection.files.size())};
    UpdateDefines::WriteUpdateLog("SetDownloadGroup download count {0}", prepared.file_count);
    for (const AssetBundleInfo& file : selection.files) {
        UpdateDefines::WriteUpdateLog("SetDownloadGroup download file={0} version={1} svn={2} groupid={3}",
                                      file.filePath, file.version, file.svn, file.group);
    }
    m_finishDownload = std::move(finish);
    m_currentDownload = engine::MakeShared<DownloadEntry>(group_id, selection.latest_version,
                                                          std::move(selection.files), std::move(progress),
                                                          FinishCallback(this, &UpdateManager::OnFinish));
    return prepared;
}

float UpdateManager::SetDownloadGroup(int group_id, bool check_file_exists, ProgressCallback progress,
                                      FinishCallback finish) {
    return SetDownloadGroupImp(group_id, check_file_exists, std::move(progress), std::move(finish)).mebibytes;
}

float UpdateManager::SetDownloadGroupForFileCount(int group_id, bool check_file_exists,
                                                  ProgressCallback progress, FinishCallback finish) {
    const Prepared prepared =
        SetDownloadGroupImp(group_id, check_file_exists, std::move(progress), std::move(finish));
    return static_cast<float>(prepared.file_count);
}

bool UpdateManager::StartDownloadGroup(int max_download_count) {
    if (!m_currentDownload || m_currentDownload->IsDownloading()) {
        return false;
    }
    // IsCheckCRC is read at the start, so a change made after the preparation still counts.
    m_currentDownload->Start(max_download_count, IsCheckCRC, kBackgroundPriority);
    return true;
}

float UpdateManager::DownloadGroup(int group_id, bool check_file_exists, int max_download_count,
                                   ProgressCallback progress, FinishCallback finish) {
    const float size = SetDownloadGroup(group_id, check_file_exists, std::move(progress), std::move(finish));
    // With nothing to fetch there is no entry, and this merely returns false.
    StartDownloadGroup(max_download_count);
    return size;
}

void UpdateManager::Stop() {
    // The member is emptied before the cancelling, so whatever Cancel() sets off sees no download,
    // and the local reference keeps the entry alive until Cancel() has returned.
    if (const engine::Shared<DownloadEntry> download = std::exchange(m_currentDownload, nullptr)) {
        download->Cancel();
    }
    m_finishDownload = nullptr;
}

void UpdateManager::OnFinish(const engine::OptionalText& error, int group_id, int version) {
    UpdateDefines::StopWWWLogGroup(group_id);
    UpdateDefines::WriteUpdateLog("OnFinish error = {0} groupid = {1} version = {2}", error, group_id,
                                  version);
    // Both are cleared first, because the callback usually prepares the next group.
    m_currentDownload = nullptr;
    std::exchange(m_finishDownload, nullptr).CallIfSet(error, group_id, version);
}

}  // namespace UpdateSystem
