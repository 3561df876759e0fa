/*
 * Loads a map made by the packer through the game's own loaders and asks it for floor heights and
 * paths. The fixture sets up the services, tables and bundles that a load needs and listens for
 * its end; the test then starts the load, runs frames until the event arrives and queries the map.
 * Grid heights and the navigation mesh come from separate sources that describe the same slope, so
 * both have to agree with the numbers in the test.
 */
#include <gmock/gmock.h>

#include "core/loop/msg_dispatcher.h"
#include "engine/scene/node.h"
#include "net/net_work_service.h"
#include "net/network_manager.h"
#include "packer/converter.h"
#include "scene/grid/grid_map.h"
#include "scene/helpers/map_helper.h"
#include "scene/loading/map_loader.h"
#include "scene/loading/map_manager.h"
#include "scene/loading/scene_loader.h"
#include "support/engine/frames.h"
#include "support/game/resource_fixture.h"
#include "support/game/table_builder.h"

namespace packer {
namespace {

using GameCore::GlobalEventType;
using GameCore::MsgDispatcher;

/// The entries that the packer makes of sources: pairs of a path inside the bundle and its content.
support::BundleEntries Packed(const std::string& bundle,
                              const std::vector<std::pair<std::string, std::string>>& sources) {
    support::BundleEntries entries;
    for (const auto& [path, content] : sources) {
        // The loop keeps the temporary result of Convert alive, so its entries can be moved out
        // instead of copied. One source may give several entries, or none.
        for (engine::BundleEntry& entry :
             Convert({.location = path, .bundle = bundle, .path = path, .content = content})) {
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

/// A packed map of 20 x 20: a floor that climbs 2 along x from 10 on, a wall from x 14 to 15 and z 0 to 12,
/// and obstacle 7 over x 4 to 6 and z 0 to 16.
class PackedMap : public support::ResourceFixture {
protected:
    PackedMap() {
        // A loaded map asks the server for its obstacles, which goes nowhere without a connection.
        NetWorkUnit::NetworkManager::Instance().SetNetWorkService(
            engine::MakeShared<NetWorkUnit::NetWorkService>());
        const engine::Handle<engine::Node> loaders = engine::Node::Create("#MapLoaders");
        // The map's bundle brings a scene of its own, and the loaders have to outlast a change of
        // scene while they are still at work.
        loaders->KeepAcrossScenes();
        loaders->AddComponent<SceneMap::SceneLoader>();
        loaders->AddComponent<SceneMap::MapLoader>();
        SceneMap::MapManager::Create();
        // Ties map id 7, which the test passes to LoadLevel, to the scene data of the same number.
        support::WriteTable("sceneconfig", R"([{"id": 7, "scenedataname": 7}])");
        support::WriteTable("teleportconfig", "[]");

        // Lists a node for each cell from x 10 to 19. The height grows by 0.2 per column, from 0
        // at x 10 to 1.8 at x 19, the same slope as that of the second floor in the navigation
        // mesh.
        std::string heights = R"({"columns": 20, "rows": 20, "floor": {"area": 1}, "nodes": [)";
        for (int x = 10; x < 20; ++x) {
            for (int z = 0; z < 20; ++z) {
                // Doubled braces come out as single ones, since Format takes single braces for its
                // placeholders.
                heights += engine::Format(R"({{"x": {0}, "z": {1}, "height": {2}, "area": 1}},)", x, z,
                                          (x - 10) * 0.2f);
            }
        }
        // Each node ends with a comma, so the last comma is overwritten with the bracket that
        // closes the array.
        heights.back() = ']';
        heights += "}";
        const support::BundleEntries grid =
            Packed("config.ab", {{"scenegrids/field/field_tile.grid.json", heights}});
        // The grid is written as a data file and not added as a bundle. One source was packed into
        // it, so the first entry is the grid.
        WriteData("config/scenegrids/field/field_tile.bytes", grid.front().content);

        AddBundle(
            "scenemap/field/config.ab",
            Packed("scenemap/field/config.ab",
                   {{"config.mapconfig.json", R"({"name": "field", "bundle": "scenemap/field/field.ab"})"}}));
        // The map config above names this bundle, and the surface in its scene names the navmesh
        // asset beside it; these names must stay in step or the load cannot find its parts.
        AddBundle("scenemap/field/field.ab",
                  Packed("scenemap/field/field.ab",
                         {{"field.scene", R"({"nodes": [
                              {"name": "Res", "tag": "MapResInfoNode", "components": [{"type": "MapResInfo"}]},
                              {"name": "Nav", "components": [{"type": "NavMeshSurface", "m_data": "navmesh"}]}]})"},
                          {"navmesh.navmesh.json", R"({"floors": [{"min": [0, 0, 0], "max": [10, 0, 20]},
                              {"min": [10, 0, 0], "max": [20, 2, 20]}],
                              "boxes": [{"min": [14, 0, 0], "max": [15, 4, 12]}]})"}}));
        // Rectangle 7 becomes the obstacle. It is absent from the navigation mesh source, so the
        // mesh is open there until the obstacle is switched on.
        AddBundle("scenemap/7/scene_data.ab",
                  Packed("scenemap/7/scene_data.ab", {{"scene_data.scenedata.json", R"({"sceneID": 7,
                      "rects": [{"id": 7, "tag": 1, "left": 4, "bottom": 0, "right": 6, "top": 16}]})"}}));
        // Registered before any load starts, so the end cannot be missed. The second argument of
        // the event tells whether the load succeeded.
        MsgDispatcher::AddEventListener(
            GlobalEventType::ARPG_MAPLOAD_FINISH,
            [this](const engine::Values& args) { m_result = args.at(1).As<bool>(); });
    }

    // Stays empty until the event arrives, which keeps a load that is still running apart from one
    // that failed.
    std::optional<bool> m_result;
};

TEST_F(PackedMap, LoadsAndAnswersForItsSlopeWallAndObstacle) {
    SceneMap::MapManager::Instance()->LoadLevel("scenemap/field/config.ab", "scenemap/7/scene_data.ab", 7);
    ASSERT_TRUE(support::RunUntil([&] { return m_result.has_value(); }));
    ASSERT_TRUE(*m_result);

    // x 15.5 is 5.5 past the foot of the slope, and 5.5 x 0.2 = 1.1, halfway between the nodes at
    // 15 (1.0) and 16 (1.2).
    EXPECT_NEAR(SceneMap::MapManager::Instance()->GetFloorY(15.5f, 3), 1.1f, 1e-4);
    // Around the wall's end at z 12, up the slope.
    const float around = Helpers::MapHelper::GetPathWithLength({12, 0, 2}, {18, 0, 2});
    // The direct way is about 6. Round the wall it is about 10.2 to (14, 12), 1 across and 10.4
    // down again, some 21.6 before the climb is counted.
    EXPECT_GT(around, 20);
    // The target height lies on the slope: (18 - 10) x 0.2 = 1.6.
    EXPECT_TRUE(Helpers::MapHelper::HasPath({2, 0, 2}, {18, 1.6f, 18}));

    const float straight = Helpers::MapHelper::GetPathWithLength({2, 0, 2}, {8, 0, 2});
    // This line crosses x 4 to 6, where obstacle 7 lies, so a length of 6 also shows that the
    // obstacle is off after loading.
    EXPECT_NEAR(straight, 6, 0.05);
    ASSERT_TRUE(SceneMap::MapManager::Instance()->SetObstacleActive(std::vector{7}));
    // With the obstacle on, the way leads past z 16: about 14.1 up, 2 across and 14.1 back, 30.3
    // in all. No frame runs in between, so the change has to count at once.
    EXPECT_GT(Helpers::MapHelper::GetPathWithLength({2, 0, 2}, {8, 0, 2}), 28);
}

}  // namespace
}  // namespace packer
