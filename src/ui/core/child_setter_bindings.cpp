#include "actor/uiview/display_stand_component.h"
#include "actor/uiview/raw_image_ex.h"
#include "engine/canvas/text/text.h"
#include "engine/lua/bindings.h"
#include "ui/core/child_setters.h"
#include "ui/script/reelkit_lua.h"
#include "ui/script/window_lua.h"
#include "ui/slots/item_icon.h"

namespace CSGUI {
namespace {

using engine::Vector3;

ActorSystem::RawImageEx& Portrait(const CSGUIWidgetBase& widget, int index) {
    return ChildComponent<ActorSystem::RawImageEx>(widget, index, ChildAddressing::Direct);
}

CSGUI3DDisplayStandUIComponent& StandOf(const CSGUIWidgetBase& widget, int index) {
    return ChildComponent<CSGUI3DDisplayStandUIComponent>(widget, index, ChildAddressing::Direct);
}

CSGUI3DDisplayStandUIComponent* StandIfAny(const CSGUIWidgetBase& widget, int index) {
    return ChildNode(widget, index, ChildAddressing::Direct)
        .GetComponent<CSGUI3DDisplayStandUIComponent>()
        .Get();
}

/// The model, weapon and wing ids of a stand.
std::tuple<int, int, int> StandIds(const std::vector<int>& ids) {
    if (ids.size() < 3) {
        throw engine::IndexError("a display stand takes three ids, the model, weapon and wing, not {0}",
                                 ids.size());
    }
    return {ids[0], ids[1], ids[2]};
}

}  // namespace

LUA_BINDINGS(lua) {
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
                return ChildNode(widget, index, ChildAddressing::Direct).GetComponent<CSGUISlotItemPannel>();
            })
        .Method("GetChildReelkitLua",
                [](const CSGUIWidgetBase& widget, int index) {
                    return ChildNode(widget, index, ChildAddressing::Direct).GetComponent<ReelkitLua>();
                })
        // Does nothing: the scripts still call it.
        .Method("SetChildIconSwitchSlot", [](CSGUIWidgetBase&, int, engine::Handle<engine::Component>) {})
        // The portraits, which film a live figure.
        .Method("SetChildRawImageEx",
                [](CSGUIWidgetBase& widget, int index, std::int64_t handle, float size, float x, float y) {
                    Portrait(widget, index).SetTarget(handle, size, x, y, 0.0f, 0);
                })
        .Method("SetChildRawImageExInfo",
                [](CSGUIWidgetBase& widget, int index, std::int64_t handle, float size, float x, float y,
                   float rotation) { Portrait(widget, index).SetTarget(handle, size, x, y, rotation, -1); })
        .Method("SetChildRawImageExHandle",
                [](CSGUIWidgetBase& widget, int index, std::int64_t handle, float size, Vector3 position,
                   Vector3 rotation, int animation, int layer, Vector3 root_offset) {
                    Portrait(widget, index)
                        .SetTarget(handle, size, position, rotation, animation, layer, root_offset);
                })
        .Method("SetChildRawImageExModel",
                [](CSGUIWidgetBase& widget, int index, int model, float size, float x, float y) {
                    Portrait(widget, index).SetTarget(model, size, x, y, 0.0f, 0);
                })
        .Method("SetChildRawImageExModel",
                [](CSGUIWidgetBase& widget, int index, int model, int weapon, int wing, float size, float x,
                   float y, int layer) {
                    Portrait(widget, index).SetTarget(model, weapon, wing, size, x, y, 0.0f, 0, layer);
                })
        .Method("SetChildRawImageExModel",
                [](CSGUIWidgetBase& widget, int index, int model, int weapon, int wing, float size,
                   Vector3 position, Vector3 rotation, int animation, int layer, Vector3 root_offset) {
                    Portrait(widget, index)
                        .SetTarget(model, weapon, wing, size, position, rotation, animation, layer,
                                   root_offset);
                })
        .Method(
            "SetChildRawImageExModelInfo",
            [](CSGUIWidgetBase& widget, int index, int model, float size, float x, float y, float rotation,
               int animation) { Portrait(widget, index).SetTarget(model, size, x, y, rotation, animation); })
        .Method("SetChildRawImageExModelInfo",
                [](CSGUIWidgetBase& widget, int index, int model, float size, float x, float y,
                   float rotation, int animation, Vector3 root_offset) {
                    Portrait(widget, index).SetTarget(model, size, x, y, rotation, animation, root_offset);
                })
        .Method("SetChildRawImageExModelInfo",
                [](CSGUIWidgetBase& widget, int index, int model, int weapon, int wing, float size, float x,
                   float y, float rotation, int animation, Vector3 root_offset) {
                    Portrait(widget, index)
                        .SetTarget(model, weapon, wing, size, x, y, rotation, animation, root_offset);
                })
        .Method("SetChildRawImageExBloomEnable",
                [](CSGUIWidgetBase& widget, int index, bool value) {
                    Portrait(widget, index).SetBloomEffectEnable(value);
                })
        .Method(
            "SetChildRawImageExBloomParams",
            [](CSGUIWidgetBase& widget, int index, float intensity, int bloom_type, int resolution,
               int blur_type) {
                Portrait(widget, index).SetBloomEffectParams(intensity, bloom_type, resolution, blur_type);
            })
        .Method("RawImageUseSkill", [](CSGUIWidgetBase& widget, int index,
                                       int skill) { Portrait(widget, index).UseSkill(skill); })
        // The display stands of a showcase; component_ids holds the model, weapon and wing ids.
        .Method("SetChild3DDisplayStand",
                [](CSGUIWidgetBase& widget, int index, int stand, const std::vector<int>& ids, float size,
                   Vector3 position, Vector3 rotation, int animation, Vector3 offset) {
                    const auto [model, weapon, wing] = StandIds(ids);
                    StandOf(widget, index)
                        .SetTarget(stand, model, weapon, wing, size, position, rotation, animation, offset);
                })
        .Method("SetChild3DDisplayStandAndIdle",
                [](CSGUIWidgetBase& widget, int index, int stand, const std::vector<int>& ids, float size,
                   Vector3 position, Vector3 rotation, int animation, Vector3 offset, float idle) {
                    const auto [model, weapon, wing] = StandIds(ids);
                    StandOf(widget, index)
                        .SetTarget(stand, model, weapon, wing, size, position, rotation, animation, offset,
                                   idle);
                })
        .Method("Use3DDisplaySkill",
                [](CSGUIWidgetBase& widget, int index, int skill) {
                    if (CSGUI3DDisplayStandUIComponent* stand = StandIfAny(widget, index)) {
                        stand->UseSkill(skill);
                    }
                })
        .Method("Clear3DDisplayCommon",
                [](CSGUIWidgetBase& widget, int index) {
                    if (CSGUI3DDisplayStandUIComponent* stand = StandIfAny(widget, index)) {
                        stand->ClearCommonComponents();
                    }
                })
        .Method("SelfDestoryAsset", [](CSGUIWidgetBase& widget, int index) {
            if (const engine::Handle<ActorSystem::RawImageEx> portrait =
                    ChildNode(widget, index, ChildAddressing::Direct)
                        .GetComponent<ActorSystem::RawImageEx>()) {
                portrait->SelfDestoryAsset();
            }
        });
    // TODO(hud): hud/ binds SetPointLineMap, SetMapHL and GetMapElement, forwarding to the point-line map.
}

}  // namespace CSGUI
