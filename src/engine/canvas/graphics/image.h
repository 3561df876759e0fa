#pragma once

#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/graphics/image_shapes.h"
#include "engine/canvas/layout/layout.h"

namespace engine {

enum class ImageType {
    /// Exactly four vertices: bottom left, top left, top right, bottom right.
    Simple,
    Sliced,
    Tiled,
    Filled,
};

/// Shows a sprite, or without one a plain quad.
class Image : public Graphic, public LayoutSource {
public:
    static void Describe(Type<Image>& type);

    const Shared<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(Shared<Sprite> sprite);
    /// The sprite that shows: the override, or the base sprite while there is none.
    const Shared<Sprite>& OverrideSprite() const { return m_override ? m_override : m_sprite; }
    void SetOverrideSprite(Shared<Sprite> sprite);

    ImageType GetImageType() const { return m_image_type; }
    void SetImageType(ImageType type);
    /// For the simple and the filled type.
    bool PreservesAspect() const { return m_preserves_aspect; }
    void SetPreservesAspect(bool preserves);

    const ImageFill& GetFill() const { return m_fill; }
    void SetFill(const ImageFill& fill);
    float FillAmount() const { return m_fill.amount; }
    /// Clamped to between 0 and 1.
    void SetFillAmount(float amount);

    /// Above 0, only the pixels of the sprite that are at least this opaque take hits.
    float MinimumHitAlpha() const { return m_minimum_hit_alpha; }
    void SetMinimumHitAlpha(float alpha) { m_minimum_hit_alpha = alpha; }

    const Shared<Texture>& MainTexture() const override;
    void SetNativeSize() override;
    bool AcceptsHit(Vector2 screen_point, Handle<Camera> camera) const override;
    LayoutSizes MeasureLayout(RectAxis axis) override;

protected:
    void PopulateMesh(MeshBuilder& mesh) override;

private:
    Vector2 NativeSize() const;
    Rect DrawnArea() const;

    Shared<Sprite> m_sprite;
    Shared<Sprite> m_override;
    ImageType m_image_type = ImageType::Simple;
    ImageFill m_fill;
    float m_minimum_hit_alpha = 0;
    bool m_preserves_aspect = false;
    bool m_fills_center = true;
};

}  // namespace engine
