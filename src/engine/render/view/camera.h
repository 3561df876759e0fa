#pragma once

#include <optional>
#include <span>

#include "engine/render/shading/render_texture.h"
#include "engine/render/shading/shader.h"
#include "engine/render/view/frustum.h"
#include "engine/scene/component.h"

namespace engine {

/// `Sky` clears as `Color` does and then draws the environment's sky, when it has one.
enum class ClearMode { Color, DepthOnly, Nothing, Sky };

/// Looks along its node's +z, whatever the node's scale. Enabled cameras draw every frame, those with a
/// target texture first, and each group by rising depth. The conversions are plain arithmetic on the current
/// pose: they hold for a disabled camera and without a display.
class Camera final : public Component {
public:
    static constexpr std::string_view kMainTag = "MainCamera";

    static void Describe(Type<Camera>& type);

    /// The first enabled camera whose node has the main tag.
    static Handle<Camera> Main();
    /// The one that is rendering just now.
    static Handle<Camera> Current();
    /// The enabled ones, in the order of their enabling.
    static std::span<Camera* const> All();

    float Depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    /// A bit for each layer. With none the camera still clears.
    int CullingMask() const { return m_culling_mask; }
    void SetCullingMask(int mask) { m_culling_mask = mask; }
    ClearMode GetClearMode() const { return m_clear_mode; }
    void SetClearMode(ClearMode mode) { m_clear_mode = mode; }
    Color Background() const { return m_background; }
    void SetBackground(Color color) { m_background = color; }
    /// None draws to the screen.
    const Shared<RenderTexture>& Target() const { return m_target; }
    void SetTarget(Shared<RenderTexture> target) { m_target = std::move(target); }
    /// Draws everything with this shader and each material's own values.
    const Shared<Shader>& ReplacementShader() const { return m_replacement; }
    void SetReplacementShader(Shared<Shader> shader) { m_replacement = std::move(shader); }

    const Lens& GetLens() const { return m_lens; }
    void SetLens(const Lens& lens) { m_lens = lens; }
    bool IsOrthographic() const { return m_lens.orthographic; }
    void SetOrthographic(bool orthographic) { m_lens.orthographic = orthographic; }
    /// Vertical, in degrees.
    float FieldOfView() const { return m_lens.field_of_view; }
    void SetFieldOfView(float degrees) { m_lens.field_of_view = degrees; }
    /// Half the height.
    float OrthographicSize() const { return m_lens.orthographic_size; }
    void SetOrthographicSize(float size) { m_lens.orthographic_size = size; }
    float NearClip() const { return m_lens.near_clip; }
    void SetNearClip(float distance) { m_lens.near_clip = distance; }
    float FarClip() const { return m_lens.far_clip; }
    void SetFarClip(float distance) { m_lens.far_clip = distance; }

    /// The target's or the screen's.
    int PixelWidth() const;
    int PixelHeight() const;
    Vector2 PixelSize() const { return {PixelWidth(), PixelHeight()}; }

    // Each of these three follows the target, the pose or the lens until it is set, and again when set to
    // none.
    float Aspect() const;
    void SetAspect(std::optional<float> aspect) { m_aspect = aspect; }
    /// View space looks down -z.
    Matrix4 WorldToCamera() const;
    void SetWorldToCamera(std::optional<Matrix4> matrix) { m_world_to_camera = matrix; }
    Matrix4 Projection() const;
    void SetProjection(std::optional<Matrix4> matrix) { m_projection = matrix; }

    /// The projection with its near plane replaced by a plane (normal, distance) in view space.
    Matrix4 ObliqueProjection(Vector4 clip_plane) const;

    // Screen points are pixels from the bottom left, viewport points run from 0 to 1. In both, z is the
    // distance along the view axis: negative behind the camera, and not bound to the clip range.
    Vector3 WorldToScreenPoint(Vector3 point) const;
    Vector3 ScreenToWorldPoint(Vector3 point) const;
    Vector3 WorldToViewportPoint(Vector3 point) const;
    Vector3 ViewportToWorldPoint(Vector3 point) const;
    /// Starts on the near plane.
    Ray ScreenPointToRay(Vector2 point) const;

    /// Draws now, enabled or not, even while another camera is rendering. Does nothing without a display.
    void Render();

private:
    void DidEnable() override;
    void DidDisable() override;

    Lens m_lens;
    float m_depth = 0;
    int m_culling_mask = -1;
    ClearMode m_clear_mode = ClearMode::Color;
    Color m_background = kClear;
    Shared<RenderTexture> m_target;
    Shared<Shader> m_replacement;
    std::optional<float> m_aspect;
    std::optional<Matrix4> m_world_to_camera;
    std::optional<Matrix4> m_projection;
};

}  // namespace engine
