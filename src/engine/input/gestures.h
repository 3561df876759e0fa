#pragma once

#include <optional>
#include <vector>

#include "engine/base/event.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

struct Touch;

enum class GestureKind {
    TouchStart,
    /// In every frame between the start and the lifting.
    TouchHeld,
    TouchUp,
    SwipeStart,
    /// In every frame in which a swiping finger moves.
    Swipe,
    SwipeEnd,
    Tap,
    /// In place of the second tap.
    DoubleTap,
    /// After PinchIn or PinchOut.
    Pinch,
    PinchIn,
    PinchOut,
    PinchEnd,
    /// A finger that came down on the user interface, or is over it now, was lifted. Always delivered.
    UiTouchUp,
};

/// Scripts see the numbers.
enum class SwipeDirection { None, Left, Right, Up, Down, UpLeft, UpRight, DownLeft, DownRight };

/// Positions and lengths are in screen pixels, with y up.
struct Gesture {
    /// The mouse is finger 0.
    int finger = 0;
    /// For a pinch, the middle between the fingers.
    Vector2 position;
    Vector2 start_position;
    /// Since the last frame.
    Vector2 delta;
    /// The frame's movement for Swipe, and otherwise the whole way from the start.
    Vector2 swipe_vector;
    SwipeDirection swipe_direction = SwipeDirection::None;
    /// From the start.
    float swipe_length = 0;
    /// By how much the distance between the fingers changed in this frame; never negative.
    float pinch_delta = 0;
    /// What is in front under the finger.
    Handle<Node> picked_ui;
};

namespace Gestures {

/// Listeners may come and go whether there is a recognizer or not. Their errors are logged.
Event<const Gesture&>& On(GestureKind kind);

/// Whether a finger that comes down on the user interface makes gestures too. Off at first.
bool DeliversUiTouches();
void SetDeliversUiTouches(bool delivers);

}  // namespace Gestures

/// Gestures are raised for as long as one of these is enabled, after each frame's pointer events.
class GestureRecognizer final : public Component {
public:
    /// The frame loop calls this on the one that was enabled first.
    void Process();

private:
    struct Finger {
        int pointer_id = 0;
        Gesture gesture;
        float start_time = 0;
        bool began_on_ui = false;
        bool delivered = true;
        bool swiping = false;
        /// It has been one of two, and makes no more swipes or taps.
        bool paired = false;
    };

    void DidEnable() override;
    void DidDisable() override;

    void Follow(int pointer_id, const Touch& touch);
    void FollowSwipe(Finger& finger);
    void Lift(const Finger& finger, bool canceled);
    void FollowPinch();

    std::vector<Finger> m_fingers;
    bool m_missed_frames = false;
    /// Between the two fingers, while there are exactly two.
    std::optional<float> m_pinch_distance;
    std::optional<Gesture> m_pinch;
    float m_last_tap_time = 0;
    Vector2 m_last_tap_position;
};

}  // namespace engine
