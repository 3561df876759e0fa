/*
 * Walks a creature over the ground plane in steps, with x and z as the two plane coordinates and
 * the height looked up anew for each placement.
 */
#include "control/commands/ground_step.h"

#include "engine/scene/transform.h"
#include "entity/creature/creature.h"

namespace GameLogic {

namespace {

/// The squared ground distance below which a walker has reached its point.
constexpr float kArrivedSqr = 0.0001f;

}  // namespace

bool StepOnGround(Creature& creature, engine::Vector2 target, float step) {
    const engine::Vector2 from = creature.GetPosition2D();
    const engine::Vector2 offset = target - from;
    const float remaining = glm::length(offset);
    const engine::Vector2 next =
        remaining <= step || remaining == 0 ? target : from + offset / remaining * step;
    // With 0.505 metres left and a step of 0.5, 0.005 would remain; its square, 0.000025, is below
    // the limit, so the creature is not moved.
    if (engine::SquaredLength(target - next) < kArrivedSqr) {
        return false;
    }
    PlaceOnGround(creature, next);
    return true;
}

void PlaceOnGround(Creature& creature, engine::Vector2 point) {
    float height = creature.GetPosition3D().y;
    creature.DetectGround(point.x, point.y, height);
    creature.ThisTransform().SetPosition({point.x, height, point.y});
}

}  // namespace GameLogic
