/*
 * Selection widgets in two families. The radio groups share one flow: a click calls SetRadio,
 * which ignores a repeat, passes the old and new index to the helpers that restyle both items, and
 * stores the new index last. They differ in how the chosen item is marked, by a sprite or by a
 * marker that moves. The tab view stands apart: it tells its callback, then swaps button sprites
 * and pages, and a repeated click goes through the whole path again.
 */
#include "ui/widgets/radio_groups.h"

#include "engine/base/error.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/outline.h"
#include "engine/canvas/text/mesh_text.h"
#include "engine/canvas/text/text.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace CSGUI {

REGISTER_CLASS(CSGUIRadioGroupBase, engine::Component);
REGISTER_CLASS(CSGUIRadioGroup, CSGUIRadioGroupBase);
REGISTER_CLASS(CSGUIRadioGroupOverLayer, CSGUIRadioGroupBase);
REGISTER_CLASS(CSGUITabView, engine::Component);

namespace {

engine::Node& Item(const std::vector<engine::Handle<engine::Transform>>& items, int index) {
    return engine::At(items, index)->GetNode();
}

}  // namespace

void CSGUIRadioGroupBase::Describe(engine::Type<CSGUIRadioGroupBase>& type) {
    type.Field("RadioItemList", &CSGUIRadioGroupBase::RadioItemList)
        .Field("SelectedTextColor", &CSGUIRadioGroupBase::SelectedTextColor)
        .Field("NormalTextColor", &CSGUIRadioGroupBase::NormalTextColor)
        .Field("SelectedTextOutlineColor", &CSGUIRadioGroupBase::SelectedTextOutlineColor)
        .Field("NormalTextOutlineColor", &CSGUIRadioGroupBase::NormalTextOutlineColor)
        .Field("textMode", &CSGUIRadioGroupBase::textMode)
        .Method("OnRadioButtonClick", &CSGUIRadioGroupBase::OnRadioButtonClick);
}

void CSGUIRadioGroupBase::SetTextColor(int old_selected, int new_selected) {
    if (old_selected >= 0) {
        PaintLabel(old_selected, NormalTextColor, NormalTextOutlineColor);
    }
    if (new_selected >= 0) {
        PaintLabel(new_selected, SelectedTextColor, SelectedTextOutlineColor);
    }
}

// The label is looked up among the item's children on each call, so an item without one is
// skipped. With eNone neither branch runs and the labels keep their colours. In eText mode the
// label's own node is expected to carry an Outline as well.
void CSGUIRadioGroupBase::PaintLabel(int index, engine::Color color, engine::Color outline) {
    engine::Node& item = Item(RadioItemList, index);
    if (textMode == eText) {
        if (const engine::Handle<engine::Text> label = item.GetComponentInChildren<engine::Text>()) {
            label->SetColor(color);
            label->GetComponent<engine::Outline>()->SetColor(outline);
        }
    } else if (textMode == eMeshText) {
        if (const engine::Handle<engine::UiMeshText> label =
                item.GetComponentInChildren<engine::UiMeshText>()) {
            label->SetColor(color);
        }
    }
}

void CSGUIRadioGroup::Describe(engine::Type<CSGUIRadioGroup>& type) {
    type.Field("selecteSprite", &CSGUIRadioGroup::selecteSprite);
}

// Passing -1 clears the selection: the old item is restored and the new one is skipped. The
// helpers need the old index, so m_selected changes after them.
void CSGUIRadioGroup::SetRadio(int new_selection) {
    if (new_selection == m_selected) {
        return;
    }
    ChangeSprite(m_selected, new_selection);
    SetTextColor(m_selected, new_selection);
    m_selected = new_selection;
}

void CSGUIRadioGroup::ChangeSprite(int old_selected, int new_selected) {
    if (old_selected >= 0) {
        // Dropping the override lets the image show its own sprite again, so no unselected sprite
        // has to be kept.
        Item(RadioItemList, old_selected).GetComponent<engine::Image>()->SetOverrideSprite(nullptr);
    }
    if (new_selected >= 0) {
        Item(RadioItemList, new_selected).GetComponent<engine::Image>()->SetOverrideSprite(selecteSprite);
    }
}

void CSGUIRadioGroupOverLayer::Describe(engine::Type<CSGUIRadioGroupOverLayer>& type) {
    type.Field("SelectTransfrom", &CSGUIRadioGroupOverLayer::SelectTransfrom)
        .Field("SelectTransfromSiblingIndex", &CSGUIRadioGroupOverLayer::SelectTransfromSiblingIndex);
}

void CSGUIRadioGroupOverLayer::SetRadio(int new_selection) {
    if (new_selection == m_selected) {
        return;
    }
    SetTextColor(m_selected, new_selection);
    SetSelectedImage(m_selected, new_selection);
    m_selected = new_selection;
}

// The old index is not needed: there is a single marker, and moving it away already unmarks the
// old item.
void CSGUIRadioGroupOverLayer::SetSelectedImage(int, int new_selected) {
    engine::Node& marker = SelectTransfrom->GetNode();
    if (new_selected < 0) {
        marker.SetActive(false);
        return;
    }
    // Keeping the local placement gives the marker the same offset in each item it moves to.
    marker.SetParent(&Item(RadioItemList, new_selected), engine::Placement::KeepLocal);
    // Off and on again restarts whatever the marker animates.
    marker.SetActive(false);
    marker.SetActive(true);
    // This comes after the move because the index counts among the children of the new parent.
    marker.SetSiblingIndex(SelectTransfromSiblingIndex);
}

void CSGUITabView::Describe(engine::Type<CSGUITabView>& type) {
    type.Field("selecteSprite", &CSGUITabView::selecteSprite)
        .Field("UnSelecteSprite", &CSGUITabView::UnSelecteSprite)
        .Field("tabBtnList", &CSGUITabView::tabBtnList)
        .Field("tabBtnPageList", &CSGUITabView::tabBtnPageList)
        .Method("OnTabBtnClick", &CSGUITabView::OnTabBtnClick);
}

// The callback runs first, so Selected() still gives the previous tab inside it, and a tab it
// selects itself is replaced by index afterwards.
void CSGUITabView::OnTabBtnClick(int index) {
    m_callback.CallIfSet(index);
    SetOnSelected(index);
}

void CSGUITabView::Look(int index, const engine::Shared<engine::Sprite>& sprite, bool shown) {
    // Without a sprite the button keeps its present picture, while the page is still switched.
    if (sprite) {
        engine::At(tabBtnList, index)->GetComponent<engine::Image>()->SetOverrideSprite(sprite);
    }
    engine::At(tabBtnPageList, index)->SetActive(shown);
}

// Hiding comes before showing, so choosing the current tab again, say 2 while 2 is selected, ends
// with page 2 shown. The first call hides nothing, and the other pages stay as they were set up.
// Unlike in the radio groups, a negative index does not mean "none".
void CSGUITabView::SetOnSelected(int index) {
    if (m_selected >= 0) {
        Look(m_selected, UnSelecteSprite, false);
    }
    Look(index, selecteSprite, true);
    m_selected = index;
}

}  // namespace CSGUI
