/*
 * Tells the canvas when a mask changes, and tests points against the masks above a node. Switching
 * a mask on or off, or showing its graphic, invalidates the canvas's order, while moving or
 * resizing an enabled RectMask invalidates only the batches.
 */
#include "engine/canvas/graphics/mask.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(Mask, UiComponent);
REGISTER_CLASS(RectMask, UiComponent);

void Mask::Describe(Type<Mask>& type) {
    type.Field("showGraphic", &Mask::m_shows_graphic).Method("SetShowsGraphic", &Mask::SetShowsGraphic);
}

void Mask::SetShowsGraphic(bool shows) {
    m_shows_graphic = shows;
    Canvas::InvalidateOrder(GetNode());
}

// Looks the graphic up on each call, so the answer follows a graphic that is added, removed or
// disabled later.
bool Mask::IsMasking() const {
    const Handle<Graphic> graphic = GetComponent<Graphic>();
    return IsActiveAndEnabled() && graphic && graphic->IsActiveAndEnabled();
}

void Mask::DidEnable() {
    Canvas::InvalidateOrder(GetNode());
}

void Mask::DidDisable() {
    Canvas::InvalidateOrder(GetNode());
}

void RectMask::DidEnable() {
    Canvas::InvalidateOrder(GetNode());
}

void RectMask::DidDisable() {
    Canvas::InvalidateOrder(GetNode());
}

void RectMask::InvalidateBatches() const {
    if (const Handle<Canvas> canvas = Canvas::Of(GetNode()); canvas && IsActiveAndEnabled()) {
        canvas->SortingOwner().InvalidateBatches();
    }
}

// Walks from the node itself up to the root, and the first mask that excludes the point settles
// it.
bool IsInsideMasks(const Node& node, Vector2 screen_point, Handle<Camera> camera) {
    for (const Node* above = &node; above; above = above->RawParent()) {
        const Handle<Mask> mask = above->GetComponent<Mask>();
        const Handle<RectMask> clip = above->GetComponent<RectMask>();
        const bool cuts = (mask && mask->IsMasking()) || (clip && clip->IsActiveAndEnabled());
        if (cuts && !RectTransform::Of(*above)->ContainsScreenPoint(screen_point, camera)) {
            return false;
        }
        // Comes after the test of this node's own masks, so a mask beside the overriding canvas
        // still cuts.
        if (const Handle<Canvas> canvas = above->GetComponent<Canvas>();
            canvas && canvas->OverridesSorting()) {
            break;
        }
    }
    return true;
}

}  // namespace engine
