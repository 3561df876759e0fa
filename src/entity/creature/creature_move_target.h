#pragma once

#include "effects/movement/effect_move_target.h"
#include "entity/creature/creature_ptr.h"

namespace GameLogic {

/// What an effect movement homes on or rides on for one life of a creature: valid while the handle is, at
/// the creature's position and rotation, hit at its hit centre within its hit radius. A creature without a
/// capsule has no hit collider.
GameEffects::EffectMoveTarget MoveTargetOf(const CreaturePtr& creature);

}  // namespace GameLogic
