#pragma once

#include <memory>
#include <vector>

#include "engine/canvas/events/handlers.h"
#include "engine/scene/component.h"

namespace engine {

class PointerTracker;

/// Turns the mouse, touches and keys into events for the user interface, and knows which node is selected.
/// Of several enabled ones, the first to be enabled does the work.
class EventSystem final : public Component {
public:
    static void Describe(Type<EventSystem>& type);

    static Handle<EventSystem> Current();

    EventSystem();
    ~EventSystem() override;

    /// From front to back. A handler may call it.
    std::vector<UiHit> RaycastAll(Vector2 screen_point) const;
    bool IsOverUi(Vector2 screen_point) const;
    /// What was under a pointer before this frame's handlers ran, also for a finger that has just lifted.
    UiHit HitOf(int pointer_id) const;

    Handle<Node> Selected() const { return m_selected; }
    /// Sends deselect and then select. None clears the selection.
    void SetSelected(Handle<Node> node);

    /// In pixels.
    float DragThreshold() const { return m_drag_threshold; }

    /// The frame loop calls this on the current one.
    void Process();

private:
    void DidEnable() override;
    void DidDisable() override;

    PointerTracker& Tracker(int pointer_id);
    UiHit FrontHit(Vector2 screen_point);
    void ProcessTouches();
    void ProcessMouse();
    void ProcessKeys();

    float m_drag_threshold = 10;
    Handle<Node> m_selected;
    /// The node that was told of its selection, and so is owed a deselect.
    Handle<Node> m_announced;
    std::vector<std::unique_ptr<PointerTracker>> m_trackers;
    std::vector<UiHit> m_hits;
    EventData m_key_event;
    float m_next_hover_time = 0;
};

}  // namespace engine
