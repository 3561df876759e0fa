/*
 * Drives the mode manager through changes of mode and application state and checks what follows in
 * the rest of the game: entities, commands, masks, server time, map, assets, camera and scripts.
 * The fixture builds a node with one mode and the manager, and the cases then call the manager,
 * change the state or send events. Results are read from the other systems, from the events
 * collected in heard, or from the captured log. Several effects arrive only after some frames, so
 * those cases run frames before they check.
 */
#include "app/modes/game_mode_manager.h"

#include <gmock/gmock.h>

#include "app/modes/arpg_mode.h"
#include "app/modes/game_utility_control.h"
#include "config/models/player_avatar_model.h"
#include "core/io/game_path.h"
#include "core/logging/game_logger.h"
#include "core/loop/manager_root.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/scene/frame/application.h"
#include "engine/scene/frame/frame_loop.h"
#include "engine/scene/node.h"
#include "entity/commands/any_command.h"
#include "entity/commands/command_pool.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/net_work_service.h"
#include "net/network_manager.h"
#include "resources/release/release_asset_controller.h"
#include "scene/loading/level_loading_manager.h"
#include "scene/loading/load_scene.h"
#include "scene/loading/map_manager.h"
#include "script/facades/option_interface.h"
#include "script/host/lua_const.h"
#include "script/host/lua_manager.h"
#include "server/connection.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/listening.h"
#include "support/engine/log_capture.h"
#include "support/game/game_fixture.h"
#include "ui/core/window_masks.h"

namespace GameState {
namespace {

using GameCore::ApplicationStateController;
using GameCore::eApplicationState;
using GameCore::GlobalEventType;
using GameCore::MsgDispatcher;
using testing::ElementsAre;

/// A control that tells the log what it hears.
class TracingControl final : public engine::Object, public IGameStateListener {
public:
    explicit TracingControl(std::string name) : m_name(std::move(name)) {}
    void EnterGameState() override { engine::Log("{0} enters", m_name); }
    void LeaveGameState() override { engine::Log("{0} leaves", m_name); }
    void QuitApplication() override { engine::Log("{0} quits", m_name); }

private:
    std::string m_name;
};

class GameModes : public support::GameFixture {
protected:
    // The node gets one mode, "arpg". No mode is called "home", so changing to it leaves the
    // manager without a current mode.
    GameModes() {
        NetWorkUnit::CreateLooperForTest();
        const auto node = engine::Node::Create("#GameModeManager");
        node->AddComponent<ARPGMode>()->GameModeName = "arpg";
        manager = node->AddComponent<GameModeManager>();
        SceneMap::MapManager::Create();
    }

    // Each event is kept as its number, a colon and its first argument. An event without arguments
    // ends at the colon, as in "46:".
    void Hear(GlobalEventType type) {
        MsgDispatcher::AddEventListener(type, [this, type](const engine::Values& args) {
            heard.push_back(std::to_string(static_cast<int>(type)) + ":" +
                            (args.empty() ? "" : args[0].ToString()));
        });
    }

    engine::Handle<GameModeManager> manager;
    std::vector<std::string> heard;
    // As a member it is built before the constructor's body runs, so it also hears what the set-up
    // logs.
    support::LogCapture log;
};

TEST_F(GameModes, EnteringTheFirstModeLeavesNoneAndEnteringItAgainDoesNothing) {
    Hear(GlobalEventType::GSTATE_LEAVE_MODE);
    Hear(GlobalEventType::GSTATE_ENTER_MODE);

    manager->ChangeMode("arpg");
    manager->ChangeMode("arpg");

    // Two calls, but one set of events: asking for the current mode again is ignored.
    EXPECT_THAT(heard, ElementsAre("47:#GameModeManager", "46:"));
    EXPECT_EQ(manager->CurrentModeName(), "arpg");
    EXPECT_TRUE(ARPGMode::Instance());
    EXPECT_TRUE(manager->CurrentMode()->Enabled());

    manager->ChangeMode("home");
    EXPECT_EQ(manager->CurrentMode(), nullptr);
    EXPECT_FALSE(ARPGMode::Instance());
    EXPECT_THAT(heard, ElementsAre("47:#GameModeManager", "46:", "47:"));
}

TEST_F(GameModes, LeavingTheWorldModeKillsTheWorldsEntitiesAndDropsTheFreeCommands) {
    const auto entities = engine::Node::Create("EntityManager")->AddComponent<GameLogic::EntityManager>();
    const engine::Handle<GameLogic::Creature> wolf =
        engine::Node::Create("wolf")->AddComponent<GameLogic::Creature>();
    wolf->SetHandle(7);
    entities->AddEntity(7, wolf);
    const auto commands = manager->GetNode().AddComponent<GameLogic::CommandPool>();

    manager->ChangeMode("arpg");
    engine::Handle<GameLogic::Creature> found;
    EXPECT_TRUE(entities->FindEntity(7, found));
    // Despawning returns the command to the pool's free list. The size of 1 is checked first,
    // since an empty list at the end would otherwise prove nothing.
    GameLogic::AnyCommand::Create()->Despawn();
    ASSERT_EQ(commands->CommandPools()[0].size(), 1u);

    manager->ChangeMode("home");
    EXPECT_FALSE(entities->FindEntity(7, found));
    // The handle turns false because the creature itself is destroyed, not merely taken out of the
    // entity list.
    EXPECT_FALSE(wolf);
    EXPECT_TRUE(commands->CommandPools()[0].empty());
}

TEST_F(GameModes, WaitingForTheMainPlayerCallsBackOnceItsRecordIsThere) {
    // The smallest record that will do: the wait depends on a record being there, not on what it
    // contains.
    struct Record final : ConfigData::IAvatarRecord {
        std::int64_t AvatarHandle() const override { return 5; }
        void SetLocation(int, int) override {}
        int Job() const override { return 1; }
    };
    int calls = 0;
    manager->WaitUntilRecvPlayerAvatarInit([&] { ++calls; });
    support::RunFor(1);
    EXPECT_EQ(calls, 0);

    ConfigData::PlayerAvatarModel::Instance().SetAttribute(engine::MakeShared<Record>());
    // The waiting callback is not run by SetAttribute itself but a moment later, within 0.15
    // seconds.
    support::RunFor(0.15);
    EXPECT_EQ(calls, 1);
    // With the record present the callback runs inside the call, so the count is 2 at once.
    // Another second adds nothing, as each callback runs once.
    manager->WaitUntilRecvPlayerAvatarInit([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    support::RunFor(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(GameModes, TheGameAsksForTheServersTimeAndForgetsItOnTheWayToLogin) {
    // Each case that changes the application state makes this call beforehand.
    manager->OnApplicationLoading();
    const server::Listener listener;
    NetWorkUnit::NetworkManager::Instance().Connect("127.0.0.1", listener.Port());
    const auto peer = listener.Accept(std::chrono::seconds(30));
    ASSERT_TRUE(peer);
    peer->Handshake(77);
    // The change to the game state sends a request straight away, so the connection has to be
    // ready for messages by then.
    ASSERT_TRUE(support::RunUntil([] {
        return NetWorkUnit::NetworkManager::Instance().SocketState() ==
               NetWorkUnit::NetworkManager::eSocketHelperState::eCommunication;
    }));

    ApplicationStateController::ChangeState(eApplicationState::eGame);
    // Requests are read in the order they were sent: the one for the time comes first, and the one
    // for the obstacles follows the map event below.
    const server::Request request = peer->Receive();
    EXPECT_EQ(request.system, 26);
    EXPECT_EQ(request.message, 5);
    EXPECT_TRUE(manager->Enabled());

    // The map manager asks for the obstacles of a map that has loaded.
    MsgDispatcher::SendMessage(GlobalEventType::ARPG_MAPLOAD_FINISH, {std::int32_t{1}, true, std::string()});
    const server::Request obstacles = peer->Receive();
    EXPECT_EQ(obstacles.system, 20);
    EXPECT_EQ(obstacles.message, 10);

    peer->Send(server::Body(26, 8).Put(std::uint32_t{1000}, std::uint32_t{7}));
    ASSERT_TRUE(support::RunUntil([] { return GameUtilityControl::ServerTime() == 1000; }, 0));
    // The clock runs on locally from the received 1000. After 2.7 seconds it shows 1002, as part
    // seconds are dropped. A cooldown until 1010 then has 8 seconds left, and one until 1001 has
    // passed and gives 0, not a negative number.
    support::RunFor(2.7, 0.1);
    EXPECT_EQ(GameUtilityControl::GetServerTimeInSecond(), 1002u);
    EXPECT_EQ(GameUtilityControl::GetCoolDownTime(1010), 8);
    EXPECT_EQ(GameUtilityControl::GetCoolDownTime(1001), 0);
    EXPECT_EQ(GameUtilityControl::GetServerDiffTime(1010), 12u);

    // Listening starts only now, so that only the level load caused by the way to login is
    // collected.
    Hear(GlobalEventType::LOAD_LEVEL);
    ApplicationStateController::ChangeState(eApplicationState::eLogin);
    EXPECT_EQ(GameUtilityControl::ServerTime(), 0u);
    EXPECT_EQ(GameUtilityControl::ServerRecvTime(), 0);
    EXPECT_FALSE(manager->Enabled());
    // The time is forgotten within the state change, but the level load is sent later, in one of
    // the next two frames.
    EXPECT_THAT(heard, testing::IsEmpty());
    support::RunFrames(2);
    EXPECT_THAT(heard, ElementsAre("5:Login"));
}

TEST_F(GameModes, LeavingTheGameShowsWhatTheMasksHid) {
    const auto masks = engine::Node::Create("Masks")->AddComponent<CSGUI::CSGUIMaskManager>();
    manager->OnApplicationLoading();
    // The mask is set before the game starts and must survive entering it; only leaving the game
    // clears it.
    masks->MaskWindow(1);
    ApplicationStateController::ChangeState(eApplicationState::eGame);
    EXPECT_EQ(masks->CurrentMask(), 1);

    ApplicationStateController::ChangeState(eApplicationState::eLogin);
    EXPECT_EQ(masks->CurrentMask(), 0);
}

TEST_F(GameModes, StartUpLoadingGivesThePlayerAnMPBarAndLeavingTheGameTearsTheMapDown) {
    // The recycled record waits in the free queue, from which Create could hand it out again.
    // Holding it here also keeps its address in use, so a new record cannot be mistaken for it.
    const engine::Shared<GameLogic::SkillRecord> earlier = GameLogic::SkillRecord::Create();
    GameLogic::SkillRecord::Recycle(earlier);
    manager->OnApplicationLoading();
    EXPECT_FALSE(GameLogic::OptionInterface::IsEntityTypeSupportMPBar(20));
    // This event, not OnApplicationLoading, switches on the MP bar for type 20.
    MsgDispatcher::SendMessage(GlobalEventType::APPLICATION_EVT_CS_INITLOAD_FINISH);
    EXPECT_TRUE(GameLogic::OptionInterface::IsEntityTypeSupportMPBar(20));
    EXPECT_NE(GameLogic::SkillRecord::Create(), earlier)
        << "start-up makes the skill records' free queue anew";

    // Only the difference matters: entering and leaving the game together must raise the
    // generation by exactly one.
    const int generation = SceneMap::MapManager::Instance()->MapGeneration();
    ApplicationStateController::ChangeState(eApplicationState::eGame);
    ApplicationStateController::ChangeState(eApplicationState::eLogin);
    EXPECT_EQ(SceneMap::MapManager::Instance()->MapGeneration(), generation + 1);
}

TEST_F(GameModes, LeavingTheGameUnloadsUnusedAssetsEvenRightAfterARelease) {
    const auto releaser = engine::Node::Create("Releases")->AddComponent<Loaders::ReleaseAssetController>();
    // The unloads are counted by their toast, which appears only with this switch on. The switch
    // is static, so it is turned off again at the end.
    Loaders::ReleaseAssetController::supportToastLog = true;
    int unloads = 0;
    const support::Listening<const std::string&, float> toasts{
        ApplicationStateController::DebugToastRequested(),
        [&](const std::string& text, float) { unloads += text == "GC与释放无效的资源" ? 1 : 0; }};
    manager->OnApplicationLoading();
    ApplicationStateController::ChangeState(eApplicationState::eGame);
    // This forced release is the first unload. The change to login follows two frames later and
    // must still cause a second.
    releaser->FroceReleaseAsset();
    support::RunFrames(2);
    ASSERT_EQ(unloads, 1);

    ApplicationStateController::ChangeState(eApplicationState::eLogin);
    support::RunFrames(2);
    EXPECT_EQ(unloads, 2) << "the way out of the game does not wait for the release interval";
    Loaders::ReleaseAssetController::supportToastLog = false;
}

/// A scene-map listener that tells the log what it hears.
class TracingMapListener final : public engine::Object, public ISceneMapListener {
public:
    void EnterSceneMap(bool flag) override { engine::Log("map entered {0}", flag); }
    void LeaveSceneMap(bool flag) override { engine::Log("map left {0}", flag); }
    void OnSceneLoadStart() override {}
    void OnSceneLoadFinish() override {}
};

TEST_F(GameModes, AFinishedMapAndARequestedLevelReachTheManager) {
    // The manager is given the listener's address, so the listener has to outlive the calls that
    // reach it.
    TracingMapListener listener;
    manager->AddSceneMapListener(&listener);
    SceneMap::LoadScene::LoadFinish(true, "");
    SceneMap::LoadScene::LoadFinish(false, "");
    // The log writes a bool as "True" or "False", so this counts only the load that finished with
    // true.
    EXPECT_EQ(log.Count("map entered True"), 1);

    Hear(GlobalEventType::GSTATE_LOADLEVEL_START);
    engine::Node::Create("Levels")->AddComponent<GameLogic::LevelLoadingManager>();
    // The level manager gets a frame to start, so that it is listening when the level is
    // requested.
    support::RunFrames();
    MsgDispatcher::SendMessage(GlobalEventType::LOAD_LEVEL, {std::string("Login")});
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(GameModes, ALevelLoadHidesTheMapCameraUntilItHasLoaded) {
    // The camera sits two levels below the node with MapCamera. The whole rig is switched off and
    // on, not just the camera.
    const auto rig = support::Instantiate(R"({"name": "Rig", "components": [{"type": "MapCamera"}],
        "children": [{"name": "Zoom", "children": [{"name": "Lens", "components": [{"type": "Camera"}]}]}]})");
    manager->OnLevelLoadStart();
    EXPECT_FALSE(rig->ActiveSelf());
    manager->OnLevelLoadFinish("Login");
    EXPECT_TRUE(rig->ActiveSelf());
}

TEST_F(GameModes, TheScriptsHearOfStartPauseResumeAndQuitAndTheControlsQuitInReverse) {
    // File logging has to be on before Init, because the end of this test reads the log file.
    GameCore::GameLogger::enableFileLog = true;
    GameCore::GameLogger::Init(GameCore::GamePath::LogPath() + "game.log", 1);
    // The scripts are to come from the files written below and not from a bundle.
    Lua::LuaConst::loadFromBundle = false;
    WriteData("luakit/luakit.lua",
              engine::ReadTextFile(engine::Application::AssetsFolder() / "lua/luakit.lua"));
    WriteData("lua/main.lua", R"(
        function Main() end
        LuaApplication = {
            onAppStart = function() LuaHelper.LogWarning("the scripts start") end,
            onAppPause = function() LuaHelper.LogWarning("the scripts pause") end,
            onAppResume = function() LuaHelper.LogWarning("the scripts resume") end,
            onQuitApplication = function() LuaHelper.LogWarning("the scripts quit") end,
        })");
    // The entry "lua.main" stands for lua/main.lua, the file written above.
    SetAppConfig("entry:lua.main");
    GameCore::ManagerRoot::GetRoot()->AddComponent<ApplicationStateController>();
    manager->OnApplicationLoading();
    // The controls are registered by address and are still called during ShutDown, so they live
    // until the end of the test body.
    TracingControl first("first");
    TracingControl second("second");
    manager->RegisterControl(&first);
    manager->RegisterControl(&second);
    Lua::LuaManager::Create(GameCore::ManagerRoot::GetRoot());
    // The scripts load over several frames. A pause before their start would find no handler to
    // call.
    ASSERT_TRUE(support::RunUntil([&] { return log.Count("the scripts start") > 0; }));
    engine::Application::SetPaused(true);
    // The length of the pause is what the log reports afterwards: 1.5 seconds become 1500ms.
    support::RunFor(1.5);
    engine::Application::SetPaused(false);
    EXPECT_EQ(log.Count("the scripts pause"), 1);
    EXPECT_EQ(log.Count("the scripts resume"), 1);
    EXPECT_EQ(log.Count("Application Sleep 1500ms"), 1);

    ApplicationStateController::ChangeState(eApplicationState::eGame);
    MsgDispatcher::AddEventListener(GlobalEventType::APPLICATION_EVT_QUIT,
                                    [](const engine::Values&) { engine::Log("event 37"); });
    // Drops the messages of start and pause, so that the order below covers the shutdown alone.
    log.Clear();

    // Shutting down from within the game state has to leave that state first, which is why the
    // controls hear a leave before the quit.
    engine::ShutDown();

    std::vector<std::string> order;
    for (const std::string& text : log.All()) {
        // Other parts log during shutdown as well, so only lines with these known beginnings are
        // compared.
        if (text.starts_with("first") || text.starts_with("second") || text.starts_with("event") ||
            text.starts_with("the scripts")) {
            order.push_back(text);
        }
    }
    // Leaving follows the order of registration and quitting reverses it. The scripts quit in
    // between, while both controls still exist for them.
    EXPECT_THAT(order, ElementsAre("event 37", "first leaves", "second leaves", "the scripts quit",
                                   "second quits", "first quits"));
    // The end mark must be the very last text in the file, so nothing may be written to it after
    // the logger closes.
    EXPECT_THAT(engine::ReadTextFile(GameCore::GamePath::LogPath() + "game.log"),
                testing::EndsWith("#LogEnd#\r\n"));
}

}  // namespace
}  // namespace GameState
