#include "engine/canvas/text/text.h"
#include "engine/lua/bindings.h"
#include "engine/tween/tweens.h"
#include "ui/core/child_setters.h"
#include "ui/images/image_variants.h"
#include "ui/lists/bag_scroll_view.h"
#include "ui/script/window_lua.h"
#include "ui/slots/bag_grid_item.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/radio_groups.h"

// The UI helper's static forms of the widgets' child setters, with the window or widget first, and its
// operations on one child's slot, radio group, image or label.

namespace CSGUI {
namespace {

using Helper = engine::lua::ClassBinder<void>;
constexpr ChildAddressing kLookup = ChildAddressing::Lookup;

template <class T>
T& OnChild(CSGUIWidgetBase& widget, int index) {
    return ChildComponent<T>(widget, index, kLookup);
}

void SetActiveOrSelf(CSGUIWidgetBase& widget, int index, bool flag) {
    if (index < 0) {
        widget.GetNode().SetActive(flag);
    } else {
        SetChildActive(widget, index, flag);
    }
}

void FillSlot(CSGUISlotItemBase& slot, const std::optional<std::string>& icon,
              const std::optional<std::string>& count, int quality) {
    slot.SetIcon(icon);
    slot.SetItemCount(count);
    slot.SetIconQuality(quality);
}

void ShowNode(const engine::Handle<engine::Node>& node, bool shown) {
    engine::Require(node).SetActive(shown);
}

void SetSlotItemActive(CSGUIWidgetBase& widget, int index, int which, bool flag) {
    CSGUISlotItemBase& slot = OnChild<CSGUISlotItemBase>(widget, index);
    switch (which) {
        case 0:
            return slot.SetIconActive(flag);
        case 1:
            return ShowNode(slot.txtCount, flag);
        case 2:
            return ShowNode(slot.txtIndex, flag);
        case 3:
            return ShowNode(slot.qualityIcon, flag);
        case 4:
            return OnChild<BagGridItem>(widget, index).SetIsLock(flag);
        case 5:
            return OnChild<BagGridItem>(widget, index).SetUpIconActive(flag);
        case 6:
            return OnChild<BagGridItem>(widget, index).SetBindIconActive(flag);
        case 7:
            return OnChild<BagGridItem>(widget, index).SetNewFlag(flag);
        default:
            return;
    }
}

void SetSlotItemText(CSGUIWidgetBase& widget, int index, int which, const std::optional<std::string>& text) {
    CSGUISlotItemBase& slot = OnChild<CSGUISlotItemBase>(widget, index);
    switch (which) {
        case 0:
            return slot.SetIcon(text);
        case 1:
            return slot.SetItemCountString(text);
        case 2: {
            engine::Node& node = engine::Require(slot.txtIndex);
            return engine::Require(node.GetComponent<engine::Text>(), node).SetText(text.value_or(""));
        }
        case 4:
            return engine::Require(OnChild<BagGridItem>(widget, index).lockText).SetText(text.value_or(""));
        default:
            return;
    }
}

void SetSlotItemNumber(CSGUIWidgetBase& widget, int index, int which, int number) {
    CSGUISlotItemBase& slot = OnChild<CSGUISlotItemBase>(widget, index);
    switch (which) {
        case 1:
            return slot.SetItemCount(number);
        case 2:
            return slot.SetItemID(number);
        case 3:
            return slot.SetIconQuality(number);
        default:
            return;
    }
}

void SetTextDOPunchScale(CSGUIWidgetBase& widget, int index, std::string text, float end_x, float end_y,
                         float duration, int vibrato, float elasticity) {
    engine::Text& label = OnChild<engine::Text>(widget, index);
    engine::Node& node = label.GetNode();
    engine::Tweens::Kill(&node.GetTransform(), false);
    engine::Tweens::PunchScale(node.GetTransform(), {end_x, end_y, 1}, duration, vibrato, elasticity);
    label.SetText(std::move(text));
}

}  // namespace

LUA_BINDINGS(lua) {
    Helper helper = lua.Statics("UIHelper");
    // Static forms of the child setters: the window or widget comes first.
    helper.Static("CSGUIWindowLua_SetLocalPosX", &SetChildLocalPosX)
        .Static("CSGUIWindowLua_SetLocalPosY", &SetChildLocalPosY)
        .Static("CSGUIWindowLua_SetLocalPos", &SetChildLocalPos)
        .Static("CSGUIWindowLua_SetText", &SetChildText)
        .Static("CSGUIWindowLua_SetIcon", &SetChildIcon)
        .Static("CSGUIWindowLua_SetGlyphkitText", &SetChildGlyphkitText)
        .Static("CSGUIWindowLua_SetProgressOntime", &SetChildProgressOnTime)
        .Static("CSGUIWindowLua_SetProgress", &SetChildProgress)
        .Static("CSGUIWindowLua_SetProgressInt64", &SetChildProgressInt64)
        .Static("CSGUIWindowLua_SetProgressUInt64", &SetChildProgressUInt64)
        .Static("CSGUIWindowLua_SetButtonClick", &SetChildButtonClick)
        .Static("CSGUIWindowLua_SetButtonEnable", &SetChildButtonEnable)
        .Static("CSGUIWindowLua_SetButtonInteractable", &SetChildButtonInteractable)
        .Static("CSGUIWindowLua_SwitchParent", &SwitchChildParent)
        .Static("CSGUIWindowLua_SetStarLabel", &SetChildStarLabel)
        .Static("CSGUIWindowLua_SetInitStarLabel", &SetChildInitStarLabel)
        .Static("CSGUIWindowLua_SetCheckBox", &SetChildCheckBox)
        .Static("CSGUIWindowLua_SetSlotItem", &SetChildSlotItem)
        .Static("CSGUIWindowLua_SetSlotItemWithCount", &SetChildSlotItemWithCount)
        .Static("CSGUIWindowLua_SetStarSlot", &SetChildStarSlot)
        .Static("CSGUIWindowLua_SetRectAnchors", &SetChildAnchors)
        .Static("CSGUIWindowLua_SetWorldPos", &SetChildWorldPos)
        .Static("CSGUIWindowLua_SetButtonClickInvoke", &SetChildButtonInvoke)
        .Static("CSGUIWindowLua_SetAttrFloatValue", &SetChildAttrFloatValue)
        .Static("CSGUIWindowLua_SetAttrLabelAndValue", &SetChildAttrLabelAndFloatValue)
        .Static("CSGUIWindowLua_SetAttrInitValue", &SetChildAttrInitValue)
        .Static("CSGUIWindowLua_SetAttrLabelIconAndValue", &SetChildAttrInitValueAndIcon)
        .Static("CSGUIWindowLua_SetAttrInitLabelAndValue", &SetChildAttrInitLabelAndValue)
        .Static("CSGUIWindowLua_SetAttrValue", &SetChildAttrValue)
        .Static("CSGUIWindowLua_SetAttr", &SetChildAttr)
        .Static("CSGUIWindowLua_SetAttrCompareFloatValue", &SetChildAttrCompareFloatValue)
        .Static("CSGUIWindowLua_SetChildAnimationID", &SetChildAnimationID)
        .Static("SetChildCSImageIcon", &SetChildCSImageIcon)
        .Static("CSGUIStarBase_SetStarNumber", &SetChildStarLabel)
        .Static("CSGUIStarBase_SetStarNumber", &SetChildSingleGroundStar)
        .Static("CSGUIStarBase_SetGroundStarNum", &SetChildGroundStarNum)
        .Static("CSGUIStarBase_SetChildSingleStar", &SetChildSingleStar)
        .Static("CSGUIWidgetBase_SetText", &SetChildText)
        .Static("CSGUIWidgetBase_SetIcon", &SetChildIcon)
        .Static("CSGUIWidgetBase_SetGlyphkitText", &SetChildGlyphkitText)
        .Static("CSGUIWindowLua_SetActive", &SetActiveOrSelf)
        .Static("CSGUIWidgetBase_SetActive", &SetActiveOrSelf)
        .Static("CSGUIWindowLua_SetParent",
                [](CSGUIWidgetBase& widget, engine::Transform& parent, bool keep_world) {
                    widget.GetNode().SetParent(&parent.GetNode(), keep_world ? engine::Placement::KeepWorld
                                                                             : engine::Placement::KeepLocal);
                })
        .Static("CSGUIWindowLua_LoadIcon",
                [](CSGUIWidgetBase& widget, const std::optional<std::string>& name, std::string icon,
                   bool native) {
                    if (!name || name->empty()) {
                        widget.SetSpriteAtlas(&widget.GetNode(), std::move(icon), native);
                    } else {
                        widget.SetSpriteAtlasWithName(*name, std::move(icon), native);
                    }
                })
        .Static("CSGUIWindowLua_SetChildSpriteByPrefabIndex", &CSGUIWindowLua::SetChildSpriteByPrefabIndex);

    // Operations on a component of one child; a negative index is the widget itself.
    helper
        .Static("CSGUIWindowLua_InitSlotItem",
                [](CSGUIWidgetBase& widget, int index, const std::optional<std::string>& icon,
                   const std::optional<std::string>& count, int quality) {
                    FillSlot(OnChild<CSGUISlotItemBase>(widget, index), icon, count, quality);
                })
        .Static("CSGUIWindowLua_InitSlotItemWithName",
                [](CSGUIWidgetBase& widget, int index, const std::optional<std::string>& icon,
                   const std::optional<std::string>& count, int quality, const std::string& index_text,
                   int item_id, std::int64_t series) {
                    CSGUISlotItemBase& slot = OnChild<CSGUISlotItemBase>(widget, index);
                    FillSlot(slot, icon, count, quality);
                    slot.SetIndexText(index_text);
                    slot.SetItemID(item_id);
                    slot.SetSeries(series);
                })
        .Static("CSGUIWindowLua_InitSlotBagGridItem",
                [](CSGUIWidgetBase& widget, int index, const std::optional<std::string>& icon,
                   const std::optional<std::string>& count, int quality, bool bound) {
                    BagGridItem& slot = OnChild<BagGridItem>(widget, index);
                    FillSlot(slot, icon, count, quality);
                    slot.SetBindIconActive(bound);
                })
        // The new and upgrade flags are taken and left alone: scripts set those marks one by one.
        .Static("CSGUIWindowLua_InitSlotBagGridItemFull",
                [](CSGUIWidgetBase& widget, int index, const std::optional<std::string>& icon,
                   const std::optional<std::string>& count, int quality, bool bound, bool, bool) {
                    BagGridItem& slot = OnChild<BagGridItem>(widget, index);
                    FillSlot(slot, icon, count, quality);
                    slot.SetBindIconActive(bound);
                })
        .Static(
            "CSGUIWindowLua_ClearSlotItem",
            [](CSGUIWidgetBase& widget, int index) { OnChild<CSGUISlotItemBase>(widget, index).ClearItem(); })
        .Static("CSGUIWindowLua_SetIconPrefixActive",
                [](CSGUIWidgetBase& widget, int index, bool flag) {
                    OnChild<CSGUISlotItemBase>(widget, index).SetActiveIconPrefix(flag);
                })
        .Static("CSGUIWindowLua_SetSlotClick",
                [](CSGUIWidgetBase& widget, int index, OnPointerEventDelegate action) {
                    OnChild<CSGUISlotItemBase>(widget, index).SetClickEvent(std::move(action));
                })
        .Static("CSGUIWindowLua_SetSlotItemActive", &SetSlotItemActive)
        .Static("CSGUIWindowLua_SetSlotItemText", &SetSlotItemText)
        .Static("CSGUIWindowLua_SetSlotItemNumber", &SetSlotItemNumber)
        .Static("CSGUIWindowLua_SetRadio",
                [](CSGUIWidgetBase& widget, int index, int selection) {
                    OnChild<CSGUIRadioGroupBase>(widget, index).SetRadio(selection);
                })
        .Static("CSGUIWindowLua_SetGray", [](CSGUIWidgetBase& widget, int index,
                                             bool gray) { OnChild<ImageEx>(widget, index).SetGray(gray); })
        .Static("CSGUIWindowLua_SetPressingCallback",
                [](CSGUIWidgetBase& widget, int index, engine::Delegate<void(int)> handler, bool clear) {
                    CSGUIButtonPressEventHandler& pressed =
                        OnChild<CSGUIButtonPressEventHandler>(widget, index);
                    if (clear) {
                        pressed.OnPressingCallback.Clear();
                    }
                    pressed.OnPressingCallback.Add(std::move(handler));
                })
        .Static("CSGUIWindowLua_SetTextDOPunchScale", &SetTextDOPunchScale);

    using Bag = BagScrollView;
    helper.Static("BagScrollView_InitIconByIndex", &Bag::InitIconByIndex)
        .Static("BagScrollView_InitItemByIndex", &Bag::InitItemByIndex)
        .Static("BagScrollView_ClearItemByIndex", &Bag::ClearItemByIndex)
        .Static("BagScrollView_ClearItemAndSetLockByIndex", &Bag::ClearItemAndSetLockByIndex)
        .Static("BagScrollView_ClearItemAndSetLockTextByIndex", &Bag::ClearItemAndSetLockTextByIndex);
    // chat/ binds ChatActorItem_Initialize, ChatActorItem_RefreshState and ChatActorItem_SetMarker.
}

}  // namespace CSGUI
