/*
 * Reads and writes light map and fog settings as raw fields in a fixed order. GlobalSettingConfig
 * puts a count before its entries and lets each entry handle its own fields. Every Read must take
 * the fields in the order of its Write, since nothing in the data marks them.
 */
#include "scene/editor/light_map_config.h"

#include "scene/editor/raw_values.h"

namespace SceneMap {

void LightMapConfig::Read(ConfigData::RawFile& file) {
    lightmapIndex = file.ReadInt();
    for (int i = 0; i < 4; ++i) {
        lightmapScaleOffset[i] = file.ReadFloat();
    }
}

void LightMapConfig::Write(ConfigData::RawFile& file) const {
    file.WriteInt(lightmapIndex);
    for (int i = 0; i < 4; ++i) {
        file.WriteFloat(lightmapScaleOffset[i]);
    }
}

void LightMapImageConfig::Read(ConfigData::RawFile& file) {
    index = file.ReadInt();
    templateName = file.ReadString();
    assetBundleName = file.ReadString();
}

void LightMapImageConfig::Write(ConfigData::RawFile& file) const {
    file.WriteInt(index);
    file.WriteString(templateName);
    file.WriteString(assetBundleName);
}

void GlobalSettingConfig::Read(ConfigData::RawFile& file) {
    // An entry takes at least its index and two empty names.
    const int count = SceneEditor::ReadListCount(file, 8);
    // A count of zero or less leaves lightMaps as it was, which in a new config means absent.
    if (count > 0) {
        // Replaces an earlier list and creates all entries at once, to be read in place; the size
        // was checked against the file beforehand.
        lightMaps.emplace(static_cast<std::size_t>(count));
        for (LightMapImageConfig& entry : *lightMaps) {
            entry.Read(file);
        }
    }
    fog_mode = file.ReadInt();
    fog_start_distance = file.ReadFloat();
    fog_end_distanec = file.ReadFloat();
}

void GlobalSettingConfig::Write(ConfigData::RawFile& file) const {
    // An absent list and an empty one both write 0, so an empty list comes back as absent in a new
    // config.
    file.WriteInt(lightMaps ? static_cast<std::int32_t>(lightMaps->size()) : 0);
    if (lightMaps) {
        for (const LightMapImageConfig& entry : *lightMaps) {
            entry.Write(file);
        }
    }
    file.WriteInt(fog_mode);
    file.WriteFloat(fog_start_distance);
    file.WriteFloat(fog_end_distanec);
}

}  // namespace SceneMap
