#pragma once

#include <span>
#include <vector>

#include "engine/render/meshes/mesh.h"

namespace engine {

inline constexpr Rect kWholeTexture{0, 0, 1, 1};

/// The vertex at a share of both rectangles, from (0, 0) at the bottom left to (1, 1).
Vertex VertexAt(const Rect& area, Color32 color, const Rect& uv, Vector2 share);

/// The triangles of a graphic, in its local space.
class MeshBuilder {
public:
    /// Keeps the memory.
    void Clear();

    int VertexCount() const { return static_cast<int>(m_vertices.size()); }
    /// Both raise IndexError.
    const Vertex& GetVertex(int index) const;
    void SetVertex(int index, const Vertex& vertex);

    void AddVertex(const Vertex& vertex) { m_vertices.push_back(vertex); }
    /// Raises IndexError for a vertex that has not been added.
    void AddTriangle(int a, int b, int c);
    /// The corners go round the quad.
    void AddQuad(std::span<const Vertex, 4> corners);
    /// Bottom left, top left, top right, bottom right.
    void AddQuad(const Rect& area, Color32 color, const Rect& uv);
    /// The indices count from the first of these vertices. Raises IndexError and adds nothing for a bad one.
    void AddIndexed(std::span<const Vertex> vertices, std::span<const int> indices);
    void Append(const MeshBuilder& other);

    /// A stream has three vertices for each triangle. Reading replaces what the list held.
    void ReadTriangleStream(std::vector<Vertex>& stream) const;
    void AddTriangleStream(std::span<const Vertex> stream);

    std::span<Vertex> Vertices() { return m_vertices; }
    std::span<const Vertex> Vertices() const { return m_vertices; }
    std::span<const std::uint32_t> Indices() const { return m_indices; }
    /// Around the vertices that triangles use.
    Bounds TriangleBounds() const;
    /// Replaces all of the data.
    void CopyTo(MeshData& data) const;

private:
    std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
};

}  // namespace engine
