#pragma once

#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/math/vector.h"

namespace engine {

/// (x, y) is the corner with the smallest coordinates.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect FromCorners(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return Min() + Size() * 0.5f; }

    /// The lower edges belong to the rectangle, the upper ones do not.
    bool Contains(Vector2 point) const;
    bool Overlaps(const Rect& other) const;

    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Ray {
    Vector3 origin;
    /// Of length 1.
    Vector3 direction = kForward;

    Vector3 PointAt(float distance) const { return origin + direction * distance; }
};

/// A box along the axes.
struct Bounds {
    Vector3 center;
    /// Half the size.
    Vector3 extents;

    static Bounds FromCorners(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }

    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    void Encapsulate(Vector3 point);
    /// The smallest box around this one after the transformation.
    Bounds Transformed(const Matrix4& matrix) const;
};

/// Inline, and in four-wide registers with the bits of the scalar sums, in their order, but for the sign of
/// a NaN: culling and drawing make some hundreds of these a frame, and the call and glm's lane-by-lane code
/// cost more than the sums.
[[gnu::always_inline]] inline Bounds Bounds::Transformed(const Matrix4& matrix) const {
#if defined(__SSE2__)
    const __m128 c0 = _mm_loadu_ps(&matrix[0][0]);
    const __m128 c1 = _mm_loadu_ps(&matrix[1][0]);
    const __m128 c2 = _mm_loadu_ps(&matrix[2][0]);
    const __m128 c3 = _mm_loadu_ps(&matrix[3][0]);
    // The absolute value clears the sign bit. glm's keeps the sign of a zero, which the sum below drops
    // all the same, and flips that of a NaN.
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const auto reach_of = [&](__m128 column, float extent) {
        return _mm_and_ps(_mm_mul_ps(column, _mm_set1_ps(extent)), magnitude);
    };
    // The scalar form starts from 0, and 0 + |a| is |a|, bit for bit, NaN included.
    const __m128 reach =
        _mm_add_ps(_mm_add_ps(reach_of(c0, extents.x), reach_of(c1, extents.y)), reach_of(c2, extents.z));
    // glm's matrix-vector product: (c0 x + c1 y) + (c2 z + c3 w), with w = 1.
    const __m128 moved =
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, _mm_set1_ps(center.x)), _mm_mul_ps(c1, _mm_set1_ps(center.y))),
                   _mm_add_ps(_mm_mul_ps(c2, _mm_set1_ps(center.z)), _mm_mul_ps(c3, _mm_set1_ps(1))));
    alignas(16) float lanes[8];
    _mm_store_ps(lanes, moved);
    _mm_store_ps(lanes + 4, reach);
    return {{lanes[0], lanes[1], lanes[2]}, {lanes[4], lanes[5], lanes[6]}};
#else
    Vector3 reach(0);
    for (int axis = 0; axis < 3; ++axis) {
        reach += glm::abs(Vector3(matrix[axis]) * extents[axis]);
    }
    return {Vector3(matrix * Vector4(center, 1)), reach};
#endif
}

/// The points p with dot(normal, p) + distance = 0.
struct Plane {
    Vector3 normal = kUp;
    float distance = 0;

    static Plane Through(Vector3 point, Vector3 normal);

    float SignedDistance(Vector3 point) const { return glm::dot(normal, point) + distance; }
    /// How far along the ray the plane lies; none when it is parallel to the ray or behind its origin.
    std::optional<float> Raycast(const Ray& ray) const;
};

}  // namespace engine
