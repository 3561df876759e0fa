/*
 * Checks the map manager and its helpers as scripts see them, by running Lua against the real
 * singletons and comparing both sides. The MapScripts fixture joins the resource fixture with a
 * Lua sandbox and creates just the manager, so the tests supply layers, nodes, grids and cameras
 * by hand instead of loading a map. Two helpers guard the process-wide layer names: one restores
 * them at the end of a test, the other makes sure that a name belongs to a single layer.
 */
#include <array>
#include <string>

#include <gmock/gmock.h>

#include "camera/rig/map_camera.h"
#include "config/models/scene_model.h"
#include "core/io/raw_file.h"
#include "engine/scene/graph/layers.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "scene/areas/area_trigger_manager.h"
#include "scene/editor/se_trigger_rect_data.h"
#include "scene/grid/a_star.h"
#include "scene/grid/as_node_info.h"
#include "scene/grid/grid_map.h"
#include "scene/helpers/scene_player.h"
#include "scene/loading/map_manager.h"
#include "scene/loading/scene_default.h"
#include "scene/streaming/i_scene_obj.h"
#include "scene/streaming/scene_obj_config.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/resource_fixture.h"
#include "support/game/table_builder.h"

namespace SceneMap {
namespace {

// Inheriting the sandbox lets the tests call RunLua, Eval and SetGlobal directly. One Lua state
// lasts for the whole test, so globals set by one script are there for the next.
class MapScripts : public support::ResourceFixture, public support::LuaSandbox {
protected:
    MapScripts() { MapManager::Create(); }
};

// The scene's entry is there as soon as LoadLevel returns; no frame is run in between.
TEST_F(MapScripts, EnterTheSceneWithTheCameraOfItsRow) {
    support::WriteTable("sceneconfig", R"([{"id": 7, "camera_param_id": 3}])");
    support::WriteTable("teleportconfig", "[]");

    RunLua(R"(MapManager.LoadLevel("scenemap/field/config.ab", "scenemap/7/scene_data.ab", 7))");
    const auto& entry = ConfigData::SceneModel::Instance().CurrentSceneConfig();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Scene_id, 7);
    EXPECT_EQ(entry->camera_param_id, 3);

    // A scene without a row keeps the default camera.
    RunLua(R"(MapManager.LoadLevel("scenemap/other/config.ab", "scenemap/8/scene_data.ab", 8))");
    EXPECT_EQ(ConfigData::SceneModel::Instance().CurrentSceneConfig()->Scene_id, 8);
    EXPECT_EQ(ConfigData::SceneModel::Instance().CurrentSceneConfig()->camera_param_id, 0);
}

// Otherwise each visit to a map would add its streaming layers to those of the last.
TEST_F(MapScripts, LeaveTheMapThatStandsBeforeLoadingTheNext) {
    support::WriteTable("sceneconfig", "[]");
    support::WriteTable("teleportconfig", "[]");
    const engine::Handle<MapManager> maps = MapManager::Instance();
    // A layer added by hand plays the part of an earlier visit, without the cost of a full load.
    maps->AddSceneObjectLayer(eSceneObjLayerType::eObject, engine::Node::Create("Objects"), {}, {});
    const int generation = maps->MapGeneration();

    RunLua(R"(MapManager.LoadLevel("scenemap/field/config.ab", "scenemap/7/scene_data.ab", 7))");
    EXPECT_EQ(maps->LayerCount(), 0);
    // Leaving a map raises the generation. Only the growth is checked, not by how much.
    EXPECT_GT(maps->MapGeneration(), generation);
}

// A script's event turns on the effect objects that its rectangle names, and leaves them again.
TEST_F(MapScripts, AScriptsEventTurnsTheObjectsOfItsRectangleOnAndOff) {
    AddBundle("spark.ab",
              {{"spark.template", R"({"name": "Spark", "components": [{"type": "DynamicObjBase"}]})"}},
              support::Arrival::Warm);
    const engine::Handle<MapManager> maps = MapManager::Instance();
    const auto spark = engine::MakeShared<SceneObjConfig>();
    spark->name = "spark";
    spark->assetBundleName = "spark.ab";
    // The object joins an effect layer, which is where the rectangle's names are looked up.
    maps->AddSceneObjectLayer(eSceneObjLayerType::eEffect, engine::Node::Create("Effects"), {}, {spark});
    const auto rectangle = engine::MakeShared<SceneEditor::SETriggerRectData>();
    rectangle->id = 3;
    // args names objects by the name in their SceneObjConfig, and the id 3 is what the scripts
    // pass.
    rectangle->args = std::vector<std::string>{"spark"};
    rectangle->Initialize();
    maps->SetEventTrigger(
        engine::MakeShared<AStarPathFinder::EventTrigger>(AStarPathFinder::EventTrigger{rectangle}));

    // No rectangle has the id 9, so the call must pass without touching the object.
    RunLua("MapHelper.ActiveEventTrigger(9)");
    EXPECT_FALSE(spark->IsActive());
    RunLua("MapHelper.ActiveEventTrigger(3)");
    EXPECT_TRUE(spark->IsActive());
    // IsActive changes with the script's call, but the object itself exists only once the load has
    // settled.
    Settle();
    ASSERT_TRUE(spark->SceneObj());
    EXPECT_TRUE(spark->SceneObj()->IsObjActive());
    RunLua("MapHelper.DisactiveEventTrigger(3)");
    EXPECT_FALSE(spark->IsActive());
    EXPECT_GT(spark->KillTime(), 0) << "due for killing once it has been left long enough";
    // A dynamic object is never hidden: it empties itself, by its own clock, and stays set active.
    EXPECT_TRUE(spark->SceneObj()->IsObjActive());
}

TEST_F(MapScripts, TheAreaChecksFollowTheNodeThatStandsInForThePlayer) {
    const engine::Handle<engine::Node> figure = engine::Node::Create("Figure");
    figure->GetTransform().SetPosition({3, 0, 4});
    SetGlobal("figure", figure);
    RunLua("MapManager.SetPlayerNode(figure)");
    // Moved after it was registered: the position has to be read from the node at each request,
    // not remembered from the call.
    figure->GetTransform().SetPosition({5, 1, 6});
    const std::optional<engine::Vector3> position = ScenePlayer::Position();
    ASSERT_TRUE(position);
    EXPECT_EQ(*position, engine::Vector3(5, 1, 6));

    engine::DestroyNow(*figure);
    // Once the node is destroyed there is no position at all, rather than the last one known.
    EXPECT_FALSE(ScenePlayer::Position());
}

TEST_F(MapScripts, HearTheAreaEventsAndOpenTheChecks) {
    RunLua(R"(
        heard = {}
        MapManager.AddAreaListener(function(kind, event, index) heard[#heard + 1] = {kind, event, index} end)
        MapManager.IsSceneAllReady = true)");
    // Raised directly, without a trigger or a player, so only the path from the event to the Lua
    // function is tested. The script then finds kind 1 for entering and 3 for leaving.
    AreaTriggerManager::AreaEvents().Raise(AreaTriggerManager::kEnterEvent, 4, 0);
    AreaTriggerManager::AreaEvents().Raise(AreaTriggerManager::kLeaveEvent, 4, 0);
    RunLua(R"(
        assert(#heard == 2, #heard)
        assert(heard[1][1] == 1 and heard[1][2] == 4 and heard[1][3] == 0)
        assert(heard[2][1] == 3))");
    EXPECT_TRUE(MapManager::Instance()->IsSceneAllReady);
}

/// Gives the layers back the names that they had, which the built-in settings give once a process.
class LayerNamesKept {
public:
    // Takes all names at once, so it must be created before a test renames anything.
    LayerNamesKept() {
        for (int layer = 0; layer < engine::Layers::kCount; ++layer) {
            m_names[layer] = engine::Layers::NameOf(layer);
        }
    }
    ~LayerNamesKept() {
        for (int layer = 0; layer < engine::Layers::kCount; ++layer) {
            engine::Layers::SetName(layer, m_names[layer]);
        }
    }
    // A copy would write the names back a second time, at a moment of its own.
    LayerNamesKept(const LayerNamesKept&) = delete;
    LayerNamesKept& operator=(const LayerNamesKept&) = delete;

private:
    std::array<std::string, engine::Layers::kCount> m_names;
};

/// Takes the name from whichever layer had it before, such as one of the built-in settings.
void NameOnly(int layer, const std::string& name) {
    // Searches again after each removal, since more than one layer may carry the name; a negative
    // index ends the loop.
    for (int other = engine::Layers::Find(name); other >= 0; other = engine::Layers::Find(name)) {
        engine::Layers::SetName(other, "");
    }
    // Has to come last: set any earlier, the name would be found by the loop and cleared again.
    engine::Layers::SetName(layer, name);
}

// Each layer a script sets lands in the layer of that name, and the setup takes them back from the layer
// names.
TEST_F(MapScripts, ScriptsSetEachLayerAndTheSetupTakesThemBack) {
    using Layers = SceneDefault;
    // Pairs each script name with the address of its C++ field, so that one loop can check both
    // sides.
    const std::pair<const char*, int*> layers[] = {
        {"LAYER_TOUCH_GROUND", &Layers::LAYER_TOUCH_GROUND},
        {"LAYER_NAV", &Layers::LAYER_NAV},
        {"LAYER_PLAYER", &Layers::LAYER_PLAYER},
        {"LAYER_SHADOWRECEIVE", &Layers::LAYER_SHADOWRECEIVE},
        {"LAYER_OUTUI", &Layers::LAYER_OUTUI},
        {"LAYER_SCENE_VISIBLE", &Layers::LAYER_SCENE_VISIBLE},
        {"LAYER_SCENE_INVISIBLE", &Layers::LAYER_SCENE_INVISIBLE},
        {"LAYER_UI3D_SHOWCASE0", &Layers::LAYER_UI3D_SHOWCASE0},
        {"LAYER_UI3D_SHOWCASE1", &Layers::LAYER_UI3D_SHOWCASE1},
        {"LAYER_UI3D_SHOWCASE2", &Layers::LAYER_UI3D_SHOWCASE2},
        {"LAYER_UI3D_SHOWCASE3", &Layers::LAYER_UI3D_SHOWCASE3},
        {"EFFECT_MAX_LOD", &Layers::EFFECT_MAX_LOD},
    };
    // The values run from 1 to 12, a different one for each field. A binding tied to the wrong
    // field would then read or write the wrong number.
    int next = 1;
    for (const auto& [name, field] : layers) {
        const std::string member = std::string("SceneDefault.") + name;
        RunLua(member + " = " + std::to_string(next));
        EXPECT_EQ(*field, next) << name;
        EXPECT_EQ(Eval<int>(member), next) << name;
        ++next;
    }
    EXPECT_EQ(Eval<int>("SceneDefault.LAYER_DEFAULT"), 0);
    const LayerNamesKept kept;
    // 12 and 13 differ from the 2 and 1 that the loop gave these two fields, so the check proves
    // that Initialize looked the names up.
    NameOnly(12, "NavMeshLayer");
    NameOnly(13, "TouchGroundLayer");
    RunLua("SceneDefault.Initialize()");
    EXPECT_EQ(Layers::LAYER_NAV, 12);
    EXPECT_EQ(Eval<std::string>("SceneDefault.LAYER_NAV .. ' ' .. SceneDefault.LAYER_TOUCH_GROUND"), "12 13");
    // Only the two bits in question are compared, 4096 + 8192 = 12288; the mask may hold other
    // layers as well.
    EXPECT_EQ(Eval<int>("SceneDefault.TOUCHMASK") & ((1 << 12) | (1 << 13)), (1 << 12) | (1 << 13));
}

TEST_F(MapScripts, AScriptReadsTheFloorsHeightOnTheGridAndNoFloorOffIt) {
    // Sixteen nodes at height 2.5, a value that cannot be confused with a default of 0. The point
    // (1.5, 2.5) falls into cell (1, 2).
    AStarPathFinder::ASNodeInfoList grid{.unitLength = 1, .numCol = 4, .numRow = 4};
    for (int x = 0; x < 4; ++x) {
        for (int z = 0; z < 4; ++z) {
            grid.nodeArray.push_back({.x = x, .y = 2.5f, .z = z});
        }
    }
    ConfigData::RawFile file;
    file.StartWrite(1 << 12);
    grid.Write(file);
    const engine::ByteView written = file.Package();
    // The view points into the file's buffer, so the bytes are copied before the grid map gets
    // them.
    const engine::Bytes bytes(written.begin(), written.end());
    AStarPathFinder::GridMap::Instance().initAStar(&bytes);
    EXPECT_FLOAT_EQ(Eval<float>("MapManager.GetFloorY(1.5, 2.5)"), 2.5f);
    EXPECT_FLOAT_EQ(Eval<float>("MapManager.GetFloorY(40, 40)"), MapManager::kNoFloor);
    // 0 / 0 is NaN in Lua. Comparisons such as x < 0 or x >= 4 are false for it, so a range check
    // built from those alone would let it through to the index.
    EXPECT_FLOAT_EQ(Eval<float>("MapManager.GetFloorY(0 / 0, 1)"), MapManager::kNoFloor);
}

TEST_F(MapScripts, AScriptFinishingTheLoadTurnsTheMapCameraBackOn) {
    support::WriteTable("camera_config", "[]");
    const auto rig = support::Instantiate(R"({"name": "Rig", "components": [{"type": "MapCamera"}],
        "children": [{"name": "Lens", "components": [{"type": "Camera"}]}]})")
                         ->GetComponent<GameLogic::MapCamera>();
    // Switched off first, or the camera would count as enabled without the script having done
    // anything.
    rig->EnableMapCamera(false);
    const support::LogCapture log;
    // Called with no map loaded: the missing area triggers are logged once, and the camera comes
    // back all the same.
    RunLua("MapManager.OnSceneLoadFinish()");
    EXPECT_TRUE(rig->IsMapCameraEnabled());
    EXPECT_EQ(log.Count("区域触发器管理器"), 1) << "a map without its area triggers says so";
}

}  // namespace
}  // namespace SceneMap
