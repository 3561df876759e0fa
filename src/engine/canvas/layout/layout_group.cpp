/*
 * Gathers the children that a group lays out, stores the sizes that the group asks for and puts
 * children at their places. PrepareLayout must run before ApplyLayout on each axis, since it
 * refreshes the list and the sizes that derived groups place by.
 */
#include "engine/canvas/layout/layout_group.h"

#include "engine/canvas/layout/layout_element.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

bool TakesPart(const Node& child) {
    const Handle<LayoutElement> element = child.GetComponent<LayoutElement>();
    // A disabled element has no say, so its node stays in the layout.
    return child.ActiveInHierarchy() && !(element && element->Enabled() && element->IgnoresLayout());
}

}  // namespace

void Padding::Describe(Type<Padding>& type) {
    type.Field("left", &Padding::left)
        .Field("right", &Padding::right)
        .Field("top", &Padding::top)
        .Field("bottom", &Padding::bottom);
}

REGISTER_CLASS(LayoutGroup, LayoutController);

void LayoutGroup::Describe(Type<LayoutGroup>& type) {
    type.Field("padding", &LayoutGroup::m_padding)
        .Field("childAlignment", &LayoutGroup::m_alignment)
        .Method("SetChildAlignment", &LayoutGroup::SetChildAlignment);
}

void LayoutGroup::PrepareLayout(RectAxis axis) {
    m_items.clear();
    for (const Node* child = GetNode().FirstChild(); child; child = child->NextSibling()) {
        if (RectTransform* rect = RectTransform::Of(*child); rect && TakesPart(*child)) {
            m_items.emplace_back(rect);
        }
    }
    m_sizes[IndexOf(axis)] = CalculateLayout(axis);
}

float LayoutGroup::StartOffset(RectAxis axis, float content_size) const {
    // Width 400, padding of 10 on both sides and content of 200 leave 180; a leading share of 0.5
    // then starts the content at 100.
    const float spare = GetRectTransform().Size()[IndexOf(axis)] - m_padding.Total(axis) - content_size;
    return m_padding.Leading(axis) + spare * LeadingShare(m_alignment)[IndexOf(axis)];
}

void LayoutGroup::Place(RectTransform& child, RectAxis axis, float offset, float size) {
    constexpr Vector2 kTopLeft{0, 1};
    if (child.AnchorMin() != kTopLeft || child.AnchorMax() != kTopLeft) {
        // The size is read before the anchors change and then written back, so that the other axis
        // keeps its size.
        const Vector2 kept_size = child.Size();
        child.SetAnchors(kTopLeft, kTopLeft);
        child.SetSizeDelta(kept_size);
    }
    child.SetSize(axis, size);

    Vector2 position = child.AnchoredPosition();
    if (axis == RectAxis::Horizontal) {
        position.x = offset + size * child.Pivot().x;
    } else {
        // Up is positive, hence the minus: offset 20, height 40 and pivot 0.5 give -40.
        position.y = -offset - size * (1 - child.Pivot().y);
    }
    child.SetAnchoredPosition(position);
}

}  // namespace engine
