#pragma once

#include "config/models/game_state_listener.h"
#include "core/lifetime/singleton.h"

namespace GameLogic {

/// Prepares the free queue of skill records when the application starts; the game-mode manager registers it
/// with the other services of the game's life.
class PoolAbleObjectInterface final : public GameCore::Singleton<PoolAbleObjectInterface>,
                                      public GameState::IGameStateListener {
public:
    void StartupApplication() override;
};

}  // namespace GameLogic
