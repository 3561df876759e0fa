/*
 * Checks copies in the writable folder against the lists and deals with those that turn out
 * damaged. A report comes in as a file path through OnBundleDamaged or as a bundle name through
 * HealCopy, and both end in HealDamagedCopy, which drops the record and tries to put the package's
 * copy in place. m_healed remembers the outcome for each name.
 */
#include <filesystem>
#include <system_error>

#include "core/io/file_helper.h"
#include "core/io/game_path.h"
#include "engine/assets/bundles/bundle.h"
#include "engine/base/log.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "resources/bundles/asset_bundle_cache_manager.h"
#include "update/update_defines.h"
#include "update/update_manager.h"

// A copy in the writable folder that does not open or read counts as missing: its record goes, and the next
// decision fetches it again. Where the package holds the current release, the package's copy takes its place
// at once, so that the damaged one is never read again.

namespace UpdateSystem {
namespace {

using GameCore::GamePath;

/// Its name in the lists; none for a file outside the writable bundle folder.
std::optional<std::string> WritableBundleName(const engine::Path& file) {
    // Works on the text of the paths alone. With the folder /data/ab/, the file /data/ab/ui/a
    // gives "ui/a", while /data/x gives "../x", which lies outside and is turned down.
    const engine::Path folder = engine::Path(GamePath::WritableAssetBundlePath()).lexically_normal();
    const engine::Path relative = file.lexically_normal().lexically_relative(folder);
    const std::string name = relative.generic_string();
    if (relative.empty() || !engine::IsContainedPath(name)) {
        return std::nullopt;
    }
    return name;
}

}  // namespace

bool UpdateManager::IsWholeCopy(const AssetBundleInfo& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file.GetWritePath(), error);
    // A missing or unreadable file sets the error and is not whole. A listed size of 0 or less
    // means that none is known, so a file of any size passes.
    return !error && (file.fileSize <= 0 || size == static_cast<std::uintmax_t>(file.fileSize));
}

bool UpdateManager::IsWholeDataCopy(const std::string& name) {
    const engine::Handle<UpdateManager> self = Instance();
    const std::string path = GamePath::WritableAssetBundlePath() + name;
    if (!self || !engine::FileExists(path)) {
        // A missing copy is for the opening to find.
        return true;
    }
    // A record marks the copy as a download, to be judged by the server's list; without one it is
    // judged by the package's. A copy recorded at version 5 while the server lists 7 has nothing
    // to be compared with, and passes.
    const AssetBundleInfo* expected = nullptr;
    if (const auto record = self->LocalVersion().find(name); record != self->LocalVersion().end()) {
        const AssetBundleInfo* listed = self->m_ServerAssetBundleListExternal.Find(name);
        // The list knows only its newest release of the file.
        expected = listed && listed->version == record->second.version ? listed : nullptr;
    } else {
        expected = self->m_ServerAssetBundleListInternal.Find(name);
    }
    if (!expected) {
        return true;
    }
    const engine::Bytes bytes = engine::ReadFile(path);
    const auto size = static_cast<std::int64_t>(bytes.size());
    // A listed CRC of 0 means that none is known, and then the size alone decides.
    const bool whole =
        size == expected->fileSize && (expected->crc == 0 || engine::Crc32(bytes) == expected->crc);
    if (!whole) {
        engine::LogWarning(
            "the bundle {0} is not the one that its list gives: {1} bytes where the list says {2}, "
            "or another CRC-32",
            path, size, expected->fileSize);
    }
    return whole;
}

void UpdateManager::OnBundleDamaged(const engine::Path& file) {
    if (const std::optional<std::string> name = WritableBundleName(file)) {
        HealDamagedCopy(*name);
    }
}

bool UpdateManager::HealCopy(const std::string& name) {
    const engine::Handle<UpdateManager> self = Instance();
    return self && self->HealDamagedCopy(name);
}

bool UpdateManager::HealDamagedCopy(const std::string& name) {
    // A repeated report gets the first answer and touches neither the records nor the disk.
    if (const auto healed = m_healed.find(name); healed != m_healed.end()) {
        return healed->second;
    }
    if (const auto cache = AssetBundleBuilder::AssetBundleCacheManager::Instance()) {
        cache->ForgetSearchPath(name);
    }
    // Without the record, GetLocalFile can only offer the package's copy, so a newer release on
    // the server is selected for download again.
    if (LocalVersion().contains(name)) {
        RemoveLocalVersionFileRecord(name);
    }

    const AssetBundleInfo* packaged = m_ServerAssetBundleListInternal.Find(name);
    const AssetBundleInfo* listed = m_ServerAssetBundleListExternal.Find(name);
    // The package at 12 is current against a server entry at 12, or when the server does not list
    // the bundle; against 13 it is outdated, and restoring it would bring back an old release.
    // Bundles of other groups are not restored from the package.
    const bool package_is_current = packaged && packaged->group == UpdateDefines::BASE_GROUP &&
                                    (!listed || packaged->version >= listed->version);
    const std::string writable = GamePath::WritableAssetBundlePath() + name;
    bool restored = false;
    if (package_is_current) {
        // The bytes are checked before they are saved, so a bad packaged copy never gets written.
        // A failure in reading, checking or saving leaves `restored` false, and the bundle then
        // counts as missing.
        restored = engine::Guarded([&] {
            const engine::Bytes bytes = engine::ReadFile(GamePath::StreamingAssetsAssetBundlePath() + name);
            const auto size = static_cast<std::int64_t>(bytes.size());
            const std::int64_t crc = engine::Crc32(bytes);
            if (size != packaged->fileSize || (packaged->crc != 0 && crc != packaged->crc)) {
                throw engine::IoError(
                    "the package's copy of {0} is damaged too: {1} bytes with the CRC-32 {2}, "
                    "where its list says {3} bytes with {4}",
                    name, size, crc, packaged->fileSize, packaged->crc);
            }
            GameCore::FileHelper::SaveBytes(writable, bytes);
        });
    }
    if (restored) {
        engine::LogWarning("the bundle {0} is damaged: the package's copy takes its place", writable);
    } else {
        engine::LogWarning("the bundle {0} is damaged: it counts as missing, and is fetched again", writable);
    }
    m_healed[name] = restored;
    return restored;
}

}  // namespace UpdateSystem
