/*
 * Builds a server list entry by entry, refusing bad ones, and looks entries up by path through an
 * index of positions.
 */
#include "update/lists/asset_bundle_info.h"

#include <algorithm>

#include "core/io/game_path.h"
#include "engine/base/error.h"
#include "engine/io/files.h"

namespace UpdateSystem {

const char* LocationName(eFileLocation location) {
    switch (location) {
        case eFileLocation::eNone:
            return "eNone";
        case eFileLocation::eStreamingAsset:
            return "eStreamingAsset";
        case eFileLocation::eWritablePath:
            return "eWritablePath";
    }
    // Reached only by a value outside the enumeration, such as one cast from a number.
    return "?";
}

std::string AssetBundleInfo::GetWritePath() const {
    return GameCore::GamePath::WritableAssetBundlePath() + filePath;
}

void AssetBundleInfoList::Add(AssetBundleInfo entry) {
    RequireContainedPath(entry.filePath);
    if (entry.fileSize < 0 || entry.group < 0) {
        throw engine::FormatError("the bundle '{0}' has the size {1} and the group {2}", entry.filePath,
                                  entry.fileSize, entry.group);
    }
    // The index holds the position that the entry is about to take, 2 for the third one, and not a
    // pointer, because the vector moves its entries as it grows. A repeated path raises before the
    // list changes.
    if (!m_index.try_emplace(entry.filePath, m_entries.size()).second) {
        throw engine::KeyError("the bundle '{0}' is listed twice", entry.filePath);
    }
    m_top_version = std::max(m_top_version, entry.version);
    m_entries.push_back(std::move(entry));
}

// The pointer holds only until the next Add, which may move the entries.
const AssetBundleInfo* AssetBundleInfoList::Find(const std::string& path) const {
    const auto found = m_index.find(path);
    return found == m_index.end() ? nullptr : &m_entries[found->second];
}

void RequireContainedPath(const std::string& path) {
    if (!engine::IsContainedPath(path)) {
        throw engine::FormatError("the path '{0}' does not stay inside its folder", path);
    }
}

}  // namespace UpdateSystem
