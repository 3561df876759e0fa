#pragma once

#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

namespace engine {

/// One of a transform's vectors, so that a motion is written once for all of them. Internal to the engine.
struct TransformValue {
    Vector3 (Transform::*getter)() const;
    void (Transform::*setter)(Vector3);

    Vector3 Of(const Transform& transform) const { return (transform.*getter)(); }
    void Set(Transform& transform, Vector3 value) const { (transform.*setter)(value); }
};

inline constexpr TransformValue kLocalScale{&Transform::LocalScale, &Transform::SetLocalScale};

constexpr TransformValue PositionIn(Space space) {
    return space == Space::Local ? TransformValue{&Transform::LocalPosition, &Transform::SetLocalPosition}
                                 : TransformValue{&Transform::Position, &Transform::SetPosition};
}

}  // namespace engine
