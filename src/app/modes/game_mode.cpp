/*
 * Passes entering, leaving and the readiness question on to the listeners in the order they were
 * added. The loops index the list and read its size anew, so a listener added during a call is
 * reached too.
 */
#include "app/modes/game_mode.h"

#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace GameState {

REGISTER_CLASS(GameMode, GameCore::Scheduler);

void GameMode::Describe(engine::Type<GameMode>& type) {
    type.Field("GameModeName", &GameMode::GameModeName).Field("SupportEntity", &GameMode::SupportEntity);
}

const std::string& GameMode::name() const {
    return GetNode().Name();
}

void GameMode::EnterMode(GameMode* oldMode) {
    for (std::size_t i = 0; i < mGameModeListeners.size(); ++i) {
        if (IGameModeListener* listener = mGameModeListeners[i].Get()) {
            listener->EnterMode(oldMode);
        }
    }
}

void GameMode::LeaveMode(GameMode* newMode) {
    for (std::size_t i = 0; i < mGameModeListeners.size(); ++i) {
        if (IGameModeListener* listener = mGameModeListeners[i].Get()) {
            listener->LeaveMode(newMode);
        }
    }
}

bool GameMode::IsDataReady() {
    for (std::size_t i = 0; i < mGameModeListeners.size(); ++i) {
        // A gone listener does not hold readiness back, and with no listeners the answer is true.
        if (IGameModeListener* listener = mGameModeListeners[i].Get(); listener && !listener->IsDataReady()) {
            return false;
        }
    }
    return true;
}

void GameMode::AddGameModeListener(engine::Handle<IGameModeListener> listener) {
    // Nothing checks for duplicates: one added twice is called twice.
    mGameModeListeners.push_back(listener);
}

}  // namespace GameState
