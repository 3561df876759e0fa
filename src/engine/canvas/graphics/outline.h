#pragma once

#include "engine/canvas/graphics/mesh_effect.h"

namespace engine {

/// Draws four copies of the graphic behind it, shifted diagonally and in one colour. They fade with it.
///
/// On a text drawn with the default material, and with no effect after it, the copies of each glyph are
/// drawn by the shader from one grown quad, laid under all of the glyphs: the picture is the same, with two
/// quads a glyph rather than five.
class Outline : public MeshEffect {
public:
    static void Describe(Type<Outline>& type);

    Color GetColor() const { return m_color; }
    void SetColor(Color color);
    Vector2 Distance() const { return m_distance; }
    void SetDistance(Vector2 distance);

    void ModifyMesh(MeshBuilder& mesh) override;

private:
    /// Whether the default shader can draw the copies of the graphic's glyphs.
    bool IsDrawnByShader() const;
    /// False, with the mesh left alone, for a mesh that is not made of upright glyph quads.
    bool AddGlyphOutlines(MeshBuilder& mesh) const;
    void AddCopies(MeshBuilder& mesh) const;

    Color m_color{0, 0, 0, 0.5f};
    Vector2 m_distance{1, -1};
};

}  // namespace engine
