#pragma once

#include <numbers>

namespace engine {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegreesToRadians = kPi / 180;
inline constexpr float kRadiansToDegrees = 180 / kPi;

/// Unlike std::clamp it is defined for bounds in the wrong order, which data can give: `low` is tested first.
template <class T>
constexpr T Clamp(T value, T low, T high) {
    if (value < low) {
        return low;
    }
    return value > high ? high : value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

/// `t` is clamped to [0, 1].
constexpr float Lerp(float from, float to, float t) {
    return from + (to - from) * Clamp01(t);
}

/// Where `value` lies between the two, clamped to [0, 1]; 0 when they are equal.
float InverseLerp(float from, float to, float value);
float MoveTowards(float from, float to, float max_step);
/// `value` wrapped into [0, length).
float Repeat(float value, float length);
/// The shortest turn from one angle to the other, in (-180, 180].
float DeltaAngle(float from, float to);
/// Equal but for rounding.
bool NearlyEqual(float a, float b);

}  // namespace engine
