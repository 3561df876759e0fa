/*
 * Describes the tween steps and the slot art to the engine's type system, then answers lookups for
 * sprites and tween sets. A static sprite getter goes to the current instance, whose underscored
 * twin passes one of the four arrays to Entry, the single place where a left-out array turns into
 * no sprite. Tween sets take another path: the caller needs a collection in hand and gets a
 * pointer into its list.
 */
#include "ui/slots/slot_prefab_collection.h"

#include "engine/base/error.h"
#include "engine/render/shading/material.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/types/type.h"

namespace Common {

// A template, so that the shared fields are added to the description of the concrete step passed
// in. Its body sits in this source file, so the step types that use it are described here too.
template <class Step>
void TweenkitStep::DescribeStep(engine::Type<Step>& type) {
    type.Field("delay", &Step::delay)
        .Field("duration", &Step::duration)
        .Field("easeType", &Step::easeType)
        .Field("value", &Step::value)
        .Field("transformType", &Step::transformType)
        .Field("speedBased", &Step::speedBased);
}

void TweenkitRotation::Describe(engine::Type<TweenkitRotation>& type) {
    DescribeStep(type);
    type.Field("optionalRotationMode", &TweenkitRotation::optionalRotationMode);
}

void TweenkitScale::Describe(engine::Type<TweenkitScale>& type) {
    DescribeStep(type);
}

void TweenkitMove::Describe(engine::Type<TweenkitMove>& type) {
    DescribeStep(type);
}

}  // namespace Common

namespace CSGUI {

REGISTER_CLASS(SlotPrefabCollection, engine::Component);

namespace {

// A missing array gives no sprite whatever the index is; with an array present the index has to
// lie inside it.
engine::Shared<engine::Sprite> Entry(const std::optional<SlotPrefabCollection::Sprites>& sprites, int index) {
    return sprites ? engine::At(*sprites, index) : nullptr;
}

}  // namespace

void TweenkitInfo::Describe(engine::Type<TweenkitInfo>& type) {
    // The getter hands out a copy of the vector behind the pointer, so the pointer must not be
    // null; the member defaults see to that with empty lists.
    const auto lists = [](auto member) {
        return [member](const TweenkitInfo& info) { return *(info.*member); };
    };
    const auto setter = [](auto member) {
        return [member](TweenkitInfo& info, auto list) {
            // Puts the list under a new pointer instead of writing into the old vector, so a
            // builder that already holds the earlier list keeps it unchanged.
            info.*member = std::make_shared<std::remove_cvref_t<decltype(list)>>(std::move(list));
        };
    };
    type.Property("mTweenkitRotation", lists(&TweenkitInfo::mTweenkitRotation),
                  setter(&TweenkitInfo::mTweenkitRotation))
        .Property("mTweenkitScale", lists(&TweenkitInfo::mTweenkitScale),
                  setter(&TweenkitInfo::mTweenkitScale))
        .Property("mTweenkitMove", lists(&TweenkitInfo::mTweenkitMove), setter(&TweenkitInfo::mTweenkitMove))
        .Field("name", &TweenkitInfo::name);
}

void SlotPrefabCollection::Describe(engine::Type<SlotPrefabCollection>& type) {
    type.Field("SlotQualitySprite", &SlotPrefabCollection::SlotQualitySprite)
        .Field("StoneQualitySprite", &SlotPrefabCollection::StoneQualitySprite)
        .Field("StoneSmallQualitySprite", &SlotPrefabCollection::StoneSmallQualitySprite)
        .Field("StoneSmallSprite", &SlotPrefabCollection::StoneSmallSprite)
        .Field("QualityColorFMT", &SlotPrefabCollection::QualityColorFMT)
        .Field("mTweenkitInfo", &SlotPrefabCollection::mTweenkitInfo)
        .Field("uiGrayMat", &SlotPrefabCollection::uiGrayMat)
        .Field("SpriteNULL", &SlotPrefabCollection::SpriteNULL);
}

const TweenkitInfo* SlotPrefabCollection::GetTweenkitInfo(const std::string& id) const {
    for (const TweenkitInfo& info : mTweenkitInfo) {
        if (info.name == id) {
            // Points into mTweenkitInfo, so it holds only until that vector is changed or the
            // collection goes.
            return &info;
        }
    }
    return nullptr;
}

engine::Shared<engine::Sprite> SlotPrefabCollection::_GetQualitySprite(int index) const {
    return Entry(SlotQualitySprite, index);
}

engine::Shared<engine::Sprite> SlotPrefabCollection::_GetStoneQualitySprite(int index) const {
    return Entry(StoneQualitySprite, index);
}

engine::Shared<engine::Sprite> SlotPrefabCollection::_GetSmallStoneQualitySprite(int index) const {
    return Entry(StoneSmallQualitySprite, index);
}

engine::Shared<engine::Sprite> SlotPrefabCollection::_GetStoneSmallSprite(int index) const {
    return Entry(StoneSmallSprite, index);
}

// The check comes first because the instance may be absent or already destroyed. Callers then get
// no sprite, the same answer as for a left-out array.
engine::Shared<engine::Sprite> SlotPrefabCollection::GetQualitySprite(int index) {
    return hasInstance() ? Instance()->_GetQualitySprite(index) : nullptr;
}

engine::Shared<engine::Sprite> SlotPrefabCollection::GetStoneQualitySprite(int index) {
    return hasInstance() ? Instance()->_GetStoneQualitySprite(index) : nullptr;
}

engine::Shared<engine::Sprite> SlotPrefabCollection::GetSmallStoneQualitySprite(int index) {
    return hasInstance() ? Instance()->_GetSmallStoneQualitySprite(index) : nullptr;
}

engine::Shared<engine::Sprite> SlotPrefabCollection::GetStoneSmallSprite(int index) {
    return hasInstance() ? Instance()->_GetStoneSmallSprite(index) : nullptr;
}

}  // namespace CSGUI
