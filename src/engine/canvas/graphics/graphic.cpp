/*
 * Keeps the mesh of a canvas graphic up to date and tells the canvas when its batches or order are
 * stale. Setters only mark: a change of vertices puts the graphic in a shared queue, and
 * RebuildDirtyMeshes later fills the mesh, applies the effects and invalidates the batches. Tint
 * and material need no new mesh for themselves and go to the batches directly. Enabling, disabling
 * and reparenting invalidate the canvas order as well.
 */
#include "engine/canvas/graphics/graphic.h"

#include <algorithm>

#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphics/mask.h"
#include "engine/canvas/graphics/mesh_effect.h"
#include "engine/canvas/layout/layout.h"
#include "engine/render/shading/material.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

// Two lists, so that a graphic marked during a rebuild joins the waiting one and never the one
// being walked.
struct MeshQueue {
    std::vector<Handle<Graphic>> waiting;
    std::vector<Handle<Graphic>> in_progress;
};

struct DefaultUiMaterial {
    Shared<Material> material = MakeShared<Material>(Shader::Find("UI/Default"));
};

}  // namespace

REGISTER_CLASS(Graphic, UiComponent);

void Graphic::Describe(Type<Graphic>& type) {
    type.Field("color", &Graphic::m_color)
        .Field("material", &Graphic::m_material)
        .Field("raycastTarget", &Graphic::m_raycast_target)
        .Method("SetAlpha", &Graphic::SetAlpha)
        .Method("SetMaterial", &Graphic::SetMaterial)
        .Method("SetRaycastTarget", &Graphic::SetRaycastTarget)
        .Method("SetNativeSize", &Graphic::SetNativeSize);
}

const Shared<Material>& Graphic::DefaultMaterial() {
    return Immortal<DefaultUiMaterial>().material;
}

bool Graphic::RebuildDirtyMeshes() {
    MeshQueue& queue = Immortal<MeshQueue>();
    // The list is filled only during a pass, so it doubles as the sign of a nested call. That call
    // returns false even when graphics are waiting.
    const bool is_called_from_rebuild = !queue.in_progress.empty();
    if (queue.waiting.empty() || is_called_from_rebuild) {
        return false;
    }
    // Graphics marked from here on wait for the next call. True tells the caller that a pass ran,
    // not that the queue is now empty.
    std::swap(queue.waiting, queue.in_progress);
    for (const Handle<Graphic>& graphic : queue.in_progress) {
        if (graphic) {
            graphic->RebuildMesh();
        }
    }
    queue.in_progress.clear();
    return true;
}

void Graphic::SetColor(Color color) {
    if (std::exchange(m_color, color) != color) {
        SetVerticesDirty();
    }
}

void Graphic::SetAlpha(float alpha) {
    SetColor({m_color.r, m_color.g, m_color.b, alpha});
}

void Graphic::SetTint(Color tint) {
    // The tint is not part of the vertices, so the mesh stays as it is and only the batch entry is
    // refreshed.
    if (std::exchange(m_tint, tint) != tint) {
        InvalidateBatches();
    }
}

const Shared<Material>& Graphic::GetMaterial() const {
    return m_material ? m_material : DefaultMaterial();
}

void Graphic::SetMaterial(Shared<Material> material) {
    if (material != m_material) {
        m_material = std::move(material);
        SetMaterialDirty();
        // A mesh effect may shape the mesh for the shader that draws it.
        SetVerticesDirty();
    }
}

const Shared<Texture>& Graphic::MainTexture() const {
    // Static because a reference is returned.
    static const Shared<Texture> none;
    return none;
}

Handle<Canvas> Graphic::GetCanvas() const {
    return Canvas::Of(GetNode());
}

bool Graphic::IsHit(Vector2 screen_point, Handle<Camera> camera) const {
    return m_raycast_target && IsActiveAndEnabled() &&
           GetRectTransform().ContainsScreenPoint(screen_point, camera) &&
           IsInsideMasks(GetNode(), screen_point, camera) && CanvasGroup::AllowsHits(GetNode()) &&
           AcceptsHit(screen_point, camera);
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::SetLayoutDirty() {
    Layout::MarkDirty(GetRectTransform());
}

void Graphic::SetVerticesDirty() {
    // The flag is set only when the graphic is enabled, and it keeps a graphic from being queued
    // twice. Marks on a disabled graphic are dropped, which is fine because DidEnable marks
    // everything again.
    if (IsActiveAndEnabled() && !std::exchange(m_queued, true)) {
        Immortal<MeshQueue>().waiting.emplace_back(this);
    }
}

void Graphic::SetMaterialDirty() {
    InvalidateBatches();
}

void Graphic::PopulateMesh(MeshBuilder& mesh) {
    const Rect& area = GetRectTransform().GetRect();
    // The colour is written into the vertices, which is why SetColor asks for a rebuild.
    mesh.AddQuad(area, ToColor32(m_color), kWholeTexture);
}

void Graphic::TakeSize(Vector2 size) {
    RectTransform& rect = GetRectTransform();
    // With both anchors together the parent's size no longer counts, and the size delta alone
    // gives the size.
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta(size);
}

void Graphic::DidEnable() {
    Canvas::InvalidateOrder(GetNode());
    SetAllDirty();
}

void Graphic::DidDisable() {
    m_depth = -1;
    Canvas::InvalidateOrder(GetNode());
    SetLayoutDirty();
}

void Graphic::DidResize() {
    SetVerticesDirty();
}

void Graphic::DidMove() {
    ++m_moves;
    // The depth doubles as the index of the graphic's entry in the canvas that draws it.
    if (m_drawn_by) {
        m_drawn_by->InvalidateEntry(m_depth, true);
    }
}

void Graphic::DidChangeParent() {
    // The canvas that drew it may be the one it has just left, so that one and the one now above
    // it are both told.
    if (m_drawn_by) {
        Canvas::InvalidateOrder(m_drawn_by->GetNode());
    }
    if (IsActiveAndEnabled()) {
        Canvas::InvalidateOrder(GetNode());
    }
}

void Graphic::RebuildMesh() {
    // Cleared before the disabled check and before the mesh is filled. Otherwise a graphic
    // disabled while waiting could never be queued again, and a mark made while filling would be
    // lost.
    m_queued = false;
    if (!IsActiveAndEnabled()) {
        return;
    }
    m_indices_before.assign(m_mesh.Indices().begin(), m_mesh.Indices().end());
    m_mesh.Clear();
    // A stretched rectangle turns inside out when its parent is smaller than its margins.
    if (const Vector2 size = GetRectTransform().Size(); size.x >= 0 && size.y >= 0) {
        // An error that escaped here would leave in_progress filled, and RebuildDirtyMeshes would
        // then refuse every later pass.
        Guarded([this] { PopulateMesh(m_mesh); });
        // By index: an effect may add or destroy components.
        for (std::size_t i = 0; i < GetNode().Components().size(); ++i) {
            auto* effect = dynamic_cast<MeshEffect*>(GetNode().Components()[i].get());
            if (effect && effect->IsActiveAndEnabled()) {
                Guarded([&] { effect->ModifyMesh(m_mesh); });
            }
        }
    }
    // Also reached when the rectangle was inside out, so that the empty mesh replaces the old one
    // in the batches.
    m_bounds = m_mesh.TriangleBounds();
    ++m_mesh_revision;
    // A plain quad that only changes size keeps its indices and raises just the mesh revision; one
    // that gains a second quad raises both.
    if (!std::ranges::equal(m_mesh.Indices(), m_indices_before)) {
        ++m_indices_revision;
    }
    InvalidateBatches();
}

void Graphic::InvalidateBatches() const {
    if (m_drawn_by) {
        m_drawn_by->InvalidateEntry(m_depth);
    }
}

}  // namespace engine
