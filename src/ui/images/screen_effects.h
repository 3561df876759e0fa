#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class Canvas;
class Material;
class RawImage;
class RectTransform;
class RenderTexture;
}  // namespace engine

namespace CSGUI {

/// Hands the screen rectangle of a target to the material of the guide's full-screen image, and runs the
/// value "_Scale" from 1 down to 0 over the fixed steps.
class NewBieGuideMask : public engine::Component {
public:
    static void Describe(engine::Type<NewBieGuideMask>& type);

    bool IsStart() const { return start; }
    float GetScale() const { return scale; }
    /// Left, lower, right and upper edge in pixels, in the order their names do not say.
    void SetRect(float lef, float top, float right, float bottom);
    /// Measures the target as if it were not rotated; the offset moves the four edges.
    void GetTargetArea(engine::Handle<engine::RectTransform> target, engine::Vector4 offset);
    void MaskTweenkitStartFromTarget(engine::Handle<engine::RectTransform> target, float lef, float top,
                                     float right, float bottom);
    /// On the target set before; without one it measures nothing.
    void MaskTweenkitStart(float lef, float top, float right, float bottom);
    void MaskTweenkitEnd();
    void FixedStep() override;

    engine::Handle<engine::Canvas> mCanvas;
    engine::Handle<engine::RectTransform> Target;

protected:
    void DidEnable() override;

private:
    void Write(const char* property, float value) const;

    engine::Shared<engine::Material> mMaterial;
    engine::Vector4 clipRect{0, 0, 0, 0};
    float scale = 0;
    bool start = false;
};

/// Freezes what a set of cameras sees into a texture shown behind a window: they draw one frame into it and
/// stay off until the component is disabled.
class CSGUBlurCanvas : public engine::Component {
public:
    static void Describe(engine::Type<CSGUBlurCanvas>& type);

    engine::Shared<engine::RenderTexture> m_BlurTexture;
    std::vector<engine::Handle<engine::Camera>> m_TargetCameras;
    engine::Handle<engine::RawImage> m_RawImage;
    engine::Handle<engine::Canvas> m_ParentCanvas;
    /// Of the component's rectangle.
    engine::Vector2 m_Size{1, 1};

protected:
    void DidEnable() override;
    void DidDisable() override;

private:
    engine::Routine Freeze();
};

}  // namespace CSGUI
