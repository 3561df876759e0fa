#pragma once

#include "engine/base/handle.h"
#include "engine/input/input_event.h"

namespace engine {

class Camera;
class Node;

enum class EventKind {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    InitializeDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Drop,
    Scroll,
    Select,
    Deselect,
    UpdateSelected,
    Move,
    Submit,
    Cancel,
};

/// A graphic under a screen point.
struct UiHit {
    Handle<Node> node;
    /// None on an overlay.
    Handle<Camera> camera;
};

/// Fingers count up from 0, and the mouse's buttons down from -1.
constexpr int PointerIdOf(MouseButton button) {
    return -1 - static_cast<int>(button);
}

/// What a handler is told. Each finger and each mouse button has one, which lasts from event to event.
struct EventData : Object {
    int pointer_id = PointerIdOf(MouseButton::Left);
    /// A finger counts as the left button.
    MouseButton button = MouseButton::Left;
    /// In pixels from the bottom left. The delta is since the last frame.
    Vector2 position;
    Vector2 delta;
    Vector2 press_position;
    /// In notches of the wheel.
    Vector2 scroll_delta;
    /// For a move event: one step along an axis, with y up.
    Vector2 move;
    /// 2 for a double click.
    int click_count = 0;

    /// What is in front under the pointer now, and what was when it went down.
    UiHit current_hit;
    UiHit press_hit;
    Handle<Node> press_target;
    Handle<Node> drag_target;
    bool dragging = false;
    /// An initialise-drag handler clears this to have the drag begin with the first pixel.
    bool uses_drag_threshold = true;
    /// An update-selected handler sets this to keep the frame's keys from becoming move, submit or cancel.
    bool used = false;

    bool IsPrimary() const { return button == MouseButton::Left; }
};

}  // namespace engine
