#include "engine/canvas/graphics/outline.h"

#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(Outline, MeshEffect);

void Outline::Describe(Type<Outline>& type) {
    type.Field("color", &Outline::m_color).Field("distance", &Outline::m_distance);
}

void Outline::SetColor(Color color) {
    m_color = color;
    SetVerticesDirty();
}

void Outline::SetDistance(Vector2 distance) {
    m_distance = distance;
    SetVerticesDirty();
}

void Outline::ModifyMesh(MeshBuilder& mesh) {
    const MeshBuilder original = mesh;
    mesh.Clear();
    for (const Vector2& side : {Vector2(1, 1), Vector2(1, -1), Vector2(-1, 1), Vector2(-1, -1)}) {
        mesh.Append(original);
        for (Vertex& vertex : mesh.Vertices().last(original.Vertices().size())) {
            vertex.position += Vector3(m_distance * side, 0);
            vertex.color = ToColor32(m_color * Color{1, 1, 1, ToColor(vertex.color).a});
        }
    }
    mesh.Append(original);
}

}  // namespace engine
