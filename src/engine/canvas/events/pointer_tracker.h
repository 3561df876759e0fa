#pragma once

#include <vector>

#include "engine/canvas/events/event_data.h"

namespace engine {

class EventSystem;

/// Follows one finger or mouse button and sends its events. Internal to the event system.
class PointerTracker {
public:
    PointerTracker(EventSystem& system, int pointer_id);

    const EventData& Data() const { return m_event; }

    /// Takes the frame's position and sends nothing.
    void MoveTo(Vector2 position, Vector2 delta, const UiHit& hit);
    /// Sends exit and enter along the ancestors that differ from those of the node before.
    void Hover(Handle<Node> node);
    void Press();
    void Drag();
    void Release();
    /// Ends a press without a click or a drop.
    void Cancel();
    void Scroll(Vector2 notches);

private:
    void BeginDrag();
    void EndPress(bool completed);

    EventSystem& m_system;
    EventData m_event;
    /// The node under the pointer, and then its ancestors.
    std::vector<Handle<Node>> m_hovered;
    Handle<Node> m_last_press_target;
    float m_last_press_time = 0;
};

}  // namespace engine
