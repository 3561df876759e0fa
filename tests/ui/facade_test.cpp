/*
 * Exercises the interface functions that game scripts call: setters that address a window's
 * children by index, finders that walk node paths, text helpers, skill slots, bag cells and
 * recycling lists. The usual test builds a small node tree from JSON, publishes a component as a
 * script global, runs a script and then checks both script globals and C++ objects. Failures are
 * provoked through pcall, and many tests end by checking that the script stack is level. Timed
 * behaviour is driven by running frames, so the order of calls and waits matters.
 */
#include "engine/base/text/format.h"
#include "engine/base/time.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/events/event_data.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/mesh_text.h"
#include "engine/canvas/text/text.h"
#include "engine/render/shading/picture.h"
#include "engine/render/view/quality_settings.h"
#include "resources/assets/asset_loader.h"
#include "support/engine/log_capture.h"
#include "support/engine/pointer.h"
#include "ui/core/transitions.h"
#include "ui/images/image_variants.h"
#include "ui/script/reelkit_lua.h"
#include "ui/script/window_lua.h"
#include "ui/slots/bag_grid_item.h"
#include "ui/slots/skill_slots.h"
#include "ui/slots/slot_item_base.h"
#include "ui/widgets/attr_fields.h"
#include "ui/widgets/bars/progressbars.h"
#include "ui/widgets/pointer/clickers.h"
#include "ui_fixture.h"

namespace CSGUI {
namespace {

// Both builders parent their nodes to layer 3 of the interface. References such as "#mask" point
// to the node with that id in the same JSON, so ids and references must change together.
class Facade : public UiFixture {
protected:
    /// A skill slot with its cool-down mask and count-down text, on layer 3.
    engine::Handle<CSUISkillSlot> MakeSkillSlot() {
        return support::Instantiate(R"({"transform": {"type": "RectTransform"},
            "components": [{"type": "CSUISkillSlot", "CDImage": "#mask", "CDText": "#text"}],
            "children": [{"name": "Mask", "id": "mask", "transform": {"type": "RectTransform"},
                          "components": [{"type": "Image"}]},
                         {"name": "Text", "id": "text", "transform": {"type": "RectTransform"},
                          "components": [{"type": "UiMeshText"}]}]})",
                                    &Layer(3))
            ->GetComponent<CSUISkillSlot>();
    }

    /// Child 0 holds its label on a grandchild, child 1 is a bar, child 2 an empty entry, child 3 an image
    /// below an inactive node.
    engine::Handle<CSGUIWindowLua> MakeWindow() {
        // The positions in ChildTransformArray are the indices that scripts pass: 0 is A, 1 is
        // Bar, 2 is the null entry and 3 is Deep. Later tests rely on this order, and on the
        // second component, which one of them removes by class name.
        const engine::Handle<CSGUIWindowLua> window = support::Instantiate(R"({"id": "self",
            "transform": {"type": "RectTransform"},
            "components": [{"type": "CSGUIWindowLua", "ChildTransformArray": ["#a", "#bar", null, "#deep"]},
                           {"type": "TweenUITransition"}],
            "children": [
                {"name": "A", "id": "a", "transform": {"type": "RectTransform"},
                 "children": [{"name": "Inner", "transform": {"type": "RectTransform"},
                               "children": [{"name": "Label", "transform": {"type": "RectTransform"},
                                             "components": [{"type": "Text"}]}]}]},
                {"name": "Bar", "id": "bar", "transform": {"type": "RectTransform"},
                 "components": [{"type": "CSGUIProgressbar"}]},
                {"name": "Hidden", "active": false, "transform": {"type": "RectTransform"},
                 "children": [{"name": "Deep", "id": "deep", "transform": {"type": "RectTransform"},
                               "components": [{"type": "Image"}]}]}]})",
                                                                           &Layer(3))
                                                          ->GetComponent<CSGUIWindowLua>();
        // Scripts in the tests refer to the window by this global name, so a second call makes
        // them address the newer window.
        SetGlobal("window", window);
        return window;
    }
};

TEST_F(Facade, ChildSettersFindTheirComponentOrFailWithoutLosingEarlierSteps) {
    const engine::Handle<CSGUIWindowLua> window = MakeWindow();
    // All three coordinates start out different from 0 and from the 5 set later, so the final
    // check can tell which of them a setter for x alone changes.
    window->GetTransform().SetLocalPosition({1, 2, 3});
    // Index 0 leads to node A, whose text sits two levels down. The text setter finds it there,
    // while the colour setter is expected to fail on the same index. Index -1 means the window
    // itself for the position setter but is refused by the text setter. The toggle setter must
    // accept an index past the end quietly, since that call is not wrapped in pcall, yet raise an
    // error for -1.
    RunLua(R"(
        window:SetChildText(0, "hello")
        text = window:GetChildText(0)
        color_failed = not pcall(window.SetTextColor, window, 0, UIHelper.HTMLRGBTOColor("#FF0000"))
        direct_self_failed = not pcall(window.SetChildText, window, -1, "x")
        past_end_failed = not pcall(window.SetChildText, window, 9, "x")
        empty_failed = not pcall(window.SetChildText, window, 2, "x")
        window:SetChildLocalPosX(-1, 5)
        UIHelper.CSGUIWindowLua_SetText(window, 0, "again")
        window:SetToggleChangeFunc(9, function() end)
        negative_toggle_failed = not pcall(window.SetToggleChangeFunc, window, -1, function() end))");
    EXPECT_EQ(Eval<std::string>("text"), "hello");
    EXPECT_EQ(window->GetNode().FindChild("A/Inner/Label")->GetComponent<engine::Text>()->GetText(), "again");
    for (const char* failed : {"color_failed", "direct_self_failed", "past_end_failed", "empty_failed",
                               "negative_toggle_failed"}) {
        EXPECT_TRUE(Eval<bool>(failed)) << failed;
    }
    EXPECT_EQ(window->GetTransform().LocalPosition(), engine::Vector3(5, 2, 0))
        << "x is set, y kept, z dropped";
    // Several calls above ended in errors, and none of them may leave values behind on the script
    // stack.
    EXPECT_EQ(Lua().StackHeight(), 0);

    // The script still holds the window after its node is destroyed; using it must give a script
    // error that pcall can catch.
    engine::DestroyNow(&window->GetNode());
    EXPECT_FALSE(Eval<bool>("pcall(window.SetChildText, window, 0, 'x')"));
    EXPECT_EQ(Lua().StackHeight(), 0);
}

TEST_F(Facade, ChildSettersKeepWhatTheyAreNotAskedToChange) {
    // The indices follow ChildTransformArray: 0 button, 1 clicker, 2 attribute field, 3 mover. The
    // attribute field is given a label but no text for its value.
    const auto panel = support::Instantiate(R"({"transform": {"type": "RectTransform"},
        "components": [{"type": "CSGUIWidgetBase", "ChildTransformArray": ["#btn", "#clicker", "#attr", "#mover"]}],
        "children": [
            {"name": "Btn", "id": "btn", "transform": {"type": "RectTransform"},
             "components": [{"type": "ImageEx"}, {"type": "Button"}]},
            {"name": "Clicker", "id": "clicker", "transform": {"type": "RectTransform"},
             "components": [{"type": "Image"}, {"type": "CSGUIClicker"}]},
            {"name": "Attr", "id": "attr", "transform": {"type": "RectTransform"},
             "components": [{"type": "CSGUIAttrField", "label": "#label@Text"}],
             "children": [{"name": "Label", "id": "label", "components": [{"type": "Text"}]}]},
            {"name": "Mover", "id": "mover", "transform": {"type": "RectTransform"}}]})",
                                            &Layer(3));
    SetGlobal("panel", panel->GetComponent<CSGUIWidgetBase>());
    const auto button = panel->FindChild("Btn")->GetComponent<engine::Button>();
    const auto gray = panel->FindChild("Btn")->GetComponent<ImageEx>();
    const auto mover = panel->FindChild("Mover");
    // The start position shares no coordinate with the target (7, 8, 9), so each axis shows
    // whether it was written.
    mover->GetTransform().SetPosition({1, 2, 3});
    SetGlobal("target", engine::Vector3(7, 8, 9));
    // The second button call passes 2 and must enable the button while leaving it gray from the
    // first. The two clicker calls each pass one handler and nil for the others, and nil must not
    // remove the handler set before. The attribute call is wrapped in pcall because the checks
    // below concern just the label and the formats, whether or not the call gets to its end.
    RunLua(R"(
        heard = {}
        panel:SetChildButtonEnable(0, false, 0)
        panel:SetChildButtonEnable(0, true, 2)
        panel:SetChildWorldPos(3, true, false, target)
        panel:SetClickerEvent("Clicker", function() heard[#heard + 1] = "down" end, nil, nil, nil)
        panel:SetClickerEvent("Clicker", nil, function() heard[#heard + 1] = "click" end, nil, nil)
        pcall(panel.SetChildAttrInitLabelAndValueWithPercent, panel, 2, "Power", 1, 2, true))");
    EXPECT_TRUE(button->Enabled());
    EXPECT_TRUE(gray->_gray);
    // Passing 1 instead of 2 is what clears the gray look.
    RunLua("panel:SetChildButtonEnable(0, true, 1)");
    EXPECT_FALSE(gray->_gray);
    // Of the two flags only the one for x is true, so x comes from the target, and y and z stay at
    // 2 and 3.
    EXPECT_EQ(mover->GetTransform().Position(), engine::Vector3(7, 2, 3));

    CSGUIClicker& clicker = *panel->FindChild("Clicker")->GetComponent<CSGUIClicker>();
    // Raising the events directly takes pointer handling out of the test; both handlers must
    // answer, each to its own event.
    clicker.OnDownEvent.Raise();
    clicker.OnClickEvent.Raise();
    EXPECT_EQ(Eval<std::string>("table.concat(heard, ' ')"), "down click");

    const auto attr = panel->FindChild("Attr")->GetComponent<CSGUIAttrField>();
    EXPECT_EQ(panel->FindChild("Attr/Label")->GetComponent<engine::Text>()->GetText(), "Power");
    // With the percent flag true the four formats all carry the sign. The call below with false
    // must take it away again, which shows that the formats are rewritten on every call and not
    // just extended.
    for (const std::string* format :
         {&attr->ValueFormat, &attr->DifFormatGT, &attr->DifFormatLS, &attr->DifFormatEQ}) {
        EXPECT_EQ(*format, "{0}%");
    }
    RunLua("pcall(panel.SetChildAttrInitLabelAndValueWithPercent, panel, 2, 'Power', 1, 2, false)");
    EXPECT_EQ(attr->DifFormatEQ, "{0}");
    EXPECT_EQ(attr->ValueFormat, "{0}");
}

TEST_F(Facade, ProgressTargetsStayInSinglePrecisionAndSurviveAZeroMax) {
    const engine::Handle<CSGUIWindowLua> window = MakeWindow();
    CSGUIProgressbar& bar = *window->GetNode().FindChild("Bar")->GetComponent<CSGUIProgressbar>();
    // Each target is the percentage with its fraction cut off: 1 of 3 is 33.3 and gives 33, and 2
    // of 3 is 66.7 and gives 66, not 67. The 64-bit case uses 2^40 of 2^41, numbers that do not
    // fit into 32 bits, and must still come out as 50.
    const struct {
        const char* call;
        int target;
    } cases[] = {
        {"window:SetChildProgress(1, 1, 3)", 33},
        {"window:SetChildProgress(1, 2, 3)", 66},
        {"window:SetChildProgressInt64(1, 2^40, 2^41)", 50},
        {"UIHelper.CSGUIWindowLua_SetProgressUInt64(window, 1, 3, 4)", 75},
    };
    RunLua("window:SetChildProgressValue(1, 0, 100)");
    for (const auto& c : cases) {
        RunLua(c.call);
        EXPECT_EQ(bar.AnimationEndValue, c.target) << c.call;
    }
    // In floating point 1 / 0 is infinite and 0 / 0 is not a number. No target is expected for
    // either; the calls just have to return.
    RunLua("window:SetChildProgress(1, 1, 0)");
    RunLua("window:SetChildProgress(1, 0, 0)");
}

TEST_F(Facade, FindersWalkChildPathsFromTheRootDown) {
    const engine::Handle<CSGUIWindowLua> window = MakeWindow();
    SetGlobal("root", engine::Handle(&window->GetNode()));
    // A path is followed step by step from the given root, so "Deep" alone finds nothing although
    // such a node exists further down. An inactive node on the way does not stop the walk. The
    // button finder reaches node A but gives nil because A has no button.
    RunLua(R"(
        deep = UIHelper.FindImage(root, "Hidden/Deep")
        alone = UIHelper.FindImage(root, "Deep")
        missing = UIHelper.FindButton(root, "A")
        widget = UIHelper.GetCSGUIWidgetBase(root))");
    EXPECT_TRUE(Eval<bool>("deep ~= nil"));
    EXPECT_TRUE(Eval<bool>("alone == nil and missing == nil"));
    // The window's own class stands in for its widget base, and the script must get the same
    // object back under either type.
    EXPECT_TRUE(Eval<bool>("widget == window"));
    // A nil root is an error, in contrast to a path that leads nowhere, which gives nil.
    EXPECT_FALSE(Eval<bool>("pcall(UIHelper.FindImage, nil, 'A')"));

    // An image goes at once, a component named by its class at the end of the frame.
    RunLua(R"(
        local deep_node = UIHelper.FindTransform(root, "Hidden/Deep").GameObject
        UIHelper.RemoveImage(deep_node)
        image_gone = UIHelper.GetImage(deep_node) == nil
        UIHelper.DestoryCompoment(root, "TweenUITransition"))");
    EXPECT_TRUE(Eval<bool>("image_gone"));
    // The component is still there right after the script, so code that runs later in the same
    // frame can still see it. It is gone once frames have run.
    EXPECT_TRUE(window->GetNode().GetComponent<TweenUITransition>());
    support::RunFrames();
    EXPECT_FALSE(window->GetNode().GetComponent<TweenUITransition>());

    RunLua("UIHelper.DestoryAllChildren(root)");
    // No frame runs between the call and this check, so the children must have left the parent at
    // once.
    EXPECT_EQ(window->GetNode().ChildCount(), 0);
}

// Each finder walks to a child holding its kind and answers with that very component; each getter answers
// for the object that holds it, and both answer nil where the kind is absent.
TEST_F(Facade, EachFinderAndGetterAnswersWithItsOwnKind) {
    // Says what a getter takes: the node, the component itself, or the node and a name. The values
    // index the holder array further down, so the two must keep the same order.
    enum class Get { kNode, kComponent, kNodeAndName };
    // Each row pairs a finder and a getter with the component class they must answer with. The
    // names often differ from the class, as FindCheckBox does from CSGUICheckBox, so neither can
    // be worked out from the other. Rows without a fourth value use a getter that takes the node.
    const struct {
        const char* find;
        const char* get;
        const char* type;
        Get argument = Get::kNode;
    } kinds[] = {
        {"FindInputField", "GetInputField", "InputField"},
        {"FindRawImage", "GetRawImage", "RawImage"},
        {"FindScrollbar", "GetScrollbar", "Scrollbar", Get::kComponent},
        {"FindSlider", "GetSlider", "Slider"},
        {"FindMask", "GetMask", "Mask", Get::kComponent},
        {"FindDropdown", "GetDropdown", "Dropdown", Get::kComponent},
        {"FindText", "GetText", "Text"},
        {"FindTextEx", "GetTextEx", "TextEx"},
        {"FindToggle", "GetToggle", "Toggle"},
        {"FindToggleGroup", "GetToggleGroup", "ToggleGroup"},
        {"FindGridLayoutGroup", "GetGridLayoutGroup", "GridLayoutGroup"},
        {"FindCanvasGroup", "GetCanvasGroup", "CanvasGroup"},
        {"FindCSGUITextArea", "GetCSGUITextArea", "CSGUITextArea"},
        {"FindCSGUIProgressbar", "GetCSGUIProgressbar", "CSGUIProgressbar"},
        {"FindCSGUIProgressbarMultiLayer", "GetCSGUIProgressbarMultiLayer", "CSGUIProgressbarMultiLayer"},
        {"FindCSUISkillSlot", "GetCSUISkillSlot", "CSUISkillSlot"},
        {"FindNormalSkillSlotItem", "GetNormalSkillSlotItem", "normalSkillSlotItem"},
        {"FindCSGUIWidgetBase", "GetCSGUIWidgetBase", "CSGUIWidgetBase"},
        {"FindCSGUIWindowBase", "GetCSGUIWindowBase", "CSGUIWindowBase"},
        {"FindWindowLua", "GetWindowLua", "CSGUIWindowLua"},
        {"FindCSGUIImage", "GetCSGUIImage", "CSGUIImage"},
        {"FindCSGUIIcon", "GetCSGUIIcon", "CSGUIIcon"},
        {"FindImageEx", "GetImageEx", "ImageEx"},
        {"FindCSGUIButton", "GetCSGUIButton", "CSGUIButton"},
        {"FindCheckBox", "GetCheckBox", "CSGUICheckBox"},
        {"FindCSGUINumberSpriteTextBar", "GetCSGUINumberSpriteTextBar", "CSGUINumberSpriteTextBar"},
        {"FindRollNumText", "GetRollNumText", "RollNumText"},
        {"FindAutoLayout", "GetAutoLayout", "CSGUIAutoLayout"},
        {"FindSlotItemBase", "GetSlotItemBase", "CSGUISlotItemBase"},
        {"FindBagGridItem", "GetBagGridItem", "BagGridItem"},
        {"FindTeamSlotView", "GetTeamSlotView", "TeamSlotView"},
        {"FindItemTipsCMP", "GetItemTipsCMP", "ItemTipsCMP"},
        {"FindEquipTipsCMP", "GetEquipTipsCMP", "EquipTipsCMP"},
        {"FindStoneTipsCMP", "GetStoneTipsCMP", "StoneTipsCMP"},
        {"FindBaseScrollView", "GetBaseScrollView", "BaseScrollView"},
        {"FindComboScrollView", "GetComboScrollView", "CSGUIComboScrollView"},
        {"FindSimpleList", "GetSimpleList", "CSGUISimpleList"},
        {"FindBagScrollView", "GetBagScrollView", "BagScrollView"},
        {"FindSpriteAnimationPlayer", "GetSpriteAnimationPlayer", "SpriteAnimationPlayer"},
        {"FindTweenkitAnimation", "GetTweenkitAnimation", "PresetTween"},
        {"FindReelkitLua", "GetReelkitLua", "ReelkitLua", Get::kNodeAndName},
        {"FindReelkitCellViewLua", "GetReelkitCellViewLua", "ReelkitCellViewLua", Get::kNodeAndName},
    };
    // The first child has no component besides its transform. It serves as the case where the kind
    // is absent.
    std::string children = R"({"name": "Plain", "transform": {"type": "RectTransform"}})";
    for (const auto& kind : kinds) {
        // Doubled braces come out of Format as single ones, and {0} is filled in twice. For Slider
        // this adds a node named "Slider" with a component of type "Slider", which is why the path
        // in the loop below can be built from the type.
        children += engine::Format(
            R"(, {{"name": "{0}", "transform": {{"type": "RectTransform"}}, "components": [{{"type": "{0}"}}]}})",
            kind.type);
    }
    const auto root = support::Instantiate(R"({"transform": {"type": "RectTransform"}, "children": [
        {"name": "Kinds", "transform": {"type": "RectTransform"}, "children": [)" +
                                               children + "]}]}",
                                           &Layer(3));
    SetGlobal("root", root);
    for (const auto& kind : kinds) {
        const std::string find = engine::Format("UIHelper.{0}(root, 'Kinds/{1}')", kind.find, kind.type);
        // A component prints as its node's name followed by its class in brackets, here "Slider
        // (Slider)". A finder that returned a related component of another class would fail this
        // comparison.
        EXPECT_EQ(Eval<std::string>("tostring(" + find + ")"), engine::Format("{0} ({0})", kind.type));
        const char* const holder[] = {"found.GameObject", "found", "found.GameObject, 'ignored'"};
        // The found component is kept in a script global so that the getter's answer can be
        // compared with it for identity, not merely for type.
        RunLua("found = " + find);
        EXPECT_TRUE(Eval<bool>(
            engine::Format("UIHelper.{0}({1}) == found", kind.get, holder[static_cast<int>(kind.argument)])))
            << kind.get;
        EXPECT_TRUE(Eval<bool>(engine::Format("UIHelper.{0}(root, 'Kinds/Plain') == nil", kind.find)))
            << kind.find;
        // Getters that take a component are left out, because the plain child has no component of
        // that kind to pass.
        if (kind.argument != Get::kComponent) {
            EXPECT_TRUE(
                Eval<bool>(engine::Format("UIHelper.{0}(root:FindChild('Kinds/Plain'){1}) == nil", kind.get,
                                          kind.argument == Get::kNodeAndName ? ", 'x'" : "")))
                << kind.get;
        }
    }
}

// Every member of the facade answers to its own name with the documented arguments.
TEST_F(Facade, EveryFinderAndForwarderIsThereUnderItsName) {
    const engine::Handle<CSGUIWindowLua> window = MakeWindow();
    SetGlobal("root", engine::Handle(&window->GetNode()));
    // Finders are tried with a path that fails at its first step and one that fails at its second.
    // Getters are then tried on the window's own node, leaving out the four kinds that this node
    // does carry. Scrollbar, Mask and Dropdown take a component, so nil must raise an error there.
    // The long list is checked by name and type alone: scripts look these functions up by string,
    // so the spelling is part of what is tested. An unknown name gives nil.
    RunLua(R"(
        local kinds = {"RectTransform", "Button", "InputField", "Image", "RawImage", "Slider", "Text", "TextEx",
            "Toggle", "ToggleGroup", "GridLayoutGroup", "CanvasGroup", "CSGUITextArea", "CSGUIProgressbar",
            "CSGUIProgressbarMultiLayer", "CSUISkillSlot", "NormalSkillSlotItem", "CSGUIWidgetBase",
            "CSGUIWindowBase", "WindowLua", "CSGUIImage", "CSGUIIcon", "ImageEx", "CSGUIButton", "CheckBox",
            "CSGUINumberSpriteTextBar", "RollNumText", "AutoLayout", "SlotItemBase", "BagGridItem",
            "TeamSlotView", "ItemTipsCMP", "EquipTipsCMP", "StoneTipsCMP", "BaseScrollView", "SimpleList",
            "BagScrollView", "ComboScrollView", "SpriteAnimationPlayer", "TweenkitAnimation"}
        for _, kind in ipairs(kinds) do
            assert(UIHelper["Find" .. kind](root, "Nothing") == nil, kind)
            assert(UIHelper["Find" .. kind](root, "A/Nothing") == nil, kind)
        end
        for _, kind in ipairs(kinds) do
            if kind ~= "CSGUIWidgetBase" and kind ~= "CSGUIWindowBase" and kind ~= "WindowLua"
                and kind ~= "RectTransform" then
                assert(UIHelper["Get" .. kind](root) == nil, kind)
            end
        end
        assert(UIHelper.GetWindowLua(root) == window and UIHelper.GetCSGUIWindowBase(root) == window)
        assert(UIHelper.GetRectTransform(root) ~= nil and UIHelper.FindTransform(root, "A/Inner") ~= nil)
        for _, kind in ipairs({"Scrollbar", "Mask", "Dropdown"}) do
            assert(UIHelper["Find" .. kind](root, "A") == nil, kind)
            assert(not pcall(UIHelper["Get" .. kind], nil), kind)
        end
        for _, kind in ipairs({"ReelkitLua", "ReelkitCellViewLua"}) do
            assert(UIHelper["Find" .. kind](root, "A") == nil, kind)
            assert(UIHelper["Get" .. kind](root, "ignored") == nil, kind)
        end
        local others = {"RemoveImage", "RemoveCSGUIImage", "DestoryCompoment", "DestoryAllChildren",
            "AddCSGUIUISkinLoaderCompoment", "CSGUIWindowLua_SetLocalPosX", "CSGUIWindowLua_SetLocalPosY",
            "CSGUIWindowLua_SetLocalPos", "CSGUIWindowLua_SetText", "CSGUIWindowLua_SetIcon",
            "CSGUIWindowLua_SetGlyphkitText", "CSGUIWindowLua_SetProgressOntime", "CSGUIWindowLua_SetProgress",
            "CSGUIWindowLua_SetProgressInt64", "CSGUIWindowLua_SetProgressUInt64", "CSGUIWindowLua_SetButtonClick",
            "CSGUIWindowLua_SetButtonEnable", "CSGUIWindowLua_SetButtonInteractable", "CSGUIWindowLua_SwitchParent",
            "CSGUIWindowLua_SetStarLabel", "CSGUIWindowLua_SetInitStarLabel", "CSGUIWindowLua_SetCheckBox",
            "CSGUIWindowLua_SetSlotItem", "CSGUIWindowLua_SetSlotItemWithCount", "CSGUIWindowLua_SetStarSlot",
            "CSGUIWindowLua_SetRectAnchors", "CSGUIWindowLua_SetWorldPos", "CSGUIWindowLua_SetButtonClickInvoke",
            "CSGUIWindowLua_SetAttrFloatValue", "CSGUIWindowLua_SetAttrLabelAndValue",
            "CSGUIWindowLua_SetAttrInitValue", "CSGUIWindowLua_SetAttrLabelIconAndValue",
            "CSGUIWindowLua_SetAttrInitLabelAndValue", "CSGUIWindowLua_SetAttrValue", "CSGUIWindowLua_SetAttr",
            "CSGUIWindowLua_SetAttrCompareFloatValue", "CSGUIWindowLua_SetChildAnimationID", "SetChildCSImageIcon",
            "CSGUIStarBase_SetStarNumber", "CSGUIStarBase_SetGroundStarNum", "CSGUIStarBase_SetChildSingleStar",
            "CSGUIWidgetBase_SetText", "CSGUIWidgetBase_SetIcon", "CSGUIWidgetBase_SetGlyphkitText",
            "CSGUIWindowLua_SetActive", "CSGUIWidgetBase_SetActive", "CSGUIWindowLua_SetParent",
            "CSGUIWindowLua_LoadIcon", "CSGUIWindowLua_SetChildSpriteByPrefabIndex", "CSGUIWindowLua_InitSlotItem",
            "CSGUIWindowLua_InitSlotItemWithName", "CSGUIWindowLua_InitSlotBagGridItem",
            "CSGUIWindowLua_InitSlotBagGridItemFull", "CSGUIWindowLua_ClearSlotItem",
            "CSGUIWindowLua_SetIconPrefixActive", "CSGUIWindowLua_SetSlotClick", "CSGUIWindowLua_SetSlotItemActive",
            "CSGUIWindowLua_SetSlotItemText", "CSGUIWindowLua_SetSlotItemNumber", "CSGUIWindowLua_SetRadio",
            "CSGUIWindowLua_SetGray", "CSGUIWindowLua_SetPressingCallback", "CSGUIWindowLua_SetTextDOPunchScale",
            "BagScrollView_InitIconByIndex", "BagScrollView_InitItemByIndex", "BagScrollView_ClearItemByIndex",
            "BagScrollView_ClearItemAndSetLockByIndex", "BagScrollView_ClearItemAndSetLockTextByIndex",
            "TransformSetText", "TransformSetGlyphkitText", "TransformSetIcon", "HTMLRGBTOColor",
            "ChangeTextColor", "ChangeTextExColor", "ChangeOutLineColor", "FindAnimationAndActive",
            "PlayTweenkitAnimation", "GrayUIActor", "GetWindowAnchoredPosition", "GetWindowChildAnchoredPosition",
            "GetWindowResolutionSizeDelta", "GetWindowChildResolutionSizeDelta", "FormatToThousands",
            "SplitString", "GetStrIndex", "GetStrLen", "RegexIsMatch", "RegexMatch", "WorldToScreenPoint",
            "ScreenToWorldPoint", "QualitySet", "SaveModeChange", "GetDayTimeNow", "Reboot", "Exit",
            "GetPlatform", "GetIPAddress", "SystemLowMemoryClearAsset", "DoLuaStr"}
        for _, name in ipairs(others) do assert(type(UIHelper[name]) == "function", name) end
        assert(UIHelper.FindComponent == nil)

        UIHelper.CSGUIWindowLua_SetLocalPos(window, 0, 7, 8)
        UIHelper.CSGUIWidgetBase_SetText(window, 0, "by the widget form")
        UIHelper.TransformSetText(UIHelper.FindTransform(root, "A"), "Inner/Label", "by path")
        UIHelper.ChangeTextColor(UIHelper.FindTransform(root, "A/Inner/Label").GameObject, "#FF8000"))");
    const engine::Node& a = *window->GetNode().FindChild("A");
    // The call passes x and y alone, and z ends at 0.
    EXPECT_EQ(a.GetTransform().LocalPosition(), engine::Vector3(7, 8, 0));
    const engine::Text& label = *window->GetNode().FindChild("A/Inner/Label")->GetComponent<engine::Text>();
    // The widget form and the path form reach the same label, and the later call is the one that
    // stays.
    EXPECT_EQ(label.GetText(), "by path");
    // The hexadecimal pair 80 is 128, so green is 128 / 255 and not exactly one half.
    EXPECT_EQ(label.GetColor(), engine::Color(1, 128.0f / 255, 0, 1));
    EXPECT_EQ(Lua().StackHeight(), 0);
}

TEST_F(Facade, TextUtilitiesCountSixteenBitUnits) {
    // The literal has its own delimiter because the pattern in it contains a bracket followed by a
    // quote, which would end a plain raw string. The four decimal escapes are the UTF-8 bytes of
    // one character outside the basic plane, which takes two 16-bit units.
    RunLua(R"lua(
        emoji = "\240\159\152\128"
        parts = UIHelper.SplitString(emoji)
        groups = UIHelper.RegexMatch("ab12", "([a-z]+)(\\d+)")
        nothing = UIHelper.RegexMatch("ab", "\\d")
        red = UIHelper.HTMLRGBTOColor("xFF8000"))lua");
    EXPECT_EQ(Eval<int>("UIHelper.GetStrLen(emoji)"), 2);
    // Splitting goes by units as well, so the single character falls into two parts.
    EXPECT_EQ(Eval<int>("#parts"), 2);
    // Nine bytes form three characters of one unit each. This literal is not raw, so the
    // backslashes are doubled to reach the script.
    EXPECT_EQ(Eval<int>("UIHelper.GetStrLen('\\228\\184\\128\\228\\184\\128\\228\\184\\128')"), 3);
    // A half is rounded away from zero: 2.5 becomes 3, where rounding to even would give 2.
    EXPECT_EQ(Eval<std::string>("UIHelper.FormatToThousands(2.5)"), "3");
    EXPECT_EQ(Eval<std::string>("UIHelper.FormatToThousands(-1234567)"), "-1,234,567");
    // Text that is not a number comes back unchanged.
    EXPECT_EQ(Eval<std::string>("UIHelper.FormatToThousands('abc')"), "abc");
    // Index 0 holds the whole match and the groups follow from 1. Without a match, index 0 is
    // still present and holds an empty text.
    EXPECT_EQ(Eval<std::string>("groups[0] .. '|' .. groups[1] .. '|' .. groups[2]"), "ab12|ab|12");
    EXPECT_TRUE(Eval<bool>("groups[3] == nil and nothing[0] == ''"));
    // The first character of the colour text is skipped whatever it is, so "x" works as well as
    // "#". Too few digits, or characters that are not hexadecimal, are errors.
    EXPECT_FLOAT_EQ(Eval<float>("red.g"), 128.0f / 255);
    EXPECT_FALSE(Eval<bool>("pcall(UIHelper.HTMLRGBTOColor, '#FF80')"));
    EXPECT_FALSE(Eval<bool>("pcall(UIHelper.HTMLRGBTOColor, '#GG8000')"));
    // Indices start at 0, so for a text of two units index 2 is already past the end.
    EXPECT_FALSE(Eval<bool>("pcall(UIHelper.GetStrIndex, 'ab', 2)"));
    // Nil is refused in each of these calls, while the empty text further down is valid and has
    // length 0.
    for (const char* absent : {"GetStrLen(nil)", "SplitString(nil)", "GetStrIndex(nil, 0)",
                               "RegexIsMatch(nil, 'a')", "RegexMatch('a', nil)"}) {
        EXPECT_FALSE(Eval<bool>(std::string("pcall(function() return UIHelper.") + absent + " end)"))
            << absent;
    }
    EXPECT_EQ(Eval<int>("UIHelper.GetStrLen('')"), 0);
    // An error inside the script text that is run must reach the caller.
    EXPECT_FALSE(Eval<bool>("pcall(UIHelper.DoLuaStr, 'error(1)')"));
    EXPECT_EQ(Lua().StackHeight(), 0);
}

TEST_F(Facade, SkillSlotCountsWholeSecondsOnTheRealClock) {
    const engine::Handle<CSUISkillSlot> slot = MakeSkillSlot();
    int ends = 0;
    slot->onCoolDownEnd.Add([&ends] { ++ends; });
    // Game time stands still from here on, so the count-down can advance only by the real clock.
    engine::Time::SetScale(0);
    support::RunFrames(1);
    slot->SetCoolDown(3.5f);
    const engine::UiMeshText& text = *slot->CDText;
    // The display cuts off the fraction, so 3.5 seconds start as "3".
    EXPECT_EQ(text.GetText(), "3");
    support::RunFor(1.0);
    EXPECT_EQ(text.GetText(), "2");
    support::RunFor(1.6);
    // After 2.6 seconds 0.9 remain. Cutting that off would give 0, but the text stays at "1" for
    // as long as the cool-down runs, also with 0.15 seconds left in the next step.
    EXPECT_EQ(text.GetText(), "1");
    support::RunFor(0.75);
    EXPECT_EQ(text.GetText(), "1");
    EXPECT_EQ(ends, 0);
    support::RunFor(0.25);
    // The waits now add up to 3.6 seconds, past the 3.5 that were set, so the text is emptied, the
    // end is reported once and the mask is clear.
    EXPECT_EQ(text.GetText(), "");
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(slot->IsCoolingDown());
    EXPECT_EQ(slot->CDImage->FillAmount(), 0);

    // A cool-down of 0 ends within the call itself and still reports its end, which brings the
    // count to 2 without running a frame.
    slot->SetCoolDown(0);
    EXPECT_EQ(ends, 2);

    SetGlobal("slot", slot);
    // The zero cool-down reports to the script's listener at once; the one of 5.9 seconds is still
    // running at the checks, so the script's count is 1. The format string wraps the cut-off
    // number, giving "5s".
    RunLua(R"(
        slot.stringFormat = "{0}s"
        slot.SkillID = 5
        lua_ends = 0
        slot.onCoolDownEnd:Add(function() lua_ends = lua_ends + 1 end)
        slot:SetCoolDown(0)
        slot:SetCoolDown(5.9))");
    EXPECT_EQ(text.GetText(), "5s");
    EXPECT_EQ(Eval<int>("lua_ends"), 1);
    EXPECT_EQ(Eval<int>("slot.SkillID"), 5);
    EXPECT_TRUE(Eval<bool>("slot:IsCoolingDown()"));
}

TEST_F(Facade, ASkillSlotPunchesOnlyWhenItsCoolDownRunsOut) {
    const engine::Handle<CSUISkillSlot> slot = MakeSkillSlot();
    int ends = 0;
    slot->onCoolDownEnd.Add([&ends] { ++ends; });
    // Any departure from a scale of exactly 1 counts as a punch, so the animation has to return to
    // exactly 1 for the last check to hold.
    const auto punched = [&slot] { return slot->GetTransform().LocalScale() != engine::Vector3(1); };
    support::RunFrames(1);

    slot->SetCoolDown(0);
    support::RunFor(0.1);
    // The end is reported for a cool-down of 0, yet the scale must stay at rest: the report and
    // the punch are separate effects.
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(punched()) << "an ended cool-down does not punch";

    slot->SetCoolDown(1);
    support::RunFor(0.5);
    // The restart comes halfway through, when the mask is about half full. The mask keeps its old
    // fill until the next frame steps it, which the checks before and after that frame tell apart.
    slot->SetCoolDown(1);
    EXPECT_LT(slot->CDImage->FillAmount(), 0.6f) << "not yet stepped";
    support::RunFrames(1);
    EXPECT_GT(slot->CDImage->FillAmount(), 0.9f) << "a new cool-down starts from a full mask";
    support::RunFor(0.9);
    // About 1.4 seconds have passed since the first cool-down of 1 second began. The count is
    // still 1, so the restart has replaced that cool-down and its end is not reported separately.
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(punched());
    ASSERT_TRUE(support::RunUntil([&ends] { return ends == 2; }));
    // The wait puts the check in the middle of the animation, after it has begun and before it has
    // settled.
    support::RunFor(0.1);
    EXPECT_TRUE(punched());
    support::RunFor(0.5);
    EXPECT_FALSE(punched()) << "the punch settles back";
}

TEST_F(Facade, ClearingASkillSlotsIconDropsTheIconStillOnItsWay) {
    const std::string png(engine::AsText(engine::Picture::Filled(2, 2, {}).ToPng()));
    // The late arrival keeps the bundle on its way until Deliver, which gives the test room to
    // clear one slot while its icon is still loading.
    AddBundle("late.ab", {{"sheet.sprite", R"({"sprites": {"a": {}}})"}, {"sheet.png", png}},
              support::Arrival::Late);
    // The lookup tells the loader which bundle holds a sprite. It knows "a" alone and gives no
    // bundle for other names.
    Loaders::AssetLoader::SetSpriteLookup(
        [](const std::string& name) { return name == "a" ? engine::OptionalText("late.ab") : std::nullopt; });
    const auto make = [this] {
        return support::Instantiate(R"({"transform": {"type": "RectTransform"},
            "components": [{"type": "CSUISkillSlot", "IconImage": "#icon"}],
            "children": [{"name": "Icon", "id": "icon", "transform": {"type": "RectTransform"},
                          "components": [{"type": "ImageEx"}]}]})",
                                    &Layer(3))
            ->GetComponent<CSUISkillSlot>();
    };
    const engine::Handle<CSUISkillSlot> cleared = make();
    // The second slot is the control: it asks for the same icon and is not cleared, so its sprite
    // proves that the icon did arrive.
    const engine::Handle<CSUISkillSlot> kept = make();
    cleared->LoadIcon("a");
    kept->LoadIcon("a");
    // This later request on the same slot must win over the one still loading, although the
    // earlier one finishes afterwards.
    cleared->LoadIcon("");
    Deliver("late.ab");
    Drain();
    EXPECT_TRUE(kept->IconImage->OverrideSprite());
    EXPECT_FALSE(cleared->IconImage->OverrideSprite());
    // Clearing also hides the image, and the arrival of the old icon must not show it again.
    EXPECT_FALSE(cleared->IconImage->GetNode().ActiveSelf());
}

TEST_F(Facade, SkillCellsKeepTheirSubButtonToRealSkillsAndIgnorePressesWhileScrolling) {
    // The three components share one node: the listed cell's scrollView points back to the root,
    // where the scroll view sits.
    const engine::Handle<engine::Node> root =
        support::Instantiate(R"({"id": "root", "transform": {"type": "RectTransform"},
        "components": [{"type": "skillSlotItem", "subBtn": "#sub", "icon": "#icon"},
                       {"type": "normalSkillSlotItem", "scrollView": "#root"}, {"type": "BaseScrollView"}],
        "children": [{"name": "Sub", "id": "sub", "transform": {"type": "RectTransform"},
                      "components": [{"type": "Button"}]},
                     {"name": "Icon", "id": "icon", "transform": {"type": "RectTransform"},
                      "components": [{"type": "ImageEx"}]}]})",
                             &Layer(3));
    skillSlotItem& cell = *root->GetComponent<skillSlotItem>();
    const engine::Node& sub = *root->FindChild("Sub");
    // A skill id of 0 hides both the sub button and the icon, and while it is set even an explicit
    // request to show the button has no effect.
    cell.SetSkillId(0);
    EXPECT_FALSE(sub.ActiveSelf());
    EXPECT_FALSE(root->FindChild("Icon")->ActiveSelf());
    cell.SetSubBtnActive(true);
    EXPECT_FALSE(sub.ActiveSelf());
    cell.ClearSkillSlot();
    // A cleared cell has the id -1, not 0, and in that state the sub button is shown again. The
    // two values must not be confused.
    EXPECT_EQ(cell.skillId(), -1);
    EXPECT_TRUE(sub.ActiveSelf());

    normalSkillSlotItem& listed = *root->GetComponent<normalSkillSlotItem>();
    int presses = 0;
    listed.SetClickDownEvent([&presses](engine::Vector3, engine::Handle<normalSkillSlotItem>) { ++presses; });
    engine::EventData press;
    // The flag is set by hand to imitate a list in motion. The same press is sent again once it is
    // false, so the flag is the only difference between the two.
    root->GetComponent<BaseScrollView>()->isScrolling = true;
    listed.OnPointerDown(press);
    EXPECT_EQ(presses, 0);
    root->GetComponent<BaseScrollView>()->isScrolling = false;
    listed.OnPointerDown(press);
    EXPECT_EQ(presses, 1);
}

TEST_F(Facade, SlotSelectorsReachOnePartEachAndIgnoreTheRest) {
    const engine::Handle<engine::Node> root = support::Instantiate(R"({"id": "self",
        "transform": {"type": "RectTransform"},
        "components": [{"type": "CSGUIWindowLua", "ChildTransformArray": ["#slot"]}],
        "children": [{"name": "Slot", "id": "slot", "transform": {"type": "RectTransform"},
            "children": [{"name": "Count", "id": "count", "transform": {"type": "RectTransform"},
                          "components": [{"type": "Text"}]},
                         {"name": "Index", "id": "index", "transform": {"type": "RectTransform"},
                          "components": [{"type": "Text"}]}]}]})",
                                                                   &Layer(3));
    // The slot's own field "type" would clash with a template's component type.
    const engine::Handle<CSGUISlotItemBase> slot = root->FindChild("Slot")->AddComponent<CSGUISlotItemBase>();
    // The slot is added in code, so its parts have to be connected here before a script addresses
    // them by number.
    slot->txtCount = root->FindChild("Slot/Count");
    slot->txtIndex = root->FindChild("Slot/Index");
    SetGlobal("window", root->GetComponent<CSGUIWindowLua>());
    // Each number selects one part: text 2 is the index label and active 1 is the count. Text 3
    // and active 9 belong to no part of this slot and must be ignored without an error. Active 4
    // is meant for bag cells, so on a plain slot it must raise one.
    RunLua(R"(
        UIHelper.CSGUIWindowLua_SetSlotItemText(window, 0, 2, "7")
        UIHelper.CSGUIWindowLua_SetSlotItemText(window, 0, 3, "x")
        UIHelper.CSGUIWindowLua_SetSlotItemActive(window, 0, 1, false)
        UIHelper.CSGUIWindowLua_SetSlotItemActive(window, 0, 9, false)
        not_a_bag_cell = not pcall(UIHelper.CSGUIWindowLua_SetSlotItemActive, window, 0, 4, true))");
    const engine::Node& index = *root->FindChild("Slot/Index");
    // The text is still "7", so the call with selector 3 that followed did not write into this
    // label.
    EXPECT_EQ(index.GetComponent<engine::Text>()->GetText(), "7");
    EXPECT_TRUE(index.ActiveSelf());
    EXPECT_FALSE(root->FindChild("Slot/Count")->ActiveSelf());
    EXPECT_TRUE(Eval<bool>("not_a_bag_cell"));

    RunLua("UIHelper.CSGUIWindowLua_SetActive(window, 0, false)");
    EXPECT_FALSE(root->FindChild("Slot")->ActiveSelf());
    EXPECT_TRUE(root->ActiveSelf());
    // Index -1 addresses the window itself, while index 0 above hid the slot and left the window
    // visible.
    RunLua("UIHelper.CSGUIWindowLua_SetActive(window, -1, false)");
    EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(Facade, ABagCellsSelectorsReachItsLockAndMarks) {
    // The unlocked panel starts inactive, so finding it active later shows that a selector turned
    // it on.
    const engine::Handle<engine::Node> root = support::Instantiate(R"({"id": "self",
        "transform": {"type": "RectTransform"},
        "components": [{"type": "CSGUIWindowLua", "ChildTransformArray": ["#cell"]}],
        "children": [{"name": "Cell", "id": "cell", "transform": {"type": "RectTransform"},
            "children": [{"name": "Lock"}, {"name": "Unlock", "active": false}, {"name": "Up"}, {"name": "Bind"}, {"name": "New"},
                         {"name": "LockText", "components": [{"type": "Text"}]}]}]})",
                                                                   &Layer(3));
    const engine::Handle<engine::Node> cell_node = root->FindChild("Cell");
    const engine::Handle<BagGridItem> cell = cell_node->AddComponent<BagGridItem>();
    cell->lockPanel = cell_node->FindChild("Lock");
    cell->unlockPanel = cell_node->FindChild("Unlock");
    cell->upIcon = cell_node->FindChild("Up");
    cell->bindIcon = cell_node->FindChild("Bind");
    cell->newFlag = cell_node->FindChild("New");
    cell->lockText = cell_node->FindChild("LockText")->GetComponent<engine::Text>();
    SetGlobal("window", root->GetComponent<CSGUIWindowLua>());

    // Each selector hides its own mark and no other; 4 also shows the unlocked panel.
    const std::vector<std::pair<int, std::string>> marks{{4, "Lock"}, {5, "Up"}, {6, "Bind"}, {7, "New"}};
    // The marks are shown again before each selector is tried; otherwise one hidden in an earlier
    // round would look like the work of the current one.
    for (const auto& [which, name] : marks) {
        for (const auto& [other, other_name] : marks) {
            cell_node->FindChild(other_name)->SetActive(true);
        }
        RunLua(engine::Format("UIHelper.CSGUIWindowLua_SetSlotItemActive(window, 0, {0}, false)", which));
        for (const auto& [other, other_name] : marks) {
            EXPECT_EQ(cell_node->FindChild(other_name)->ActiveSelf(), other != which)
                << "selector " << which << ", mark " << other_name;
        }
    }
    EXPECT_TRUE(cell_node->FindChild("Unlock")->ActiveSelf());
    // Hiding the lock through selector 4 also changes the cell's own state, not just its nodes.
    EXPECT_FALSE(cell->isLock);
    // For text, selector 4 leads to the lock's label: the same number picks a different part
    // depending on which function is called.
    RunLua("UIHelper.CSGUIWindowLua_SetSlotItemText(window, 0, 4, 'Level 30')");
    EXPECT_EQ(cell->lockText->GetText(), "Level 30");
}

TEST_F(Facade, AToggleReportsItsNameAsItIsAtTheChange) {
    const engine::Handle<engine::Node> root = support::Instantiate(R"({"id": "self",
        "transform": {"type": "RectTransform"},
        "components": [{"type": "CSGUIWindowLua", "ChildTransformArray": ["#toggle"]}],
        "children": [{"name": "Sound", "id": "toggle", "transform": {"type": "RectTransform"},
                      "components": [{"type": "Toggle"}]}]})",
                                                                   &Layer(3));
    SetGlobal("window", root->GetComponent<CSGUIWindowLua>());
    // The node is renamed after the listener has been set and before the toggle changes. The
    // listener must therefore read the name when the change happens and not keep the one it saw at
    // registration.
    RunLua(R"(
        heard, earlier = {}, 0
        window:SetToggleChangeFunc(0, function() earlier = earlier + 1 end)
        window:SetToggleChangeFunc(0, function(name, on) heard[#heard + 1] = {name, on} end)
        window:SetNameByIndex(0, "Music")
        window:SetChildToggle(0, true))");
    EXPECT_EQ(Eval<int>("earlier"), 0) << "a second call replaces the first listener";
    // The script changes the toggle once, so exactly one report may arrive.
    EXPECT_EQ(Eval<int>("#heard"), 1);
    EXPECT_TRUE(Eval<bool>("heard[1][1] == 'Music' and heard[1][2] == true"));
}

TEST_F(Facade, TheSkinningSwitchCountsOneTwoOrFourBones) {
    engine::QualitySettings& quality = engine::QualitySettings::Current();
    // The quality settings are shared by the whole process, so the old value is kept and put back
    // at the end for the tests that follow.
    const int before = quality.bone_weights;
    // The order of the pairs matters. Index 0 comes right after 3 and expects the 4 bones already
    // in force, and index 4 comes right after 2 and expects the 2 already in force. The indices 1,
    // 2 and 3 give 1, 2 and 4 bones.
    for (const auto& [index, bones] :
         std::vector<std::pair<int, int>>{{1, 1}, {3, 4}, {0, 4}, {2, 2}, {4, 2}}) {
        RunLua(engine::Format("UIHelper.QualitySet({0})", index));
        EXPECT_EQ(quality.bone_weights, bones) << "after QualitySet(" << index << ")";
    }
    quality.bone_weights = before;
}

// Whatever a script passes, a facade call ends normally or with a script error, and the stack stays level.
TEST_F(Facade, BadArgumentsGiveScriptErrorsNotCrashes) {
    MakeWindow();
    // A list without its scroller, and a bare skill slot.
    SetGlobal("list", support::Instantiate(R"({"transform": {"type": "RectTransform"},
        "components": [{"type": "ReelkitGridLua"}]})",
                                           &Layer(3))
                          ->GetComponent<ReelkitGridLua>());
    SetGlobal("slot", support::Instantiate(R"({"transform": {"type": "RectTransform"},
        "components": [{"type": "CSUISkillSlot"}]})",
                                           &Layer(3))
                          ->GetComponent<CSUISkillSlot>());
    // This has to run first, because the next script uses helpers such as args, call_each and
    // call_all without defining them.
    RunLua(support::kCallAllMethods);
    // The argument lists mix wrong types, integers at the 32-bit limits, a number beyond them,
    // infinities, not-a-number and destroyed objects. Nils go through a helper because a table
    // made of nils has no length to unpack by. Each function is called with and without the window
    // in front, so that some calls get past the check of their first argument. Three functions are
    // skipped by name, and the window, list and slot methods are named one by one.
    RunLua(R"(
        local arguments = {{-1}, {0}, {1}, {3}, {2147483647}, {-2147483648}, {"x"}, {{}}, {0, 0, 0},
                           {1, 0, 0, 0}, {-1, -1, -1, -1}, {0, "x", true, {}}, {1, 2^62, 0},
                           {0, 0 / 0, 1 / 0, -1 / 0}, args(nil, nil, nil, nil, nil, nil, nil, nil),
                           {0, 2147483647, -2147483648, 2147483647, -2147483648}, {-1, 1e300, -1e300, 0 / 0},
                           {0, "x", "y"}, {-1, true, false}, {2147483647, 0, true, 0},
                           {destroyed_node, destroyed_transform}}
        -- The facade has hundreds of members: its numbers are varied by the extremes that matter most.
        extremes = {0, 2147483647, -2147483648}
        samples.CSGUIWidgetBase, samples.CSGUIWindowLua = window, window
        local skip = {DoLuaStr = true, Exit = true, Reboot = true}
        helpers = 0
        for name, f in pairs(UIHelper) do
            if type(f) == "function" and not skip[name] then
                helpers = helpers + 1
                call_each("UIHelper." .. name, f, {}, arguments)
                call_each("UIHelper." .. name, f, {window}, arguments)
            end
        end
        for _, name in ipairs({"SetChildLocalPos", "SetChildWorldPos", "SetChildAnchors", "SwitchChildParent",
                               "SetChildActive", "SetChildHorLayout", "SetChildText", "GetTextColor",
                               "SetChildProgress", "SetChildProgressOnTime", "SetChildButtonEnable",
                               "SetToggleChangeFunc", "SetChildSlider", "SetChildStarLabel", "SetChildSlotItem",
                               "SetChildAttrInitLabelAndValueWithPercent", "SetChildAnimationID",
                               "SetChildBagScrollView_RefreshSlotArray", "SetGray", "SetClickerEvent",
                               "SetChildIconSwitchSlot", "SetChildRawImageExModel",
                               "SetChildRawImageExHandle", "SelfDestoryAsset", "SetChild3DDisplayStand",
                               "Use3DDisplaySkill"}) do
            call_each("window:" .. name, window[name], {window}, arguments)
        end
        call_all({
            list = {"InitData", "SetCellCellProperty", "InitCellCellProperty", "DoReloadData",
                    "DoRefreshCellView", "GetActiveCellView", "GetActiveCSGUI_Window", "GetCellViewCurIndex",
                    "JumpToDataIndex", "CallCellFunction", "RefreshCellView", "GetCellViewSize"},
            slot = {"SetCoolDown", "SetCoolDownEX", "UpdateCDText", "SetCDText", "IsSkillUsable", "LoadIcon",
                    "SetVisible", "GrayScale", "SetLockText", "SetSlotText", "PlayEffect"},
        }, {list = list, slot = slot}, arguments))");
    // The lower bound guards against a loop that finds almost nothing to call and so passes
    // without testing much.
    EXPECT_GT(Eval<int>("helpers"), 150);
    EXPECT_GT(Eval<int>("failures"), 0);
    // Some calls must fail and some must succeed; if they all failed, the arguments would not be
    // getting past the first checks.
    EXPECT_LT(Eval<int>("failures"), Eval<int>("calls"));
    EXPECT_EQ(Lua().StackHeight(), 0);
    // Extreme values may have started animations or delayed work, which gets a chance to run here,
    // after the calls themselves have returned.
    support::RunFrames(3);
}

// Builds lists whose rows are filled by script functions. The scroller is 200 by 300, and the
// tests derive the number of visible cells from that height.
class ScriptLists : public UiFixture {
protected:
    // The cell is kept inactive as the pattern for the rows. The list finds it through
    // CellViewPrefabs and its scroller through the id, so both references have to be present in
    // the JSON.
    engine::Handle<ReelkitLua> MakeList() {
        const engine::Handle<ReelkitLua> list =
            support::Instantiate(R"({"transform": {"type": "RectTransform",
                "anchor": "Fill"},
            "components": [{"type": "ReelkitLua", "Scroller": "#scroller", "CellViewPrefabs": ["#cell"]}],
            "children": [
                {"name": "Scroller", "id": "scroller", "transform": {"type": "RectTransform", "sizeDelta": [200, 300]},
                 "components": [{"type": "Image"}, {"type": "CSGUIReelkit"}]},
                {"name": "Cell", "id": "cell", "active": false, "transform": {"type": "RectTransform"},
                 "components": [{"type": "CSGUIWidgetBase"}, {"type": "ReelkitClickCellViewLua"}]}]})",
                                 &Layer(3))
                ->GetComponent<ReelkitLua>();
        SetGlobal("list", list);
        // The handlers record into globals, not into locals, so a test can read them and also
        // replace them later. They are bound before any data is set, because filling the cells
        // calls them.
        RunLua(R"(
            filled, ends, clicked = {}, 0, nil
            local tbl = {}
            function tbl:OnSetCellView(data, cell, widget) filled[#filled + 1] = {data, cell, widget} end
            function tbl:OnScrollEndCall() ends = ends + 1 end
            function tbl:CellCall(data, cell, view) clicked = {data, cell} end
            CS.BindWindow(list, tbl))");
        return list;
    }

    // Counts the cell objects below the scroller. The pattern cell is the scroller's sibling and
    // is therefore not included.
    int CellObjects(const ReelkitLua& list) const {
        return static_cast<int>(
            list.Scroller->GetNode().GetComponentsInChildren<ReelkitCellViewLua>().size());
    }
};

TEST_F(ScriptLists, OnlyTheVisibleCellsExistAndTheEndOfAVerticalListIsReportedOnce) {
    const engine::Handle<ReelkitLua> list = MakeList();
    RunLua("list:InitData(100, 80)");
    support::RunFrames(2);
    // Cells of 80 in a view of 300 give 3.75, so four of the 100 cells are needed to cover it.
    EXPECT_EQ(Eval<int>("#filled"), 4);
    // Scripts count from 1 and the C++ side from 0: the first cell reports 1 to the handler but is
    // asked for as 0 on the next line.
    EXPECT_TRUE(Eval<bool>("filled[1][1] == 1 and filled[1][2] == 1 and filled[4][1] == 4"));
    EXPECT_TRUE(Eval<bool>("filled[1][3] ~= nil and list:GetActiveCSGUI_Window(0) ~= nil"));
    // Cell 50 is far out of view, so it has no object and the answer is an empty handle.
    EXPECT_FALSE(list->GetActiveCSGUI_Window(50));

    const engine::Node& scroller = list->Scroller->GetNode();
    int rests = 0;
    // Adds 1 each time scrolling stops, which lets the test wait for the list to come to rest
    // after the drag.
    list->Scroller->ScrollingChanged().Add(
        [&rests](engine::RecyclingList&, bool scrolling) { rests += !scrolling; });
    support::Drag(scroller, support::Spot(scroller).pixel + engine::Vector2(0, 100));
    ASSERT_TRUE(support::RunUntil([&rests] { return rests == 1; }));
    // A drag of 100 near the top of a list 8000 high stays far from the end, so nothing may be
    // reported.
    EXPECT_EQ(Eval<int>("ends"), 0);

    // A position of 1 starts the list at its end, where 0 would start it at the top.
    list->DoReloadData(1);
    support::RunFrames(2);
    // The count is cleared after the reload, so a report caused by starting at the end is not
    // mixed with the one from the drag.
    RunLua("ends = 0");
    support::Drag(scroller, support::Spot(scroller).pixel + engine::Vector2(0, 150));
    support::RunFor(2);
    // The drag pushes beyond the end and the list then has two seconds to settle, but the handler
    // must be called a single time.
    EXPECT_EQ(Eval<int>("ends"), 1);
    // Cells are recycled: even after showing both ends of 100 entries, the list may own only a few
    // more than the four it needs at once.
    EXPECT_LE(CellObjects(*list), 6);
    EXPECT_TRUE(list->GetActiveCellView(99));

    // The functions stay cached once the table has gone, but there is nothing to call them on.
    RunLua("filled = {}; list:UnBindLua()");
    list->DoReloadData(0);
    list->DoRefreshActiveCellViews();
    support::RunFrames(2);
    EXPECT_EQ(Eval<int>("#filled"), 0);
    EXPECT_EQ(Lua().StackHeight(), 0);
}

TEST_F(ScriptLists, CellPropertiesChooseSizesAndBadEntriesStopTheCall) {
    const engine::Handle<ReelkitLua> list = MakeList();
    // The arguments are the cell, the pattern and the size. Cell 3 then answers 120, and a cell
    // without an entry answers 0.
    RunLua("list:SetCellCellProperty(3, 0, 120)");
    EXPECT_EQ(list->GetCellViewSize(*list->Scroller, 3), 120);
    EXPECT_EQ(list->GetCellViewSize(*list->Scroller, 2), 0);
    RunLua("list:InitCellCellProperty({{0, 80}, {1}, {2, 60}})");
    // The list replaces the entry made for cell 3. Its second element has no size and is left out,
    // but it still takes up its position, so the third element is stored under 2.
    EXPECT_EQ(list->CellProperties.size(), 2u);
    EXPECT_EQ(list->CellProperties.at(2).prefabIndex, 2);
    // The first element is stored before the text raises the error, and the last one is not
    // reached, so one entry remains. Earlier entries were already dropped, and the failed call
    // does not bring them back.
    EXPECT_FALSE(Eval<bool>("pcall(list.InitCellCellProperty, list, {{0, 80}, 'x', {1, 1}})"));
    EXPECT_EQ(list->CellProperties.size(), 1u);
    EXPECT_EQ(Lua().StackHeight(), 0);
}

TEST_F(ScriptLists, MissingFunctionsAreLoggedAndAJumpEndsWithItsCallback) {
    const engine::Handle<ReelkitLua> list = MakeList();
    // The capture has to exist before the script runs, since the messages it counts are written
    // while cells are filled.
    const support::LogCapture log;
    // Binding an empty table replaces the one from MakeList, so each handler the list looks for is
    // missing.
    RunLua(R"(
        CS.BindWindow(list, {})
        list:InitData(20, 100))");
    support::RunFrames(2);
    EXPECT_GE(log.Count("unable to find function OnSetCellView on window"), 1);
    list->DoRefreshActiveCellViews();
    EXPECT_GE(log.Count("unable to find function OnRefreshCellView on window"), 1);
    // Cell 15 is not in view, so the answer is nil and the request leaves a line of 47 arrows
    // followed by the index in the log.
    EXPECT_FALSE(Eval<bool>("list:GetActiveCSGUI_Window(15) ~= nil"));
    EXPECT_EQ(log.Count(std::string(47, '>') + "15"), 1);

    RunLua("jumped = false; list:JumpToDataIndex(15, 0, 0, false, 1, 0.2, function() jumped = true end)");
    // The jump is animated over 0.2 seconds, so its callback must not have run when the call
    // returns. The wait of 0.5 leaves it time to finish.
    EXPECT_FALSE(Eval<bool>("jumped"));
    support::RunFor(0.5);
    EXPECT_TRUE(Eval<bool>("jumped"));
    EXPECT_TRUE(list->GetActiveCellView(15));
}

TEST_F(ScriptLists, GridRowsNumberTheirItemsAndHandTheScriptsEveryWidget) {
    // The row pattern carries three item cells as well as a widget of its own. Cells lists the
    // items from left to right, and that order decides which node shows which item.
    const engine::Handle<ReelkitGridLua> grid =
        support::Instantiate(R"({"transform": {"type": "RectTransform",
            "anchor": "Fill"},
        "components": [{"type": "ReelkitGridLua", "Scroller": "#scroller", "CellViewPrefabs": ["#row"],
                        "Columns": 3}],
        "children": [
            {"name": "Scroller", "id": "scroller", "transform": {"type": "RectTransform", "sizeDelta": [200, 300]},
             "components": [{"type": "Image"}, {"type": "CSGUIReelkit"}]},
            {"name": "Row", "id": "row", "active": false, "transform": {"type": "RectTransform"},
             "components": [{"type": "CSGUIWidgetBase"}, {"type": "ReelkitGridColumn", "Cells": ["#a", "#b", "#c"]}],
             "children": [
                 {"name": "A", "id": "a", "transform": {"type": "RectTransform"},
                  "components": [{"type": "CSGUIWidgetBase"}, {"type": "ReelkitClickCellViewLua"}]},
                 {"name": "B", "id": "b", "transform": {"type": "RectTransform"},
                  "components": [{"type": "CSGUIWidgetBase"}, {"type": "ReelkitClickCellViewLua"}]},
                 {"name": "C", "id": "c", "transform": {"type": "RectTransform"},
                  "components": [{"type": "CSGUIWidgetBase"}, {"type": "ReelkitClickCellViewLua"}]}]}]})",
                             &Layer(3))
            ->GetComponent<ReelkitGridLua>();
    SetGlobal("grid", grid);
    // The handler counts its extra arguments with select, which includes nil ones, so a missing
    // widget would not shorten the count unnoticed.
    RunLua(R"(
        rows, clicked = {}, nil
        local tbl = {}
        function tbl:OnSetCellView(row, cell, ...) rows[row] = select("#", ...) end
        function tbl:CellCall(data, cell, view) clicked = data end
        CS.BindWindow(grid, tbl)
        grid:InitData(10, 100))");
    support::RunFrames(2);
    // Rows are numbered from 1 for the script. The row's own widget and those of its three items
    // make four.
    EXPECT_EQ(Eval<int>("rows[3]"), 4);
    // The index is that of an item, counted from 0, and not of a row. With three columns item 7
    // lies in row 7 / 3 = 2, the third one, at column 7 % 3 = 1, which is node B.
    const engine::Handle<ReelkitCellViewLua> item = grid->GetActiveCellView(7);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->dataIndex, 7);
    EXPECT_EQ(item->GetNode().Name(), "B");
    item->CallCellFunction("CellCall");
    // The click passes the item's number counted from 1, so item 7 arrives as 8.
    EXPECT_EQ(Eval<int>("clicked"), 8);

    // With no columns the row of an item cannot be worked out by division; the call has to end in
    // a script error instead of stopping the program.
    grid->Columns = 0;
    EXPECT_FALSE(Eval<bool>("pcall(grid.GetActiveCellView, grid, 4)"));
    EXPECT_EQ(Lua().StackHeight(), 0);
}

}  // namespace
}  // namespace CSGUI
