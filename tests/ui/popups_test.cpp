/*
 * Drives toasts, boxes, tips, transitions and pointer listeners as a user or a script would, and
 * checks them over simulated time. Most nodes are built from JSON into a numbered fixture layer,
 * where a higher layer lies over a lower one and takes the pointer first; toasts and boxes appear
 * in layer 10. RunFor and RunFrames move time on, so the order of waits and checks in a test
 * matters. Script functions write what they hear into the global table heard, which the tests read
 * back as one string.
 */
#include <string>
#include <string_view>

#include "core/loop/looper.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scrolling/scroll_rect.h"
#include "engine/canvas/events/event_data.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text.h"
#include "packer/figure/figure_models.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/pointer.h"
#include "ui/core/transitions.h"
#include "ui/images/message_views.h"
#include "ui/script/window_lua.h"
#include "ui/widgets/pointer/pass_through.h"
#include "ui/widgets/pointer/pointer_listeners.h"
#include "ui/widgets/text/text_area.h"
#include "ui_fixture.h"

namespace CSGUI {
namespace {

class Popups : public UiFixture {
protected:
    /// A square of 200 units in that layer, with an image and then the component given, if any.
    engine::Handle<engine::Node> Square(int layer, std::string_view component = {}) {
        // The component list is left open here, so that a further component can follow the image.
        // The closing brackets are added last, in either case.
        std::string json = R"({"transform": {"type": "RectTransform", "sizeDelta": [200, 200]},
            "components": [{"type": "Image"})";
        if (!component.empty()) {
            json += ", ";
            json += component;
        }
        return support::Instantiate(json + "]}", &Layer(layer));
    }
};

TEST_F(Popups, AToastSlidesInStaysAndGoes) {
    const auto prefab = support::MakeTemplate(R"({"name": "Toast", "transform": {"type": "RectTransform"},
        "components": [{"type": "CSGUITextArea", "mTextComp": "#label@Text", "mFitVertical": false},
                       {"type": "CSGUIToast", "speed": 400, "direction": 1, "contentRectTransform": "#content"}],
        "children": [{"name": "Content", "id": "content", "transform": {"type": "RectTransform",
                                                                         "sizeDelta": [300, 80]}},
                     {"name": "Label", "id": "label", "components": [{"type": "Text"}]}]})");
    m_manager->ToastPrefab = &prefab->Root();
    m_manager->ShowToast("first", 2);
    m_manager->ShowToast("second", 2);
    // These handles are kept past the end of the toasts: once a node is destroyed its handle reads
    // as false, which the last checks rely on.
    const std::vector<engine::Handle<engine::Node>> toasts = Layer(10).Children();
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[1]->GetComponent<CSGUITextArea>()->Content(), "second");

    support::RunFrames();
    // The content is 80 high and comes from above, so shortly after the start it is still between
    // 80 and 0. At 400 units a second the way takes 80 / 400 = 0.2 s.
    EXPECT_GT(Anchored(*toasts[0]).y, 40);
    EXPECT_LT(Anchored(*toasts[0]).y, 80);
    support::RunFor(0.2);
    EXPECT_EQ(Anchored(*toasts[0]).y, 0);
    support::RunFor(2.1);
    // The 2 s of standing still count from the arrival: 0.2 s in and 2 s of rest put the departure
    // at about 2.2 s. At 2.3 s the toast is therefore on its way out but alive, and by 2.5 s it is
    // gone. Had the time counted from the start, it would have ended at 2.2 s.
    ASSERT_TRUE(toasts[0]);
    EXPECT_GT(Anchored(*toasts[0]).y, 0);
    support::RunFor(0.2);
    EXPECT_FALSE(toasts[0]);
    EXPECT_FALSE(toasts[1]);
}

TEST_F(Popups, AToastWithDirectionMinusOneComesFromBelowAndLeavesDownwards) {
    const auto prefab = support::MakeTemplate(R"({"name": "Toast", "transform": {"type": "RectTransform"},
        "components": [{"type": "CSGUITextArea", "mTextComp": "#label@Text", "mFitVertical": false},
                       {"type": "CSGUIToast", "speed": 400, "direction": -1, "delay": 1,
                        "contentRectTransform": "#label"}],
        "children": [{"name": "Label", "id": "label", "transform": {"type": "RectTransform",
                                                                     "sizeDelta": [300, 80]},
                      "components": [{"type": "Text"}]}]})");
    m_manager->ToastPrefab = &prefab->Root();
    // The 0.5 s given here win over the delay of 1 in the template. Arrival is at 0.2 s and
    // departure at 0.7 s, so the toast is moving at 0.8 s; with a delay of 1 it would rest until
    // 1.2 s.
    m_manager->ShowToast("below", 0.5f);
    const engine::Handle<engine::Node> toast = Layer(10).Child(0);
    support::RunFrames();
    // With direction -1 the same way is run with the sign turned: from below -40 up to 0, and
    // later down again.
    EXPECT_LT(Anchored(*toast).y, -40);
    EXPECT_GT(Anchored(*toast).y, -80);
    support::RunFor(0.4);
    EXPECT_EQ(Anchored(*toast).y, 0);
    support::RunFor(0.4);
    ASSERT_TRUE(toast);
    EXPECT_LT(Anchored(*toast).y, 0);
}

TEST_F(Popups, ADebugToastShowsOnlyWhileSupported) {
    const auto prefab = support::MakeTemplate(R"({"name": "Toast", "transform": {"type": "RectTransform"},
        "components": [{"type": "CSGUITextArea", "mTextComp": "#label@Text"},
                       {"type": "CSGUIToast", "contentRectTransform": "#label"}],
        "children": [{"name": "Label", "id": "label", "components": [{"type": "Text"}]}]})");
    m_manager->ToastPrefab = &prefab->Root();
    // The flag has not been set yet, so the call must return without making a node, and without an
    // error for the script.
    RunLua(R"(UIManager.ToastLog("hidden", 1))");
    EXPECT_EQ(Layer(10).ChildCount(), 0);
    RunLua(R"(UIManager.supportToastLog = true; UIManager.ToastLog("shown", 1))");
    ASSERT_EQ(Layer(10).ChildCount(), 1);
    EXPECT_EQ(Layer(10).Child(0)->GetComponent<CSGUITextArea>()->Content(), "shown");
}

TEST_F(Popups, AnErrorBoxOpensScrolledToItsTopLeftAndABrokenTemplateKeepsItsCopy) {
    const auto box = support::MakeTemplate(R"({"name": "Box", "transform": {"type": "RectTransform"},
        "children": [{"name": "View", "transform": {"type": "RectTransform", "sizeDelta": [200, 100]},
            "components": [{"type": "Image"}, {"type": "ScrollRect", "content": "#content"}],
            "children": [{"name": "Content", "id": "content", "transform": {"type": "RectTransform",
                "sizeDelta": [400, 800], "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                "anchoredPosition": [-100, 350]},
                "components": [{"type": "Text"}, {"type": "CSGUITextArea", "mTextComp": "#content@Text"}]}]}]})");
    // The template's content is 400 by 800 in a view of 200 by 100 and starts out shifted, so the
    // box has to set the scroll position itself to show the beginning of the message.
    m_manager->ErrorBoxPrefab = &box->Root();
    m_manager->ShowErrorBox("broken", "at line 3", LogType::Assert);
    ASSERT_EQ(Layer(10).ChildCount(), 1);
    const engine::Handle<engine::Node> shown = Layer(10).Child(0);
    // The text is the log type in brackets, a colon, the message, then a carriage return with a
    // line feed and the details.
    EXPECT_EQ(shown->GetComponentInChildren<CSGUITextArea>()->Content(), "[Assert]:broken\r\nat line 3");
    // Horizontally 0 is the left edge, vertically 1 is the top.
    EXPECT_EQ(shown->GetComponentInChildren<engine::ScrollRect>()->NormalizedPosition(),
              engine::Vector2(0, 1));

    // Without its text area the copy is made and left where it was made.
    const auto bare = support::MakeTemplate(R"({"name": "Bare"})");
    m_manager->NotifyPrefab = &bare->Root();
    EXPECT_THROW(m_manager->ShowNotify("lost"), engine::NullError);
    // The one child is the error box from above; the failed copy has not reached the layer.
    EXPECT_EQ(Layer(10).ChildCount(), 1);
    EXPECT_TRUE(engine::Node::Find("Bare(Clone)"));

    // Without the popup layer the box fails to the caller, and from the log stream it logs no further box.
    m_manager->toastCanvasIndex = kLayers;
    EXPECT_THROW(m_manager->ShowErrorBox("late", "", LogType::Error), engine::IndexError);
    m_manager->RegisterShowErrorBox(true);
    // The count is taken just before the warning. A warning is no error itself, so the one error
    // added comes from the box that could not be opened. If that error asked for a box in turn,
    // the count would rise further.
    const int errors = engine::LoggedErrorCount();
    engine::LogWarning("careful");
    // Switched off before the check, so that nothing logged afterwards asks for a box again.
    m_manager->RegisterShowErrorBox(false);
    EXPECT_EQ(engine::LoggedErrorCount(), errors + 1);
}

TEST_F(Popups, ATipFadesInHoldsFadesOutAndSwitchesOff) {
    const auto tip = support::Instantiate(R"({"components": [{"type": "CanvasGroup"},
        {"type": "CSGUITipsFader", "mCanvasGroup": "#self@CanvasGroup"}], "id": "self"})",
                                          &Layer(2));
    const auto group = tip->GetComponent<engine::CanvasGroup>();
    // The first fade is cut off at 0.3 s by switching the node off and on, which has to set alpha
    // back to 0 and start a new clock. The times that follow count from there: full at 0.55 s,
    // still full at 3.4 s, fading at 3.8 s, off by 4.1 s.
    support::RunFor(0.3);
    tip->SetActive(false);
    tip->SetActive(true);
    EXPECT_EQ(group->Alpha(), 0);
    support::RunFor(0.55);
    EXPECT_EQ(group->Alpha(), 1);
    // The first fade, had it run on, would be fading out by now and switch the tip off at 4 s.
    support::RunFor(2.85);
    EXPECT_EQ(group->Alpha(), 1);
    support::RunFor(0.4);
    // This is 3.8 s on the new clock but 4.1 s on the first one. The tip is still active only
    // because the first fade was dropped.
    EXPECT_TRUE(tip->ActiveSelf());
    EXPECT_LT(group->Alpha(), 1);
    support::RunFor(0.3);
    EXPECT_FALSE(tip->ActiveSelf());
}

TEST_F(Popups, AnExplanationShowsItsTextAndClosesByItsButton) {
    const auto info =
        support::Instantiate(R"({"transform": {"type": "RectTransform", "sizeDelta": [400, 300]},
        "components": [{"type": "ExplainInfo", "WindowKillTime": 0}],
        "children": [{"name": "SysBaseLayer", "transform": {"type": "RectTransform", "sizeDelta": [400, 300]},
            "children": [{"name": "InfoText", "components": [{"type": "Text"}]},
                         {"name": "CloseBtn", "transform": {"type": "RectTransform", "sizeDelta": [80, 40]},
                          "components": [{"type": "Image"}, {"type": "Button"}]}]}]})",
                             &Layer(4))
            ->GetComponent<ExplainInfo>();
    // An empty list is allowed and gives an empty text rather than an error.
    info->Init({});
    EXPECT_EQ(info->GetNode().FindChild("SysBaseLayer/InfoText")->GetComponent<engine::Text>()->GetText(),
              "");
    info->Init({"How it works"});
    EXPECT_EQ(info->GetNode().FindChild("SysBaseLayer/InfoText")->GetComponent<engine::Text>()->GetText(),
              "How it works");
    // The window's component is given no references, only a kill time, so it has to come to its
    // button through the child nodes. With a kill time of 0 the window is gone within the next
    // frames.
    support::Click(*info->GetNode().FindChild("SysBaseLayer/CloseBtn"));
    support::RunFrames();
    EXPECT_FALSE(info);
}

TEST_F(Popups, AnEntryFadeReturnsToTheAlphaTheGraphicWokeWith) {
    const auto faded = support::Instantiate(R"({"transform": {"type": "RectTransform"},
        "components": [{"type": "Image", "color": [1, 1, 1, 0.6]},
                       {"type": "TweenUITransition", "EntryTweenType": "eFade", "ExitTweenType": "eScale"}]})",
                                            &Layer(1));
    faded->GetComponent<UITransition>()->EntryTransition();
    // The entry sets alpha to 0 at once, before a frame has run. The end value therefore has to be
    // the 0.6 remembered from waking; read at this point it would be 0.
    EXPECT_EQ(faded->GetComponent<engine::Image>()->GetColor().a, 0);
    support::RunFor(0.6);
    EXPECT_FLOAT_EQ(faded->GetComponent<engine::Image>()->GetColor().a, 0.6f);

    // A disabled transition does nothing at all.
    const auto transition = faded->GetComponent<UITransition>();
    transition->SetEnabled(false);
    transition->ExitTransition();
    support::RunFor(0.6);
    // The exit type is eScale, so an exit that had run would show in the scale.
    EXPECT_EQ(faded->GetTransform().LocalScale(), engine::Vector3(1));
}

/// An animator with the two parameters of the actors' state machines, over a clip of the test figure.
engine::Handle<engine::Animator> AddAnimator(engine::Node& node) {
    support::BundleEntries entries;
    // The controller's only state plays a clip of the figure, so the figure's files are packed
    // into the same bundle as the controller.
    for (const auto& [name, content] : packer::FigureModels()) {
        entries.push_back({name, content});
    }
    entries.push_back({"panel.controller", R"({
        "parameters": [{"name": "nStateID", "type": "Int"}, {"name": "tBreak", "type": "Trigger"}],
        "layers": [{"default": "shown", "states": [{"name": "shown", "clip": "figure#idle"}]}]})"});
    const auto bundle = support::MakeBundle(entries, "figure.ab");
    const auto animator = node.AddComponent<engine::Animator>();
    animator->SetController(bundle->Load<engine::AnimatorController>("panel"));
    return animator;
}

TEST_F(Popups, AnAnimatorTransitionSetsTheStateIdAndStopsTheAnimator) {
    const auto panel = engine::Node::Create("Panel", &Layer(1));
    const auto animator = AddAnimator(*panel);
    const auto transition = panel->AddComponent<AnimatorUITransition>();
    transition->EntryAnimationID = 3;
    transition->ExitAnimationID = 4;

    // The entry writes its id into nStateID and leaves the animator on. Stopping turns the
    // animator off, so an exit after a stop has to turn it on again before its id can have an
    // effect.
    transition->EntryTransition();
    EXPECT_TRUE(animator->Enabled());
    EXPECT_EQ(animator->GetInt("nStateID"), 3);
    transition->StopTransition();
    EXPECT_FALSE(animator->Enabled());
    transition->ExitTransition();
    EXPECT_TRUE(animator->Enabled());
    EXPECT_EQ(animator->GetInt("nStateID"), 4);

    // Without an animator there is no transition, whatever the ids.
    const auto bare = engine::Node::Create("Bare", &Layer(1))->AddComponent<AnimatorUITransition>();
    EXPECT_EQ(bare->EntryAnimationID, -1);
    EXPECT_EQ(bare->ExitAnimationID, -1);
    bare->RunTransition(2);
    bare->StopTransition();
}

TEST_F(Popups, AWindowSetsTheStateOfAnAnimatorItListsAndRaisesForOtherIndices) {
    const auto window = engine::Node::Create("Window", &Layer(1))->AddComponent<CSGUIWindowLua>();
    const auto animator = AddAnimator(window->GetNode());
    // Switched off first, so that the check below shows SetChildAnimator turning it on.
    animator->SetEnabled(false);
    window->ChildAnimatorArray.push_back(animator);
    window->SetChildAnimator(0, 7);
    EXPECT_TRUE(animator->Enabled());
    EXPECT_EQ(animator->GetInt("nStateID"), 7);
    // The list has one entry, so 1 is the first index past the end. Both this and a negative index
    // are refused before an animator is touched.
    EXPECT_THROW(window->SetChildAnimator(1, 9), engine::IndexError);
    EXPECT_THROW(window->SetChildAnimator(-1, 9), engine::IndexError);
    window->ChildAnimatorArray.emplace_back();
    // Index 1 now exists but holds an empty handle, so the error is a different one: NullError
    // instead of IndexError.
    EXPECT_THROW(window->SetChildAnimator(1, 9), engine::NullError);
    EXPECT_EQ(animator->GetInt("nStateID"), 7);
}

TEST_F(Popups, StackedPassThroughsHandOnTheClickAndEnd) {
    const auto button = Square(1, R"({"type": "Button"})");
    int clicks = 0;
    button->GetComponent<engine::Button>()->Clicked().Add([&] { ++clicks; });
    // The two pass-throughs lie in layers 2 and 3, over the button in layer 1, so the pointer
    // meets them first.
    for (int i = 0; i < 2; ++i) {
        Square(2 + i, R"({"type": "TrriggerNoBlock"})");
    }
    // Clicks reach the button directly, but the pass event goes through the message dispatcher,
    // which works only when a looper drives it. That is why frames are run before passed is read.
    const engine::Handle<GameCore::Looper> looper = GameCore::Looper::Create();
    looper->AddLoopAble(GameCore::MsgDispatcher::Instance());
    // Kept as a reference, because the count goes up later, while the frames run.
    int& passed = Hear(GameCore::GlobalEventType::TRIGGER_PASSEVENT);
    support::Press(*button);
    support::Release(*button);
    // A submit and then a click, from the upper one only: the lower one lets a passed event be.
    EXPECT_EQ(clicks, 2);
    support::RunFrames(3);
    EXPECT_EQ(passed, 1);
}

TEST_F(Popups, ABlockerPassesToItsFocusedNodesAndReportsTheOthers) {
    std::vector<engine::Handle<engine::Button>> buttons;
    for (int i = 0; i < 2; ++i) {
        buttons.push_back(Square(1 + i, R"({"type": "Button"})")->GetComponent<engine::Button>());
    }
    const auto blocker = Square(3, R"({"type": "UIEventBlocker"})")->GetComponent<UIEventBlocker>();
    // Only the lower button is in the list, so the upper one, though nearer to the pointer, has to
    // count as missed.
    blocker->FocusedGameObjects.push_back(&buttons[0]->GetNode());
    std::string heard;
    // A node other than the expected one is written with a question mark, so a wrong target shows
    // up in the string.
    blocker->Hitted.Add(
        [&](engine::Handle<engine::Node> node) { heard += node == &buttons[0]->GetNode() ? "h0 " : "h? "; });
    blocker->Missed.Add(
        [&](engine::Handle<engine::Node> node) { heard += node == &buttons[1]->GetNode() ? "m1 " : "m? "; });
    int clicks[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        // The index is captured by value, as the loop variable no longer exists when a click
        // arrives; the counters are captured by reference.
        buttons[static_cast<std::size_t>(i)]->Clicked().Add([&clicks, i] { ++clicks[i]; });
    }
    support::Press(*blocker);
    // Nodes are visited from the top down: the button in layer 2 is reported first, then the one
    // in layer 1.
    EXPECT_EQ(heard, "m1 h0 ");
    support::Release(*blocker);
    // The release, then the click as a submit and as a click.
    EXPECT_EQ(heard, "m1 h0 m1 h0 m1 h0 m1 h0 ");
    // The passed submit and the passed click each count as a click of the button. Press and
    // release alone do not.
    EXPECT_EQ(clicks[0], 2);
    EXPECT_EQ(clicks[1], 0);
}

TEST_F(Popups, ABlockingListenerKeepsDragsAndCallsEveryBinding) {
    const auto target = Square(1);
    SetGlobal("target", target);
    RunLua(R"(
        heard = {}
        local listener = BlockEventListener.Get(target)
        listener:BindPointerClick(function(position, delta) heard[#heard + 1] = "a" .. math.floor(position.x) end)
        listener:BindPointerClick(function() heard[#heard + 1] = "b" end)
        listener:BindPointerDown(function() heard[#heard + 1] = "down" end))");
    support::Click(*target);
    // The press comes before the click, and functions bound to one event run in the order they
    // were bound. The middle of the square is at x 640.
    EXPECT_EQ(Eval<std::string>("table.concat(heard, ' ')"), "down a640 b");
    EXPECT_EQ(engine::EventSystem::Current()->Selected().Get(), target.Get());

    // A function assigned to a field replaces its chain, and gets the event itself.
    RunLua(R"(
        heard = {}
        local listener = NonBlockEventListener.Get(target)
        assert(listener.onClick == nil)
        listener.onClick = function(event) heard[#heard + 1] = "n" .. math.floor(event.Position.x) end
        assert(listener.onClick ~= nil)
        BlockEventListener.Get(target).onPointerDown = nil)");
    // The bound functions look up heard at each call, so they write into the new table. Setting
    // onPointerDown to nil has emptied that chain, hence no down in the result. The non-blocking
    // listener on the same node is heard last.
    support::Click(*target);
    EXPECT_EQ(Eval<std::string>("table.concat(heard, ' ')"), "a640 b n640");
}

// Each binding joins its own event's chain and hands the script the position and the delta.
TEST_F(Popups, EveryBindingOfTheBlockingListenerHearsOnlyItsOwnEvent) {
    const auto target = Square(1);
    SetGlobal("target", target);
    RunLua(R"(
        heard = {}
        local listener = BlockEventListener.Get(target)
        for _, name in ipairs({"PointerClick", "PointerDown", "PointerUp", "PointerEnter", "PointerExit",
                               "BeginDrag", "Drag", "EndDrag"}) do
            listener["Bind" .. name](listener, function(position, delta)
                heard[#heard + 1] = name .. " " .. position.x .. "," .. delta.y
            end)
        end)");
    // The square was made with an image only; the Get call in the script has put the listener on
    // it.
    const auto listener = target->GetComponent<BlockEventListener>();
    engine::EventData event;
    // Only position.x and delta.y are set, and those are what the script prints. With the two
    // swapped it would print 0,0 instead of 12,3.
    event.position = {12, 0};
    event.delta = {0, 3};
    const std::pair<std::string_view, void (BlockEventListener::*)(engine::EventData&)> handlers[] = {
        {"PointerClick", &BlockEventListener::OnPointerClick},
        {"PointerDown", &BlockEventListener::OnPointerDown},
        {"PointerUp", &BlockEventListener::OnPointerUp},
        {"PointerEnter", &BlockEventListener::OnPointerEnter},
        {"PointerExit", &BlockEventListener::OnPointerExit},
        {"BeginDrag", &BlockEventListener::OnBeginDrag},
        {"Drag", &BlockEventListener::OnDrag},
        {"EndDrag", &BlockEventListener::OnEndDrag}};
    for (const auto& [name, handler] : handlers) {
        // Emptied for each handler, so an event that also ran another chain would leave a second
        // entry.
        RunLua("heard = {}");
        ((*listener).*handler)(event);
        EXPECT_EQ(Eval<std::string>("table.concat(heard, ';')"), std::string(name) + " 12,3");
    }
}

TEST_F(Popups, ADragStartedOnANonBlockingListenerStillScrollsTheViewAroundIt) {
    // The same drag is tried with both listeners. The item covers the view, so the listener gets
    // the pointer first and its kind decides whether the view scrolls.
    for (const std::string listener : {"NonBlockEventListener", "BlockEventListener"}) {
        const auto scroll =
            support::Instantiate(R"({"transform": {"type": "RectTransform", "sizeDelta": [200, 200]},
            "components": [{"type": "Image"}, {"type": "ScrollRect", "content": "#content"}],
            "children": [{"name": "Content", "id": "content",
                          "transform": {"type": "RectTransform", "sizeDelta": [200, 800]},
                          "children": [{"name": "Item", "transform": {"type": "RectTransform", "sizeDelta": [200, 800]},
                                        "components": [{"type": "Image"}, {"type": ")" +
                                     listener + R"("}]}]}]})",
                                 &Layer(2));
        const engine::Handle<engine::Node> content = scroll->FindChild("Content");
        const float before = Anchored(*content).y;
        // The content is 800 high in a view of 200, which leaves room to move. The 60 pixels of
        // the drag are checked only as more than 20 units of movement.
        const engine::Vector2 middle = support::Spot(*scroll).pixel;
        support::Drag(middle, middle + engine::Vector2(0, 60));
        support::RunFrames(2);
        if (listener == "NonBlockEventListener") {
            EXPECT_GT(Anchored(*content).y, before + 20) << listener;
        } else {
            EXPECT_EQ(Anchored(*content).y, before) << listener;
        }
        // Both rounds build their view in the same place, so the first has to be gone before the
        // second one is dragged.
        engine::DestroyNow(scroll);
    }
}

TEST_F(Popups, AChainReadBackRunsItAndCannotBeMadeToRunItselfForEver) {
    const auto target = Square(1);
    SetGlobal("target", target);
    // block and same are globals on purpose: the later script and the checks use them, and locals
    // would end with this script.
    RunLua(R"(
        heard = {}
        block = BlockEventListener.Get(target)
        block:BindPointerClick(function() heard[#heard + 1] = "a" end)
        block:BindPointerClick(function() heard[#heard + 1] = "b" end)
        block.onClick = block.onClick
        local other = NonBlockEventListener.Get(target)
        local own = function() heard[#heard + 1] = "n" end
        other.onClick = own
        same = other.onClick == own)");
    support::Click(*target);
    // Reading the chain of two and assigning it back must neither lose nor double an entry. A
    // single script function reads back as that same function.
    EXPECT_EQ(Eval<std::string>("table.concat(heard, ' ')"), "a b n");
    EXPECT_TRUE(Eval<bool>("same"));

    // Each chain runs the other one; the round ends where it began.
    RunLua(R"(
        heard = {}
        local other = NonBlockEventListener.Get(target)
        other.onClick = block.onClick
        other:BindPointerClick(function() heard[#heard + 1] = "g" end)
        block.onClick = other.onClick)");
    support::Click(*target);
    // How often the functions run in the loop is left open. The bounds only ask that the click is
    // heard and that the round comes to an end.
    EXPECT_LT(Eval<int>("#heard"), 10);
    EXPECT_GT(Eval<int>("#heard"), 0);
}

}  // namespace
}  // namespace CSGUI
