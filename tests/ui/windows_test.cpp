/*
 * Opens windows from bundles and templates and follows them through binding, showing, hiding,
 * turning and closing. In the first group a Lua table is bound to the window and counts the calls
 * it receives, while C++ checks position, state and lifetime; loads answer through callbacks that
 * scripts store in UIManager. The second group drives the window base directly from C++ and checks
 * how Show, Close, DoShowAnimation and CancelKillSelf override one another during an exit. Hiding
 * and closing take time, so most tests step the clock with RunFor, and a window handle that reads
 * false means the window is destroyed.
 */
#include <nlohmann/json.hpp>

#include "core/timing/timer_component.h"
#include "engine/base/bytes.h"
#include "engine/base/time.h"
#include "engine/behavior/behavior_tree.h"
#include "engine/behavior/tree_asset.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text.h"
#include "engine/render/shading/picture.h"
#include "engine/render/shading/texture.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/types/authored.h"
#include "support/engine/log_capture.h"
#include "support/engine/pointer.h"
#include "ui/core/transitions.h"
#include "ui/script/device_auto_fit.h"
#include "ui/script/reelkit_lua.h"
#include "ui/script/ui_manager.h"
#include "ui/script/window_lua.h"
#include "ui_fixture.h"

namespace CSGUI {
namespace {

using support::Arrival;

/// A window of layer 3 with an entry that grows it, and a button wired to the table's "OnOk".
constexpr const char* kBag = R"({"name": "Bag", "id": "self",
    "transform": {"type": "RectTransform", "sizeDelta": [400, 300]},
    "components": [{"type": "Image"}, {"type": "TweenUITransition", "EntryTweenType": "eScale",
                    "EntryTweenValue": [0.5, 0.5, 1]},
        {"type": "CSGUIWindowLua", "CanvasIndex": 3, "TweenUITransitionList": ["#self@TweenUITransition"],
         "ChildTransformArray": ["#ok"]}],
    "children": [{"name": "Ok", "id": "ok", "transform": {"sizeDelta": [100, 50]},
        "components": [{"type": "Image"}, {"type": "Button",
            "onClick": [{"target": "#self@CSGUIWindowLua", "method": "CallLuaFunction", "argument": "OnOk"}]}]}]})";

// The counters let the tests ask how often each event arrived. OnOk also asserts that it is called
// with the bound table as self, which a call by bare function name would break.
constexpr const char* kBagTable = R"(
    bag = {starts = 0, enables = 0, disables = 0, oks = 0}
    function bag:Start() self.starts = self.starts + 1 end
    function bag:OnEnable() self.enables = self.enables + 1 end
    function bag:OnDisable() self.disables = self.disables + 1 end
    function bag:OnOk() assert(self == bag); self.oks = self.oks + 1 end
)";

class Windows : public UiFixture {
protected:
    /// Loads the bag from its bundle and binds it, all from the scripts.
    engine::Handle<CSGUIWindowLua> OpenBag() {
        // The bundle is warm, so LoadWindow calls back before it returns and the global window can
        // be read right after the script.
        AddBundle("ui/bag.ab", {{"bag.template", kBag}}, Arrival::Warm);
        RunLua(kBagTable);
        // The callback has to be stored before LoadWindow, because it runs inside that call. A
        // layer of -1 leaves the choice to the template, whose CanvasIndex is 3. BindWindow comes
        // before SetupMonoEvent, so the events find a table to go to.
        RunLua(R"(
            UIManager.sOnCSGUIWindowLuaLoaded = function(key, prefab, bundle)
                window = UIManager.CreateWindow(prefab, -1, bundle)
                CS.BindWindow(window, bag)
                window:SetupMonoEvent(true, false, true, true)
            end
            code = UIManager.LoadWindow("bag", "ui/bag.ab", "", false, false))");
        return Eval<engine::Handle<CSGUIWindowLua>>("window");
    }

    int Count(std::string_view field) { return Eval<int>("bag." + std::string(field)); }
};

TEST_F(Windows, AScriptOpensABoundWindowOnItsLayer) {
    const auto window = OpenBag();
    // LoadWindow answers 1 when the load goes ahead from local files; the download test below gets
    // -1 and 0.
    EXPECT_EQ(Eval<int>("code"), 1);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetNode().Parent().Get(), &Layer(3));
    EXPECT_EQ(window->assetBundleName, "ui/bag.ab");
    // The corners start at the lower left and go round, so index 2 is the upper right one.
    // GetWorldPosCC is compared with its x and y and a z of 0, whereas GetWorldPosLB is compared
    // with the whole corner 0.
    const engine::Vector3 top_right = engine::RectTransform::Of(window->GetNode())->WorldCorners()[2];
    EXPECT_EQ(window->GetWorldPosCC(), engine::Vector3(top_right.x, top_right.y, 0));
    EXPECT_EQ(window->GetWorldPosLB(), engine::RectTransform::Of(window->GetNode())->WorldCorners()[0]);
    support::RunFrames(2);
    EXPECT_EQ(Count("starts"), 1);
    // The window was enabled before the table was bound.
    EXPECT_EQ(Count("enables"), 0);

    // The click passes through the button's onClick entry in the template to CallLuaFunction with
    // "OnOk", and from there into the table.
    support::Click(*window->GetNode().FindChild("Ok"));
    EXPECT_EQ(Count("oks"), 1);

    // With the table bound, one switch off and on gives exactly one OnDisable and one OnEnable.
    window->SetActive(false);
    window->SetActive(true);
    EXPECT_EQ(Count("disables"), 1);
    EXPECT_EQ(Count("enables"), 1);
}

TEST_F(Windows, HidingMovesTheWindowAwayAfterItsExitInRealTime) {
    const auto window = OpenBag();
    support::RunFrames(2);
    const engine::Vector3 start = window->GetTransform().LocalPosition();
    // At half the time scale the window has not moved after 1.5 s and has moved after 2.1 s in
    // total. At full scale 1.2 s are enough, as the next test shows.
    engine::Time::SetScale(0.5f);
    window->SetVisible(false);
    // A window that is on its way out no longer takes clicks, although it still stands in its
    // place.
    support::Click(*window->GetNode().FindChild("Ok"));
    EXPECT_EQ(Count("oks"), 0);
    support::RunFor(1.5);
    EXPECT_EQ(window->GetTransform().LocalPosition(), start);
    support::RunFor(0.6);
    // Hiding shifts the window by 10000 along x and keeps its node active, which is why OnDisable
    // has not been called.
    EXPECT_EQ(window->GetTransform().LocalPosition().x, start.x + 10000);
    EXPECT_EQ(Count("disables"), 0);

    // Showing undoes the shift exactly and turns the raycasts back on, which the click during the
    // exit had found blocked.
    window->SetVisible(true);
    EXPECT_EQ(window->GetTransform().LocalPosition(), start);
    EXPECT_TRUE(window->GetNode().GetComponent<engine::CanvasGroup>()->BlocksRaycasts());

    // Hear returns a reference to a counter that keeps rising as events arrive, so it has to be
    // requested before the close.
    int& destroyed = Hear(GameCore::GlobalEventType::EVT_UI_WINDOW_DESTROY);
    // Without a kill time the close does not wait for an exit, and two frames are enough for the
    // event.
    window->WindowKillTime = 0;
    window->Close();
    support::RunFrames(2);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(Windows, AHideIsMadeOnceCanBeCalledOffAndKeepsTheTemplatesRaycastSetting) {
    const auto window = OpenBag();
    // The group refuses raycasts before the first hide. Showing the window later must restore this
    // setting, not simply switch raycasts on.
    window->GetNode().AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    support::RunFrames();
    const float x = window->GetTransform().LocalPosition().x;
    window->SetVisible(false);
    support::RunFor(0.5);
    // The second request comes 0.5 s into the first and must not restart the wait: 0.5 + 0.7 = 1.2
    // s is enough for the move. The window is also shifted once, by 10000, not by 20000.
    window->SetVisible(false);
    support::RunFor(0.7);
    EXPECT_EQ(window->GetTransform().LocalPosition().x, x + 10000);
    window->SetVisible(true);
    EXPECT_EQ(window->GetTransform().LocalPosition().x, x);
    EXPECT_FALSE(window->GetNode().GetComponent<engine::CanvasGroup>()->BlocksRaycasts());

    // Shown again before its exit is over, it never moves.
    window->SetVisible(false);
    support::RunFor(0.5);
    // Showing calls off the pending hide, so the state is eShow and the full second that follows
    // brings no shift.
    window->SetVisible(true);
    EXPECT_FALSE(window->IsKilling());
    support::RunFor(1);
    EXPECT_EQ(window->GetTransform().LocalPosition().x, x);
    EXPECT_EQ(window->GetWindowAnimationState(), static_cast<int>(WindowBehaviorState::eShow));
}

TEST_F(Windows, CallsWaitForTheTableAndStopDuringAClose) {
    const auto window = OpenBag();
    // OnEvent is added to the table after the binding, so the window has to find functions that
    // were not there when it was bound.
    RunLua("function bag:OnEvent(x) self.event = x end");
    window->CallLuaEvent(5);
    EXPECT_EQ(Eval<int>("bag.event"), 5);
    // The window still exists while its exit runs, but calls no longer reach the table: the event
    // stays at 5.
    window->Close();
    window->CallLuaEvent(6);
    EXPECT_EQ(Eval<int>("bag.event"), 5);

    // An unbound window sends nothing when it goes.
    int& destroyed = Hear(GameCore::GlobalEventType::EVT_UI_WINDOW_DESTROY);
    // This window is created without BindWindow. A bound window raised the event once in the
    // hiding test; here the count has to stay at 0.
    const auto other = UIManager::CreateWindow(support::MakeTemplate(kBag)->Root(), 0, "ui/bag.ab");
    engine::DestroyNow(&other->GetNode());
    support::RunFrames();
    EXPECT_EQ(destroyed, 0);
}

TEST_F(Windows, ATableMayLetGoOfItsWindowInsideACall) {
    const auto window = OpenBag();
    // OnEvent lets go of its own table and binds another while it is still running. The window
    // must not drop what the running call needs, or the last statement could not write to bag.
    RunLua(R"(
        other = {}
        function other:OnOk() self.heard = true end
        function bag:OnEvent() window:UnBindLua(); CS.BindWindow(window, other); self.left = true end)");
    window->CallLuaEvent(1);
    EXPECT_TRUE(Eval<bool>("bag.left"));
    // From here on calls go to the new table, and the old one hears nothing more.
    window->CallLuaFunction("OnOk");
    EXPECT_TRUE(Eval<bool>("other.heard"));
    EXPECT_EQ(Count("oks"), 0);
}

TEST_F(Windows, DestroyingDuringAHideWaitsForIt) {
    const auto window = OpenBag();
    support::RunFrames();
    const float x = window->GetTransform().LocalPosition().x;
    window->SetVisible(false);
    // DestroySelf during a hide does not destroy at once. The handle stays valid and the window
    // stays in place until the hide's wait is over, and then it is destroyed instead of moved.
    window->DestroySelf();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetTransform().LocalPosition().x, x);
    support::RunFor(1.1);
    EXPECT_FALSE(window);
}

TEST_F(Windows, ScriptErrorsReachTheScriptAndChangeNothing) {
    const auto window = OpenBag();
    SetGlobal("w", window);
    // The message has to name the bad value, so that whoever wrote the script can find it.
    EXPECT_THAT(ErrorOf("w:UITransitionStart(4)"), testing::HasSubstr("4"));
    // BindWindow needs a window and a table and nothing else: a missing table, a nil window and a
    // surplus argument each raise.
    EXPECT_FALSE(ErrorOf("CS.BindWindow(w)").empty());
    EXPECT_FALSE(ErrorOf("CS.BindWindow(nil, {})").empty());
    EXPECT_FALSE(ErrorOf("CS.BindWindow(w, {}, 1)").empty());
    EXPECT_FALSE(ErrorOf("CSGUIManager.Instance:ShowWindow('x', true)").empty());
    // The script still holds w after the node is gone, and a call through it must become a script
    // error.
    engine::DestroyNow(&window->GetNode());
    EXPECT_FALSE(ErrorOf("w:Show()").empty());
}

TEST_F(Windows, PartsAndSpritesByIndexRaiseForWhatIsNotThereAndChangeNothing) {
    // The three slots stand for the cases that matter: 0 has an image, 1 is a node without one,
    // and 2 is empty.
    const auto window = support::Instantiate(R"({"transform": {"type": "RectTransform"},
        "components": [{"type": "CSGUIWindowLua", "ChildTransformArray": ["#icon", "#plain", null]}],
        "children": [{"name": "Icon", "id": "icon", "components": [{"type": "Image"}]},
                     {"name": "Plain", "id": "plain", "transform": {"type": "RectTransform"}}]})",
                                             &Layer(3))
                            ->GetComponent<CSGUIWindowLua>();
    const auto sprite = engine::MakeShared<engine::Sprite>(
        engine::MakeShared<engine::ImageTexture>(engine::Picture::Filled(4, 4, {255, 255, 255, 255})));
    // One entry makes 0 the single valid sprite index, so 1 and -1 below are both out of range.
    window->SpritePrefabArray = {sprite};
    const auto image = window->GetNode().FindChild("Icon")->GetComponent<engine::Image>();
    SetGlobal("w", window);

    // A valid call comes first to prove that the method works with these parts. Its result is then
    // cleared, so that any change made by the failing calls can be seen.
    RunLua("w:SetChildSpriteByPrefabIndex(0, 0, false)");
    EXPECT_EQ(image->OverrideSprite().get(), sprite.get());
    image->SetOverrideSprite(nullptr);
    for (const char* call :
         {"w:SetChildSpriteByPrefabIndex(0, 1, false)", "w:SetChildSpriteByPrefabIndex(1, 0, false)",
          "w:SetChildImageSprite(1, 0, false)", "w:SetChildSpriteRenderByIndex(0, 0)",
          "w:SetChildSpriteRenderByIndex(0, -1)", "w:SetChildSpriteAnimationPrefabIndex(3, 0, true)",
          "w:SetChildAnimator(0, 1)", "w:SetChildListDataProp(0, {}, 0)"}) {
        EXPECT_FALSE(ErrorOf(call).empty()) << call;
    }
    // Neither the override nor the plain sprite may be set, since the two are written by different
    // methods.
    EXPECT_FALSE(image->OverrideSprite());
    EXPECT_FALSE(image->GetSprite());

    // These look for what they need and do nothing without it.
    for (const char* call :
         {"w:SetChildImageSprite(0, 5, false)", "w:SetChildImageSprite(2, 0, false)",
          "w:SetChildSpriteAnimationPrefabIndex(1, 7, true)", "w:StopChildSpriteAnimation(0)",
          "assert(w:GetPrefabSprite(1) == nil and w:GetPrefabTransform(0) == nil)"}) {
        // SetChildImageSprite tolerates a sprite index past the end and an empty slot, yet it
        // raised above for slot 1, where a node exists but has no image.
        EXPECT_EQ(ErrorOf(call), "") << call;
    }
    // This method writes the image's own sprite, while SetChildSpriteByPrefabIndex writes the
    // override.
    RunLua("w:SetChildImageSprite(0, 0, false)");
    EXPECT_EQ(image->GetSprite().get(), sprite.get());
}

TEST_F(Windows, TheSpriteLoaderTakesTheScriptsWholeArgumentLists) {
    const auto window = OpenBag();
    // The string carries raw PNG bytes, so its length counts and it must not be treated as text
    // that ends at a zero.
    const std::string png(engine::AsText(engine::Picture::Filled(2, 2, {}).ToPng()));
    AddBundle("icons.ab", {{"sheet.sprite", R"({"sprites": {"a": {}, "b": {}}})"}, {"sheet.png", png}},
              Arrival::Warm);
    SetGlobal("w", window);
    // The same method takes seven arguments here and five further down. Both calls have to work,
    // as scripts use both forms.
    RunLua(R"(w.spriteLoader:LoadSpriteAsset(w:GetImage("Ok"), "icons.ab", "a", false, true, true, true))");
    const auto image = window->GetNode().FindChild("Ok")->GetComponent<engine::Image>();
    ASSERT_TRUE(image->OverrideSprite());
    EXPECT_EQ(image->OverrideSprite()->Name(), "a");
    RunLua(R"(w.spriteLoader:LoadSpriteAsset(w:GetImage("Ok"), "icons.ab", "b", false, true))");
    EXPECT_EQ(image->OverrideSprite()->Name(), "b");
    EXPECT_EQ(ErrorOf(R"(w.spriteLoader:LoadIconAsset(w:GetImage("Ok"), "", true, true, true, true))"), "");
}

// A script that lets go of an image's icon before it arrives leaves the image as it was.
TEST_F(Windows, AnIconLetGoBeforeItArrivesNeverReachesTheImage) {
    const auto window = OpenBag();
    const std::string png(engine::AsText(engine::Picture::Filled(2, 2, {}).ToPng()));
    // A late bundle stays out until Deliver is called, which leaves time to let go of the icon
    // while its load is pending.
    AddBundle("late.ab", {{"sheet.sprite", R"({"sprites": {"a": {}}})"}, {"sheet.png", png}}, Arrival::Late);
    SetGlobal("w", window);
    RunLua(R"(
        w.spriteLoader:LoadSpriteAsset(w:GetImage("Ok"), "late.ab", "a", false, false)
        w.spriteLoader:UnloadAssetRef(w:GetImage("Ok")))");
    // The bundle does arrive and everything settles, so an empty override proves that the request
    // was dropped, not that it was still waiting.
    Deliver("late.ab");
    Settle();
    const auto image = window->GetNode().FindChild("Ok")->GetComponent<engine::Image>();
    EXPECT_FALSE(image->OverrideSprite());
    // Letting go ends one request, not the image's use of the loader: a new load for the same
    // image still succeeds.
    RunLua(R"(w.spriteLoader:LoadSpriteAsset(w:GetImage("Ok"), "late.ab", "a", false, false))");
    Settle();
    ASSERT_TRUE(image->OverrideSprite());
    EXPECT_EQ(image->OverrideSprite()->Name(), "a");
}

TEST_F(Windows, AVisibleWindowFitsItselfWhenTheScreenTurns) {
    // The layout name selects the "wide" entry of the configuration, and the outer key equals the
    // bundle path that OpenBag passes to CreateWindow.
    CSGUIDeviceAutoFit::s_CurrentDeviceLayoutName = "wide";
    CSGUIDeviceAutoFit::ReadConfig(R"({"ui/bag.ab": {"resolutions": {"wide": {"resolutionInfo": {
        "anchorMin": {"x": 0.5, "y": 0.5}, "anchorMax": {"x": 0.5, "y": 0.5}, "pivot": {"x": 0.5, "y": 0.5},
        "anchoredPosition": {"x": 10, "y": 0}, "sizeDelta": {"x": 400, "y": 300},
        "localScale": {"x": 1, "y": 1, "z": 1}, "direction": 1, "offsetForBang": {"x": 44, "y": 0}}}}}})");
    // The orientation is set before the window opens, so opening alone has to apply it. With
    // direction 1 the offset of 44 counts in LandscapeLeft, giving 10 + 44 = 54; in LandscapeRight
    // the position stays at 10.
    CSGUIDeviceAutoFit::SetLandscape(engine::ScreenOrientation::LandscapeLeft);
    const auto window = OpenBag();
    EXPECT_EQ(Anchored(window->GetNode()), engine::Vector2(54, 0));
    CSGUIDeviceAutoFit::SetLandscape(engine::ScreenOrientation::LandscapeRight);
    EXPECT_EQ(Anchored(window->GetNode()), engine::Vector2(10, 0));

    // With no kill time the hide moves the window at once, so no time has to pass before the next
    // check.
    window->WindowKillTime = 0;
    window->SetVisible(false);
    // A hidden window ignores the turn: it stays at 10 + 10000, not 54 + 10000. The new
    // orientation is applied when it is shown again.
    CSGUIDeviceAutoFit::SetLandscape(engine::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Anchored(window->GetNode()), engine::Vector2(10 + 10000, 0));
    window->SetVisible(true);
    EXPECT_EQ(Anchored(window->GetNode()), engine::Vector2(54, 0));
}

TEST_F(Windows, EveryLoadReportsToTheCallbackStoredWhenItBeganAndTouchesWaitMeanwhile) {
    // The mask starts inactive, so finding it active below can only come from the pending loads.
    const engine::Handle<engine::Node> mask = engine::Node::Create("TouchMask", &Layer(10));
    mask->SetActive(false);
    m_manager->WndTouchMask = &mask->GetTransform();
    AddBundle("ui/cold.ab", {{"cold.template", kBag}}, Arrival::Cold);
    // Each note records the kind of callback, the key, the bundle and whether a prefab came along.
    // The load of "a" starts under "first", and the callback is replaced before the bundle
    // arrives, so a load that looked the callback up on arrival would report "second". The other
    // three show that each way of loading has a callback of its own, and "d" brings one as an
    // argument.
    RunLua(R"(
        heard = {}
        local function note(kind) return function(key, prefab, bundle)
            heard[#heard + 1] = kind .. " " .. key .. " " .. bundle .. " " .. tostring(prefab ~= nil)
        end end
        UIManager.sOnCSGUIWindowLuaLoaded = note("first")
        code = UIManager.LoadWindow("a", "ui/cold.ab", "", false, false)
        UIManager.sOnCSGUIWindowLuaLoaded = note("second")
        UIManager.sOnCSGUIPreloadWindowLuaLoaded = note("preload")
        UIManager.sOnGameObjectLoaded = note("object")
        UIManager.PreLoadWindow("b", "ui/cold.ab", "", false, false)
        UIManager.LoadGameObject("c", "ui/cold.ab", "", false, false)
        UIManager.LoadWindowGeneric("d", "ui/cold.ab", "", false, false, note("own")))");
    EXPECT_EQ(Eval<int>("code"), 1);
    EXPECT_EQ(Eval<int>("#heard"), 0);
    EXPECT_TRUE(mask->ActiveSelf());
    Settle();
    // Sorting keeps the order of arrival out of the comparison.
    RunLua("table.sort(heard)");
    EXPECT_EQ(Eval<std::string>("table.concat(heard, ', ')"),
              "first a ui/cold.ab true, object c ui/cold.ab true, own d ui/cold.ab true, "
              "preload b ui/cold.ab true");
    // The mask goes away once the loads are done, or the screen would stay blocked.
    EXPECT_FALSE(mask->ActiveSelf());
}

TEST_F(Windows, ADownloadThatIsNotAllowedLoadsNothing) {
    Updater().Publish("ui/far.ab", {{"far.template", kBag}});
    // The two calls differ in their last argument, which permits a download. Without it the answer
    // is -1 and nothing is queued; with it the answer is 0, and the callback has to wait for the
    // file.
    RunLua(R"(
        heard = 0
        UIManager.sOnCSGUIWindowLuaLoaded = function() heard = heard + 1 end
        refused = UIManager.LoadWindow("far", "ui/far.ab", "", false, false)
        allowed = UIManager.LoadWindow("far", "ui/far.ab", "", false, true))");
    EXPECT_EQ(Eval<int>("refused"), -1);
    EXPECT_EQ(Eval<int>("allowed"), 0);
    // One note after the download shows that the refused call did not tag along with the allowed
    // one.
    Updater().FinishDownload("ui/far.ab");
    Settle();
    EXPECT_EQ(Eval<int>("heard"), 1);
}

TEST_F(Windows, ScriptsRunAWindowsTimersTreesAndChildWindows) {
    const engine::Handle<CSGUIWindowLua> window = OpenBag();
    ASSERT_TRUE(window);
    engine::Node& node = window->GetNode();
    // Stopping has to work before any timer was started, and must not add a component just to find
    // it empty.
    RunLua("window:StopAllTimers(); window:StopTimer(1)");
    EXPECT_FALSE(node.GetComponent<GameCore::TimerComponent>()) << "stopping makes no timer";

    // Two equal timers start together and one is stopped through the number that StartTimer
    // returned. The other has to go on: with a step of 0.5 s it ticks at 0.5 and 1.0 within the
    // 1.1 s. The second argument of 0 therefore does not limit it to one tick.
    RunLua(R"(
        ticks, kept = 0, 0
        local first = window:StartTimer(0.5, 0, function() ticks = ticks + 1 end)
        window:StartTimer(0.5, 0, function() kept = kept + 1 end)
        window:StopTimer(first))");
    support::RunFor(1.1);
    EXPECT_EQ(Eval<int>("ticks"), 0);
    EXPECT_EQ(Eval<int>("kept"), 2);
    RunLua("window:StopAllTimers()");
    support::RunFor(1.1);
    EXPECT_EQ(Eval<int>("kept"), 2);

    const auto asset = engine::BehaviorTreeAsset::Read(
        engine::Authored(nlohmann::json::parse(R"({"root": {"task": "Idle"}})"), "idle.tree"), "idle");
    std::vector<engine::Handle<engine::BehaviorTree>> trees;
    for (const int group : {3, 4}) {
        trees.push_back(node.AddComponent<engine::BehaviorTree>());
        trees.back()->SetTreeAsset(asset);
        trees.back()->SetGroup(group);
        // Both trees are stopped first, so a running one can only have been started by the script.
        trees.back()->Stop();
    }
    RunLua("window:StartBehaviorTree(3)");
    EXPECT_TRUE(trees[0]->IsRunning());
    EXPECT_FALSE(trees[1]->IsRunning()) << "another group";
    // With true as the second argument the tree is paused rather than ended, and
    // RestartBehaviorTree sets it running again.
    RunLua("window:DisableBehaviorTree(3, true)");
    EXPECT_TRUE(trees[0]->IsPaused());
    RunLua("window:RestartBehaviorTree(3)");
    EXPECT_TRUE(trees[0]->IsRunning());

    // An index of -1 answers the window itself. Children count from 0, and a child without a
    // window component gives nil until one is added to Ok.
    EXPECT_TRUE(Eval<bool>("window:GetChildWindowLua(-1) == window"));
    EXPECT_TRUE(Eval<bool>("window:GetChildWindowLua(0) == nil"));
    SetGlobal("inner", node.FindChild("Ok")->AddComponent<CSGUIWindowLua>());
    EXPECT_TRUE(Eval<bool>("window:GetChildWindowLua(0) == inner"));
    EXPECT_EQ(Eval<std::string>("CSGUIWindowBase.CSGUIClickEvent('Bag', 'Sort')"), "Bag@Sort_Click");
}

TEST_F(Windows, AWindowIsFoundByItsLookupIdUntilItGoesAndAListWindowHasNone) {
    const engine::Handle<CSGUIWindowLua> first =
        support::Instantiate(R"({"components": [{"type": "CSGUIWindowLua"}]})", &Layer(1))
            ->GetComponent<CSGUIWindowLua>();
    const engine::Handle<CSGUIWindowLua> second =
        support::Instantiate(R"({"components": [{"type": "CSGUIWindowLua"}]})", &Layer(1))
            ->GetComponent<CSGUIWindowLua>();
    const int id = first->objectLookupID();
    EXPECT_GT(id, 0);
    // Ids are positive and rise with each new window, so 0 is free to mean that there is none.
    EXPECT_GT(second->objectLookupID(), id);
    EXPECT_EQ(CSGUIWindowLua::GetObject(id).Get(), first.Get());
    SetGlobal("second", second);
    EXPECT_EQ(Eval<int>("second.objectLookupID"), second->objectLookupID());

    // The id must stop resolving with its window, or a script that kept the number would reach a
    // destroyed object.
    engine::DestroyNow(&first->GetNode());
    EXPECT_FALSE(CSGUIWindowLua::GetObject(id));
    EXPECT_FALSE(CSGUIWindowLua::GetObject(0));

    // A list window reports 0, the same value for which GetObject finds nothing.
    const auto list = support::Instantiate(R"({"components": [{"type": "ReelkitLua"}]})", &Layer(1))
                          ->GetComponent<ReelkitLua>();
    EXPECT_EQ(list->objectLookupID(), 0);
}

/// The window base alone, whose close the scripts cannot reach while it is pending.
class WindowBase : public UiFixture {
protected:
    // The template has both an entry and an exit, so Show and Close each start an animation and
    // the tests can step in between them.
    WindowBase() {
        m_window = support::Instantiate(R"({"name": "Win", "id": "self",
            "transform": {"type": "RectTransform"},
            "components": [{"type": "TweenUITransition", "EntryTweenType": "eScale",
                            "EntryTweenValue": [0.5, 0.5, 1], "ExitTweenType": "eScale"},
                {"type": "CSGUIWindowBase", "TweenUITransitionList": ["#self@TweenUITransition"]}]})",
                                        &Layer(1))
                       ->GetComponent<CSGUIWindowBase>();
    }

    engine::Vector3 Scale() const { return m_window->GetTransform().LocalScale(); }

    engine::Handle<CSGUIWindowBase> m_window;
};

TEST_F(WindowBase, ShowingTwicePlaysTheEntryOnce) {
    m_window->Show();
    support::RunFor(0.3);
    // A second Show that restarted the entry would put the scale back to 0.5. It has to be larger
    // right afterwards, and 0.6 s after the first Show the entry is complete.
    m_window->Show();
    EXPECT_GT(Scale().x, 0.5f);
    support::RunFor(0.3);
    EXPECT_EQ(Scale(), engine::Vector3(1));
}

TEST_F(WindowBase, ShowingDuringTheExitKeepsTheWindow) {
    m_window->Show();
    m_window->Close();
    EXPECT_TRUE(m_window->IsKilling());
    // While an exit is running, a further Close is an error and does not queue up or restart the
    // wait.
    EXPECT_ANY_THROW(m_window->Close());
    // Show calls the exit off completely: the flags are reset, and after 1.2 s, longer than the
    // exit takes, the window is still there.
    m_window->Show();
    EXPECT_FALSE(m_window->IsKilling());
    EXPECT_EQ(m_window->CloseState(), WindowCloseFlag::eNone);
    support::RunFor(1.2);
    ASSERT_TRUE(m_window);

    // A cancelled exit no longer stands in the way of the next.
    m_window->Close();
    support::RunFor(1.2);
    EXPECT_FALSE(m_window);
}

TEST_F(WindowBase, AnExitThatCameToNothingLetsTheNextCloseRun) {
    m_window->Show();
    m_window->Close();
    // Unlike Show, this starts the show animation without calling off the close. The window
    // survives its exit but still reports that it is closing, and the next Close has to get
    // through in spite of that.
    m_window->DoShowAnimation();
    support::RunFor(1.2);
    ASSERT_TRUE(m_window);
    EXPECT_TRUE(m_window->IsKilling());
    m_window->Close();
    support::RunFor(1.2);
    EXPECT_FALSE(m_window);
}

TEST_F(WindowBase, AShowDuringTheExitLetsAnotherCloseTakeItsPlace) {
    m_window->Show();
    m_window->Close();
    m_window->DoShowAnimation();
    // Here the second Close comes while the first delay is still running. It must take that
    // delay's place, because two delays side by side would leave one behind after a cancel.
    EXPECT_NO_THROW(m_window->Close());
    // Cancelling the second close leaves no first delay behind to close the window.
    m_window->CancelKillSelf();
    support::RunFor(1.2);
    ASSERT_TRUE(m_window);

    // The same sequence without a cancel ends with the window destroyed, so the second Close
    // really carries the exit through.
    m_window->Show();
    m_window->Close();
    m_window->DoShowAnimation();
    m_window->Close();
    support::RunFor(1.2);
    EXPECT_FALSE(m_window);
}

TEST_F(WindowBase, ACancelledCloseLetsTheNextCloseRun) {
    m_window->Show();
    m_window->Close();
    EXPECT_THROW(m_window->Close(), engine::Error);
    // The cancel has to clear both the pending destruction and the state that made the second
    // Close throw.
    m_window->CancelKillSelf();
    support::RunFor(1.2);
    ASSERT_TRUE(m_window);
    m_window->Close();
    support::RunFor(1.2);
    EXPECT_FALSE(m_window);
}

TEST_F(WindowBase, WithoutAnExitTheWindowGoesAtOnce) {
    m_window->WindowKillTime = 0;
    m_window->Close();
    // Without a kill time there is no closing phase, so the flag stays false; the window itself is
    // destroyed by the next frame.
    EXPECT_FALSE(m_window->IsKilling());
    support::RunFrames();
    EXPECT_FALSE(m_window);

    const auto hidden = support::Instantiate(R"({"components": [{"type": "CSGUIWindowBase"}]})", &Layer(1))
                            ->GetComponent<CSGUIWindowBase>();
    // An inactive window closes just as fast although its kill time was left alone, so the close
    // cannot depend on an exit being played.
    hidden->GetNode().SetActive(false);
    hidden->Close();
    support::RunFrames();
    EXPECT_FALSE(hidden);
}

}  // namespace
}  // namespace CSGUI
