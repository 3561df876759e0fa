/*
 * Fills, greys and empties the item cell and passes pointer events on to its host. Icons arrive
 * through the widget's sprite loader, while quality frames come straight from the shared prefab
 * collection as override sprites. Both are emptied through HideImage, which also drops a load
 * still running into that image. Item id, series and index are plain numbers set from outside; the
 * id is handed back with each pointer event, so it should be set before the handlers can fire.
 */
#include "ui/slots/slot_item_base.h"

#include <cstdint>

#include "config/models/items_model.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/text/format.h"
#include "engine/canvas/events/event_data.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "resources/holders/asset_multi_sprite_ref_loader.h"
#include "ui/images/image_variants.h"
#include "ui/slots/slot_prefab_collection.h"

namespace CSGUI {

REGISTER_CLASS(CSGUISlotItemBase, CSGUIWidgetBase);
REGISTER_CLASS(CSGUISlotItemClicker, CSGUISlotItemBase);

namespace {

// Demands both the node and its label, unlike SetLabelText, which skips whichever is missing.
engine::Text& TextOf(const engine::Handle<engine::Node>& node) {
    return engine::Require(engine::Require(node).GetComponent<engine::Text>());
}

/// What the collection holds for a quality, or none when it has nothing there.
engine::Shared<engine::Sprite> QualitySprite(int quality) {
    // The size test guards the top end alone: with 5 sprites, 4 is looked up and 5 yields none. A
    // negative quality would pass it, so SetIconQuality turns those away before calling.
    const engine::Handle<SlotPrefabCollection> collection = SlotPrefabCollection::Instance();
    if (!collection || !collection->SlotQualitySprite ||
        quality >= static_cast<int>(collection->SlotQualitySprite->size())) {
        return nullptr;
    }
    return SlotPrefabCollection::GetQualitySprite(quality);
}

}  // namespace

void CSGUISlotItemBase::Describe(engine::Type<CSGUISlotItemBase>& type) {
    type.Field("slottype", &CSGUISlotItemBase::slottype)
        .Field("itemId", &CSGUISlotItemBase::itemId, engine::Scripted())
        .Field("series", &CSGUISlotItemBase::series, engine::Scripted())
        .Field("index", &CSGUISlotItemBase::index, engine::Scripted())
        .Field("icon", &CSGUISlotItemBase::icon)
        .Field("txtCount", &CSGUISlotItemBase::txtCount)
        .Field("txtIndex", &CSGUISlotItemBase::txtIndex)
        .Field("qualityIcon", &CSGUISlotItemBase::qualityIcon)
        .Field("prefixIcon", &CSGUISlotItemBase::prefixIcon)
        .Field("grayComponents", &CSGUISlotItemBase::grayComponents)
        .Field("selectedIcon", &CSGUISlotItemBase::selectedIcon)
        .Field("isRegistedCallBack", &CSGUISlotItemBase::isRegistedCallBack);
}

void CSGUISlotItemBase::SetIdex(int value) {
    index = value;
    SetIndexText(engine::Format("{0}", value));
}

// Also used by the older slot in slot_item_legacy.cpp, so a change here affects both kinds of
// cell.
void SetLabelText(const engine::Handle<engine::Node>& node, const std::string& text) {
    if (node) {
        if (const engine::Handle<engine::Text> label = node->GetComponent<engine::Text>()) {
            label->SetText(text);
        }
    }
}

void CSGUISlotItemBase::SetIndexText(const std::string& text) {
    SetLabelText(txtIndex, text);
}

void CSGUISlotItemBase::SetIconActive(bool b) {
    engine::Require(icon).SetActive(b);
}

void CSGUISlotItemBase::HideImage(const engine::Handle<engine::Node>& node) {
    engine::Require(node).SetActive(false);
    const engine::Handle<engine::Image> image = node->GetComponent<engine::Image>();
    engine::Require(image).SetOverrideSprite(nullptr);
    // Clearing supersedes a load under way, or it would fill the emptied image later.
    if (Loaders::AssetMultiSpriteRefLoader* loader = ExistingSpriteLoader()) {
        loader->UnloadAssetRef(*image);
    }
}

void CSGUISlotItemBase::SetIcon(const std::optional<std::string>& iconName) {
    // An empty name counts as no name here, whereas SlotItemBase passes an empty name on to the
    // loader.
    if (!iconName || iconName->empty()) {
        HideImage(icon);
        return;
    }
    // An earlier HideImage may have left the node inactive, so it is switched on again before
    // loading.
    engine::Require(icon).SetActive(true);
    const engine::Handle<engine::Image> image = icon->GetComponent<engine::Image>();
    spriteLoader().LoadIconAsset(engine::Require(image), *iconName, false, true);
}

void CSGUISlotItemBase::SetIcon(int id) {
    SetIcon(ConfigData::ItemsModel::GetItemIconName(id));
}

void CSGUISlotItemBase::SetIconNativeSize() {
    // The icon node must exist, but a node without an image is quietly passed over.
    if (const engine::Handle<engine::Image> image = engine::Require(icon).GetComponent<engine::Image>()) {
        image->SetNativeSize();
    }
}

void CSGUISlotItemBase::SetIconQuality(int quality) {
    if (quality < 0) {
        HideImage(qualityIcon);
        return;
    }
    // The sprite is found before the frame is touched, so a failed lookup leaves the previous
    // frame as it was.
    const engine::Shared<engine::Sprite> sprite = QualitySprite(quality);
    if (!sprite) {
        engine::LogError("no quality sprite for quality {0}", quality);
        return;
    }
    engine::Require(qualityIcon).SetActive(true);
    engine::Require(qualityIcon->GetComponent<engine::Image>()).SetOverrideSprite(sprite);
}

void CSGUISlotItemBase::SetIconPrefix(int prefixid) {
    // The handle is tested first because HideImage demands a node, and a cell may have no prefix
    // mark.
    if (prefixIcon && prefixid <= 0) {
        HideImage(prefixIcon);
    }
}

void CSGUISlotItemBase::SetActiveIconPrefix(bool b) {
    if (prefixIcon) {
        prefixIcon->SetActive(b);
    }
}

void CSGUISlotItemBase::SetActiveSelectedIcon(bool b) {
    if (selectedIcon) {
        selectedIcon->SetActive(b);
    }
}

void CSGUISlotItemBase::SetItemCount(int count) {
    // A single item shows no number: 1 hides the label, 2 shows "2". The label node is demanded
    // even for hiding, while the text overload below accepts a missing one when there is nothing
    // to show.
    if (count <= 1) {
        engine::Require(txtCount).SetActive(false);
        return;
    }
    SetItemCount(engine::Format("{0}", count));
}

void CSGUISlotItemBase::SetItemCount(const std::optional<std::string>& str) {
    if (!str) {
        if (txtCount) {
            txtCount->SetActive(false);
        }
        return;
    }
    engine::Require(txtCount).SetActive(true);
    TextOf(txtCount).SetText(*str);
}

void CSGUISlotItemBase::SetItemCountColor(engine::Color color) {
    TextOf(txtCount).SetColor(color);
}

void CSGUISlotItemBase::SetIconGray(bool b) {
    // A list that was never set is logged; a list that is set but empty passes silently. Every
    // entry in it must be a live image.
    if (!grayComponents) {
        engine::LogError("unable ");
        return;
    }
    for (const engine::Handle<ImageEx>& image : *grayComponents) {
        engine::Require(image).SetGray(b);
    }
}

// Works by giving each setter its "nothing" value: -1 is below the count's limit of 2 and below
// zero for quality, and no name empties the icon. Icon, count and quality nodes must therefore
// exist, while the prefix mark may be missing. The selected mark, grey state and handlers are left
// alone.
void CSGUISlotItemBase::ClearItem() {
    series = -1;
    SetItemCount(-1);
    itemId = -1;
    SetIcon(std::nullopt);
    SetIconQuality(-1);
    SetIconPrefix(-1);
}

void CSGUISlotItemBase::InstantiatePrefab(engine::Handle<engine::Node> prefab, int componentIndex,
                                          int siblingIndex) {
    // The old child goes first, so a null prefab simply removes it. The entry must not be the icon
    // itself, whose parent and position are needed below.
    engine::Handle<engine::Transform>& slot = engine::At(ChildTransformArray, componentIndex);
    if (slot) {
        engine::DestroyNow(&slot->GetNode());
    }
    if (!prefab) {
        return;
    }
    engine::Node& beside = engine::Require(icon);
    const engine::Handle<engine::Node> copy = engine::Clone(*prefab);
    copy->SetParent(beside.Parent(), engine::Placement::KeepLocal);
    // `siblingIndex` is an offset from the icon, not an absolute place: with the icon at 2, an
    // offset of 1 asks for 3. The icon's place is read after the old child was destroyed and the
    // copy was attached.
    copy->SetSiblingIndex(beside.SiblingIndex() + siblingIndex);
    // The entry is looked up afresh, so the store does not lean on a reference taken before the
    // clone.
    engine::At(ChildTransformArray, componentIndex) = &copy->GetTransform();
}

// The id is read when the event arrives, so a handler gets the item shown at that moment, or -1
// after ClearItem. An unset handler is skipped.
void CSGUISlotItemBase::Raise(const OnPointerEventDelegate& handler, const engine::EventData& event) {
    if (handler) {
        handler(event.click_count, itemId, this);
    }
}

void CSGUISlotItemBase::OnPointerDown(engine::EventData& event) {
    Raise(ePointerDownDelegate, event);
}

void CSGUISlotItemBase::OnPointerUp(engine::EventData& event) {
    Raise(ePointerUpDelegate, event);
}

void CSGUISlotItemBase::OnPointerClick(engine::EventData& event) {
    Raise(ePointerClickDelegate, event);
}

void CSGUISlotItemClicker::Describe(engine::Type<CSGUISlotItemClicker>& type) {
    type.Field("OnClickEvent", &CSGUISlotItemClicker::OnClickEvent);
}

// Replaces the base's click handling, so a handler given to SetClickEvent is not called on this
// class. Press and release still go through the base.
void CSGUISlotItemClicker::OnPointerClick(engine::EventData& /*event*/) {
    OnClickEvent.Raise();
}

}  // namespace CSGUI
