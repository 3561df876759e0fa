#pragma once

#include "entity/creature/creature_ptr.h"

namespace ActionSystem {

/// The creature that a tree runs on, in the life it had when the tree was bound. Creatures are pooled: test
/// the handle after every call that may reach a callback.
using CreatureHandle = CreaturePtr;

}  // namespace ActionSystem
