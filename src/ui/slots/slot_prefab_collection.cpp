#include "ui/slots/slot_prefab_collection.h"

#include "engine/base/error.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/scene/type.h"

namespace Common {

void TweenkitRotation::Describe(engine::Type<TweenkitRotation>& type) {
    type.Field("delay", &TweenkitRotation::delay)
        .Field("duration", &TweenkitRotation::duration)
        .Field("easeType", &TweenkitRotation::easeType)
        .Field("optionalRotationMode", &TweenkitRotation::optionalRotationMode)
        .Field("value", &TweenkitRotation::value)
        .Field("transformType", &TweenkitRotation::transformType)
        .Field("speedBased", &TweenkitRotation::speedBased);
}

void TweenkitScale::Describe(engine::Type<TweenkitScale>& type) {
    type.Field("delay", &TweenkitScale::delay)
        .Field("duration", &TweenkitScale::duration)
        .Field("easeType", &TweenkitScale::easeType)
        .Field("value", &TweenkitScale::value)
        .Field("transformType", &TweenkitScale::transformType)
        .Field("speedBased", &TweenkitScale::speedBased);
}

void TweenkitMove::Describe(engine::Type<TweenkitMove>& type) {
    type.Field("delay", &TweenkitMove::delay)
        .Field("duration", &TweenkitMove::duration)
        .Field("easeType", &TweenkitMove::easeType)
        .Field("value", &TweenkitMove::value)
        .Field("transformType", &TweenkitMove::transformType)
        .Field("speedBased", &TweenkitMove::speedBased);
}

}  // namespace Common

namespace CSGUI {

REGISTER_CLASS(SlotPrefabCollection, engine::Component);

engine::Handle<SlotPrefabCollection> SlotPrefabCollection::s_instance;

namespace {

engine::Shared<engine::Sprite> Entry(const std::optional<SlotPrefabCollection::Sprites>& sprites, int index) {
    return sprites ? engine::At(*sprites, index) : nullptr;
}

}  // namespace

void TweenkitInfo::Describe(engine::Type<TweenkitInfo>& type) {
    const auto lists = [](auto member) {
        return [member](const TweenkitInfo& info) { return *(info.*member); };
    };
    const auto setter = [](auto member) {
        return [member](TweenkitInfo& info, auto list) {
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

engine::Shared<engine::Sprite> SlotPrefabCollection::GetQualitySprite(int index) {
    return s_instance ? s_instance->_GetQualitySprite(index) : nullptr;
}

engine::Shared<engine::Sprite> SlotPrefabCollection::GetStoneQualitySprite(int index) {
    return s_instance ? s_instance->_GetStoneQualitySprite(index) : nullptr;
}

engine::Shared<engine::Sprite> SlotPrefabCollection::GetSmallStoneQualitySprite(int index) {
    return s_instance ? s_instance->_GetSmallStoneQualitySprite(index) : nullptr;
}

engine::Shared<engine::Sprite> SlotPrefabCollection::GetStoneSmallSprite(int index) {
    return s_instance ? s_instance->_GetStoneSmallSprite(index) : nullptr;
}

}  // namespace CSGUI
