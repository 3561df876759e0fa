#pragma once

#include <memory>

#include "effects/lines/line_end.h"
#include "engine/math/vector.h"

namespace GameEffects {

/// What a movement homes on or rides on: one life of a creature, seen from below the creatures. The creature
/// side fills it in; a movement holds it for as long as it runs and asks `IsTargetValid` before anything
/// else.
class IEffectMoveTarget {
public:
    virtual ~IEffectMoveTarget() = default;

    /// False once the creature's life has ended, also when its object lives on in a pool.
    virtual bool IsTargetValid() const = 0;
    virtual engine::Vector3 TargetPosition() const = 0;
    virtual engine::Quaternion TargetRotation() const = 0;
    /// Whether it can be hit: only then do the hit centre and radius mean anything.
    virtual bool HasHitCollider() const = 0;
    /// The world point that a homing effect flies at.
    virtual engine::Vector3 HitMassCenter() const = 0;
    /// True when `distance` lies inside the creature's hit radius.
    virtual bool InHitMassRadius(float distance) const = 0;
    /// The creature as one end of a line. What is no creature gives an end that is not valid.
    virtual LineEnd AsLineEnd() const { return {}; }
};

/// Empty for no target.
using EffectMoveTarget = std::shared_ptr<const IEffectMoveTarget>;

inline bool IsValid(const EffectMoveTarget& target) {
    return target && target->IsTargetValid();
}

}  // namespace GameEffects
