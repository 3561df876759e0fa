#pragma once

#include "engine/math/shapes.h"
#include "engine/render/shading/texture.h"

namespace engine {

template <class T>
class Type;

struct SpriteLayout {
    static void Describe(Type<SpriteLayout>& type);

    /// In pixels from the texture's bottom left corner. An empty one stands for the whole texture.
    Rect rect;
    /// The pixels that slicing does not stretch: left, bottom, right, top.
    Vector4 border;
    /// (0, 0) is the bottom left of the rectangle and (1, 1) its top right.
    Vector2 pivot{0.5f};
    float pixels_per_unit = 100;
};

/// A rectangle of a texture.
class Sprite final : public Asset {
public:
    /// Raises without a texture, and for a rectangle that does not lie inside it.
    explicit Sprite(Shared<Texture> texture, const SpriteLayout& layout = {});

    const Shared<Texture>& GetTexture() const { return m_texture; }
    const Rect& GetRect() const { return m_layout.rect; }
    Vector4 Border() const { return m_layout.border; }
    Vector2 Pivot() const { return m_layout.pivot; }
    float PixelsPerUnit() const { return m_layout.pixels_per_unit; }

    /// In texture coordinates: the whole sprite, and the part inside the border.
    Rect OuterUv() const;
    Rect InnerUv() const;
    /// In units, with the pivot at the origin.
    Rect LocalRect() const;

private:
    Shared<Texture> m_texture;
    SpriteLayout m_layout;
};

}  // namespace engine
