#include "scene/editor/se_spheres.h"

#include "engine/base/error.h"
#include "engine/physics/collider.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "scene/streaming/scene_object_layer_manager.h"

namespace SceneEditor {

void SEVisibleSphere::Describe(engine::Type<SEVisibleSphere>& type) {
    type.Field("Offset", &SEVisibleSphere::Offset)
        .Field("Radius", &SEVisibleSphere::Radius)
        .Field("LODLevel", &SEVisibleSphere::LODLevel);
}

void SEVisibleSphere::AutoDetectSize() {
    const std::vector<engine::Handle<engine::Renderer>> renderers =
        GetNode().GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include);
    if (renderers.empty()) {
        return;
    }
    engine::Vector3 sum(0);
    for (const engine::Handle<engine::Renderer>& renderer : renderers) {
        const engine::Handle<engine::Collider> collider = renderer->GetComponent<engine::Collider>();
        const engine::Vector3 size =
            collider ? collider->WorldBounds().Size() : renderer->WorldBounds().Size();
        Radius = std::max(Radius, std::max(size.x, size.y) * 0.5f);
        sum += renderer->GetTransform().Position();
    }
    Offset = sum / static_cast<float>(renderers.size()) - GetTransform().Position();
}

void SEActiveSphere::DidWake() {
    throw engine::Error("use SERendererEnableSphere instead");
}

void SERendererEnableSphere::Describe(engine::Type<SERendererEnableSphere>& type) {
    type.Field("IsRuntimeObject", &SERendererEnableSphere::IsRuntimeObject);
}

bool SERendererEnableSphere::CheckIsVisible(engine::Vector3 position, float radius) const {
    const engine::Vector3 center = GetTransform().Position() + Offset;
    return glm::distance(engine::Flattened(position), engine::Flattened(center)) < Radius + radius;
}

void SERendererEnableSphere::SetCull(bool culled) {
    if (culled == m_isCulled) {
        return;
    }
    m_isCulled = culled;
    if (!m_gathered) {
        RendererArray = GetNode().GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include);
        m_gathered = true;
    }
    for (const engine::Handle<engine::Renderer>& renderer : RendererArray) {
        if (renderer) {
            renderer->SetEnabled(!culled);
        }
    }
}

void SERendererEnableSphere::DidWake() {
    SceneMap::SceneObjectLayerManager::AddSESphere(*this);
}

void SERendererEnableSphere::WillDestroy() {
    SceneMap::SceneObjectLayerManager::RemoveSESphere(*this);
}

REGISTER_CLASS(SEVisibleSphere, engine::Component);
REGISTER_CLASS(SEActiveSphere, SEVisibleSphere);
REGISTER_CLASS(SERendererEnableSphere, SEVisibleSphere);

}  // namespace SceneEditor
