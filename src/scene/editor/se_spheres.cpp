/*
 * Holds the circles that the scene editor puts around objects, and the grid that sorts them into
 * cells. A SERendererEnableSphere registers with the layer manager when it wakes and leaves when
 * it is destroyed; between the two, CheckIsVisible answers whether a given circle reaches it and
 * SetCull switches its renderers. AutoDetectSize and Fetch are authoring steps that derive their
 * results from the scene as it stands, so they must run again after objects move.
 */
#include "scene/editor/se_spheres.h"

#include "engine/base/error.h"
#include "engine/physics/collider.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "engine/render/meshes/skinned_renderer.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "entity/shapes/hit_shapes.h"
#include "scene/streaming/scene_object_layer_manager.h"

namespace SceneEditor {

void SEVisibleSphere::Describe(engine::Type<SEVisibleSphere>& type) {
    type.Field("Offset", &SEVisibleSphere::Offset)
        .Field("Radius", &SEVisibleSphere::Radius)
        .Field("LODLevel", &SEVisibleSphere::LODLevel);
}

namespace {

/// A renderer's extent for the editor: its collider's, else its mesh's, else a box of side 4.
engine::Vector3 AuthoredSize(const engine::Renderer& renderer) {
    // Serves renderers that have neither a collider nor a mesh to measure; half of 4 equals the
    // default Radius of 2, so such a renderer does not enlarge a new sphere.
    constexpr float kUnmeasured = 4;
    if (const engine::Handle<engine::Collider> collider = renderer.GetComponent<engine::Collider>()) {
        return collider->WorldBounds().Size();
    }
    if (dynamic_cast<const engine::MeshRenderer*>(&renderer) ||
        dynamic_cast<const engine::SkinnedRenderer*>(&renderer)) {
        return renderer.WorldBounds().Size();
    }
    return engine::Vector3(kUnmeasured);
}

}  // namespace

// Leaves Radius and Offset alone when there is no renderer, which also avoids a division by zero
// below.
void SEVisibleSphere::AutoDetectSize() {
    const std::vector<engine::Handle<engine::Renderer>> renderers =
        GetNode().GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include);
    if (renderers.empty()) {
        return;
    }
    engine::Vector3 sum(0);
    for (const engine::Handle<engine::Renderer>& renderer : renderers) {
        const engine::Vector3 size = AuthoredSize(*renderer);
        // The radius starts from its present value and can only grow; to fit smaller contents,
        // lower it before the call.
        Radius = std::max(Radius, std::max(size.x, size.y) * 0.5f);
        sum += renderer->GetTransform().Position();
    }
    // The mean of the renderers' positions, relative to this node: renderers at x 2 and 6 with the
    // node at x 1 give an offset of 3.
    Offset = sum / static_cast<float>(renderers.size()) - GetTransform().Position();
}

void SEActiveSphere::DidWake() {
    throw engine::Error("use SERendererEnableSphere instead");
}

void SERendererEnableSphere::Describe(engine::Type<SERendererEnableSphere>& type) {
    type.Field("IsRuntimeObject", &SERendererEnableSphere::IsRuntimeObject);
}

bool SERendererEnableSphere::CheckIsVisible(engine::Vector3 position, float radius) const {
    // Offset is added in world axes, so turning or scaling the node does not move the circle's
    // centre.
    const engine::Vector3 center = GetTransform().Position() + Offset;
    // Touching circles do not count: with radii 2 and 10, a distance of exactly 12 is not visible.
    return glm::distance(engine::Flattened(position), engine::Flattened(center)) < Radius + radius;
}

// Does its work only on a change. The state starts as not culled, so a first call with false
// touches no renderer.
void SERendererEnableSphere::SetCull(bool culled) {
    if (culled == m_isCulled) {
        return;
    }
    m_isCulled = culled;
    // The renderers are collected once, at the first change, inactive ones included. A renderer
    // added below the node later is not switched.
    if (!m_gathered) {
        RendererArray = GetNode().GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include);
        m_gathered = true;
    }
    for (const engine::Handle<engine::Renderer>& renderer : RendererArray) {
        // The list outlives the call that gathered it, so a handle may have become empty since.
        if (renderer) {
            renderer->SetEnabled(!culled);
        }
    }
}

void SERendererEnableSphere::DidWake() {
    SceneMap::SceneObjectLayerManager::AddSESphere(*this);
}

// Pairs with the registration in DidWake, so the manager is not left with a sphere that is gone.
void SERendererEnableSphere::WillDestroy() {
    SceneMap::SceneObjectLayerManager::RemoveSESphere(*this);
}

void SEVisibleGrid::Describe(engine::Type<SEVisibleGrid>& type) {
    type.Field("Row", &SEVisibleGrid::Row)
        .Field("Column", &SEVisibleGrid::Column)
        .Field("CellSize", &SEVisibleGrid::CellSize);
}

// Rebuilds RectList from nothing, row by row, so that a cell's position in the list equals its
// index. A sphere that spans several cells is named in each of them.
void SEVisibleGrid::Fetch() {
    RectList.clear();
    const std::vector<engine::Handle<SEVisibleSphere>> spheres =
        engine::Node::FindAllComponents<SEVisibleSphere>();
    for (std::int32_t j = 0; j < Row; ++j) {
        for (std::int32_t i = 0; i < Column; ++i) {
            // With 4 columns and a cell size of 10, i = 1 and j = 2 give index 9 and centre (15,
            // 25).
            SEVisibleRect cell{.index = i + j * Column,
                               .center = {CellSize / 2 + static_cast<float>(i) * CellSize,
                                          CellSize / 2 + static_cast<float>(j) * CellSize},
                               .size = CellSize,
                               .Childrens = {}};
            GameLogic::Rectangle square;
            square.Setup({cell.center.x, 0, cell.center.y}, {0, 0}, CellSize, CellSize, 0);
            for (const engine::Handle<SEVisibleSphere>& sphere : spheres) {
                // Filled by the intersection test and not used; only the yes or no matters here.
                float distance = 0;
                if (square.IntersectCircle(sphere->GetTransform().Position() + sphere->Offset, sphere->Radius,
                                           distance)) {
                    cell.Childrens.push_back(sphere->GetNode().Name());
                }
            }
            RectList.push_back(std::move(cell));
        }
    }
}

REGISTER_CLASS(SEVisibleSphere, engine::Component);
REGISTER_CLASS(SEActiveSphere, SEVisibleSphere);
REGISTER_CLASS(SERendererEnableSphere, SEVisibleSphere);
REGISTER_CLASS(SEVisibleGrid, engine::Component);

}  // namespace SceneEditor
