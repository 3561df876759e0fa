/*
 * Changes one child of a widget per call: its place, text, images, bars, buttons, stars, slots,
 * attribute fields and lists. A call names the child by index, or in a few cases by name, resolves
 * it to a node, takes the needed component from that node and passes the values on. No state is
 * kept here; what a call sets lives in the components, so values that a later call does not
 * mention stay as they were. A child that is missing is normally an error, with
 * SetToggleChangeFunc as the exception that returns quietly.
 */
#include "ui/core/child_setters.h"

#include "engine/anim/animator.h"
#include "engine/base/numbers.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/editing/input_field.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/layout/linear_layout_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/mesh_text.h"
#include "engine/canvas/text/text.h"
#include "ui/images/image_loaders.h"
#include "ui/images/image_variants.h"
#include "ui/images/sprite_animation.h"
#include "ui/lists/bag_scroll_view.h"
#include "ui/lists/scroll_view_base.h"
#include "ui/script/accelerator.h"
#include "ui/slots/bag_grid_item.h"
#include "ui/widgets/attr_fields.h"
#include "ui/widgets/bars/roll_num_text.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/pointer/clickers.h"
#include "ui/widgets/radio_groups.h"
#include "ui/widgets/star_labels.h"
#include "ui/widgets/switches.h"
#include "ui/widgets/text/text_components.h"

namespace CSGUI {

// Index resolution for the setters that start from a node. Lookup asks the widget through
// GetChildTransform and Direct through ListedChild, and an empty result raises an error with the
// widget's name and the index. The reference is therefore to an existing node, and callers do not
// test it again.
engine::Node& ChildNode(const CSGUIWidgetBase& widget, int index, ChildAddressing addressing) {
    const engine::Handle<engine::Transform> child =
        addressing == ChildAddressing::Lookup ? widget.GetChildTransform(index) : widget.ListedChild(index);
    if (!child) {
        throw engine::NullError("{0}: child {1} is empty", widget.GetNode().Name(), index);
    }
    return child->GetNode();
}

// Scales a ratio to the bar's own range and cuts off the fraction: a ratio of 0.75 on a bar with a
// max of 200 gives 150, and 0.333 on a max of 100 gives 33.
int ProgressTarget(float ratio, int bar_max) {
    // A max of 0 gives infinity or not-a-number, which saturates rather than traps.
    return engine::Truncate(ratio * static_cast<float>(bar_max));
}

namespace {

// The short names keep the calls below on one line. The choice is part of each setter's behaviour,
// since the two ways ask the widget different questions about the same index. SetRollNumText and
// SetChildRollNumText, for example, differ in nothing else.
constexpr ChildAddressing L = ChildAddressing::Lookup;
constexpr ChildAddressing D = ChildAddressing::Direct;

// An axis without a value keeps its present position, while z becomes 0 on every call. A child at
// (5, 7, 3) moved with SetChildLocalPosX to 20 ends at (20, 7, 0).
void SetLocal(CSGUIWidgetBase& widget, int index, std::optional<int> x, std::optional<int> y) {
    engine::Transform& transform = ChildNode(widget, index, L).GetTransform();
    const engine::Vector3 now = transform.LocalPosition();
    transform.SetLocalPosition({x ? static_cast<float>(*x) : now.x, y ? static_cast<float>(*y) : now.y, 0});
}

// The colour is read and written as a whole, so red, green and blue have to be fetched first to
// survive a change of alpha.
void SetAlphaOf(engine::Graphic& graphic, float alpha) {
    engine::Color color = graphic.GetColor();
    color.a = alpha;
    graphic.SetColor(color);
}

CSGUIAttrField& AttrField(CSGUIWidgetBase& widget, int index) {
    return ChildComponent<CSGUIAttrField>(widget, index, D);
}

void SetSlotIcon(CSGUIWidgetBase& widget, int index, const std::optional<std::string>& icon, int quality) {
    CSGUISlotItemBase& slot = ChildComponent<CSGUISlotItemBase>(widget, index, D);
    slot.SetIcon(icon);
    slot.SetIconQuality(quality);
}

// An empty action means "leave this event alone", not "remove the listeners". A caller can so
// replace one event of a clicker and pass nothing for the others.
void Replace(engine::WiredEvent<>& event, engine::Action action) {
    if (action) {
        event.Clear();
        event.Add(std::move(action));
    }
}

}  // namespace

void SetChildLocalPos(CSGUIWidgetBase& widget, int index, int x, int y) {
    SetLocal(widget, index, x, y);
}
void SetChildLocalPosX(CSGUIWidgetBase& widget, int index, int x) {
    SetLocal(widget, index, x, {});
}
void SetChildLocalPosY(CSGUIWidgetBase& widget, int index, int y) {
    SetLocal(widget, index, {}, y);
}

// A flag that is true takes that axis from pos, and one that is false keeps the present value; z
// is kept in either case. A child at (1, 2, 3) with pos (10, 20, 30) and just is_same_x set ends
// at (10, 2, 3).
void SetChildWorldPos(CSGUIWidgetBase& widget, int index, bool is_same_x, bool is_same_y,
                      engine::Vector3 pos) {
    engine::Transform& transform = ChildNode(widget, index, D).GetTransform();
    const engine::Vector3 now = transform.Position();
    transform.SetPosition({is_same_x ? pos.x : now.x, is_same_y ? pos.y : now.y, now.z});
}

void SetChildScale(CSGUIWidgetBase& widget, int index, engine::Vector3 scale) {
    ChildComponent<engine::RectTransform>(widget, index, L).SetLocalScale(scale);
}

void SetChildAnchors(CSGUIWidgetBase& widget, int index, float x_anchors, float y_anchors, float x_pivot,
                     float y_pivot) {
    engine::RectTransform& rect = ChildComponent<engine::RectTransform>(widget, index, D);
    // Both anchor corners get the same point, so the child is pinned to a spot of its parent and
    // does not stretch with it.
    rect.SetAnchors({x_anchors, y_anchors}, {x_anchors, y_anchors});
    rect.SetPivot({x_pivot, y_pivot});
    // Zero puts the pivot exactly on the anchor point. With 0.5 for all four numbers the child is
    // centred in its parent. This comes last because the anchored position is measured from the
    // anchors and the pivot.
    rect.SetAnchoredPosition({0, 0});
}

// The name is more than a label: the listener from SetToggleChangeFunc reports it, and
// SetClickerEvent finds children by it.
void SetNameByIndex(CSGUIWidgetBase& widget, int index, std::string name) {
    ChildNode(widget, index, L).SetName(std::move(name));
}

void SwitchChildParent(CSGUIWidgetBase& widget, int child, int parent, bool keep_world) {
    // Both nodes are resolved before the move, so an empty parent index raises an error while the
    // child still hangs where it was.
    engine::Node& moved = ChildNode(widget, child, L);
    engine::Node& target = ChildNode(widget, parent, L);
    moved.SetParent(&target, keep_world ? engine::Placement::KeepWorld : engine::Placement::KeepLocal);
}

// Takes the parent as a Transform, so the new parent need not be a child of this widget.
void SwitchChildParentTo(CSGUIWidgetBase& widget, int child, engine::Transform& parent, bool keep_world) {
    ChildNode(widget, child, L)
        .SetParent(&parent.GetNode(),
                   keep_world ? engine::Placement::KeepWorld : engine::Placement::KeepLocal);
}

void SetChildActive(CSGUIWidgetBase& widget, int index, bool active) {
    ChildNode(widget, index, D).SetActive(active);
}

void SetChildHorLayout(CSGUIWidgetBase& widget, int index, int type) {
    constexpr int kAnchors = 9;
    // The cast below accepts whatever number it gets, so the range is checked first: 0 to 8 pass,
    // -1 and 9 raise. The check precedes the child lookup, so a bad type is reported even when the
    // child is missing as well.
    if (type < 0 || type >= kAnchors) {
        engine::ThrowBadIndex(type, kAnchors);
    }
    ChildComponent<engine::HorizontalLayoutGroup>(widget, index, D)
        .SetChildAlignment(static_cast<engine::Alignment>(type));
}

// Finds the text through ChildComponentBelow with Direct addressing, as GetChildText does, so that
// one reads back what the other wrote. The colour setters use ChildComponent with Lookup instead,
// so keep the pairs alike when changing one of them.
void SetChildText(CSGUIWidgetBase& widget, int index, std::string text) {
    ChildComponentBelow<engine::Text>(widget, index, D).SetText(std::move(text));
}

std::string GetChildText(const CSGUIWidgetBase& widget, int index) {
    return ChildComponentBelow<engine::Text>(widget, index, D).GetText();
}

void SetTextColor(CSGUIWidgetBase& widget, int index, engine::Color color) {
    ChildComponent<engine::Text>(widget, index, L).SetColor(color);
}

engine::Color GetTextColor(const CSGUIWidgetBase& widget, int index) {
    return ChildComponent<engine::Text>(widget, index, L).GetColor();
}

void SetTextAlpha(CSGUIWidgetBase& widget, int index, float alpha) {
    SetAlphaOf(ChildComponent<engine::Text>(widget, index, L), alpha);
}

void SetChildGlyphkitText(CSGUIWidgetBase& widget, int index, std::string text) {
    ChildComponentBelow<engine::MeshText>(widget, index, L).SetText(std::move(text));
}

void SetChildProText(CSGUIWidgetBase& widget, int index, std::string text) {
    ChildComponent<engine::UiMeshText>(widget, index, L).SetText(std::move(text));
}

void SetChildTextGray(CSGUIWidgetBase& widget, int index, bool gray) {
    ChildComponent<TextEx>(widget, index, L).SetGray(gray);
}

void SetRollNumText(CSGUIWidgetBase& widget, int index, int value) {
    ChildComponent<RollNumText>(widget, index, D).SetValue(value);
}

void SetChildRollNumText(CSGUIWidgetBase& widget, int index, int value) {
    ChildComponent<RollNumText>(widget, index, L).SetValue(value);
}

void SetChildIcon(CSGUIWidgetBase& widget, int index, std::string icon, bool native_size) {
    engine::Node& node = ChildNode(widget, index, L);
    // The image itself is not used. The line makes sure that the node has one before the widget is
    // asked to set its sprite.
    engine::Require(node.GetComponent<engine::Image>(), node);
    widget.SetSpriteAtlas(&node, std::move(icon), native_size);
}

void SetChildIconAlpha(CSGUIWidgetBase& widget, int index, float alpha) {
    SetAlphaOf(ChildComponent<engine::Image>(widget, index, L), alpha);
}

void SetChildIconFillAmount(CSGUIWidgetBase& widget, int index, float fill) {
    ChildComponent<engine::Image>(widget, index, L).SetFillAmount(fill);
}

void SetChildIconColor(CSGUIWidgetBase& widget, int index, engine::Color color) {
    ChildComponent<engine::Image>(widget, index, L).SetColor(color);
}

void SetChildImageExGray(CSGUIWidgetBase& widget, int index, bool gray) {
    ChildComponent<ImageEx>(widget, index, D).SetGray(gray);
}

void SetChildCSImageIcon(CSGUIWidgetBase& widget, int index, const std::string& icon) {
    ChildComponent<CSGUIImage>(widget, index, D).SetIcon(icon);
}

void SetChildCSImageTexture(CSGUIWidgetBase& widget, int index, const std::string& bundle,
                            const std::string& asset) {
    ChildComponent<CSGUIImage>(widget, index, D).SetTexture(bundle, asset);
}

void SetChildCSImageSprite(CSGUIWidgetBase& widget, int index, const std::string& bundle,
                           const std::string& asset) {
    ChildComponent<CSGUIImage>(widget, index, D).SetSprite(bundle, asset);
}

void SetChildProgressOnTime(CSGUIWidgetBase& widget, int index, int current, int target, int max) {
    CSGUIProgressbarBase& bar = ChildComponent<CSGUIProgressbarBase>(widget, index, D);
    // The range and speed are in place before the value is set and the animation begins.
    bar.Max = max;
    // The float literal matters: in whole numbers 1 divided by 200 would be 0, while here it gives
    // 0.005.
    bar.Speed = 1.0f / static_cast<float>(max);
    bar.SetValue(current);
    bar.ProgressTextValue = static_cast<float>(max);
    // The target is already on the scale of max, which is now the bar's own, so it needs no
    // ProgressTarget. With a max of 200, a current of 50 and a target of 150 the bar starts at 50
    // and heads for 150.
    bar.Animate(target, -1);
}

void SetChildProgress(CSGUIWidgetBase& widget, int index, int val, int max) {
    CSGUIProgressbarBase& bar = ChildComponent<CSGUIProgressbarBase>(widget, index, D);
    // Keeps the bar's Max and maps the given range onto it: 30 of 40 on a bar with a Max of 200
    // animates to 150. Both numbers become floats before the division, as whole numbers would give
    // 0 for any value below max.
    bar.Animate(ProgressTarget(static_cast<float>(val) / static_cast<float>(max), bar.Max), -1);
}

void SetChildProgressInt64(CSGUIWidgetBase& widget, int index, std::int64_t val, std::int64_t max) {
    CSGUIProgressbarBase& bar = ChildComponent<CSGUIProgressbarBase>(widget, index, D);
    // Divided as doubles, because a float holds about seven decimal digits and would blur large
    // 64-bit amounts. The ratio is narrowed afterwards, when it is small: 3,000,000,000 of
    // 4,000,000,000 becomes 0.75.
    const double ratio = static_cast<double>(val) / static_cast<double>(max);
    bar.Animate(ProgressTarget(static_cast<float>(ratio), bar.Max), -1);
}

// Separate from the signed form so that amounts above the largest signed 64-bit number keep their
// value and do not turn negative.
void SetChildProgressUInt64(CSGUIWidgetBase& widget, int index, std::uint64_t val, std::uint64_t max) {
    CSGUIProgressbarBase& bar = ChildComponent<CSGUIProgressbarBase>(widget, index, D);
    const double ratio = static_cast<double>(val) / static_cast<double>(max);
    bar.Animate(ProgressTarget(static_cast<float>(ratio), bar.Max), -1);
}

// Sets the value directly, without Animate, and replaces the bar's Max. That Max stays, so a
// following SetChildProgress scales its ratio to it.
void SetChildProgressValue(CSGUIWidgetBase& widget, int index, int val, int max) {
    CSGUIProgressbarBase& bar = ChildComponent<CSGUIProgressbarBase>(widget, index, D);
    bar.Max = max;
    bar.SetValue(val);
}

void SetProgressOnValueChang(CSGUIWidgetBase& widget, int index,
                             CSGUIProgressbarBase::OnValueChangeDelegate action) {
    // Assigned, not added: the bar has one such delegate, and a new one takes the place of the
    // last.
    ChildComponent<CSGUIProgressbarBase>(widget, index, D).OnValueChanged = std::move(action);
}

void SetChildButtonClick(CSGUIWidgetBase& widget, int index, engine::Action action, bool remove_all) {
    engine::Button& button = ChildComponent<engine::Button>(widget, index, D);
    // Without remove_all the listeners add up. A caller that runs this on each refresh with false
    // leaves one more action on the button every time, and a single click then runs all of them.
    if (remove_all) {
        button.Clicked().Clear();
    }
    button.Clicked().Add(std::move(action));
}

void SetChildButtonInvoke(CSGUIWidgetBase& widget, int index) {
    // Raises the event itself, so the listeners run without a look at whether the button is
    // enabled or interactable.
    ChildComponent<engine::Button>(widget, index, D).Clicked().Raise();
}

void SetChildButtonInteractable(CSGUIWidgetBase& widget, int index, bool flag) {
    ChildComponent<engine::Button>(widget, index, L).SetInteractable(flag);
}

// Here gray is a three-way number: 1 shows the image in colour, 0 turns it gray, and any other
// value leaves it as it is. The ImageEx is required in all three cases. Unlike
// SetChildButtonInteractable, this switches the button component itself on or off.
void SetChildButtonEnable(CSGUIWidgetBase& widget, int index, bool flag, int gray) {
    engine::Node& node = ChildNode(widget, index, L);
    engine::Require(node.GetComponent<engine::Button>(), node).SetEnabled(flag);
    ImageEx& image = engine::Require(node.GetComponent<ImageEx>(), node);
    if (gray == 1) {
        image.SetGray(false);
    } else if (gray == 0) {
        image.SetGray(true);
    }
}

// The boolean form, where true means gray. Passing true here has the opposite effect on the image
// to passing 1 to the number form, so do not swap the types at a call.
void SetChildButtonEnableGray(CSGUIWidgetBase& widget, int index, bool flag, bool gray) {
    engine::Node& node = ChildNode(widget, index, L);
    engine::Require(node.GetComponent<engine::Button>(), node).SetEnabled(flag);
    engine::Require(node.GetComponent<ImageEx>(), node).SetGray(gray);
}

void SetChildCheckBox(CSGUIWidgetBase& widget, int index, bool flag) {
    ChildComponent<CSGUICheckBox>(widget, index, D).SetCheck(flag);
}

void SetChildSetRadio(CSGUIWidgetBase& widget, int index, int selection) {
    ChildComponent<CSGUIRadioGroupBase>(widget, index, D).SetRadio(selection);
}

void SetChildToggle(CSGUIWidgetBase& widget, int index, bool on) {
    ChildComponent<engine::Toggle>(widget, index, D).SetOn(on);
}

bool GetChildToggle(const CSGUIWidgetBase& widget, int index) {
    return ChildComponent<engine::Toggle>(widget, index, D).IsOn();
}

void SetToggleChangeFunc(CSGUIWidgetBase& widget, int index, ToggleChangeFunc func) {
    // Uses the lookup that may come back empty. A missing child or a child without a toggle ends
    // the call quietly, where the other toggle setters require both.
    const engine::Handle<engine::Transform> child = widget.TryListedChild(index);
    const engine::Handle<engine::Toggle> toggle =
        child ? child->GetNode().GetComponent<engine::Toggle>() : nullptr;
    if (!toggle) {
        return;
    }
    // Each call replaces the earlier listeners. Passing an empty func thus silences the toggle, as
    // the new listener tests func before it calls it.
    toggle->ValueChanged().Clear();
    // The name is read at the change, and the toggle by handle: the listener may outlive both.
    toggle->ValueChanged().Add([toggle, func = std::move(func)](bool on) {
        if (toggle && func) {
            func(toggle->GetNode().Name(), on);
        }
    });
}

void SetChildToggleButton(CSGUIWidgetBase& widget, int index, bool select) {
    ChildComponent<TroggleButton>(widget, index, D).SetSelect(select);
}

bool GetChildToggleButton(const CSGUIWidgetBase& widget, int index) {
    return ChildComponent<TroggleButton>(widget, index, D).IsSelect();
}

void SetChildSlider(CSGUIWidgetBase& widget, int index, float value, float max, float min) {
    // The order changes on the way: this function takes max before min, and Init takes min before
    // max. All three are floats, so the compiler would not notice a swap.
    ChildComponent<SliderWithText>(widget, index, D).Init(value, min, max);
}

float GetChildSliderCurValue(const CSGUIWidgetBase& widget, int index) {
    return ChildComponent<SliderWithText>(widget, index, D).GetCurrentValue();
}

void SetChildInputFieldValue(CSGUIWidgetBase& widget, int index, const std::string& content) {
    ChildComponent<engine::InputField>(widget, index, L).SetText(content);
}

std::string GetChildInputFieldValue(const CSGUIWidgetBase& widget, int index) {
    return ChildComponent<engine::InputField>(widget, index, L).GetText();
}

void SetAcceleratorOn(CSGUIWidgetBase& widget, int index, bool on) {
    ChildComponent<Accelerator>(widget, index, L).isOn = on;
}

void SetChildStarLabel(CSGUIWidgetBase& widget, int index, int star_num) {
    ChildComponent<IStarLabel>(widget, index, D).SetStarNum(star_num);
}

void SetChildStarLabelWithTemp(CSGUIWidgetBase& widget, int index, int total, int solid) {
    ChildComponent<IStarLabel>(widget, index, D).SetStarLabel(total, solid);
}

void SetChildInitStarLabel(CSGUIWidgetBase& widget, int index, int total, int solid) {
    ChildComponent<IStarLabel>(widget, index, D).InitStar(total, solid);
}

// Asks for CSGUIStarBase, as the two single-star setters do, while the setters above are content
// with IStarLabel.
void SetChildGroundStarNum(CSGUIWidgetBase& widget, int index, int star_num) {
    ChildComponent<CSGUIStarBase>(widget, index, D).SetGroundStarNum(star_num);
}

void SetChildSingleStar(CSGUIWidgetBase& widget, int index, int star_num, bool other_false) {
    ChildComponent<CSGUIStarBase>(widget, index, D).SetSingleStar(star_num, other_false);
}

void SetChildSingleGroundStar(CSGUIWidgetBase& widget, int index, int star_num, bool other_false) {
    ChildComponent<CSGUIStarBase>(widget, index, D).SetSingleGroundStar(star_num, other_false);
}

void SetChildSlotItem(CSGUIWidgetBase& widget, int index, const std::optional<std::string>& icon,
                      int quality) {
    SetSlotIcon(widget, index, icon, quality);
}

// Leaves the icon quality untouched, so a slot that is reused keeps the quality of its last item
// unless SetChildSlotItem sets it.
void SetChildSlotItemWithCount(CSGUIWidgetBase& widget, int index, const std::optional<std::string>& icon,
                               const std::optional<std::string>& count) {
    CSGUISlotItemBase& slot = ChildComponent<CSGUISlotItemBase>(widget, index, D);
    slot.SetIcon(icon);
    slot.SetItemCountString(count);
}

void SetChildSlotItemInfo(CSGUIWidgetBase& widget, int index, const std::optional<std::string>& icon,
                          const std::optional<std::string>& count, engine::Color color) {
    CSGUISlotItemBase& slot = ChildComponent<CSGUISlotItemBase>(widget, index, D);
    slot.SetIcon(icon);
    slot.SetItemCountString(count);
    // The colour stays on the slot: a later SetChildSlotItemWithCount changes the text but not
    // this.
    slot.SetItemCountColor(color);
}

void SetChildStarSlot(CSGUIWidgetBase& widget, int index, const std::optional<std::string>& icon, int quality,
                      int total, int solid) {
    // Fetched as CSGUIStarItemSlot because the stars need that type, which is why SetSlotIcon is
    // not used for the first two steps.
    CSGUIStarItemSlot& slot = ChildComponent<CSGUIStarItemSlot>(widget, index, D);
    slot.SetIcon(icon);
    slot.SetIconQuality(quality);
    slot.SetStarlabel(total, solid);
}

void SetChildAttrFloatValue(CSGUIWidgetBase& widget, int index, float value, bool animated) {
    AttrField(widget, index).SetFloatValue(value, animated);
}

void SetChildAttrLabelAndFloatValue(CSGUIWidgetBase& widget, int index, const std::string& label, float value,
                                    bool animated) {
    CSGUIAttrField& field = AttrField(widget, index);
    field.SetFloatValue(value, animated);
    field.SetLabel(label);
}

void SetChildAttrInitValue(CSGUIWidgetBase& widget, int index, float base, float target) {
    AttrField(widget, index).InitCompareFloatValue(base, target);
}

void SetChildAttrCompareFloatValue(CSGUIWidgetBase& widget, int index, float base, float target) {
    AttrField(widget, index).SetCompareFloatValue(base, target);
}

void SetChildAttrInitLabelIcon(CSGUIWidgetBase& widget, int index, const std::string& label,
                               const std::optional<std::string>& attr) {
    CSGUIAttrField& field = AttrField(widget, index);
    field.SetAttrIcon(attr);
    field.SetLabel(label);
}

void SetChildAttrInitValueAndIcon(CSGUIWidgetBase& widget, int index, const std::string& label,
                                  const std::optional<std::string>& attr, float base, float target) {
    CSGUIAttrField& field = AttrField(widget, index);
    field.SetAttrIcon(attr);
    field.SetLabel(label);
    field.InitCompareFloatValue(base, target);
}

void SetChildAttrInitLabelAndValue(CSGUIWidgetBase& widget, int index, const std::string& label, float base,
                                   float target) {
    CSGUIAttrField& field = AttrField(widget, index);
    field.SetLabel(label);
    field.InitCompareFloatValue(base, target);
}

void SetChildAttrInitLabelAndValueWithPercent(CSGUIWidgetBase& widget, int index, const std::string& label,
                                              float base, float target, bool percent) {
    CSGUIAttrField& field = AttrField(widget, index);
    // The number is not multiplied by 100: a value of 15 is meant to read as 15%, so pass 15 and
    // not 0.15.
    const std::string format = percent ? "{0}%" : "{0}";
    // All four formats are written in both cases, so a reused field that showed percentages goes
    // back to plain numbers. They are set before the values are handed over, so that the new
    // formats are there when the field receives them.
    field.ValueFormat = format;
    field.DifFormatGT = format;
    field.DifFormatLS = format;
    field.DifFormatEQ = format;
    field.SetLabel(label);
    field.InitCompareFloatValue(base, target);
}

void SetChildAttrValue(CSGUIWidgetBase& widget, int index, const std::string& value) {
    ChildComponent<CSGUIAttrFieldBase>(widget, index, D).SetValue(value);
}

void SetChildAttr(CSGUIWidgetBase& widget, int index, const std::string& label, const std::string& value) {
    CSGUIAttrFieldBase& field = ChildComponent<CSGUIAttrFieldBase>(widget, index, D);
    field.SetLabel(label);
    field.SetValue(value);
}

void SetChildAnimationID(CSGUIWidgetBase& widget, int index, int animation_id) {
    SpriteAnimationPlayer& player = ChildComponent<SpriteAnimationPlayer>(widget, index, D);
    // When the player has no need to load this id, its animation is just started again, and
    // nothing is loaded.
    if (!player.CheckWantToLoad(animation_id)) {
        player.ReplayAnimation();
        return;
    }
    player.SetAnimationId(animation_id);
    // The asset goes by the id in decimal digits, so id 1203 loads "1203".
    player.Load(std::to_string(animation_id));
}

void SetChildAnimationIDNative(CSGUIWidgetBase& widget, int index, int animation_id, bool native_size) {
    // Set before the call below, which may start loading at once. The form without native_size
    // does not touch the flag, so the last value given here goes on applying to that player.
    ChildComponent<SpriteAnimationPlayer>(widget, index, D).IsSetNative = native_size;
    SetChildAnimationID(widget, index, animation_id);
}

void SetChildAnimatorInteger(CSGUIWidgetBase& widget, int index, const std::string& name, int id) {
    ChildComponent<engine::Animator>(widget, index, D).SetInt(name, id);
}

void SetChildBagScrollView_InitSlotArray(CSGUIWidgetBase& widget, int index,
                                         const Lua::DataPropArray& props) {
    BagScrollView& view = ChildComponent<BagScrollView>(widget, index, L);
    // The position in the array is the cell: props[0] goes to cell 0, props[1] to cell 1. Cells
    // past the end of the array are not touched, and an empty array changes nothing.
    for (std::size_t i = 0; i < props.size(); ++i) {
        view.SetDataProp(props[i], static_cast<int>(i));
    }
}

// Unlike InitSlotArray, each entry carries its own cell number under eItemIndex, so the array may
// hold a few cells in any order. Two entries with the same cell are both applied, the later one
// last.
void SetChildBagScrollView_RefreshSlotArray(CSGUIWidgetBase& widget, int index,
                                            const Lua::DataPropArray& props) {
    BagScrollView& view = ChildComponent<BagScrollView>(widget, index, L);
    for (const engine::Shared<Lua::DataProp>& prop : props) {
        const Lua::DataProp& bag = engine::Require(prop);
        const engine::Value* cell = bag.Find(Lua::DataPropKey::eItemIndex);
        if (cell == nullptr) {
            // Raised in the middle of the loop: the entries before this one have already been
            // passed to the view.
            throw engine::KeyError("the bag names no cell under {0}",
                                   static_cast<int>(Lua::DataPropKey::eItemIndex));
        }
        view.SetDataProp(prop, Lua::DataProp::ToInt32(*cell));
    }
}

void SetChildBagScrollView_RefreshSlot(CSGUIWidgetBase& widget, int index, int cell,
                                       const engine::Shared<Lua::DataProp>& prop) {
    ChildComponent<BagScrollView>(widget, index, L).SetDataProp(prop, cell);
}

void SetChildSimpleList(CSGUIWidgetBase& widget, int index, int count) {
    ChildComponent<CSGUISimpleList>(widget, index, L).SetListData(count);
}

void SetChildRefreshList(CSGUIWidgetBase& widget, int index, int item) {
    ChildComponent<CSGUISimpleList>(widget, index, L).RefreshItem(item);
}

void SetChildSimpleListAndWinlua(CSGUIWidgetBase& widget, int index, int count,
                                 engine::Handle<CSGUIWindowLua> window) {
    CSGUISimpleList& list = ChildComponent<CSGUISimpleList>(widget, index, L);
    // The window is stored first, so that it is in place by the time SetListData runs.
    list.winlua = window;
    list.SetListData(count);
}

// Addresses the child by name through the widget, not by index, so neither kind of ChildAddressing
// applies.
void SetGray(CSGUIWidgetBase& widget, std::string_view name, bool gray) {
    engine::Node& node = widget.NamedChild(name);
    engine::Require(node.GetComponent<ImageEx>(), node).SetGray(gray);
}

void SetClickerEvent(CSGUIWidgetBase& widget, std::string_view name, engine::Action down,
                     engine::Action click, engine::Action up, engine::Action exit) {
    const engine::Handle<engine::Node> node = widget.GetNode().FindChild(name);
    // An empty name is refused even if the search returns a node for it, so no clicker is changed
    // by accident.
    if (name.empty() || !node) {
        throw engine::NullError("{0} has no child {1}", widget.GetNode().Name(), name);
    }
    CSGUIClicker& clicker = engine::Require(node->GetComponent<CSGUIClicker>(), *node);
    // Each event is handled on its own. With a click action and three empty ones, just
    // OnClickEvent loses its old listeners and gets the new one.
    Replace(clicker.OnDownEvent, std::move(down));
    Replace(clicker.OnClickEvent, std::move(click));
    Replace(clicker.OnUpEvent, std::move(up));
    Replace(clicker.OnExitEvent, std::move(exit));
}

}  // namespace CSGUI
