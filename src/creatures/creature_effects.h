#pragma once

#include "engine/math/vector.h"

namespace engine {
class Transform;
}

namespace GameLogic {

/// The effects that the creature kinds play for themselves, through the effect manager. Each answers the
/// effect's handle, or -1 when nothing plays.
struct CreatureEffects {
    /// Destroyed at the end of its life, placed under `parent` at its origin.
    static int PlayAttached(int effect_id, engine::Transform& parent, bool pooled);
    /// Destroyed at the end of its life, at a world position and rotation.
    static int PlayWorld(int effect_id, engine::Vector3 position, engine::Quaternion rotation);
    /// A handle of 0 or less is none.
    static void Stop(int handle);
};

}  // namespace GameLogic
