/*
 * Checks from the script side how touch trackers, texts, toggled sprites, the auto layout and the
 * startup window behave once Lua holds them. A test builds nodes or instantiates a JSON template,
 * publishes handles with SetGlobal, runs Lua through RunLua and reads results back with Eval or,
 * for calls meant to fail, ErrorOf. The C++ and Lua halves of a test share their state through
 * script globals, so a name has to be set before the script that uses it runs.
 */
#include "../ui_fixture.h"
#include "engine/scene/frame/screen.h"
#include "support/engine/log_capture.h"
#include "ui/script/window_lua.h"
#include "ui/widgets/pointer/touch_event.h"
#include "ui/widgets/text/text_components.h"
#include "ui/widgets/window_widgets.h"

namespace CSGUI {
namespace {

class WidgetScripts : public UiFixture {};

TEST_F(WidgetScripts, TouchTrackersAndGreyTextsAnswerToTheirNames) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Touch");
    SetGlobal("touch", node->AddComponent<TouchEvent>());
    SetGlobal("text", engine::Node::Create("Text")->AddComponent<TextEx>());
    // Callbacks are assigned or added one by one, so a member missing from the bindings stops the
    // script here with an error. The asserts read values back, since a setter that quietly dropped
    // its value would otherwise pass.
    RunLua(R"(
        touch.OnClickListen = function(object) clicked = object end
        touch.OnPressDown = function() end
        touch.OnPressUp = function() end
        touch.OnLongKeyListen = function() end
        touch.OnTouchListener = function(tracker) end
        touch.OnUp:Add(function() end)
        touch.OnLongClick:Add(function() end)
        touch.doAction = true
        touch.LongKeyOfTime = 0.25
        assert(touch.doAction and touch.LongKeyOfTime == 0.25)
        touch:ClickInvoke()
        assert(clicked ~= nil)
        assert(touch.phase == 0 and touch.start.x == 0 and touch.position.y == 0)
        text:SetGray(true)
        assert(text._gray)
        text._gray = false
    )");
    // A click hands the listener the node that carries the tracker, not the tracker itself.
    EXPECT_EQ(Eval<engine::Handle<engine::Node>>("clicked").Get(), node.Get());
    EXPECT_FALSE(Eval<bool>("text._gray"));
    // An empty table is no event and 'x' is no number, so both have to raise instead of being
    // converted.
    EXPECT_THAT(ErrorOf("touch:OnPointerDown({})"), testing::Not(testing::IsEmpty()));
    EXPECT_THAT(ErrorOf("touch.LongKeyOfTime = 'x'"), testing::Not(testing::IsEmpty()));
}

TEST_F(WidgetScripts, AScriptFunctionBecomesATouchListenerThatIsHandedTheTracker) {
    const engine::Handle<TouchEvent> touch = engine::Node::Create("Touch")->AddComponent<TouchEvent>();
    SetGlobal("touch", touch);
    RunLua(R"(
        heard = {}
        touch.OnTouchListener = TouchEvent.TouchEventListener(function(tracker)
            heard[#heard + 1] = tracker.phase
            same = tracker == touch
        end)
    )");
    // OnTouchEvent is called directly, so no simulated pointer takes part. Began and Ended reach
    // the script as the numbers 0 and 3.
    touch->OnTouchEvent(engine::TouchPhase::Began, {3, 4});
    touch->OnTouchEvent(engine::TouchPhase::Ended, {3, 4});
    EXPECT_EQ(Eval<std::string>("table.concat(heard, ' ')"), "0 3");
    EXPECT_TRUE(Eval<bool>("same"));

    // Given a second argument, the wrapper passes that table first and the tracker after it. A
    // wrong tracker would add 100, so a count of 1 proves both the order and the identity.
    RunLua(R"(
        counter = {count = 0}
        touch.OnTouchListener = TouchEvent.TouchEventListener(function(self, tracker)
            self.count = self.count + (tracker == touch and 1 or 100)
        end, counter)
    )");
    touch->OnTouchEvent(engine::TouchPhase::Moved, {5, 4});
    EXPECT_EQ(Eval<int>("counter.count"), 1);
    EXPECT_THAT(ErrorOf("TouchEvent.TouchEventListener(42)"), testing::Not(testing::IsEmpty()));
}

TEST_F(WidgetScripts, AutoLayoutAnswersItsQuadrantOnTheClassAndOnAnInstance) {
    engine::Screen::SetSize(1280, 720);
    // The middle of a 1280 by 720 screen is (640, 360). The point (1000, 100) lies right of it
    // with a smaller y and gives 1; (100, 600) lies left of it with a larger y and gives 3. Small
    // y values therefore count as the top.
    SetGlobal("layout", engine::Node::Create("Layout")->AddComponent<CSGUIAutoLayout>());
    SetGlobal("top_right", engine::Vector3(1000, 100, 0));
    SetGlobal("bottom_left", engine::Vector3(100, 600, 0));
    EXPECT_EQ(Eval<int>("CSGUIAutoLayout.GetQuadrant(top_right)"), 1);
    EXPECT_EQ(Eval<int>("layout:GetQuadrant(top_right)"), 1);
    EXPECT_EQ(Eval<int>("layout:GetQuadrant(bottom_left)"), 3);
    // This is what the colon form expands to. The binding has to tell a leading layout from a
    // leading point, because the class form above passes the point first.
    EXPECT_EQ(Eval<int>("layout.GetQuadrant(layout, bottom_left)"), 3);
}

// Whatever a script passes to a widget that lacks its parts, a call ends normally or with a script error.
TEST_F(WidgetScripts, BadArgumentsGiveScriptErrorsNotCrashes) {
    // The template sets none of the components' fields, so the calls below also run into parts
    // that were never assigned.
    const auto node = support::Instantiate(R"({"name": "Bare", "transform": {"type": "RectTransform"},
        "components": [{"type": "TouchEvent"}, {"type": "TroggleButton"}, {"type": "SliderWithText"},
                       {"type": "CSGUIToggleActiveSprite"}, {"type": "UIAdaption"}, {"type": "UILocation"},
                       {"type": "UITweenWidget"}, {"type": "CSGUIIcon"}, {"type": "CSGUIRawImageLoader"},
                       {"type": "Tabber"}, {"type": "LinkImageText"}]})",
                                           &Layer(1));
    SetGlobal("node", node);
    support::LogCapture log;
    // The next script relies on call_all, args and the destroyed handles, so this has to run
    // first.
    RunLua(support::kCallAllMethods);
    // The lists mix the limits of a 32-bit integer, numbers too large for a float, NaN, wrong
    // types, surplus arguments and handles of destroyed objects.
    RunLua(R"(
        local arguments = {args(nil), {-1}, {0}, {2147483647}, {-2147483648}, {"x"}, {{}}, {0, 0, 0},
                           {1e300, -1e300, 0 / 0}, {node, 1}, {1, "x", true, {}},
                           {0, 2147483647, -2147483648, 2147483647, -2147483648}, {-1, 1e300, -1e300, 0 / 0},
                           {0, "x", "y"}, {-1, true, false}, {2147483647, 0, true, 0},
                           {destroyed_node, destroyed_transform}}
        local objects = {
            touch = node:GetComponent("TouchEvent"), switch = node:GetComponent("TroggleButton"),
            slider = node:GetComponent("SliderWithText"), sprite = node:GetComponent("CSGUIToggleActiveSprite"),
            adaption = node:GetComponent("UIAdaption"), location = node:GetComponent("UILocation"),
            pop = node:GetComponent("UITweenWidget"), icon = node:GetComponent("CSGUIIcon"),
            raw = node:GetComponent("CSGUIRawImageLoader"), tabber = node:GetComponent("Tabber"),
            block = BlockEventListener.Get(node), nonblock = NonBlockEventListener.Get(node),
            startup = node:AddComponent("UIApplicationStartup"),
        }
        call_all({
            touch = {"OnPointerDown", "ClickInvoke"},
            switch = {"Troggle", "SelectOpen", "SelectClose", "IsSelect", "SetSelect", "Destroy"},
            slider = {"Init", "SetValue", "OnSliderValueChange", "GetCurrentValue"},
            sprite = {"SetActiveImage"},
            adaption = {"Adaption"}, location = {"Location"}, pop = {"OnAnimat"},
            icon = {"SetIcon"}, raw = {"LoadTexture"},
            tabber = {"AddBtn", "FocusOn", "SetHightLight"},
            block = {"BindPointerClick", "BindPointerDown", "BindPointerUp", "BindPointerEnter", "BindPointerExit",
                     "BindBeginDrag", "BindDrag", "BindEndDrag"},
            nonblock = {"BindPointerClick", "BindPointerDown", "BindPointerUp", "BindPointerEnter",
                        "BindPointerExit"},
            startup = {"CloseUI"},
        }, objects, arguments)
        local label = node:GetComponent("LinkImageText")
        for _, value in ipairs({"", "<a;;;;/>", "<a;x;#zzz;v;/>", "<quad size=1 ani=/>", "<quad size=x/>", 5}) do
            pcall(function() label.rawText = value end)
        end)");
    // At least one call must have been refused, or the run would prove nothing. A stack height of
    // 0 shows that neither good nor bad calls left values behind.
    EXPECT_GT(Eval<int>("failures"), 0);
    EXPECT_EQ(Lua().StackHeight(), 0);
    // Accepted calls may have started work that shows up later, so the widgets also have to
    // survive a few frames.
    support::RunFrames(3);
    log.Clear();
}

TEST_F(WidgetScripts, AToggledSpriteTellsItsWindowWhichStateItEntered) {
    const auto window = support::Instantiate(R"({"name": "Panel", "transform": {"type": "RectTransform"},
        "components": [{"type": "CSGUIWindowLua"}, {"type": "CSGUIToggleActiveSprite"}]})",
                                             &Layer(1));
    SetGlobal("window", window->GetComponent<CSGUIWindowLua>());
    RunLua(R"(
        panel = {heard = ""}
        function panel:Shown() self.heard = self.heard .. "on " end
        function panel:Hidden() self.heard = self.heard .. "off " end
        CS.BindWindow(window, panel))");
    const auto toggle = window->GetComponent<CSGUIToggleActiveSprite>();
    // Both fields hold names of functions in the table bound to the window. They are reached
    // through m_ActiveWindow, so while that is unset the toggling calls nothing.
    toggle->CallFuncActive = "Shown";
    toggle->CallFuncNoActive = "Hidden";
    toggle->SetActiveImage(true);
    toggle->SetActiveImage(false);
    EXPECT_EQ(Eval<std::string>("panel.heard"), "") << "no window, no call";

    toggle->m_ActiveWindow = window->GetComponent<CSGUIWindowLua>();
    toggle->SetActiveImage(true);
    toggle->SetActiveImage(false);
    EXPECT_EQ(Eval<std::string>("panel.heard"), "on off ");
}

TEST_F(WidgetScripts, TheStartupWindowOpensAtOnceAndClosesWhenTheUpdateSaysSo) {
    // Before a startup window exists, Instance has to read as nil in Lua rather than raise.
    RunLua("assert(UIApplicationStartup.Instance == nil)");
    const auto window = support::Instantiate(R"({"name": "Loading", "transform": {"type": "RectTransform"},
        "components": [{"type": "CSGUIWindowLua"}, {"type": "UIApplicationStartup"}]})",
                                             &Layer(3));
    ASSERT_EQ(UIApplicationStartup::Instance().Get(), window->GetComponent<UIApplicationStartup>().Get());
    EXPECT_EQ(window->GetComponent<CSGUIWindowLua>()->GetWindowAnimationState(),
              static_cast<int>(WindowBehaviorState::eShow));
    // The close is given 1.2 s to play out, after which both the window's handle and Instance are
    // empty.
    RunLua("UIApplicationStartup.Instance:CloseUI()");
    support::RunFor(1.2);
    EXPECT_FALSE(window);
    EXPECT_FALSE(UIApplicationStartup::Instance());
}

}  // namespace
}  // namespace CSGUI
