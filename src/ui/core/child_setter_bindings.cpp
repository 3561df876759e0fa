/*
 * Makes the child setters callable from Lua as methods of CSGUIWidgetBase. Nearly all entries
 * point at free functions whose first parameter is the widget, so a script call on a widget passes
 * the widget itself there and the script's arguments after it. The work, the checks and the
 * exceptions are those of the bound functions; the table adds no handling of its own. A few small
 * entries are written in place as lambdas, because they just fetch a component or do nothing.
 */
#include "engine/canvas/text/text.h"
#include "engine/lua/bindings.h"
#include "ui/core/child_setters.h"
#include "ui/script/reelkit_lua.h"
#include "ui/script/window_lua.h"
#include "ui/slots/item_icon.h"

namespace CSGUI {

// The strings are the interface that scripts call, so their spelling is fixed by those scripts,
// including forms such as SetProgressOnValueChang and GetChildSlotItemPannel. Renaming a C++
// function is harmless as long as its string stays. A string need not match the function behind
// it: SetChildStarNumber and SetChildStarLabel both run SetChildStarLabel, so a change to that
// function shows under both names.
LUA_BINDINGS(lua) {
    // Three names are bound twice, and the arguments of the call tell the two functions apart.
    // SwitchChildParent takes the new parent as a child index or as a Transform.
    // SetChildButtonEnable takes its last argument as a number or as a boolean, and the two read
    // it differently: the number 1 removes the gray, while true applies it. SetChildAnimationID
    // takes an optional fourth argument for the native size. Changing a parameter type in one of a
    // pair can therefore change which function a script reaches.
    lua.Class<CSGUIWidgetBase, CSGUIResourceLoader>("CSGUIWidgetBase")
        .Method("SetChildLocalPos", &SetChildLocalPos)
        .Method("SetChildLocalPosX", &SetChildLocalPosX)
        .Method("SetChildLocalPosY", &SetChildLocalPosY)
        .Method("SetChildWorldPos", &SetChildWorldPos)
        .Method("SetChildScale", &SetChildScale)
        .Method("SetChildAnchors", &SetChildAnchors)
        .Method("SetNameByIndex", &SetNameByIndex)
        .Method("SwitchChildParent", &SwitchChildParent)
        .Method("SwitchChildParent", &SwitchChildParentTo)
        .Method("SetChildActive", &SetChildActive)
        .Method("SetChildHorLayout", &SetChildHorLayout)
        .Method("SetChildText", &SetChildText)
        .Method("GetChildText", &GetChildText)
        .Method("SetTextColor", &SetTextColor)
        .Method("GetTextColor", &GetTextColor)
        .Method("SetTextAlpha", &SetTextAlpha)
        .Method("SetChildGlyphkitText", &SetChildGlyphkitText)
        .Method("SetChildProText", &SetChildProText)
        .Method("SetChildTextGray", &SetChildTextGray)
        .Method("SetRollNumText", &SetRollNumText)
        .Method("SetChildRollNumText", &SetChildRollNumText)
        .Method("SetChildIcon", &SetChildIcon)
        .Method("SetChildIconAlpha", &SetChildIconAlpha)
        .Method("SetChildIconFillAmount", &SetChildIconFillAmount)
        .Method("SetChildIconColor", &SetChildIconColor)
        .Method("SetChildImageExGray", &SetChildImageExGray)
        .Method("SetChildCSImageIcon", &SetChildCSImageIcon)
        .Method("SetChildCSImageTexture", &SetChildCSImageTexture)
        .Method("SetChildCSImageSprite", &SetChildCSImageSprite)
        .Method("SetChildProgressOnTime", &SetChildProgressOnTime)
        .Method("SetChildProgress", &SetChildProgress)
        .Method("SetChildProgressInt64", &SetChildProgressInt64)
        .Method("SetChildProgressUInt64", &SetChildProgressUInt64)
        .Method("SetChildProgressValue", &SetChildProgressValue)
        .Method("SetProgressOnValueChang", &SetProgressOnValueChang)
        .Method("SetChildButtonClick", &SetChildButtonClick)
        .Method("SetChildButtonInvoke", &SetChildButtonInvoke)
        .Method("SetChildButtonInteractable", &SetChildButtonInteractable)
        .Method("SetChildButtonEnable", &SetChildButtonEnable)
        .Method("SetChildButtonEnable", &SetChildButtonEnableGray)
        .Method("SetChildCheckBox", &SetChildCheckBox)
        .Method("SetChildSetRadio", &SetChildSetRadio)
        .Method("SetChildToggle", &SetChildToggle)
        .Method("GetChildToggle", &GetChildToggle)
        .Method("SetToggleChangeFunc", &SetToggleChangeFunc)
        .Method("SetChildToggleButton", &SetChildToggleButton)
        .Method("GetChildToggleButton", &GetChildToggleButton)
        .Method("SetChildSlider", &SetChildSlider)
        .Method("GetChildSliderCurValue", &GetChildSliderCurValue)
        .Method("SetChildInputFieldValue", &SetChildInputFieldValue)
        .Method("GetChildInputFieldValue", &GetChildInputFieldValue)
        .Method("SetAcceleratorOn", &SetAcceleratorOn)
        .Method("SetChildStarLabel", &SetChildStarLabel)
        .Method("SetChildStarNumber", &SetChildStarLabel)
        .Method("SetChildStarLabelWithTemp", &SetChildStarLabelWithTemp)
        .Method("SetChildInitStarLabel", &SetChildInitStarLabel)
        .Method("SetChildGroundStarNum", &SetChildGroundStarNum)
        .Method("SetChildSingleStar", &SetChildSingleStar)
        .Method("SetChildSingleGroundStar", &SetChildSingleGroundStar)
        .Method("SetChildSlotItem", &SetChildSlotItem)
        .Method("SetChildSlotItemWithCount", &SetChildSlotItemWithCount)
        .Method("SetChildSlotItemInfo", &SetChildSlotItemInfo)
        .Method("SetChildStarSlot", &SetChildStarSlot)
        .Method("SetChildAttrFloatValue", &SetChildAttrFloatValue)
        .Method("SetChildAttrLabelAndFloatValue", &SetChildAttrLabelAndFloatValue)
        .Method("SetChildAttrInitValue", &SetChildAttrInitValue)
        .Method("SetChildAttrCompareFloatValue", &SetChildAttrCompareFloatValue)
        .Method("SetChildAttrInitLabelIcon", &SetChildAttrInitLabelIcon)
        .Method("SetChildAttrInitValueAndIcon", &SetChildAttrInitValueAndIcon)
        .Method("SetChildAttrInitLabelAndValue", &SetChildAttrInitLabelAndValue)
        .Method("SetChildAttrInitLabelAndValueWithPercent", &SetChildAttrInitLabelAndValueWithPercent)
        .Method("SetChildAttrValue", &SetChildAttrValue)
        .Method("SetChildAttr", &SetChildAttr)
        .Method("SetChildAnimationID", &SetChildAnimationID)
        .Method("SetChildAnimationID", &SetChildAnimationIDNative)
        .Method("SetChildAnimatorInteger", &SetChildAnimatorInteger)
        .Method("SetChildBagScrollView_InitSlotArray", &SetChildBagScrollView_InitSlotArray)
        .Method("SetChildBagScrollView_RefreshSlotArray", &SetChildBagScrollView_RefreshSlotArray)
        .Method("SetChildBagScrollView_RefreshSlot", &SetChildBagScrollView_RefreshSlot)
        .Method("SetChildSimpleList", &SetChildSimpleList)
        .Method("SetChildRefreshList", &SetChildRefreshList)
        .Method("SetChildSimpleListAndWinlua", &SetChildSimpleListAndWinlua)
        .Method("SetGray", &SetGray)
        .Method("SetClickerEvent", &SetClickerEvent)
        .Method(
            "GetChildSlotItemPannel",
            [](const CSGUIWidgetBase& widget, int index) {
                // Hands the component back without engine::Require, unlike the setters, so a
                // script can ask whether the child has one. An empty child still raises NullError,
                // because ChildNode checks that before the component is looked for.
                return ChildNode(widget, index, ChildAddressing::Direct).GetComponent<CSGUISlotItemPannel>();
            })
        .Method("GetChildReelkitLua",
                [](const CSGUIWidgetBase& widget, int index) {
                    // Follows the same rule as the getter above: the child must exist, the
                    // component need not. The index is resolved with Direct addressing, so it
                    // means the same child in both getters.
                    return ChildNode(widget, index, ChildAddressing::Direct).GetComponent<ReelkitLua>();
                })
        // Does nothing: the scripts still call it.
        .Method("SetChildIconSwitchSlot", [](CSGUIWidgetBase&, int, engine::Handle<engine::Component>) {});
}

}  // namespace CSGUI
