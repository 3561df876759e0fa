/*
 * Scrolls a content rectangle behind a viewport by drag, wheel, scrollbar, script and inertia.
 * Each of these measures where the viewport lies on the content, turns that into a shift and adds
 * it to the content's anchored position. The velocity is shared: a drag builds it up in the late
 * step, coasting spends it once the drag is over, and the wheel and the position setters cancel
 * it. The late step ends by comparing a fresh measurement with the last one reported, and only a
 * difference updates the scrollbars and raises the event.
 */
#include "engine/canvas/controls/scrolling/scroll_rect.h"

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/canvas/controls/scrolling/scrollbar.h"
#include "engine/canvas/layout/layout.h"
#include "engine/math/scalar.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

/// Units a second below which coasting ends.
constexpr float kRestSpeed = 5;
/// How quickly the velocity follows a drag, in shares a second.
constexpr float kVelocityResponse = 10;

/// The distance that rounding can account for, which grows with the length of the content.
float Tolerance(float range) {
    // The floor of 0.01 holds up to a range of 40000; a range of 100000 gives 0.025.
    return std::max(0.01f, range * 2.5e-7f);
}

/// How far the content follows a pull past its edge: ever less, and never the whole viewport.
float Resist(float pull, float view_size) {
    constexpr float kGive = 0.55f;
    // A pull of 100 in a viewport of 200 moves the content 100 * 0.55 * 200 / (55 + 200), about
    // 43. The sign of the pull is kept, and an empty viewport gives 0 instead of a possible 0 / 0.
    return view_size > 0 ? pull * kGive * view_size / (std::abs(pull) * kGive + view_size) : 0;
}

/// One step of a critically damped spring that rests at 0.
void StepSpring(float& position, float& velocity, float frequency, float seconds) {
    // This is the exact solution for the whole step, not an approximation, so a long frame cannot
    // make the spring blow up. Drift needs the old position and velocity, so it is taken before
    // either is overwritten.
    const float drift = (velocity + frequency * position) * seconds;
    const float decay = std::exp(-frequency * seconds);
    position = (position + drift) * decay;
    velocity = (velocity - frequency * drift) * decay;
}

/// Goes by local placements where it can, which holds while a window is scaled to nothing.
Vector2 ToSpaceOf(const RectTransform& view, const RectTransform& content, Vector2 local_point) {
    Vector3 point(local_point, 0);
    for (const Node* node = &content.GetNode(); node; node = node->RawParent()) {
        if (node == &view.GetNode()) {
            return point;
        }
        const Transform& transform = node->GetTransform();
        point = transform.LocalPosition() + transform.LocalRotation() * (point * transform.LocalScale());
    }
    // Reached only when the view is not an ancestor of the content. The point has then passed
    // through every parent up to the root, so it is in world space.
    return view.InverseTransformPoint(point);
}

}  // namespace

REGISTER_CLASS(ScrollRect, UiComponent);

void ScrollRect::Describe(Type<ScrollRect>& type) {
    type.Field("content", &ScrollRect::m_content)
        .Field("viewport", &ScrollRect::m_viewport)
        .Field("horizontal", &ScrollRect::m_horizontal)
        .Field("vertical", &ScrollRect::m_vertical)
        .Field("movement", &ScrollRect::m_movement)
        .Field("elasticity", &ScrollRect::m_elasticity)
        .Field("inertia", &ScrollRect::m_inertia)
        .Field("deceleration", &ScrollRect::m_deceleration)
        .Field("wheelStep", &ScrollRect::m_wheel_step)
        .Field("horizontalScrollbar", &ScrollRect::m_horizontal_bar)
        .Field("verticalScrollbar", &ScrollRect::m_vertical_bar)
        .Field("onValueChanged", &ScrollRect::m_value_changed)
        .Method("SetHorizontalPosition", &ScrollRect::SetHorizontalPosition)
        .Method("SetVerticalPosition", &ScrollRect::SetVerticalPosition)
        .Method("StopMovement", &ScrollRect::StopMovement);
}

Handle<Scrollbar> ScrollRect::GetScrollbar(RectAxis axis) const {
    return axis == RectAxis::Horizontal ? m_horizontal_bar : m_vertical_bar;
}

void ScrollRect::SetScrollbar(RectAxis axis, Handle<Scrollbar> scrollbar) {
    // The old bar has to be let go while the member still names it, or it would go on moving the
    // content.
    ListenToScrollbars(false);
    (axis == RectAxis::Horizontal ? m_horizontal_bar : m_vertical_bar) = scrollbar;
    ListenToScrollbars(IsActiveAndEnabled());
    // An empty report differs from any measurement, so the next late step gives the new bar its
    // size and value, and raises the event too.
    m_reported.reset();
}

Vector2 ScrollRect::NormalizedPosition() const {
    const Extent extent = Measure();
    Vector2 position;
    for (const int axis : {0, 1}) {
        // An offset of 150 in a range of 600 gives 0.25. Without a range there is nothing to
        // divide by, so content that fits gives 0, or 1 while it is pulled to a positive offset.
        if (extent.range[axis] > 0) {
            position[axis] = extent.offset[axis] / extent.range[axis];
        } else if (extent.offset[axis] > 0) {
            position[axis] = 1;
        }
    }
    return position;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetPosition(0, position.x);
    SetPosition(1, position.y);
}

void ScrollRect::SetPosition(int axis, float position) {
    // Pending layout could still change the sizes that the position is a share of.
    Layout::Flush();
    if (!m_content || !std::isfinite(position)) {
        return;
    }
    const Extent extent = Measure();
    Vector2 shift;
    // The offset falls as the content moves right or up. From offset 100 in a range of 400,
    // position 0.5 wants 200, so the shift is -100. Positions outside 0 to 1 are not clamped.
    shift[axis] = extent.offset[axis] - position * extent.range[axis];
    Shift(shift);
    m_velocity[axis] = 0;
}

void ScrollRect::OnInitializeDrag(EventData& event) {
    if (event.IsPrimary()) {
        StopMovement();
    }
}

void ScrollRect::OnBeginDrag(EventData& event) {
    if (!event.IsPrimary() || !m_content) {
        return;
    }
    if (const auto point = Viewport().ScreenToLocalPoint(event.position, event.press_hit.camera)) {
        m_drag = Drag{event.pointer_id, *point, m_content->AnchoredPosition()};
    }
}

void ScrollRect::OnDrag(EventData& event) {
    if (!m_drag || m_drag->pointer_id != event.pointer_id || !m_content) {
        return;
    }
    const auto point = Viewport().ScreenToLocalPoint(event.position, event.press_hit.camera);
    if (!point) {
        return;
    }
    // Worked out from the start of the drag and not from the last event, so resistance and
    // rounding do not add up, and the content returns with the pointer.
    const Vector2 wanted = m_drag->content_start + (*point - m_drag->pointer_start);
    const Vector2 shift = (wanted - m_content->AnchoredPosition()) * Axes();
    const Extent extent = Measure();
    // The correction alone would stop the content at its edge, as Clamped does. Elastic takes back
    // the resisted part: 100 past the edge of a viewport of 200 is corrected by 57 and stays 43
    // outside.
    Vector2 correction = Correction(extent, shift);
    if (m_movement == ScrollMovement::Elastic) {
        correction -= Vector2(Resist(correction.x, extent.view.x), Resist(correction.y, extent.view.y));
    }
    Shift(shift + correction);
}

void ScrollRect::OnEndDrag(EventData& event) {
    if (m_drag && m_drag->pointer_id == event.pointer_id) {
        m_drag.reset();
    }
}

void ScrollRect::OnScroll(EventData& event) {
    if (!m_content) {
        return;
    }
    Vector2 notches = -event.scroll_delta;
    // Where vertical scrolling is off, the vertical wheel moves the content sideways: a delta of 1
    // in y becomes 1 notch to the right, towards the content's left end.
    if (!m_vertical) {
        notches.x -= notches.y;
    }
    const Vector2 shift = notches * m_wheel_step * Axes();
    // The whole correction applies to Elastic as well, so the wheel never pulls past an edge.
    Shift(shift + Correction(Measure(), shift));
    StopMovement();
}

void ScrollRect::DidEnable() {
    ListenToScrollbars(true);
}

void ScrollRect::DidDisable() {
    ListenToScrollbars(false);
    // A drag left over would keep the late step from coasting after the control is enabled again.
    m_drag.reset();
    StopMovement();
}

void ScrollRect::LateStep() {
    Layout::Flush();
    if (!m_content) {
        return;
    }
    const float seconds = Time::UnscaledDelta();
    if (!m_drag) {
        Coast(seconds);
    } else if (m_inertia && seconds > 0) {
        const Vector2 dragged = (m_content->AnchoredPosition() - m_last_position) / seconds;
        // The blend smooths out uneven pointer events: a frame of 0.02 seconds goes a fifth of the
        // way to the measured speed. This velocity is what the content coasts with after the drag.
        m_velocity = Lerp(m_velocity, dragged, seconds * kVelocityResponse);
    }
    m_last_position = m_content->AnchoredPosition();

    if (const Extent extent = Measure(); extent != m_reported) {
        // Stored before listeners run, so that a move made by one of them counts as a new
        // difference in the next late step.
        m_reported = extent;
        UpdateScrollbars(extent);
        m_value_changed.Raise(NormalizedPosition());
    }
}

ScrollRect::Extent ScrollRect::Measure() const {
    const RectTransform& view = Viewport();
    Extent extent{.view = view.Size()};
    if (!m_content) {
        return extent;
    }
    // Rotation or a negative scale can swap the corners, hence the absolute size and the minimum
    // below.
    const Vector2 a = ToSpaceOf(view, *m_content, m_content->GetRect().Min());
    const Vector2 b = ToSpaceOf(view, *m_content, m_content->GetRect().Max());
    extent.content = glm::abs(b - a);
    // Content that is too small counts as grown about its pivot, which so decides where it rests.
    const Vector2 missing = glm::max(extent.view - extent.content, 0.0f);
    extent.range = glm::max(extent.content - extent.view, 0.0f);
    // With a viewport of 100 and content of 60, 40 are missing. A pivot of 0 rests the content at
    // the left or bottom, and a pivot of 1 at the right or top, both with offset 0.
    extent.offset = view.GetRect().Min() - (glm::min(a, b) - missing * m_content->Pivot());

    for (const int axis : {0, 1}) {
        // Snapping to the edges keeps rounding from looking like overscroll, which would wake the
        // spring. The range comes first because it is itself one of the edges.
        const float tolerance = Tolerance(extent.range[axis]);
        if (extent.range[axis] < tolerance) {
            extent.range[axis] = 0;
        }
        for (const float edge : {0.0f, extent.range[axis]}) {
            if (std::abs(extent.offset[axis] - edge) < tolerance) {
                extent.offset[axis] = edge;
            }
        }
    }
    return extent;
}

Vector2 ScrollRect::Correction(const Extent& extent, Vector2 shift) const {
    if (m_movement == ScrollMovement::Free) {
        return {};
    }
    // At offset 290 in a range of 300, a shift of -30 would lead to 320. The result is 20, which
    // leaves a move of -10 and ends exactly at 300.
    const Vector2 offset = extent.offset - shift;
    return (offset - glm::clamp(offset, Vector2(), extent.range)) * Axes();
}

void ScrollRect::Shift(Vector2 shift) {
    if (shift != Vector2()) {
        m_content->SetAnchoredPosition(m_content->AnchoredPosition() + shift);
    }
}

void ScrollRect::Coast(float seconds) {
    constexpr float kLeastElasticity = 0.001f;
    constexpr float kSnapDistance = 0.5f;
    constexpr float kSnapTolerances = 8;

    const Extent extent = Measure();
    // Negated to have the sign of the content's own movement, which the spring shares with the
    // velocity.
    const Vector2 overshoot = -Correction(extent);
    m_velocity *= Axes();
    Vector2 shift;
    for (const int axis : {0, 1}) {
        float& velocity = m_velocity[axis];
        if (m_movement == ScrollMovement::Elastic && overshoot[axis] != 0) {
            // An elasticity of 0.1 gives a frequency of 20. The floor avoids a division by zero.
            const float frequency = 2 / std::max(m_elasticity, kLeastElasticity);
            const float snap = std::max(kSnapDistance, kSnapTolerances * Tolerance(extent.range[axis]));
            float rest = overshoot[axis];
            StepSpring(rest, velocity, frequency, seconds);
            // Both must be small, or content that is flung fast through its edge would be stopped
            // there.
            if (std::abs(rest) < snap && std::abs(velocity) < snap * frequency) {
                rest = 0;
                velocity = 0;
            }
            shift[axis] = rest - overshoot[axis];
        } else {
            // The deceleration is the share of speed left after one second: at 0.135, a speed of
            // 1000 falls to 135, whatever the frame rate.
            velocity *= m_inertia ? std::pow(Clamp01(m_deceleration), seconds) : 0;
            velocity = std::abs(velocity) >= kRestSpeed ? velocity : 0;
            shift[axis] = velocity * seconds;
        }
    }

    if (m_movement == ScrollMovement::Clamped) {
        const Vector2 correction = Correction(extent, shift);
        shift += correction;
        // Only the axis that hit an edge loses its velocity.
        m_velocity *= Vector2(glm::equal(correction, Vector2()));
    }
    Shift(shift);
}

void ScrollRect::ListenToScrollbars(bool listen) {
    const auto update = [&](Handle<Scrollbar> bar, void (ScrollRect::*follow)(float)) {
        if (bar) {
            listen ? bar->ValueChanged().Add({this, follow}) : bar->ValueChanged().Remove({this, follow});
        }
    };
    update(m_horizontal_bar, &ScrollRect::FollowHorizontalBar);
    update(m_vertical_bar, &ScrollRect::FollowVerticalBar);
}

void ScrollRect::FollowHorizontalBar(float value) {
    // Setting a bar's value raises its event, which comes back here. Followed, it would cancel the
    // velocity in mid-coast and pull overscrolled content to the edge, as the bar clamps to 0 and
    // 1.
    if (!m_updating_scrollbars) {
        SetHorizontalPosition(value);
    }
}

void ScrollRect::FollowVerticalBar(float value) {
    if (!m_updating_scrollbars) {
        SetVerticalPosition(value);
    }
}

void ScrollRect::UpdateScrollbars(const Extent& extent) {
    constexpr float kLeastHandle = 0.05f;
    const Vector2 position = NormalizedPosition();
    m_updating_scrollbars = true;
    for (const RectAxis axis : {RectAxis::Horizontal, RectAxis::Vertical}) {
        if (const Handle<Scrollbar> bar = GetScrollbar(axis)) {
            const int i = IndexOf(axis);
            // A viewport of 200 with a range of 600 gives a handle of 0.25. Content that fits has
            // no range, so its handle fills the track.
            bar->SetSize(
                std::max(kLeastHandle, InverseLerp(0, extent.view[i] + extent.range[i], extent.view[i])));
            Guarded([&] { bar->SetValue(position[i]); });
        }
    }
    m_updating_scrollbars = false;
}

}  // namespace engine
