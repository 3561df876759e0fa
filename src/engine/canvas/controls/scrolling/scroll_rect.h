#pragma once

#include <optional>

#include "engine/canvas/events/handlers.h"
#include "engine/canvas/ui_component.h"
#include "engine/scene/types/wired_event.h"

namespace engine {

class Scrollbar;

/// What happens at the content's edges.
enum class ScrollMovement { Free, Elastic, Clamped };

/// Moves a content rectangle behind a viewport, which is one of its ancestors. An override of a hook must
/// call this class's.
class ScrollRect : public UiComponent,
                   public InitializeDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    static void Describe(Type<ScrollRect>& type);

    Handle<RectTransform> Content() const { return m_content; }
    void SetContent(Handle<RectTransform> content) { m_content = content; }
    /// The scroll rect's own rectangle while none is set.
    RectTransform& Viewport() const { return m_viewport ? *m_viewport : GetRectTransform(); }
    void SetViewport(Handle<RectTransform> viewport) { m_viewport = viewport; }

    bool ScrollsHorizontally() const { return m_horizontal; }
    void SetScrollsHorizontally(bool scrolls) { m_horizontal = scrolls; }
    bool ScrollsVertically() const { return m_vertical; }
    void SetScrollsVertically(bool scrolls) { m_vertical = scrolls; }
    ScrollMovement Movement() const { return m_movement; }
    void SetMovement(ScrollMovement movement) { m_movement = movement; }
    bool HasInertia() const { return m_inertia; }
    void SetInertia(bool inertia) { m_inertia = inertia; }
    Handle<Scrollbar> GetScrollbar(RectAxis axis) const;
    void SetScrollbar(RectAxis axis, Handle<Scrollbar> scrollbar);

    /// Of the content, in units a second.
    Vector2 Velocity() const { return m_velocity; }
    void SetVelocity(Vector2 velocity) { m_velocity = velocity; }
    void StopMovement() { m_velocity = {}; }
    bool IsDragging() const { return m_drag.has_value(); }

    /// 0 shows the left or the **bottom** and 1 the right or the top, both exactly; overscroll passes them.
    /// Content that fits the viewport rests at 0. A set brings the layout up to date first.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalPosition() const { return NormalizedPosition().x; }
    void SetHorizontalPosition(float position) { SetPosition(0, position); }
    float VerticalPosition() const { return NormalizedPosition().y; }
    void SetVerticalPosition(float position) { SetPosition(1, position); }

    /// Gives the normalised position, in the late step after anybody moved or resized content or viewport.
    WiredEvent<Vector2>& ValueChanged() { return m_value_changed; }

    void OnInitializeDrag(EventData& event) override;
    void OnBeginDrag(EventData& event) override;
    void OnDrag(EventData& event) override;
    void OnEndDrag(EventData& event) override;
    void OnScroll(EventData& event) override;

protected:
    void DidEnable() override;
    void DidDisable() override;
    void LateStep() override;

private:
    /// Where the viewport is on the content.
    struct Extent {
        Vector2 view;
        Vector2 content;
        /// How much larger the content is; never negative.
        Vector2 range;
        /// From the content's bottom left corner to the viewport's.
        Vector2 offset;

        friend bool operator==(const Extent&, const Extent&) = default;
    };

    struct Drag {
        int pointer_id = 0;
        Vector2 pointer_start;
        Vector2 content_start;
    };

    Extent Measure() const;
    Vector2 Axes() const { return {m_horizontal ? 1 : 0, m_vertical ? 1 : 0}; }
    /// The move that would bring the content back inside its edges, were it moved by `shift` first.
    Vector2 Correction(const Extent& extent, Vector2 shift = {}) const;
    void Shift(Vector2 shift);
    void SetPosition(int axis, float position);
    void Coast(float seconds);
    void ListenToScrollbars(bool listen);
    void FollowHorizontalBar(float value);
    void FollowVerticalBar(float value);
    void UpdateScrollbars(const Extent& extent);

    Handle<RectTransform> m_content;
    Handle<RectTransform> m_viewport;
    Handle<Scrollbar> m_horizontal_bar;
    Handle<Scrollbar> m_vertical_bar;
    bool m_horizontal = true;
    bool m_vertical = true;
    ScrollMovement m_movement = ScrollMovement::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_deceleration = 0.135f;
    float m_wheel_step = 40;
    WiredEvent<Vector2> m_value_changed;

    Vector2 m_velocity;
    std::optional<Drag> m_drag;
    Vector2 m_last_position;
    std::optional<Extent> m_reported;
    bool m_updating_scrollbars = false;
};

}  // namespace engine
