/*
 * Builds the popup anew at each opening and destroys it on closing, so nothing of it is kept
 * between uses. Open lays a backdrop over the root canvas and puts a scrolling list with one
 * button per option on it. A click on the backdrop just closes the popup, while a click on an item
 * also goes to SetValue, which updates the caption and then raises the event. New options close
 * the popup first, because its items hold indices into the old ones.
 */
#include "engine/canvas/controls/dropdown.h"

#include "engine/base/error.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/parts.h"
#include "engine/canvas/controls/scrolling/scroll_rect.h"
#include "engine/canvas/events/raycaster.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/mask.h"
#include "engine/canvas/text/text.h"
#include "engine/math/scalar.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

constexpr int kPopupOrder = 30000;
constexpr float kTextMargin = 10;

/// An invisible button over the whole root canvas, in front of all that is on it.
Handle<Button> AddBackdrop(const Canvas& below) {
    // Hung from the root and not from the dropdown, so that it fills the whole canvas and no mask
    // around the dropdown is above it.
    Node& node = AddPart(below.Root(), "Dropdown List", AnchorPreset::Fill).GetNode();
    node.SetLayer(below.SortingOwner().GetNode().Layer());
    const Handle<Canvas> canvas = node.AddComponent<Canvas>();
    canvas->SetOverridesSorting(true);
    canvas->SetSortingLayer(below.SortingLayer());
    canvas->SetSortingOrder(kPopupOrder);
    node.AddComponent<Raycaster>();
    // Gives the button a surface for the pointer to hit.
    node.AddComponent<Image>()->SetColor(kClear);
    return node.AddComponent<Button>();
}

}  // namespace

REGISTER_CLASS(Dropdown, Selectable);

void Dropdown::Describe(Type<Dropdown>& type) {
    type.Field("options", &Dropdown::m_options)
        .Field("value", &Dropdown::m_value)
        .Field("caption", &Dropdown::m_caption)
        .Field("itemColor", &Dropdown::m_item_color)
        .Field("chosenColor", &Dropdown::m_chosen_color)
        .Field("visibleItems", &Dropdown::m_visible_items)
        .Field("onValueChanged", &Dropdown::m_value_changed)
        .Method("SetValue", &Dropdown::SetValue);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    Close();
    m_options = std::move(options);
    // A value that no longer fits is moved without an event: 4 becomes 2 when three options are
    // left.
    m_value = InRange(m_value);
    ShowCaption();
}

void Dropdown::AddOption(std::string option) {
    m_options.push_back(std::move(option));
    // Moves the list out and back in, to get the closing, the range check and the caption from one
    // place.
    SetOptions(std::move(m_options));
}

void Dropdown::SetValue(int value) {
    // Compares after the value is brought into range: with three options and a value of 2, setting
    // 9 changes nothing and raises nothing.
    if (const int before = std::exchange(m_value, InRange(value)); m_value != before) {
        ShowCaption();
        m_value_changed.Raise(m_value);
    }
}

void Dropdown::Open() {
    const Handle<Canvas> canvas = Canvas::Of(GetNode());
    if (IsOpen() || !AcceptsInput() || !canvas || m_options.empty()) {
        return;
    }
    const Handle<Button> backdrop = AddBackdrop(*canvas);
    backdrop->Clicked().Add({this, &Dropdown::Close});
    m_popup = backdrop->GetNode();

    RectTransform& list = AddPart(*backdrop, "List", AnchorPreset::Center);
    PlaceList(list);
    list.GetNode().AddComponent<RectMask>();

    const int count = static_cast<int>(m_options.size());
    RectTransform& content = AddPart(list, "Content", AnchorPreset::TopEdge);
    // The content is as tall as all rows together, while the list around it shows only some of
    // them and masks the rest.
    content.SetSize(RectAxis::Vertical, GetRectTransform().Size().y * static_cast<float>(count));
    for (int index = 0; index < count; ++index) {
        AddItem(content, index);
    }

    const Handle<ScrollRect> scroll = list.GetNode().AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetScrollsHorizontally(false);
    scroll->SetMovement(ScrollMovement::Clamped);
    // Scrolls to the chosen item, with 1 as the top: of five options, value 1 gives 1 - 1/4 =
    // 0.75.
    scroll->SetVerticalPosition(1 -
                                InverseLerp(0, static_cast<float>(count - 1), static_cast<float>(m_value)));
}

void Dropdown::Close() {
    // Emptying the handle first makes a second call do nothing.
    if (const Handle<Node> popup = std::exchange(m_popup, {})) {
        // Hidden at once, whenever the destruction takes effect.
        popup->SetActive(false);
        Destroy(popup);
    }
}

void Dropdown::OnPointerClick(EventData& event) {
    if (event.IsPrimary()) {
        Open();
    }
}

void Dropdown::OnSubmit(EventData& /*event*/) {
    Open();
}

void Dropdown::DidEnable() {
    Selectable::DidEnable();
    // The options and value may have been set through their fields, which skip the range check.
    m_value = InRange(m_value);
    ShowCaption();
}

void Dropdown::DidDisable() {
    Close();
    Selectable::DidDisable();
}

int Dropdown::InRange(int value) const {
    // The lower bound is applied last, so that an empty list gives 0 and not -1.
    return std::max(0, std::min(value, static_cast<int>(m_options.size()) - 1));
}

void Dropdown::ShowCaption() const {
    if (m_caption) {
        m_caption->SetText(m_options.empty() ? "" : At(m_options, InRange(m_value)));
    }
}

void Dropdown::PlaceList(RectTransform& list) const {
    const RectTransform& own = GetRectTransform();
    const RectTransform& screen = *list.ParentRect();
    const RectTransform::Corners corners = own.WorldCorners();
    const Vector3 bottom_left = screen.InverseTransformPoint(corners[0]);
    const Vector3 top_left = screen.InverseTransformPoint(corners[1]);
    // Makes up for the difference in scale between the dropdown and the list's parent, so that
    // rows look as large as the dropdown itself.
    const Vector3 scale = SafeDivide(own.WorldScale(), screen.WorldScale());

    // Open refuses an empty list, so the upper bound is at least 1 here.
    const int rows = Clamp(m_visible_items, 1, static_cast<int>(m_options.size()));
    const Vector2 size = own.Size() * Vector2(1, rows);
    // With the dropdown's bottom at -200 and five rows of 40, the list would reach down to -400;
    // if the screen ends at -360, it opens upward from the top edge instead.
    const bool fits_below = bottom_left.y - size.y * scale.y >= screen.GetRect().y;
    // The pivot is the list's corner that touches the dropdown: its top left when it opens
    // downward, its bottom left when upward.
    list.SetPivot({0, fits_below ? 1 : 0});
    list.SetSize(size);
    list.SetLocalScale(scale);
    list.SetLocalPosition(fits_below ? bottom_left : top_left);
}

void Dropdown::AddItem(RectTransform& content, int index) {
    const float height = GetRectTransform().Size().y;
    RectTransform& item = AddPart(content, Format("Item {0}", index), AnchorPreset::TopEdge);
    item.SetSize(RectAxis::Vertical, height);
    // Rows go down from the top edge: at a height of 40, item 2 sits at -80.
    item.SetAnchoredPosition({0, -height * static_cast<float>(index)});
    item.GetNode().AddComponent<Image>()->SetColor(index == m_value ? m_chosen_color : m_item_color);
    item.GetNode().AddComponent<Button>()->Clicked().Add([self = Handle(this), index] {
        // Closes before setting the value, so that a listener that opens the list again does not
        // have it closed on it.
        self->Close();
        self->SetValue(index);
    });

    RectTransform& box = AddPart(item, "Label", AnchorPreset::Fill);
    box.SetOffsets({kTextMargin, 0}, {-kTextMargin, 0});
    const Handle<Text> label = box.GetNode().AddComponent<Text>();
    label->SetText(At(m_options, index));
    label->SetAlignment(Alignment::MiddleLeft);
    label->SetWraps(false);
    label->SetColor(m_caption ? m_caption->GetColor() : kBlack);
    if (m_caption) {
        label->SetFont(m_caption->GetFont());
        label->SetFontSize(m_caption->FontSize());
    }
}

}  // namespace engine
