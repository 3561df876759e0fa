#pragma once

#include "engine/lua/state.h"

namespace support {

/// Fills the script table `given` with an object of each class that the sweep of every bound member cannot
/// make itself: assets of each kind, pointer data, an event with a node, settings, a shader request, a tween
/// helper and the attribute records of the kinds of entity.
void GiveSweepObjects(engine::lua::State& lua);

}  // namespace support
