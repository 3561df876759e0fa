#pragma once

#include <string>

#include "engine/canvas/events/handlers.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/mesh_effect.h"
#include "ui/widgets/gray_graphic.h"

namespace engine {
class Material;
class RectTransform;
}  // namespace engine

namespace CSGUI {

/// An image that can turn grey. Leaving grey mode always goes back to the default material.
class ImageEx : public GrayGraphic<engine::Image> {
public:
    static void Describe(engine::Type<ImageEx>& type);

    /// Moves the texture `name` of the current material, when the material has it.
    void SetTextureOffset(const std::string& name, engine::Vector2 offset);
    void SetJueXingFire(float y_offset) { SetTextureOffset("_MaskTex", {0, y_offset}); }
};

/// An image that draws nothing and still takes the pointer.
class ImageEmpty : public engine::Image {
public:
    void SetVerticesDirty() override {}
    void SetMaterialDirty() override {}
    void SetLayoutDirty() override {}

protected:
    void PopulateMesh(engine::MeshBuilder& mesh) override { mesh.Clear(); }
};

/// A graphic that draws nothing and still takes the pointer.
class MaskableGraphicWithRayCast : public engine::Graphic {
protected:
    void PopulateMesh(engine::MeshBuilder& mesh) override { mesh.Clear(); }
};

/// Draws a simple image by its sprite's own outline, scaled to the image's rectangle, so that a tightly
/// packed sprite shows its shape rather than the rectangle around it. A sprite of one quad is left as it is.
class PolygonImage : public engine::MeshEffect {
public:
    void ModifyMesh(engine::MeshBuilder& mesh) override;

    engine::Handle<engine::RectTransform> rectTransform;
    engine::Handle<engine::Image> image;
};

/// Passes a click on to everything under the pointer, down to the filter panel, and reports it when it did
/// not meet the panel. A click that some component is passing on goes no further.
class ImageMask : public engine::Image, public engine::PointerClickHandler {
public:
    static void Describe(engine::Type<ImageMask>& type);

    void OnPointerClick(engine::EventData& event) override;

    engine::Handle<engine::Image> filterPanel;
    engine::Action OnClickMaskCall;
};

/// Lets clicks through where the image on its node is more transparent than AlphaThreshold.
class UnregularImageHit : public engine::Component {
public:
    static void Describe(engine::Type<UnregularImageHit>& type);

    float AlphaThreshold = 0;

protected:
    void DidWake() override;
};

/// Logs its world position when the pointer is released on it.
class ImageCenter : public engine::Component,
                    public engine::PointerDownHandler,
                    public engine::PointerUpHandler {
public:
    void OnPointerDown(engine::EventData&) override {}
    void OnPointerUp(engine::EventData& event) override;

protected:
    void DidStart() override;

private:
    engine::Handle<engine::RectTransform> cachRtf;
};

/// Draws the sprite in one half of a simple image and its mirror image in the other.
class MirrorUVImage : public engine::MeshEffect {
public:
    static void Describe(engine::Type<MirrorUVImage>& type);

    void ModifyMesh(engine::MeshBuilder& mesh) override;

    /// Left and right; otherwise top and bottom.
    bool horizontal = true;
    /// With horizontal, the mirror image goes on the left.
    bool reverse = false;
    /// Pulls the texture in at the seam, so that no neighbouring texels bleed in.
    float uvOffset = 0;
};

/// Draws the sprite in the top left quarter of a simple image and mirrors it into the other three.
class QuadUVImage : public engine::MeshEffect {
public:
    static void Describe(engine::Type<QuadUVImage>& type);

    void ModifyMesh(engine::MeshBuilder& mesh) override;

    bool generated = false;
    float uvOffsetX = 0;
    float uvOffsetY = 0;
};

}  // namespace CSGUI
