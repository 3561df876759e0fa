/*
 * Reads and writes a map configuration as a flat sequence: the version, five strings, four
 * integers and two more strings. Nothing in it names a field, so Read and Write must keep exactly
 * the same order.
 */
#include "scene/loading/map_config.h"

#include "core/io/raw_file.h"
#include "engine/base/log.h"

namespace SceneMap {

bool MapConfig::Read(ConfigData::RawFile& file) {
    const std::int32_t version = file.ReadInt();
    if (version != FileVersion) {
        engine::LogError("File version not match {0} {1} {2}", version, FileVersion, file.FileName());
        return false;
    }
    id = file.ReadString();
    name = file.ReadString();
    assetBundleName = file.ReadString();
    navConfig = file.ReadString();
    navConfigAssetBundleName = file.ReadString();
    // These integers and the two strings after them are read only to move on to the end of the
    // file, which the check below expects.
    for (int i = 0; i < 4; ++i) {
        file.ReadInt();
    }
    file.ReadString();
    file.ReadString();
    if (!file.EndOfFile()) {
        engine::LogError("RawFile error {0}", file.FileName());
    }
    return true;
}

void MapConfig::Write(ConfigData::RawFile& file) const {
    file.WriteInt(FileVersion);
    file.WriteString(id);
    file.WriteString(name);
    file.WriteString(assetBundleName);
    file.WriteString(navConfig);
    file.WriteString(navConfigAssetBundleName);
    // Fills the slots that Read drops, so that a written file has the length Read expects.
    for (int i = 0; i < 4; ++i) {
        file.WriteInt(0);
    }
    file.WriteString("");
    file.WriteString("");
}

}  // namespace SceneMap
