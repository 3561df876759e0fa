#pragma once

#include "engine/render/meshes/mesh.h"
#include "engine/render/view/renderer.h"

namespace engine {

/// Holds the mesh that the MeshRenderer on the same node draws.
class MeshFilter final : public Component {
public:
    static void Describe(Type<MeshFilter>& type);

    const Shared<Mesh>& GetMesh() const { return m_mesh; }
    void SetMesh(Shared<Mesh> mesh) { m_mesh = std::move(mesh); }

private:
    Shared<Mesh> m_mesh;
};

class MeshRenderer final : public Renderer {
public:
    Bounds WorldBounds() const override;
    void AddDrawItems(const View& view, DrawList& items) override;

private:
    const Mesh* FindMesh() const;

    mutable Handle<MeshFilter> m_filter;
};

}  // namespace engine
