/*
 * Drives the SceneInterface calls of the Lua scripts through a real mode manager and map manager
 * and checks the state they leave behind. LoadSceneMap fills the current scene entry and switches
 * the mode during the call, while the load itself waits until the player avatar model has its
 * attributes. Tests that look past the entry therefore run frames first, then read the mode name,
 * the count of load-start events or the turns noted by a stub player.
 */
#include <gmock/gmock.h>

#include "app/modes/arpg_mode.h"
#include "app/modes/game_mode_manager.h"
#include "config/models/player_avatar_model.h"
#include "config/models/scene_model.h"
#include "control/player/player_avatar_control.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "net/attributes/actor_attr.h"
#include "net/net_work_service.h"
#include "scene/loading/map_manager.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace GameLogic {
namespace {

using GameCore::GlobalEventType;

class SceneFacade : public support::GameFixture, public support::LuaSandbox {
protected:
    SceneFacade() {
        NetWorkUnit::CreateLooperForTest();
        support::WriteTable("sceneconfig", R"([{"id": 7, "scenedataname": 7}])");
        const auto node = engine::Node::Create("#GameModeManager");
        node->AddComponent<GameState::ARPGMode>()->GameModeName = "arpg";
        m_modes = node->AddComponent<GameState::GameModeManager>();
        SceneMap::MapManager::Create();
        GameCore::MsgDispatcher::AddEventListener(GlobalEventType::GSTATE_LOADSCENE_START,
                                                  [this](const engine::Values&) { ++m_load_starts; });
    }

    // Dereferences the current entry, so a test may call it only after a LoadSceneMap has made
    // one.
    static const ConfigData::SceneEnterParam& Entry() {
        return *ConfigData::SceneModel::Instance().CurrentSceneConfig();
    }

    engine::Handle<GameState::GameModeManager> m_modes;
    int m_load_starts = 0;
};

TEST_F(SceneFacade, AMapIsEnteredOnceThePlayersAttributesHaveArrived) {
    RunLua("SceneInterface.LoadSceneMap(2, 7, 150, -30, 1, 'Meadow', 'field', 4)");
    const ConfigData::SceneEnterParam& entry = Entry();
    EXPECT_EQ(std::tuple(entry.Fb_id, entry.Scene_id, entry.Player_x, entry.Player_y, entry.IsTeleported),
              std::tuple(2, 7, 150, -30, 1));
    EXPECT_EQ(entry.SceneName + "/" + entry.MapName, "Meadow/field");
    EXPECT_EQ(entry.camera_param_id, 4);
    EXPECT_EQ(m_modes->CurrentModeName(), "arpg");

    // A whole second without attributes starts no load, though the mode has already changed: time
    // alone does not end the wait.
    support::RunFor(1);
    EXPECT_EQ(m_load_starts, 0);
    ConfigData::PlayerAvatarModel::Instance().SetAttribute(engine::MakeShared<NetWorkUnit::actor_attr>());
    support::RunFor(0.2);
    EXPECT_EQ(m_load_starts, 1);
    support::RunFor(1);
    EXPECT_EQ(m_load_starts, 1) << "once a call";
}

TEST_F(SceneFacade, AMapWithoutANameSwitchesTheModeAndLoadsNothing) {
    // The attributes are in place before the call, so the wait for them cannot be what keeps the
    // load count at 0.
    ConfigData::PlayerAvatarModel::Instance().SetAttribute(engine::MakeShared<NetWorkUnit::actor_attr>());
    RunLua("SceneInterface.LoadSceneMap(0, 7, 0, 0, 0, '', '', 0)");
    support::RunFor(0.5);
    EXPECT_EQ(m_modes->CurrentModeName(), "arpg");
    EXPECT_EQ(m_load_starts, 0);
}

/// Notes its turns and how often all its commands were stopped.
class TurningPlayer : public Creature {
public:
    void CreateHUD() override {}
    // A turn to 90 with now set is noted as "90 now", so one comparison checks direction, timing
    // and number of turns.
    void ChangeDir(std::int32_t dir, bool now) override {
        turns.push_back(std::to_string(dir) + " " + (now ? "now" : "later"));
    }
    std::vector<std::string> turns;
};

REGISTER_CLASS(TurningPlayer, Creature);

TEST_F(SceneFacade, BeforeTheMapLoadsTheMainPlayerTurnsAtOnceToTheScenesDirection) {
    // Row 8 leaves out defaultDirection, and the test counts on that being read as 0.
    support::WriteTable("sceneconfig",
                        R"([{"id": 7, "scenedataname": 7, "defaultDirection": 90}, {"id": 8}])");
    RunLua("SceneInterface.LoadSceneMap(0, 7, 0, 0, 0, '', '', 0)");
    // The player comes into the new mode, and its attributes after it.
    const auto player = engine::Node::Create("player")->AddComponent<TurningPlayer>();
    GameState::PlayerAvatarControl::SetPlayerAvatar(player);
    ConfigData::PlayerAvatarModel::Instance().SetAttribute(engine::MakeShared<NetWorkUnit::actor_attr>());
    support::RunFor(0.5);
    // The attributes are still set, so this scene needs no new wait; a turn for it would add a
    // second note.
    RunLua("SceneInterface.LoadSceneMap(0, 8, 0, 0, 0, '', '', 0)");
    support::RunFor(0.5);
    EXPECT_THAT(player->turns, testing::ElementsAre("90 now")) << "a direction of 0 keeps the facing";
    // The main player is held statically, so it is cleared here to keep it from outlasting the
    // test.
    GameState::PlayerAvatarControl::SetPlayerAvatar(nullptr);
}

TEST_F(SceneFacade, TheSceneCameraIsStoredInTheEntry) {
    RunLua(
        "SceneInterface.SetSceneCamera(3) --[[ without an entry: nothing ]]  "
        "SceneInterface.LoadSceneMap(0, 7, 0, 0, 0, '', '', 0)  "
        "SceneInterface.SetSceneCamera(9)  SceneInterface.HideSceneTriggerEffects()  "
        "SceneInterface.EnableSwitchSceneEffect()  SceneInterface.SetSceneAllReady(true)  "
        "SceneInterface.Load_SceneData(7)  SceneInterface.SetLOD(1)  SceneInterface.ClearSceneMap()");
    // LoadSceneMap passed 0 as the camera, so 9 shows that SetSceneCamera overwrote it and that
    // the later calls, ClearSceneMap included, kept the entry.
    EXPECT_EQ(Entry().camera_param_id, 9);
}

}  // namespace
}  // namespace GameLogic
