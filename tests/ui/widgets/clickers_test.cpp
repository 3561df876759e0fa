/*
 * Drives clickers, a repeater, a check box, a timeout controller and pointer listeners with
 * simulated fingers, mouse moves and advancing frames, then checks what their callbacks reported.
 * C++ listeners append words to the fixture's string, and Heard empties it as it returns it, so an
 * expectation covers just the events since the previous one. The scripted fixtures attach Lua
 * functions instead and read the outcome back through Eval. Holds last 0.6 s because a clicker's
 * interval starts at 0.5 s.
 */
#include "ui/widgets/pointer/clickers.h"

#include <gmock/gmock.h>

#include "engine/canvas/graphics/image.h"
#include "input_fixture.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/engine/pointer.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/pointer/pointer_listeners.h"
#include "ui/widgets/timeout_controllers.h"

namespace CSGUI {
namespace {

class Clickers : public InputFixture {
protected:
    Clickers() {
        m_clicker->OnDownEvent.Add(Note("down"));
        m_clicker->OnUpEvent.Add(Note("up"));
        m_clicker->OnClickEvent.Add(Note("click"));
        m_clicker->OnLongPress.Add(Note("long"));
        support::RunFrames(1);
    }

    engine::Handle<CSGUIClicker> m_clicker = Add<CSGUIClicker>({0, 0, 100, 100});
};

TEST_F(Clickers, TapClicksAndAHoldIsALongPressWithoutAClick) {
    support::Click(m_clicker);
    EXPECT_EQ(Heard(), "down up click ");

    support::Press(m_clicker);
    support::RunFor(0.6);
    support::Release(m_clicker);
    EXPECT_EQ(Heard(), "down long up ");
}

TEST_F(Clickers, LongPressReleasedOutsideDoesNotSwallowTheNextTap) {
    support::Press(m_clicker);
    support::RunFor(0.6);
    // The point lies outside the 100 by 100 clicker, so no click arrives here to be swallowed. If
    // the long press left its mark behind, the tap below would lose its click.
    support::Release({300, 300});
    EXPECT_EQ(Heard(), "down long up ");

    support::Click(m_clicker);
    EXPECT_EQ(Heard(), "down up click ");
}

TEST_F(Clickers, ASecondFingerNeitherTakesNorEndsTheFirstFingersPress) {
    support::Touch(1, engine::TouchPhase::Began, m_clicker);
    support::Touch(2, engine::TouchPhase::Began, m_clicker);
    EXPECT_EQ(Heard(), "down down ");
    support::Touch(2, engine::TouchPhase::Ended, m_clicker);
    // Just the beginning is compared, which leaves open whether a click follows the second
    // finger's up. Heard clears the record in any case, so the next comparison starts empty.
    EXPECT_THAT(Heard(), testing::StartsWith("up "));
    support::RunFor(0.6);
    EXPECT_EQ(Heard(), "long ") << "the first finger still holds";
    support::Touch(1, engine::TouchPhase::Ended, m_clicker);
    EXPECT_EQ(Heard(), "up ") << "the click that ends a long press is swallowed";
}

TEST_F(Clickers, DisablingAHeldClickerReleasesIt) {
    support::Press(m_clicker);
    // Disabling must send the up itself and drop the pending long press: the 0.6 s that follow
    // exceed the interval, yet nothing is added.
    m_clicker->SetEnabled(false);
    support::RunFor(0.6);
    EXPECT_EQ(Heard(), "down up ");
}

// The step is 1 during the first second, 10 during the next and 20 after that, so 2.5 s of holding
// ends on 20.
TEST_F(Clickers, RepeaterStepGrowsEverySecondOfTheHold) {
    const auto repeater =
        Add<engine::Image>({200, 0, 300, 100})->GetNode().AddComponent<CSGUIButtonPressEventHandler>();
    std::vector<int> steps;
    repeater->OnPressingCallback.Add([&](int step) { steps.push_back(step); });
    support::Press(repeater);
    support::RunFor(2.5, 0.02);
    support::Release(repeater);

    ASSERT_GE(steps.size(), 15u);
    EXPECT_EQ(steps.front(), 1);
    // 1 at once, then one whenever more than 0.1 s has gathered: every sixth frame of 0.02 s.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 1), 9);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 10), 9);
    EXPECT_EQ(steps.back(), 20);
}

TEST_F(Clickers, CheckBoxReportsClicksOnly) {
    const auto box = Add<engine::Image>({200, 0, 300, 100})->GetNode().AddComponent<CSGUICheckBox>();
    box->OverlayTransform = &engine::Node::Create("Mark", &box->GetNode())->GetTransform();
    std::string reports;
    box->OnCheckCallback.Add([&](bool on) { reports += on ? "on " : "off "; });
    // Starts from a known state, so the two clicks give on, then off. Setting the check from code
    // changes GetCheck but calls no callback, although the listener is already attached.
    box->SetCheck(false);
    support::Click(box);
    support::Click(box);
    EXPECT_EQ(reports, "on off ");
    box->SetCheck(true);
    EXPECT_TRUE(box->GetCheck());
    EXPECT_EQ(reports, "on off ");
}

TEST_F(Clickers, TimeoutFiresItsCountAndAgainWhenReEnabled) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Timer");
    node->SetActive(false);
    const auto timeout = node->AddComponent<CSGUITimeoutController>();
    timeout->m_time_inteval = 1;
    timeout->m_count_max = 3;
    timeout->m_autostart = true;
    int fired = 0;
    timeout->m_onTimeout.Add([&] { ++fired; });
    node->SetActive(true);

    // At one firing a second, 4.5 s has room for four, so a total of 3 shows that m_count_max
    // stops it. Enabling again starts a fresh count: 3 + 3 = 6.
    support::RunFor(4.5, 0.05);
    EXPECT_EQ(fired, 3);
    timeout->SetEnabled(false);
    timeout->SetEnabled(true);
    support::RunFor(4.5, 0.05);
    EXPECT_EQ(fired, 6);
}

// Bases are built in the order listed and destroyed in reverse, so the Lua sandbox goes away
// before the input fixture whose nodes the script refers to.
class ScriptedListeners : public InputFixture, public support::LuaSandbox {};

// A script's pointer callbacks hear the pointer cross, press, drag and let go, with what the event carries.
TEST_F(ScriptedListeners, AScriptHearsThePointerCrossDragAndLetGo) {
    const auto blocker = Add<engine::Image>({0, 0, 100, 100});
    const auto passer = Add<engine::Image>({200, 0, 100, 100});
    SetGlobal("blocker", engine::Handle(&blocker->GetNode()));
    SetGlobal("passer", engine::Handle(&passer->GetNode()));
    // The globals above must be set first, since the chunk looks them up as it runs. The callbacks
    // copy the event's fields into a new table for checking afterwards; last holds the most recent
    // event of any kind, dragged the most recent drag.
    RunLua(R"(
        heard = {}
        local function note(word)
            return function(event)
                heard[#heard + 1] = word
                last = {id = event.PointerId, at = event.Position, pressed = event.PressPosition,
                        clicks = event.ClickCount, dragging = event.Dragging, over = event.CurrentNode,
                        press = event.PressNode, camera = event.PressCamera, wheel = event.ScrollDelta}
                if word == "drag" then dragged = last end
            end
        end
        local block = BlockEventListener.Get(blocker)
        block.onEnter, block.onExit, block.onPointerUp = note("enter"), note("exit"), note("up")
        block.onBeginDrag, block.onDrag, block.onEndDrag = note("begin"), note("drag"), note("end")
        local pass = NonBlockEventListener.Get(passer)
        pass.onEnter, pass.onExit, pass.onPointerUp = note("in"), note("out"), note("release")
        same = block.onEnter == block.onEnter and pass.onExit ~= nil)");
    EXPECT_TRUE(Eval<bool>("same"));
    support::Drag({50, 50}, {50, 90});
    support::MoveMouse({250, 50});
    support::Click({250, 50});
    support::MoveMouse({500, 500});
    const std::string heard = Eval<std::string>("table.concat(heard, ' ')");
    // The number of drag reports is left open, so the text before the first is compared exactly
    // and the rest by fragments, which also fix that up comes before end.
    EXPECT_EQ(heard.substr(0, heard.find(" drag")), "enter begin");
    EXPECT_NE(heard.find("drag up end"), std::string::npos) << heard;
    EXPECT_NE(heard.find("exit in release out"), std::string::npos) << heard;
    EXPECT_TRUE(
        Eval<bool>("dragged.dragging and dragged.press == blocker and dragged.pressed.y == 50 and "
                   "dragged.at.y > 50"));
    // The last event is passer's exit to an empty spot at (500, 500): the pressed node is still
    // remembered while the current one is nil.
    EXPECT_TRUE(
        Eval<bool>("last.press == passer and last.over == nil and last.wheel.y == 0 and "
                   "last.clicks >= 1 and type(last.id) == 'number'"));
    EXPECT_EQ(Eval<std::string>("tostring(last.camera)"), "nil");
}

class ScriptedClickers : public InputFixture, public support::LuaSandbox {};

// A script hears a long press after its own interval, the repeater's steps and the check box's clicks, and
// reads whether a drag listener was dragged.
TEST_F(ScriptedClickers, AScriptHearsLongPressesStepsChecksAndDrags) {
    const auto clicker = Add<CSGUIClicker>({0, 0, 100, 100});
    const auto repeater =
        Add<engine::Image>({200, 0, 100, 100})->GetNode().AddComponent<CSGUIButtonPressEventHandler>();
    const auto box = Add<engine::Image>({400, 0, 100, 100})->GetNode().AddComponent<CSGUICheckBox>();
    box->OverlayTransform = &engine::Node::Create("Mark", &box->GetNode())->GetTransform();
    const auto dragged = Add<engine::Image>({600, 0, 100, 100})->GetNode().AddComponent<CSGUIDragListeners>();
    SetGlobal("clicker", clicker);
    SetGlobal("repeater", repeater);
    SetGlobal("box", box);
    SetGlobal("dragged", dragged);
    support::RunFrames(1);
    RunLua(R"(
        heard = ""
        box:SetCheck(false)
        assert(clicker.interval == 0.5)
        clicker.interval = 1.5
        clicker.OnLongPress:Add(function() heard = heard .. "long " end)
        repeater.OnPressingCallback:Add(function(step) heard = heard .. step .. " " end)
        box.OnCheckCallback:Add(function(on) heard = heard .. tostring(on) .. " " end))");
    EXPECT_FLOAT_EQ(clicker->interval, 1.5f);

    support::Press(clicker);
    // One second exceeds the default 0.5 s but not the 1.5 s set by the script, so silence shows
    // the new interval in use; 0.6 s more brings the hold to 1.6 s.
    support::RunFor(1);
    EXPECT_EQ(Eval<std::string>("heard"), "");
    support::RunFor(0.6);
    support::Release(clicker);
    EXPECT_EQ(Eval<std::string>("heard"), "long ");

    RunLua("heard = ''");
    support::Press(repeater);
    support::RunFrames(1);
    support::Release(repeater);
    support::Click(box);
    EXPECT_EQ(Eval<std::string>("heard"), "1 true ");

    EXPECT_FALSE(Eval<bool>("dragged.IsDragged"));
    support::Drag({650, 50}, {650, 90});
    EXPECT_TRUE(Eval<bool>("dragged.IsDragged"));
}

}  // namespace
}  // namespace CSGUI
