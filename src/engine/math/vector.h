#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Space is left-handed with y up: yaw 0 looks along +z and yaw 90 along +x. Angles are in degrees.

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Matrix4 = glm::mat4;
/// The identity when default-constructed. Mind that glm's constructor takes (w, x, y, z).
using Quaternion = glm::quat;

inline constexpr Vector3 kRight{1, 0, 0};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kForward{0, 0, 1};

/// Zero for a vector that is too short to have a direction. Use it in place of glm::normalize.
Vector2 Normalized(Vector2 vector);
Vector3 Normalized(Vector3 vector);

inline float SquaredLength(Vector2 vector) {
    return glm::dot(vector, vector);
}
inline float SquaredLength(Vector3 vector) {
    return glm::dot(vector, vector);
}

/// Closer than a hundredth of a millimetre: what the game means by "the same point".
bool NearlyEqual(Vector2 a, Vector2 b);
bool NearlyEqual(Vector3 a, Vector3 b);

/// The point on the ground plane: (x, z).
inline Vector2 Flattened(Vector3 point) {
    return {point.x, point.z};
}

/// Unsigned, 0 to 180; 0 when either vector is zero.
float AngleBetween(Vector2 a, Vector2 b);
float AngleBetween(Vector3 a, Vector3 b);

/// `t` is clamped to [0, 1]; glm::mix is the unclamped form.
Vector2 Lerp(Vector2 from, Vector2 to, float t);
Vector3 Lerp(Vector3 from, Vector3 to, float t);
Vector3 MoveTowards(Vector3 from, Vector3 to, float max_distance);
/// Critically damped: follows `target` as a spring would, arriving in about `smooth_time` seconds (at least
/// 0.0001), and never overshoots it. `velocity` is the state it carries from step to step.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smooth_time, float delta_time);

/// Divides by component, with 0 where the divisor is 0: a hidden object's scale never makes a NaN.
Vector3 SafeDivide(Vector3 vector, Vector3 divisor);

}  // namespace engine
