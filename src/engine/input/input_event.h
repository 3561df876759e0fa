#pragma once

#include <string>
#include <variant>

#include "engine/math/vector.h"

namespace engine {

// clang-format off
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Enter, Tab, Backspace, Delete, Insert,
    /// Also a device's back button.
    Escape,
    Left, Right, Up, Down, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
};
// clang-format on

enum class MouseButton { Left, Right, Middle };
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Positions are screen pixels from the bottom left.

/// Going down again while held is a repeat.
struct KeyEvent {
    Key key = Key::None;
    bool down = true;
};

struct MouseMoveEvent {
    Vector2 position;
};

struct MouseButtonEvent {
    MouseButton button = MouseButton::Left;
    bool down = true;
    Vector2 position;
};

struct WheelEvent {
    /// In notches; y is positive away from the user.
    Vector2 delta;
};

struct TouchEvent {
    /// Whatever number the device tells this finger from the others by.
    std::int64_t contact = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
};

/// Finished text, from the keyboard or an input method.
struct TextEvent {
    std::string text;
};

/// What an input method shows while the user is still choosing.
struct CompositionEvent {
    std::string text;
};

/// The window lost the focus: all keys and buttons come up, and all touches are cancelled.
struct ReleaseAllEvent {};

using InputEvent = std::variant<KeyEvent, MouseMoveEvent, MouseButtonEvent, WheelEvent, TouchEvent, TextEvent,
                                CompositionEvent, ReleaseAllEvent>;

}  // namespace engine
