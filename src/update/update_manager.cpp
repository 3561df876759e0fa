/*
 * Keeps the package's file list, the server's file list and the record of what lies in the
 * writable folder, and compares them to decide where a file is read from and whether it must be
 * downloaded first. `Initialize` fills all three, and the lookups depend on that. `GetLocalFile`
 * and `GetServerFile` feed `CheckDownload`, on which `LocateBundle` builds, and `FetchBundle`
 * passes a listed file to the loader. `UpdateLocalFileVersion` then records a new copy, which
 * changes the answer of the next lookup.
 */
#include "update/update_manager.h"

#include "core/io/file_helper.h"
#include "core/io/game_path.h"
#include "core/settings/app_data_model.h"
#include "engine/assets/bundles/bundle.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/scene/types/type.h"
#include "resources/bundles/asset_bundle_cache_manager.h"
#include "update/download/www_request.h"
#include "update/update_defines.h"
#include "update/update_ui.h"

namespace UpdateSystem {
namespace {

using AssetBundleBuilder::AssetBundleCacheManager;
using AssetBundleBuilder::BundleStore;
using GameCore::AppDataModel;
using GameCore::FileHelper;
using GameCore::GamePath;

/// Room for a million entries. An endless answer must not fill the memory.
constexpr std::int64_t kLongestList = 128 << 20;
// Goes to the list callback together with an error, when there is no version to report.
constexpr int kNoVersion = -1;

}  // namespace

REGISTER_CLASS(UpdateManager, engine::Component);

// The cache manager learns of this object here and not in `Initialize`, so it can hold the updater
// before any list has been read.
void UpdateManager::DidWake() {
    SharedSingletonBehaviour::DidWake();
    AssetBundleCacheManager::SetUpdater(this);
    engine::Bundle::Damaged().Add({this, &UpdateManager::OnBundleDamaged});
}

std::string UpdateManager::AbsoluteServerABInfoFileInternal() {
    return GamePath::StreamingAssetsAssetBundleURL() + UpdateDefines::server_filename;
}

std::string UpdateManager::AbsoluteServerABInfoFileExternal() {
    return GamePath::WritableAssetBundlePath() + UpdateDefines::server_filename;
}

std::string UpdateManager::AbsoluteLocalABInfoFile() {
    return GamePath::WritableAssetBundlePath() + UpdateDefines::local_filename;
}

// The order matters: the external list may fall back on a copy of the internal one, which must
// therefore be read first. A failure there is thrown and ends the routine.
engine::Routine UpdateManager::Initialize() {
    co_await ReadResourceInfoListInternal(false);
    co_await ReadResourceInfoListExternal();
    // An installation may have changed the folder since the records were last read.
    m_LocalVersion.reset();
    // Called for its effect alone: after the reset it reads the records from the file again.
    LocalVersion();
    // "a.ab,b.ab" gives two names. A missing setting is treated like an empty one.
    m_rebootAssetBundleList =
        engine::Split(AppDataModel::AppConfig_GetString("reboot_bundles").value_or(""), ",");
    mIsNeedReboot = false;
}

// A failure is both shown to the player and thrown, because nothing can stand in for the packaged
// list.
engine::Routine UpdateManager::ReadResourceInfoListInternal(bool copy_to_external) {
    engine::RequestOptions options;
    options.url = AbsoluteServerABInfoFileInternal();
    const auto request = engine::WebRequest::Send(std::move(options));
    co_await request;

    engine::OptionalText error = request->TransportError();
    // Settled before the list is parsed: a failed request is shown as an error, and whatever goes
    // wrong inside the `try` as an exception.
    const engine::LogLevel error_level = error ? engine::LogLevel::Error : engine::LogLevel::Exception;
    if (!error) {
        try {
            engine::Log("ReadResourceInfoListInternal");
            m_ServerAssetBundleListInternal = ReadAssetbundleInfoList(request->Body());
            if (copy_to_external) {
                WriteExternalAssetbundleInfoList(request->Body(), m_ServerAssetBundleListExternal);
            }
        } catch (const std::exception& failure) {
            error = failure.what();
        }
    }
    if (error) {
        ShowUpdateErrorBox(*error, error_level);
        throw engine::IoError("ReadResourceInfoListInternal error->{0}", error);
    }
}

// A missing writable list and an unreadable one end alike, with the packaged list in its place.
engine::Routine UpdateManager::ReadResourceInfoListExternal() {
    if (!TryReadWritableList()) {
        MemoryCopy_ServerAssetBundleListExternal_from_Internal();
        co_await engine::NextFrame();
    }
    DumpAsJson(AbsoluteServerABInfoFileExternal() + ".ReadResourceInfoListExternal.json",
               m_ServerAssetBundleListExternal);
}

void UpdateManager::MemoryCopy_ServerAssetBundleListExternal_from_Internal() {
    // A copy, so a list that is downloaded later replaces the external one and leaves the packaged
    // one as it was.
    m_ServerAssetBundleListExternal = m_ServerAssetBundleListInternal;
    // The scripts read this.
    AppDataModel::SetVersionJsonByKey(AppDataModel::INSTALL_FLAG_KEY, 1);
}

// Returns false both when there is no file and when it cannot be read. The assignment happens only
// after the parse has succeeded, so a failure leaves the list in memory unchanged.
bool UpdateManager::TryReadWritableList() {
    const std::string path = AbsoluteServerABInfoFileExternal();
    if (!engine::FileExists(path)) {
        return false;
    }
    engine::Log("ReadResourceInfoListExternal");
    if (engine::Guarded(
            [&] { m_ServerAssetBundleListExternal = ReadAssetbundleInfoList(engine::ReadFile(path)); })) {
        return true;
    }
    engine::LogError("ReadResourceInfoListExternal Failed try to load from Internal");
    // Otherwise the next start would stumble over the same file again.
    FileHelper::DelFile(path);
    return false;
}

// The file gets the bytes exactly as they came. `current` is used for the JSON dump alone.
void UpdateManager::WriteExternalAssetbundleInfoList(engine::ByteView bytes,
                                                     const AssetBundleInfoList& current) {
    const std::string path = AbsoluteServerABInfoFileExternal();
    FileHelper::SaveBytes(path, bytes);
    DumpAsJson(path + ".External.WriteAssetbundleInfoListBytes.json", current);
}

void UpdateManager::DownloadFileListManifest(std::string url, ListCallback callback) {
    // The routine outlives this call, so it owns the URL and the callback.
    StartRoutine(DownloadList(std::move(url), std::move(callback)));
}

engine::Routine UpdateManager::DownloadList(std::string url, ListCallback callback) {
    engine::RequestOptions options;
    options.url = std::move(url);
    options.timeout_seconds = UpdateDefines::downloadAssetbundleTimeout;
    options.max_body_bytes = kLongestList;
    const auto request = engine::WebRequest::Send(std::move(options));
    co_await request;

    engine::OptionalText error;
    if (UpdateDefines::IsWebRequestFinishOK(*request, error)) {
        try {
            engine::Log("OnDownloadFileListManifest");
            // Parsing comes before saving, so bytes that are not a valid list throw here and
            // replace neither the file nor the list in memory.
            AssetBundleInfoList list = ReadAssetbundleInfoList(request->Body());
            WriteExternalAssetbundleInfoList(request->Body(), list);
            m_ServerAssetBundleListExternal = std::move(list);
            // Inside the try, so that a script whose own handling fails hears of that too.
            callback.CallIfSet(std::nullopt, m_ServerAssetBundleListExternal.TopVersion());
        } catch (const std::exception& failure) {
            error = failure.what();
        }
    }
    // If the callback itself threw after a good download, it is called a second time here, with -1
    // as the version, although the new list is already in use.
    if (error) {
        callback.CallIfSet(error, kNoVersion);
    }
}

// Whether `pairs` is present decides between POST and GET, so an empty list still makes a POST.
void UpdateManager::DownloadCDNData(std::string url, const std::optional<std::vector<std::string>>& pairs,
                                    CDNDataCallback callback) {
    // `WWWRequest` reports the text first and the error second, and the script's callback expects
    // them the other way round.
    const auto answer = [callback](const engine::OptionalText& text, const engine::OptionalText& error) {
        callback.CallIfSet(error, text);
    };
    if (pairs) {
        WWWRequest::Instance()->HttpPostRequest(std::move(url), FieldsFromPairs(*pairs), answer);
    } else {
        WWWRequest::Instance()->HttpGetRequest(std::move(url), answer);
    }
}

// A record in the writable folder wins over the package, whatever their versions: with 7 recorded
// and 5 packaged, the answer is 7 in the writable path. The packaged list also names files of
// other groups, which do not ship with the game, so only those of `BASE_GROUP` count as present.
// `file` and `location` are set in every case.
bool UpdateManager::GetLocalFile(const std::string& path, FileAssetInfo& file, eFileLocation& location) {
    const AssetBundleInfo* packaged = m_ServerAssetBundleListInternal.Find(path);
    if (const auto record = LocalVersion().find(path); record != LocalVersion().end()) {
        file = record->second;
        location = eFileLocation::eWritablePath;
    } else if (packaged && packaged->group == UpdateDefines::BASE_GROUP) {
        file = {packaged->version, packaged->group};
        location = eFileLocation::eStreamingAsset;
    } else {
        file = {};
        location = eFileLocation::eNone;
    }
    return location != eFileLocation::eNone;
}

// An unlisted path resets `file`, so the caller never sees values from an earlier lookup.
bool UpdateManager::GetServerFile(const std::string& path, AssetBundleInfo& file) const {
    const AssetBundleInfo* listed = m_ServerAssetBundleListExternal.Find(path);
    file = listed ? *listed : AssetBundleInfo();
    return listed != nullptr;
}

// True when the file is not on the device or is older than the server's: local 5 against server 7
// needs a download, while 7 against 7 or 6 does not. `location` tells where the local copy is,
// even when that copy is outdated. A file that the server does not list throws, even if it is on
// the device.
bool UpdateManager::CheckDownload(const std::string& path, eFileLocation& location,
                                  AssetBundleInfo& server_file) {
    FileAssetInfo local;
    const bool on_device = GetLocalFile(path, local, location);
    if (!GetServerFile(path, server_file)) {
        if (on_device) {
            throw engine::KeyError(
                "AssetBundleCacheManager:SearchAssetbundleURL no file found {0} on serverlist", path);
        }
        throw engine::KeyError("AssetBundleCacheManager:SearchAssetbundleURL no file found {0}", path);
    }
    return !on_device || local.version < server_file.version;
}

// Version 12 of "ui/menu.ab" is found under "12/ui/menu.ab" below the base, so every version has a
// URL of its own.
std::string UpdateManager::MakeDownloadURL(const AssetBundleInfo& file) const {
    return engine::Format("{0}/{1}/{2}", m_CDNURL, file.version, file.filePath);
}

engine::OptionalText UpdateManager::GetDownloadURL(const std::string& name) {
    const AssetBundleInfo* file = m_ServerAssetBundleListExternal.Find(name);
    return file ? engine::OptionalText(MakeDownloadURL(*file)) : std::nullopt;
}

// In MiB, so 1572864 bytes give 1.5. An unlisted file gives 0.
float UpdateManager::GetFileSize(const std::string& path) const {
    const AssetBundleInfo* file = m_ServerAssetBundleListExternal.Find(path);
    return file ? ToMebibytes(file->fileSize) : 0;
}

BundleStore UpdateManager::LocateBundle(const std::string& name) {
    eFileLocation location{};
    AssetBundleInfo file;
    if (CheckDownload(name, location, file)) {
        return BundleStore::Server;
    }
    // Without a need to download, the file is on the device, so `eNone` cannot occur here and
    // whatever is not in the package is in the writable folder.
    return location == eFileLocation::eStreamingAsset ? BundleStore::Package : BundleStore::WritableFolder;
}

// The name must be on the server's list, since `Find` has no entry to give for any other. `done`
// hears only of the error.
void UpdateManager::FetchBundle(const std::string& name, int priority, bool check_crc,
                                DownloadCallback done) {
    WWWLoader::Instance()->StartDownload(
        engine::Require(m_ServerAssetBundleListExternal.Find(name)),
        engine::Narrow<DownloadPriority>(priority), check_crc,
        [done](const engine::OptionalText& error, const AssetBundleInfo&) { done.CallIfSet(error); });
}

// Reads the file on first use and after a reset. Waiting saves are flushed first, or an older
// state would be read back. Since `Initialize` resets the table, a reference to it must not be
// kept across that call.
LocalVersions& UpdateManager::LocalVersion() {
    if (!m_LocalVersion) {
        m_localVersionWriter.Flush();
        if (!LoadLocalVersionFile(AbsoluteLocalABInfoFile(), m_LocalVersion.emplace())) {
            CreateLocalVersionFile();
        }
    }
    return *m_LocalVersion;
}

void UpdateManager::SaveLocalVersion() {
    const std::string path = AbsoluteLocalABInfoFile();
    m_localVersionWriter.SaveNow(path, LocalVersionFileBytes(path, LocalVersion()));
}

void UpdateManager::CreateLocalVersionFile() {
    // Must come before the save, which reaches the table through `LocalVersion()` and would start
    // another load if there were none. It also discards whatever a failed load left behind.
    m_LocalVersion = LocalVersions();
    SaveLocalVersion();
}

std::shared_ptr<const LocalVersionWriter::Save> UpdateManager::UpdateLocalFileVersion(
    const AssetBundleInfo& file) {
    // The record changes before the cache is told of the file, so a lookup made from there already
    // finds the new version.
    LocalVersion()[file.filePath] = {file.version, file.group};
    m_healed.erase(file.filePath);
    UpdateDefines::WriteUpdateLog("update local file version {0} = {1} loc = {2} group = {3}", file.filePath,
                                  file.version, LocationName(eFileLocation::eWritablePath), file.group);
    const std::string path = AbsoluteLocalABInfoFile();
    // The bytes are built here from the whole table, so later changes to it do not affect this
    // save. The caller gets the save to follow its outcome.
    auto saved = m_localVersionWriter.SaveSoon(path, LocalVersionFileBytes(path, LocalVersion()));
    if (const auto cache = AssetBundleCacheManager::Instance()) {
        cache->SetAssetbundleSearchPath(file.filePath);
    }
    return saved;
}

// The server's list only supplies the version for the log, and the record goes whether or not the
// file is listed. Afterwards only a packaged copy in `BASE_GROUP` still counts as being on the
// device.
void UpdateManager::RemoveLocalVersionFileRecord(const std::string& name) {
    if (const AssetBundleInfo* file = m_ServerAssetBundleListExternal.Find(name)) {
        UpdateDefines::WriteUpdateLog("remove local file version {0} = {1} loc = {2}", name, file->version,
                                      LocationName(eFileLocation::eStreamingAsset));
    } else {
        UpdateDefines::WriteUpdateLog("remove local file version {0} missing", name);
    }
    LocalVersion().erase(name);
    SaveLocalVersion();
}

// Only the records go, while the files stay on disk. `CheckDownload` then asks for the group's
// files again, except for those of `BASE_GROUP` whose packaged version is recent enough.
void UpdateManager::RevertLocalVersionFile(int group_id) {
    std::erase_if(LocalVersion(), [group_id](const auto& record) { return record.second.group == group_id; });
    SaveLocalVersion();
}

}  // namespace UpdateSystem
