#pragma once

#include <unordered_map>

#include "engine/math/vector.h"
#include "engine/render/shading/render_texture.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class Renderer;
}  // namespace engine

namespace GameLogic {

/// Planar reflection on a water surface: before each camera draws the surface, a hidden camera mirrored
/// in the water plane draws the "Reflection" layer into the texture that the material reads as "_RefTex".
class WaterUpdate final : public engine::Component {
public:
    enum class WaterMode { Simple, Reflective };

    static void Describe(engine::Type<WaterUpdate>& type);

    /// The reflection of the plane (nx, ny, nz, d).
    static void CalculateReflectionMatrix(engine::Matrix4& reflectionMat, engine::Vector4 plane);
    /// The plane through `pos` with `normal`, raised by the clip offset, in `cam`'s view space.
    engine::Vector4 CameraSpacePlane(const engine::Camera& cam, engine::Vector3 pos, engine::Vector3 normal,
                                     float sideSign) const;
    WaterMode FindHardwareWaterSupport() const;
    WaterMode GetWaterMode() const;
    /// The mask of the layer "Reflection", without layer 4.
    static int ReflectionMask();

    /// None before `camera` has drawn the surface.
    engine::Handle<engine::Camera> ReflectionCameraFor(const engine::Camera& camera) const;
    int ReflectionCameraCount() const { return static_cast<int>(m_ReflectionCameras.size()); }
    const engine::Shared<engine::RenderTexture>& ReflectionTexture() const { return m_ReflectionTexture; }

    WaterMode m_WaterMode = WaterMode::Reflective;
    int m_TextureSize = 256;
    float m_ClipPlaneOffset = 0.07f;

private:
    void DidEnable() override;
    void DidDisable() override;
    void OnWillRenderObject(engine::Camera& camera);
    engine::Handle<engine::Camera> PrepareReflection(engine::Camera& camera);
    void RenderReflection(engine::Camera& camera, engine::Camera& reflection);

    static inline bool s_InsideWater = false;

    engine::Handle<engine::Renderer> m_renderer;
    std::unordered_map<engine::Handle<engine::Camera>, engine::Handle<engine::Camera>> m_ReflectionCameras;
    engine::Shared<engine::RenderTexture> m_ReflectionTexture;
    WaterMode m_HardwareWaterSupport = WaterMode::Reflective;
    int m_OldReflectionTextureSize = 0;
};

}  // namespace GameLogic
