/*
 * Takes the device back to the package's state, or deletes downloads together with their records.
 * The reinstalls copy the package's list out, reset the records and then store the package's
 * resource version. The deletions first collect the paths from the local records and then hand
 * them to DeleteDownloads, which spreads the work over frames. The public methods without a
 * Routine result only start the matching routine, so they return before the work is done and the
 * callback tells of its end.
 */
#include "core/io/file_helper.h"
#include "core/io/game_path.h"
#include "core/settings/app_data_model.h"
#include "update/update_defines.h"
#include "update/update_manager.h"

namespace UpdateSystem {

using GameCore::AppDataModel;

engine::Routine UpdateManager::FullReInstall() {
    const int version = AppDataModel::GetAppResourceVersion();
    UpdateDefines::WriteUpdateLog("FullReInstall version = {0}", version);
    co_await ReadResourceInfoListInternal(true);
    CreateLocalVersionFile();
    // The version comes last: if reading the list or resetting the records raises, the stored one
    // is still the old one.
    AppDataModel::SetResourceVersion(version);
}

engine::Routine UpdateManager::PartialReInstall(int flag, engine::Action callback) {
    const int version = AppDataModel::GetAppResourceVersion();
    UpdateDefines::WriteUpdateLog("DOReInstall flag = {0} version = {1}", flag, version);
    co_await ReadResourceInfoListInternal(true);
    RevertLocalVersionFile(UpdateDefines::BASE_GROUP);
    AppDataModel::SetResourceVersion(version);
    callback.CallIfSet();
}

void UpdateManager::ReInstall(int flag, engine::Action callback) {
    StartRoutine(PartialReInstall(flag, std::move(callback)));
}

void UpdateManager::DeleteGroup(int group_id, int per_frame, engine::Action callback) {
    StartRoutine(DODeleteGroup(group_id, per_frame, std::move(callback)));
}

void UpdateManager::DeleteAll(int per_frame, engine::Action callback) {
    StartRoutine(DODeleteAll(per_frame, std::move(callback)));
}

engine::Routine UpdateManager::DODeleteGroup(int group_id, int per_frame, engine::Action callback) {
    // Without a list every download would look like one that the server has dropped.
    if (!m_ServerAssetBundleListExternal.Entries().empty()) {
        // The paths are copied first, because DeleteDownloads erases from the very map that this
        // loop walks.
        std::vector<std::string> paths;
        for (const auto& [path, record] : LocalVersion()) {
            const AssetBundleInfo* listed = m_ServerAssetBundleListExternal.Find(path);
            if (!listed || listed->group == group_id) {
                paths.push_back(path);
            }
        }
        co_await DeleteDownloads(std::move(paths), per_frame, group_id);
    }
    // Runs without a server list too, when no file has been deleted.
    RevertLocalVersionFile(group_id);
    callback.CallIfSet();
}

engine::Routine UpdateManager::DODeleteAll(int per_frame, engine::Action callback) {
    std::vector<std::string> paths;
    for (const auto& [path, record] : LocalVersion()) {
        paths.push_back(path);
    }
    if (!paths.empty()) {
        co_await DeleteDownloads(std::move(paths), per_frame, std::nullopt);
        // One save after the last file covers all the erased records; until then they are gone
        // only in memory.
        SaveLocalVersion();
        UpdateDefines::WriteUpdateLog("delete all local file version");
    }
    callback.CallIfSet();
}

// Takes the paths by value, so that the routine owns them while it waits between frames.
engine::Routine UpdateManager::DeleteDownloads(std::vector<std::string> paths, int per_frame,
                                               std::optional<int> logged_group) {
    int deleted = 0;
    for (const std::string& path : paths) {
        GameCore::FileHelper::DelFile(GameCore::GamePath::WritableAssetBundlePath() + path);
        LocalVersion().erase(path);
        if (logged_group) {
            UpdateDefines::WriteUpdateLog("delete local file version {0} of group {1} ", path, logged_group);
        }
        // The count is raised before it is compared, which gives the one extra file: with
        // `per_frame` 2 the third deletion makes 3 > 2 and waits for the next frame. With 0 it
        // waits after every file.
        if (++deleted > per_frame) {
            deleted = 0;
            co_await engine::EndOfFrame();
        }
    }
}

}  // namespace UpdateSystem
