#include "engine/render/view/camera_projection.h"

#include "engine/render/view/camera.h"

namespace engine {

CameraProjection::CameraProjection(const Camera& camera)
    : m_world_to_camera(camera.WorldToCamera()),
      m_camera_to_world(glm::inverse(m_world_to_camera)),
      m_projection(camera.Projection()),
      m_xy_inverse(glm::inverse(glm::mat2(m_projection))),
      m_pixels(camera.PixelSize(), 1) {}

Vector3 CameraProjection::WorldToScreenPoint(Vector3 point) const {
    return ToViewport(m_world_to_camera, m_projection, point) * m_pixels;
}

Vector3 CameraProjection::ScreenToWorldPoint(Vector3 point) const {
    return FromViewport(m_projection, m_xy_inverse, m_camera_to_world, point / m_pixels);
}

Vector3 CameraProjection::ToViewport(const Matrix4& world_to_camera, const Matrix4& projection,
                                     Vector3 point) {
    const Vector4 seen = world_to_camera * Vector4(point, 1);
    const Vector4 clip = projection * seen;
    const Vector2 centered = clip.w != 0 ? Vector2(clip) / clip.w : Vector2();
    return {centered * 0.5f + 0.5f, -seen.z};
}

Vector3 CameraProjection::FromViewport(const Matrix4& projection, const glm::mat2& xy_inverse,
                                       const Matrix4& camera_to_world, Vector3 point) {
    // With z known, the projection's x and y rows are two equations in x and y. Unlike the inverse matrix,
    // this loses no precision far from the near plane.
    const Vector4 on_axis = projection * Vector4(0, 0, -point.z, 1);
    const Vector2 clip = (Vector2(point) * 2.0f - 1.0f) * on_axis.w;
    const Vector2 seen = xy_inverse * (clip - Vector2(on_axis));
    return camera_to_world * Vector4(seen, -point.z, 1);
}

}  // namespace engine
