/*
 * Turns queued input events into a picture of the devices that stays the same for a whole frame.
 * Feed only appends to the queue. Once a frame Step clears what belonged to the last frame, then
 * applies events in order until one would hide a change that nobody has seen yet; that event and
 * everything behind it wait. The query functions read the one shared State. Text field and
 * clipboard calls bypass the queue and take effect at once.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/scene/frame/frame_loop.h"

namespace engine::Input {
namespace {

// Both counts rest on the last enumerator, so a key added after RightAlt or a button after Middle
// would have no slot in the arrays.
constexpr int kKeyCount = static_cast<int>(Key::RightAlt) + 1;
constexpr int kButtonCount = static_cast<int>(MouseButton::Middle) + 1;
/// After the window has fed its events, and ahead of everything that reads them.
constexpr int kOrder = -900;

struct Switch {
    bool held = false;
    bool pressed = false;
    bool released = false;

    bool HasChanged() const { return pressed || released; }

    // Edges add up within a frame: down and up between two frames leave held false but pressed and
    // released both true. A repeat changes nothing, because held is already true.
    void Set(bool down) {
        pressed |= down && !held;
        released |= !down && held;
        held = down;
    }
};

// An entry in touches and the one in contacts at the same index belong together, so both are added
// and erased in step.
struct State {
    std::vector<InputEvent> queue;

    std::array<Switch, kKeyCount> keys;
    std::array<Switch, kButtonCount> buttons;
    bool has_mouse = false;
    Vector2 mouse_position;
    Vector2 mouse_delta;
    Vector2 wheel_delta;
    std::vector<Touch> touches;
    /// The device's number for each of the touches.
    std::vector<std::int64_t> contacts;
    std::vector<Keystroke> keystrokes;
    std::string composition;

    std::optional<Rect> text_field;
    SystemClipboard system_clipboard;
    std::string own_clipboard;

    Switch& Of(Key key) { return At(keys, static_cast<int>(key)); }
    Switch& Of(MouseButton button) { return At(buttons, static_cast<int>(button)); }

    void BeginFrame() {
        for (Switch& key : keys) {
            // Keeps held and puts both edges back to false.
            key = {key.held};
        }
        for (Switch& button : buttons) {
            button = {button.held};
        }
        mouse_delta = {};
        wheel_delta = {};
        keystrokes.clear();
        // Backwards, so that erasing does not shift entries still to be visited.
        for (auto i = std::ssize(touches) - 1; i >= 0; --i) {
            if (touches[i].IsOver()) {
                touches.erase(touches.begin() + i);
                contacts.erase(contacts.begin() + i);
            } else {
                touches[i].phase = TouchPhase::Stationary;
                touches[i].delta = {};
            }
        }
    }

    // Each Apply returns false for an event that must wait for the next frame.

    bool Apply(const KeyEvent& event) {
        Of(event.key).Set(event.down);
        if (event.down) {
            // Modifiers are read as of this event, so Shift down, A down, Shift up in one frame
            // still gives A with shift set. Repeats make keystrokes too.
            keystrokes.push_back({.key = event.key,
                                  .shift = Of(Key::LeftShift).held || Of(Key::RightShift).held,
                                  .control = Of(Key::LeftControl).held || Of(Key::RightControl).held});
        }
        return true;
    }

    bool Apply(const MouseMoveEvent& event) {
        // A press or a release is read together with the position at which it happened.
        if (std::ranges::any_of(buttons, &Switch::HasChanged)) {
            return false;
        }
        MoveMouse(event.position);
        return true;
    }

    bool Apply(const MouseButtonEvent& event) {
        // The second change of the same button waits, so even the quickest click is held for one
        // frame.
        if (Of(event.button).HasChanged()) {
            return false;
        }
        MoveMouse(event.position);
        Of(event.button).Set(event.down);
        return true;
    }

    bool Apply(const WheelEvent& event) {
        wheel_delta += event.delta;
        return true;
    }

    bool Apply(const TouchEvent& event) {
        const auto contact = std::ranges::find(contacts, event.contact);
        if (contact == contacts.end()) {
            // An unknown contact can only begin. Its other events are dropped but count as
            // applied, or they would block the queue for good.
            if (event.phase == TouchPhase::Began) {
                touches.push_back({.finger = FreeFinger(), .position = event.position});
                contacts.push_back(event.contact);
            }
            return true;
        }
        Touch& touch = touches[contact - contacts.begin()];
        // With Began, Moved and Ended queued together, the first frame shows Began; the next takes
        // both others and shows Ended with the whole delta. A contact number used again right
        // after its end waits until the old touch is erased.
        if (touch.phase == TouchPhase::Began || touch.IsOver()) {
            return false;
        }
        touch.delta += event.position - touch.position;
        touch.position = event.position;
        // A second Began for a known contact counts as a movement.
        touch.phase = event.phase == TouchPhase::Began ? TouchPhase::Moved : event.phase;
        return true;
    }

    bool Apply(const TextEvent& event) {
        composition.clear();
        keystrokes.push_back({.text = event.text});
        return true;
    }

    bool Apply(const CompositionEvent& event) {
        composition = event.text;
        return true;
    }

    bool Apply(const ReleaseAllEvent& /*event*/) {
        // Waits while a press or a new touch is still unseen. Keys do not hold it up, since they
        // can show both edges in one frame.
        if (std::ranges::any_of(buttons, &Switch::pressed) ||
            std::ranges::count(touches, TouchPhase::Began, &Touch::phase) > 0) {
            return false;
        }
        for (Switch& key : keys) {
            key.Set(false);
        }
        for (Switch& button : buttons) {
            button.Set(false);
        }
        for (Touch& touch : touches) {
            // A touch that ended by itself in this frame stays Ended.
            touch.phase = touch.IsOver() ? touch.phase : TouchPhase::Canceled;
        }
        return true;
    }

    void MoveMouse(Vector2 position) {
        // The first position gives no delta, which would otherwise be a jump from the origin.
        if (std::exchange(has_mouse, true)) {
            mouse_delta += position - mouse_position;
        }
        mouse_position = position;
    }

    // Touches that ended in this frame still count, so their numbers come free a frame later. With
    // 0 and 2 taken the result is 1.
    int FreeFinger() const {
        int finger = 0;
        while (std::ranges::count(touches, finger, &Touch::finger) > 0) {
            ++finger;
        }
        return finger;
    }
};

State& Current() {
    return Immortal<State>();
}

void Step() {
    State& state = Current();
    state.BeginFrame();
    const auto apply = [&state](const InputEvent& event) {
        return std::visit([&state](const auto& kind) { return state.Apply(kind); }, event);
    };
    auto waiting = state.queue.begin();
    // Stopping at the first refusal keeps the order. Button down, up and a move take three frames:
    // the move may not share one with the release.
    while (waiting != state.queue.end() && apply(*waiting)) {
        ++waiting;
    }
    state.queue.erase(state.queue.begin(), waiting);
}

// Initializing this constant is what schedules Step.
const bool kScheduled = AddFrameSystem(Stage::Platform, &Step, kOrder);

}  // namespace

void Feed(InputEvent event) {
    Current().queue.push_back(std::move(event));
}

bool IsHeld(Key key) {
    return Current().Of(key).held;
}

bool WasPressed(Key key) {
    return Current().Of(key).pressed;
}

bool WasAnyKeyPressed() {
    return std::ranges::any_of(Current().keys, &Switch::pressed);
}

bool WasReleased(Key key) {
    return Current().Of(key).released;
}

bool IsHeld(MouseButton button) {
    return Current().Of(button).held;
}

bool WasPressed(MouseButton button) {
    return Current().Of(button).pressed;
}

bool WasReleased(MouseButton button) {
    return Current().Of(button).released;
}

bool HasMouse() {
    return Current().has_mouse;
}

Vector2 MousePosition() {
    return Current().mouse_position;
}

Vector2 MouseDelta() {
    return Current().mouse_delta;
}

Vector2 WheelDelta() {
    return Current().wheel_delta;
}

// The span looks into the live state, so it must not be kept beyond the frame or a Reset.
std::span<const Touch> Touches() {
    return Current().touches;
}

std::span<const Keystroke> Keystrokes() {
    return Current().keystrokes;
}

const std::string& Composition() {
    return Current().composition;
}

const std::optional<Rect>& TextInputField() {
    return Current().text_field;
}

void StartTextInput(const Rect& field) {
    Current().text_field = field;
}

// Drops the unfinished composition right away, without waiting for the next frame.
void StopTextInput() {
    Current().text_field.reset();
    Current().composition.clear();
}

std::string ClipboardText() {
    const State& state = Current();
    return state.system_clipboard.read ? state.system_clipboard.read() : state.own_clipboard;
}

void SetClipboardText(const std::string& text) {
    State& state = Current();
    if (state.system_clipboard.write) {
        state.system_clipboard.write(text);
    } else {
        state.own_clipboard = text;
    }
}

void UseClipboard(SystemClipboard clipboard) {
    Current().system_clipboard = clipboard;
}

void Reset() {
    State& state = Current();
    const SystemClipboard clipboard = state.system_clipboard;
    // Wipes the clipboard functions as well, hence the copy taken before.
    state = {};
    state.system_clipboard = clipboard;
}

}  // namespace engine::Input
