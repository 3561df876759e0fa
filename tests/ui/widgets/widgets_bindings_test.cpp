/*
 * Exercises the Lua bindings of the bars, buttons, stars, texts and tween shortcuts, mostly by
 * running a script and checking what it changed in the C++ objects, or the reverse. Components are
 * created on bare nodes or from a JSON template and published as script globals; Run executes Lua,
 * Eval returns a value and ErrorOf returns the message of a failed call. Time passes where a test
 * asks for it with RunFor or RunFrames, so tweens and animations stand still between other
 * statements. Two threads run through the tests: listeners hear the right values, and bad
 * arguments end as script errors.
 */
#include <gmock/gmock.h>

#include "../ui_fixture.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/events/event_data.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "ui/widgets/attr_fields.h"
#include "ui/widgets/bars/progressbars.h"
#include "ui/widgets/bars/roll_num_text.h"
#include "ui/widgets/bars/sprite_digits.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/pointer/clickers.h"
#include "ui/widgets/radio_groups.h"
#include "ui/widgets/star_labels.h"
#include "ui/widgets/text/rich_text_input.h"
#include "ui/widgets/text/text_area.h"
#include "ui/widgets/timeout_controllers.h"
#include "ui/widgets/window_widgets.h"

namespace CSGUI {
namespace {

class WidgetBindings : public support::LuaFixture {};

TEST_F(WidgetBindings, ScriptsDriveABarAndHearItFinish) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Bar");
    node->AddComponent<engine::Image>();
    SetGlobal("bar", node->AddComponent<CSGUIProgressbar>());
    // Max is set before Value and Animate, so the shares are measured against 50. The listeners
    // are wrapped in the delegate types of the base class, which a script reaches through
    // CSGUIProgressbarBase. After Animate(40, -1) the bar reports the speed type eFast.
    Run(R"(
        finished = 0
        bar.OnAnimateFinish:Add(function() finished = finished + 1 end)
        bar.OnValueChanged = CSGUIProgressbarBase.OnValueChangeDelegate(function(label, share, value)
            last_share = share
        end)
        bar:SetSlowBarProcessFinishedDelegate(CSGUIProgressbarBase.OnSlowBarProcessFinishedDelegate(function() end))
        bar.Max = 50
        bar.Value = 10
        bar:Animate(40, -1)
        assert(bar.speedType == CSGUIProgressbarBase.eFast)
    )");
    // The run from 10 to 40 has to be over within 1.5 s, and its finish must be heard once, not
    // once per frame.
    support::RunFor(1.5);
    EXPECT_EQ(Eval<int>("bar.Value"), 40);
    EXPECT_EQ(Eval<int>("finished"), 1);
    // The listener's second argument is the filled share, not the raw value: 40 of 50 gives 0.8.
    EXPECT_FLOAT_EQ(Eval<float>("last_share"), 0.8f);
}

// Every member the widgets open to the scripts, called with every kind of bad argument list: each call ends
// normally or with a script error, and the stack stays level.
TEST_F(WidgetBindings, AnyArgumentsGiveScriptErrorsNotCrashes) {
    // A name such as "#bar" points at the node with that id. The Bar fills its own image, and
    // Layers uses the same Bar as its sublayer, so calls on either of them can reach the same
    // object. Several nodes carry more than one widget, so bad calls on one also meet the state of
    // its neighbours.
    const engine::Handle<engine::Node> root = support::Instantiate(R"({"name": "Widgets",
        "transform": {"type": "RectTransform"},
        "children": [
            {"name": "Bar", "id": "bar", "transform": {"type": "RectTransform"},
             "components": [{"type": "Image"}, {"type": "CSGUIProgressbar", "progressImage": "#bar"}]},
            {"name": "Layers", "transform": {"type": "RectTransform"},
             "components": [{"type": "Image"}, {"type": "CSGUIProgressbarMultiLayer", "SubLayerCSGUIProgressbar": "#bar"}]},
            {"name": "Energy", "transform": {"type": "RectTransform"}, "components": [{"type": "CSGUIEnergyBar"}]},
            {"name": "Roll", "transform": {"type": "RectTransform"},
             "components": [{"type": "Text"}, {"type": "RollNumText"}]},
            {"name": "Digits", "transform": {"type": "RectTransform"},
             "components": [{"type": "CSGUSpriteText"}, {"type": "CSGUINumberSpriteTextBar"},
                            {"type": "CSGUICNNumberSpriteTextBar"}]},
            {"name": "Buttons", "transform": {"type": "RectTransform"},
             "components": [{"type": "CSGUIButton"}, {"type": "CSGUICheckBox"}, {"type": "CSGUITimeoutController"},
                            {"type": "CSGUIRadioGroup"}]},
            {"name": "Stars", "transform": {"type": "RectTransform"},
             "components": [{"type": "CSGUIStarBase"}, {"type": "CSGUIStarLabel"}]},
            {"name": "Texts", "transform": {"type": "RectTransform"},
             "components": [{"type": "CSGUITextArea"}, {"type": "CSGUIRichTextInput"}]},
            {"name": "Attr", "transform": {"type": "RectTransform"},
             "components": [{"type": "CSGUIAttrField"}, {"type": "CSGUIAutoLayout"}]}
        ]})");
    // A generic lambda is needed because the handles below have different component types. Each
    // name set here is picked up again in the objects table of the script.
    const auto set = [&](std::string_view name, auto handle) { SetGlobal(name, handle); };
    set("bar", root->GetComponentInChildren<CSGUIProgressbar>());
    set("layers", root->GetComponentInChildren<CSGUIProgressbarMultiLayer>());
    set("energy", root->GetComponentInChildren<CSGUIEnergyBar>());
    set("roll", root->GetComponentInChildren<RollNumText>());
    set("digits", root->GetComponentInChildren<CSGUSpriteText>());
    set("numberbar", root->GetComponentInChildren<CSGUINumberSpriteTextBar>());
    set("cnbar", root->GetComponentInChildren<CSGUICNNumberSpriteTextBar>());
    set("button", root->GetComponentInChildren<CSGUIButton>());
    set("checkbox", root->GetComponentInChildren<CSGUICheckBox>());
    set("timeout", root->GetComponentInChildren<CSGUITimeoutController>());
    set("radio", root->GetComponentInChildren<CSGUIRadioGroup>());
    set("stars", root->GetComponentInChildren<CSGUIStarBase>());
    set("starlabel", root->GetComponentInChildren<CSGUIStarLabel>());
    set("textarea", root->GetComponentInChildren<CSGUITextArea>());
    set("input", root->GetComponentInChildren<CSGUIRichTextInput>());
    set("attr", root->GetComponentInChildren<CSGUIAttrField>());
    set("layout", root->GetComponentInChildren<CSGUIAutoLayout>());
    // The script below uses args, call_all and the destroyed handles, so it cannot run before this
    // one.
    Run(support::kCallAllMethods);
    // The bar and the energy bar share one list of methods, while the layered bar gets its own.
    // After the method calls come property assignments, which call_all does not cover: each runs
    // under pcall and is added to calls and failures by hand. Setting Max to 0 and then Value to 5
    // puts the bar through a share with a zero divisor, and "{" is a format string that never
    // closes.
    Run(R"(
        local arguments = {args(nil), {-1}, {0}, {1}, {2147483647}, {-2147483648}, {0 / 0}, {1 / 0}, {"x"},
                           {{}}, {0, 0}, {-2147483648, false}, {-2147483648, 2147483647, 0}, {1, "x", true, {}},
                           {-1, -1, -1, -1}, {0, 2147483647, -2147483648, 2147483647, -2147483648},
                           {-1, 1e300, -1e300, 0 / 0},
                           {0, "x", "y"}, {-1, true, false}, {2147483647, 0, true, 0},
                           {destroyed_node, destroyed_transform}}
        local bars = {"Animate", "AnimateDuation", "ReverseProcess", "Stop", "Reset", "Update", "UpdateProgressbar",
                      "OnProgressFinish", "SetSlowBarProcessFinishedDelegate", "Fade", "CancelFadeout", "ShowSelf",
                      "HideSelf", "OnFadeComplete"}
        local methods = {
            bar = bars, energy = bars,
            layers = {"Animate", "AnimateDuation", "ReverseProcess", "SetSlowBarProcessFinishedDelegate",
                      "SetIndex", "SetFullMode", "SetProgressImage"},
            roll = {"SetValue"}, numberbar = {"SetNumber"}, cnbar = {"SetNumber", "SpawnSpriteText"},
            button = {"SetOnSelected"}, checkbox = {"GetCheck", "SetCheck"}, timeout = {"StartTimeout"},
            radio = {"SetRadio", "SetTextColor"},
            stars = {"SetGroundStarNum", "SetStarNum", "SetSingleStar", "SetSingleGroundStar", "SetStarActive",
                     "InitStar", "SetStarLabel", "SetTotalNum"},
            starlabel = {"SetTotalNum", "SetStarNum", "InitStar", "SetStarLabel", "Init"},
            textarea = {"SetText", "GetContentSize"},
            input = {"AddTextReplace", "ClearTextReplace", "DOSend", "OnTextChanged"},
            attr = {"SetLabel", "SetValue", "SetFloatValue", "SetDiffFloatValue", "SetChangeFloatValue",
                    "SetCompareFloatValue", "InitCompareFloatValue", "SetAttrIcon"},
            layout = {"LocateAtCenter", "AutoLayoutByPosition", "AutoLayoutByAnchor"},
        }
        local objects = {bar = bar, energy = energy, layers = layers, roll = roll, numberbar = numberbar,
                         cnbar = cnbar, button = button, checkbox = checkbox, timeout = timeout, radio = radio,
                         stars = stars, starlabel = starlabel, textarea = textarea, input = input, attr = attr,
                         layout = layout}
        call_all(methods, objects, arguments)
        stars:SetStarActive(true)
        for _, assign in ipairs({function() digits.text = -2147483648 end, function() digits.text = 7 end,function() bar.Max = 0 end, function() bar.Value = 5 end,
                                 function() textarea.Content = nil end, function() bar.OnValueChanged = 3 end,
                                 function() digits.text = "x" end, function() attr.ValueFormat = "{" end,
                                 function() attr:SetFloatValue(1, false) end}) do
            calls = calls + 1
            if not pcall(assign) then failures = failures + 1 end
        end)");
    // Some of these calls have to be refused; a count of 0 would mean that bad values were
    // swallowed or that nothing was called.
    EXPECT_GT(Eval<int>("failures"), 0);
    // A binding that raises halfway must not leave its arguments on the Lua stack, where they
    // would pile up over a session.
    EXPECT_EQ(Lua().StackHeight(), 0);
    // Values such as NaN or the integer limits may do their harm only when a widget next updates,
    // so three frames follow.
    support::RunFrames(3);
}

TEST_F(WidgetBindings, ForwardersReportToScriptListeners) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Forwarders");
    node->AddComponent<engine::RectTransform>();
    const engine::Handle<CSGUIClickHandler> handler = node->AddComponent<CSGUIClickHandler>();
    const engine::Handle<CSGUIImageClicker> image = node->AddComponent<CSGUIImageClicker>();
    SetGlobal("handler", handler);
    SetGlobal("image", image);
    Run(R"(
        heard = ""
        handler.OnClickEvent:Add(function() heard = heard .. "click " end)
        handler.OnExitEvent:Add(function() heard = heard .. "exit " end)
        image.OnDownEvent:Add(function() heard = heard .. "down " end)
        image.OnUpEvent:Add(function() heard = heard .. "up " end))");
    // The handlers are called directly with a default event, which leaves out hit tests and the
    // event system and makes the order of the notes exact.
    engine::EventData event;
    image->OnPointerDown(event);
    image->OnPointerUp(event);
    handler->OnPointerClick(event);
    handler->OnPointerExit(event);
    // The image clicker has no listener for clicks here, so this call adds nothing: the single
    // "click" in the expected text comes from the handler.
    image->OnPointerClick(event);
    EXPECT_EQ(Eval<std::string>("heard"), "down up click exit ");
}

TEST_F(WidgetBindings, BadCallsAreScriptErrors) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Stars");
    SetGlobal("stars", node->AddComponent<CSGUIStarBase>());
    // A string where an index belongs is refused by the binding.
    EXPECT_THAT(ErrorOf("stars:SetSingleStar('x', true)"), testing::Not(testing::IsEmpty()));
    // No star objects: a count of 0 fits, a single star past the row is an index error.
    EXPECT_EQ(ErrorOf("stars:SetStarNum(0)"), "");
    EXPECT_THAT(ErrorOf("stars:SetSingleStar(0, false)"), testing::Not(testing::IsEmpty()));
    // The script's global outlives the node. The same call that succeeded above with a count of 0
    // now has to raise, since its component is gone, instead of reaching into a destroyed object.
    engine::DestroyNow(node);
    EXPECT_THAT(ErrorOf("stars:SetStarNum(0)"), testing::Not(testing::IsEmpty()));
}

// The shortcuts act on the tweens of one id or on all, and answer how many they changed.
TEST_F(WidgetBindings, TweenShortcutsControlTheTweensOfAnIdOrAll) {
    const engine::Handle<engine::Node> a = engine::Node::Create("A");
    const engine::Handle<engine::Node> b = engine::Node::Create("B");
    engine::RectTransform& rect_a = *a->AddComponent<engine::RectTransform>();
    engine::RectTransform& rect_b = *b->AddComponent<engine::RectTransform>();
    // Automatic killing is off so that both tweens stay alive after they complete. Otherwise the
    // later steps, IsTweening and the count of KillAll would find nothing to act on.
    const engine::Tween grow = engine::Tweens::Scale(rect_a, {2, 2, 2}, 1).SetId("grow").SetAutoKill(false);
    const engine::Tween other = engine::Tweens::Scale(rect_b, {3, 3, 3}, 1).SetId("other").SetAutoKill(false);
    SetGlobal("rect_a", engine::Handle(&rect_a));
    SetGlobal("rect_b", engine::Handle(&rect_b));
    // Both tweens are compared at once, so a shortcut meant for one id that also touches the other
    // fails the step.
    const auto playing = [&](bool first, bool second) {
        return grow.IsPlaying() == first && other.IsPlaying() == second;
    };
    // Exact comparison of floats works here because 0, 0.25 and 0.5 have exact binary forms and no
    // frame runs between the steps.
    const auto at = [&](float first, float second) {
        return grow.Elapsed() == first && other.Elapsed() == second;
    };
    // Each step starts from the state the one before it left, so the rows cannot be reordered. The
    // count covers tweens that really changed, not those addressed: after Pause('grow'),
    // PauseAll() answers 1 because one tween was still playing. RewindAll(true) also answers 1,
    // because "grow" already stood paused at 0. A call for a target with the wrong id answers 0.
    // The row that adds two calls expects 2 from GotoAll plus 1 from SmoothRewind, hence 3.
    const struct {
        const char* call;
        int changed;
        std::function<bool()> holds;
    } steps[] = {
        {"TweenkitHelper.Pause('grow')", 1, [&] { return playing(false, true); }},
        {"TweenkitHelper.PauseAll()", 1, [&] { return playing(false, false); }},
        {"TweenkitHelper.Goto('grow', 0.5, false)", 1, [&] { return at(0.5f, 0) && playing(false, false); }},
        {"TweenkitHelper.GotoAll(0.25, false)", 2, [&] { return at(0.25f, 0.25f); }},
        {"TweenkitHelper.PlayAll()", 2, [&] { return playing(true, true); }},
        {"TweenkitHelper.PauseAll()", 2, [&] { return playing(false, false); }},
        {"TweenkitHelper.PlayBackwards('grow')", 1, [&] { return playing(true, false); }},
        {"TweenkitHelper.PlayForward('grow')", 1, [&] { return playing(true, false); }},
        {"TweenkitHelper.PlayBackwardsAll()", 2, [&] { return playing(true, true); }},
        {"TweenkitHelper.PlayForwardAll()", 2, [&] { return playing(true, true); }},
        {"TweenkitHelper.Flip('grow')", 1, [&] { return playing(true, true); }},
        {"TweenkitHelper.FlipAll()", 2, [&] { return playing(true, true); }},
        {"TweenkitHelper.Rewind('grow', true)", 1, [&] { return at(0, 0.25f) && playing(false, true); }},
        {"TweenkitHelper.RewindAll(true)", 1, [&] { return at(0, 0) && playing(false, false); }},
        {"TweenkitHelper.PlayTarget(rect_b, 'grow')", 0, [&] { return playing(false, false); }},
        {"TweenkitHelper.PlayTarget(rect_a, 'grow')", 1, [&] { return playing(true, false); }},
        {"TweenkitHelper.RestartTarget(rect_b, 'other', true)", 1, [&] { return playing(true, true); }},
        {"TweenkitHelper.Restart('grow', true)", 1, [&] { return at(0, 0) && playing(true, true); }},
        {"TweenkitHelper.RestartAll(true)", 2, [&] { return playing(true, true); }},
        {"TweenkitHelper.GotoAll(0.5, false) + TweenkitHelper.SmoothRewind('grow')", 3,
         [&] { return playing(true, false); }},
        {"TweenkitHelper.SmoothRewindAll()", 2, [&] { return playing(true, true); }},
    };
    for (const auto& step : steps) {
        // Evaluating the text performs the call, so this has to come before holds(), which looks
        // at the result.
        EXPECT_EQ(Eval<int>(step.call), step.changed) << step.call;
        EXPECT_TRUE(step.holds()) << step.call;
    }

    // Completing one id moves its target to the end value, a scale of 2, and leaves the other
    // tween unfinished.
    Run("TweenkitHelper.Complete('grow', false)");
    EXPECT_TRUE(grow.IsComplete());
    EXPECT_FALSE(other.IsComplete());
    EXPECT_EQ(rect_a.LocalScale(), engine::Vector3(2, 2, 2));
    // Clearing the cache must not take live tweens with it: both ids are still found on the next
    // check, and KillAll still counts two.
    Run("TweenkitHelper.CompleteAll(false)  TweenkitHelper.ClearCachedTweens()");
    EXPECT_EQ(rect_b.LocalScale(), engine::Vector3(3, 3, 3));
    EXPECT_TRUE(Eval<bool>("TweenkitHelper.IsTweening('grow') and TweenkitHelper.IsTweening('other')"));
    EXPECT_EQ(Eval<int>("TweenkitHelper.KillAll(false)"), 2);
    // The C++ copies of the tweens notice that the script killed what they refer to.
    EXPECT_FALSE(grow.IsAlive() || other.IsAlive());
}

// Growing back starts from the node's own scale, growing from next to nothing; ease and loops reach the
// tween.
TEST_F(WidgetBindings, ScaleShortcutsStartFromTheirOwnScale) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Panel");
    node->AddComponent<engine::RectTransform>()->SetLocalScale({4, 4, 4});
    SetGlobal("node", node);
    SetGlobal("size", engine::Vector3(2, 2, 2));
    // The tween runs from the current scale of 4 to the given size of 2 in one second. Loops and
    // ease are set on the returned object after its creation and still have to take effect, which
    // the position at 1.25 s below proves.
    Run(R"(
        back = TweenkitHelper.DoScaleback(node, size, 1, nil, nil)
        back:SetLoops(2, 1)
        back:SetEase(1))");
    // Creating the tween must not move the node; DoScale further down does so at once.
    EXPECT_EQ(node->GetTransform().LocalScale(), engine::Vector3(4, 4, 4));
    // Halfway through, 4 + (2 - 4) * 0.5 gives a scale of 3. The answer of 1 also shows that no
    // tween of another test is left over.
    EXPECT_EQ(Eval<int>("TweenkitHelper.GotoAll(0.5, false)"), 1);
    EXPECT_EQ(node->GetTransform().LocalScale(), engine::Vector3(3, 3, 3));
    // Linear, and a second round that comes back: a quarter of the way home.
    Run("TweenkitHelper.GotoAll(1.25, false)");
    // At 1.25 s the first round has ended at 2 and the second is a quarter of the way back to 4,
    // so the scale is 2 + 2 * 0.25 = 2.5.
    EXPECT_EQ(node->GetTransform().LocalScale(), engine::Vector3(2.5f, 2.5f, 2.5f));
    // The old tween is killed first so that two tweens do not write the same scale. The new one
    // puts the node at 0.01 straight away, before a frame has run.
    Run("TweenkitHelper.KillAll(false)  TweenkitHelper.DoScale(node, size, 1, nil, nil)");
    EXPECT_EQ(node->GetTransform().LocalScale(), engine::Vector3(0.01f));
    // A missing node yields nil, so a script has to check the result before it chains calls on it.
    EXPECT_TRUE(Eval<bool>("TweenkitHelper.DoScaleback(nil, size, 1, nil, nil) == nil"));
}

// A script gives a bar its fading group and hears the fade end; what it tells the bar to show beside the
// share reaches its value listener, and a controller plays its authored run when the script starts it.
TEST_F(WidgetBindings, ScriptsFadeABarAndStartItsAuthoredRun) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Bar");
    node->AddComponent<engine::Image>();
    const engine::Handle<CSGUIProgressbar> bar = node->AddComponent<CSGUIProgressbar>();
    bar->progressImage = node->GetComponent<engine::Image>();
    const engine::Handle<engine::CanvasGroup> group = node->AddComponent<engine::CanvasGroup>();
    SetGlobal("bar", bar);
    SetGlobal("group", group);
    // ProgressTextValue is set before Value because assigning Value calls the listener: its third
    // argument is then 7.5, not the 4 being assigned. The listeners are plain functions here,
    // without the delegate wrapper used in the first test. The asserts on IsFading and mFadeTween
    // have to stay in this script, while the fade of 0.5 s is still running.
    Run(R"(
        faded = 0
        bar.AlphaController = group
        bar.OnFadeoutFinish = function() faded = faded + 1 end
        bar.OnValueChanged = function(label, share, shown) last_shown = shown end
        bar.ProgressTextValue = 7.5
        bar.MinValueOfChangeSize = 3
        bar.Max = 10
        bar:Fade(CSGUIProgressbarBase.eOut, 0.5, 0, 0)
        assert(bar.IsFading == CSGUIProgressbarBase.eOut and bar.AlphaController == group)
        assert(bar.mFadeTween ~= nil)
        assert(bar.ProgressTextValue == 7.5 and bar.MinValueOfChangeSize == 3 and bar.isActive)
        bar.Value = 4)");
    // What the script assigned must arrive in the C++ fields themselves, not just in something
    // that Lua reads back.
    EXPECT_EQ(bar->AlphaController, group);
    EXPECT_EQ(bar->MinValueOfChangeSize, 3);
    EXPECT_FLOAT_EQ(Eval<float>("last_shown"), 7.5f);
    // One second leaves ample room for the fade of 0.5 s. Its end then resets IsFading, drops the
    // tween and calls the script once.
    support::RunFor(1);
    EXPECT_EQ(Eval<int>("faded"), 1);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_EQ(Eval<int>("bar.IsFading"), CSGUIProgressbarBase::eNone);
    EXPECT_TRUE(Eval<bool>("bar.mFadeTween == nil")) << "the finished fade is let go";
    // Assigning nil from Lua has to empty the C++ handle while that fade is still under way, not
    // merely hide it from the script.
    Run("bar:Fade(CSGUIProgressbarBase.eIn, 0.5, 0, 1)  bar.mFadeTween = nil");
    EXPECT_FALSE(bar->mFadeTween) << "a script forgets the fade";
    // The bar animates through its own steps, never as a running tween.
    Run("bar.isActive = false  bar.IsFading = CSGUIProgressbarBase.eIn  bar:Animate(9, -1)");
    EXPECT_FALSE(bar->isActive);
    EXPECT_EQ(bar->IsFading, CSGUIProgressbarBase::eIn);
    EXPECT_FALSE(Eval<bool>("bar.IsAnimationRun"));

    const engine::Handle<engine::Node> runner = engine::Node::Create("Runner");
    // The node is inactive while the controller is added and filled, so whatever it does on
    // activation already finds its target and its range.
    runner->SetActive(false);
    const engine::Handle<CSGUIProgressbarController> controller =
        runner->AddComponent<CSGUIProgressbarController>();
    // The target is the bar from above, whose Max is 10, so the end value of 8 fits within it.
    controller->m_target = bar;
    controller->m_start = 2;
    controller->m_end = 8;
    controller->m_duration = 0.5f;
    runner->SetActive(true);
    SetGlobal("controller", controller);
    // The run of 0.5 s from 2 to 8 is over after one second. It has to reach the bar even though
    // isActive is false, and its end value has to win over the Animate(9, -1) begun earlier.
    Run("controller:StartProgress()");
    support::RunFor(1);
    EXPECT_EQ(bar->Value(), 8);
}

// A layered bar writes its layer's number into the label that a script gives it.
TEST_F(WidgetBindings, ScriptsGiveALayeredBarItsNumberLabel) {
    // The layered bar sits on the root and refers to two children: an image that it fills itself
    // and a separate bar that serves as its sublayer.
    const engine::Handle<engine::Node> root = support::Instantiate(R"({"name": "Layers",
        "components": [{"type": "CSGUIProgressbarMultiLayer", "progressImage": "#main",
                        "SubLayerCSGUIProgressbar": "#trail"}],
        "children": [{"name": "Main", "id": "main", "components": [{"type": "Image"}]},
                     {"name": "Trail", "id": "trail", "components": [{"type": "Image"}, {"type": "CSGUIProgressbar"}]}
        ]})");
    const engine::Handle<CSGUIProgressbarMultiLayer> layers =
        root->GetComponent<CSGUIProgressbarMultiLayer>();
    SetGlobal("layers", layers);
    // The label is made after the template, so indexText is empty until the script assigns it.
    // SetIndex comes after that assignment, as the number has to land in this label.
    SetGlobal("label", engine::Node::Create("Number", root)->AddComponent<engine::Text>());
    // The last assert compares two script values that were produced separately, one by SetGlobal
    // and one by reading the field. They have to be equal because they stand for the same
    // component.
    Run("layers.indexText = label  layers:SetIndex(3)  assert(layers.indexText == label)");
    EXPECT_EQ(layers->indexText->GetText(), "3");
}

TEST_F(WidgetBindings, TweenShortcutsFindNothingHarmlessly) {
    // An id without tweens is a normal case for these shortcuts: they answer 0, false or nil and
    // raise nothing, so a script needs no check beforehand.
    Run(R"(
        assert(TweenkitHelper.Kill("nobody", false) == 0)
        assert(TweenkitHelper.IsTweening("nobody") == false)
        assert(TweenkitHelper.SetOnComplete("nobody", function() end) == false)
        assert(TweenkitHelper.AddComponent(nil, "Image") == nil)
        assert(SlotPrefabCollection.GetQualitySprite(0) == nil)
    )");
    // Leaving out the required arguments is a mistake in the script and does raise, unlike an
    // unknown id.
    EXPECT_THAT(ErrorOf("TweenkitHelper.Goto()"), testing::Not(testing::IsEmpty()));
    // Instance is nil without a startup window, and calling a method on nil is an error in Lua
    // itself.
    EXPECT_THAT(ErrorOf("UIApplicationStartup.Instance:CloseUI()"), testing::Not(testing::IsEmpty()));
}

}  // namespace
}  // namespace CSGUI
