/*
 * Holds mesh data and checks what comes in. A whole edit runs TakeData, the change, then SetData;
 * an index swap runs TradeIndices; both ask FindProblem and raise on bad data. VerticesToChange
 * needs no such check, as it cannot alter the number of vertices. Changes count up revisions, and
 * the bounds are worked out again only when asked for after the vertices may have changed.
 */
#include "engine/render/meshes/mesh.h"

#include <algorithm>

#include "engine/base/error.h"

namespace engine {
namespace {

/// Null for valid data. `indices_in_range` for indices that their maker checked against the vertices.
const char* FindProblem(const MeshData& data, bool indices_in_range = false) {
    if (data.indices.size() % 3 != 0) {
        return "the indices do not make whole triangles";
    }
    // The maximum of an empty list is undefined, so a mesh without indices must skip this test.
    if (!indices_in_range && !data.indices.empty() &&
        std::ranges::max(data.indices) >= data.vertices.size()) {
        return "an index lies beyond the vertices";
    }
    for (const Submesh& submesh : data.submeshes) {
        // Added in 64 bits, because a 32-bit sum could wrap: first 4294967295 with count 2 would
        // come to 1 and pass.
        if (std::uint64_t{submesh.first} + submesh.count > data.indices.size()) {
            return "a submesh lies beyond the indices";
        }
    }
    if (!data.skin.empty() && data.skin.size() != data.vertices.size()) {
        return "not every vertex has skin weights";
    }
    if (data.bind_poses.size() > kMaxBones) {
        return "there are too many bones";
    }
    for (const SkinWeights& skin : data.skin) {
        // All four bone numbers count, even those with zero weight, so a skinned mesh needs at
        // least one bind pose.
        if (std::ranges::max(skin.bones) >= data.bind_poses.size()) {
            return "a bone has no bind pose";
        }
    }
    return nullptr;
}

Bounds BoundsOf(const std::vector<Vertex>& vertices) {
    // Starting from a real vertex keeps the origin out of the box of a mesh that lies far from it.
    Vector3 min = vertices.empty() ? Vector3() : vertices.front().position;
    Vector3 max = min;
    for (const Vertex& vertex : vertices) {
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
    }
    return Bounds::FromCorners(min, max);
}

}  // namespace

void MeshData::Clear() {
    vertices.clear();
    indices.clear();
    submeshes.clear();
    skin.clear();
    bind_poses.clear();
}

void MeshData::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    // Taken before the insert, so it numbers corner a: after 4 vertices, the quad adds indices 4,
    // 5, 6 and 6, 7, 4.
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

void MeshData::ComputeNormals() {
    for (Vertex& vertex : vertices) {
        vertex.normal = {};
    }
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vertex& a = At(vertices, indices[i]);
        Vertex& b = At(vertices, indices[i + 1]);
        Vertex& c = At(vertices, indices[i + 2]);
        // Kept at its full length, twice the triangle's area, so that larger triangles weigh more
        // in the sum.
        const Vector3 normal = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += normal;
        b.normal += normal;
        c.normal += normal;
    }
    for (Vertex& vertex : vertices) {
        // Tiny triangles give sums that Normalized would take for zero.
        const float length = glm::length(vertex.normal);
        // A vertex that no triangle uses, or whose normals cancel out, has length 0 and gets kUp
        // instead of a division by zero.
        vertex.normal = length > 0 ? vertex.normal / length : kUp;
    }
}

Mesh::Mesh(MeshData data) {
    SetData(std::move(data));
}

int Mesh::SubmeshCount() const {
    return std::max(1, static_cast<int>(m_data.submeshes.size()));
}

Submesh Mesh::GetSubmesh(int index) const {
    if (index == 0 && m_data.submeshes.empty()) {
        return {0, static_cast<std::uint32_t>(m_data.indices.size())};
    }
    return At(m_data.submeshes, index);
}

std::span<Vertex> Mesh::VerticesToChange(std::size_t first, std::size_t count) {
    // Subtracting avoids first + count, which could wrap for a huge count; the first test keeps
    // the subtraction from going below zero.
    if (first > m_data.vertices.size() || count > m_data.vertices.size() - first) {
        throw IndexError("vertices {0} to {1} of {2}", first, first + count, m_data.vertices.size());
    }
    if (count > 0) {
        ++m_revision;
        // Marked before the caller writes: a GetBounds call between this and the writes would
        // clear the mark and keep the old box.
        m_bounds_stale = true;
        // One range covers all changes, with any gap between them: 2 to 5 and then 10 to 12 become
        // 2 to 12.
        m_changed_vertices = m_changed_vertices.IsEmpty()
                                 ? VertexRange{first, first + count}
                                 : VertexRange{std::min(m_changed_vertices.first, first),
                                               std::max(m_changed_vertices.end, first + count)};
    }
    return std::span(m_data.vertices).subspan(first, count);
}

void Mesh::SwapIndices(std::vector<std::uint32_t>& indices, std::vector<Submesh>& submeshes) {
    TradeIndices(indices, submeshes, false);
}

void Mesh::SwapIndicesInRange(std::vector<std::uint32_t>& indices, std::vector<Submesh>& submeshes) {
    TradeIndices(indices, submeshes, true);
}

void Mesh::TradeIndices(std::vector<std::uint32_t>& indices, std::vector<Submesh>& submeshes, bool in_range) {
    // Swapped in first so that FindProblem sees the new indices beside the present vertices; on
    // failure the same swaps put both sides back.
    std::swap(m_data.indices, indices);
    std::swap(m_data.submeshes, submeshes);
    if (const char* problem = FindProblem(m_data, in_range)) {
        std::swap(m_data.indices, indices);
        std::swap(m_data.submeshes, submeshes);
        throw FormatError("invalid mesh: {0}", problem);
    }
    // The bounds stay as they are, since they come from the vertices alone.
    ++m_revision;
    ++m_index_revision;
}

const Bounds& Mesh::GetBounds() const {
    if (std::exchange(m_bounds_stale, false)) {
        m_bounds = BoundsOf(m_data.vertices);
    }
    return m_bounds;
}

MeshData Mesh::TakeData() {
    // Counted before the change runs, so that an edit that raises and leaves the mesh empty is
    // noticed too. SetData therefore counts nothing itself.
    ++m_revision;
    ++m_shape_revision;
    ++m_index_revision;
    m_bounds = {};
    m_bounds_stale = false;
    return std::exchange(m_data, {});
}

void Mesh::SetData(MeshData data, bool indices_in_range) {
    if (const char* problem = FindProblem(data, indices_in_range)) {
        throw FormatError("invalid mesh: {0}", problem);
    }
    m_data = std::move(data);
    m_bounds_stale = true;
}

std::size_t Mesh::RuntimeMemorySize() const {
    // Uses capacity, not size, because cleared vectors still hold their memory.
    return sizeof(Mesh) + m_data.vertices.capacity() * sizeof(Vertex) +
           m_data.indices.capacity() * sizeof(std::uint32_t) + m_data.submeshes.capacity() * sizeof(Submesh) +
           m_data.skin.capacity() * sizeof(SkinWeights) + m_data.bind_poses.capacity() * sizeof(Matrix4);
}

}  // namespace engine
