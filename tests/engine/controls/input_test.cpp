/*
 * Feeds touches, mouse moves, keys and wheel turns into the input system and checks what comes out
 * as pointer events, clicks, gestures and joystick events. Pointer tests cover bubbling, clicks
 * and drag thresholds, where the order of events matters as much as their number. Gesture and
 * joystick tests use the same simulated pointers, and the last test reads the state from Lua.
 */
#include "engine/input/input.h"

#include "controls_fixture.h"
#include "engine/canvas/controls/scrolling/scroll_rect.h"
#include "engine/canvas/events/event_trigger.h"
#include "engine/input/gestures.h"
#include "engine/input/joystick.h"
#include "engine/input/joystick_button.h"
#include "engine/scene/types/type.h"
#include "support/engine/lua_fixture.h"

namespace engine {
namespace {

using namespace support;
using enum TouchPhase;
using Pointers = ControlsFixture;

// The callbacks append a word and a space to one string, so a whole sequence can be compared at
// once.
struct Witness : EventTrigger {
    void OnPointerEnter(EventData&) override { heard += "enter "; }
    void OnPointerExit(EventData&) override { heard += "exit "; }
    void OnPointerDown(EventData&) override { heard += "down "; }
    void OnPointerUp(EventData&) override { heard += "up "; }
    void OnPointerClick(EventData&) override { heard += "click "; }
    void OnBeginDrag(EventData&) override { heard += "begin "; }
    void OnEndDrag(EventData&) override { heard += "end "; }

    std::string heard;
};
REGISTER_CLASS(Witness, EventTrigger);

TEST_F(Pointers, EventsBubbleToTheNearestHandlerInOrder) {
    const auto witness = AddControl<Witness>({0, 0, 200, 200});
    // This child covers the left half and handles nothing, so events on it go up to the witness.
    // The move to 150 leaves the child but not the witness, hence no exit in between.
    Add({0, 0, 100, 100}, witness);
    support::Touch(7, Began, {50, 50});
    support::Touch(7, Moved, {150, 50});
    support::Touch(7, Ended, {150, 50});
    EXPECT_EQ(std::exchange(witness->heard, {}), "enter down begin up click end exit ");

    support::Touch(7, Began, {50, 50});
    // A canceled touch still gets its up and exit, so a pressed state can be undone, but no click.
    support::Touch(7, Canceled, {50, 50});
    EXPECT_EQ(witness->heard, "enter down up exit ");
}

TEST_F(Pointers, OnlyTheFrontButtonIsClickedAndItMayDestroyItself) {
    const auto back = AddControl<Button>({0, 0, 100, 100});
    const auto front = AddControl<Button>({0, 0, 100, 100});
    back->Clicked().Add(Note("back"));
    // The first listener destroys the button while its event is being raised; the second must
    // still run. The next click then reaches the back button, and Enter presses that one again.
    front->Clicked().Add([=] { DestroyNow(front->GetNode()); });
    front->Clicked().Add(Note("front"));
    Click({50, 50});
    Click({50, 50});
    PressKey(Key::Enter);
    EXPECT_EQ(Heard(), "front back back ");

    // Released outside the button, so it is no click.
    Drag({50, 50}, {300, 50});
    back->SetInteractable(false);
    Click(back);
    EXPECT_EQ(Heard(), "");
}

TEST_F(Pointers, AClickNeedsTheReleaseOverWhatWasPressed) {
    const auto left = AddControl<Button>({0, 0, 100, 100});
    const auto right = AddControl<Button>({200, 0, 100, 100});
    left->Clicked().Add(Note("left"));
    right->Clicked().Add(Note("right"));
    Press(left);
    MoveMouse(right);
    Release(right);
    EXPECT_EQ(Heard(), "");

    Press(left);
    MoveMouse(right);
    // Coming back to 90, still inside the left button's 0 to 100, makes the release count as a
    // click again.
    MoveMouse({90, 50});
    Release({90, 50});
    EXPECT_EQ(Heard(), "left ");

    // A move short of the drag threshold begins no drag, so the button inside the scroll rect keeps its
    // click.
    const auto scroll = AddControl<ScrollRect>({400, 0, 200, 300});
    const auto content = Add({0, -700, 200, 1000}, scroll);
    scroll->SetContent(content->GetRectTransform());
    const auto inner = AddControl<Button>({0, 800, 200, 50}, content);
    inner->Clicked().Add(Note("inner"));
    Press(inner);
    // Nine pixels are still a press; a drag starts at ten.
    MoveMouse(Spot(inner).pixel + Vector2(0, 9));
    Release();
    EXPECT_EQ(Heard(), "inner ");
}

TEST_F(Pointers, GesturesAreRecognizedOffTheUserInterface) {
    m_canvas->GetNode().AddComponent<GestureRecognizer>();
    using enum GestureKind;
    for (const GestureKind kind : {SwipeEnd, GestureKind::Tap, DoubleTap, PinchOut, PinchEnd, UiTouchUp}) {
        Gestures::On(kind).Add([=, this](const Gesture& gesture) {
            // A gesture here has either a pinch or a swipe length, so the sum shows whichever
            // applies and 0 for taps.
            Note("{0}:{1}")(EnumName(kind), gesture.pinch_delta + gesture.swipe_length);
        });
    }
    Click({500, 500});
    Click({500, 500});
    Drag({500, 500}, {500, 600});
    EXPECT_EQ(Heard(), "Tap:0 DoubleTap:0 SwipeEnd:100 ");

    support::Touch(1, Began, {500, 500});
    support::Touch(2, Began, {600, 500});
    // The fingers go from 100 apart to 140, which is the 40 reported for both pinch events.
    support::Touch(2, Moved, {640, 500});
    support::Touch(2, Ended, {640, 500});
    support::Touch(1, Ended, {500, 500});
    EXPECT_EQ(Heard(), "PinchOut:40 PinchEnd:40 ");

    const auto panel = Add({0, 0, 100, 100});
    Click(panel);
    // Before this, a click on the panel gives just UiTouchUp. Afterwards it is recognized as a tap
    // as well.
    Gestures::SetDeliversUiTouches(true);
    Click(panel);
    EXPECT_EQ(Heard(), "UiTouchUp:0 Tap:0 UiTouchUp:0 ");
}

TEST_F(Pointers, JoystickFollowsOneFingerAndEndsWhenHidden) {
    const auto stick = AddControl<Joystick>({0, 0, 200, 200});
    stick->MoveStarted().Add(Note("start"));
    stick->Moved().Add([this](Vector2 to) { Note("{0}")(to.x); });
    stick->MoveEnded().Add(Note("end"));
    support::Touch(1, Began, {100, 100});
    support::Touch(1, Moved, {500, 100});
    // The second finger is far to the left, yet x stays 1, so the stick keeps to the finger that
    // started it. Hiding the stick ends the movement although no finger was lifted.
    support::Touch(2, Began, {20, 100});
    stick->GetNode().SetActive(false);
    EXPECT_EQ(Heard(), "start 1 1 end ");
}

// A script hears the stick and the button it wires, and reads the deflection, keys and wheel.
TEST_F(Pointers, AScriptHearsTheStickAndTheButtonAndReadsKeysAndWheel) {
    const auto stick = AddControl<Joystick>({0, 0, 200, 200});
    const auto button = AddControl<JoystickButton>({400, 0, 100, 100});
    LuaSandbox lua;
    lua.SetGlobal("stick", stick);
    lua.SetGlobal("button", button);
    lua.RunLua(R"(
        heard = ""
        stick.MoveStarted:Add(function() heard = heard .. "start " end)
        stick.MoveEnded:Add(function() heard = heard .. "end " end)
        button.Pressed:Add(function() heard = heard .. "press " end)
        button.Held:Add(function() held = (held or 0) + 1 end)
        button.Released:Add(function() heard = heard .. "release " end))");
    support::Touch(1, Began, {100, 100});
    support::Touch(1, Moved, {500, 100});
    EXPECT_TRUE(lua.Eval<bool>("stick.Deflection.x == 1 and stick.Deflection.y == 0"));
    support::Touch(1, Ended, {500, 100});
    EXPECT_TRUE(lua.Eval<bool>("stick.Deflection.x == 0"));
    support::Touch(2, Began, {450, 50});
    RunFrames(2);
    EXPECT_TRUE(lua.Eval<bool>("button.IsHeld and held >= 1"));
    support::Touch(2, Ended, {450, 50});
    EXPECT_FALSE(lua.Eval<bool>("button.IsHeld"));
    EXPECT_EQ(lua.Eval<std::string>("heard"), "start end press release ");

    Input::Feed(KeyEvent{Key::A, true});
    RunFrames();
    EXPECT_TRUE(lua.Eval<bool>("Input.IsKeyHeld(1) and not Input.WasKeyReleased(1)"));
    // The release is fed just before the wheel turns, so one check afterwards sees both.
    Input::Feed(KeyEvent{Key::A, false});
    support::TurnWheel({100, 100}, 2);
    EXPECT_TRUE(lua.Eval<bool>("not Input.IsKeyHeld(1) and Input.WasKeyReleased(1)"));
    EXPECT_EQ(lua.Eval<float>("Input.wheelDelta.y"), Input::WheelDelta().y);
    EXPECT_EQ(Input::WheelDelta().y, 2);
}

}  // namespace
}  // namespace engine
