#pragma once

#include <array>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "engine/math/shapes.h"

namespace engine {

/// How a camera or a projector maps its view space, which looks down -z, to clip space.
struct Lens {
    bool orthographic = false;
    /// Vertical, in degrees.
    float field_of_view = 60;
    /// Half the height.
    float orthographic_size = 5;
    float near_clip = 0.3f;
    float far_clip = 1000;

    /// Values that describe no volume are nudged, so that the matrix can always be inverted.
    Matrix4 Projection(float aspect) const;
};

/// World space to the view space of something that stands there and looks along its own +z.
Matrix4 ViewMatrix(Vector3 position, Quaternion rotation);

/// The volume that a view-projection matrix shows.
class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const Matrix4& world_to_clip);

    /// May be true for a box just outside a corner.
    bool Intersects(const Bounds& bounds) const;

private:
    static constexpr std::size_t kPlanes = 6;
    /// Two rows of four lanes hold one term of every plane, the last two lanes of the second unused.
    static constexpr std::size_t kLanes = 8;

    /// The terms of the planes, one of them across all planes in each: the three of the normal, the
    /// distance, then the three of the normal with its signs dropped, which reach a box's farthest corner
    /// from its extents. Lane by lane, so that a box is tested against four planes at once.
    enum Term : std::size_t { kNormalX, kNormalY, kNormalZ, kDistance, kReachX, kReachY, kReachZ, kTerms };
    alignas(16) std::array<std::array<float, kLanes>, kTerms> m_terms{};

    void SetPlane(std::size_t plane, const Vector4& terms);
};

/// Inline, and four planes at once: culling tests some hundreds of boxes a view, most of them read from a
/// list side by side. Each plane's sum is the scalar one's, term for term and in its order, so the answers
/// are the same.
[[gnu::always_inline]] inline bool Frustum::Intersects(const Bounds& bounds) const {
#if defined(__SSE2__)
    bool inside = true;
    for (std::size_t first = 0; first < kLanes; first += 4) {
        const auto term = [&](Term which) { return _mm_load_ps(&m_terms[which][first]); };
        const auto product = [&](Term which, float factor) {
            return _mm_mul_ps(term(which), _mm_set1_ps(factor));
        };
        const __m128 facing =
            _mm_add_ps(_mm_add_ps(product(kNormalX, bounds.center.x), product(kNormalY, bounds.center.y)),
                       product(kNormalZ, bounds.center.z));
        const __m128 reach =
            _mm_add_ps(_mm_add_ps(product(kReachX, bounds.extents.x), product(kReachY, bounds.extents.y)),
                       product(kReachZ, bounds.extents.z));
        // Ordered: a NaN, as a box of infinite size would give, is outside.
        const int ahead = _mm_movemask_ps(
            _mm_cmpge_ps(_mm_add_ps(_mm_add_ps(facing, reach), term(kDistance)), _mm_setzero_ps()));
        const int used = first + 4 <= kPlanes ? 0xf : (1 << (kPlanes - first)) - 1;
        inside = inside && (ahead & used) == used;
    }
    return inside;
#else
    for (std::size_t plane = 0; plane < kPlanes; ++plane) {
        const auto term = [&](Term which) { return m_terms[which][plane]; };
        const float facing = term(kNormalX) * bounds.center.x + term(kNormalY) * bounds.center.y +
                             term(kNormalZ) * bounds.center.z;
        const float reach = term(kReachX) * bounds.extents.x + term(kReachY) * bounds.extents.y +
                            term(kReachZ) * bounds.extents.z;
        // Written so that a NaN, as a box of infinite size would give, is outside.
        if (!(facing + reach + term(kDistance) >= 0)) {
            return false;
        }
    }
    return true;
#endif
}

}  // namespace engine
