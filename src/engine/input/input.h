#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/input/input_event.h"
#include "engine/math/shapes.h"

namespace engine {

struct Touch {
    /// The lowest number from 0 that was free when the finger came down.
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    /// Since the last frame.
    Vector2 delta;

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// Either a key that went down or repeated, or text.
struct Keystroke {
    Key key = Key::None;
    std::string text;
    bool shift = false;
    bool control = false;
};

/// The state of the input devices, which changes once a frame, in the Platform stage. The mouse and the
/// touches are separate: neither imitates the other.
namespace Input {

/// Where all input enters, the window's and a test's alike. It shows from the next frame. A mouse button or a
/// finger changes at most once a frame, so the rest of a very quick click waits for the frame after.
void Feed(InputEvent event);

bool IsHeld(Key key);
/// In this frame. Repeats do not count.
bool WasPressed(Key key);
bool WasReleased(Key key);
/// Whether any key went down in this frame. Repeats and text do not count.
bool WasAnyKeyPressed();

bool IsHeld(MouseButton button);
bool WasPressed(MouseButton button);
bool WasReleased(MouseButton button);
/// False until the mouse has moved or been pressed.
bool HasMouse();
Vector2 MousePosition();
Vector2 MouseDelta();
Vector2 WheelDelta();

/// In the order they began. One that ended is listed for one last frame.
std::span<const Touch> Touches();

/// This frame's, in order.
std::span<const Keystroke> Keystrokes();
const std::string& Composition();

/// Asks for typed text, with the input method's window or the on-screen keyboard next to `field`, which is in
/// screen pixels. Calling it again moves the field.
void StartTextInput(const Rect& field);
void StopTextInput();
/// None while no text is asked for.
const std::optional<Rect>& TextInputField();

/// The desktop's clipboard when there is a window, else one that is private to the process.
std::string ClipboardText();
void SetClipboardText(const std::string& text);

/// The window's side of the clipboard.
struct SystemClipboard {
    std::string (*read)() = nullptr;
    void (*write)(const std::string&) = nullptr;
};
void UseClipboard(SystemClipboard clipboard);

/// Forgets every key, button, touch, text and event not yet shown, and the private clipboard, as if no input
/// had ever come; the window's clipboard stays in use.
void Reset();

}  // namespace Input
}  // namespace engine
