/*
 * Builds, compares and blends rotations, and converts them to and from Euler angles. Angles are
 * worked out in double precision and narrowed at the end, which keeps rounding noise out of what
 * callers read back. Directions go through Normalized, whose zero result for a vector without
 * direction picks the fallback branches here.
 */
#include "engine/math/rotation.h"

#include <cmath>

#include "engine/math/scalar.h"

namespace engine {
namespace {

/// With a pitch whose cosine is less than this, yaw and roll turn about the same axis.
constexpr double kGimbalLockCosine = 1e-5;
/// What a 32-bit quaternion cannot resolve. Without it, noise would make an angle of 0 read as 359.99997.
constexpr double kAngleNoiseDegrees = 2e-5;

float ToWrappedDegrees(double radians) {
    const double degrees = glm::degrees(radians);
    if (std::abs(degrees) < kAngleNoiseDegrees) {
        return 0;
    }
    // Callers truncate angles, so a yaw that was set to 90 must not come back as 89.99999.
    const double tidy = std::round(degrees * 100) / 100;
    // An angle of 89.99999 is 0.00001 from 90 and becomes 90. Negative angles gain a turn, and
    // Repeat catches a sum that the cast to float rounds up to 360.
    const double angle = std::abs(degrees - tidy) < kAngleNoiseDegrees ? tidy : degrees;
    return Repeat(static_cast<float>(angle < 0 ? angle + 360 : angle), 360);
}

glm::dquat Turn(float degrees, glm::dvec3 unit_axis) {
    return glm::angleAxis(glm::radians(double{degrees}), unit_axis);
}

// Crossing with an axis nearly parallel to `unit` would give a vector too short to normalise,
// hence the choice between two axes.
Vector3 AnyPerpendicular(Vector3 unit) {
    return Normalized(glm::cross(unit, std::abs(unit.x) < 0.9f ? kRight : kForward));
}

}  // namespace

Quaternion FromEuler(Vector3 degrees) {
    return Quaternion(Turn(degrees.y, kUp) * Turn(degrees.x, kRight) * Turn(degrees.z, kForward));
}

Vector3 ToEuler(Quaternion rotation) {
    const glm::dmat3 axes = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const glm::dvec3 right = axes[0];
    const glm::dvec3 up = axes[1];
    const glm::dvec3 forward = axes[2];

    // Never negative, so pitch stays within 90 degrees of level: Euler angles (100, 0, 0) read
    // back as (80, 180, 180), the same rotation.
    const double pitch_cosine = std::hypot(forward.x, forward.z);
    const float pitch = ToWrappedDegrees(std::atan2(-forward.y, pitch_cosine));
    // Looking straight up or down, `forward` no longer tells the yaw. Roll is taken as 0 and the
    // whole turn is read from `right`.
    if (pitch_cosine < kGimbalLockCosine) {
        return {pitch, ToWrappedDegrees(std::atan2(-right.z, right.x)), 0};
    }
    return {pitch, ToWrappedDegrees(std::atan2(forward.x, forward.z)),
            ToWrappedDegrees(std::atan2(right.y, up.y))};
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = Normalized(axis);
    // An axis without direction gives the identity.
    return unit == Vector3(0) ? Quaternion() : Quaternion(Turn(degrees, unit));
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    forward = Normalized(forward);
    if (forward == Vector3(0)) {
        return {};
    }
    const Vector3 right = Normalized(glm::cross(Normalized(up), forward));
    // `up` is zero or parallel to `forward`.
    if (right == Vector3(0)) {
        return FromToRotation(kForward, forward);
    }
    return glm::normalize(glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward)));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    from = Normalized(from);
    to = Normalized(to);
    const Vector3 axis = Normalized(glm::cross(from, to));
    // Opposite directions have no cross product to turn about, so a perpendicular is chosen. Equal
    // directions also have none, but fall through to the identity.
    if (axis == Vector3(0) && glm::dot(from, to) < 0) {
        return AngleAxis(180, AnyPerpendicular(from));
    }
    return AngleAxis(AngleBetween(from, to), axis);
}

float AngleBetween(Quaternion a, Quaternion b) {
    const glm::dquat turn = glm::conjugate(glm::dquat(a)) * glm::dquat(b);
    // q and -q are the same rotation; the absolute value of w picks the smaller turn, at most 180
    // degrees.
    const double half_angle = std::atan2(std::hypot(turn.x, turn.y, turn.z), std::abs(turn.w));
    return static_cast<float>(glm::degrees(2 * half_angle));
}

Quaternion Lerp(Quaternion from, Quaternion to, float t) {
    t = Clamp01(t);
    // Negating `to` when the dot product is negative takes the short way. The blend is shorter
    // than 1, hence the normalising.
    return glm::normalize(from * (1 - t) + to * (glm::dot(from, to) < 0 ? -t : t));
}

Quaternion Slerp(Quaternion from, Quaternion to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float max_degrees) {
    const float angle = AngleBetween(from, to);
    // With 90 degrees to go and a limit of 30, Slerp gets t = 1/3. The test for 0 keeps a negative
    // limit from dividing by it.
    return angle <= max_degrees || angle == 0 ? to : Slerp(from, to, max_degrees / angle);
}

}  // namespace engine
