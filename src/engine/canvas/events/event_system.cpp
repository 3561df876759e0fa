/*
 * Turns each frame's keys, touches and mouse input into events for the selected node and for the
 * nodes under the pointers. A frame system calls Process on the first enabled event system, which
 * handles keys, then touches, then the mouse. Each finger and mouse button has a tracker, made on
 * first use and then kept, which is given its new position and hit before any press, drag or
 * release. Handlers run in between and may disable the system or change the selection, so both are
 * looked at afresh along the way.
 */
#include "engine/canvas/events/event_system.h"

#include "engine/base/immortal.h"
#include "engine/base/time.h"
#include "engine/canvas/events/pointer_tracker.h"
#include "engine/canvas/events/raycaster.h"
#include "engine/input/input.h"
#include "engine/scene/frame/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

constexpr MouseButton kMouseButtons[] = {MouseButton::Left, MouseButton::Right, MouseButton::Middle};
/// How often a mouse at rest looks at what has come under it.
constexpr float kHoverInterval = 0.1f;

struct KeyBinding {
    Key key;
    EventKind kind;
    Vector2 move{};
};

const KeyBinding kKeyBindings[] = {
    {Key::Enter, EventKind::Submit},       {Key::Escape, EventKind::Cancel},
    {Key::Left, EventKind::Move, {-1, 0}}, {Key::Right, EventKind::Move, {1, 0}},
    {Key::Down, EventKind::Move, {0, -1}}, {Key::Up, EventKind::Move, {0, 1}},
};

// In the order of enabling: the front one is current, and when it is disabled the next takes over.
std::vector<Handle<EventSystem>>& EnabledSystems() {
    return Immortal<std::vector<Handle<EventSystem>>>();
}

// Looks for changes in this frame, so a button that is merely held on a still mouse doesn't count.
bool IsMouseInUse() {
    const auto changed = [](MouseButton button) {
        return Input::WasPressed(button) || Input::WasReleased(button);
    };
    return Input::MouseDelta() != Vector2() || Input::WheelDelta() != Vector2() ||
           std::ranges::any_of(kMouseButtons, changed);
}

void ProcessCurrent() {
    if (const Handle<EventSystem> system = EventSystem::Current()) {
        system->Process();
    }
}

// The constant is there for its initialiser, which adds the frame system while static objects are
// being set up.
const bool kScheduled = AddFrameSystem(Stage::Pointer, &ProcessCurrent);

}  // namespace

REGISTER_CLASS(EventSystem, Component);

void EventSystem::Describe(Type<EventSystem>& type) {
    // Other components ask for the current one when they wake.
    constexpr int kOrder = -1000;
    type.Order(kOrder).Field("dragThreshold", &EventSystem::m_drag_threshold);
}

Handle<EventSystem> EventSystem::Current() {
    return EnabledSystems().empty() ? nullptr : EnabledSystems().front();
}

// Defined here and not in the header, where PointerTracker is only declared: destroying the unique
// pointers needs the complete type.
EventSystem::EventSystem() = default;
EventSystem::~EventSystem() = default;

void EventSystem::DidEnable() {
    EnabledSystems().emplace_back(this);
}

void EventSystem::DidDisable() {
    // Leaves the list first, so handlers run by the steps below no longer get this system from
    // Current.
    std::erase(EnabledSystems(), Handle(this));
    // Nobody would hear of the releases, and a held joystick would stay held.
    for (const auto& tracker : m_trackers) {
        tracker->Cancel();
        tracker->Hover({});
    }
    SetSelected({});
}

std::vector<UiHit> EventSystem::RaycastAll(Vector2 screen_point) const {
    // A list of its own, not m_hits, so a call from within a handler leaves the one that FrontHit
    // uses alone.
    std::vector<UiHit> hits;
    Raycaster::RaycastAll(screen_point, hits);
    return hits;
}

bool EventSystem::IsOverUi(Vector2 screen_point) const {
    return !RaycastAll(screen_point).empty();
}

// Trackers outlive their touches, which is why a lifted finger still has an answer. A pointer that
// has had no tracker gives an empty hit.
UiHit EventSystem::HitOf(int pointer_id) const {
    for (const auto& tracker : m_trackers) {
        if (tracker->Data().pointer_id == pointer_id) {
            return tracker->Data().current_hit;
        }
    }
    return {};
}

void EventSystem::SetSelected(Handle<Node> node) {
    if (node == m_selected) {
        return;
    }
    m_selected = node;
    // m_announced is emptied before the handler runs, so a nested call can't send the same node a
    // second deselect. If A is left for B and A's handler selects C, the inner call announces C,
    // and B is told nothing.
    ExecuteEvent(std::exchange(m_announced, {}), m_key_event, EventKind::Deselect);
    // A deselect handler that selected something itself has the last word.
    if (m_selected == node && !m_announced) {
        // Noted before the event goes out: a select handler that moves the selection on then finds
        // this node recorded, and it gets its deselect.
        m_announced = node;
        ExecuteEvent(node, m_key_event, EventKind::Select);
    }
}

void EventSystem::Process() {
    // A handler may disable the system at any point.
    for (const auto step :
         {&EventSystem::ProcessKeys, &EventSystem::ProcessTouches, &EventSystem::ProcessMouse}) {
        if (IsActiveAndEnabled()) {
            (this->*step)();
        }
    }
}

PointerTracker& EventSystem::Tracker(int pointer_id) {
    for (const auto& tracker : m_trackers) {
        if (tracker->Data().pointer_id == pointer_id) {
            return *tracker;
        }
    }
    // Held by pointer, so references to trackers stay valid when a new finger makes the list grow.
    return *m_trackers.emplace_back(std::make_unique<PointerTracker>(*this, pointer_id));
}

UiHit EventSystem::FrontHit(Vector2 screen_point) {
    Raycaster::RaycastAll(screen_point, m_hits);
    return m_hits.empty() ? UiHit() : m_hits.front();
}

void EventSystem::ProcessTouches() {
    for (const Touch& touch : Input::Touches()) {
        // Handlers of the finger before may have disabled the system, and its trackers are then
        // already cancelled.
        if (!IsActiveAndEnabled()) {
            return;
        }
        PointerTracker& tracker = Tracker(touch.finger);
        tracker.MoveTo(touch.position, touch.delta, FrontHit(touch.position));
        // Hovering is updated before the press, so the node under a new finger is entered before
        // it is pressed.
        tracker.Hover(tracker.Data().current_hit.node);
        if (touch.phase == TouchPhase::Began) {
            tracker.Press();
        }
        tracker.Drag();
        if (touch.IsOver()) {
            touch.phase == TouchPhase::Ended ? tracker.Release() : tracker.Cancel();
            // A lifted finger points at nothing, whereas the mouse goes on hovering after a
            // release. The tracker keeps its last hit for HitOf.
            tracker.Hover({});
        }
    }
}

void EventSystem::ProcessMouse() {
    // A resting mouse is looked at only once per interval, which still finds a node that has moved
    // beneath it; any use of the mouse is handled in the same frame.
    if (!Input::HasMouse() || (!IsMouseInUse() && Time::Unscaled() < m_next_hover_time)) {
        return;
    }
    m_next_hover_time = Time::Unscaled() + kHoverInterval;

    // One raycast serves all three buttons, as they share a position.
    const UiHit hit = FrontHit(Input::MousePosition());
    for (const MouseButton button : kMouseButtons) {
        if (!IsActiveAndEnabled()) {
            return;
        }
        PointerTracker& tracker = Tracker(PointerIdOf(button));
        tracker.MoveTo(Input::MousePosition(), Input::MouseDelta(), hit);
        // The left button's tracker stands for the mouse as a whole here. If all three did this, a
        // node would be sent each scroll three times.
        if (button == MouseButton::Left) {
            tracker.Hover(hit.node);
            tracker.Scroll(Input::WheelDelta());
        }
        // Press comes first and release last, so a click that begins and ends within one frame
        // gives both in order.
        if (Input::WasPressed(button)) {
            tracker.Press();
        }
        tracker.Drag();
        if (Input::WasReleased(button)) {
            tracker.Release();
        }
    }
}

void EventSystem::ProcessKeys() {
    // The same event object serves every frame, so the last frame's mark has to go before the
    // selected node is asked again.
    m_key_event.used = false;
    ExecuteEvent(m_selected, m_key_event, EventKind::UpdateSelected);
    if (m_key_event.used) {
        return;
    }
    for (const Keystroke& stroke : Input::Keystrokes()) {
        const auto binding = std::ranges::find(kKeyBindings, stroke.key, &KeyBinding::key);
        // Only the arrows repeat.
        if (binding != std::end(kKeyBindings) &&
            (binding->kind == EventKind::Move || Input::WasPressed(stroke.key))) {
            // Set for submit and cancel too, whose step is zero, so none is left over from an
            // arrow. The selected node is read anew for each stroke: if one arrow moves the
            // selection, the next stroke goes to the new node.
            m_key_event.move = binding->move;
            ExecuteEvent(m_selected, m_key_event, binding->kind);
        }
    }
}

}  // namespace engine
