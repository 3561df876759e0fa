#pragma once

#include "engine/math/matrix.h"
#include "engine/math/vector.h"

namespace engine {

/// Turns about z, then x, then y.
Quaternion FromEuler(Vector3 degrees);
/// Each angle in [0, 360). A pure yaw reads back as that yaw.
Vector3 ToEuler(Quaternion rotation);

Quaternion AngleAxis(float degrees, Vector3 axis);
/// Turns +z to `forward`. The identity for a zero `forward`; any `up` gives a valid rotation.
Quaternion LookRotation(Vector3 forward, Vector3 up = kUp);
Quaternion FromToRotation(Vector3 from, Vector3 to);

float AngleBetween(Quaternion a, Quaternion b);
/// Both take the short way round, with `t` clamped to [0, 1].
Quaternion Lerp(Quaternion from, Quaternion to, float t);
Quaternion Slerp(Quaternion from, Quaternion to, float t);
Quaternion RotateTowards(Quaternion from, Quaternion to, float max_degrees);

}  // namespace engine
