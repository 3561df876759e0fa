#pragma once

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "engine/math/vector.h"

namespace engine {

/// `a * b`, with the very bits of glm's product: the same products, summed in the same order. Inline, and
/// in four-wide registers: glm's product stays a call, and the bones of a crowd take thousands a frame, where
/// the call and the trip of both operands through memory cost as much as the sums.
[[gnu::always_inline]] inline Matrix4 Multiply(const Matrix4& a, const Matrix4& b) {
#if defined(__SSE2__)
    const __m128 a0 = _mm_loadu_ps(&a[0][0]);
    const __m128 a1 = _mm_loadu_ps(&a[1][0]);
    const __m128 a2 = _mm_loadu_ps(&a[2][0]);
    const __m128 a3 = _mm_loadu_ps(&a[3][0]);
    Matrix4 result;
    for (int column = 0; column < 4; ++column) {
        const Vector4& factors = b[column];
        __m128 sum = _mm_mul_ps(a0, _mm_set1_ps(factors.x));
        sum = _mm_add_ps(sum, _mm_mul_ps(a1, _mm_set1_ps(factors.y)));
        sum = _mm_add_ps(sum, _mm_mul_ps(a2, _mm_set1_ps(factors.z)));
        sum = _mm_add_ps(sum, _mm_mul_ps(a3, _mm_set1_ps(factors.w)));
        _mm_storeu_ps(&result[column][0], sum);
    }
    return result;
#else
    return a * b;
#endif
}

/// Scales, then rotates, then translates. Inline for the same reason as Multiply, whose operand it mostly is.
[[gnu::always_inline]] inline Matrix4 ComposeMatrix(Vector3 position, Quaternion rotation, Vector3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vector4(axes[0] * scale.x, 0), Vector4(axes[1] * scale.y, 0), Vector4(axes[2] * scale.z, 0),
            Vector4(position, 1)};
}

}  // namespace engine
