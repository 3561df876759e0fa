#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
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

#if defined(__SSE2__)
namespace matrix_registers {

/// A matrix's columns in four-wide registers.
struct Columns {
    __m128 c0, c1, c2, c3;
};

static_assert(sizeof(Quaternion) == 4 * sizeof(float), "a quaternion's x, y, z and w lie side by side");

/// The columns of ComposeMatrix. Lane by lane these are glm::mat3_cast's sums and products, with their
/// operands in its order, so that the bits are those of its scalar code; the rotation's nine terms take
/// three products of four lanes instead of nine, and its sums of two three instead of nine.
[[gnu::always_inline]] inline Columns Compose(Vector3 position, Quaternion rotation, Vector3 scale) {
    const __m128 q = _mm_setr_ps(rotation.x, rotation.y, rotation.z, rotation.w);
    const __m128 squares = _mm_mul_ps(q, q);
    // (xy, xz, yz) and (wz, wy, wx): each sum of two of the off-diagonal terms adds or takes one from the
    // other.
    const __m128 mixed = _mm_mul_ps(_mm_shuffle_ps(q, q, _MM_SHUFFLE(3, 1, 0, 0)),
                                    _mm_shuffle_ps(q, q, _MM_SHUFFLE(3, 2, 2, 1)));
    const __m128 with_w = _mm_mul_ps(_mm_shuffle_ps(q, q, _MM_SHUFFLE(3, 3, 3, 3)),
                                     _mm_shuffle_ps(q, q, _MM_SHUFFLE(3, 0, 1, 2)));
    const __m128 two = _mm_set1_ps(2);
    // The diagonal: 1 - 2 (yy + zz), 1 - 2 (xx + zz), 1 - 2 (xx + yy).
    const __m128 diagonal =
        _mm_sub_ps(_mm_set1_ps(1),
                   _mm_mul_ps(two, _mm_add_ps(_mm_shuffle_ps(squares, squares, _MM_SHUFFLE(3, 0, 0, 1)),
                                              _mm_shuffle_ps(squares, squares, _MM_SHUFFLE(3, 1, 2, 2)))));
    const __m128 plus = _mm_mul_ps(two, _mm_add_ps(mixed, with_w));
    const __m128 minus = _mm_mul_ps(two, _mm_sub_ps(mixed, with_w));
    // Column 0 is (d0, p0, m1), column 1 (m0, d1, p2) and column 2 (p1, m2, d2); their last lanes are
    // cleared below.
    const __m128 d0_p0 = _mm_unpacklo_ps(diagonal, plus);
    const __m128 m0_d1 = _mm_unpacklo_ps(minus, diagonal);
    const __m128 p1_m2 = _mm_shuffle_ps(plus, minus, _MM_SHUFFLE(2, 2, 1, 1));
    const __m128 axes0 = _mm_shuffle_ps(d0_p0, minus, _MM_SHUFFLE(3, 1, 1, 0));
    const __m128 axes1 = _mm_shuffle_ps(m0_d1, plus, _MM_SHUFFLE(3, 2, 3, 0));
    const __m128 axes2 = _mm_shuffle_ps(p1_m2, diagonal, _MM_SHUFFLE(3, 2, 2, 0));
    const __m128 xyz = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
    return {_mm_and_ps(_mm_mul_ps(axes0, _mm_set1_ps(scale.x)), xyz),
            _mm_and_ps(_mm_mul_ps(axes1, _mm_set1_ps(scale.y)), xyz),
            _mm_and_ps(_mm_mul_ps(axes2, _mm_set1_ps(scale.z)), xyz),
            _mm_setr_ps(position.x, position.y, position.z, 1)};
}

/// One column of Multiply's product, its factors taken from a register.
[[gnu::always_inline]] inline __m128 Times(const Columns& a, __m128 factors) {
    __m128 sum = _mm_mul_ps(a.c0, _mm_shuffle_ps(factors, factors, _MM_SHUFFLE(0, 0, 0, 0)));
    sum = _mm_add_ps(sum, _mm_mul_ps(a.c1, _mm_shuffle_ps(factors, factors, _MM_SHUFFLE(1, 1, 1, 1))));
    sum = _mm_add_ps(sum, _mm_mul_ps(a.c2, _mm_shuffle_ps(factors, factors, _MM_SHUFFLE(2, 2, 2, 2))));
    return _mm_add_ps(sum, _mm_mul_ps(a.c3, _mm_shuffle_ps(factors, factors, _MM_SHUFFLE(3, 3, 3, 3))));
}

/// Multiply's product.
[[gnu::always_inline]] inline Columns Times(const Columns& a, const Columns& b) {
    return {Times(a, b.c0), Times(a, b.c1), Times(a, b.c2), Times(a, b.c3)};
}

[[gnu::always_inline]] inline Columns Load(const Matrix4& matrix) {
    return {_mm_loadu_ps(&matrix[0][0]), _mm_loadu_ps(&matrix[1][0]), _mm_loadu_ps(&matrix[2][0]),
            _mm_loadu_ps(&matrix[3][0])};
}

[[gnu::always_inline]] inline void Store(const Columns& columns, Matrix4& matrix) {
    _mm_storeu_ps(&matrix[0][0], columns.c0);
    _mm_storeu_ps(&matrix[1][0], columns.c1);
    _mm_storeu_ps(&matrix[2][0], columns.c2);
    _mm_storeu_ps(&matrix[3][0], columns.c3);
}

}  // namespace matrix_registers
#endif

/// Scales, then rotates, then translates. Inline for the same reason as Multiply, whose operand it mostly is.
[[gnu::always_inline]] inline Matrix4 ComposeMatrix(Vector3 position, Quaternion rotation, Vector3 scale) {
#if defined(__SSE2__)
    Matrix4 result;
    matrix_registers::Store(matrix_registers::Compose(position, rotation, scale), result);
    return result;
#else
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vector4(axes[0] * scale.x, 0), Vector4(axes[1] * scale.y, 0), Vector4(axes[2] * scale.z, 0),
            Vector4(position, 1)};
#endif
}

/// `Multiply(above, ComposeMatrix(position, rotation, scale))`, with its bits, but the composed matrix never
/// leaves the registers: a bone's matrix under its parent's.
[[gnu::always_inline]] inline Matrix4 PlaceUnder(const Matrix4& above, Vector3 position, Quaternion rotation,
                                                 Vector3 scale) {
#if defined(__SSE2__)
    using namespace matrix_registers;
    Matrix4 result;
    Store(Times(Load(above), Compose(position, rotation, scale)), result);
    return result;
#else
    return Multiply(above, ComposeMatrix(position, rotation, scale));
#endif
}

}  // namespace engine
