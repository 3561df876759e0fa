#pragma once

#include <cstdint>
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

    /// The player control installs it: before a map loads, the main player stops all its commands and turns
    /// at once to the scene's direction in degrees, unless that is 0.
    static inline engine::Delegate<void(std::int32_t direction)> s_enterScene;

    /// None while there is no main player.
    static std::optional<engine::Vector3> Position() {
        return s_position ? s_position() : std::optional<engine::Vector3>();
    }
    static void DirtyRegion() { s_dirtyRegion.CallIfSet(); }
    static void EnterScene(std::int32_t direction) { s_enterScene.CallIfSet(direction); }
};

}  // namespace SceneMap
