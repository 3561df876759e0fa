#pragma once

#include <string>
#include <vector>

#include "config/models/game_mode_listeners.h"
#include "core/timing/scheduler.h"
#include "engine/base/handle.h"

namespace GameState {

/// The names of the modes of this build. A mode is looked up by the text of its value.
enum class GameModeName { none, arpg, home, explore };

/// One way of playing, as a component on the game-mode manager's node. It is enabled only while it is the
/// current mode, so its scheduled calls run only then.
class GameMode : public GameCore::Scheduler {
public:
    static void Describe(engine::Type<GameMode>& type);

    /// The name of the node that the mode sits on.
    const std::string& name() const;
    virtual void Init() {}
    virtual void Fini() {}
    /// Tells every mode listener, in order.
    virtual void EnterMode(GameMode* oldMode);
    virtual void LeaveMode(GameMode* newMode);
    virtual void OnLevelLoadStart() {}
    virtual void OnLevelLoadFinish() {}
    /// Whether every mode listener is ready, asked in order up to the first that is not.
    virtual bool IsDataReady();

    /// The listener must be an engine::Object; a gone one is skipped.
    void AddGameModeListener(engine::Handle<IGameModeListener> listener);

    std::string GameModeName;
    bool SupportEntity = false;

private:
    std::vector<engine::Handle<IGameModeListener>> mGameModeListeners;
};

}  // namespace GameState
