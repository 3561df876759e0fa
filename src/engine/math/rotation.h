#pragma once

#include <array>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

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

/// glm::normalize of four rotations, with its bits: the same products, sums, square root and division, lane
/// by lane, and the identity for a length of 0 or less. A square root and a division of four lanes cost what
/// one of one lane does, and an animator normalises every bone it sets.
[[gnu::always_inline]] inline std::array<Quaternion, 4> NormalizedFour(
    const std::array<Quaternion, 4>& turns) {
#if defined(__SSE2__)
    static_assert(sizeof(Quaternion) == 4 * sizeof(float), "a quaternion's x, y, z and w lie side by side");
    std::array<__m128, 4> lanes{};
    for (std::size_t i = 0; i < 4; ++i) {
        lanes[i] = _mm_loadu_ps(&turns[i].x);
    }
    __m128 x = lanes[0];
    __m128 y = lanes[1];
    __m128 z = lanes[2];
    __m128 w = lanes[3];
    _MM_TRANSPOSE4_PS(x, y, z, w);
    // glm's dot of a quaternion with itself: (ww + xx) + (yy + zz).
    const __m128 dot = _mm_add_ps(_mm_add_ps(_mm_mul_ps(w, w), _mm_mul_ps(x, x)),
                                  _mm_add_ps(_mm_mul_ps(y, y), _mm_mul_ps(z, z)));
    const __m128 length = _mm_sqrt_ps(dot);
    const __m128 inverse = _mm_div_ps(_mm_set1_ps(1), length);
    // Not a NaN's: a NaN length fails the test, as it does in glm, and spreads.
    const __m128 none = _mm_cmple_ps(length, _mm_setzero_ps());
    const __m128 identity = _mm_setr_ps(0, 0, 0, 1);
    alignas(16) float factors[4];
    alignas(16) float identities[4];
    _mm_store_ps(factors, inverse);
    _mm_store_ps(identities, none);
    std::array<Quaternion, 4> normalized;
    for (std::size_t i = 0; i < 4; ++i) {
        const __m128 scaled = _mm_mul_ps(lanes[i], _mm_set1_ps(factors[i]));
        const __m128 take = _mm_set1_ps(identities[i]);
        _mm_storeu_ps(&normalized[i].x, _mm_or_ps(_mm_and_ps(take, identity), _mm_andnot_ps(take, scaled)));
    }
    return normalized;
#else
    return {glm::normalize(turns[0]), glm::normalize(turns[1]), glm::normalize(turns[2]),
            glm::normalize(turns[3])};
#endif
}

}  // namespace engine
