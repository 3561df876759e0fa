#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/models/game_mode_listeners.h"
#include "config/models/game_state_listener.h"
#include "core/lifetime/shared_singleton_behaviour.h"
#include "core/loop/application_state_controller.h"
#include "engine/base/value.h"

namespace ActionSystem {
class ActionManager;
class BehaviorTreeProxy;
}  // namespace ActionSystem

namespace Lua {
class LuaFunctionTable;
}

namespace GameState {

class GameMode;

/// The events of the scripts' table "LuaApplication", bound to its functions of the same names.
enum class LuaAppEvent { onQuitApplication, onAppPause, onAppResume, onAppStart, onEvent, Max };

/// The hub between the application states and the game: it starts the game-state controls, tells them when
/// the game is entered and left and has them quit in reverse, switches the game modes, fans loading out to
/// the scene-map listeners, and tells the scripts of start, pause, resume and quit. It lives on the
/// persistent
/// "#GameModeManager", and hosts other services' routines.
class GameModeManager : public GameCore::SharedSingletonBehaviour<GameModeManager>,
                        public GameCore::IAppliactionStateEvent {
public:
    using WaitPlayerInitDelegate = engine::Action;

    static void Describe(engine::Type<GameModeManager>& type);

    GameModeManager();
    ~GameModeManager() override;

    // Each appends: one added twice is told twice. Listeners must be engine::Objects; gone ones are skipped.
    void RegisterControl(engine::Handle<IGameStateListener> control);
    void AddOnGameModeChangedListener(engine::Handle<IOnGameModeChangedListener> listener);
    void RemoveOnGameModeChangedListener(const engine::Handle<IOnGameModeChangedListener>& listener);
    void AddSceneMapListener(engine::Handle<ISceneMapListener> listener);
    void RemoveSceneMapListener(const engine::Handle<ISceneMapListener>& listener);

    /// Registers the controls and starts them; the loading driver calls it.
    void OnApplicationLoading();
    /// Binds "LuaApplication" and calls its onAppStart; the script host calls it once it has started.
    void StartLuaApplication();

    void OnApplicationStateChange(GameCore::eApplicationState oldState,
                                  GameCore::eApplicationState newState) override;
    void EnterGameState();
    void LeaveGameState();
    void QuitApp();
    /// Quits the application after that many scaled seconds.
    void DelayQuitApp(float seconds);

    /// An unknown name leaves the current mode and stays without one.
    void ChangeMode(const std::string& newModeName);
    GameMode* CurrentMode() const { return mCurrentMode.Get(); }
    const std::string& CurrentModeName() const { return mCurrentModeName; }

    void OnSceneLoadStart();
    void OnSceneLoadFinish();
    static void OnSceneReadyToPlay();
    void OnLevelLoadStart();
    void OnLevelLoadFinish(const std::string& level);
    void EnterSceneMap(bool flag);
    void LeaveSceneMap(bool flag);

    /// Calls back once the main player's attribute record is there: at once, or at a check every 0.1 s.
    void WaitUntilRecvPlayerAvatarInit(WaitPlayerInitDelegate cb);
    /// The same, for the current mode's data.
    void WaitUntilDataReady(WaitPlayerInitDelegate cb);

    void EnableRealTimeShadow();
    void DisableRealTimeShadow();
    /// Starts the behaviour tree that this node carries, when it carries one.
    void EnableBehavior();
    /// Sets that tree up with a common behaviour row without starting it; none without a tree.
    engine::Handle<ActionSystem::BehaviorTreeProxy> SetupBehavior(int bid);
    /// Sets the action manager of this node up with that common behaviour, and enables it when that worked.
    void EnableAction(int actionId);
    void EnterFirstGameMode() {}

    bool IsApplicationPause = false;
    bool IsApplicationFocus = false;
    float HeartBeatDeltaTime = 0;
    float HeartBeatInterval = 30;
    float LantencyDeltaTime = 0;
    float LantencyInterval = 6;
    float DisconnectTime = 30;

private:
    void DidWake() override;
    void DidEnable() override;
    void FrameStep() override;
    void WillDestroy() override;
    void DidPause(bool paused) override;
    void DidChangeFocus(bool focused) override;

    void DoApplicationLoading();
    void OnAppStartupLoadingFinish(const engine::Values& args);
    void LeaveCurrentMode(GameMode* newMode);
    void BeforeStartLoading();
    void BeforeDoneLoading();
    void OnLowMemory();
    std::vector<GameMode*> Modes() const;
    engine::Routine WaitUntil(std::function<bool()> ready, WaitPlayerInitDelegate cb);
    engine::Routine DelayQuit(float seconds);

    bool EnableShadowLight = false;
    engine::Handle<engine::Node> ShadowLight;
    engine::Handle<GameMode> mCurrentMode;
    std::string mCurrentModeName;
    /// Wall-clock milliseconds at the last pause.
    std::int64_t PausedTime = 0;
    std::vector<engine::Handle<IGameStateListener>> GameStateListeners;
    std::vector<engine::Handle<IOnGameModeChangedListener>> OnGameModeChangedListeners;
    std::vector<engine::Handle<ISceneMapListener>> mSceneMapListeners;
    std::vector<std::string> WindowsShowOnEnterGameMode;
    std::unique_ptr<Lua::LuaFunctionTable> mLuaFunctionTable;
    /// Taken from this node when it wakes; the start-up sequence adds none.
    engine::Handle<ActionSystem::ActionManager> mMainActionMgr;
    engine::Handle<ActionSystem::BehaviorTreeProxy> mGameModeTree;
};

}  // namespace GameState
