/*
 * Turns pointer events into down, click, up, exit and long press events. CSGUIClicker tracks one
 * pointer at a time: pointer down claims it, FrameStep watches how long it is held, and up, exit,
 * a long press or disabling releases it. A long press also suppresses the click that follows.
 */
#include "ui/widgets/pointer/clickers.h"

#include "engine/base/time.h"
#include "engine/canvas/events/event_data.h"
#include "engine/scene/types/type.h"

namespace CSGUI {

REGISTER_CLASS(CSGUIRect, engine::Graphic);
REGISTER_CLASS(CSGUIClicker, CSGUIRect);
REGISTER_CLASS(CSGUIClickHandler, engine::Component);
REGISTER_CLASS(CSGUIImageClicker, engine::Image);

namespace {

// Registers the four events the clicker classes have in common; T must have members with these
// names.
template <class T>
void DescribeEvents(engine::Type<T>& type) {
    type.Field("OnDownEvent", &T::OnDownEvent, engine::Scripted().ReadOnly())
        .Field("OnClickEvent", &T::OnClickEvent, engine::Scripted().ReadOnly())
        .Field("OnUpEvent", &T::OnUpEvent, engine::Scripted().ReadOnly())
        .Field("OnExitEvent", &T::OnExitEvent, engine::Scripted().ReadOnly());
}

}  // namespace

void CSGUIClicker::Describe(engine::Type<CSGUIClicker>& type) {
    DescribeEvents(type);
    type.Field("OnLongPress", &CSGUIClicker::OnLongPress, engine::Scripted().ReadOnly())
        .Field("interval", &CSGUIClicker::interval, engine::Scripted());
}

void CSGUIClickHandler::Describe(engine::Type<CSGUIClickHandler>& type) {
    DescribeEvents(type);
}

void CSGUIImageClicker::Describe(engine::Type<CSGUIImageClicker>& type) {
    DescribeEvents(type);
}

void CSGUIClicker::OnPointerDown(engine::EventData& event) {
    OnDownEvent.Raise();
    // Further pointers still raise OnDownEvent, but do not restart the timing of the first.
    if (fingerId == kNoPointer) {
        isPressing = true;
        // A long press released outside never saw its click; it must not swallow this press's.
        isLongPress = false;
        fingerId = event.pointer_id;
        last_time_press_down = engine::Time::Now();
    }
}

void CSGUIClicker::FrameStep() {
    // Releasing the pointer below makes this fire once per press. With an interval of 1, a press
    // at 10.0 fires on the first frame at or after 11.0.
    if (isPressing && fingerId != kNoPointer && engine::Time::Now() - last_time_press_down >= interval) {
        OnLongPress.Raise();
        isLongPress = true;
        last_time_press_down = engine::Time::Now();
        isPressing = false;
        fingerId = kNoPointer;
    }
}

void CSGUIClicker::OnPointerClick(engine::EventData&) {
    if (!isLongPress) {
        OnClickEvent.Raise();
    } else {
        isLongPress = false;
    }
}

void CSGUIClicker::OnPointerUp(engine::EventData& event) {
    OnUpEvent.Raise();
    // Lifting another finger must not end the tracked press.
    if (event.pointer_id == fingerId) {
        isPressing = false;
        fingerId = kNoPointer;
        last_time_press_down = engine::Time::Now();
    }
}

void CSGUIClicker::OnPointerExit(engine::EventData& event) {
    OnExitEvent.Raise();
    if (event.pointer_id == fingerId) {
        isPressing = false;
        isLongPress = false;
        fingerId = kNoPointer;
        last_time_press_down = engine::Time::Now();
    }
}

void CSGUIClicker::DidDisable() {
    CSGUIRect::DidDisable();
    // A press cut off by disabling still gets its up event. After a long press or an exit
    // isPressing is already false, so none is raised here.
    if (isPressing) {
        OnUpEvent.Raise();
        isPressing = false;
        fingerId = kNoPointer;
        last_time_press_down = engine::Time::Now();
    }
}

}  // namespace CSGUI
