/*
 * Gives movement tests a target they can steer: its position and rotation come from a real node,
 * and its other answers from public fields that a test sets directly.
 */
#pragma once

#include "effects/movement/effect_move_target.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"

namespace GameEffects::testing {

/// A creature on a node of its own, with a hit centre 1 above its feet.
class FakeTarget : public IEffectMoveTarget {
public:
    FakeTarget() : node(engine::Node::Create("creature")) {}

    bool IsTargetValid() const override { return valid; }
    engine::Vector3 TargetPosition() const override { return node->GetTransform().Position(); }
    engine::Quaternion TargetRotation() const override { return node->GetTransform().Rotation(); }
    bool HasHitCollider() const override { return collider; }
    engine::Vector3 HitMassCenter() const override { return TargetPosition() + engine::kUp; }
    // The bound is exclusive: with the default radius, 0.49 is inside and 0.5 is not.
    bool InHitMassRadius(float distance) const override { return distance < radius; }

    void MoveTo(engine::Vector3 position) const { node->GetTransform().SetPosition(position); }

    engine::Handle<engine::Node> node;
    // Clearing this changes only IsTargetValid; the position and the hit centre are still answered
    // from the node.
    bool valid = true;
    bool collider = true;
    float radius = 0.5f;
};

}  // namespace GameEffects::testing
