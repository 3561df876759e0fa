#include <string>

#include "core/device/reboot_helper.h"
#include "core/device/save_power_mode_set.h"
#include "core/timing/date_time.h"
#include "engine/anim/clip_player.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/dropdown.h"
#include "engine/canvas/controls/editing/input_field.h"
#include "engine/canvas/controls/scrolling/scrollbar.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/mask.h"
#include "engine/canvas/graphics/outline.h"
#include "engine/canvas/graphics/raw_image.h"
#include "engine/canvas/layout/grid_layout_group.h"
#include "engine/canvas/preset_tween.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/mesh_text.h"
#include "engine/canvas/text/text.h"
#include "engine/device/device.h"
#include "engine/lua/bindings.h"
#include "engine/lua/state.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/quality_settings.h"
#include "engine/scene/frame/application.h"
#include "engine/tween/tweens.h"
#include "resources/release/asset_clear_controller.h"
#include "ui/core/child_setters.h"
#include "ui/core/window_base.h"
#include "ui/images/image_loaders.h"
#include "ui/images/image_variants.h"
#include "ui/images/sprite_animation.h"
#include "ui/images/texture_loaders.h"
#include "ui/lists/bag_scroll_view.h"
#include "ui/lists/combo_scroll_view.h"
#include "ui/lists/scroll_view_base.h"
#include "ui/script/device_auto_fit.h"
#include "ui/script/reelkit_lua.h"
#include "ui/script/ui_helper.h"
#include "ui/script/window_lua.h"
#include "ui/slots/bag_grid_item.h"
#include "ui/slots/skill_slots.h"
#include "ui/slots/team_slot_view.h"
#include "ui/slots/tip_panels.h"
#include "ui/widgets/attr_fields.h"
#include "ui/widgets/bars/progressbars.h"
#include "ui/widgets/bars/roll_num_text.h"
#include "ui/widgets/bars/sprite_digits.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/radio_groups.h"
#include "ui/widgets/text/text_area.h"
#include "ui/widgets/text/text_components.h"
#include "ui/widgets/window_widgets.h"

namespace CSGUI {

namespace {

using Helper = engine::lua::ClassBinder<void>;
using Text = std::optional<std::string>;
constexpr ChildAddressing kLookup = ChildAddressing::Lookup;

/// Find<Kind> by child path and Get<Kind> on the object itself.
template <class T>
void Kind(Helper& helper, std::string_view find, std::string_view get) {
    helper.Static(find, &UIHelper::FindComponent<T>);
    helper.Static(get, [](const engine::Node& root) { return root.GetComponent<T>(); });
}

/// A Get<Kind> that is handed a component and answers for that component's object.
template <class T>
void KindOfComponent(Helper& helper, std::string_view find, std::string_view get) {
    helper.Static(find, &UIHelper::FindComponent<T>);
    helper.Static(get, [](const T& self) { return self.GetNode().template GetComponent<T>(); });
}

/// The Get member takes a second text that it ignores.
template <class T>
void KindWithIgnoredName(Helper& helper, std::string_view find, std::string_view get) {
    helper.Static(find, &UIHelper::FindComponent<T>);
    helper.Static(get, [](const engine::Node& root, const std::optional<std::string>&) {
        return root.GetComponent<T>();
    });
}

/// Texts that the string functions measure must be there; nil is not the empty text.
std::string_view Present(const Text& text) {
    if (!text) {
        throw engine::NullError("the text is absent");
    }
    return *text;
}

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
            return RequiredComponent(node.GetComponent<engine::Text>(), node).SetText(text.value_or(""));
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

/// The node itself for an absent or empty path.
engine::Node& SetterTarget(engine::Node& node, const std::optional<std::string>& child) {
    if (!child || child->empty()) {
        return node;
    }
    const engine::Handle<engine::Node> found = UIHelper::FindNode(node, *child);
    if (!found) {
        throw engine::NullError("{0} has no child {1}", node.Name(), *child);
    }
    return *found;
}

template <class T>
T& On(engine::Node& node) {
    return RequiredComponent(node.GetComponent<T>(), node);
}

engine::Camera& TaggedCamera(std::string_view tag) {
    const engine::Handle<engine::Node> tagged = engine::Node::FindWithTag(tag);
    if (!tagged) {
        throw engine::NullError("no active object is tagged {0}", tag);
    }
    return On<engine::Camera>(*tagged);
}

void PlayLegacyAnimation(const engine::Node& root, const std::string& clip) {
    if (const engine::Handle<engine::ClipPlayer> player = root.GetComponentInChildren<engine::ClipPlayer>()) {
        player->Stop();
        player->Play(clip);
    }
}

}  // namespace

LUA_BINDINGS(lua) {
    Helper helper = lua.Statics("UIHelper");
    helper.Static("FindTransform", [](const engine::Node& root, std::string_view path) {
        const engine::Handle<engine::Node> node = UIHelper::FindNode(root, path);
        return node ? engine::Handle(&node->GetTransform()) : nullptr;
    });
    Kind<engine::RectTransform>(helper, "FindRectTransform", "GetRectTransform");
    Kind<engine::Button>(helper, "FindButton", "GetButton");
    Kind<engine::InputField>(helper, "FindInputField", "GetInputField");
    Kind<engine::Image>(helper, "FindImage", "GetImage");
    Kind<engine::RawImage>(helper, "FindRawImage", "GetRawImage");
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
    // TODO(hud): hud/ binds FindCSGUIMultiProgressbar, GetCSGUIMultiProgressbar and CSGUI_GetSingleItem.
    // TODO(chat): chat/ binds FindCSGUIChatBoxBase, FindCSGUIChatBox, FindCSGUIChatBoxList and their Gets.

    helper
        .Static("RemoveImage",
                [](engine::Node& node) { engine::DestroyNow(node.GetComponent<engine::Image>()); })
        .Static("RemoveCSGUIImage",
                [](engine::Node& node) { engine::DestroyNow(node.GetComponent<CSGUIImage>()); })
        .Static("DestoryCompoment",
                [](engine::Node& node, std::string_view name) { engine::Destroy(node.GetComponent(name)); })
        .Static("DestoryAllChildren", &UIHelper::DestoryAllChildren)
        .Static("AddCSGUIUISkinLoaderCompoment", &UIHelper::AddCSGUIUISkinLoaderCompoment);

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
    // TODO(chat): chat/ binds ChatActorItem_Initialize, ChatActorItem_RefreshState and
    // ChatActorItem_SetMarker, forwarding to the contact list cell of the chat window.

    helper
        .Static("TransformSetText",
                [](engine::Node& node, const std::optional<std::string>& child, std::string text) {
                    On<engine::Text>(SetterTarget(node, child)).SetText(std::move(text));
                })
        .Static("TransformSetGlyphkitText",
                [](engine::Node& node, const std::optional<std::string>& child, std::string text) {
                    engine::Node& target = child ? SetterTarget(node, child) : node;
                    On<engine::MeshText>(target).SetText(std::move(text));
                })
        .Static("TransformSetIcon",
                [](engine::Node& node, const std::optional<std::string>& child, const std::string& icon) {
                    engine::Node& target = child ? SetterTarget(node, child) : node;
                    On<CSGUIImage>(target).SetIcon(icon);
                })
        .Static("HTMLRGBTOColor", &UIHelper::HTMLRGBTOColor)
        .Static("ChangeTextColor",
                [](engine::Node& node, std::string_view color) {
                    On<engine::Text>(node).SetColor(UIHelper::HTMLRGBTOColor(color));
                })
        .Static("ChangeTextExColor",
                [](engine::Node& node, std::string_view color) {
                    On<TextEx>(node).SetColor(UIHelper::HTMLRGBTOColor(color));
                })
        .Static("ChangeOutLineColor",
                [](engine::Node& node, std::string_view color) {
                    On<engine::Outline>(node).SetColor(UIHelper::HTMLRGBTOColor(color));
                })
        .Static("FindAnimationAndActive", &PlayLegacyAnimation)
        .Static("PlayTweenkitAnimation", [](engine::Node& node) { On<engine::PresetTween>(node).Restart(); })
        .Static("GrayUIActor", [](const engine::Node&) {})
        .Static("GetWindowAnchoredPosition", &CSGUIDeviceAutoFit::GetWindowResolutionAnchoredPosition)
        .Static("GetWindowChildAnchoredPosition",
                &CSGUIDeviceAutoFit::GetWindowChildResolutionAnchoredPosition)
        .Static("GetWindowResolutionSizeDelta", &CSGUIDeviceAutoFit::GetWindowResolutionSizeDelta)
        .Static("GetWindowChildResolutionSizeDelta", &CSGUIDeviceAutoFit::GetWindowChildResolutionSizeDelta);

    helper.Static("FormatToThousands", [](const std::string& text) { return text; })
        .Static("FormatToThousands", &UIHelper::FormatToThousands)
        .Static("SplitString", [](const Text& text) { return UIHelper::SplitString(Present(text)); })
        .Static("GetStrIndex",
                [](const Text& text, int at) { return UIHelper::GetStrIndex(Present(text), at); })
        .Static("GetStrLen", [](const Text& text) { return UIHelper::GetStrLen(Present(text)); })
        .Static("RegexIsMatch",
                [](const Text& input, const Text& pattern) {
                    return UIHelper::RegexIsMatch(Present(input), Present(pattern));
                })
        .Static(
            "RegexMatch",
            [](const Text& input, const Text& pattern) {
                const engine::lua::Table groups = engine::Require(engine::lua::State::Current()).NewTable();
                for (const auto& [number, text] : UIHelper::RegexMatch(Present(input), Present(pattern))) {
                    groups.Set(number, text);
                }
                return groups;
            })
        .Static("WorldToScreenPoint",
                [](std::string_view tag, const engine::Node& node) {
                    return TaggedCamera(tag).WorldToScreenPoint(node.GetTransform().Position());
                })
        .Static("ScreenToWorldPoint",
                [](std::string_view tag, engine::Vector3 point) {
                    return TaggedCamera(tag).ScreenToWorldPoint(point);
                })
        .Static("QualitySet",
                [](int index) {
                    constexpr int kBones[] = {1, 2, 4};
                    if (index >= 1 && index <= 3) {
                        engine::QualitySettings::Current().bone_weights = kBones[index - 1];
                    }
                })
        .Static("SaveModeChange",
                [](int change) {
                    if (change >= 1) {
                        Helpers::SavePowerModeSet::SetApplicationResolution();
                    } else {
                        Helpers::SavePowerModeSet::RestoreResolution();
                    }
                })
        .Static("GetDayTimeNow", [] { return GameCore::FormatDateTime(GameCore::LocalNow()); })
        .Static("Reboot", &Helpers::RebootHelper::Reboot)
        .Static("Exit", &engine::Application::Quit)
        .Static("GetPlatform", &UIHelper::GetPlatform)
        .Static("GetIPAddress", [] { return engine::Device::Current().IpAddress(); })
        .Static("SystemLowMemoryClearAsset",
                [](int cull_count, bool cull_self, const std::optional<std::vector<std::string>>& pools) {
                    Loaders::AssetClearController::ClearAssetImmediate(cull_count, cull_self, pools);
                })
        .Static("DoLuaStr", [](std::string_view text) {
            engine::Require(engine::lua::State::Current()).Run(text, "DoLuaStr");
        });
    // TODO(actions): actions/ binds AddUIShowDamgeType and RemoveUIShowDamgeType, which edit the skill
    // control's list of entity kinds whose damage is shown.
}

}  // namespace CSGUI
