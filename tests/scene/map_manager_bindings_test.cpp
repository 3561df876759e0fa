#include <gmock/gmock.h>

#include "config/models/scene_model.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "scene/areas/area_trigger_manager.h"
#include "scene/helpers/scene_player.h"
#include "scene/loading/map_manager.h"
#include "support/engine/lua_fixture.h"
#include "support/game/resource_fixture.h"
#include "support/game/table_builder.h"

namespace SceneMap {
namespace {

class MapScripts : public support::ResourceFixture, public support::LuaSandbox {
protected:
    MapScripts() { MapManager::Create(); }
};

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
    maps->AddSceneObjectLayer(eSceneObjLayerType::eObject, engine::Node::Create("Objects"), {}, {});
    const int generation = maps->MapGeneration();

    RunLua(R"(MapManager.LoadLevel("scenemap/field/config.ab", "scenemap/7/scene_data.ab", 7))");
    EXPECT_EQ(maps->LayerCount(), 0);
    EXPECT_GT(maps->MapGeneration(), generation);
}

TEST_F(MapScripts, TheAreaChecksFollowTheNodeThatStandsInForThePlayer) {
    const engine::Handle<engine::Node> figure = engine::Node::Create("Figure");
    figure->GetTransform().SetPosition({3, 0, 4});
    SetGlobal("figure", figure);
    RunLua("MapManager.SetPlayerNode(figure)");
    figure->GetTransform().SetPosition({5, 1, 6});
    const std::optional<engine::Vector3> position = ScenePlayer::Position();
    ASSERT_TRUE(position);
    EXPECT_EQ(*position, engine::Vector3(5, 1, 6));

    engine::DestroyNow(*figure);
    EXPECT_FALSE(ScenePlayer::Position());
}

TEST_F(MapScripts, HearTheAreaEventsAndOpenTheChecks) {
    RunLua(R"(
        heard = {}
        MapManager.AddAreaListener(function(kind, event, index) heard[#heard + 1] = {kind, event, index} end)
        MapManager.IsSceneAllReady = true)");
    AreaTriggerManager::AreaEvents().Raise(AreaTriggerManager::kEnterEvent, 4, 0);
    AreaTriggerManager::AreaEvents().Raise(AreaTriggerManager::kLeaveEvent, 4, 0);
    RunLua(R"(
        assert(#heard == 2, #heard)
        assert(heard[1][1] == 1 and heard[1][2] == 4 and heard[1][3] == 0)
        assert(heard[2][1] == 3))");
    EXPECT_TRUE(MapManager::Instance()->IsSceneAllReady);
}

}  // namespace
}  // namespace SceneMap
