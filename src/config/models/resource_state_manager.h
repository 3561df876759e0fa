#pragma once

#include "config/models/game_state_listener.h"
#include "core/lifetime/singleton.h"

namespace GameState {

/// Closes the log file. It is registered first, so that it quits last.
class ResourceStateManager : public GameCore::Singleton<ResourceStateManager>, public IGameStateListener {
public:
    void QuitApplication() override;
};

}  // namespace GameState
