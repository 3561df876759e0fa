/*
 * Vector helpers that give a defined result where plain division would yield infinity or
 * not-a-number. The two-dimensional forms of Normalized, NearlyEqual and AngleBetween add a zero z
 * and use the three-dimensional ones, so both share the same thresholds.
 */
#include "engine/math/vector.h"

#include <algorithm>
#include <cmath>

#include "engine/math/scalar.h"

namespace engine {
namespace {

constexpr float kNegligibleLength = 1e-5f;

float DivideOrZero(float value, float divisor) {
    return divisor == 0 ? 0 : value / divisor;
}

}  // namespace

Vector2 Normalized(Vector2 vector) {
    return Normalized(Vector3(vector, 0));
}

Vector3 Normalized(Vector3 vector) {
    const float length = glm::length(vector);
    // An infinite length, which large components reach when squared, also gives zero, as does
    // not-a-number, which fails the first test.
    return length > kNegligibleLength && std::isfinite(length) ? vector / length : Vector3(0);
}

bool NearlyEqual(Vector2 a, Vector2 b) {
    return NearlyEqual(Vector3(a, 0), Vector3(b, 0));
}

bool NearlyEqual(Vector3 a, Vector3 b) {
    // Compares squares, which spares the square root.
    return SquaredLength(a - b) < kNegligibleLength * kNegligibleLength;
}

float AngleBetween(Vector2 a, Vector2 b) {
    return AngleBetween(Vector3(a, 0), Vector3(b, 0));
}

float AngleBetween(Vector3 a, Vector3 b) {
    // Unlike the arc cosine, this keeps its precision near 0 and 180 degrees.
    const float sine = glm::length(glm::cross(a, b));
    const float cosine = glm::dot(a, b);
    // Both are 0 when a vector is zero.
    return sine == 0 && cosine == 0 ? 0 : std::atan2(sine, cosine) * kRadiansToDegrees;
}

Vector2 Lerp(Vector2 from, Vector2 to, float t) {
    return from + (to - from) * Clamp01(t);
}

Vector3 Lerp(Vector3 from, Vector3 to, float t) {
    return from + (to - from) * Clamp01(t);
}

Vector3 MoveTowards(Vector3 from, Vector3 to, float max_distance) {
    const float distance = glm::distance(from, to);
    // Returning `to` itself lands exactly on the target. The test for 0 matters when
    // `max_distance` is negative, since the division below would otherwise be by 0.
    if (distance <= max_distance || distance == 0) {
        return to;
    }
    return from + (to - from) / distance * max_distance;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smooth_time, float delta_time) {
    constexpr float kShortestTime = 0.0001f;
    const float omega = 2 / std::max(smooth_time, kShortestTime);
    const float x = omega * delta_time;
    const float k = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 change = current - target;
    const Vector3 step = (velocity + omega * change) * delta_time;
    velocity = (velocity - omega * step) * k;
    const Vector3 result = target + (change + step) * k;
    // A positive product means the result lies beyond the target as seen from `current`. Clearing
    // the velocity stops it from carrying the next step past again.
    if (glm::dot(target - current, result - target) > 0) {
        velocity = Vector3(0);
        return target;
    }
    return result;
}

Vector3 SafeDivide(Vector3 vector, Vector3 divisor) {
    return {DivideOrZero(vector.x, divisor.x), DivideOrZero(vector.y, divisor.y),
            DivideOrZero(vector.z, divisor.z)};
}

}  // namespace engine
