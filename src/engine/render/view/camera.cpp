/*
 * Answers which cameras are enabled and converts points between the world, the viewport and the
 * screen. The conversions build on WorldToCamera and Projection, which return an explicitly set
 * matrix if there is one and otherwise derive it from the transform or the lens. Pixel sizes come
 * from the target, or from the screen without one. DidEnable and DidDisable keep the list that All
 * and Main read.
 */
#include "engine/render/view/camera.h"

#include "engine/render/view/camera_projection.h"
#include "engine/render/view/enabled_list.h"
#include "engine/render/view/frame_drawing.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(Camera, Component);

void Camera::Describe(Type<Camera>& type) {
    type.Field("depth", &Camera::m_depth)
        .Field("cullingMask", &Camera::m_culling_mask)
        .Field("clear", &Camera::m_clear_mode)
        .Field("background", &Camera::m_background)
        .Property("orthographic", &Camera::IsOrthographic, &Camera::SetOrthographic, Scripted())
        .Property("orthographicSize", &Camera::OrthographicSize, &Camera::SetOrthographicSize, Scripted())
        .Property("fieldOfView", &Camera::FieldOfView, &Camera::SetFieldOfView, Scripted())
        .Property("near", &Camera::NearClip, &Camera::SetNearClip, Scripted("nearClip"))
        .Property("far", &Camera::FarClip, &Camera::SetFarClip, Scripted("farClip"));
}

Handle<Camera> Camera::Main() {
    // With several tagged cameras, the one that was enabled first wins.
    for (Camera* camera : All()) {
        if (camera->GetNode().Tag() == kMainTag) {
            return camera;
        }
    }
    return {};
}

Handle<Camera> Camera::Current() {
    return RenderingCamera();
}

// A view into the live list, so enabling or disabling a camera while walking through it can
// invalidate it.
std::span<Camera* const> Camera::All() {
    return EnabledList<Camera>();
}

int Camera::PixelWidth() const {
    return m_target ? m_target->Width() : Screen::Width();
}

int Camera::PixelHeight() const {
    return m_target ? m_target->Height() : Screen::Height();
}

float Camera::Aspect() const {
    // Without an override, 1920 x 1080 pixels give about 1.78.
    return m_aspect.value_or(PixelSize().x / PixelSize().y);
}

Matrix4 Camera::WorldToCamera() const {
    return m_world_to_camera ? *m_world_to_camera
                             : ViewMatrix(GetTransform().Position(), GetTransform().Rotation());
}

Matrix4 Camera::Projection() const {
    return m_projection ? *m_projection : m_lens.Projection(Aspect());
}

Matrix4 Camera::ObliqueProjection(Vector4 clip_plane) const {
    const Matrix4 projection = Projection();
    // The far plane is tilted to pass through the corner that lies opposite the new near plane.
    const Vector4 corner =
        glm::inverse(projection) * Vector4(glm::sign(clip_plane.x), glm::sign(clip_plane.y), 1, 1);
    const float reach = glm::dot(clip_plane, corner);
    // The division below needs a value other than zero, so such a plane leaves the projection as
    // it is.
    if (reach == 0) {
        return projection;
    }
    // GLM indexes matrices by column, so transposing makes rows[2] the row that yields clip z and
    // rows[3] the one that yields w.
    Matrix4 rows = glm::transpose(projection);
    // Now z + w equals the plane's distance term times 2 / reach, which is zero on the plane and
    // makes it the near plane. At the corner that term is 2 and w is 1, so z is 1, right on the
    // far plane.
    rows[2] = clip_plane * (2 / reach) - rows[3];
    return glm::transpose(rows);
}

Vector3 Camera::WorldToScreenPoint(Vector3 point) const {
    // Only x and y scale: on 1920 x 1080 pixels, (0.5, 0.5, 10) becomes (960, 540, 10).
    return WorldToViewportPoint(point) * Vector3(PixelSize(), 1);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 point) const {
    return ViewportToWorldPoint(point / Vector3(PixelSize(), 1));
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
    return CameraProjection::ToViewport(WorldToCamera(), Projection(), point);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
    const Matrix4 projection = Projection();
    return CameraProjection::FromViewport(projection, glm::inverse(glm::mat2(projection)),
                                          glm::inverse(WorldToCamera()), point);
}

Ray Camera::ScreenPointToRay(Vector2 point) const {
    // Far enough for a precise direction even a long way from the world's origin.
    constexpr float kReach = 1000;
    // The ray starts on the near plane, and its direction comes from a second point under the same
    // pixel, 1000 deeper.
    const Vector3 origin = ScreenToWorldPoint({point, NearClip()});
    return {origin, Normalized(ScreenToWorldPoint({point, NearClip() + kReach}) - origin)};
}

void Camera::Render() {
    DrawCamera(*this);
}

void Camera::DidEnable() {
    EnabledList<Camera>().push_back(this);
}

void Camera::DidDisable() {
    // The list holds plain pointers, so a camera has to leave it before it is destroyed.
    std::erase(EnabledList<Camera>(), this);
}

}  // namespace engine
