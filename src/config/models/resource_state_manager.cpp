/*
 * Shuts the game logger down when the application quits.
 */
#include "config/models/resource_state_manager.h"

#include "core/logging/game_logger.h"

namespace GameState {

void ResourceStateManager::QuitApplication() {
    GameCore::GameLogger::Fini();
}

}  // namespace GameState
