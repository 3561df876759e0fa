#pragma once

#include "engine/canvas/events/handlers.h"
#include "engine/input/input_event.h"
#include "engine/scene/component.h"
#include "engine/scene/types/wired_event.h"

namespace CSGUI {

/// Follows a press on its node frame by frame until it ends, and tells press, release, click, long press and
/// cancel apart. A press from a finger follows the touches, one from the mouse follows the mouse.
class TouchEvent : public engine::Component, public engine::PointerDownHandler {
public:
    enum TouchState : int { TYPE_CLICK = 0, TYPE_LONGKEY = 1, TYPE_CANCEL = 2 };

    using TouchEventListener = engine::Delegate<void(engine::Handle<TouchEvent>)>;
    using NodeCallback = engine::Delegate<void(engine::Handle<engine::Node>)>;

    /// Beyond this many pixels from the start a press is no longer a click.
    static constexpr float kCancelDistance = 15;

    static void Describe(engine::Type<TouchEvent>& type);

    void OnPointerDown(engine::EventData& event) override;
    /// A click without a press.
    void ClickInvoke();
    void OnTouchEvent(engine::TouchPhase phase, engine::Vector2 position);
    void OnLongClicked();

    engine::TouchPhase phase() const { return m_phase; }
    engine::Vector2 start() const { return m_start; }
    engine::Vector2 position() const { return m_position; }

    engine::WiredEvent<> OnLongClick;
    engine::WiredEvent<> OnUp;
    NodeCallback OnClickListen;
    NodeCallback OnLongKeyListen;
    NodeCallback OnPressDown;
    NodeCallback OnPressUp;
    TouchEventListener OnTouchListener;
    bool doAction = false;
    TouchState mTouchState = TYPE_CLICK;
    float LongKeyOfTime = 0.5f;

private:
    engine::Routine Track(bool from_touch);
    void CallWithNode(const NodeCallback& callback);
    void PlayPress(float scale);

    engine::TouchPhase m_phase = engine::TouchPhase::Began;
    engine::Vector2 m_start{0, 0};
    engine::Vector2 m_position{0, 0};
};

}  // namespace CSGUI
