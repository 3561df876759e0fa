/*
 * Drives the visible state of a bag cell, of its variant with stars, and of the component that
 * holds a row of cells. Setters switch optional nodes on and off and pass icon, count and quality
 * to the slot base class. Cells can be cleared and filled again, so whoever refills one must also
 * set what ClearItem leaves alone, such as the lock and the "new" mark.
 */
#include "ui/slots/bag_grid_item.h"

#include "engine/base/error.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "ui/lists/bag_scroll_view.h"
#include "ui/widgets/star_labels.h"

namespace CSGUI {

REGISTER_CLASS(BagGridItem, CSGUISlotItemBase);
REGISTER_CLASS(CSGUIStarItemSlot, BagGridItem);
REGISTER_CLASS(BagSlotItemCell, engine::Component);

namespace {

// Lets a cell layout leave out a panel or mark: an empty handle is skipped without an error.
void ShowIfSet(const engine::Handle<engine::Node>& node, bool show) {
    if (node) {
        node->SetActive(show);
    }
}

}  // namespace

void BagGridItem::Describe(engine::Type<BagGridItem>& type) {
    type.Field("scrollView", &BagGridItem::scrollView, engine::Scripted())
        .Field("lockPanel", &BagGridItem::lockPanel, engine::Scripted())
        .Field("unlockPanel", &BagGridItem::unlockPanel, engine::Scripted())
        .Field("upIcon", &BagGridItem::upIcon, engine::Scripted())
        .Field("bindIcon", &BagGridItem::bindIcon, engine::Scripted())
        .Field("isLock", &BagGridItem::isLock, engine::Scripted())
        .Field("lockText", &BagGridItem::lockText, engine::Scripted())
        .Field("nameText", &BagGridItem::nameText, engine::Scripted())
        .Field("newFlag", &BagGridItem::newFlag, engine::Scripted());
}

void BagGridItem::SetIsLock(bool b) {
    isLock = b;
    ShowIfSet(lockPanel, b);
    ShowIfSet(unlockPanel, !b);
}

void BagGridItem::SetLockText(const std::optional<std::string>& text) {
    // Unlike the name label, this one is required, so a cell without lockText raises here.
    engine::Text& label = engine::Require(lockText);
    if (!label.GetNode().ActiveSelf()) {
        label.GetNode().SetActive(true);
    }
    if (text) {
        label.SetText(*text);
    }
}

void BagGridItem::SetItemName(const std::optional<std::string>& text) {
    if (!nameText) {
        return;
    }
    // With no text the label is only hidden; its old string stays in it until the next name is
    // set.
    nameText->GetNode().SetActive(text.has_value());
    if (text) {
        nameText->SetText(*text);
    }
}

void BagGridItem::SetUpIconActive(bool b) {
    ShowIfSet(upIcon, b);
}

void BagGridItem::SetBindIconActive(bool b) {
    ShowIfSet(bindIcon, b);
}

void BagGridItem::SetNewFlag(bool b) {
    ShowIfSet(newFlag, b);
}

void BagGridItem::ClearItem() {
    SetSeries(-1);
    // The qualified name calls the base version directly, bypassing any override in a derived
    // slot.
    CSGUISlotItemBase::SetItemCount(-1);
    SetItemID(-1);
    SetIcon(std::nullopt);
    SetItemName(std::nullopt);
    SetIconQuality(-1);
    ShowIfSet(upIcon, false);
    ShowIfSet(bindIcon, false);
}

void BagGridItem::OnPointerUp(engine::EventData& event) {
    // Returning before the base call keeps the release at the end of a scroll from reaching the
    // slot's own handling. A cell without a scrollView always passes it on.
    if (scrollView && scrollView->isScrolling) {
        return;
    }
    CSGUISlotItemBase::OnPointerUp(event);
}

void CSGUIStarItemSlot::Describe(engine::Type<CSGUIStarItemSlot>& type) {
    type.Field("starLabelObj", &CSGUIStarItemSlot::starLabelObj);
}

IStarLabel* CSGUIStarItemSlot::starLabel() {
    // Only a successful search is remembered; if no component matches, the next call searches
    // again.
    if (!_starlabel) {
        for (const engine::Handle<engine::Component>& component :
             engine::Require(starLabelObj).GetComponents<engine::Component>()) {
            // IStarLabel is found by a run-time cast over all components, and the first match
            // wins.
            if (dynamic_cast<IStarLabel*>(component.Get())) {
                _starlabel = component;
                break;
            }
        }
    }
    return _starlabel ? dynamic_cast<IStarLabel*>(_starlabel.Get()) : nullptr;
}

void CSGUIStarItemSlot::SetStarlabel(int totalNum, int solidNum) {
    if (IStarLabel* label = starLabel()) {
        label->SetStarActive(true);
        label->SetStarLabel(totalNum, solidNum);
    }
}

void CSGUIStarItemSlot::InitStarItem(int totalNum, int solidNum, const std::optional<std::string>& iconName) {
    if (IStarLabel* label = starLabel()) {
        label->SetStarActive(true);
        label->InitStar(totalNum, solidNum);
    }
    // Runs even when no star label was found, so the icon is still set. If starLabelObj is
    // missing, the search raises before this point.
    SetIcon(iconName);
}

void BagSlotItemCell::Describe(engine::Type<BagSlotItemCell>& type) {
    type.Field("girdItemList", &BagSlotItemCell::girdItemList, engine::Scripted().AsList())
        .Field("cellIndex", &BagSlotItemCell::cellIndex, engine::Scripted());
}

}  // namespace CSGUI
