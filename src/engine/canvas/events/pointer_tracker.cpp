/*
 * Turns the frames of one pointer into hover, press, click, drag and scroll events, all sent with
 * the same m_event. MoveTo must come first in a frame, because the other calls read the position,
 * delta and hit that it stores. Press picks the press and drag targets, Drag works on them, and
 * EndPress takes them away again, so a second ending finds nothing left to tell.
 */
#include "engine/canvas/events/pointer_tracker.h"

#include <algorithm>

#include "engine/base/time.h"
#include "engine/canvas/events/event_system.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

constexpr float kDoubleClickSeconds = 0.3f;

}  // namespace

PointerTracker::PointerTracker(EventSystem& system, int pointer_id) : m_system(system) {
    m_event.pointer_id = pointer_id;
    // Negative ids stand for mouse buttons: -1 gives button 0, -2 gives 1 and -3 gives 2. Ids from
    // 0 up report the left button.
    m_event.button = pointer_id < 0 ? static_cast<MouseButton>(-1 - pointer_id) : MouseButton::Left;
}

void PointerTracker::MoveTo(Vector2 position, Vector2 delta, const UiHit& hit) {
    m_event.position = position;
    m_event.delta = delta;
    m_event.current_hit = hit;
}

void PointerTracker::Hover(Handle<Node> node) {
    if (m_hovered.empty() ? !node : node && m_hovered.front() == node) {
        return;
    }
    std::vector<Handle<Node>> chain;
    for (Node* each = node.Get(); each; each = each->RawParent()) {
        chain.emplace_back(each);
    }
    // The new chain is stored before any handler runs, and the loops below walk local copies, so a
    // handler that causes another hover does not disturb them.
    const std::vector<Handle<Node>> before = std::exchange(m_hovered, chain);

    const auto tell = [this](const auto& nodes, const auto& except, EventKind kind) {
        for (const Handle<Node>& each : nodes) {
            if (std::ranges::find(except, each) == except.end()) {
                ExecuteEvent(each, m_event, kind);
            }
        }
    };
    // Moving from A to its sibling B under P sends exit to A and enter to B; P is in both chains
    // and hears nothing. All exits go out before the first enter, both from the inner node
    // outwards.
    tell(before, chain, EventKind::PointerExit);
    tell(chain, before, EventKind::PointerEnter);
}

void PointerTracker::Press() {
    const Handle<Node> hit = m_event.current_hit.node;
    // A press inside the selected node keeps the selection, and one elsewhere or on nothing clears
    // it. Selecting the new node is left to handlers.
    if (FindEventTarget(hit, EventKind::Select) != m_system.Selected()) {
        m_system.SetSelected({});
    }

    const Handle<Node> down_target = FindEventTarget(hit, EventKind::PointerDown);
    // A node that only handles clicks can still be the press target. It gets no PointerDown, as
    // down_target is then empty.
    const Handle<Node> target = down_target ? down_target : FindEventTarget(hit, EventKind::PointerClick);
    // Must be worked out before the two members below are overwritten. A second press on the same
    // target 0.2 seconds later counts as click 2, one after 0.5 seconds as click 1 again.
    const bool repeats =
        target && target == m_last_press_target && Time::Unscaled() - m_last_press_time < kDoubleClickSeconds;
    m_last_press_target = target;
    m_last_press_time = Time::Unscaled();

    m_event.click_count = repeats ? m_event.click_count + 1 : 1;
    m_event.delta = {};
    m_event.press_position = m_event.position;
    m_event.press_hit = m_event.current_hit;
    m_event.press_target = target;
    m_event.dragging = false;
    // Set again before the handlers run, so one of them can turn the threshold off for this press
    // alone.
    m_event.uses_drag_threshold = true;
    ExecuteEvent(down_target, m_event, EventKind::PointerDown);

    // Looked up after PointerDown, so a drag handler that was enabled by it counts.
    m_event.drag_target = FindEventTarget(hit, EventKind::Drag);
    ExecuteEvent(m_event.drag_target, m_event, EventKind::InitializeDrag);
}

void PointerTracker::Drag() {
    if (!m_event.drag_target || m_event.delta == Vector2()) {
        return;
    }
    if (!m_event.dragging) {
        // Measured from the press and not per frame: with a threshold of 10, straight moves of 4
        // give 4, 8 and 12, and the third one begins the drag. A threshold of 0 lets the first
        // move begin it.
        const float threshold = m_event.uses_drag_threshold ? m_system.DragThreshold() : 0;
        if (glm::distance(m_event.position, m_event.press_position) < threshold) {
            return;
        }
        BeginDrag();
    }
    ExecuteEvent(m_event.drag_target, m_event, EventKind::Drag);
}

void PointerTracker::BeginDrag() {
    m_event.dragging = true;
    ExecuteEvent(m_event.drag_target, m_event, EventKind::BeginDrag);
    // The pressed node gets its PointerUp early and is forgotten, so the release will not click
    // it. When one node is both targets it stays pressed, and a release over it still clicks.
    if (m_event.press_target != m_event.drag_target) {
        ExecuteEvent(std::exchange(m_event.press_target, {}), m_event, EventKind::PointerUp);
    }
}

void PointerTracker::Release() {
    EndPress(true);
}

void PointerTracker::Cancel() {
    EndPress(false);
}

void PointerTracker::EndPress(bool completed) {
    // Each target is taken before it is told: a handler that disables the event system ends the press again.
    const Handle<Node> hit = m_event.current_hit.node;
    const Handle<Node> pressed = std::exchange(m_event.press_target, {});
    ExecuteEvent(pressed, m_event, EventKind::PointerUp);
    // The click needs the release to resolve to the pressed node, so letting go over one of its
    // children counts. A drop is sent only when there was no click.
    if (completed && pressed && FindEventTarget(hit, EventKind::PointerClick) == pressed) {
        ExecuteEvent(pressed, m_event, EventKind::PointerClick);
    } else if (completed && m_event.dragging) {
        ExecuteEvent(FindEventTarget(hit, EventKind::Drop), m_event, EventKind::Drop);
    }

    const Handle<Node> dragged = std::exchange(m_event.drag_target, {});
    if (m_event.dragging) {
        ExecuteEvent(dragged, m_event, EventKind::EndDrag);
    }
    // Cleared last, so the handlers of the drop and of the drag's end still see a drag in
    // progress.
    m_event.dragging = false;
}

void PointerTracker::Scroll(Vector2 notches) {
    // Stored even when zero, so that the last frame's notches do not linger in the event data.
    m_event.scroll_delta = notches;
    if (notches != Vector2()) {
        ExecuteEvent(FindEventTarget(m_event.current_hit.node, EventKind::Scroll), m_event,
                     EventKind::Scroll);
    }
}

}  // namespace engine
