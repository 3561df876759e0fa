#pragma once

#include "engine/base/delegate.h"
#include "engine/base/handle.h"

namespace GameLogic {
class Creature;
}

namespace ActionSystem {

/// What the action trees need of the main player, which player control provides.
struct ActionMainPlayer {
    /// The player control installs its main player here when it binds one.
    static inline engine::Delegate<engine::Handle<GameLogic::Creature>()> s_player;

    /// None while there is no main player.
    static engine::Handle<GameLogic::Creature> Get() {
        return s_player ? s_player() : engine::Handle<GameLogic::Creature>();
    }
};

}  // namespace ActionSystem
