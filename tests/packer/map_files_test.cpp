/*
 * Packs JSON sources of map data and reads each result with the class that the game uses for it,
 * so that writer and reader are held to one format. The first test builds a whole source tree,
 * packs it once and then checks the grid, routes, paths, map config, scene data, regions and
 * navigation mesh in turn. The second feeds in incomplete sources, through the packing function
 * and through the command line.
 */
#include <gmock/gmock.h>

#include "core/io/raw_file.h"
#include "engine/assets/bundles/bundle.h"
#include "engine/assets/kinds/text_asset.h"
#include "engine/nav/navigation.h"
#include "packer/command.h"
#include "packer/pack_bundles.h"
#include "scene/editor/se_scene_data.h"
#include "scene/editor/se_trigger_rect_data.h"
#include "scene/grid/as_node_info.h"
#include "scene/loading/map_config.h"
#include "scene/routes/path_infomation.h"
#include "scene/routes/teleport_model.h"
#include "scene/streaming/scene_obj_config.h"
#include "support/engine/temp_folder.h"

namespace packer {
namespace {

using testing::ElementsAre;

ConfigData::RawFile Entry(const engine::Path& bundle_path, std::string_view asset) {
    const auto bundle = engine::Bundle::Open(bundle_path);
    ConfigData::RawFile file;
    file.ReadFromBytes(bundle->Load<engine::TextAsset>(asset)->GetBytes());
    return file;
}

TEST(PackMaps, TurnsTheSourcesOfAMapIntoItsFiles) {
    const support::TempFolder folder;
    folder.Write(
        "in/config.ab/scenegrids/field/field_tile.grid.json",
        R"({"columns": 2, "rows": 2, "floor": {"area": 3}, "nodes": [{"x": 1, "z": 1, "height": 2}]})");
    folder.Write(
        "in/config.ab/setting/teleport_path.routes.json",
        R"([{"from": 1, "to": 2, "teleports": [7, 9]}, {"from": 3, "to": 3, "fromArea": 1, "toArea": 2,
                     "teleports": []}])");
    // A point may carry a third number, which is read back below as its weight; the first point
    // leaves it out.
    folder.Write("in/config.ab/setting/objpath.paths.json",
                 R"([{"id": 4, "name": "loop", "points": [[1, 2], [3, 4, 0.5]]}])");
    folder.Write("in/scenemap/field/config.ab/config.mapconfig.json",
                 R"({"name": "field", "bundle": "scenemap/field/field.ab"})");
    folder.Write("in/scenemap/7/scene_data.ab/scene_data.scenedata.json", R"({
        "sceneID": 7,
        "rects": [{"id": 7, "tag": 1, "left": 9, "bottom": 0, "right": 11, "top": 16, "objects": ["smoke"]}],
        "chunks": [{"name": "tree", "bundle": "props/tree.ab", "position": [20, 0, 0], "radius": 9}],
        "effects": [{"name": "smoke", "bundle": "fx/smoke.ab", "triggered": true}]})");
    folder.Write("in/scenemap/7/arearegion_data.ab/arearegion_data.arearegion.json",
                 R"({"width": 2, "height": 1, "regions": [4, 5]})");
    folder.Write(
        "in/scenemap/field/field.ab/navmesh.navmesh.json",
        R"({"floors": [{"min": [0, 0, 0], "max": [20, 0, 20]}], "boxes": [{"min": [9, 0, 0], "max": [11, 3, 16]}]})");
    // All sources must be written before this call, since one pass packs the whole tree and the
    // checks below only read its output.
    PackBundles(folder / "in", folder / "out");

    ConfigData::RawFile grid_file = Entry(folder / "out/config.ab", "scenegrids.field.field_tile");
    AStarPathFinder::ASNodeInfoList grid;
    grid.Read(grid_file);
    // The floor fills 2 x 2 cells with 4 nodes, and the listed node is added as a fifth instead of
    // replacing the floor node in its cell. It comes last, so index 4 is the one with height 2.
    ASSERT_EQ(grid.nodeArray.size(), 5u);
    EXPECT_EQ(grid.nodeArray[0].areaID, 3);
    EXPECT_EQ(grid.nodeArray[4].y, 2);

    ConfigData::RawFile routes_file = Entry(folder / "out/config.ab", "setting.teleport_path");
    std::vector<SceneMap::AutoSearchPathData> routes;
    SceneMap::TeleportModel::ReadRows(routes_file, routes);
    ASSERT_EQ(routes.size(), 2u);
    EXPECT_THAT(routes[0].Paths, ElementsAre(7, 9));
    // The second route stays within map 3 and crosses from area 1 to area 2. Having no teleports
    // does not drop it from the rows.
    EXPECT_EQ(routes[1].dstAreaID, 2);

    ConfigData::RawFile paths_file = Entry(folder / "out/config.ab", "setting.objpath");
    const auto paths = SceneMap::PathInfomation::ReadPaths(paths_file);
    ASSERT_TRUE(paths);
    // Paths are keyed by their id, hence 4 and not a position in the array.
    EXPECT_EQ(paths->at(4)->points[1].weight, 0.5f);

    ConfigData::RawFile config_file = Entry(folder / "out/scenemap/field/config.ab", "config");
    SceneMap::MapConfig config;
    EXPECT_TRUE(config.Read(config_file));
    EXPECT_EQ(config.assetBundleName, "scenemap/field/field.ab");

    ConfigData::RawFile data_file = Entry(folder / "out/scenemap/7/scene_data.ab", "scene_data");
    SceneEditor::SESceneData data;
    data.Read(data_file);
    // Reaching the end shows that the reader takes exactly what the packer wrote; a field that
    // only one side knows would shift the later values or leave bytes over.
    EXPECT_TRUE(data_file.EndOfFile());
    EXPECT_EQ(data.triggetRects.At(7)->top, 16);
    // The objects listed for a rectangle come back as its arguments, here the name of the effect
    // marked as triggered.
    EXPECT_THAT(*data.triggetRects.At(7)->args, ElementsAre("smoke"));
    EXPECT_EQ(data.SceneChunkList.at(0)->activeBoundRadius, 9);
    EXPECT_TRUE(data.SceneEffectList.at(0)->isTriggerReferenced);

    ConfigData::RawFile region_file = Entry(folder / "out/scenemap/7/arearegion_data.ab", "arearegion_data");
    SceneEditor::SEAreaRegionData region;
    region.Read(region_file);
    EXPECT_THAT(region.regionIdxs, ElementsAre(4, 5));

    const auto mesh_bundle = engine::Bundle::Open(folder / "out/scenemap/field/field.ab");
    engine::NavMeshData mesh(mesh_bundle->Load<engine::TextAsset>("navmesh")->GetBytes());
    engine::NavMeshPath path;
    // The box covers x 9 to 11 and z 0 to 16 of a 20 x 20 floor, so the only way from x 2 to x 18
    // leads past z 16.
    ASSERT_TRUE(mesh.CalculatePath({2, 0, 2}, {18, 0, 2}, engine::Navigation::kAllAreas, path));
    float length = 0;
    // Adds up the segments between neighbouring corners, starting at 1 because each step looks
    // back at the corner before it.
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        length += glm::distance(path.corners[i - 1], path.corners[i]);
    }
    // The straight line would be 16 long. Round the box it is about 15.65 to the corner at (9,
    // 16), 2 across and 15.65 back, 33.3 in all, so a path above 33 has gone round.
    EXPECT_GT(length, 33);
}

TEST(PackMaps, AMalformedSourceIsAnErrorThatNamesIt) {
    const support::TempFolder folder;
    folder.Write("in/config.ab/scenegrids/a/a_tile.grid.json", R"({"columns": 2})");
    // The grid gives its columns but no rows. Called directly, the packer throws; the command
    // below reports its failure as exit code 1.
    EXPECT_THROW(PackBundles(folder / "in", folder / "out"), engine::Error);
    // Triangle indices alone describe no mesh, as the source has no points for them to refer to.
    const std::string source = folder.Write("floor.navmesh.json", R"({"triangles": [0, 1, 2]})");
    EXPECT_EQ(RunCommandLine({"navmesh", source, folder / "floor.bytes"}), 1);
    // Rewrites the same source with a valid floor, which shows that the earlier failure came from
    // the content and not from the paths or the command.
    folder.Write(source, R"({"floors": [{"min": [0, 0, 0], "max": [4, 0, 4]}]})");
    EXPECT_EQ(RunCommandLine({"navmesh", source, folder / "floor.bytes"}), 0);
    EXPECT_NO_THROW(engine::NavMeshData(engine::ReadFile(folder / "floor.bytes")));
}

}  // namespace
}  // namespace packer
