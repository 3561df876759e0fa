/*
 * Drives script windows from template to Lua table and back. A test builds a window from JSON,
 * binds a table to it with CS.BindWindow, acts on the controls or sends a request, and then reads
 * the result with Eval or from the scene. Boss windows are opened and closed by id through one
 * shared BossBornUIController, whose closing takes time, so these tests run the clock before they
 * look. Handles are used as probes: one tests false once its node is gone. The remaining tests
 * cover a view with cameras, an on-screen log and the window fields that Lua can write.
 */
#include "engine/canvas/controls/editing/input_field.h"
#include "engine/canvas/controls/scrolling/scroll_rect.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/events/raycaster.h"
#include "engine/canvas/text/text.h"
#include "engine/render/view/camera.h"
#include "support/engine/lua_fields.h"
#include "support/engine/pointer.h"
#include "ui/images/debug_battle_statistics.h"
#include "ui/script/boss_born_ui_controller.h"
#include "ui/script/lua_event_forwarders.h"
#include "ui/script/ui_manager.h"
#include "ui/script/window_lua.h"
#include "ui_fixture.h"

namespace CSGUI {
namespace {

using support::Arrival;

// Tests that ask for "UIOther" must call AddOtherWindow before the first request, because the
// bundle is not added by the fixture itself.
class ScriptWindows : public UiFixture {
protected:
    /// The boss banner's window "UIOther", a script window on canvas 5, in a bundle at hand.
    void AddOtherWindow() {
        // The window name is lower-cased on the way to its bundle and node: "UIOther" is served by
        // uiother.ab and its node for id 1 is called "uiother_1". A mixed-case path here would not
        // follow that pattern.
        AddBundle("ui/windows/bossborn/uiother.ab", {{"uiother.template", R"({"name": "Other",
            "transform": {"type": "RectTransform"},
            "components": [{"type": "CSGUIWindowLua", "CanvasIndex": 5}]})"}},
                  Arrival::Warm);
    }
};

// The path under test is field event, then CSGUILuaEvent on the window's node, then the bound
// table. The input methods arrive in Lua with "Func" added to their names, so
// InputFieldOnValueChange calls InputFieldOnValueChangeFunc.
TEST_F(ScriptWindows, TypedTextReachesTheTableThroughTheForwarder) {
    const auto prefab = support::MakeTemplate(R"({"name": "Login", "id": "self",
        "transform": {"type": "RectTransform", "sizeDelta": [300, 60]},
        "components": [{"type": "CSGUIWindowLua"}, {"type": "CSGUILuaEvent"}, {"type": "CSGUILuaEventGeneric",
                        "functionName_2": "OnSpeed"}],
        "children": [{"name": "Field", "transform": {"type": "RectTransform", "sizeDelta": [300, 60]},
            "components": [{"type": "Image"}, {"type": "InputField", "label": "#label",
                "onValueChanged": [{"target": "#self@CSGUILuaEvent", "method": "InputFieldOnValueChange"}],
                "onEndEdit": [{"target": "#self@CSGUILuaEvent", "method": "InputFieldOnEndEdit"}]}],
            "children": [{"name": "Label", "id": "label", "components": [{"type": "Text"}]}]}]})");
    const auto window = UIManager::CreateWindow(prefab->Root(), 2, "ui/login.ab");
    SetGlobal("window", window);
    // The table has to exist and be bound before any typing, since it is the only place where the
    // events are recorded.
    RunLua(R"(
        login = {typed = {}}
        function login:InputFieldOnValueChangeFunc(text) self.typed[#self.typed + 1] = text end
        function login:InputFieldOnEndEditFunc(text) self.ended = text end
        function login:OnSpeed(speed) self.speed = speed end
        CS.BindWindow(window, login))");
    // The click gives the field the focus that TypeText and PressKey depend on.
    support::Click(*window->GetNode().FindChild("Field"));
    support::TypeText("ab");
    // The change event fires per character with the whole text so far, so typing "ab" records "a"
    // and then "ab", not "a" and "b".
    EXPECT_EQ(Eval<std::string>("table.concat(login.typed, ',')"), "a,ab");
    support::PressKey(engine::Key::Enter);
    EXPECT_EQ(Eval<std::string>("login.ended"), "ab");

    const auto generic = window->GetNode().GetComponent<CSGUILuaEventGeneric>();
    generic->CallLuaFloat<2>(1.5f);
    // Only functionName_2 is set in the template. The call through slot 1 therefore has no Lua
    // function to reach, and the speed must stay at 1.5 instead of turning into 9.
    generic->CallLuaFloat<1>(9);
    EXPECT_EQ(Eval<double>("login.speed"), 1.5);
}

// Here the template wires the events itself, as a prefab would: the slider goes through slot 2 of
// the generic forwarder to OnVolume, and the scroll goes to a Lua method with the same name as the
// forwarder's, without the "Func" that input fields get.
TEST_F(ScriptWindows, WiredSlidersAndScrollsReachTheTableUntilTheWindowCloses) {
    const auto window = support::Instantiate(R"({"name": "Options", "id": "self",
        "transform": {"type": "RectTransform", "sizeDelta": [300, 300]},
        "components": [{"type": "CSGUIWindowLua"}, {"type": "CSGUILuaEvent"},
                       {"type": "CSGUILuaEventGeneric", "functionName_2": "OnVolume"}],
        "children": [
            {"name": "Volume", "transform": {"type": "RectTransform", "sizeDelta": [200, 20]},
             "components": [{"type": "Slider", "onValueChanged": [
                 {"target": "#self@CSGUILuaEventGeneric", "method": "CallLuaFloat_2"}]}]},
            {"name": "Scroll", "transform": {"type": "RectTransform", "sizeDelta": [100, 100]},
             "components": [{"type": "Image"}, {"type": "ScrollRect", "content": "#content", "onValueChanged": [
                 {"target": "#self@CSGUILuaEvent", "method": "ScrollRectOnValueChange"}]}],
             "children": [{"name": "Content", "id": "content",
                           "transform": {"type": "RectTransform", "sizeDelta": [100, 400]}}]}]})",
                                             &Layer(2))
                            ->GetComponent<CSGUIWindowLua>();
    SetGlobal("window", window);
    RunLua(R"(
        options = {volumes = {}, scrolls = 0}
        function options:OnVolume(volume) self.volumes[#self.volumes + 1] = volume end
        function options:ScrollRectOnValueChange(position) self.scrolls = self.scrolls + 1; self.y = position.y end
        CS.BindWindow(window, options))");
    const auto slider = window->GetNode().FindChild("Volume")->GetComponent<engine::Slider>();
    slider->SetValue(0.5f);
    window->GetNode().FindChild("Scroll")->GetComponent<engine::ScrollRect>()->SetNormalizedPosition(
        {0, 0.25f});
    // Frames are run before the checks so that the scroll has time to report its new position.
    support::RunFrames();
    EXPECT_EQ(Eval<std::string>("table.concat(options.volumes, ',')"), "0.5");
    // The number of scroll reports is left open, since a moving rect may report more than once;
    // only the last position is pinned down. The slider, in contrast, must report exactly once.
    EXPECT_GE(Eval<int>("options.scrolls"), 1);
    EXPECT_NEAR(Eval<double>("options.y"), 0.25, 1e-6);

    window->Close();
    // No frame runs between Close and this change, so the slider can still be set. The list
    // staying at "0.5" shows that closing alone cuts the path to the table.
    slider->SetValue(0.75f);
    EXPECT_EQ(Eval<std::string>("table.concat(options.volumes, ',')"), "0.5");
}

// Follows one banner through its life by elapsed time: at 0.35 s the title is in place, at 0.8 s
// the banner still exists with its title enlarged, and at 1.0 s it is gone.
TEST_F(ScriptWindows, ABossBannerSlidesInGrowsFadesAndGoes) {
    AddBundle("ui/windows/bossborn/uibossborn.ab", {{"uibossborn.template", R"({"name": "Banner",
        "transform": {"type": "RectTransform"}, "components": [{"type": "CSGUIWindowLua"}],
        "children": [{"name": "BossBornBG", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}]},
                     {"name": "BossBornText", "transform": {"type": "RectTransform"},
                      "components": [{"type": "Image"}]}]})"}},
              Arrival::Warm);
    // The controller places the banner under the path GUI_ROOT/DialogUIContain/Canvas_DialogLayer,
    // so these nodes and the root's name must be ready before the request is sent.
    support::Instantiate(R"({"name": "DialogUIContain", "children": [{"name": "Canvas_DialogLayer",
        "transform": {"type": "RectTransform"}}]})",
                         m_root);
    m_root->SetName("GUI_ROOT");
    BossBornUIController& boss = BossBornUIController::Instance();
    boss.Init();
    // The request travels as a message, so Init has to come first for the controller to hear it.
    // The first value asks for opening; the id 7 becomes the suffix of the node name,
    // "uibossborn_7".
    GameCore::MsgDispatcher::SendMessage(
        GameCore::GlobalEventType::REQ_SHOW_WINDOW,
        {true, false, "UIBossBorn", 7, engine::Vector4(0.3f, 1.2f, 0.2f, 0.5f), 0.1f});
    const engine::Handle<engine::Node> banner =
        engine::Node::Find("GUI_ROOT/DialogUIContain/Canvas_DialogLayer/uibossborn_7");
    ASSERT_TRUE(banner);
    const engine::Handle<engine::Node> title = banner->FindChild("BossBornText");
    support::RunFor(0.35);
    EXPECT_EQ(Anchored(*title), engine::Vector2(0, 256));
    support::RunFor(0.45);
    EXPECT_TRUE(banner);
    EXPECT_GT(title->GetTransform().LocalScale().x, 1);
    support::RunFor(0.2);
    EXPECT_FALSE(banner);
    // The controller outlives the test, so its listener is removed by hand; otherwise later
    // messages in the same process would still reach it.
    boss.UnRegesterEventListener();
}

// Runs open, close, open, close on a single id. The second close must find the new window and not
// the old one that is already on its way out.
TEST_F(ScriptWindows, AWindowOpenedAgainWhileItsNamesakeClosesIsKept) {
    AddOtherWindow();
    BossBornUIController& boss = BossBornUIController::Instance();
    const auto request = [&](bool open) {
        // The handler is called directly, so no listener is registered and none has to be removed
        // afterwards.
        boss.OnCreateWindow({open, false, "UIOther", 1, engine::Vector4(0), 0.0f});
    };
    request(true);
    const engine::Handle<engine::Node> first = Layer(5).Child(0);
    EXPECT_EQ(first->Name(), "uiother_1");
    request(false);
    request(true);
    // Two children prove both halves: the closing window is still on the layer, and the second
    // open made a new window instead of reviving it.
    ASSERT_EQ(Layer(5).ChildCount(), 2);
    const engine::Handle<engine::Node> second = Layer(5).Child(1);
    request(false);
    support::RunFor(1.2);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

// Opening an id that is already open replaces its window. With ids 1, 2, 1 the layer holds three
// children for a while: the old 1, then 2, then the new 1.
TEST_F(ScriptWindows, ABannerOpenedAgainClosesItsNamesakeOnceLoaded) {
    AddOtherWindow();
    BossBornUIController& boss = BossBornUIController::Instance();
    const auto open = [&](int id) {
        boss.OnCreateWindow({true, false, "UIOther", id, engine::Vector4(0), 0.0f});
    };
    open(1);
    open(2);
    const engine::Handle<engine::Node> first = Layer(5).Child(0);
    const engine::Handle<engine::Node> other = Layer(5).Child(1);
    open(1);
    ASSERT_EQ(Layer(5).ChildCount(), 3);
    const engine::Handle<engine::Node> again = Layer(5).Child(2);
    // The old window is marked as soon as the new one is there, but its node stays until the
    // closing time has passed, which the wait of 1.2 s covers.
    EXPECT_TRUE(first->GetComponent<CSGUIWindowLua>()->IsKilling());
    support::RunFor(1.2);
    EXPECT_FALSE(first);
    EXPECT_TRUE(again);
    EXPECT_TRUE(other) << "another id is another window";
}

// Separates two switches. SetVisible(false) disables the camera component and leaves IsVisible
// true, while SetActive works on the camera's node and the raycaster. Neither turns off the view's
// own node.
TEST_F(ScriptWindows, AThreeDViewWithoutTransitionsOnlySwitchesItsCameras) {
    const auto view = support::Instantiate(R"({"id": "self", "components": [{"type": "CSGUIWindowLua3DView",
        "m_Cameras": ["#camera@Camera"], "m_Raycasters": ["#camera@Raycaster"]}],
        "children": [{"name": "Camera", "id": "camera", "components": [{"type": "Camera"}, {"type": "Raycaster"}]}]})",
                                           &Layer(4))
                          ->GetComponent<CSGUIWindowLua3DView>();
    view->SetVisible(false);
    EXPECT_FALSE(view->m_Cameras.at(0)->Enabled());
    EXPECT_TRUE(view->IsVisible());
    view->SetActive(false);
    EXPECT_FALSE(view->m_Cameras.at(0)->GetNode().ActiveSelf());
    EXPECT_FALSE(view->m_Raycasters.at(0)->Enabled());
    EXPECT_TRUE(view->GetNode().ActiveSelf());
    view->SetActive(true);
    EXPECT_TRUE(view->m_Cameras.at(0)->GetNode().ActiveSelf());
    EXPECT_TRUE(view->m_Raycasters.at(0)->Enabled());
}

TEST_F(ScriptWindows, TheLogOverlayFillsFromTheBottomAndEmptiesWhenFull) {
    // The setting must be in place before Init, which is what builds the overlay.
    SetAppConfig("show_gui_log:true");
    support::Instantiate(R"({"name": "SystemTipContain"})", m_root);
    m_root->SetName("GUI_ROOT");
    const auto prefab = support::MakeTemplate(R"({"name": "Log", "children": [{"name": "debugLog",
        "active": false, "components": [{"type": "Text"}]}]})");
    const auto console = engine::Node::Create("Console")->AddComponent<CSGUIDebugConsoleTest>();
    console->logPrefab = &prefab->Root();
    console->Init();
    const engine::Handle<engine::Node> overlay = engine::Node::Find("GUI_ROOT/SystemTipContain/Log(Clone)");
    ASSERT_TRUE(overlay);
    ASSERT_EQ(overlay->ChildCount(), 31);
    const auto line = [&](int i) { return overlay->Child(i + 1)->GetComponent<engine::Text>()->GetText(); };
    engine::LogError("first");
    EXPECT_EQ(line(29), "first");
    for (int i = 1; i < 30; ++i) {
        engine::Log("more");
    }
    EXPECT_EQ(line(0), "more");
    // The message that finds all lines used only clears them and is not shown itself. The next one
    // starts again at the bottom.
    engine::Log("the 31st");
    EXPECT_EQ(line(0), "");
    EXPECT_EQ(line(29), "");
    engine::Log("the 32nd");
    EXPECT_EQ(line(29), "the 32nd");
}

// A window made from a bundle tells scripts which one; the names and the full-screen mark that a script
// gives it are the window's own.
TEST_F(ScriptWindows, AScriptReadsTheWindowsBundleAndNamesTheWindow) {
    const auto prefab = support::MakeTemplate(R"({"name": "Bag",
        "transform": {"type": "RectTransform"}, "components": [{"type": "CSGUIWindowLua"}]})");
    const engine::Handle<CSGUIWindowLua> window = UIManager::CreateWindow(prefab->Root(), 2, "ui/bag.ab");
    SetGlobal("subject", window);
    EXPECT_EQ(Eval<std::string>("subject.assetBundleName"), "ui/bag.ab");
    CSGUIWindowLua& lua_window = *window;
    CSGUIWindowBase& base = *window;
    // The new bundle name differs from the one given at creation, so a write that got lost would
    // be noticed. WindowName is paired with the base reference because its member pointer is taken
    // from CSGUIWindowBase.
    const std::vector<support::FieldCase> fields = {
        support::Field("FullScreen", lua_window, &CSGUIWindowLua::FullScreen, true),
        support::Field("refAssetBundleName", lua_window, &CSGUIWindowLua::refAssetBundleName, "ui/common.ab"),
        support::Field("assetBundleName", lua_window, &CSGUIWindowLua::assetBundleName, "ui/bag2.ab"),
        support::Field("WindowName", base, &CSGUIWindowBase::WindowName, "BagWindow"),
    };
    support::ExpectFieldsSetFromLua(*this, fields);
}

}  // namespace
}  // namespace CSGUI
