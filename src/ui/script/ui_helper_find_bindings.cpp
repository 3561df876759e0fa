/*
 * Publishes component look-ups to Lua as static functions of one table, `UIHelper`. Three small
 * templates each bind a pair of names for a component type: a search that goes through
 * UIHelper::FindComponent with a root and a child path, and a query on an object already in hand.
 * The binding block at the end calls them once per type, then adds the removal functions, where
 * the image kinds go through DestroyNow and the removal by component name goes through Destroy.
 * Nothing is stored between calls, and scripts depend on the exact strings and parameter shapes
 * used here.
 */
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/dropdown.h"
#include "engine/canvas/controls/editing/input_field.h"
#include "engine/canvas/controls/scrolling/scrollbar.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/mask.h"
#include "engine/canvas/graphics/raw_image.h"
#include "engine/canvas/layout/grid_layout_group.h"
#include "engine/canvas/preset_tween.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/lua/bindings.h"
#include "ui/images/image_loaders.h"
#include "ui/images/image_variants.h"
#include "ui/images/sprite_animation.h"
#include "ui/lists/bag_scroll_view.h"
#include "ui/lists/combo_scroll_view.h"
#include "ui/lists/scroll_view_base.h"
#include "ui/script/reelkit_lua.h"
#include "ui/script/ui_helper.h"
#include "ui/script/window_lua.h"
#include "ui/slots/bag_grid_item.h"
#include "ui/slots/skill_slots.h"
#include "ui/slots/team_slot_view.h"
#include "ui/slots/tip_panels.h"
#include "ui/widgets/bars/progressbars.h"
#include "ui/widgets/bars/roll_num_text.h"
#include "ui/widgets/bars/sprite_digits.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/text/text_area.h"
#include "ui/widgets/text/text_components.h"
#include "ui/widgets/window_widgets.h"

// The UI helper's look-ups of a component by kind, on a child or on the object itself, and its removals.

namespace CSGUI {
namespace {

using Helper = engine::lua::ClassBinder<void>;

/// Find<Kind> by child path and Get<Kind> on the object itself.
template <class T>
void Kind(Helper& helper, std::string_view find, std::string_view get) {
    // Lua has no templates, so FindComponent is instantiated for T here and each type gets a
    // script name of its own. A type without such a line can't be asked for through this table.
    helper.Static(find, &UIHelper::FindComponent<T>);
    // Looks on `root` itself and takes no path. An object that lacks the component gives an empty
    // handle, so scripts have to test the result before using it.
    helper.Static(get, [](const engine::Node& root) { return root.GetComponent<T>(); });
}

/// A Get<Kind> that is handed a component and answers for that component's object.
template <class T>
void KindOfComponent(Helper& helper, std::string_view find, std::string_view get) {
    helper.Static(find, &UIHelper::FindComponent<T>);
    // The object is asked again for a T instead of `self` being handed back. The word `template`
    // is needed because the type of `self` depends on T; without it the compiler would read the
    // `<` after GetComponent as a comparison.
    helper.Static(get, [](const T& self) { return self.GetNode().template GetComponent<T>(); });
}

/// The Get member takes a second text that it ignores.
template <class T>
void KindWithIgnoredName(Helper& helper, std::string_view find, std::string_view get) {
    helper.Static(find, &UIHelper::FindComponent<T>);
    // The second parameter is declared so that the signature has room for a text, and it is
    // optional so that it may be empty. Being unnamed it can't influence the answer: the same root
    // with "a" or with "b" gives the same component.
    helper.Static(get, [](const engine::Node& root, const std::optional<std::string>&) {
        return root.GetComponent<T>();
    });
}

}  // namespace

LUA_BINDINGS(lua) {
    // One binder is passed by reference through all the calls below, so the names end up together
    // under `UIHelper`.
    Helper helper = lua.Statics("UIHelper");
    // Transforms don't go through Kind: the path is resolved to a node first, and the node is then
    // asked for its transform.
    helper.Static("FindTransform", [](const engine::Node& root, std::string_view path) {
        const engine::Handle<engine::Node> node = UIHelper::FindNode(root, path);
        // A path that leads nowhere answers null. The test has to come before the arrow, since
        // there is no node to ask.
        return node ? engine::Handle(&node->GetTransform()) : nullptr;
    });
    // The order of the two names matters. Both are plain string views, so swapping them still
    // compiles, but would put the path search under the Get name and the query under the Find
    // name.
    Kind<engine::RectTransform>(helper, "FindRectTransform", "GetRectTransform");
    Kind<engine::Button>(helper, "FindButton", "GetButton");
    Kind<engine::InputField>(helper, "FindInputField", "GetInputField");
    Kind<engine::Image>(helper, "FindImage", "GetImage");
    Kind<engine::RawImage>(helper, "FindRawImage", "GetRawImage");
    // GetScrollbar, GetMask and GetDropdown expect the component as argument, while GetSlider and
    // its like expect the object. Moving a type from one template to the other changes what
    // scripts must pass.
    KindOfComponent<engine::Scrollbar>(helper, "FindScrollbar", "GetScrollbar");
    Kind<engine::Slider>(helper, "FindSlider", "GetSlider");
    KindOfComponent<engine::Mask>(helper, "FindMask", "GetMask");
    KindOfComponent<engine::Dropdown>(helper, "FindDropdown", "GetDropdown");
    Kind<engine::Text>(helper, "FindText", "GetText");
    Kind<TextEx>(helper, "FindTextEx", "GetTextEx");
    Kind<engine::Toggle>(helper, "FindToggle", "GetToggle");
    Kind<engine::ToggleGroup>(helper, "FindToggleGroup", "GetToggleGroup");
    Kind<engine::GridLayoutGroup>(helper, "FindGridLayoutGroup", "GetGridLayoutGroup");
    Kind<engine::CanvasGroup>(helper, "FindCanvasGroup", "GetCanvasGroup");
    Kind<CSGUITextArea>(helper, "FindCSGUITextArea", "GetCSGUITextArea");
    Kind<CSGUIProgressbar>(helper, "FindCSGUIProgressbar", "GetCSGUIProgressbar");
    Kind<CSGUIProgressbarMultiLayer>(helper, "FindCSGUIProgressbarMultiLayer",
                                     "GetCSGUIProgressbarMultiLayer");
    Kind<CSUISkillSlot>(helper, "FindCSUISkillSlot", "GetCSUISkillSlot");
    Kind<normalSkillSlotItem>(helper, "FindNormalSkillSlotItem", "GetNormalSkillSlotItem");
    Kind<CSGUIWidgetBase>(helper, "FindCSGUIWidgetBase", "GetCSGUIWidgetBase");
    Kind<CSGUIWindowBase>(helper, "FindCSGUIWindowBase", "GetCSGUIWindowBase");
    // Script names need not match the C++ type: CSGUIWindowLua answers to FindWindowLua, and
    // engine::PresetTween further down to FindTweenkitAnimation. Renaming a type is invisible to
    // scripts, renaming a string is not.
    Kind<CSGUIWindowLua>(helper, "FindWindowLua", "GetWindowLua");
    Kind<CSGUIImage>(helper, "FindCSGUIImage", "GetCSGUIImage");
    Kind<CSGUIIcon>(helper, "FindCSGUIIcon", "GetCSGUIIcon");
    Kind<ImageEx>(helper, "FindImageEx", "GetImageEx");
    Kind<CSGUIButton>(helper, "FindCSGUIButton", "GetCSGUIButton");
    Kind<CSGUICheckBox>(helper, "FindCheckBox", "GetCheckBox");
    Kind<CSGUINumberSpriteTextBar>(helper, "FindCSGUINumberSpriteTextBar", "GetCSGUINumberSpriteTextBar");
    Kind<RollNumText>(helper, "FindRollNumText", "GetRollNumText");
    Kind<CSGUIAutoLayout>(helper, "FindAutoLayout", "GetAutoLayout");
    Kind<CSGUISlotItemBase>(helper, "FindSlotItemBase", "GetSlotItemBase");
    Kind<BagGridItem>(helper, "FindBagGridItem", "GetBagGridItem");
    Kind<TeamSlotView>(helper, "FindTeamSlotView", "GetTeamSlotView");
    Kind<ItemTipsCMP>(helper, "FindItemTipsCMP", "GetItemTipsCMP");
    Kind<EquipTipsCMP>(helper, "FindEquipTipsCMP", "GetEquipTipsCMP");
    Kind<StoneTipsCMP>(helper, "FindStoneTipsCMP", "GetStoneTipsCMP");
    Kind<BaseScrollView>(helper, "FindBaseScrollView", "GetBaseScrollView");
    Kind<CSGUIComboScrollView>(helper, "FindComboScrollView", "GetComboScrollView");
    Kind<CSGUISimpleList>(helper, "FindSimpleList", "GetSimpleList");
    Kind<BagScrollView>(helper, "FindBagScrollView", "GetBagScrollView");
    Kind<SpriteAnimationPlayer>(helper, "FindSpriteAnimationPlayer", "GetSpriteAnimationPlayer");
    Kind<engine::PresetTween>(helper, "FindTweenkitAnimation", "GetTweenkitAnimation");
    KindWithIgnoredName<ReelkitLua>(helper, "FindReelkitLua", "GetReelkitLua");
    KindWithIgnoredName<ReelkitCellViewLua>(helper, "FindReelkitCellViewLua", "GetReelkitCellViewLua");
    // chat/ binds FindCSGUIChatBoxBase, FindCSGUIChatBox, FindCSGUIChatBoxList and their Gets.

    helper
        .Static("RemoveImage",
                [](engine::Node& node) { engine::DestroyNow(node.GetComponent<engine::Image>()); })
        .Static("RemoveCSGUIImage",
                [](engine::Node& node) { engine::DestroyNow(node.GetComponent<CSGUIImage>()); })
        .Static("DestoryCompoment",
                [](engine::Node& node, std::string_view name) { engine::Destroy(node.GetComponent(name)); })
        .Static("DestoryAllChildren", &UIHelper::DestoryAllChildren)
        .Static("AddCSGUIUISkinLoaderCompoment", &UIHelper::AddCSGUIUISkinLoaderCompoment);
}

}  // namespace CSGUI
