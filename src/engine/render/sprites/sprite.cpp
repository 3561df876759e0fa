/*
 * Checks a sprite's layout against its texture and derives the mesh and rectangles that drawing
 * needs. The constructor settles the rectangle first, then BuildMesh turns the outline from pixels
 * into units and texture coordinates. The rectangle functions compute their results from the same
 * layout on each call.
 */
#include "engine/render/sprites/sprite.h"

#include "engine/base/error.h"
#include "engine/scene/types/type.h"

namespace engine {

void SpriteLayout::Describe(Type<SpriteLayout>& type) {
    type.Field("rect", &SpriteLayout::rect)
        .Field("border", &SpriteLayout::border)
        .Field("pivot", &SpriteLayout::pivot)
        .Field("pixelsPerUnit", &SpriteLayout::pixels_per_unit)
        .Field("vertices", &SpriteLayout::vertices)
        .Field("triangles", &SpriteLayout::triangles);
}

Sprite::Sprite(Shared<Texture> texture, const SpriteLayout& layout)
    : m_texture(std::move(texture)), m_layout(layout) {
    const Vector2 size = m_texture->Size();
    Rect& rect = m_layout.rect;
    // Filled in before the check below, so the rest of the class can rely on a real rectangle.
    if (rect.Size() == Vector2()) {
        rect = Rect::FromCorners({}, size);
    }
    // Written as a negated condition so that NaN, which fails every comparison, is refused too.
    if (!(rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 && rect.Max().x <= size.x &&
          rect.Max().y <= size.y)) {
        throw Error("the sprite does not lie inside its texture of {0} x {1}", size.x, size.y);
    }
    if (!(layout.pixels_per_unit > 0)) {
        throw Error("a sprite needs more than 0 pixels per unit");
    }
    BuildMesh();
}

void Sprite::BuildMesh() {
    const Rect& rect = m_layout.rect;
    std::vector<Vector2> outline = m_layout.vertices;
    std::vector<int> triangles = m_layout.triangles;
    // Only when both lists are empty does the rectangle stand in. Vertices without triangles raise
    // an error below.
    if (outline.empty() && triangles.empty()) {
        outline = {{0, 0}, {0, rect.height}, {rect.width, rect.height}, {rect.width, 0}};
        triangles = {0, 1, 2, 2, 3, 0};
    }
    if (triangles.empty() || triangles.size() % 3 != 0) {
        throw Error("a sprite's outline needs whole triangles, three indices each");
    }
    for (const int index : triangles) {
        if (index < 0 || static_cast<std::size_t>(index) >= outline.size()) {
            throw Error("a sprite's triangle names vertex {0} of {1}", index, outline.size());
        }
    }
    const Vector2 texture_size = m_texture->Size();
    const Vector2 origin = Pivot() * rect.Size();
    m_meshVertices.clear();
    m_meshUv.clear();
    for (const Vector2& pixel : outline) {
        // Positions are relative to the pivot, texture coordinates to the whole texture. For a 200
        // x 100 rectangle with a centred pivot and 100 pixels per unit, the pixel (0, 0) lands at
        // (-1, -0.5).
        m_meshVertices.push_back((pixel - origin) / PixelsPerUnit());
        m_meshUv.push_back((rect.Min() + pixel) / texture_size);
    }
    m_meshTriangles = std::move(triangles);
}

Rect Sprite::OuterUv() const {
    const Vector2 size = m_texture->Size();
    return Rect::FromCorners(GetRect().Min() / size, GetRect().Max() / size);
}

Rect Sprite::InnerUv() const {
    const Vector2 size = m_texture->Size();
    const Vector4 border = Border();
    // The border's x and y move the lower corner inwards, its z and w the upper one. A left border
    // of 10 on a rectangle that starts at 0 in a texture 200 wide gives 0.05.
    return Rect::FromCorners((GetRect().Min() + Vector2(border.x, border.y)) / size,
                             (GetRect().Max() - Vector2(border.z, border.w)) / size);
}

Rect Sprite::LocalRect() const {
    const Vector2 size = GetRect().Size() / PixelsPerUnit();
    // A pivot of (0, 0) puts the whole rectangle right of and above the origin, and (1, 1) puts it
    // left and below.
    return Rect::FromCorners(-Pivot() * size, (1.0f - Pivot()) * size);
}

}  // namespace engine
