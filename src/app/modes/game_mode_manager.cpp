/*
 * Turns application state changes into calls on the controls, the current mode and the scripts.
 * OnApplicationLoading fills GameStateListeners and starts its members; entering and leaving the
 * game walk that list forwards, and QuitApp walks it backwards. Modes are looked up among the
 * components of this node, and ChangeMode leaves the old one before it enters the new. Loading
 * pauses the displays through BeforeStartLoading, and BeforeDoneLoading resumes them.
 * StartLuaApplication builds the function table that pause, resume and quit use later, so without
 * it those script calls are dropped.
 */
#include "app/modes/game_mode_manager.h"

#include "actions/runtime/action_manager.h"
#include "actions/setup/action_system_config.h"
#include "actions/trees/behavior_action_config.h"
#include "actions/trees/behavior_tree_proxy.h"
#include "actor/model/preload_asset_loaders.h"
#include "app/modes/game_mode.h"
#include "app/modes/game_utility_control.h"
#include "camera/rig/map_camera.h"
#include "chat/service/chat_interface.h"
#include "chat/settings/color_settings.h"
#include "config/models/player_avatar_model.h"
#include "config/models/resource_state_manager.h"
#include "control/ai/ai_control.h"
#include "control/commands/movement_command_kinds.h"
#include "control/input/player_input.h"
#include "control/move_control.h"
#include "control/player/player_avatar_control.h"
#include "core/loop/msg_dispatcher.h"
#include "effects/game_effect_mgr.h"
#include "effects/preload/preload_effect_asset_loader.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/frame/application.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "entity/creature/skill_record_pool.h"
#include "entity/script/entity_detector.h"
#include "hud/floating/hud_helpers.h"
#include "hud/floating/hud_text_canvas.h"
#include "hud/headover/hud_canvas.h"
#include "hud/headover/hud_interface.h"
#include "net/schema/protocol_parser.h"
#include "resources/pools/pooled_asset.h"
#include "resources/release/asset_clear_controller.h"
#include "resources/release/release_asset_controller.h"
#include "resources/spawning/asset_pool_loader.h"
#include "scene/loading/scene_interface.h"
#include "script/calls/callback_tables.h"
#include "script/facades/game_interface.h"
#include "script/facades/memory_interface.h"
#include "script/facades/option_interface.h"
#include "script/facades/performance_interface.h"
#include "script/facades/timers/timer_helper.h"
#include "script/host/lua_manager.h"
#include "skills/buffer_control.h"
#include "skills/skill_control.h"
#include "ui/core/window_masks.h"

namespace GameState {
namespace {

using GameCore::eApplicationState;
using GameCore::GlobalEventType;
using GameCore::MsgDispatcher;

constexpr float kWaitCheckInterval = 0.1f;
constexpr const char* kScriptTable = "LuaApplication";

/// Tells each listener in order; one added during the walk is told as well.
template <class Listener, class Call>
void TellAll(const std::vector<engine::Handle<Listener>>& listeners, Call call) {
    // The list is indexed and its size read again at each turn, since a push_back during a call
    // may move the storage and leave iterators dangling.
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        if (Listener* listener = listeners[i].Get()) {
            call(*listener);
        }
    }
}

}  // namespace

REGISTER_CLASS(GameModeManager, engine::Component);

void GameModeManager::Describe(engine::Type<GameModeManager>& type) {
    type.Field("EnableShadowLight", &GameModeManager::EnableShadowLight)
        .Field("ShadowLight", &GameModeManager::ShadowLight);
}

GameModeManager::GameModeManager() = default;
GameModeManager::~GameModeManager() = default;

void GameModeManager::DidWake() {
    SharedSingletonBehaviour::DidWake();
    // The modes start disabled, and so does the manager: ChangeMode later enables the chosen mode,
    // and EnterGameState the manager.
    for (GameMode* mode : Modes()) {
        mode->SetEnabled(false);
    }
    SetEnabled(false);
    GetNode().KeepAcrossScenes();
    // Either handle stays empty when the node carries no such component; EnableAction,
    // EnableBehavior and SetupBehavior test for that.
    mGameModeTree = GetComponent<ActionSystem::BehaviorTreeProxy>();
    mMainActionMgr = GetComponent<ActionSystem::ActionManager>();
    GameCore::ApplicationStateController::AddListener(this);
    engine::Application::LowMemory().Add({this, &GameModeManager::OnLowMemory});
    Lua::LuaManager::Started().Add({this, &GameModeManager::StartLuaApplication});
}

void GameModeManager::WillDestroy() {
    // Must name the same object and method as the Add in DidWake, or the callback would stay
    // registered for a manager that is going away.
    engine::Application::LowMemory().Remove({this, &GameModeManager::OnLowMemory});
    SharedSingletonBehaviour::WillDestroy();
}

// Registering does not start a control. StartupApplication goes out from DoApplicationLoading, so
// a control added after that misses it but still gets the enter, leave and quit calls.
void GameModeManager::RegisterControl(engine::Handle<IGameStateListener> control) {
    GameStateListeners.push_back(control);
}

void GameModeManager::AddOnGameModeChangedListener(engine::Handle<IOnGameModeChangedListener> listener) {
    OnGameModeChangedListeners.push_back(listener);
}

void GameModeManager::RemoveOnGameModeChangedListener(
    const engine::Handle<IOnGameModeChangedListener>& listener) {
    // Takes out all entries equal to the handle, so one call also removes a listener that was
    // added twice.
    std::erase(OnGameModeChangedListeners, listener);
}

void GameModeManager::AddSceneMapListener(engine::Handle<ISceneMapListener> listener) {
    mSceneMapListeners.push_back(listener);
}

void GameModeManager::RemoveSceneMapListener(const engine::Handle<ISceneMapListener>& listener) {
    std::erase(mSceneMapListeners, listener);
}

void GameModeManager::OnApplicationLoading() {
    // Subscribed before the controls start, so a finish message sent during their start-up is not
    // missed.
    MsgDispatcher::AddEventListener(GlobalEventType::APPLICATION_EVT_CS_INITLOAD_FINISH,
                                    {this, &GameModeManager::OnAppStartupLoadingFinish});
    // The order of these registrations is the order in which the controls start, enter and leave
    // the game, and its reverse is the order in which they quit. Moving one line therefore changes
    // all four.
    RegisterControl(&ResourceStateManager::Instance());
    RegisterControl(&GameUtilityControl::Instance());
    RegisterControl(&GameLogic::PoolAbleObjectInterface::Instance());
    RegisterControl(&GameLogic::GameInterface::Instance());
    RegisterControl(&GameLogic::PreloadEffectAssetLoader::Instance());
    RegisterControl(&GameLogic::PreloadModelAssetLoader::Instance());
    // A service fetched as a handle may not exist yet. It is then left out of the list, and gets
    // none of the later calls unless something else registers it.
    if (const auto chat = GameLogic::ChatInterface::Instance()) {
        RegisterControl(chat);
    }
    RegisterControl(&GameState::SkillControl::Instance());
    RegisterControl(&GameLogic::BufferControl::Instance());
    RegisterControl(&GameState::AIControl::Instance());
    RegisterControl(&MoveControl::Instance());
    GameLogic::MovementCommandKinds::Install();
    PlayerAvatarControl::Install();
    HeadOverDisplays::Install();
    Helpers::FloatingTexts::Install();
    RegisterControl(&GameLogic::ColorSettings::Instance());
    if (const auto input = Framework::PlayerInput::Instance()) {
        RegisterControl(input);
    }
    if (const auto timers = Framework::TimerHelper::Instance()) {
        RegisterControl(timers);
    }
    if (const auto detector = GameLogic::EntityDetector::Instance()) {
        RegisterControl(detector);
    }
    if (const auto masks = CSGUI::CSGUIMaskManager::Instance()) {
        RegisterControl(masks);
    }
    if (const auto effects = GameEffects::GameEffectMgr::Instance()) {
        RegisterControl(effects);
    }
    DoApplicationLoading();
}

void GameModeManager::DoApplicationLoading() {
    // Controls start before the modes, so a mode's Init can rely on them.
    TellAll(GameStateListeners, [](IGameStateListener& control) { control.StartupApplication(); });
    for (GameMode* mode : Modes()) {
        mode->Init();
    }
}

void GameModeManager::OnAppStartupLoadingFinish(const engine::Values& /*args*/) {
    GameLogic::OptionInterface::Initialize();
}

void GameModeManager::StartLuaApplication() {
    // Without a script host or state the table stays unset, which the pause, resume and quit paths
    // check before they call a script.
    lua::State* state = Lua::LuaManager::Instance() ? Lua::LuaManager::Instance()->GetState() : nullptr;
    if (!state) {
        return;
    }
    // Max gives the table its size: the five events before it have the values 0 to 4, so Max is 5.
    // A new event belongs before Max and needs a script function of its own name.
    mLuaFunctionTable = std::make_unique<Lua::LuaFunctionTable>(state->GetTable(kScriptTable),
                                                                static_cast<int>(LuaAppEvent::Max));
    mLuaFunctionTable->SetMethodsByName<LuaAppEvent>();
    mLuaFunctionTable->Call(LuaAppEvent::onAppStart);
}

// Acts on the new state and looks at the old one only to decide whether the game has to be left
// first. From eGame to eQuiting, LeaveGameState runs and then QuitApp; from eLogin to eQuiting,
// QuitApp runs alone. A change to a state not named here does nothing.
void GameModeManager::OnApplicationStateChange(eApplicationState oldState, eApplicationState newState) {
    if (newState == eApplicationState::eQuiting) {
        if (oldState == eApplicationState::eGame) {
            LeaveGameState();
        }
        QuitApp();
    } else if (newState == eApplicationState::eGame) {
        EnterGameState();
    } else if (newState == eApplicationState::eLogin) {
        if (oldState == eApplicationState::eGame) {
            LeaveGameState();
        }
        MsgDispatcher::SendMessageDelay(GlobalEventType::LOAD_LEVEL, {std::string("Login")});
    }
}

void GameModeManager::EnterGameState() {
    SetEnabled(true);
    HeartBeatDeltaTime = HeartBeatInterval;
    LantencyDeltaTime = LantencyInterval;
    TellAll(GameStateListeners, [](IGameStateListener& control) { control.EnterGameState(); });
}

void GameModeManager::LeaveGameState() {
    // The mode goes first, while the controls have not yet been told to leave. Passing null also
    // pauses the displays and sends GSTATE_LEAVE_MODE without a name.
    LeaveCurrentMode(nullptr);
    SetEnabled(false);
    TellAll(GameStateListeners, [](IGameStateListener& control) { control.LeaveGameState(); });
    GameLogic::SceneInterface::ClearSceneMap();
    if (const auto effects = GameEffects::GameEffectMgr::Instance()) {
        effects->OnLeaveScene();
    }
    // The pools are emptied before the unload below, so that assets which only they held count as
    // unused by then.
    Loaders::AssetPoolLoader::ClearAllCache();
    // What the game held goes now, whenever the last periodic release was.
    Loaders::ReleaseAssetController::UnloadUnusedAssets();
}

void GameModeManager::QuitApp() {
    // Raised before any teardown, so code that reads the flag while scripts, controls and modes
    // quit already sees it.
    PoolSystem::PooledAsset::IsApplicationQuited = true;
    NetWorkUnit::NetWorkProtocolParser::Instance().OnLuaQuit();
    if (mLuaFunctionTable) {
        // Taken out first, so that a script that quits again from its handler finds no table.
        const std::unique_ptr<Lua::LuaFunctionTable> table = std::move(mLuaFunctionTable);
        // The scripts hear of the quit while the controls, the dispatcher and the script host have
        // not yet been shut down, since a handler may still call into them.
        table->Call(LuaAppEvent::onQuitApplication);
        table->Dispose();
    }
    // Last registered, first to quit, so a control can still use those registered before it. With
    // three controls the indexes run 2, 1, 0; with none the test fails at once.
    for (std::size_t i = GameStateListeners.size(); i-- > 0;) {
        if (IGameStateListener* control = GameStateListeners[i].Get()) {
            control->QuitApplication();
        }
    }
    for (GameMode* mode : Modes()) {
        mode->Fini();
    }
    if (const auto effects = GameEffects::GameEffectMgr::Instance()) {
        effects->StopAllEffect();
    }
    // Comes after the controls, modes and effects, which may still send messages or drop their
    // subscriptions while they stop.
    GameCore::MsgDispatcher::Instance().OnDestroy();
    if (const auto host = Lua::LuaManager::Instance()) {
        host->DOApplicationQuit();
    }
}

void GameModeManager::DelayQuitApp(float seconds) {
    StartRoutine(DelayQuit(seconds));
}

engine::Routine GameModeManager::DelayQuit(float seconds) {
    // Only this routine is suspended, and the game goes on meanwhile. A second request starts a
    // wait of its own and does not replace the first.
    co_await engine::Seconds(seconds);
    engine::Application::Quit();
}

// Looks the mode up, leaves the old one, enters and enables the new one, and then announces the
// change. The listeners get both modes as pointers, where old_mode is null for the first mode.
void GameModeManager::ChangeMode(const std::string& newModeName) {
    GameMode* new_mode = nullptr;
    // If two modes carry the same GameModeName, the first component found wins; with no match
    // new_mode stays null.
    for (GameMode* mode : Modes()) {
        if (mode->GameModeName == newModeName) {
            new_mode = mode;
            break;
        }
    }
    GameMode* old_mode = mCurrentMode.Get();
    // Asking for the current mode again does not restart it. The test also holds for an unknown
    // name while there is no mode, since both pointers are null.
    if (new_mode == old_mode) {
        return;
    }
    if (!old_mode && new_mode) {
        EnterFirstGameMode();
    }
    // Runs for the first mode as well, so GSTATE_LEAVE_MODE is sent even when there is no mode to
    // leave.
    LeaveCurrentMode(new_mode);
    if (!new_mode) {
        return;
    }
    // Set before EnterMode, so CurrentMode() already answers with the new mode while it is being
    // entered. Enabling comes after it, so that its scheduled calls start on a mode that is set
    // up.
    mCurrentMode = new_mode;
    mCurrentModeName = new_mode->GameModeName;
    new_mode->EnterMode(old_mode);
    new_mode->SetEnabled(true);
    TellAll(OnGameModeChangedListeners,
            [&](IOnGameModeChangedListener& listener) { listener.OnGameModeChanged(old_mode, new_mode); });
    if (old_mode) {
        // Carries the name of the mode that was left, while GSTATE_LEAVE_MODE carries that of the
        // mode to come. Both use name(), the name of the node, and not the GameModeName text.
        MsgDispatcher::SendMessage(GlobalEventType::GSTATE_ENTER_MODE, {old_mode->name()});
    } else {
        MsgDispatcher::SendMessage(GlobalEventType::GSTATE_ENTER_MODE);
    }
}

void GameModeManager::LeaveCurrentMode(GameMode* newMode) {
    if (newMode) {
        MsgDispatcher::SendMessage(GlobalEventType::GSTATE_LEAVE_MODE, {newMode->name()});
    } else {
        // With no mode to follow, the displays are paused here and stay so until a later load ends
        // in BeforeDoneLoading.
        BeforeStartLoading();
        MsgDispatcher::SendMessage(GlobalEventType::GSTATE_LEAVE_MODE);
    }
    // The member is emptied before the mode is told, so CurrentMode() is null during LeaveMode and
    // a nested call finds no mode to leave a second time. mCurrentModeName still holds the old
    // name until LeaveMode returns.
    if (const engine::Handle<GameMode> current = std::exchange(mCurrentMode, nullptr)) {
        current->SetEnabled(false);
        current->LeaveMode(newMode);
        mCurrentModeName.clear();
    }
}

void GameModeManager::BeforeStartLoading() {
    // Each of the four is asked for separately, as it may not exist. BeforeDoneLoading has to undo
    // the same four: whatever is paused here and not resumed there stays off after the load.
    if (const auto performance = Framework::PerformanceInterface::Instance()) {
        performance->Pause();
    }
    if (const auto rig = GameLogic::MapCamera::Instance()) {
        rig->GetNode().SetActive(false);
    }
    if (const auto names = HUDCanvas::Instance()) {
        names->Pause();
    }
    if (const auto texts = CSGUI::CSGUIHUDTextCanvas::Instance()) {
        texts->Pause();
    }
}

void GameModeManager::BeforeDoneLoading() {
    if (const auto performance = Framework::PerformanceInterface::Instance()) {
        performance->Resume();
    }
    if (const auto rig = GameLogic::MapCamera::Instance()) {
        rig->GetNode().SetActive(true);
    }
    if (const auto names = HUDCanvas::Instance()) {
        names->Resume();
    }
    if (const auto texts = CSGUI::CSGUIHUDTextCanvas::Instance()) {
        texts->Resume();
    }
}

void GameModeManager::OnSceneLoadStart() {
    // The displays stop before the listeners and the message go out, so neither runs with the
    // camera still active.
    BeforeStartLoading();
    TellAll(mSceneMapListeners, [](ISceneMapListener& listener) { listener.OnSceneLoadStart(); });
    MsgDispatcher::SendMessage(GlobalEventType::GSTATE_LOADSCENE_START);
    if (const auto effects = GameEffects::GameEffectMgr::Instance()) {
        effects->OnLeaveScene();
    }
}

void GameModeManager::OnSceneLoadFinish() {
    // Resumed first, so that listeners find the camera and the HUD running again.
    BeforeDoneLoading();
    TellAll(mSceneMapListeners, [](ISceneMapListener& listener) { listener.OnSceneLoadFinish(); });
    MsgDispatcher::SendMessage(GlobalEventType::GSTATE_LOADSCENE_FINISH);
}

void GameModeManager::OnSceneReadyToPlay() {
    // Static, so it can be called without a manager at hand; when none exists, the finish is
    // dropped.
    if (const engine::Handle<GameModeManager> manager = Instance()) {
        manager->OnSceneLoadFinish();
    }
}

void GameModeManager::OnLevelLoadStart() {
    BeforeStartLoading();
    // A level load tells the current mode, where a scene load tells mSceneMapListeners. With no
    // mode, the pausing, the message and the effects' clean-up still happen.
    if (GameMode* mode = CurrentMode()) {
        mode->OnLevelLoadStart();
    }
    MsgDispatcher::SendMessage(GlobalEventType::GSTATE_LOADLEVEL_START);
    if (const auto effects = GameEffects::GameEffectMgr::Instance()) {
        effects->OnLeaveScene();
    }
}

void GameModeManager::OnLevelLoadFinish(const std::string& /*level*/) {
    BeforeDoneLoading();
    if (GameMode* mode = CurrentMode()) {
        mode->OnLevelLoadFinish();
    }
}

void GameModeManager::EnterSceneMap(bool flag) {
    TellAll(mSceneMapListeners, [flag](ISceneMapListener& listener) { listener.EnterSceneMap(flag); });
}

void GameModeManager::LeaveSceneMap(bool flag) {
    TellAll(mSceneMapListeners, [flag](ISceneMapListener& listener) { listener.LeaveSceneMap(flag); });
}

void GameModeManager::WaitUntilRecvPlayerAvatarInit(WaitPlayerInitDelegate cb) {
    StartRoutine(WaitUntil(
        [] {
            return static_cast<bool>(
                ConfigData::PlayerAvatarModel::Instance().Attributes<ConfigData::IAvatarRecord>());
        },
        std::move(cb)));
}

void GameModeManager::WaitUntilDataReady(WaitPlayerInitDelegate cb) {
    StartRoutine(WaitUntil(
        [this] {
            // The current mode is read anew at each check, so a change of mode during the wait
            // moves the question to the new mode. Having no mode counts as not ready, and the wait
            // goes on.
            GameMode* mode = CurrentMode();
            return mode && mode->IsDataReady();
        },
        std::move(cb)));
}

// Both arguments are taken by value so that they live in the routine across its suspensions, where
// references to the caller's temporaries would dangle.
engine::Routine GameModeManager::WaitUntil(std::function<bool()> ready, WaitPlayerInitDelegate cb) {
    // Tested before the first wait. If the data arrives after 0.25 s, the checks at about 0, 0.1
    // and 0.2 s fail and the one at 0.3 s calls back. There is no time limit.
    while (!ready()) {
        co_await engine::Seconds(kWaitCheckInterval);
    }
    cb.CallIfSet();
}

void GameModeManager::EnableAction(int actionId) {
    // Without an action manager the test stops at its left side, and the setup is not tried.
    if (mMainActionMgr &&
        ActionSystem::ActionSystemConfig::Instance().SetupCommon(*mMainActionMgr, actionId)) {
        mMainActionMgr->EnableAction();
    }
}

void GameModeManager::EnableBehavior() {
    if (mGameModeTree) {
        mGameModeTree->Start();
    }
}

engine::Handle<ActionSystem::BehaviorTreeProxy> GameModeManager::SetupBehavior(int bid) {
    if (mGameModeTree) {
        ActionSystem::BehaviorActionConfig::Instance().SetupBehavior(*mGameModeTree, bid);
    }
    return mGameModeTree;
}

void GameModeManager::EnableRealTimeShadow() {
    // Needs both the setting and a living node. With EnableShadowLight off, neither this method
    // nor its counterpart touches the light.
    if (EnableShadowLight && ShadowLight) {
        ShadowLight->SetActive(true);
    }
}

void GameModeManager::DisableRealTimeShadow() {
    if (EnableShadowLight && ShadowLight) {
        ShadowLight->SetActive(false);
    }
}

void GameModeManager::DidEnable() {
    // Both flags start from false at each enabling; DidPause and DidChangeFocus set them from then
    // on.
    IsApplicationPause = false;
    IsApplicationFocus = false;
}

void GameModeManager::FrameStep() {
    GameLogic::GameInterface::TimeoutCheckTick();
}

void GameModeManager::DidPause(bool paused) {
    IsApplicationPause = paused;
    if (paused) {
        // Wall-clock time, to be subtracted at the resume: paused at 10000 ms and resumed at 14500
        // ms, the log shows 4500 ms.
        PausedTime = engine::Time::WallMilliseconds();
        if (mLuaFunctionTable) {
            mLuaFunctionTable->Call(LuaAppEvent::onAppPause);
        }
    } else {
        engine::Log("Application Sleep {0}ms", engine::Time::WallMilliseconds() - PausedTime);
        if (mLuaFunctionTable) {
            mLuaFunctionTable->Call(LuaAppEvent::onAppResume);
        }
    }
}

void GameModeManager::DidChangeFocus(bool focused) {
    IsApplicationFocus = focused;
}

void GameModeManager::OnLowMemory() {
    // Measured on both sides of the clean-up so that the warning shows its effect: 120 before and
    // 180 after means 60 more remain.
    const float before = Loaders::AssetClearController::GetSystemRemainMemory();
    Framework::MemoryInterface::FullCleanup();
    const float after = Loaders::AssetClearController::GetSystemRemainMemory();
    engine::LogWarning("[LowMemory beforeClean: {0}M, afterClean: {1}M]", before, after);
}

std::vector<GameMode*> GameModeManager::Modes() const {
    std::vector<GameMode*> modes;
    // Collected from the node at each call, so a mode component added later is found without
    // registration. The raw pointers are meant for use at once, not for keeping.
    for (const engine::Handle<GameMode>& mode : GetNode().GetComponents<GameMode>()) {
        modes.push_back(mode.Get());
    }
    return modes;
}

}  // namespace GameState
