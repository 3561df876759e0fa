#include "engine/input/gestures.h"

#include <array>

#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/time.h"
#include "engine/canvas/events/event_system.h"
#include "engine/input/input.h"
#include "engine/math/scalar.h"
#include "engine/scene/frame/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

// Distances are in pixels.
constexpr float kSwipeThreshold = 15;
constexpr float kDoubleTapDistance = 60;
constexpr float kDoubleTapSeconds = 0.35f;
constexpr float kLongestTapSeconds = 1;

struct Registry {
    std::array<Event<const Gesture&>, static_cast<int>(GestureKind::UiTouchUp) + 1> events;
    std::vector<Handle<GestureRecognizer>> recognizers;
    bool delivers_ui_touches = false;
};

void Raise(GestureKind kind, const Gesture& gesture) {
    Gestures::On(kind).ForEach([&](const auto& listener) { Guarded([&] { listener(gesture); }); });
}

SwipeDirection DirectionOf(Vector2 vector) {
    using enum SwipeDirection;
    constexpr SwipeDirection kByEighth[] = {Right, UpRight, Up, UpLeft, Left, DownLeft, Down, DownRight};
    return vector == Vector2() ? None : kByEighth[RoundToInt(std::atan2(vector.y, vector.x) / (kPi / 4)) & 7];
}

void SetSwipe(Gesture& gesture, Vector2 vector) {
    gesture.swipe_vector = vector;
    gesture.swipe_direction = DirectionOf(vector);
}

std::optional<TouchPhase> MousePhase() {
    if (Input::WasPressed(MouseButton::Left)) {
        return TouchPhase::Began;
    }
    if (Input::WasReleased(MouseButton::Left)) {
        return TouchPhase::Ended;
    }
    return Input::IsHeld(MouseButton::Left) ? std::optional(TouchPhase::Moved) : std::nullopt;
}

void ProcessFirst() {
    if (const auto& recognizers = Immortal<Registry>().recognizers; !recognizers.empty()) {
        recognizers.front()->Process();
    }
}

/// After the event system, whose hits it reads.
const bool kScheduled = AddFrameSystem(Stage::Pointer, &ProcessFirst, 1);

}  // namespace

Event<const Gesture&>& Gestures::On(GestureKind kind) {
    return At(Immortal<Registry>().events, static_cast<int>(kind));
}

bool Gestures::DeliversUiTouches() {
    return Immortal<Registry>().delivers_ui_touches;
}

void Gestures::SetDeliversUiTouches(bool delivers) {
    Immortal<Registry>().delivers_ui_touches = delivers;
}

REGISTER_CLASS(GestureRecognizer, Component);

void GestureRecognizer::DidEnable() {
    Immortal<Registry>().recognizers.emplace_back(this);
    m_missed_frames = true;
}

void GestureRecognizer::DidDisable() {
    std::erase(Immortal<Registry>().recognizers, Handle(this));
}

void GestureRecognizer::Process() {
    if (std::exchange(m_missed_frames, false)) {
        m_fingers.clear();
    }
    for (const Touch& touch : Input::Touches()) {
        Follow(touch.finger, touch);
    }
    if (const std::optional<TouchPhase> phase = MousePhase()) {
        Follow(PointerIdOf(MouseButton::Left), {0, *phase, Input::MousePosition(), Input::MouseDelta()});
    }
    FollowPinch();
}

void GestureRecognizer::Follow(int pointer_id, const Touch& touch) {
    const Handle<EventSystem> system = EventSystem::Current();
    const Handle<Node> picked = system ? system->HitOf(pointer_id).node : nullptr;
    // Not a test for a living node: this very touch may have destroyed it.
    const bool over_ui = picked != Handle<Node>();

    if (touch.phase == TouchPhase::Began) {
        const Finger& finger = m_fingers.emplace_back(Finger{
            .pointer_id = pointer_id,
            .gesture = {.finger = touch.finger,
                        .position = touch.position,
                        .start_position = touch.position,
                        .picked_ui = picked},
            .start_time = Time::Unscaled(),
            .began_on_ui = over_ui,
            .delivered = !over_ui || Gestures::DeliversUiTouches(),
        });
        if (finger.delivered) {
            Raise(GestureKind::TouchStart, finger.gesture);
        }
        return;
    }

    const auto finger = std::ranges::find(m_fingers, pointer_id, &Finger::pointer_id);
    if (finger == m_fingers.end()) {
        return;
    }
    Gesture& gesture = finger->gesture;
    gesture.position = touch.position;
    gesture.delta = touch.delta;
    gesture.picked_ui = picked;
    gesture.swipe_length = glm::distance(gesture.position, gesture.start_position);
    SetSwipe(gesture, gesture.position - gesture.start_position);

    if (finger->delivered) {
        FollowSwipe(*finger);
        touch.IsOver() ? Lift(*finger, touch.phase == TouchPhase::Canceled)
                       : Raise(GestureKind::TouchHeld, gesture);
    }
    if (touch.IsOver()) {
        if (finger->began_on_ui || over_ui) {
            Raise(GestureKind::UiTouchUp, gesture);
        }
        m_fingers.erase(finger);
    }
}

void GestureRecognizer::FollowSwipe(Finger& finger) {
    if (finger.paired) {
        return;
    }
    if (!finger.swiping && finger.gesture.swipe_length >= kSwipeThreshold) {
        finger.swiping = true;
        Raise(GestureKind::SwipeStart, finger.gesture);
    }
    if (finger.swiping && finger.gesture.delta != Vector2()) {
        Gesture step = finger.gesture;
        SetSwipe(step, step.delta);
        Raise(GestureKind::Swipe, step);
    }
}

void GestureRecognizer::Lift(const Finger& finger, bool canceled) {
    const Gesture& gesture = finger.gesture;
    const float now = Time::Unscaled();
    if (finger.swiping) {
        Raise(GestureKind::SwipeEnd, gesture);
    } else if (!canceled && !finger.paired && now - finger.start_time < kLongestTapSeconds) {
        const bool second = m_last_tap_time > 0 && now - m_last_tap_time < kDoubleTapSeconds &&
                            glm::distance(gesture.position, m_last_tap_position) < kDoubleTapDistance;
        m_last_tap_time = second ? 0 : now;
        m_last_tap_position = gesture.position;
        Raise(second ? GestureKind::DoubleTap : GestureKind::Tap, gesture);
    }
    Raise(GestureKind::TouchUp, gesture);
}

void GestureRecognizer::FollowPinch() {
    // A thumb on the joystick is not one of the pair.
    if (std::ranges::count(m_fingers, true, &Finger::delivered) != 2) {
        m_pinch_distance.reset();
        if (const std::optional<Gesture> last = std::exchange(m_pinch, std::nullopt)) {
            Raise(GestureKind::PinchEnd, *last);
        }
        return;
    }
    const auto first = std::ranges::find(m_fingers, true, &Finger::delivered);
    const auto second = std::ranges::find(first + 1, m_fingers.end(), true, &Finger::delivered);
    first->paired = true;
    second->paired = true;

    const float distance = glm::distance(first->gesture.position, second->gesture.position);
    const float change = distance - std::exchange(m_pinch_distance, distance).value_or(distance);
    if (change != 0) {
        m_pinch = first->gesture;
        m_pinch->position = (first->gesture.position + second->gesture.position) / 2.0f;
        m_pinch->pinch_delta = std::abs(change);
        Raise(change < 0 ? GestureKind::PinchIn : GestureKind::PinchOut, *m_pinch);
        Raise(GestureKind::Pinch, *m_pinch);
    }
}

}  // namespace engine
