#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace engine {
template <class T>
class Type;
}

namespace SceneMap {

// A map's ground effects, each list indexed by the ground-event value of its kind at a grid cell.

struct Ground_FogEffectConfig {
    static void Describe(engine::Type<Ground_FogEffectConfig>& type);
    std::int32_t ID = 0;
    float fogColor_r = 1;
    float fogColor_g = 1;
    float fogColor_b = 1;
    float fogColor_a = 1;
    float startDistance = 0;
    float endDistance = 0;
};

struct Ground_CameraEffectConfig {
    static void Describe(engine::Type<Ground_CameraEffectConfig>& type);
    std::int32_t ID = 0;
    std::int32_t effectID = 0;
    engine::Vector3 pos{0};
    engine::Vector3 angle{0};
};

struct Ground_RunEffectConfig {
    static void Describe(engine::Type<Ground_RunEffectConfig>& type);
    std::int32_t ID = 0;
    std::vector<std::int32_t> effectIds;
};

/// The background music, the ambient sound and the voice share one shape.
struct Ground_EnvirEffectConfig {
    static void Describe(engine::Type<Ground_EnvirEffectConfig>& type);
    std::int32_t ID = 0;
    std::int32_t effectID = 0;
};
using Ground_EnvirBGMEffectConfig = Ground_EnvirEffectConfig;
using Ground_EnvirSoundEffectConfig = Ground_EnvirEffectConfig;
using Ground_EnvirVoiceEffectConfig = Ground_EnvirEffectConfig;

template <class Record>
using GroundList = std::optional<std::vector<Record>>;

/// The six lists of a map, as a JSON object with the keys below.
struct GroundEventConfing {
    static void Describe(engine::Type<GroundEventConfing>& type);

    /// Raises FormatError for malformed text.
    static GroundEventConfing Parse(std::string_view text, std::string_view location);
    std::string ToJson() const;
    /// Authoring: writes the text to the file.
    void WriteToJson(const std::string& file_name) const;

    GroundList<Ground_FogEffectConfig> _Ground_FogEffectConfig;
    GroundList<Ground_CameraEffectConfig> _Ground_CameraEffectConfig;
    GroundList<Ground_RunEffectConfig> _Ground_RunEffectConfig;
    GroundList<Ground_EnvirBGMEffectConfig> _Ground_EnvirBGMEffectConfig;
    GroundList<Ground_EnvirSoundEffectConfig> _Ground_EnvirSoundEffectConfig;
    GroundList<Ground_EnvirVoiceEffectConfig> _Ground_EnvirVoiceEffectConfig;
};

}  // namespace SceneMap
