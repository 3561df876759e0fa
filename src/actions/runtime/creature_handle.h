#pragma once

#include "engine/base/handle.h"

namespace GameLogic {
class Creature;
}

namespace ActionSystem {

/// The creature that a tree runs on. Creatures are pooled, so whoever keeps one tests it after every call
/// that may reach a callback.
// TODO(entity): hold the creature's weak handle CreaturePtr, which tells one life of a pooled creature from
// the next
using CreatureHandle = engine::Handle<GameLogic::Creature>;

}  // namespace ActionSystem
