// The map files that a download brings: the walk grid, the map configuration, the scene-editor data, the area
// regions, the teleport routes, the object paths and the baked navigation mesh. The first byte picks the
// reader, the rest is the file. A damaged file raises or is refused; whatever a reader accepts must answer
// the queries that a loaded map asks of it, and the scene-editor data must write out what reads back the
// same.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

#include "core/io/raw_file.h"
#include "engine/assets/kinds/text_asset.h"
#include "engine/base/log.h"
#include "engine/nav/nav_mesh_format.h"
#include "engine/nav/navigation.h"
#include "fuzz/fuzz_input.h"
#include "scene/areas/area_region.h"
#include "scene/editor/se_scene_data.h"
#include "scene/grid/grid_map.h"
#include "scene/loading/map_config.h"
#include "scene/routes/path_infomation.h"
#include "scene/routes/teleport_model.h"
#include "support/game/record_bytes.h"

namespace {

using support::Written;

enum class Reader : std::uint8_t { Grid, MapConfig, SceneData, AreaRegions, Routes, Paths, NavMesh, Count };

ConfigData::RawFile FileOf(const engine::Bytes& bytes) {
    ConfigData::RawFile file;
    file.ReadFromBytes(bytes);
    return file;
}

/// Data read from what it wrote writes the same again; with `exact` false only the same number of bytes, for
/// data whose rotations pass through a quaternion.
template <class Data>
void CheckRoundTrip(const Data& data, bool exact) {
    const engine::Bytes first = Written(data);
    const engine::Bytes second = Written(*Data::LoadFromBytes(engine::TextAsset(first)));
    if (exact ? second != first : second.size() != first.size()) {
        std::abort();
    }
}

void AskTheGrid(const engine::Bytes& bytes) {
    AStarPathFinder::GridMap& map = AStarPathFinder::GridMap::Instance();
    map.initAStar(&bytes);
    const float width = static_cast<float>(map.GridMapWidth()) * map.gridUnit();
    const float height = static_cast<float>(map.GridMapHeight()) * map.gridUnit();
    const engine::Vector3 places[] = {{0, 0, 0},
                                      {width / 2, 0, height / 2},
                                      {width - 0.5f, 0, height - 0.5f},
                                      {-1, 0, -1},
                                      {width + 1, 0, height + 1}};
    for (const engine::Vector3& place : places) {
        float y = 0;
        (void)map.DetectGround(place.x, place.z, y);
        (void)map.GetAstarGridArea(place);
        (void)map.GetAstarGridEvent(place);
        (void)map.IsEdgeWithBound(place);
        (void)map.CheckSameArea(place, places[1]);
        engine::Vector3 target = place;
        map.FixTargetPosition(places[1], target);
    }
}

void AskTheRegions(const engine::Bytes& bytes) {
    const auto data = SceneEditor::SEAreaRegionData::LoadFromBytes(engine::TextAsset(bytes));
    CheckRoundTrip(*data, true);
    SceneMap::AreaRegion regions(*data);
    const int width = regions.Width();
    const int height = regions.Height();
    for (const int x : {-1, 0, width / 2, width - 1, width}) {
        for (const int y : {-1, 0, height / 2, height - 1, height}) {
            (void)regions.GetRegionIdx(x, y);
        }
    }
    const engine::Vector2 triangle[] = {
        {0, 0}, {static_cast<float>(width), 0}, {0, static_cast<float>(height)}};
    (void)regions.Fill(triangle, 9);
}

void AskTheRoutes(const engine::Bytes& bytes) {
    ConfigData::RawFile file = FileOf(bytes);
    std::vector<SceneMap::AutoSearchPathData> rows;
    // The rows before the damage stay, as they do in the game.
    engine::Guarded([&] { SceneMap::TeleportModel::ReadRows(file, rows); });
    SceneMap::TeleportModel& model = SceneMap::TeleportModel::Instance();
    model.SetPathData(rows);
    for (const SceneMap::AutoSearchPathData& row : rows) {
        (void)model.FindTeleport_Impl(row.srcSceneID, row.dstSceneID, row.srcAreaID, row.dstAreaID);
    }
}

void AskTheNavMesh(const engine::Bytes& bytes) {
    engine::NavMeshData mesh(bytes);
    engine::nav_format::Header header;
    std::memcpy(&header, bytes.data(), sizeof header);
    const float tile = static_cast<float>(header.tile_size) * header.cell_size;
    const engine::Vector3 origin(header.origin[0], header.origin[1], header.origin[2]);
    const engine::Vector3 far = origin + engine::Vector3(tile * static_cast<float>(header.tiles_x), 0,
                                                         tile * static_cast<float>(header.tiles_z));
    const engine::Vector3 middle = (origin + far) / 2.0f;
    const auto ask = [&] {
        engine::NavMeshPath path;
        engine::NavMeshHit hit;
        (void)mesh.CalculatePath(origin, far, -1, path);
        (void)mesh.CalculatePath(middle, far, -1, path);
        (void)mesh.Raycast(origin, far, -1, hit);
        (void)mesh.SamplePosition(middle, tile, -1, hit);
        (void)mesh.FindClosestEdge(middle, -1, hit);
    };
    ask();
    // A box over the middle and a turned one at the corner carve every tile that they touch, and their
    // removal builds them again.
    mesh.SetObstacle(1, {.center = middle, .half_extents = engine::Vector3(tile / 2, tile, tile / 2)});
    mesh.SetObstacle(2, {.center = origin, .half_extents = engine::Vector3(tile, tile, tile / 4), .yaw = 30});
    mesh.Update();
    ask();
    mesh.RemoveObstacle(1);
    mesh.RemoveObstacle(2);
    mesh.Update();
    ask();
}

void Read(Reader reader, const engine::Bytes& bytes) {
    switch (reader) {
        case Reader::Grid:
            AskTheGrid(bytes);
            break;
        case Reader::MapConfig: {
            ConfigData::RawFile file = FileOf(bytes);
            SceneMap::MapConfig config;
            (void)config.Read(file);
            break;
        }
        case Reader::SceneData:
            CheckRoundTrip(*SceneEditor::SESceneData::LoadFromBytes(engine::TextAsset(bytes)), false);
            break;
        case Reader::AreaRegions:
            AskTheRegions(bytes);
            break;
        case Reader::Routes:
            AskTheRoutes(bytes);
            break;
        case Reader::Paths: {
            ConfigData::RawFile file = FileOf(bytes);
            (void)SceneMap::PathInfomation::ReadPaths(file);
            break;
        }
        case Reader::NavMesh:
            AskTheNavMesh(bytes);
            break;
        case Reader::Count:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto picked = fuzz::Pick(data, size);
    if (!picked) {
        return 0;
    }
    const auto reader = static_cast<Reader>(picked->pick % static_cast<std::uint8_t>(Reader::Count));
    // A clear error is what damaged data should give.
    engine::Guarded([&] { Read(reader, engine::Bytes(picked->rest.begin(), picked->rest.end())); });
    return 0;
}
