/*
 * Holds a node's own size wishes and hands them to Layout::Measure, where their priority of 1
 * beats the 0 of layout groups. The setters mark the layout dirty only when a value really
 * changes.
 */
#include "engine/canvas/layout/layout_element.h"

#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(LayoutElement, UiComponent);

void LayoutElement::Describe(Type<LayoutElement>& type) {
    const auto describe_wish = [&](std::string_view name, RectAxis axis, float LayoutSizes::* wish) {
        // The lambdas copy the axis and the member pointer, as the parameters are gone once
        // describe_wish returns. Writing goes through Change, so a new value marks the layout
        // dirty.
        type.Property(
            name, [=](LayoutElement& element) { return element.Sizes(axis).*wish; },
            [=](LayoutElement& element, float value) { element.Change(axis, wish, value); });
    };
    describe_wish("minWidth", RectAxis::Horizontal, &LayoutSizes::min);
    describe_wish("minHeight", RectAxis::Vertical, &LayoutSizes::min);
    describe_wish("preferredWidth", RectAxis::Horizontal, &LayoutSizes::preferred);
    describe_wish("preferredHeight", RectAxis::Vertical, &LayoutSizes::preferred);
    describe_wish("flexibleWidth", RectAxis::Horizontal, &LayoutSizes::flexible);
    describe_wish("flexibleHeight", RectAxis::Vertical, &LayoutSizes::flexible);
    type.Field("ignoreLayout", &LayoutElement::m_ignores_layout)
        .Method("SetIgnoresLayout", &LayoutElement::SetIgnoresLayout);
}

void LayoutElement::SetIgnoresLayout(bool ignores) {
    if (std::exchange(m_ignores_layout, ignores) != ignores) {
        SetDirty();
    }
}

void LayoutElement::SetMinSize(RectAxis axis, float size) {
    Change(axis, &LayoutSizes::min, size);
}

void LayoutElement::Change(RectAxis axis, float LayoutSizes::* wish, float value) {
    // A negative value withdraws the wish: where a group asks for 120, a minimum of 80 gives 80,
    // and setting it to -1 gives 120 again.
    if (std::exchange(m_sizes[IndexOf(axis)].*wish, value) != value) {
        SetDirty();
    }
}

void LayoutElement::SetDirty() const {
    Layout::MarkDirty(GetRectTransform());
}

}  // namespace engine
