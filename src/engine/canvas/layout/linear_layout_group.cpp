/*
 * Places children one after another along m_direction and aligns each by itself on the other axis.
 * CalculateLayout totals what the children ask for, and ApplyLayout shares out the room that the
 * group really got. Both go through MeasureChild, so the total and the single slots follow the
 * same rules.
 */
#include "engine/canvas/layout/linear_layout_group.h"

#include "engine/math/scalar.h"
#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(LinearLayoutGroup, LayoutGroup);
REGISTER_CLASS(HorizontalLayoutGroup, LinearLayoutGroup);
REGISTER_CLASS(VerticalLayoutGroup, LinearLayoutGroup);

void LinearLayoutGroup::Describe(Type<LinearLayoutGroup>& type) {
    type.Field("spacing", &LinearLayoutGroup::m_spacing)
        .Field("controlWidth", &LinearLayoutGroup::m_controls_width)
        .Field("controlHeight", &LinearLayoutGroup::m_controls_height)
        .Field("expandWidth", &LinearLayoutGroup::m_expands_width)
        .Field("expandHeight", &LinearLayoutGroup::m_expands_height)
        .Method("SetSpacing", &LinearLayoutGroup::SetSpacing);
}

bool LinearLayoutGroup::ControlsSize(RectAxis axis) const {
    return axis == RectAxis::Horizontal ? m_controls_width : m_controls_height;
}

void LinearLayoutGroup::SetControlsSize(RectAxis axis, bool controls) {
    Change(axis == RectAxis::Horizontal ? m_controls_width : m_controls_height, controls);
}

bool LinearLayoutGroup::Expands(RectAxis axis) const {
    return axis == RectAxis::Horizontal ? m_expands_width : m_expands_height;
}

LayoutSizes LinearLayoutGroup::MeasureChild(const RectTransform& child, RectAxis axis) const {
    const float own_size = child.Size()[IndexOf(axis)];
    // A child whose size is not controlled asks for exactly what it has, so its slot does not
    // shrink below that.
    LayoutSizes sizes =
        ControlsSize(axis) ? Layout::Measure(child, axis) : LayoutSizes{own_size, own_size, 0};
    if (Expands(axis)) {
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    }
    return sizes;
}

LayoutSizes LinearLayoutGroup::CalculateLayout(RectAxis axis) {
    const bool along = axis == m_direction;
    const auto combine = [along](float a, float b) { return along ? a + b : std::max(a, b); };
    LayoutSizes total{0, 0, 0};
    for (const Handle<RectTransform>& child : Items()) {
        const LayoutSizes sizes = MeasureChild(*child, axis);
        total = {combine(total.min, sizes.min), combine(total.preferred, sizes.preferred),
                 combine(total.flexible, sizes.flexible)};
    }
    // The check for empty matters, as size() - 1 is unsigned and would wrap around. Children of
    // 100 and 50 with spacing 10 and padding of 5 on each side need 170 along and 110 across.
    const float gaps = along && !Items().empty() ? m_spacing * static_cast<float>(Items().size() - 1) : 0;
    const float fixed = GetPadding().Total(axis) + gaps;
    return {total.min + fixed, total.preferred + fixed, total.flexible};
}

void LinearLayoutGroup::ApplyLayout(RectAxis axis) {
    if (axis == m_direction) {
        PlaceAlong(axis);
    } else {
        PlaceAcross(axis);
    }
}

void LinearLayoutGroup::PlaceInSlot(RectTransform& child, RectAxis axis, float offset,
                                    float slot_size) const {
    const float size = ControlsSize(axis) ? slot_size : child.Size()[IndexOf(axis)];
    // In a slot of 100, a child that keeps its width of 60 is moved by 20 at a leading share of
    // 0.5.
    Place(child, axis, offset + (slot_size - size) * LeadingShare(ChildAlignment())[IndexOf(axis)], size);
}

void LinearLayoutGroup::PlaceAlong(RectAxis axis) {
    const LayoutSizes total = MeasureLayout(axis);
    const float room = GetRectTransform().Size()[IndexOf(axis)];
    // Between the two totals the children grow in step: totals of 100 and 200 in a room of 150 put
    // each child halfway from its minimum to its preferred size.
    const float growth = InverseLerp(total.min, total.preferred, room);
    const float spare = std::max(room - total.preferred, 0.0f);
    // Room 300 over a preferred 240 with 3 shares gives 20 per share.
    const float spare_per_share = total.flexible > 0 ? spare / total.flexible : 0;

    const float used = Lerp(total.min, total.preferred, growth) + spare_per_share * total.flexible;
    // The totals include the padding, which StartOffset takes off again itself.
    float offset = StartOffset(axis, used - GetPadding().Total(axis));
    for (const Handle<RectTransform>& child : Items()) {
        const LayoutSizes sizes = MeasureChild(*child, axis);
        const float slot_size = Lerp(sizes.min, sizes.preferred, growth) + sizes.flexible * spare_per_share;
        PlaceInSlot(*child, axis, offset, slot_size);
        offset += slot_size + m_spacing;
    }
}

void LinearLayoutGroup::PlaceAcross(RectAxis axis) {
    const float room = GetRectTransform().Size()[IndexOf(axis)] - GetPadding().Total(axis);
    for (const Handle<RectTransform>& child : Items()) {
        const LayoutSizes sizes = MeasureChild(*child, axis);
        // With a minimum of 50 and a preferred 120, room 200 gives a slot of 120, or of 200 if the
        // child is flexible; room 30 gives 50 to a child that is not.
        const float slot_size = Clamp(room, sizes.min, sizes.flexible > 0 ? room : sizes.preferred);
        PlaceInSlot(*child, axis, StartOffset(axis, slot_size), slot_size);
    }
}

}  // namespace engine
