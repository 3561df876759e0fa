/*
 * Builds view and projection matrices and cuts the six planes of the visible volume out of a
 * world-to-clip matrix. The constructor reads the planes from the matrix's rows, and SetPlane
 * spreads each one over the lanes that Intersects loads.
 */
#include "engine/render/view/frustum.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/scalar.h"

namespace engine {
namespace {

constexpr float kTiny = 1e-4f;
constexpr float kMaxFieldOfView = 179;

// Keeps the sign of larger values: -2 stays -2, while 0 and -0.00001 both become 0.0001.
float AwayFromZero(float value) {
    return std::abs(value) >= kTiny ? value : kTiny;
}

}  // namespace

Matrix4 Lens::Projection(float aspect) const {
    const float near = orthographic ? near_clip : std::max(kTiny, near_clip);
    // The smallest gap grows with near, so that rounding does not swallow it: near 1000 puts far
    // at 1000.1 or beyond.
    const float far = std::max(near + std::max(1.0f, std::abs(near)) * kTiny, far_clip);
    const float half_angle = Clamp(field_of_view, kTiny, kMaxFieldOfView) * kDegreesToRadians / 2;
    const float top = orthographic ? AwayFromZero(orthographic_size) : near * std::tan(half_angle);
    const float right = top * AwayFromZero(aspect);
    return orthographic ? glm::ortho(-right, right, -top, top, near, far)
                        : glm::frustum(-right, right, -top, top, near, far);
}

Matrix4 ViewMatrix(Vector3 position, Quaternion rotation) {
    // Mirrors z after the inverse rotation: a point 5 ahead ends at z = -5. The conjugate inverts
    // only a unit quaternion.
    const Matrix4 look_down_z = glm::scale(Matrix4(1), {1, 1, -1});
    return glm::translate(look_down_z * glm::mat4_cast(glm::conjugate(rotation)), -position);
}

Frustum::Frustum(const Matrix4& world_to_clip) {
    const Matrix4 rows = glm::transpose(world_to_clip);
    for (int axis = 0; axis < 3; ++axis) {
        const std::size_t plane = 2 * static_cast<std::size_t>(axis);
        // A point is inside when -w <= x <= w, so w + x and w - x must both be at least 0. The
        // planes stay unnormalized, as only the sum's sign is tested.
        SetPlane(plane, rows[3] + rows[axis]);
        SetPlane(plane + 1, rows[3] - rows[axis]);
    }
}

void Frustum::SetPlane(std::size_t plane, const Vector4& terms) {
    m_terms[kNormalX][plane] = terms.x;
    m_terms[kNormalY][plane] = terms.y;
    m_terms[kNormalZ][plane] = terms.z;
    m_terms[kDistance][plane] = terms.w;
    const Vector3 reach = glm::abs(Vector3(terms));
    m_terms[kReachX][plane] = reach.x;
    m_terms[kReachY][plane] = reach.y;
    m_terms[kReachZ][plane] = reach.z;
}

}  // namespace engine
