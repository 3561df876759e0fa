#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/scene/component.h"
#include "ui/script/tweenkit_descriptions.h"

namespace engine {
class Material;
class Sprite;
}  // namespace engine

namespace CSGUI {

/// A named set of tween descriptions that many builders share.
struct TweenkitInfo {
    static void Describe(engine::Type<TweenkitInfo>& type);

    using Rotations = std::shared_ptr<std::vector<Common::TweenkitRotation>>;
    using Scales = std::shared_ptr<std::vector<Common::TweenkitScale>>;
    using Moves = std::shared_ptr<std::vector<Common::TweenkitMove>>;

    // Shared, so that a builder that takes a set holds the set's own lists.
    Rotations mTweenkitRotation = std::make_shared<std::vector<Common::TweenkitRotation>>();
    Scales mTweenkitScale = std::make_shared<std::vector<Common::TweenkitScale>>();
    Moves mTweenkitMove = std::make_shared<std::vector<Common::TweenkitMove>>();
    std::string name;
};

/// The shared look of the scene's slots: quality frames, gem frames, tween sets and the grey material.
/// The last one that woke is the instance, and stays so after it is destroyed; its handle then tests false.
class SlotPrefabCollection : public GameCore::SharedSingletonBehaviour<SlotPrefabCollection> {
public:
    using Sprites = std::vector<engine::Shared<engine::Sprite>>;

    static void Describe(engine::Type<SlotPrefabCollection>& type);

    // None without an instance; an index past the array raises.
    static engine::Shared<engine::Sprite> GetQualitySprite(int index);
    static engine::Shared<engine::Sprite> GetStoneQualitySprite(int index);
    static engine::Shared<engine::Sprite> GetSmallStoneQualitySprite(int index);
    static engine::Shared<engine::Sprite> GetStoneSmallSprite(int index);

    /// The first set of that name, or none.
    const TweenkitInfo* GetTweenkitInfo(const std::string& id) const;
    engine::Shared<engine::Sprite> _GetQualitySprite(int index) const;
    engine::Shared<engine::Sprite> _GetStoneQualitySprite(int index) const;
    engine::Shared<engine::Sprite> _GetSmallStoneQualitySprite(int index) const;
    engine::Shared<engine::Sprite> _GetStoneSmallSprite(int index) const;

    // A template that leaves an array out has none.
    std::optional<Sprites> SlotQualitySprite;
    std::optional<Sprites> StoneQualitySprite;
    std::optional<Sprites> StoneSmallQualitySprite;
    std::optional<Sprites> StoneSmallSprite;
    std::vector<std::string> QualityColorFMT;
    std::vector<TweenkitInfo> mTweenkitInfo;
    engine::Shared<engine::Material> uiGrayMat;
    engine::Shared<engine::Sprite> SpriteNULL;

protected:
    // Not the base's: destroying an earlier collection leaves the instance.
    void WillDestroy() override {}
};

}  // namespace CSGUI
