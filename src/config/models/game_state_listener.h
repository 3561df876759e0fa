#pragma once

namespace GameState {

/// A model or a control that follows the game's life. The game-mode manager starts them in the order of their
/// registration and has them quit in reverse.
class IGameStateListener {
public:
    virtual ~IGameStateListener() = default;

    virtual void StartupApplication() {}
    virtual void EnterGameState() {}
    virtual void LeaveGameState() {}
    virtual void QuitApplication() {}
};

}  // namespace GameState
