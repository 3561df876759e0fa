#pragma once

#include <cstdint>

#include "engine/render/meshes/mesh.h"
#include "engine/render/view/renderer.h"

namespace engine {

/// Holds the mesh that the MeshRenderer on the same node draws.
class MeshFilter final : public Component {
public:
    static void Describe(Type<MeshFilter>& type);

    MeshFilter() = default;
    ~MeshFilter() override;

    const Shared<Mesh>& GetMesh() const { return m_mesh; }
    void SetMesh(Shared<Mesh> mesh);

    /// Rises whenever any filter may have been given another mesh, by SetMesh or by its authored field
    /// before it woke, and whenever one is destroyed.
    static std::uint64_t Changes() { return s_changes; }

protected:
    void DidWake() override;
    void WillDestroy() override;

private:
    /// Tells the renderers beside it that the mesh they drew may have gone.
    void TellRenderer() const;

    static inline std::uint64_t s_changes = 1;

    Shared<Mesh> m_mesh;
};

class MeshRenderer final : public Renderer {
public:
    Bounds WorldBounds() const override;
    bool IsVisibleInShownLayer(const View& view) const override;
    void AddDrawItems(const View& view, DrawList& items) override;

protected:
    void DidMove() override;

private:
    friend class MeshFilter;

    const Mesh* FindMesh() const;

    mutable Handle<MeshFilter> m_filter;
    // The mesh of m_filter, kept while MeshFilter::Changes() stays at m_mesh_changes: culling and drawing
    // then read the mesh without a look at the filter, which lies elsewhere on the heap. The filter lives
    // while the count stands, and holds the mesh.
    mutable const Mesh* m_mesh = nullptr;
    mutable std::uint64_t m_mesh_changes = 0;
};

}  // namespace engine
