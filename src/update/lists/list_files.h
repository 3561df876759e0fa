#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "update/lists/asset_bundle_info.h"

// The two list files; docs/publishing.md has their layout. A writer replaces its file in one step.

namespace UpdateSystem {

/// By bundle path.
using LocalVersions = std::map<std::string, FileAssetInfo>;

/// Raises for a list that is cut short or malformed, or names a path twice or one that is not allowed.
AssetBundleInfoList ReadAssetbundleInfoList(engine::ByteView bytes);
void SaveAssetbundleInfoList(const std::string& path, const AssetBundleInfoList& list);

/// A missing file is an empty table. A damaged one is logged and gives false, with the records in front of
/// the damage.
bool LoadLocalVersionFile(const std::string& path, LocalVersions& records);
void SaveLocalVersionFile(const std::string& path, const LocalVersions& records);
/// What SaveLocalVersionFile writes. Leaves its JSON dump beside `path`, as a save does.
engine::Bytes LocalVersionFileBytes(const std::string& path, const LocalVersions& records);

/// Writes the list for people to read, if UpdateDefines::IsSaveAsJson is on.
void DumpAsJson(const std::string& path, const AssetBundleInfoList& list);

}  // namespace UpdateSystem
