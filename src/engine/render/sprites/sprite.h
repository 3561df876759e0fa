#pragma once

#include <vector>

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
    /// A tightly packed sprite's own outline, in pixels from the rectangle's bottom left, and the triangles
    /// that fill it, three indices each. None stand for the whole rectangle.
    std::vector<Vector2> vertices;
    std::vector<int> triangles;
};

/// A rectangle of a texture.
class Sprite final : public Asset {
public:
    /// Raises without a texture, for a rectangle that does not lie inside it, and for an outline whose
    /// triangles name vertices that it does not have.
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

    /// The mesh that draws the sprite: its outline in units with the pivot at the origin, the texture
    /// coordinates of those vertices, and its triangles. A sprite without an outline of its own is its
    /// rectangle: bottom left, top left, top right, bottom right, in two triangles.
    const std::vector<Vector2>& MeshVertices() const { return m_meshVertices; }
    const std::vector<Vector2>& MeshUv() const { return m_meshUv; }
    const std::vector<int>& MeshTriangles() const { return m_meshTriangles; }

private:
    void BuildMesh();

    Shared<Texture> m_texture;
    SpriteLayout m_layout;
    std::vector<Vector2> m_meshVertices;
    std::vector<Vector2> m_meshUv;
    std::vector<int> m_meshTriangles;
};

}  // namespace engine
