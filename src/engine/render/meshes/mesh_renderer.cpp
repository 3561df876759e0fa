#include "engine/render/meshes/mesh_renderer.h"

#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(MeshFilter, Component);
REGISTER_CLASS(MeshRenderer, Renderer);

void MeshFilter::Describe(Type<MeshFilter>& type) {
    type.Field("mesh", &MeshFilter::m_mesh);
}

void MeshFilter::SetMesh(Shared<Mesh> mesh) {
    TellRenderer();
    m_mesh = std::move(mesh);
    ++s_changes;
}

void MeshFilter::DidWake() {
    Component::DidWake();
    TellRenderer();
    ++s_changes;
}

void MeshFilter::WillDestroy() {
    TellRenderer();
    ++s_changes;
    Component::WillDestroy();
}

MeshFilter::~MeshFilter() {
    // One that never woke gets no destroy hook.
    ++s_changes;
}

void MeshFilter::TellRenderer() const {
    // Any renderer on the node may have found this filter first.
    for (const Handle<MeshRenderer>& renderer : GetNode().GetComponents<MeshRenderer>()) {
        renderer->DropKeptBounds();
    }
}

Bounds MeshRenderer::WorldBounds() const {
    const Mesh* mesh = FindMesh();
    return (mesh ? mesh->GetBounds() : Bounds()).Transformed(GetTransform().LocalToWorld());
}

bool MeshRenderer::IsVisibleInShownLayer(const View& view) const {
    const Mesh* mesh = FindMesh();
    if (!mesh) {
        return view.frustum.Intersects(WorldBounds());
    }
    // The transform's read asks that the renderer hear of the next move: the bounds and the matrix then
    // hold until a move, a new mesh or filter, or a change of the mesh's data.
    const Matrix4& model = GetTransform().LocalToWorld();
    const Bounds bounds = mesh->GetBounds().Transformed(model);
    KeepBounds(bounds, model, mesh->RevisionCounter());
    return view.frustum.Intersects(bounds);
}

void MeshRenderer::DidMove() {
    Renderer::DidMove();
    DropKeptBounds();
}

void MeshRenderer::AddDrawItems(const View& /*view*/, DrawList& items) {
    if (const Mesh* mesh = FindMesh()) {
        // What culling kept spares a look at the transform, which a still renderer meets nowhere else.
        if (const Bounds* kept = KeptWorldBounds()) {
            AddForEachMaterial({.mesh = mesh, .model = *KeptModel()}, items, kept->center);
            return;
        }
        // The mesh and matrix in hand give the bounds, with no second look for either.
        const Matrix4& model = GetTransform().LocalToWorld();
        AddForEachMaterial({.mesh = mesh, .model = model}, items,
                           mesh->GetBounds().Transformed(model).center);
    }
}

const Mesh* MeshRenderer::FindMesh() const {
    // No filter can have died since: its destruction counts as a change. The handle is not asked, which
    // would be a wait for memory that lies elsewhere.
    if (m_mesh_changes == MeshFilter::Changes()) {
        return m_mesh;
    }
    if (!m_filter) {
        m_filter = GetComponent<MeshFilter>();
    }
    m_mesh = m_filter ? m_filter->GetMesh().get() : nullptr;
    m_mesh_changes = MeshFilter::Changes();
    return m_mesh;
}

}  // namespace engine
