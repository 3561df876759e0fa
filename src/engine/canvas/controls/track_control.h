#pragma once

#include "engine/canvas/controls/selectable.h"
#include "engine/scene/types/wired_event.h"

namespace engine {

/// The way in which a value grows.
enum class TrackDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// What a slider and a scrollbar share: a handle that is dragged along its parent's rectangle.
class TrackControl : public Selectable, public InitializeDragHandler, public DragHandler, public MoveHandler {
public:
    static void Describe(Type<TrackControl>& type);

    WiredEvent<float>& ValueChanged() { return m_value_changed; }

    TrackDirection Direction() const { return m_direction; }
    Handle<RectTransform> HandleRect() const { return m_handle; }

    void OnPointerDown(EventData& event) override;
    void OnInitializeDrag(EventData& event) override { event.uses_drag_threshold = false; }
    void OnDrag(EventData& event) override;
    void OnMove(EventData& event) override;

protected:
    /// Shares run from 0 to 1 along the track, in the control's direction.
    virtual float HandleShare() const = 0;
    virtual void DragHandleTo(float share) = 0;
    /// One step of an arrow key: 1 or -1.
    virtual void Nudge(float sign) = 0;
    virtual void PlaceParts() = 0;
    /// The part whose parent is the track.
    virtual Handle<RectTransform> LeadingPart() const { return m_handle; }

    /// Anchors a part, if there is one, between two shares.
    void Span(Handle<RectTransform> part, float from, float to) const;

    void DidEnable() override;

private:
    int AxisIndex() const;
    bool IsReversed() const;
    std::optional<float> ShareUnder(const EventData& event) const;

    TrackDirection m_direction = TrackDirection::LeftToRight;
    Handle<RectTransform> m_handle;
    WiredEvent<float> m_value_changed;
    /// From the handle's middle to where it was grabbed.
    float m_grab = 0;
};

}  // namespace engine
