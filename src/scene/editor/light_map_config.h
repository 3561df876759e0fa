#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace ConfigData {
class RawFile;
}

namespace SceneMap {

struct LightMapConfig {
    std::int32_t lightmapIndex = 0;
    engine::Vector4 lightmapScaleOffset{0};

    void Read(ConfigData::RawFile& file);
    void Write(ConfigData::RawFile& file) const;
};

/// Authoring data: a light map picture and its bundle.
struct LightMapImageConfig {
    std::int32_t index = 0;
    std::string templateName;
    std::string assetBundleName;

    void Read(ConfigData::RawFile& file);
    void Write(ConfigData::RawFile& file) const;
};

/// Authoring data: the light maps and the fog of a map.
struct GlobalSettingConfig {
    std::optional<std::vector<LightMapImageConfig>> lightMaps;
    std::int32_t fog_mode = 0;
    float fog_start_distance = 0;
    float fog_end_distanec = 0;

    void Init() { lightMaps.emplace(); }
    void Read(ConfigData::RawFile& file);
    void Write(ConfigData::RawFile& file) const;
};

}  // namespace SceneMap
