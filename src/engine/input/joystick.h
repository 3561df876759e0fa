#pragma once

#include <optional>

#include "engine/canvas/events/handlers.h"
#include "engine/canvas/ui_component.h"
#include "engine/scene/types/wired_event.h"

namespace engine {

/// An on-screen stick that one finger holds. It needs a graphic at or below its node to be hit.
class Joystick : public UiComponent,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public InitializeDragHandler,
                 public DragHandler {
public:
    static void Describe(Type<Joystick>& type);

    /// No longer than 1, with y up.
    Vector2 Deflection() const { return m_deflection; }

    /// When the stick first leaves its dead zone.
    WiredEvent<>& MoveStarted() { return m_move_started; }
    /// In every frame in which it is held outside the dead zone.
    WiredEvent<Vector2>& Moved() { return m_moved; }
    /// When a stick that started is let go or disabled.
    WiredEvent<>& MoveEnded() { return m_move_ended; }

    void OnPointerDown(EventData& event) override;
    void OnPointerUp(EventData& event) override;
    void OnInitializeDrag(EventData& event) override { event.uses_drag_threshold = false; }
    void OnDrag(EventData& event) override;

protected:
    void FrameStep() override;
    void DidDisable() override { LetGo(); }

private:
    void Deflect(Vector2 deflection);
    void LetGo();
    float Radius() const;

    /// Anchored at the stick's middle.
    Handle<RectTransform> m_thumb;
    /// 0 stands for half the width.
    float m_radius = 0;
    float m_dead_zone = 0.1f;
    WiredEvent<> m_move_started;
    WiredEvent<Vector2> m_moved;
    WiredEvent<> m_move_ended;

    std::optional<int> m_pointer_id;
    Vector2 m_deflection;
    bool m_moving = false;
};

}  // namespace engine
