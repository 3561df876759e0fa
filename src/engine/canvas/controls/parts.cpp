/*
 * Builds a child node for a control, copies the parent's layer to it, and hands back its rectangle
 * with the preset applied.
 */
#include "engine/canvas/controls/parts.h"

#include "engine/scene/node.h"

namespace engine {

RectTransform& AddPart(const Component& parent, std::string name, AnchorPreset preset) {
    const Handle<Node> node = Node::Create(std::move(name), parent.GetNode());
    node->SetLayer(parent.GetNode().Layer());
    RectTransform& rect = *node->AddComponent<RectTransform>();
    rect.ApplyPreset(preset);
    return rect;
}

}  // namespace engine
