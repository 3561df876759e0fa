/*
 * Answers whether a cell of a named map can be walked on, from a cache of one byte per cell.
 * CanMove looks in the cache first; on a miss GetGridData reads the map's file and initGrid boils
 * it down to those bytes. An entry stays as first built until Clear, so a changed file is not seen
 * before then.
 */
#include "scene/grid/scene_grid_config.h"

#include "core/io/data_loader.h"
#include "core/io/game_path.h"
#include "core/io/raw_file.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/text/format.h"
#include "engine/base/text/text.h"
#include "scene/grid/a_star.h"
#include "scene/grid/as_node_info.h"
#include "scene/grid/grid_map.h"

namespace SceneMap {
namespace {

// Compares whole segments, so "a/../b" is refused while "a..b" passes. A backslash is refused
// outright, because the split knows only "/" and would not see a ".." between backslashes.
bool LeadsOut(const std::string& name) {
    for (const std::string& segment : engine::Split(name, "/")) {
        if (segment == "..") {
            return true;
        }
    }
    return name.find('\\') != std::string::npos;
}

}  // namespace

std::string SceneGridConfig::GridFileName(const std::string& scene_name) {
    return std::string(cData) + "/" + engine::Format("{0}/{1}_tile.bytes", scene_name, scene_name);
}

// Reads the file on every call, even for a cached map, since the caller wants the bytes and the
// cache holds only walk flags. A failed read caches nothing, so the next CanMove tries the file
// again.
std::optional<engine::Bytes> SceneGridConfig::GetGridData(const std::string& scene_name) {
    if (LeadsOut(scene_name)) {
        engine::LogError("no grid for the map \"{0}\"", scene_name);
        return std::nullopt;
    }
    engine::Bytes bytes;
    try {
        bytes =
            ConfigData::DataLoader::ReadData(GameCore::GamePath::WritablePath(), GridFileName(scene_name));
    } catch (const engine::IoError& error) {
        engine::LogError("{0}", error.what());
        return std::nullopt;
    }
    initGrid(bytes, scene_name);
    return bytes;
}

void SceneGridConfig::initGrid(const engine::Bytes& bytes, const std::string& scene_name) {
    if (cachedSceneGridDatas.contains(scene_name)) {
        return;
    }
    ConfigData::RawFile file;
    file.ReadFromBytes(bytes);
    AStarPathFinder::ASNodeInfoList list;
    list.Read(file);
    AStarPathFinder::AStar grid;
    // Nodes may come in any order, so a temporary A* grid sorts them into cells for the lookup by
    // x and z below.
    grid.initGrid(list);
    Walkable walkable{.columns = list.numCol, .rows = list.numRow, .cells = {}};
    walkable.cells.assign(static_cast<std::size_t>(list.numCol) * static_cast<std::size_t>(list.numRow), 0);
    for (int z = 0; z < list.numRow; ++z) {
        for (int x = 0; x < list.numCol; ++x) {
            const AStarPathFinder::ASNode* node = grid.NodeAt(x, z);
            constexpr int kBlocking =
                AStarPathFinder::ASNodeInfo::ClientCannotMove | AStarPathFinder::ASNodeInfo::Edge;
            // Cells are stored row by row: with 5 columns, x = 3 and z = 2 land at 2 * 5 + 3 = 13.
            // Either blocking bit makes the cell 0, as does a cell without a node; other bits of
            // prop have no say.
            walkable.cells[static_cast<std::size_t>(z) * static_cast<std::size_t>(list.numCol) +
                           static_cast<std::size_t>(x)] = node && (node->prop & kBlocking) == 0 ? 1 : 0;
        }
    }
    cachedSceneGridDatas.emplace(scene_name, std::move(walkable));
}

bool SceneGridConfig::CanMove(const std::string& scene_name, int x, int z) {
    auto at = cachedSceneGridDatas.find(scene_name);
    if (at == cachedSceneGridDatas.end()) {
        if (!GetGridData(scene_name)) {
            return false;
        }
        // The load adds the entry to the map, so the earlier end iterator has to be replaced by a
        // new search.
        at = cachedSceneGridDatas.find(scene_name);
        if (at == cachedSceneGridDatas.end()) {
            return false;
        }
    }
    const Walkable& walkable = at->second;
    // The bounds must be checked before the index is formed: with 5 columns, x = 5 and z = 0 would
    // read the first cell of the next row.
    if (x < 0 || z < 0 || x >= walkable.columns || z >= walkable.rows) {
        return false;
    }
    return walkable.cells[static_cast<std::size_t>(z) * static_cast<std::size_t>(walkable.columns) +
                          static_cast<std::size_t>(x)] == 1;
}

bool SceneGridConfig::CanMove(const std::string& scene_name, engine::Vector3 position) {
    int x = 0;
    int z = 0;
    AStarPathFinder::GridMap::Instance().transVector3ToIndex(position, x, z);
    return CanMove(scene_name, x, z);
}

}  // namespace SceneMap
