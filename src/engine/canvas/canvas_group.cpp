/*
 * Answers hit and interaction queries by walking up the tree from a node, but spreads fading
 * through one shared counter. A change of alpha, or a group going on or off, moves the counter, so
 * that a canvas that remembers the last count can tell when its alphas are stale.
 */
#include "engine/canvas/canvas_group.h"

#include "engine/canvas/canvas.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(CanvasGroup, Component);

void CanvasGroup::Describe(Type<CanvasGroup>& type) {
    type.Field("alpha", &CanvasGroup::m_alpha)
        .Field("blocksRaycasts", &CanvasGroup::m_blocks_raycasts)
        .Field("interactable", &CanvasGroup::m_interactable)
        .Method("SetAlpha", &CanvasGroup::SetAlpha)
        .Method("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts)
        .Method("SetInteractable", &CanvasGroup::SetInteractable);
}

void CanvasGroup::SetAlpha(float alpha) {
    // Compares the stored values, not the clamped ones: going from 1.5 to 2 counts as a change
    // though Alpha() gives 1 for both.
    if (m_alpha != alpha) {
        ++s_fade_changes;
    }
    m_alpha = alpha;
}

bool CanvasGroup::AllowsHits(const Node& node) {
    return AllAbove(node, &CanvasGroup::m_blocks_raycasts);
}

bool CanvasGroup::AllowsInteraction(const Node& node) {
    return AllAbove(node, &CanvasGroup::m_interactable);
}

bool CanvasGroup::AllAbove(const Node& node, bool CanvasGroup::* flag) {
    for (const Node* above = &node; above; above = above->RawParent()) {
        const CanvasGroup* group = above->GetComponent<CanvasGroup>().Get();
        // Starts at the node itself, and one enabled group with the flag off settles the answer.
        if (group && group->Enabled() && !(group->*flag)) {
            return false;
        }
    }
    return true;
}

void CanvasGroup::DidWake() {
    // From here on the canvases watch the alpha themselves.
    Canvas::InvalidateTree(GetNode());
}

void CanvasGroup::DidEnable() {
    ++s_fade_changes;
}

void CanvasGroup::DidDisable() {
    ++s_fade_changes;
}

}  // namespace engine
