#pragma once

#include <vector>

#include "engine/scene/transform.h"

namespace ActorSystem {

/// Plays each effect pooled, in order, and hangs it under `parent`; answers the handles of those that gave an
/// effect object.
std::vector<int> PlayEffectsUnder(const std::vector<int>& effectIDs, engine::Transform& parent,
                                  engine::Placement placement);

/// Stops the effect, when the effect manager is there; a handle that is not live is ignored.
void StopEffectHandle(int handle);

/// Stops them all and empties the list.
void StopEffectHandles(std::vector<int>& handles);

}  // namespace ActorSystem
