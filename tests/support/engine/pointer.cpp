/*
 * Plays a user's mouse, touches and keys by feeding events to Input and running frames, so that
 * the engine handles them as it would real ones. Most gestures go through Send, which gives each
 * event frames of its own; events fed directly share the frames of the next Send. A Spot is turned
 * into a pixel when it is made, and does not follow a node that moves later.
 */
#include "support/engine/pointer.h"

#include "engine/base/error.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/events/event_system.h"
#include "engine/input/input.h"
#include "support/engine/frames.h"

namespace support {

using namespace engine;

namespace {

void Send(InputEvent event) {
    Input::Feed(std::move(event));
    RunFrames();
}

}  // namespace

Spot::Spot(const Node& node) {
    // Brings the canvases up to date first, since the rectangle read below may depend on changes
    // made since the last frame.
    Canvas::UpdateAll();
    const RectTransform& rect = Require(RectTransform::Of(node));
    const Vector3 middle = rect.TransformPoint({rect.GetRect().Center(), 0});
    pixel = RectTransform::WorldToScreenPoint(middle, Canvas::Of(node)->EventCamera());
}

void MoveMouse(Spot to) {
    Send(MouseMoveEvent{to.pixel});
}

void Press(Spot at) {
    Send(MouseButtonEvent{MouseButton::Left, true, at.pixel});
}

void Release(Spot at) {
    Send(MouseButtonEvent{MouseButton::Left, false, at.pixel});
}

void Release() {
    Release(Input::MousePosition());
}

void Click(Spot at) {
    Press(at);
    Release(at);
}

void DragTo(Spot to) {
    constexpr int kSteps = 4;
    const Handle<EventSystem> system = EventSystem::Current();
    // The small extra puts the first move just beyond the threshold instead of exactly on it.
    const float lead = (system ? system->DragThreshold() : 0) + 0.001f;
    // MoveTowards stops at the target, so a drag shorter than the lead sends all its moves there.
    // With a threshold of 10, a drag from x = 0 to 100 goes through about 10, 32.5, 55, 77.5 and
    // 100.
    const Vector2 start = MoveTowards(Vector3(Input::MousePosition(), 0), Vector3(to.pixel, 0), lead);
    for (int step = 0; step <= kSteps; ++step) {
        MoveMouse(Lerp(start, to.pixel, static_cast<float>(step) / kSteps));
    }
}

void Drag(Spot from, Spot to) {
    Press(from);
    DragTo(to);
    Release(to);
}

void TurnWheel(Spot at, float notches) {
    // Fed without frames of its own, so the wheel turns with the mouse already over the spot.
    Input::Feed(MouseMoveEvent{at.pixel});
    Send(WheelEvent{{0, notches}});
}

void Touch(int contact, TouchPhase phase, Spot at) {
    Send(TouchEvent{contact, phase, at.pixel});
}

void Tap(Spot at) {
    Touch(0, TouchPhase::Began, at);
    Touch(0, TouchPhase::Ended, at);
}

void TypeText(const std::string& text) {
    for (std::size_t start = 0, end = 0; start < text.size(); start = end) {
        // Takes one whole UTF-8 character: bytes of the form 10xxxxxx continue the one before. The
        // two bytes of "é", C3 A9, go out as one event.
        do {
            ++end;
        } while (end < text.size() && (text[end] & 0xC0) == 0x80);
        Send(TextEvent{text.substr(start, end - start)});
    }
}

void PressKey(Key key, Key modifier) {
    if (modifier != Key::None) {
        Input::Feed(KeyEvent{modifier, true});
    }
    Send(KeyEvent{key, true});
    Input::Feed(KeyEvent{modifier, false});
    Send(KeyEvent{key, false});
}

}  // namespace support
