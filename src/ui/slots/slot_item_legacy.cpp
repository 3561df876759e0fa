/*
 * Drives the older slot, in which the frame node holds the icon, so hiding the frame hides both.
 * Icon and quality setters either start a load into one of the two images or hide a node and drop
 * the load under way. SetIconNoQuality and SetQualityIcon both write to the frame's image, so they
 * compete for it. Pointer events go to two independent sets of handlers, one given the position
 * and one given the slot.
 */
#include "ui/slots/slot_item_legacy.h"

#include "config/models/items_model.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/text/format.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "resources/holders/asset_multi_sprite_ref_loader.h"
#include "ui/images/image_variants.h"
#include "ui/slots/slot_item_base.h"

namespace CSGUI {

REGISTER_CLASS(SlotItemBase, CSGUIWidgetBase);

namespace {

// Loading goes through here and so demands a node with an image; DropLoad accepts either one
// missing.
engine::Image& ImageOf(const engine::Handle<engine::Node>& node) {
    return engine::Require(engine::Require(node).GetComponent<engine::Image>());
}

}  // namespace

void SlotItemBase::Describe(engine::Type<SlotItemBase>& type) {
    type.Field("itemId", &SlotItemBase::itemId)
        .Field("series", &SlotItemBase::series)
        .Field("index", &SlotItemBase::index)
        .Field("qualityIcon", &SlotItemBase::qualityIcon)
        .Field("icon", &SlotItemBase::icon)
        .Field("txtCount", &SlotItemBase::txtCount)
        .Field("txtIndex", &SlotItemBase::txtIndex)
        .Field("quialityImageEx", &SlotItemBase::quialityImageEx)
        .Field("iconImageEx", &SlotItemBase::iconImageEx)
        .Field("isRegistedCallBack", &SlotItemBase::isRegistedCallBack);
}

void SlotItemBase::SetIdex(int value) {
    index = value;
    // The number is stored even when there is no label to show it in.
    SetLabelText(txtIndex, engine::Format("{0}", value));
}

void SlotItemBase::SetIconActive(bool b) {
    engine::Require(qualityIcon).SetActive(b);
}

void SlotItemBase::LoadIcon(const engine::Handle<engine::Node>& into, const std::string& name) {
    spriteLoader().LoadIconAsset(ImageOf(into), name, false, true);
}

void SlotItemBase::LoadQualitySprite(const std::string& bundle, const std::string& name) {
    spriteLoader().LoadSpriteAsset(ImageOf(qualityIcon), bundle, name, false, true);
}

void SlotItemBase::DropLoad(const engine::Handle<engine::Node>& from) {
    Loaders::AssetMultiSpriteRefLoader* loader = ExistingSpriteLoader();
    // With no loader, node or image there is nothing to drop, so clearing a partly wired slot
    // passes quietly through here.
    const engine::Handle<engine::Image> image = from ? from->GetComponent<engine::Image>() : nullptr;
    if (loader && image) {
        loader->UnloadAssetRef(*image);
    }
}

void SlotItemBase::SetIcon(const std::optional<std::string>& iconName) {
    SetIconActive(true);
    if (!iconName) {
        SetIconActive(false);
        // The load dropped is the icon's own; one running into the frame's image carries on.
        DropLoad(icon);
        return;
    }
    LoadIcon(icon, *iconName);
}

void SlotItemBase::SetIcon(int id) {
    SetIcon(ConfigData::ItemsModel::GetItemIconName(id));
}

void SlotItemBase::SetIconNoQuality(const std::optional<std::string>& iconName) {
    engine::Require(icon).SetActive(true);
    if (!iconName) {
        icon->SetActive(false);
        // Names are loaded into the frame's image by this method, so that is where a pending load
        // has to be dropped, although the node switched is the icon's.
        DropLoad(qualityIcon);
        return;
    }
    LoadIcon(qualityIcon, *iconName);
}

void SlotItemBase::SetQualityIcon(const std::optional<std::string>& assetbundleName,
                                  const std::optional<std::string>& imageName) {
    SetIconActive(true);
    // Hides the frame when both names are missing. With just one missing, the load still starts
    // and the absent name is passed as empty text.
    if (!assetbundleName && !imageName) {
        SetIconActive(false);
        DropLoad(qualityIcon);
        return;
    }
    LoadQualitySprite(assetbundleName.value_or(""), imageName.value_or(""));
}

void SlotItemBase::SetQualityIcon(int quality) {
    const ConfigData::qualityconfig* row = ConfigData::ItemsModel::qualityConfig().Get(quality);
    if (!row) {
        engine::LogWarning("no qualityconfig row {0}", quality);
    }
    // A missing row and a row with both names empty end the same way, with the frame hidden; one
    // filled name is enough to load. The null test must come first, as the names are read through
    // `row`.
    if (row && (!row->assetbundleName.empty() || !row->imageName.empty())) {
        SetIconActive(true);
        LoadQualitySprite(row->assetbundleName, row->imageName);
    } else {
        SetIconActive(false);
        DropLoad(qualityIcon);
    }
}

// The text is written even when the label stays hidden, so a count of 0 leaves "0" in an inactive
// node. The node and its label are needed in either case.
void SlotItemBase::ShowCount(const std::optional<std::string>& text, bool show) {
    engine::Node& node = engine::Require(txtCount);
    node.SetActive(false);
    if (show) {
        node.SetActive(true);
    }
    engine::Require(node.GetComponent<engine::Text>()).SetText(text.value_or(""));
}

void SlotItemBase::SetItemCount(const std::optional<std::string>& str) {
    ShowCount(str, str.has_value());
}

void SlotItemBase::SetItemCount(int count) {
    // The limit differs from CSGUISlotItemBase: a count of 1 is shown here but hidden there.
    ShowCount(engine::Format("{0}", count), count > 0);
}

void SlotItemBase::SetItemCountColor(engine::Color color) {
    engine::Require(engine::Require(txtCount).GetComponent<engine::Text>()).SetColor(color);
}

void SlotItemBase::SetIconGray(bool b) {
    // Both images are greyed together or not at all, so a slot with one of them unset keeps its
    // look.
    if (quialityImageEx && iconImageEx) {
        quialityImageEx->SetGray(b);
        iconImageEx->SetGray(b);
    }
}

// Both handlers run when both are set, the position one first. The id is read again for the
// second, so a change made by the first is seen there.
void SlotItemBase::OnPointerDown(engine::EventData& /*event*/) {
    if (ePointerDownDelegate) {
        ePointerDownDelegate(itemId, GetRectTransform().GetTransform().Position());
    }
    if (_ePointerDownDelegate) {
        _ePointerDownDelegate(itemId, this);
    }
}

// Follows the same order as the press: position handler, then slot handler, each skipped when
// unset.
void SlotItemBase::OnPointerUp(engine::EventData& /*event*/) {
    if (ePointerUpDelegate) {
        ePointerUpDelegate(itemId, GetRectTransform().GetTransform().Position());
    }
    if (_ePointerUpDelegate) {
        _ePointerUpDelegate(itemId, this);
    }
}

}  // namespace CSGUI
