#pragma once

#include "engine/math/vector.h"

namespace GameLogic {

class Creature;

/// Moves the creature on the ground plane toward `target` by `step` metres and puts it at the ground height
/// there. False, and unmoved, when that step would end within a hundredth of a metre of the target: the
/// caller then places it on the target itself.
bool StepOnGround(Creature& creature, engine::Vector2 target, float step);
/// At (x, ground height, z); the height stays where the grid has none.
void PlaceOnGround(Creature& creature, engine::Vector2 point);

}  // namespace GameLogic
