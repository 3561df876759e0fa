/*
 * Three small view components that act when they start, and in one case on every frame. The
 * sorting component pushes its described fields into a canvas or into renderers, and can be run
 * again through its described Init method. The frame counter collects frames over a window of real
 * time and draws the last finished result. The mesh cutter runs once: it finds two nodes by name,
 * subtracts one mesh from the other, puts the outcome on a new node and hides the sources.
 */
#include "graphics/detail/view_tools.h"

#include "engine/base/log.h"
#include "engine/base/text/format.h"
#include "engine/base/time.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/debug_overlay.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "engine/render/meshes/mesh_subtraction.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace GameLogic {
namespace {

constexpr float kCsgEpsilon = 0.00001f;
const engine::Rect kFpsBox{1, 1, 100, 30};

}  // namespace

REGISTER_CLASS(RenderOrder, engine::Component);
REGISTER_CLASS(FpsLogic, engine::Component);
REGISTER_CLASS(RuntimeCSG, engine::Component);

void RenderOrder::Describe(engine::Type<RenderOrder>& type) {
    type.Field("sortingLayerName", &RenderOrder::sortingLayerName)
        .Field("sortingOrder", &RenderOrder::sortingOrder)
        .Field("isUI", &RenderOrder::isUI)
        .Method("Init", &RenderOrder::Init);
}

// Writes the current field values, so call it again after changing them. In UI mode it stops after
// the canvas and leaves child renderers alone; otherwise it reaches the renderers found at the
// moment of the call, not ones added later.
void RenderOrder::Init() {
    if (isUI) {
        const engine::Handle<engine::Canvas> canvas = GetNode().GetOrAddComponent<engine::Canvas>();
        canvas->SetOverridesSorting(true);
        canvas->SetSortingOrder(sortingOrder);
        canvas->SetSortingLayerName(sortingLayerName);
        return;
    }
    for (const auto& renderer : GetNode().GetComponentsInChildren<engine::Renderer>()) {
        renderer->SetSortingLayerName(sortingLayerName);
        renderer->SetSortingOrder(sortingOrder);
    }
}

void FpsLogic::DidStart() {
    // Without this the first window would count from time zero, and a late start would give a rate
    // far too low.
    _mAfterTime = engine::Time::Real();
}

std::string FpsLogic::Text() const {
    return engine::Format("FPS:{0:F2}", _FpsView);
}

// Divides by the time that really passed, not by the nominal wait: 30 frames in 0.52 seconds give
// 57.69, stored as 57. The divisor is at least _mWaitTime, so it cannot be zero. Until the first
// window ends the box shows a rate of 0.
void FpsLogic::FrameStep() {
    ++_mFps;
    const float now = engine::Time::Real();
    if (now - _mAfterTime >= _mWaitTime) {
        _FpsView = static_cast<int>(static_cast<float>(_mFps) / (now - _mAfterTime));
        _mFps = 0;
        _mAfterTime = now;
    }
    engine::DebugOverlay::Box(kFpsBox, Text());
}

void RuntimeCSG::DidStart() {
    const engine::Handle<engine::Node> brush = engine::Node::Find("Sphere");
    const engine::Handle<engine::Node> target = engine::Node::Find("Cube");
    // Yields null for a missing node, filter or mesh alike, so the one check below also covers the
    // later uses of brush and target. The pointer is borrowed from the filter's mesh and owns
    // nothing.
    const auto mesh_of = [](const engine::Handle<engine::Node>& node) -> const engine::Mesh* {
        const auto filter = node ? node->GetComponent<engine::MeshFilter>() : nullptr;
        return filter && filter->GetMesh() ? filter->GetMesh().get() : nullptr;
    };
    const engine::Mesh* brush_mesh = mesh_of(brush);
    const engine::Mesh* target_mesh = mesh_of(target);
    if (!brush_mesh || !target_mesh) {
        engine::LogWarning("RuntimeCSG needs the objects Sphere and Cube, with meshes");
        return;
    }
    const engine::MeshBoolean csg{.epsilon = kCsgEpsilon};
    engine::MeshData data = csg.Subtract(target_mesh->Data(), target->GetTransform().LocalToWorld(),
                                         brush_mesh->Data(), brush->GetTransform().LocalToWorld());
    const engine::Handle<engine::Node> result = engine::Node::Create(target->Name() + " - " + brush->Name());
    result->AddComponent<engine::MeshFilter>()->SetMesh(engine::MakeShared<engine::Mesh>(std::move(data)));
    // Each side keeps its own materials on its own submeshes.
    const auto materials_of = [](const engine::Handle<engine::Node>& node) {
        const auto renderer = node->GetComponent<engine::Renderer>();
        return renderer ? renderer->SharedMaterials() : engine::Materials{};
    };
    // The target's materials come first and the brush's follow: with one and two of them, index 0
    // belongs to the target and 1 and 2 to the brush. Swapping the order would pair submeshes with
    // the wrong materials.
    engine::Materials materials = materials_of(target);
    const engine::Materials cut = materials_of(brush);
    materials.insert(materials.end(), cut.begin(), cut.end());
    result->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(materials);
    // Hidden last, so the early return above leaves both objects as they were.
    brush->SetActive(false);
    target->SetActive(false);
    engine::Log("{0}", result->Name());
}

}  // namespace GameLogic
