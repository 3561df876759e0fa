/*
 * Turns presses, drags and arrow moves into shares along a track, and leaves it to the derived
 * control to make a value of them. A press notes how far from the handle's middle it landed, and
 * the drags that follow subtract that. Reversed directions are resolved here, so derived controls
 * see shares that grow the way the value does.
 */
#include "engine/canvas/controls/track_control.h"

#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(TrackControl, Selectable);

void TrackControl::Describe(Type<TrackControl>& type) {
    type.Field("direction", &TrackControl::m_direction)
        .Field("handle", &TrackControl::m_handle)
        .Field("onValueChanged", &TrackControl::m_value_changed);
}

void TrackControl::OnPointerDown(EventData& event) {
    Selectable::OnPointerDown(event);
    m_grab = 0;
    const std::optional<float> share = ShareUnder(event);
    if (!Accepts(event) || !share) {
        return;
    }
    if (m_handle && m_handle->ContainsScreenPoint(event.position, event.press_hit.camera)) {
        // With the handle at 0.5 and a press at 0.53 the grab is 0.03, so a drag to 0.73 gives 0.7
        // and the handle doesn't jump.
        m_grab = *share - HandleShare();
    } else {
        // A press beside the handle brings it to the pointer; the grab stays 0, so drags then
        // follow the pointer exactly.
        DragHandleTo(*share);
    }
}

void TrackControl::OnDrag(EventData& event) {
    if (const std::optional<float> share = ShareUnder(event); share && Accepts(event)) {
        DragHandleTo(*share - m_grab);
    }
}

void TrackControl::OnMove(EventData& event) {
    // A move across the track has 0 on this axis and is ignored.
    if (const float step = event.move[AxisIndex()]; step != 0 && AcceptsInput()) {
        Nudge(IsReversed() ? -step : step);
    }
}

void TrackControl::Span(Handle<RectTransform> part, float from, float to) const {
    if (!part) {
        return;
    }
    Vector2 min{0};
    Vector2 max{1};
    // Reversed, 0 to 0.3 becomes 0.7 to 1: the ends trade places, so that min stays below max.
    min[AxisIndex()] = IsReversed() ? 1 - to : from;
    max[AxisIndex()] = IsReversed() ? 1 - from : to;
    part->SetAnchors(min, max);
}

void TrackControl::DidEnable() {
    Selectable::DidEnable();
    PlaceParts();
}

int TrackControl::AxisIndex() const {
    return m_direction == TrackDirection::BottomToTop || m_direction == TrackDirection::TopToBottom ? 1 : 0;
}

bool TrackControl::IsReversed() const {
    return m_direction == TrackDirection::RightToLeft || m_direction == TrackDirection::TopToBottom;
}

std::optional<float> TrackControl::ShareUnder(const EventData& event) const {
    const Handle<RectTransform> part = LeadingPart();
    const RectTransform& track = part && part->ParentRect() ? *part->ParentRect() : GetRectTransform();
    const std::optional<Vector2> point = track.ScreenToLocalPoint(event.position, event.press_hit.camera);
    const float length = track.Size()[AxisIndex()];
    // A track without length would mean a division by zero.
    if (!point || length <= 0) {
        return std::nullopt;
    }
    // Not clamped: a pointer past either end gives less than 0 or more than 1. At 50 along a track
    // of 200 the share is 0.25, or 0.75 if reversed.
    const float share = (*point - track.GetRect().Min())[AxisIndex()] / length;
    return IsReversed() ? 1 - share : share;
}

}  // namespace engine
