/*
 * Scalar helpers for ranges, steps, angles and comparison; DeltaAngle builds on Repeat.
 */
#include "engine/math/scalar.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

float InverseLerp(float from, float to, float value) {
    // Works for falling ranges too: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float MoveTowards(float from, float to, float max_step) {
    if (std::abs(to - from) <= max_step) {
        return to;
    }
    return to >= from ? from + max_step : from - max_step;
}

float Repeat(float value, float length) {
    // fmod keeps the sign of `value`: -30 over 360 stays -30, then becomes 330.
    float wrapped = std::fmod(value, length);
    if (wrapped < 0) {
        wrapped += length;
    }
    // The sum above can round up to `length`, and a length of 0 gives not-a-number.
    return wrapped > 0 && wrapped < length ? wrapped : 0;
}

float DeltaAngle(float from, float to) {
    // From 350 to 10 is -340, which wraps to 20; the reverse wraps to 340 and gives -20.
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

bool NearlyEqual(float a, float b) {
    constexpr float kRelativeTolerance = 1e-6f;
    const float tolerance = kRelativeTolerance * std::max(std::abs(a), std::abs(b));
    // The first test also covers equal infinities, whose difference is not a number.
    return a == b || std::abs(a - b) < std::max(tolerance, std::numeric_limits<float>::min());
}

}  // namespace engine
