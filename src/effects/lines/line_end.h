#pragma once

#include "core/lifetime/weak_ptr.h"
#include "engine/scene/transform.h"

namespace GameLogic {
class Creature;
}

namespace GameEffects {

/// A creature that one end of a line rides on, as the effects see it: one life of the creature, its
/// transform, and the height of its hit centre above its position.
struct LineEnd {
    GameCore::WeakPtr<GameLogic::Creature> creature;
    engine::Handle<engine::Transform> transform;
    float height = 0;

    /// The creature's life has not ended and its transform lives.
    bool IsValid() const { return creature.IsVaild() && transform; }
    /// Its hit centre now. Raises when not valid.
    engine::Vector3 Point() const { return transform->Position() + engine::Vector3(0, height, 0); }
};

}  // namespace GameEffects
