/*
 * Gathers a graphic's vertices and the indices that join them into triangles. The two lists grow
 * together, and indices handed in by a caller are checked before either list changes, so a stored
 * index always names a stored vertex. Whole meshes can be joined, or unrolled into a stream of
 * separate triangles and read back.
 */
#include "engine/canvas/graphics/mesh_builder.h"

#include <array>

#include "engine/base/error.h"

namespace engine {
namespace {

void CheckIndices(std::span<const int> indices, std::span<const Vertex> vertices) {
    for (const int index : indices) {
        // Called only for the error it raises on a bad index.
        At(vertices, index);
    }
}

}  // namespace

void MeshBuilder::Clear() {
    m_vertices.clear();
    m_indices.clear();
}

const Vertex& MeshBuilder::GetVertex(int index) const {
    return At(m_vertices, index);
}

void MeshBuilder::SetVertex(int index, const Vertex& vertex) {
    At(m_vertices, index) = vertex;
}

void MeshBuilder::AddTriangle(int a, int b, int c) {
    const std::array corners{a, b, c};
    CheckIndices(corners, m_vertices);
    m_indices.insert(m_indices.end(), corners.begin(), corners.end());
}

void MeshBuilder::AddQuad(std::span<const Vertex, 4> corners) {
    const auto first = static_cast<std::uint32_t>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), corners.begin(), corners.end());
    // Two triangles that share the diagonal from the first corner to the third. GlyphQuadAt in
    // outline.cpp recognises quads by exactly this pattern, so the two must change together.
    m_indices.insert(m_indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

void MeshBuilder::AddQuad(const Rect& area, Color32 color, const Rect& uv) {
    const auto corner = [&](Vector2 share) { return VertexAt(area, color, uv, share); };
    AddQuad(std::array{corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})});
}

void MeshBuilder::AddIndexed(std::span<const Vertex> vertices, std::span<const int> indices) {
    CheckIndices(indices, vertices);
    // Leaves out an incomplete last triangle: of 7 indices, 6 are used, though all 7 were checked.
    for (const int index : indices.first(indices.size() - indices.size() % 3)) {
        // VertexCount() must still be the old count here, so the vertices are added only after the
        // loop.
        m_indices.push_back(static_cast<std::uint32_t>(VertexCount() + index));
    }
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
}

void MeshBuilder::Append(const MeshBuilder& other) {
    for (const std::uint32_t index : other.m_indices) {
        m_indices.push_back(static_cast<std::uint32_t>(m_vertices.size()) + index);
    }
    m_vertices.insert(m_vertices.end(), other.m_vertices.begin(), other.m_vertices.end());
}

void MeshBuilder::ReadTriangleStream(std::vector<Vertex>& stream) const {
    stream.clear();
    for (const std::uint32_t index : m_indices) {
        // A vertex is repeated for each triangle that uses it, so a quad's four become six.
        stream.push_back(m_vertices[index]);
    }
}

// Shares no vertices between triangles, even where the stream repeats them. One or two left over
// at the end are dropped.
void MeshBuilder::AddTriangleStream(std::span<const Vertex> stream) {
    for (const Vertex& vertex : stream.first(stream.size() - stream.size() % 3)) {
        m_indices.push_back(static_cast<std::uint32_t>(m_vertices.size()));
        m_vertices.push_back(vertex);
    }
}

void MeshBuilder::CopyTo(MeshData& data) const {
    data.Clear();
    data.vertices = m_vertices;
    data.indices = m_indices;
}

Bounds MeshBuilder::TriangleBounds() const {
    // Starts at a vertex in use, because starting at zero would stretch the bounds to the origin.
    // Without triangles the bounds are a point there.
    Vector3 min = m_indices.empty() ? Vector3(0) : m_vertices[m_indices.front()].position;
    Vector3 max = min;
    for (const std::uint32_t index : m_indices) {
        min = glm::min(min, m_vertices[index].position);
        max = glm::max(max, m_vertices[index].position);
    }
    return Bounds::FromCorners(min, max);
}

Vertex VertexAt(const Rect& area, Color32 color, const Rect& uv, Vector2 share) {
    return {.position = {area.Min() + area.Size() * share, 0},
            .color = color,
            .uv0 = uv.Min() + uv.Size() * share};
}

}  // namespace engine
