/*
 * Drives whole map loads through the real managers, from serialized bundles to the finish event,
 * and checks what is left in place afterwards. The MapLoad fixture writes tables, grids and
 * bundles, creates the loaders and the map manager, and records progress and finish events in two
 * vectors that its Load helper and the tests read. A test adds scene data first, then calls Load,
 * which pumps frames until a new finish arrives and then closes the load itself. After that the
 * tests look at obstacles, streaming, triggers, scripts, or a further load that has to work after
 * a failed one.
 */
#include <gmock/gmock.h>

#include "app/modes/game_mode_manager.h"
#include "camera/rig/map_camera.h"
#include "config/models/scene_model.h"
#include "core/io/raw_file.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/base/log.h"
#include "engine/nav/navigation.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "graphics/shaders/shader_helper.h"
#include "graphics/shadows/shadow_mgr.h"
#include "net/net_work_service.h"
#include "net/network_manager.h"
#include "net/transport/net_packet.h"
#include "net/transport/net_pool_manager.h"
#include "scene/areas/area_trigger.h"
#include "scene/areas/area_trigger_manager.h"
#include "scene/editor/se_scene_data.h"
#include "scene/editor/se_trigger_rect_data.h"
#include "scene/grid/as_node_info.h"
#include "scene/grid/grid_map.h"
#include "scene/helpers/map_helper.h"
#include "scene/helpers/nav_mesh_path_ex.h"
#include "scene/helpers/scene_player.h"
#include "scene/loading/load_scene.h"
#include "scene/loading/map_config.h"
#include "scene/loading/map_loader.h"
#include "scene/loading/map_manager.h"
#include "scene/loading/map_res_info.h"
#include "scene/loading/scene_default.h"
#include "scene/loading/scene_loader.h"
#include "scene/streaming/scene_obj_config.h"
#include "script/facades/option_interface.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/listening.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/engine/nav_builder.h"
#include "support/game/received_packet.h"
#include "support/game/resource_fixture.h"
#include "support/game/table_builder.h"

namespace SceneMap {
namespace {

using GameCore::GlobalEventType;
using GameCore::MsgDispatcher;
using testing::ElementsAre;

// Ties the fixture's data together: the sceneconfig row, the teleport rows with fromSceneid 7 and
// the path scenemap/7/scene_data.ab depend on this number. The wall's id is also 7, but that is an
// obstacle id and independent of it.
constexpr int kSceneId = 7;

// Serializes with the data's own Write, so the loader under test reads the format that the
// production code writes. Tests damage a file by cutting this string short.
template <class Data>
std::string Written(const Data& data) {
    ConfigData::RawFile file;
    file.StartWrite(64);
    data.Write(file);
    // The text is copied into a string of its own because file is local and ends with this
    // function.
    return std::string(engine::AsText(file.Package()));
}

// Builds the scene's JSON. Without the resource node only the navigation mesh remains, which is
// how the "bare" map comes to fail. The Gate's numbers are checked later: event 31, two uses, at
// (5, 0, 5).
std::string MapScene(bool with_resource_node) {
    const std::string resource = R"({"name": "Res", "tag": "MapResInfoNode", "components": [
            {"type": "MapResInfo", "_mapName": "field", "_areaTriggerMgr": "#triggers@AreaTriggerManager",
            "_runtimeLightRoot": "#lights"}],
        "children": [{"name": "Lights", "id": "lights", "children": [{"name": "Sun", "rotation": [50, 30, 0]}]},
            {"name": "Triggers", "id": "triggers", "components": [{"type": "AreaTriggerManager"}],
            "children": [{"name": "Gate", "position": [5, 0, 5], "components": [{"type": "AreaTrigger",
                "_totalUseCount": 2, "_eventID": 31, "_triggerSize": 1, "_sendEventToScripts": true}]}]}]},)";
    // The resource text ends in a comma, so it can stand in front of the NavMesh node, and leaving
    // it out still gives a valid array of one node.
    return R"({"nodes": [)" + (with_resource_node ? resource : std::string()) +
           R"({"name": "NavMesh", "components": [{"type": "NavMeshSurface", "m_data": "navmesh"}]}]})";
}

// Covers x from 9 to 11 and z from 0 to 16. The map is 20 deep, so a strip from z 16 to 20 stays
// open and a walker can still get round the far end.
engine::Shared<SceneEditor::SETriggerRectData> Wall() {
    const auto wall = engine::MakeShared<SceneEditor::SETriggerRectData>();
    wall->id = 7;
    wall->tag = static_cast<int>(SceneEditor::SETriggerRectType::eObstacle);
    wall->left = 9;
    wall->right = 11;
    wall->bottom = 0;
    wall->top = 16;
    return wall;
}

/// A 20 x 20 map "field" with scene id 7: a flat grid, a floor mesh, a tree that streams at (x, 0, 0) and the
/// wall obstacle 7.
class MapLoad : public support::ResourceFixture {
protected:
    // Sets up everything a load reads before any test body runs. The scene data is left out on
    // purpose: each test chooses whether to add it, and where the tree stands.
    MapLoad() {
        // A loaded map asks the server for its obstacles, which goes nowhere without a connection.
        NetWorkUnit::NetworkManager::Instance().SetNetWorkService(
            engine::MakeShared<NetWorkUnit::NetWorkService>());
        // The loaders sit on a node that is kept across scenes, because a load replaces scenes
        // while these components are still working on it.
        const engine::Handle<engine::Node> loaders = engine::Node::Create("#MapLoaders");
        loaders->KeepAcrossScenes();
        loaders->AddComponent<SceneLoader>();
        loaders->AddComponent<MapLoader>();
        MapManager::Create();
        support::WriteTable("sceneconfig",
                            R"([{"id": 7, "scenedataname": 7}, {"id": 8, "scenedataname": 8}])");
        // The rows probe both filters. For scene 7, row 1 is expected and row 3 is dropped for its
        // posType of 1; row 2 belongs to scene 8 and turns up when that scene is loaded.
        support::WriteTable("teleportconfig", R"([{"id": 1, "fromSceneid": 7, "posType": 2},
            {"id": 2, "fromSceneid": 8, "posType": 2}, {"id": 3, "fromSceneid": 7, "posType": 1}])");

        // Nodes are pushed with x outside and z inside, so node (3, 4) is entry 3 * 20 + 4 = 64.
        // They all lie at height 0 in area 1, which the floor and area checks rely on.
        AStarPathFinder::ASNodeInfoList grid{.numCol = 20, .numRow = 20};
        for (int x = 0; x < 20; ++x) {
            for (int z = 0; z < 20; ++z) {
                grid.nodeArray.push_back({.x = x, .y = 0, .z = z, .areaID = 1});
            }
        }
        WriteData("config/scenegrids/field/field_tile.bytes", Written(grid));
        // The "bare" map gets a good grid too, so that its load fails for the missing resource
        // node and not for a missing grid.
        WriteData("config/scenegrids/bare/bare_tile.bytes", Written(grid));
        AddMap("field", MapScene(true));

        MsgDispatcher::AddEventListener(
            GlobalEventType::UILOADING_PROGRESS,
            [this](const engine::Values& args) { progress.push_back(args.at(0).As<float>()); });
        // Keeps scene id, success and message of each finish, in that order; the tests pick them
        // out by tuple index.
        MsgDispatcher::AddEventListener(
            GlobalEventType::ARPG_MAPLOAD_FINISH, [this](const engine::Values& args) {
                finishes.push_back(
                    {args.at(0).As<int>(), args.at(1).As<bool>(), args.at(2).As<std::string>()});
            });
    }

    // Adds a map as two bundles, a configuration and the scene with its mesh. The arrival applies
    // to the configuration bundle alone. No grid is written here, so a map needs its own grid file
    // to load to the end.
    void AddMap(const std::string& name, const std::string& scene,
                support::Arrival arrival = support::Arrival::Cold) {
        const MapConfig config{
            .id = name, .name = name, .assetBundleName = "scenemap/" + name + "/" + name + ".ab"};
        AddBundle("scenemap/" + name + "/config.ab", {{"config.bytes", Written(config)}}, arrival);
        // The mesh spans the same 20 x 20 as the grid. Its entry is called navmesh.bytes to match
        // the m_data name in the scene's NavMeshSurface.
        const engine::Bytes floor = support::NavGeometry().Floor({0, 0}, {20, 20}).Bake();
        AddBundle(config.assetBundleName,
                  {{name + ".scene", scene}, {"navmesh.bytes", std::string(engine::AsText(floor))}});
    }

    // Adds the scene data for one scene id, with a tree at a chosen x and the wall. The tree's
    // distance decides whether it streams in: most tests put it at 30 to keep it out of the way.
    void AddSceneData(int scene_id, float tree_x, support::Arrival tree_arrival = support::Arrival::Cold) {
        SceneEditor::SESceneData data;
        data.sceneID = scene_id;
        const auto tree = engine::MakeShared<SceneObjConfig>();
        tree->name = "tree";
        tree->assetBundleName = "props/tree.ab";
        tree->position = {tree_x, 0, 0};
        tree->activeBoundRadius = 9;
        data.SceneChunkList.push_back(tree);
        // The rectangle is stored under the same number as its id, and that is the number by which
        // the tests and the server's messages switch it.
        data.triggetRects.Add(7, Wall());
        AddBundle(engine::Format("scenemap/{0}/scene_data.ab", scene_id),
                  {{"scene_data.bytes", Written(data)}});
        AddBundle("props/tree.ab", {{"tree.template", R"({"components": [{"type": "SERuntimeMapObject",
            "m_useSetActive": true}]})"}},
                  tree_arrival);
    }

    /// Runs the load to its end.
    bool Load(const std::string& map, int scene_id) {
        // Waiting for the count to grow keeps the finish of an earlier load in the same test from
        // ending this wait at once.
        const std::size_t before = finishes.size();
        MapManager::Instance()->LoadLevel("scenemap/" + map + "/config.ab",
                                          engine::Format("scenemap/{0}/scene_data.ab", scene_id), scene_id);
        // False here means that no finish came at all. A load that ended badly also returns false,
        // but through the flag at the end, and leaves its message in finishes.
        if (!support::RunUntil([&] { return finishes.size() > before; })) {
            return false;
        }
        // Called after failed loads as well as good ones. The game mode test counts on this extra
        // call when it expects two finishes for each load.
        MapManager::Instance()->OnSceneLoadFinish();
        return std::get<1>(finishes.back());
    }

    // Lists the streamed clones under the map root. A missing root gives an empty list, so a test
    // may ask after the map or its manager is gone.
    std::vector<engine::Handle<engine::Node>> Trees() const {
        const engine::Handle<engine::Node> root = engine::Node::Find("SceneRoot/MapRoot");
        return root ? root->Children() : std::vector<engine::Handle<engine::Node>>();
    }

    // Progress values in order of arrival, over all loads of a test; a load ends its run with -1.
    std::vector<float> progress;
    std::vector<std::tuple<int, bool, std::string>> finishes;
};

// The plain successful load: the tests of damaged data deviate from this one in a single point
// each.
TEST_F(MapLoad, ReportsEveryStepAndEndsWithTheFinish) {
    AddSceneData(kSceneId, 30);
    ASSERT_TRUE(Load("field", kSceneId));
    // Eight rising steps and the closing -1 make nine reports. The order matters as much as the
    // values, since ElementsAre compares position by position.
    EXPECT_THAT(progress, ElementsAre(0.10f, 0.40f, 0.50f, 0.60f, 0.70f, 0.80f, 0.90f, 0.95f, -1.0f));
    EXPECT_EQ(finishes.back(), std::make_tuple(kSceneId, true, std::string("场景加载完成")));
    EXPECT_TRUE(LoadScene::IsSceneReady());
    EXPECT_FALSE(MapManager::Instance()->IsLoadingMap());
    EXPECT_EQ(MapManager::Instance()->GetMapResInfo()->_mapName, "field");
    EXPECT_EQ(MapManager::Instance()->GetFloorY(3, 3), 0);
    // x = -3 lies off the grid, which starts at 0, so the answer is the no-floor value and not a
    // height taken from a neighbouring node.
    EXPECT_EQ(MapManager::Instance()->GetFloorY(-3, 3), MapManager::kNoFloor);
    ASSERT_EQ(MapManager::Instance()->GetTeleportsInCurrentScene().size(), 1u);
    EXPECT_EQ(MapManager::Instance()->GetTeleportsInCurrentScene()[0]->id, 1);
    EXPECT_EQ(MapManager::Instance()->ObstacleList()->size(), 1u);
}

/// Tells the log what it hears of the maps.
class TracingMapListener final : public engine::Object, public GameState::ISceneMapListener {
public:
    // The flag is logged as "True" or "False" with a capital, which is what the expected lines
    // further down spell out.
    void EnterSceneMap(bool flag) override { engine::Log("enter {0}", flag); }
    void LeaveSceneMap(bool flag) override { engine::Log("leave {0}", flag); }
    void OnSceneLoadStart() override { engine::Log("start"); }
    void OnSceneLoadFinish() override { engine::Log("finish"); }
};

// Puts a good load, a failed load and a departure in one log, so that the order between listener
// calls and the finish event can be checked as a single list.
TEST_F(MapLoad, TheGameModesHearMapsEnteredFinishedAndLeft) {
    const engine::Handle<GameState::GameModeManager> modes =
        engine::Node::Create("#GameModeManager")->AddComponent<GameState::GameModeManager>();
    TracingMapListener listener;
    modes->AddSceneMapListener(&listener);
    std::vector<std::string> heard;
    MsgDispatcher::AddEventListener(GlobalEventType::GSTATE_LOADSCENE_FINISH,
                                    [&](const engine::Values&) { engine::Log("event 43"); });
    AddSceneData(kSceneId, 30);
    support::LogCapture log;
    ASSERT_TRUE(Load("field", kSceneId));
    // The failed load still brings its finishes, but no second "enter True": the map was never
    // entered.
    EXPECT_FALSE(Load("nowhere", kSceneId));
    // Leaving is what produces "leave True", the last line expected.
    MapManager::Instance()->PrepareForLoading(true);
    // Other lines, such as "start" and whatever the loaders log, are skipped. Two loads with two
    // finishes each, one from the manager and one from Load, give four pairs of "finish" and
    // "event 43".
    for (const std::string& line : log.All()) {
        if (line == "enter True" || line.starts_with("leave") || line == "finish" || line == "event 43") {
            heard.push_back(line);
        }
    }
    // The map manager finishes each load once more when it hears of the end.
    EXPECT_THAT(heard, ElementsAre("enter True", "finish", "event 43", "finish", "event 43", "finish",
                                   "event 43", "finish", "event 43", "leave True"));
}

// Needs no loaded map: the rig is built by hand and the manager switches it directly.
TEST_F(MapLoad, HidingTheMapHidesTheMapCameraAndDrawsModelsInHighEffect) {
    const auto rig = support::Instantiate(R"({"name": "Rig", "components": [{"type": "MapCamera"}],
        "children": [{"name": "Lens", "components": [{"type": "Camera"}]}]})")
                         ->GetComponent<GameLogic::MapCamera>();
    MapManager::Instance()->EnableMapCamera(false);
    EXPECT_FALSE(rig->IsMapCameraEnabled());
    // A culling mask of 0 selects no layer, so the camera draws nothing even while its node stays.
    EXPECT_EQ(rig->ChildCamera->CullingMask(), 0);
    EXPECT_TRUE(GameLogic::ShaderHelper::IsHighEffect());
    MapManager::Instance()->EnableMapCamera(true);
    EXPECT_TRUE(rig->IsMapCameraEnabled());
    EXPECT_FALSE(GameLogic::ShaderHelper::IsHighEffect());
}

TEST_F(MapLoad, WithPlayerShadowsTheMapsFirstLightAimsTheShadowsAndIsHidden) {
    const auto shadows = engine::Node::Create("Shadows")->AddComponent<GameLogic::ShadowMgr>();
    // The shadow manager has to outlive the scene change inside Load, or the handle would be dead
    // when the direction is read.
    shadows->GetNode().KeepAcrossScenes();
    // Set before the load, because the light is evaluated while the map is being loaded.
    GameLogic::OptionInterface::EnablePlayerShadow = true;
    AddSceneData(kSceneId, 30);
    ASSERT_TRUE(Load("field", kSceneId));
    // 50 and 30 are the rotation of the Sun node in MapScene. The tolerance allows for rounding on
    // the way through the rotation.
    EXPECT_NEAR(shadows->m_shadowSunDir.x, 50, 1e-3f);
    EXPECT_NEAR(shadows->m_shadowSunDir.y, 30, 1e-3f);
    EXPECT_FALSE(MapManager::Instance()->GetMapResInfo()->_runtimeLightRoot->ActiveSelf());

    // Asleep, the shadows are off too; awake, on again, and the lights stay hidden.
    MapManager::Instance()->SetSceneSleep(true);
    EXPECT_FALSE(shadows->Enabled());
    MapManager::Instance()->SetSceneAwake(true);
    EXPECT_TRUE(shadows->Enabled());
    EXPECT_FALSE(MapManager::Instance()->GetMapResInfo()->_runtimeLightRoot->ActiveSelf());
}

TEST_F(MapLoad, WithoutPlayerShadowsTheMapsLightsAreLeftAlone) {
    const auto shadows = engine::Node::Create("Shadows")->AddComponent<GameLogic::ShadowMgr>();
    shadows->GetNode().KeepAcrossScenes();
    // Taken before the load, so the comparison holds whatever direction the component starts with.
    const engine::Vector3 before = shadows->m_shadowSunDir;
    AddSceneData(kSceneId, 30);
    ASSERT_TRUE(Load("field", kSceneId));
    EXPECT_EQ(shadows->m_shadowSunDir, before);
    EXPECT_TRUE(MapManager::Instance()->GetMapResInfo()->_runtimeLightRoot->ActiveSelf());
    // Read rather than assumed: the point is that sleeping changes nothing here, not which state
    // the component is in.
    const bool enabled = shadows->Enabled();
    MapManager::Instance()->SetSceneSleep(true);
    EXPECT_EQ(shadows->Enabled(), enabled);
}

// Measures the carving by path length: the direct way is x from 2 to 18 at the same z, so 16.
TEST_F(MapLoad, ObstaclesFromTheServerCarveTheMesh) {
    AddSceneData(kSceneId, 30);
    ASSERT_TRUE(Load("field", kSceneId));
    EXPECT_NEAR(Helpers::MapHelper::GetPathWithLength({2, 0, 2}, {18, 0, 2}), 16, 0.05);
    EXPECT_TRUE(MapManager::Instance()->SetObstacleActive(std::vector{7}));
    // The wall forces a detour round its end at z = 16. From (2, 2) to (9, 16) is the root of 49 +
    // 196, about 15.65; twice that plus 2 along the end is about 33.3.
    EXPECT_GT(Helpers::MapHelper::GetPathWithLength({2, 0, 2}, {18, 0, 2}), 33);

    // Steering along the wall: at an angle it slides, head-on it stops.
    engine::NavMeshHit edge;
    // The ray finds where the carved mesh really ends in front of the wall. The walker is then
    // placed 0.3 short of that edge, without assuming how much margin the mesh keeps from x = 9.
    ASSERT_TRUE(engine::Navigation::Raycast({2, 0, 8}, {20, 0, 8}, edge));
    const engine::Handle<engine::Node> walker = engine::Node::Create("walker");
    walker->GetTransform().SetPosition({edge.position.x - 0.3f, 0, 8});
    AvoidObstacleHelper steering(engine::Handle<engine::Transform>(&walker->GetTransform()));
    engine::Vector3 result;
    float distance = 0;
    // (1, 0, 1) has a part along the wall, so the helper turns the step towards +z and the result
    // moves on from z = 8. (1, 0, 0) has no such part and is stopped, while (-1, 0, 0) leads away
    // and passes unchanged.
    EXPECT_EQ(steering.AvoidObstacleOnDirection({1, 0, 1}, result, distance), AvoidResult::eRedirect);
    EXPECT_GT(result.z, 8.5f);
    EXPECT_EQ(steering.AvoidObstacleOnDirection({1, 0, 0}, result, distance), AvoidResult::eStop);
    EXPECT_EQ(steering.AvoidObstacleOnDirection({-1, 0, 0}, result, distance), AvoidResult::eOK);

    // The list is the complete set of active obstacles, so an empty one switches the wall off, and
    // the direct path of 16 comes back.
    EXPECT_TRUE(MapManager::Instance()->SetObstacleActive(std::vector<int>{}));
    EXPECT_NEAR(Helpers::MapHelper::GetPathWithLength({2, 0, 2}, {18, 0, 2}), 16, 0.05);
}

TEST_F(MapLoad, TheServersObstacleMessagesSwitchTheWall) {
    using namespace std::string_literals;
    // Created before anything is received, as these tests feed messages in by hand.
    NetWorkUnit::CreateLooperForTest();
    AddSceneData(kSceneId, 30);
    ASSERT_TRUE(Load("field", kSceneId));
    // A received message takes effect while frames run, so the path is measured two frames later.
    const auto receive = [](const std::string& body) {
        support::Receive(body);
        support::RunFrames(2);
    };
    // The s suffix is needed because the body holds zero bytes. A string built from a plain
    // literal would stop at the first of them, after four bytes here and after three in the
    // message below.
    receive("\x14\x0A\x01\x07\x00\x00\x00"s);
    EXPECT_GT(Helpers::MapHelper::GetPathWithLength({2, 0, 2}, {18, 0, 2}), 33);
    receive("\x14\x0B\x07\x00\x00\x00\x00"s);
    EXPECT_NEAR(Helpers::MapHelper::GetPathWithLength({2, 0, 2}, {18, 0, 2}), 16, 0.05);
}

// Walkers stop when the server's obstacles change the map, and not for a list that comes before the map's.
TEST_F(MapLoad, TheServersObstaclesStopTheWalkersOnceTheMapHasItsRectangles) {
    using namespace std::string_literals;
    NetWorkUnit::CreateLooperForTest();
    // Puts the static hook back when the test ends, also when an ASSERT returns early. Otherwise
    // later tests would call a lambda that refers to a counter which no longer exists.
    struct Restore {
        engine::Delegate<void()> installed = MapManager::s_stopWalkers;
        ~Restore() { MapManager::s_stopWalkers = installed; }
    } restore;
    int stops = 0;
    MapManager::s_stopWalkers = [&stops] { ++stops; };
    const support::LogCapture log;
    const auto receive = [](const std::string& body) {
        support::Receive(body);
        support::RunFrames(2);
    };
    // No map is loaded yet, so there are no rectangles to switch: the message is logged and must
    // not stop anyone.
    receive("\x14\x0A\x01\x07\x00\x00\x00"s);
    EXPECT_EQ(log.Count("ObstacleList not loaded"), 1);
    EXPECT_EQ(stops, 0);

    AddSceneData(kSceneId, 30);
    ASSERT_TRUE(Load("field", kSceneId));
    // The load may stop walkers itself, so the later counts are taken relative to this one.
    const int after_load = stops;
    receive("\x14\x0A\x01\x07\x00\x00\x00"s);
    EXPECT_EQ(stops, after_load + 1);
    receive("\x14\x0B\x07\x00\x00\x00\x00"s);
    EXPECT_EQ(stops, after_load + 2);
}

// Follows one clone through loading, hiding and showing again. The distances are chosen close to
// the limit: 20.1 counts as inside a radius of 20, 20.3 does not.
TEST_F(MapLoad, ObjectsStreamInByTheSphereAroundTheLookAtPoint) {
    AddSceneData(kSceneId, 20.1f);
    ASSERT_TRUE(Load("field", kSceneId));
    const engine::Handle<MapManager> manager = MapManager::Instance();
    // The look-at point is 5 above the ground, and the tree still streams in: the height does not
    // count against it.
    manager->SetSceneLayerDirty({0, 5, 0}, 20);
    ASSERT_TRUE(support::RunUntil([&] { return Trees().size() == 1; }));
    const engine::Handle<engine::Node> clone = Trees().front();
    EXPECT_EQ(clone->Name(), "tree");

    // Moving 0.2 away brings the tree to 20.3. It is hidden with a delay: still active after 0.3
    // seconds, inactive after 0.6, so a small step back and forth does not make it flicker.
    manager->SetSceneLayerDirty({-0.2f, 0, 0}, 20);
    support::RunFor(0.3);
    EXPECT_TRUE(clone->ActiveSelf());
    support::RunFor(0.3);
    EXPECT_FALSE(clone->ActiveSelf());

    // Back in range, the same clone is switched on again; the count of one shows that no second
    // one was made.
    manager->SetSceneLayerDirty({0, 0, 0}, 20);
    support::RunFor(0.2);
    EXPECT_TRUE(clone->ActiveSelf());
    EXPECT_EQ(Trees().size(), 1u);
}

TEST_F(MapLoad, LeavingTheMapDuringAStreamedLoadMakesNoClone) {
    AddSceneData(kSceneId, 5, support::Arrival::Late);
    ASSERT_TRUE(Load("field", kSceneId));
    // Keeps a share of the entry, so that its state can still be read after the map and its scene
    // data have been let go.
    const engine::Shared<SceneObjConfig> loaded =
        ConfigData::SceneModel::Instance().SceneData->SceneChunkList.front();
    MapManager::Instance()->SetSceneLayerDirty({0, 0, 0}, 20);
    support::RunFor(0.1);
    // Makes sure that the load is really under way. If the bundle had already arrived, the rest
    // would pass without testing anything.
    ASSERT_TRUE(loaded->IsLoading());
    MapManager::Instance()->PrepareForLoading(true);
    // The bundle arrives only now, after the map was left, and its callback must notice that the
    // object has been killed.
    Deliver("props/tree.ab");
    EXPECT_TRUE(Trees().empty());
    EXPECT_TRUE(loaded->IsKilled());
}

TEST_F(MapLoad, LoadsThatLandInTeardownCreateNoManager) {
    // Three loads that land late: a scene object that the map loads at once, the client triggers and the
    // selective obstacles.
    SceneEditor::SESceneData data;
    data.sceneID = kSceneId;
    data.clientTriggerAssetbundleName = "props/triggers.ab";
    data.selectiveObstacleAssetbundleName = "props/walls.ab";
    const auto rock = engine::MakeShared<SceneObjConfig>();
    rock->name = "rock";
    rock->assetBundleName = "props/rock.ab";
    data.SceneChunkList.push_back(rock);
    AddBundle(engine::Format("scenemap/{0}/scene_data.ab", kSceneId), {{"scene_data.bytes", Written(data)}});
    const std::vector<std::string> late = {"props/rock.ab", "props/triggers.ab", "props/walls.ab"};
    for (const std::string& bundle : late) {
        // The contents are the same empty template each time, since only the moment of arrival
        // matters. Late holds a bundle back until Deliver is called for it.
        AddBundle(bundle, {{"SEAreaTriggerRoot.template", "{}"}}, support::Arrival::Late);
    }
    ASSERT_TRUE(Load("field", kSceneId));

    // The manager goes while all three loads are pending. Each Deliver then runs a callback that
    // would bring the singleton back if it reached for the instance carelessly.
    engine::DestroyNow(MapManager::Instance()->GetNode());
    for (const std::string& bundle : late) {
        Deliver(bundle);
    }
    support::RunFrames(2);
    EXPECT_FALSE(MapManager::hasInstance());
    EXPECT_FALSE(engine::Node::Find("MapManager"));
    EXPECT_TRUE(Trees().empty());
}

TEST_F(MapLoad, TriggersCountTheirUsesOnceTheSceneIsReady) {
    AddSceneData(kSceneId, 30);
    ASSERT_TRUE(Load("field", kSceneId));
    std::vector<int> events;
    // Checks each event as it comes: event 31 is the Gate's, and index 0 its place as the only
    // trigger.
    const support::Listening areas(AreaTriggerManager::AreaEvents(), [&](int type, int event_id, int index) {
        EXPECT_EQ(event_id, 31);
        EXPECT_EQ(index, 0);
        events.push_back(type);
    });
    engine::Vector3 player{5, 0, 5};
    // Captures player by reference, so assigning to the variable below moves the player for the
    // trigger checks.
    ScenePlayer::s_position = [&] { return std::optional(player); };
    support::RunFrames(3);
    // The player stands on the Gate already, but the checks stay shut until IsSceneAllReady is
    // set.
    EXPECT_TRUE(events.empty());

    MapManager::Instance()->IsSceneAllReady = true;
    // Three visits against a use count of 2: enter is 1 and leave is 3, so two visits give 1, 3,
    // 1, 3 and the third gives nothing. With its one trigger used up, the system switches itself
    // off.
    for (int visit = 0; visit < 3; ++visit) {
        player = {5, 0.5f, 5};
        support::RunFrames(2);
        player = {9, 0, 9};
        support::RunFrames(2);
    }
    EXPECT_THAT(events, ElementsAre(1, 3, 1, 3));
    EXPECT_FALSE(MapManager::Instance()->GetAreaTriggerManager()->TriggerSystemEnabled());
    // The hook is static and refers to a local variable, so it has to be cleared before the test
    // returns.
    ScenePlayer::s_position = nullptr;
}

// Three different failures in a row on the same manager, then a good load. After each failure the
// loading flag must be down, or the next load could not be told from a running one.
TEST_F(MapLoad, ABrokenMapEndsWithFalseAndTheNextLoadWorks) {
    support::LogCapture log;
    AddSceneData(kSceneId, 30);
    EXPECT_FALSE(Load("nowhere", kSceneId));
    EXPECT_EQ(std::get<2>(finishes.back()), "解析配置文件出错:scenemap/nowhere/config.ab");
    EXPECT_FALSE(MapManager::Instance()->IsLoadingMap());

    const MapConfig cut{.id = "cut", .name = "cut", .assetBundleName = "scenemap/cut/cut.ab"};
    // Nine bytes are the beginning of a valid configuration, so parsing starts and then runs out
    // of data. The message is the same as for a bundle that does not exist.
    AddBundle("scenemap/cut/config.ab", {{"config.bytes", Written(cut).substr(0, 9)}});
    EXPECT_FALSE(Load("cut", kSceneId));
    EXPECT_EQ(std::get<2>(finishes.back()), "解析配置文件出错:scenemap/cut/config.ab");
    EXPECT_FALSE(MapManager::Instance()->IsLoadingMap());

    AddMap("bare", MapScene(false));
    EXPECT_FALSE(Load("bare", kSceneId));
    EXPECT_EQ(log.Count("Not exit MapResInfoNode!"), 2);
    // Load has called this once already. Another call on a map without its resource node must also
    // leave the loading flag down.
    MapManager::Instance()->OnSceneLoadFinish();
    EXPECT_FALSE(MapManager::Instance()->IsLoadingMap());

    ASSERT_TRUE(Load("field", kSceneId));
    EXPECT_EQ(MapManager::Instance()->GetMapResInfo()->_mapName, "field");
}

TEST_F(MapLoad, DamagedOrMissingGridsAndSceneDataEndWithFalse) {
    AddSceneData(kSceneId, 30);
    const std::string grid = GameFolders::ReadData("config/scenegrids/field/field_tile.bytes");
    // The grid loses its last three bytes, so the damage shows only when the final node is read.
    WriteData("config/scenegrids/short/short_tile.bytes", grid.substr(0, grid.size() - 3));
    AddMap("short", MapScene(true));
    // This map is never given a grid file, which covers the missing case beside the damaged one.
    AddMap("gridless", MapScene(true));
    SceneEditor::SESceneData data;
    const std::string scene_data = Written(data);
    AddBundle("scenemap/8/scene_data.ab",
              {{"scene_data.bytes", scene_data.substr(0, scene_data.size() / 2)}});
    struct Case {
        const char* map;
        int scene_id;
    };
    // Each case has a single fault: the first two pair a bad grid with good scene data, the last
    // pairs a good map with scene data cut in half.
    for (const Case& test : {Case{"short", kSceneId}, Case{"gridless", kSceneId}, Case{"field", 8}}) {
        // A new capture for each case, so that the errors of one cannot satisfy the check of the
        // next.
        support::LogCapture log;
        EXPECT_FALSE(Load(test.map, test.scene_id)) << test.map;
        EXPECT_FALSE(log.Errors().empty()) << test.map;
        EXPECT_FALSE(std::get<2>(finishes.back()).empty());
        EXPECT_FALSE(MapManager::Instance()->IsLoadingMap());
        EXPECT_EQ(progress.back(), -1.0f);
    }
    ASSERT_TRUE(Load("field", kSceneId));
    EXPECT_EQ(MapManager::Instance()->ObstacleList()->size(), 1u);
}

TEST_F(MapLoad, ASecondMapKeepsNothingOfTheFirst) {
    AddSceneData(kSceneId, 30);
    ASSERT_TRUE(Load("field", kSceneId));
    MapManager::Instance()->SetObstacleActive(std::vector{7});
    ASSERT_EQ(Trees().size(), 0u);

    MapManager::Instance()->PrepareForLoading(true);
    // Scene 8 has no scene data bundle in this test, and the load succeeds all the same, with
    // SceneData left null. Missing scene data is allowed; damaged scene data, as in the test
    // before, is a failure.
    ASSERT_TRUE(Load("field", 8));
    EXPECT_FALSE(ConfigData::SceneModel::Instance().SceneData);
    EXPECT_TRUE(MapManager::Instance()->ObstacleList()->empty());
    EXPECT_EQ(MapManager::Instance()->GetTeleportsInCurrentScene()[0]->id, 2);
    // The wall was active when the first map was left, so a path of 16 shows that its carving did
    // not carry over.
    EXPECT_NEAR(Helpers::MapHelper::GetPathWithLength({2, 0, 2}, {18, 0, 2}), 16, 0.05);
    // Outstanding releases have to run before the first scene's bundle can be seen to have no
    // count left.
    Drain();
    EXPECT_LE(CountOf("scenemap/7/scene_data.ab"), 0);
}

// Checks each script function against the flat 20 x 20 map, where the answers can be worked out by
// hand.
TEST_F(MapLoad, ScriptsReachTheMapThroughTheirGlobals) {
    AddSceneData(kSceneId, 30);
    ASSERT_TRUE(Load("field", kSceneId));
    support::LuaSandbox lua;
    lua.SetGlobal("a", engine::Vector3(2, 0, 2));
    lua.SetGlobal("b", engine::Vector3(18, 0, 2));
    EXPECT_NEAR(lua.Eval<float>("MapHelper.GetPathWithLength(a, b)"), 16, 0.05);
    EXPECT_TRUE(lua.Eval<bool>("MapHelper.CanMove(5, 5, 1)"));
    EXPECT_FALSE(lua.Eval<bool>("MapHelper.CanMove(25, 5, 1)"));
    // select(2, ...) picks the second return value, the sampled position; the first is the success
    // flag.
    EXPECT_TRUE(lua.Eval<bool>("select(2, MapHelper.SampleCanMove(a, 1)).y < 0.2"));
    // The path has two points, the start and b. The first step therefore hands out b, with x = 18,
    // and is not done yet.
    lua.RunLua(
        "path = NavMeshPathEx(); found = MapHelper.FindPath(a, b, path); done, corner = "
        "path:MoveToNextNode()");
    EXPECT_TRUE(lua.Eval<bool>("found and path.PathLength == 2 and not done and path.Status == 0"));
    EXPECT_NEAR(lua.Eval<float>("corner.x"), 18, 0.01);
    // 1792 is 256 + 512 + 1024, the bits 8, 9 and 10.
    EXPECT_EQ(lua.Eval<int>("SceneDefault.TOUCHMASK"), 1792);
    lua.RunLua("SceneDefault.LAYER_WALL = 3");
    EXPECT_EQ(SceneDefault::LAYER_WALL, 3);

    // Deliberately off the whole numbers: 3.7 and 4.2 must fall into cell (3, 4), so rounding to
    // the nearest would give 4 and fail.
    lua.SetGlobal("odd", engine::Vector3(3.7f, 0, 4.2f));
    lua.SetGlobal("east", engine::Vector3(1, 0, 0));
    lua.SetGlobal("near", engine::Vector2(1, 1));
    lua.SetGlobal("far", engine::Vector2(5, 5));
    // Distances start from a at x = 2: five steps east end at 7, a push of 1 away from b gives 1
    // and a pull towards it gives 3. Both floors lie at 0, so DifferHeight leaves just the -0.5.
    const std::pair<std::string, std::string> cases[] = {
        {"MapHelper.HasPath(a, b)", "true"},
        {"MapHelper.HasPath2D(2, 2, 18, 2)", "true"},
        {"MapHelper.CheckSameArea(a, b)", "true"},
        {"MapHelper.CanMove(a, 1)", "true"},
        {"MapHelper.CanMove('field', a)", "true"},
        {"MapHelper.CanMove('nowhere', a)", "false"},
        {"MapHelper.CanMoveByGridMap(5.5, 5.5)", "true"},
        {"MapHelper.CanMoveByGridMap(25, 5)", "false"},
        {"MapHelper.GetAreaId(odd)", "1"},
        {"MapHelper.GetAreaIDWithIndex(3, 4)", "1"},
        {"MapHelper.GetIndexPosByPos(odd).x .. ',' .. MapHelper.GetIndexPosByPos(odd).y", "3,4"},
        {"select(2, MapHelper.GridPathOnDirection(a, east, 5)).x", "7"},
        {"select(2, MapHelper.PushOrPullPosition(a, b, 1, true)).x", "1"},
        {"select(2, MapHelper.PushOrPullPosition(a, b, 1, false)).x", "3"},
        {"MapHelper.DifferHeight(near, far, 0.5)", "-0.5"},
    };
    lua.ExpectTexts(cases);
    lua.RunLua("MapHelper.UsingHeightMap(false)  MapHelper.ClearSceneGridData()  MapHelper.InitTeleports(8)");
    EXPECT_FALSE(AStarPathFinder::GridMap::Instance().UsingHeightMap);
    EXPECT_EQ(MapManager::Instance()->GetTeleportsInCurrentScene()[0]->id, 2);
}

// Reloads the scene data under a standing map. The streaming layers must be neither doubled nor
// dropped, after a good reload or a failed one.
TEST_F(MapLoad, ADataOnlyLoadReadsTheEditorDataAgainAndKeepsTheLayers) {
    AddSceneData(kSceneId, 30);
    ASSERT_TRUE(Load("field", kSceneId));
    const std::size_t layers = MapManager::Instance()->LayerCount();
    // Holding the old data also keeps its address in use, so the comparison below cannot meet a
    // new object at the same place.
    const auto before = ConfigData::SceneModel::Instance().SceneData;
    MapLoader::Instance()->LoadSceneData(kSceneId);
    // The message "scene_data" marks the finish of a data-only load and tells it from the map's
    // own finish, which is already in the list.
    ASSERT_TRUE(support::RunUntil([&] { return std::get<2>(finishes.back()) == "scene_data"; }));
    EXPECT_NE(ConfigData::SceneModel::Instance().SceneData, before);
    EXPECT_EQ(MapManager::Instance()->LayerCount(), layers);

    AddBundle("scenemap/8/scene_data.ab", {{"scene_data.bytes", std::string(6, '\0')}});
    support::LogCapture log;
    MapLoader::Instance()->LoadSceneData(8);
    // Waits for a finish with a false flag; the finishes before it in this test were successful.
    ASSERT_TRUE(support::RunUntil([&] { return !std::get<1>(finishes.back()); }));
    EXPECT_EQ(std::get<0>(finishes.back()), 8);
    EXPECT_FALSE(log.Errors().empty());
    EXPECT_EQ(MapManager::Instance()->LayerCount(), layers);
}

TEST_F(MapLoad, AScenePresentAlreadyIsOnlyAnnouncedWithTheCustomId) {
    AddSceneData(kSceneId, 30);
    ASSERT_TRUE(Load("field", kSceneId));
    std::vector<engine::Values> done;
    MsgDispatcher::AddEventListener(GlobalEventType::EVT_ACTIVE_SCENE_LOADED_DONE,
                                    [&](const engine::Values& args) { done.push_back(args); });
    // The map's load has brought this scene in, so nothing is loaded again. The custom id "e"
    // comes back as a third value of the announcement.
    SceneLoader::Instance()->LoadScene("scenemap/field/field.ab", "field", false,
                                       engine::SceneLoadMode::Additive, "e");
    // The bus also hands out the notices of the map's own load first, one a frame.
    ASSERT_TRUE(support::RunUntil([&] {
        MsgDispatcher::Instance().CheckDelay();
        return !done.empty() && done.back().size() == 3;
    }));
    // The notice with the id has three values, the one from the map's own load two. That
    // difference in size is what the wait above goes by.
    EXPECT_EQ(done.back(), (engine::Values{std::string("field"), 1, std::string("e")}));
    EXPECT_EQ(done.front(), (engine::Values{std::string("field"), 1}));
    // The number of scenes shows that the additive request made no second copy.
    EXPECT_EQ(engine::Scene::All().size(), 2u);
}

// A script adds the map's scene, hearing the addition with its own id, and takes a scene away.
TEST_F(MapLoad, AScriptAddsAndUnloadsAScene) {
    AddSceneData(kSceneId, 30);
    ASSERT_TRUE(Load("field", kSceneId));
    std::vector<engine::Values> done;
    MsgDispatcher::AddEventListener(GlobalEventType::EVT_ACTIVE_SCENE_LOADED_DONE,
                                    [&](const engine::Values& args) { done.push_back(args); });
    support::LuaSandbox lua;
    lua.RunLua(R"(MapHelper.LoadScenceAndAddtion("scenemap/field/field.ab", "field", false))");
    ASSERT_TRUE(support::RunUntil([&] {
        MsgDispatcher::Instance().CheckDelay();
        return !done.empty() && done.back().size() == 3;
    }));
    // The script passes no id, yet the announcement ends in "e": the script function supplies it.
    EXPECT_EQ(done.back(), (engine::Values{std::string("field"), 1, std::string("e")}));
    // Counted before the unload, and also the number that must be reached again each time the
    // scene is added back.
    const std::size_t scenes = engine::Scene::All().size();
    lua.RunLua(R"(MapHelper.UnLoadScene("field"))");
    EXPECT_TRUE(support::RunUntil([&] { return engine::Scene::All().size() == scenes - 1; }));

    // Added again, it loads afresh: the announcement has no custom id. So it does when it is added in the
    // same breath as it is taken away, which is not yet done then.
    for (const char* script : {R"(MapHelper.LoadScenceAndAddtion("scenemap/field/field.ab", "field", false))",
                               R"(MapHelper.UnLoadScene("field")
                                  MapHelper.LoadScenceAndAddtion("scenemap/field/field.ab", "field", false))"}) {
        // Drops the earlier announcements, so the wait can end only on one that this script
        // caused.
        done.clear();
        lua.RunLua(script);
        ASSERT_TRUE(support::RunUntil([&] {
            MsgDispatcher::Instance().CheckDelay();
            return !done.empty();
        })) << script;
        EXPECT_EQ(done.back(), (engine::Values{std::string("field"), 1})) << script;
        // Gives a late unload time to strike. If it took away the scene just added, the count and
        // the lookup below would show it.
        support::RunFrames(10);
        EXPECT_EQ(engine::Scene::All().size(), scenes) << script;
        EXPECT_TRUE(engine::Scene::Find("field")) << script;
    }
}

TEST_F(MapLoad, TheConfigurationMayArriveAtOnceOrNever) {
    AddSceneData(kSceneId, 30);
    // Warm makes the configuration available at once, so its callback may run while the load is
    // still being set up. The nine progress reports show that no step is skipped then.
    AddMap("warm", MapScene(true), support::Arrival::Warm);
    WriteData("config/scenegrids/warm/warm_tile.bytes",
              GameFolders::ReadData("config/scenegrids/field/field_tile.bytes"));
    ASSERT_TRUE(Load("warm", kSceneId));
    EXPECT_EQ(progress.size(), 9u);

    // With a configuration that does not arrive the load stops early, so this map needs no grid.
    AddMap("damaged", MapScene(true), support::Arrival::Never);
    EXPECT_FALSE(Load("damaged", kSceneId));
    EXPECT_FALSE(MapManager::Instance()->IsLoadingMap());
    ASSERT_TRUE(Load("field", kSceneId));
}

TEST_F(MapLoad, ASecondLoadingComponentDoesNothing) {
    AddSceneData(kSceneId, 30);
    ASSERT_TRUE(Load("field", kSceneId));
    support::LogCapture log;
    // The loading scene stays until the next level replaces it, and with it its component.
    engine::Node::Create("loading")->AddComponent<LoadScene>();
    // Taken after the second component was added, so any progress in the next ten frames would be
    // its doing.
    const std::size_t before = progress.size();
    support::RunFrames(10);
    EXPECT_EQ(log.Count("duplicated LoadScene"), 1);
    EXPECT_EQ(progress.size(), before);
    EXPECT_EQ(finishes.size(), 1u);
}

}  // namespace
}  // namespace SceneMap
