#pragma once

#include <optional>

#include "engine/base/delegate.h"
#include "engine/math/vector.h"

namespace SceneMap {

/// What the map needs of the main player, which player control provides.
struct ScenePlayer {
    /// The player control installs the main player's position when it binds one.
    static inline engine::Delegate<std::optional<engine::Vector3>()> s_position;

    /// The main player installs it: it forgets the region it stood in, so that its next step reports it.
    static inline engine::Delegate<void()> s_dirtyRegion;

    /// None while there is no main player.
    static std::optional<engine::Vector3> Position() {
        return s_position ? s_position() : std::optional<engine::Vector3>();
    }
    static void DirtyRegion() { s_dirtyRegion.CallIfSet(); }
};

}  // namespace SceneMap
