#pragma once

#include "engine/canvas/graphics/mesh_effect.h"

namespace engine {

/// Draws four copies of the graphic behind it, shifted diagonally and in one colour. They fade with it.
class Outline : public MeshEffect {
public:
    static void Describe(Type<Outline>& type);

    Color GetColor() const { return m_color; }
    void SetColor(Color color);
    Vector2 Distance() const { return m_distance; }
    void SetDistance(Vector2 distance);

    void ModifyMesh(MeshBuilder& mesh) override;

private:
    Color m_color{0, 0, 0, 0.5f};
    Vector2 m_distance{1, -1};
};

}  // namespace engine
