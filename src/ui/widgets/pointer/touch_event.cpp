/*
 * Turns a press into a series of phases and the callbacks that follow from them. OnPointerDown
 * reports Began, arms the long-press timer and starts Track, which polls the touches or the mouse
 * once a frame and feeds OnTouchEvent until the press is over. mTouchState carries the outcome
 * between these steps: a press starts as a click, a long press or a far move changes that, and the
 * release reads it.
 */
#include "ui/widgets/pointer/touch_event.h"

#include <glm/geometric.hpp>

#include "engine/canvas/events/event_data.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "engine/tween/tweens.h"

namespace CSGUI {

REGISTER_CLASS(TouchEvent, engine::Component);

namespace {

constexpr float kPressScale = 0.9f;
constexpr float kPressSeconds = 0.1f;

}  // namespace

void TouchEvent::Describe(engine::Type<TouchEvent>& type) {
    type.Field("OnLongClick", &TouchEvent::OnLongClick, engine::Scripted().ReadOnly())
        .Field("OnUp", &TouchEvent::OnUp, engine::Scripted().ReadOnly())
        .Field("doAction", &TouchEvent::doAction, engine::Scripted())
        .Field("LongKeyOfTime", &TouchEvent::LongKeyOfTime, engine::Scripted())
        .Method("ClickInvoke", &TouchEvent::ClickInvoke);
}

void TouchEvent::OnPointerDown(engine::EventData& event) {
    OnTouchEvent(engine::TouchPhase::Began, event.position);
    mTouchState = TYPE_CLICK;
    CallAfter(LongKeyOfTime, {this, &TouchEvent::OnLongClicked});
    // Ids from 0 up are taken as fingers, negative ones as the mouse.
    StartRoutine(Track(event.pointer_id >= 0));
}

engine::Routine TouchEvent::Track(bool from_touch) {
    bool tracking = true;
    while (tracking) {
        if (from_touch) {
            const auto touches = engine::Input::Touches();
            // Follows a press only while there is exactly one touch. A second finger, or no touch
            // at all, cancels it.
            if (touches.size() == 1) {
                const engine::Touch touch = touches.front();
                // The loop ends after this pass, but Ended is still reported below.
                tracking = touch.phase != engine::TouchPhase::Ended;
                // The press itself was reported by the handler; the touch still says Began in its frame.
                if (touch.phase != engine::TouchPhase::Began) {
                    OnTouchEvent(touch.phase, touch.position);
                }
            } else {
                // Overwrites the stored position too, so position() gives 0, 0 during this cancel.
                OnTouchEvent(engine::TouchPhase::Canceled, {0, 0});
                tracking = false;
            }
        } else if (engine::Input::WasReleased(engine::MouseButton::Left) ||
                   engine::Input::WasReleased(engine::MouseButton::Right)) {
            // Release is tested before movement, so a frame that has both reports Ended.
            OnTouchEvent(engine::TouchPhase::Ended, engine::Input::MousePosition());
            tracking = false;
        } else if (engine::Input::MouseDelta() != engine::Vector2(0, 0)) {
            OnTouchEvent(engine::TouchPhase::Moved, engine::Input::MousePosition());
        } else {
            OnTouchEvent(engine::TouchPhase::Stationary, engine::Input::MousePosition());
        }
        if (tracking) {
            co_await engine::NextFrame();
        }
    }
}

void TouchEvent::CallWithNode(const NodeCallback& callback) {
    callback.CallIfSet(&GetNode());
}

// The scale is absolute: a release brings the node to 1, whatever its scale was before the press.
void TouchEvent::PlayPress(float scale) {
    if (doAction) {
        engine::Tweens::Scale(GetTransform(), engine::Vector3(scale), kPressSeconds);
    }
}

void TouchEvent::ClickInvoke() {
    CallWithNode(OnClickListen);
}

void TouchEvent::OnTouchEvent(engine::TouchPhase phase, engine::Vector2 position) {
    m_phase = phase;
    m_position = position;
    // Runs before the switch, so the listener sees the new phase and position, but mTouchState as
    // it was before this phase.
    OnTouchListener.CallIfSet(this);
    switch (phase) {
        case engine::TouchPhase::Ended:
            // Stops a long press that is still pending, or it would fire after the finger is gone.
            CancelDelayedCalls();
            if (mTouchState == TYPE_CLICK) {
                CallWithNode(OnClickListen);
            }
            CallWithNode(OnPressUp);
            PlayPress(1);
            OnUp.Raise();
            break;
        case engine::TouchPhase::Moved:
            // Measured from the start of the press, not from the last frame. From 100, 100 a move
            // to 110, 110 is about 14.1 pixels and remains a click; 112, 110 is about 15.6 and
            // cancels. Moving back does not restore the click.
            if (glm::distance(m_start, position) > kCancelDistance) {
                CancelDelayedCalls();
                mTouchState = TYPE_CANCEL;
            }
            break;
        case engine::TouchPhase::Began:
            m_start = position;
            CallWithNode(OnPressDown);
            PlayPress(kPressScale);
            break;
        // Neither OnPressUp nor OnUp is raised for a cancel; OnTouchListener is the one callback
        // that hears of it.
        case engine::TouchPhase::Canceled:
            // A press that the touches gave up on must neither long-press later nor stay pressed down.
            CancelDelayedCalls();
            PlayPress(1);
            break;
        case engine::TouchPhase::Stationary:
            break;
    }
}

// The state changes only if OnLongKeyListen is set. With OnLongClick alone the press stays
// TYPE_CLICK, and its release still counts as a click.
void TouchEvent::OnLongClicked() {
    if (OnLongKeyListen) {
        mTouchState = TYPE_LONGKEY;
        CallWithNode(OnLongKeyListen);
    }
    OnLongClick.Raise();
}

}  // namespace CSGUI
