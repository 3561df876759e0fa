#pragma once

#include <array>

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
    std::array<Vector4, 6> m_planes;
    /// Each plane's normal with its signs dropped, which reaches a box's farthest corner from its extents.
    std::array<Vector3, 6> m_reach;
};

}  // namespace engine
