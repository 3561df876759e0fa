#include "../ui_fixture.h"
#include "support/engine/log_capture.h"
#include "ui/script/window_lua.h"
#include "ui/widgets/window_widgets.h"

namespace CSGUI {
namespace {

class WidgetScripts : public UiFixture {};

// Whatever a script passes to a widget that lacks its parts, a call ends normally or with a script error.
TEST_F(WidgetScripts, BadArgumentsGiveScriptErrorsNotCrashes) {
    const auto node = support::Instantiate(R"({"name": "Bare", "transform": {"type": "RectTransform"},
        "components": [{"type": "TouchEvent"}, {"type": "TroggleButton"}, {"type": "SliderWithText"},
                       {"type": "CSGUIToggleActiveSprite"}, {"type": "UIAdaption"}, {"type": "UILocation"},
                       {"type": "UITweenWidget"}, {"type": "CSGUIIcon"}, {"type": "CSGUIRawImageLoader"},
                       {"type": "Tabber"}, {"type": "LinkImageText"}]})",
                                           &Layer(1));
    SetGlobal("node", node);
    support::LogCapture log;
    RunLua(kCallAllMethods);
    RunLua(R"(
        local arguments = {{}, {nil}, {-1}, {0}, {2147483647}, {-2147483648}, {"x"}, {{}}, {0, 0, 0},
                           {1e300, -1e300, 0 / 0}, {node, 1}, {1, "x", true, {}}}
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
    EXPECT_GT(Eval<int>("failures"), 0);
    EXPECT_EQ(Lua().StackHeight(), 0);
    support::RunFrames(3);
    log.Clear();
}

TEST_F(WidgetScripts, TheStartupWindowOpensAtOnceAndClosesWhenTheUpdateSaysSo) {
    RunLua("assert(UIApplicationStartup.Instance == nil)");
    const auto window = support::Instantiate(R"({"name": "Loading", "transform": {"type": "RectTransform"},
        "components": [{"type": "CSGUIWindowLua"}, {"type": "UIApplicationStartup"}]})",
                                             &Layer(3));
    ASSERT_EQ(UIApplicationStartup::Instance().Get(), window->GetComponent<UIApplicationStartup>().Get());
    EXPECT_EQ(window->GetComponent<CSGUIWindowLua>()->GetWindowAnimationState(),
              static_cast<int>(WindowBehaviorState::eShow));
    RunLua("UIApplicationStartup.Instance:CloseUI()");
    support::RunFor(1.2);
    EXPECT_FALSE(window);
    EXPECT_FALSE(UIApplicationStartup::Instance());
}

}  // namespace
}  // namespace CSGUI
