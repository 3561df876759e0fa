#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/lifetime/singleton.h"
#include "engine/base/bytes.h"
#include "engine/math/vector.h"

namespace SceneMap {

/// Which cells can be walked on, for every map whose grid has been read: the scripts ask about maps that
/// are not loaded. Edge cells do not count as walkable here.
class SceneGridConfig : public GameCore::Singleton<SceneGridConfig> {
public:
    static constexpr std::string_view cData = "config/scenegrids";

    /// "config/scenegrids/{0}/{0}_tile.bytes".
    static std::string GridFileName(const std::string& scene_name);

    /// The grid file of the map, which it also caches. None for a missing file, or for a name that would
    /// lead out of the grid folder.
    std::optional<engine::Bytes> GetGridData(const std::string& scene_name);
    void initGrid(const engine::Bytes& bytes, const std::string& scene_name);
    /// Loads the map's grid when it is not cached; false when there is none, or outside it.
    bool CanMove(const std::string& scene_name, int x, int z);
    /// The cell by the unit of the grid that is loaded, not of the named map.
    bool CanMove(const std::string& scene_name, engine::Vector3 position);
    void Clear() { cachedSceneGridDatas.clear(); }

private:
    struct Walkable {
        int columns = 0;
        int rows = 0;
        std::vector<std::uint8_t> cells;
    };

    std::unordered_map<std::string, Walkable> cachedSceneGridDatas;
};

}  // namespace SceneMap
