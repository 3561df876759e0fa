/*
 * Gives a water surface its planar reflection just before a camera draws it. The renderer's
 * AboutToDraw event leads to OnWillRenderObject, which picks the mode, has PrepareReflection
 * supply the texture and a hidden camera, and lets RenderReflection draw the mirrored view. Each
 * viewing camera has its own hidden camera, while one texture per surface is drawn anew for each
 * of them. The hidden cameras belong to this component, which destroys them when it is disabled or
 * their viewer is gone.
 */
#include "camera/water/water_update.h"

#include <algorithm>

#include "engine/base/text/format.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/environment.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/graph/layers.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace GameLogic {
namespace {

using engine::Matrix4;
using engine::Vector3;
using engine::Vector4;

constexpr int kWaterLayer = 4;
constexpr int kLayerBits = 31;
const engine::PropertyId kReflectionTexture = "_RefTex";

/// Ends the guard however the render ends.
struct InsideWater {
    explicit InsideWater(bool& flag) : m_flag(flag) { m_flag = true; }
    ~InsideWater() { m_flag = false; }
    bool& m_flag;
};

}  // namespace

REGISTER_CLASS(WaterUpdate, engine::Component);

void WaterUpdate::Describe(engine::Type<WaterUpdate>& type) {
    type.Field("m_WaterMode", &WaterUpdate::m_WaterMode)
        .Field("m_TextureSize", &WaterUpdate::m_TextureSize)
        .Field("m_ClipPlaneOffset", &WaterUpdate::m_ClipPlaneOffset);
}

void WaterUpdate::DidEnable() {
    m_renderer = GetComponent<engine::Renderer>();
    if (m_renderer) {
        m_renderer->AboutToDraw().Add({this, &WaterUpdate::OnWillRenderObject});
    }
}

// The hidden cameras sit on nodes created here, so they must be destroyed here as well. The
// texture and cameras are built again on the first draw after the component is enabled.
void WaterUpdate::DidDisable() {
    if (m_renderer) {
        m_renderer->AboutToDraw().Remove({this, &WaterUpdate::OnWillRenderObject});
    }
    m_ReflectionTexture = nullptr;
    for (const auto& [camera, reflection] : m_ReflectionCameras) {
        if (reflection) {
            engine::DestroyNow(engine::Handle<engine::Node>(&reflection->GetNode()));
        }
    }
    m_ReflectionCameras.clear();
}

// Maps a point p to p - 2(n·p + d)n, which needs a normal of unit length. The first index is the
// column, so column 3 holds the shift. For water at height 2 the plane is (0, 1, 0, -2): y is
// scaled by -1 and shifted by 4, and a point at height 5 lands at -1, as far below the surface as
// it was above.
void WaterUpdate::CalculateReflectionMatrix(Matrix4& reflectionMat, Vector4 plane) {
    const Vector3 n(plane);
    reflectionMat = Matrix4(1);
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            reflectionMat[column][row] -= 2 * n[row] * n[column];
        }
        reflectionMat[3][column] = -2 * plane.w * n[column];
    }
}

Vector4 WaterUpdate::CameraSpacePlane(const engine::Camera& cam, Vector3 pos, Vector3 normal,
                                      float sideSign) const {
    const Vector3 offset_pos = pos + normal * m_ClipPlaneOffset;
    const Matrix4 world_to_camera = cam.WorldToCamera();
    const Vector3 point(world_to_camera * Vector4(offset_pos, 1));
    // The point is transformed with w = 1 and the normal with w = 0, so the camera's translation
    // moves only the point. A sideSign of -1 turns the plane to face the other way.
    const Vector3 camera_normal =
        engine::Normalized(Vector3(world_to_camera * Vector4(normal, 0))) * sideSign;
    return {camera_normal, -glm::dot(point, camera_normal)};
}

WaterUpdate::WaterMode WaterUpdate::FindHardwareWaterSupport() const {
    // Every device that runs the game draws into textures; what can be missing is the material.
    const bool has_material = m_renderer && m_renderer->SharedMaterial();
    return has_material ? WaterMode::Reflective : WaterMode::Simple;
}

// Relies on the enum's order, Simple below Reflective: the lower of the wanted and the supported
// mode wins. The supported mode is refreshed in OnWillRenderObject just before this is asked
// there.
WaterUpdate::WaterMode WaterUpdate::GetWaterMode() const {
    return std::min(m_WaterMode, m_HardwareWaterSupport);
}

int WaterUpdate::ReflectionMask() {
    // Without such a layer the look-up gives -1, which leaves layer 31 alone, as a shift by its low bits
    // would.
    const int layer = engine::Layers::Find("Reflection") & kLayerBits;
    // The shift is unsigned because layer 31 would reach the sign bit of an int. Layer 8 gives
    // 256; if the layer found were 4, the mask would be empty.
    return static_cast<int>(1u << layer) & ~(1 << kWaterLayer);
}

engine::Handle<engine::Camera> WaterUpdate::ReflectionCameraFor(const engine::Camera& camera) const {
    // The map's keys are handles to non-const cameras, hence the cast; the camera itself is only
    // looked up.
    const auto found =
        m_ReflectionCameras.find(engine::Handle<engine::Camera>(&const_cast<engine::Camera&>(camera)));
    return found == m_ReflectionCameras.end() ? nullptr : found->second;
}

void WaterUpdate::OnWillRenderObject(engine::Camera& camera) {
    if (!Enabled() || !m_renderer || !m_renderer->SharedMaterial() || !m_renderer->Enabled()) {
        return;
    }
    // The flag is static and so shared by all water surfaces. Rendering a hidden camera can raise
    // this event again, for this surface or another, and without the test reflections could nest
    // without end.
    if (s_InsideWater) {
        return;
    }
    const InsideWater guard(s_InsideWater);
    m_HardwareWaterSupport = FindHardwareWaterSupport();
    const WaterMode mode = GetWaterMode();
    if (mode == WaterMode::Reflective) {
        if (const engine::Handle<engine::Camera> reflection = PrepareReflection(camera)) {
            RenderReflection(camera, *reflection);
        }
    }
    // The keywords are global, so every surface sets both before its own draw: one on, the other
    // off, whatever the surface before it left.
    engine::KeywordSet& keywords = engine::Shader::GlobalKeywords();
    keywords.Set("WATER_SIMPLE", mode == WaterMode::Simple);
    keywords.Set("WATER_REFLECTIVE", mode == WaterMode::Reflective);
}

engine::Handle<engine::Camera> WaterUpdate::PrepareReflection(engine::Camera& camera) {
    // The texture is kept between frames and made anew only when there is none or m_TextureSize
    // has been changed.
    if (!m_ReflectionTexture || m_OldReflectionTextureSize != m_TextureSize) {
        m_ReflectionTexture = engine::MakeShared<engine::RenderTexture>(m_TextureSize, m_TextureSize, 16);
        m_ReflectionTexture->SetName(engine::Format("__WaterReflection{0}", Id().index));
        m_OldReflectionTextureSize = m_TextureSize;
    }
    // Cameras come and go; the reflection of one that is gone goes with it.
    std::erase_if(m_ReflectionCameras, [](const auto& entry) {
        if (!entry.first && entry.second) {
            engine::DestroyNow(engine::Handle<engine::Node>(&entry.second->GetNode()));
        }
        return !entry.first;
    });
    // A viewer seen for the first time gets an empty entry, which the block below fills. The same
    // block replaces a hidden camera that was destroyed from elsewhere.
    engine::Handle<engine::Camera>& reflection = m_ReflectionCameras[engine::Handle<engine::Camera>(&camera)];
    if (!reflection) {
        const auto node = engine::Node::Create(
            engine::Format("Water Refl Camera id{0} for {1}", Id().index, camera.Id().index));
        node->GetTransform().SetPosition(GetTransform().Position());
        node->GetTransform().SetRotation(GetTransform().Rotation());
        reflection = node->AddComponent<engine::Camera>();
        // The hidden camera stays disabled and is drawn by the explicit Render call in
        // RenderReflection.
        reflection->SetEnabled(false);
    }
    return reflection;
}

void WaterUpdate::RenderReflection(engine::Camera& camera, engine::Camera& reflection) {
    reflection.SetBackground(engine::kWhite);
    reflection.SetClearMode(engine::ClearMode::Color);
    reflection.SetLens(camera.GetLens());
    reflection.SetAspect(camera.Aspect());

    const Vector3 position = GetTransform().Position();
    const Vector3 normal = GetTransform().Up();
    // The mirror plane lies m_ClipPlaneOffset above the surface, the same height that
    // CameraSpacePlane uses. At height 2 with an offset of 0.07, w is -2.07.
    const Vector4 plane(normal, -glm::dot(normal, position) - m_ClipPlaneOffset);
    Matrix4 mirror;
    CalculateReflectionMatrix(mirror, plane);
    const Vector3 camera_position = camera.GetTransform().Position();
    engine::Transform& pose = reflection.GetTransform();
    pose.SetPosition(Vector3(mirror * Vector4(camera_position, 1)));
    const Vector3 angles = camera.GetTransform().EulerAngles();
    pose.SetEulerAngles({-angles.x, angles.y, angles.z});
    // World points are mirrored first and then seen through the viewer's own matrix, so the
    // picture lines up with the viewer's screen. This must come before the projection, as
    // CameraSpacePlane reads this matrix from the hidden camera.
    reflection.SetWorldToCamera(camera.WorldToCamera() * mirror);
    // The near plane is tilted onto the water plane, which cuts off what lies behind it and would
    // otherwise show up in the reflection.
    reflection.SetProjection(camera.ObliqueProjection(CameraSpacePlane(reflection, position, normal, 1)));
    reflection.SetCullingMask(ReflectionMask());
    reflection.SetTarget(m_ReflectionTexture);

    // The fog settings are shared with the ordinary view, so fog is off for this one render only
    // and then gets its earlier value back.
    engine::Fog& fog = engine::Environment::Current().fog;
    const bool saved_fog = fog.enabled;
    fog.enabled = false;
    reflection.Render();
    fog.enabled = saved_fog;
    pose.SetPosition(camera_position);
    m_renderer->SharedMaterial()->SetTexture(kReflectionTexture, m_ReflectionTexture);
}

}  // namespace GameLogic
