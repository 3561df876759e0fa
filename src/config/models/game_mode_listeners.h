#pragma once

namespace GameState {

class GameMode;

/// Hears when a mode is entered and left, and tells whether its data has arrived. A mode tells its listeners
/// in the order they were added.
class IGameModeListener {
public:
    virtual ~IGameModeListener() = default;
    virtual void EnterMode(GameMode* oldMode) = 0;
    virtual void LeaveMode(GameMode* newMode) = 0;
    virtual bool IsDataReady() = 0;
};

/// Hears from the game-mode manager when the current mode changes.
class IOnGameModeChangedListener {
public:
    virtual ~IOnGameModeChangedListener() = default;
    virtual void OnGameModeChanged(GameMode* oldMode, GameMode* newMode) = 0;
};

/// Hears from the game-mode manager when a map is entered or left, and when a scene starts and finishes
/// loading.
class ISceneMapListener {
public:
    virtual ~ISceneMapListener() = default;
    virtual void EnterSceneMap(bool flag) = 0;
    virtual void LeaveSceneMap(bool flag) = 0;
    virtual void OnSceneLoadStart() = 0;
    virtual void OnSceneLoadFinish() = 0;
};

}  // namespace GameState
