#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/error.h"
#include "engine/base/object.h"
#include "engine/scene/node.h"
#include "script/calls/data_prop.h"
#include "ui/core/widget_base.h"
#include "ui/widgets/bars/progressbar_base.h"

namespace CSGUI {

class CSGUIWindowLua;

/// Told the toggle's name and its new state.
using ToggleChangeFunc = engine::Delegate<void(std::string, bool)>;

/// How a child setter reads its index. Lookup takes a negative index for the widget itself; direct
/// addressing takes only the positions of the child array.
enum class ChildAddressing { Lookup, Direct };

/// The node of a listed child. Raises IndexError for a bad index and NullError for an empty entry.
engine::Node& ChildNode(const CSGUIWidgetBase& widget, int index, ChildAddressing addressing);

/// The first T on the child.
template <class T>
T& ChildComponent(const CSGUIWidgetBase& widget, int index, ChildAddressing addressing) {
    engine::Node& node = ChildNode(widget, index, addressing);
    return engine::Require(node.GetComponent<T>(), node);
}

/// The first T on the child or an active node below it, depth first.
template <class T>
T& ChildComponentBelow(const CSGUIWidgetBase& widget, int index, ChildAddressing addressing) {
    engine::Node& node = ChildNode(widget, index, addressing);
    return engine::Require(node.GetComponentInChildren<T>(), node);
}

/// The bar's target for `val` of `max`, in its own units. The ratio stays in single precision.
int ProgressTarget(float ratio, int bar_max);

// What scripts call on a widget to fill its listed children. Each finds one component on the child and does
// one thing to it; a missing component raises NullError at the step that needs it.

// Transform and layout
void SetChildLocalPos(CSGUIWidgetBase& widget, int index, int x, int y);
void SetChildLocalPosX(CSGUIWidgetBase& widget, int index, int x);
void SetChildLocalPosY(CSGUIWidgetBase& widget, int index, int y);
/// pos.z is never used: the child keeps its world z.
void SetChildWorldPos(CSGUIWidgetBase& widget, int index, bool is_same_x, bool is_same_y,
                      engine::Vector3 pos);
void SetChildScale(CSGUIWidgetBase& widget, int index, engine::Vector3 scale);
void SetChildAnchors(CSGUIWidgetBase& widget, int index, float x_anchors, float y_anchors, float x_pivot,
                     float y_pivot);
void SetNameByIndex(CSGUIWidgetBase& widget, int index, std::string name);
void SwitchChildParent(CSGUIWidgetBase& widget, int child, int parent, bool keep_world);
void SwitchChildParentTo(CSGUIWidgetBase& widget, int child, engine::Transform& parent, bool keep_world);
void SetChildActive(CSGUIWidgetBase& widget, int index, bool active);
/// `type` counts the nine anchors from upper left (0) to lower right (8).
void SetChildHorLayout(CSGUIWidgetBase& widget, int index, int type);

// Text
void SetChildText(CSGUIWidgetBase& widget, int index, std::string text);
std::string GetChildText(const CSGUIWidgetBase& widget, int index);
void SetTextColor(CSGUIWidgetBase& widget, int index, engine::Color color);
engine::Color GetTextColor(const CSGUIWidgetBase& widget, int index);
void SetTextAlpha(CSGUIWidgetBase& widget, int index, float alpha);
void SetChildGlyphkitText(CSGUIWidgetBase& widget, int index, std::string text);
void SetChildProText(CSGUIWidgetBase& widget, int index, std::string text);
void SetChildTextGray(CSGUIWidgetBase& widget, int index, bool gray);
void SetRollNumText(CSGUIWidgetBase& widget, int index, int value);
void SetChildRollNumText(CSGUIWidgetBase& widget, int index, int value);

// Icons and images
void SetChildIcon(CSGUIWidgetBase& widget, int index, std::string icon, bool native_size);
void SetChildIconAlpha(CSGUIWidgetBase& widget, int index, float alpha);
void SetChildIconFillAmount(CSGUIWidgetBase& widget, int index, float fill);
void SetChildIconColor(CSGUIWidgetBase& widget, int index, engine::Color color);
void SetChildImageExGray(CSGUIWidgetBase& widget, int index, bool gray);
void SetChildCSImageIcon(CSGUIWidgetBase& widget, int index, const std::string& icon);
void SetChildCSImageTexture(CSGUIWidgetBase& widget, int index, const std::string& bundle,
                            const std::string& asset);
void SetChildCSImageSprite(CSGUIWidgetBase& widget, int index, const std::string& bundle,
                           const std::string& asset);

// Progress bars
void SetChildProgressOnTime(CSGUIWidgetBase& widget, int index, int current, int target, int max);
void SetChildProgress(CSGUIWidgetBase& widget, int index, int val, int max);
void SetChildProgressInt64(CSGUIWidgetBase& widget, int index, std::int64_t val, std::int64_t max);
void SetChildProgressUInt64(CSGUIWidgetBase& widget, int index, std::uint64_t val, std::uint64_t max);
void SetChildProgressValue(CSGUIWidgetBase& widget, int index, int val, int max);
void SetProgressOnValueChang(CSGUIWidgetBase& widget, int index,
                             CSGUIProgressbarBase::OnValueChangeDelegate action);

// Buttons, toggles and inputs
void SetChildButtonClick(CSGUIWidgetBase& widget, int index, engine::Action action, bool remove_all);
void SetChildButtonInvoke(CSGUIWidgetBase& widget, int index);
void SetChildButtonInteractable(CSGUIWidgetBase& widget, int index, bool flag);
/// gray 1 clears the grey, 0 sets it, and any other value leaves it.
void SetChildButtonEnable(CSGUIWidgetBase& widget, int index, bool flag, int gray);
void SetChildButtonEnableGray(CSGUIWidgetBase& widget, int index, bool flag, bool gray);
void SetChildCheckBox(CSGUIWidgetBase& widget, int index, bool flag);
void SetChildSetRadio(CSGUIWidgetBase& widget, int index, int selection);
void SetChildToggle(CSGUIWidgetBase& widget, int index, bool on);
bool GetChildToggle(const CSGUIWidgetBase& widget, int index);
/// Does nothing past the end, for an empty entry or without a toggle; a negative index still raises.
void SetToggleChangeFunc(CSGUIWidgetBase& widget, int index, ToggleChangeFunc func);
void SetChildToggleButton(CSGUIWidgetBase& widget, int index, bool select);
bool GetChildToggleButton(const CSGUIWidgetBase& widget, int index);
/// Note the order: value, max, min.
void SetChildSlider(CSGUIWidgetBase& widget, int index, float value, float max, float min);
float GetChildSliderCurValue(const CSGUIWidgetBase& widget, int index);
void SetChildInputFieldValue(CSGUIWidgetBase& widget, int index, const std::string& content);
std::string GetChildInputFieldValue(const CSGUIWidgetBase& widget, int index);
void SetAcceleratorOn(CSGUIWidgetBase& widget, int index, bool on);

// Stars
void SetChildStarLabel(CSGUIWidgetBase& widget, int index, int star_num);
void SetChildStarLabelWithTemp(CSGUIWidgetBase& widget, int index, int total, int solid);
void SetChildInitStarLabel(CSGUIWidgetBase& widget, int index, int total, int solid);
void SetChildGroundStarNum(CSGUIWidgetBase& widget, int index, int star_num);
void SetChildSingleStar(CSGUIWidgetBase& widget, int index, int star_num, bool other_false);
void SetChildSingleGroundStar(CSGUIWidgetBase& widget, int index, int star_num, bool other_false);

// Item slots
void SetChildSlotItem(CSGUIWidgetBase& widget, int index, const std::optional<std::string>& icon,
                      int quality);
void SetChildSlotItemWithCount(CSGUIWidgetBase& widget, int index, const std::optional<std::string>& icon,
                               const std::optional<std::string>& count);
void SetChildSlotItemInfo(CSGUIWidgetBase& widget, int index, const std::optional<std::string>& icon,
                          const std::optional<std::string>& count, engine::Color color);
void SetChildStarSlot(CSGUIWidgetBase& widget, int index, const std::optional<std::string>& icon, int quality,
                      int total, int solid);

// Attribute fields
void SetChildAttrFloatValue(CSGUIWidgetBase& widget, int index, float value, bool animated);
void SetChildAttrLabelAndFloatValue(CSGUIWidgetBase& widget, int index, const std::string& label, float value,
                                    bool animated);
void SetChildAttrInitValue(CSGUIWidgetBase& widget, int index, float base, float target);
void SetChildAttrCompareFloatValue(CSGUIWidgetBase& widget, int index, float base, float target);
void SetChildAttrInitLabelIcon(CSGUIWidgetBase& widget, int index, const std::string& label,
                               const std::optional<std::string>& attr);
void SetChildAttrInitValueAndIcon(CSGUIWidgetBase& widget, int index, const std::string& label,
                                  const std::optional<std::string>& attr, float base, float target);
void SetChildAttrInitLabelAndValue(CSGUIWidgetBase& widget, int index, const std::string& label, float base,
                                   float target);
void SetChildAttrInitLabelAndValueWithPercent(CSGUIWidgetBase& widget, int index, const std::string& label,
                                              float base, float target, bool percent);
void SetChildAttrValue(CSGUIWidgetBase& widget, int index, const std::string& value);
void SetChildAttr(CSGUIWidgetBase& widget, int index, const std::string& label, const std::string& value);

// Animations
void SetChildAnimationID(CSGUIWidgetBase& widget, int index, int animation_id);
void SetChildAnimationIDNative(CSGUIWidgetBase& widget, int index, int animation_id, bool native_size);
void SetChildAnimatorInteger(CSGUIWidgetBase& widget, int index, const std::string& name, int id);

// Lists
void SetChildBagScrollView_InitSlotArray(CSGUIWidgetBase& widget, int index, const Lua::DataPropArray& props);
/// Each bag names its cell under eItemIndex; one without it raises, after the bags before it are applied.
void SetChildBagScrollView_RefreshSlotArray(CSGUIWidgetBase& widget, int index,
                                            const Lua::DataPropArray& props);
void SetChildBagScrollView_RefreshSlot(CSGUIWidgetBase& widget, int index, int cell,
                                       const engine::Shared<Lua::DataProp>& prop);
void SetChildSimpleList(CSGUIWidgetBase& widget, int index, int count);
void SetChildRefreshList(CSGUIWidgetBase& widget, int index, int item);
void SetChildSimpleListAndWinlua(CSGUIWidgetBase& widget, int index, int count,
                                 engine::Handle<CSGUIWindowLua> window);

// By name: the empty name is the widget itself for SetGray.
void SetGray(CSGUIWidgetBase& widget, std::string_view name, bool gray);
/// An empty action leaves its event alone; any other replaces every listener of its event.
void SetClickerEvent(CSGUIWidgetBase& widget, std::string_view name, engine::Action down,
                     engine::Action click, engine::Action up, engine::Action exit);

}  // namespace CSGUI
