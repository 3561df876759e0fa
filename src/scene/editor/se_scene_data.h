#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/handle.h"
#include "engine/base/object.h"
#include "engine/base/ordered_map.h"
#include "engine/math/vector.h"

namespace ConfigData {
class RawFile;
}
namespace engine {
class TextAsset;
}
namespace SceneMap {
class SceneObjConfig;
}

namespace SceneEditor {

class SETriggerRectData;

struct SEWayPointEdgeData {
    std::int32_t type = 0;
    std::int32_t nextID = 0;
    std::int32_t distance = 0;

    void Read(ConfigData::RawFile& file);
    void Write(ConfigData::RawFile& file) const;
};

struct SEWayPointData {
    std::int32_t id = 0;
    std::vector<SEWayPointEdgeData> edges;

    void Read(ConfigData::RawFile& file);
    void Write(ConfigData::RawFile& file) const;
};

using SceneObjList = std::vector<engine::Shared<SceneMap::SceneObjConfig>>;

/// A map's scene-editor data: its streamed objects, trigger rectangles, way points and the bundles of its
/// client triggers and selective obstacles. Maps keep the order of the file.
class SESceneData : public engine::Object {
public:
    static constexpr std::int32_t FileVersion = 0;

    std::int32_t sceneID = 0;
    std::string sceneName;
    float gridUnit = 1;
    std::int32_t maxTriggerID = 0;
    engine::OrderedMap<std::int32_t, SEWayPointData> wayPoints;
    engine::OrderedMap<std::int32_t, engine::Shared<SETriggerRectData>> triggetRects;
    std::string clientTriggerAssetbundleName;
    SceneObjList SceneEffectList;
    SceneObjList SceneChunkList;
    SceneObjList SceneAudioList;
    std::string selectiveObstacleAssetbundleName;

    /// Raises IoError when the data ends early, KeyError for a key that is there twice.
    static engine::Shared<SESceneData> LoadFromBytes(const engine::TextAsset& asset);
    /// As created when the file cannot be read.
    static engine::Shared<SESceneData> LoadFromFile(const std::string& full_path);

    /// A wrong version logs an error and reads nothing more.
    void Read(ConfigData::RawFile& file);
    void Write(ConfigData::RawFile& file) const;
    void SaveToFile(const std::string& full_path);
};

/// The region index of each cell of a map, as the scene editor exported it.
class SEAreaRegionData : public engine::Object {
public:
    /// The version that the last file read had, which the writer writes.
    static inline std::int32_t FileVersion = 0;

    std::int32_t sceneID = 0;
    std::string sceneName;
    std::int32_t sceneWidth = 0;
    std::int32_t sceneHeight = 0;
    /// Cell (x, y) at x + y * sceneWidth.
    std::vector<std::int32_t> regionIdxs;

    static engine::Shared<SEAreaRegionData> LoadFromBytes(const engine::TextAsset& asset);
    static engine::Shared<SEAreaRegionData> LoadFromFile(const std::string& full_path);

    /// Raises IoError for a size that is negative or more than the data holds.
    void Read(ConfigData::RawFile& file);
    void Write(ConfigData::RawFile& file) const;
    void SaveToFile(const std::string& full_path) const;
    /// Paints the cells of the polygon with the region index, as the map's region grid does.
    bool Fill(std::span<const engine::Vector2> points, int idx);
};

}  // namespace SceneEditor
