#pragma once

#include "engine/math/vector.h"

namespace engine {

class Camera;

/// A camera's conversions between world and screen points with its matrices worked out once, for many
/// points: the same results as the camera's own while its pose, lens and target stay as they were.
class CameraProjection {
public:
    explicit CameraProjection(const Camera& camera);

    Vector3 WorldToScreenPoint(Vector3 point) const;
    Vector3 ScreenToWorldPoint(Vector3 point) const;

    // The arithmetic that the camera's own conversions share, from the matrices they stand on.
    static Vector3 ToViewport(const Matrix4& world_to_camera, const Matrix4& projection, Vector3 point);
    /// `xy_inverse` is the inverse of the projection's x and y rows.
    static Vector3 FromViewport(const Matrix4& projection, const glm::mat2& xy_inverse,
                                const Matrix4& camera_to_world, Vector3 point);

private:
    Matrix4 m_world_to_camera;
    Matrix4 m_camera_to_world;
    Matrix4 m_projection;
    glm::mat2 m_xy_inverse;
    Vector3 m_pixels;
};

}  // namespace engine
