#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/math/color.h"
#include "engine/math/shapes.h"
#include "engine/render/shading/gpu_slot.h"

namespace engine {

inline constexpr int kMaxBones = 256;

/// The one vertex layout of models, particles and the UI. Light maps use uv1.
struct Vertex {
    Vector3 position;
    Vector3 normal{0, 0, -1};
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;
    Vector2 uv1;
    Vector2 uv2;
    Vector2 uv3;
    Vector4 tangent{1, 0, 0, -1};
};

/// Up to four bones, with weights that add up to 1.
struct SkinWeights {
    std::array<std::uint8_t, 4> bones{};
    Vector4 weights{1, 0, 0, 0};
};

/// The run of indices that one material draws.
struct Submesh {
    std::uint32_t first = 0;
    std::uint32_t count = 0;

    friend bool operator==(const Submesh&, const Submesh&) = default;
};

/// A run of vertices, from `first` to before `end`.
struct VertexRange {
    std::size_t first = 0;
    std::size_t end = 0;

    bool IsEmpty() const { return end <= first; }
};

struct MeshData {
    std::vector<Vertex> vertices;
    /// Three for each triangle, clockwise when seen from the front.
    std::vector<std::uint32_t> indices;
    /// Empty stands for one submesh of all indices.
    std::vector<Submesh> submeshes;
    /// Empty, or one for each vertex.
    std::vector<SkinWeights> skin;
    /// From the mesh's space to each bone's.
    std::vector<Matrix4> bind_poses;

    /// Keeps the memory.
    void Clear();
    /// The corners go clockwise.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    /// Gives each vertex the mean normal of the triangles around it.
    void ComputeNormals();
};

/// Triangles. The data stays in main memory, and is valid: every index and bone number is in range.
class Mesh final : public Asset {
public:
    Mesh() = default;
    /// Raises for data that is not valid.
    explicit Mesh(MeshData data);

    const MeshData& Data() const { return m_data; }

    /// Calls `change(MeshData&)`. When that leaves the data invalid, the mesh is emptied and this raises.
    template <class Change>
    void Edit(Change&& change) {
        MeshData data = TakeData();
        change(data);
        SetData(std::move(data));
    }
    /// As Edit, for a change whose every index lies below the vertex count, because it made each in range
    /// or kept one made so: that alone is not checked again, which spares reading all the indices.
    template <class Change>
    void EditInRange(Change&& change) {
        MeshData data = TakeData();
        change(data);
        SetData(std::move(data), /*indices_in_range=*/true);
    }

    /// Vertices to rewrite in place, `count` from `first` on: their number and the indices stay, so the data
    /// stays valid. Valid until the next change. Raises IndexError for a run beyond the vertices.
    std::span<Vertex> VerticesToChange(std::size_t first, std::size_t count);
    /// Replaces the indices and the submeshes and keeps the vertices. Trades them for those given, so that
    /// both sides keep their memory. Raises for indices that are not valid, and then changes nothing.
    void SwapIndices(std::vector<std::uint32_t>& indices, std::vector<Submesh>& submeshes);
    /// As SwapIndices, for a caller that made every index below the vertex count and checked each as it made
    /// it: that alone is not checked again, which spares reading all the indices of a large mesh.
    void SwapIndicesInRange(std::vector<std::uint32_t>& indices, std::vector<Submesh>& submeshes);

    /// Counts up with every change.
    std::uint64_t Revision() const { return m_revision; }
    /// Where Revision() is counted, for one that watches it: it lasts as long as the mesh.
    const std::uint64_t& RevisionCounter() const { return m_revision; }
    /// Counts up when the data is replaced as a whole, which may change the number of vertices.
    std::uint64_t ShapeRevision() const { return m_shape_revision; }
    /// Counts up when the indices change.
    std::uint64_t IndexRevision() const { return m_index_revision; }
    /// The vertices changed in place since this was last called, for the drawing back end, which calls it
    /// whenever it takes the data.
    VertexRange TakeChangedVertices() const { return std::exchange(m_changed_vertices, {}); }
    const Bounds& GetBounds() const;
    int SubmeshCount() const;
    /// Raises IndexError.
    Submesh GetSubmesh(int index) const;

    GpuSlot& Gpu() const { return m_gpu; }

    std::size_t RuntimeMemorySize() const override;

private:
    void TradeIndices(std::vector<std::uint32_t>& indices, std::vector<Submesh>& submeshes, bool in_range);
    MeshData TakeData();
    void SetData(MeshData data, bool indices_in_range = false);

    MeshData m_data;
    /// Worked out when asked for: a mesh that changes in every frame is seldom asked.
    mutable Bounds m_bounds;
    mutable bool m_bounds_stale = false;
    std::uint64_t m_revision = 1;
    std::uint64_t m_shape_revision = 1;
    std::uint64_t m_index_revision = 1;
    mutable VertexRange m_changed_vertices;
    mutable GpuSlot m_gpu;
};

}  // namespace engine
