#pragma once

#include "engine/assets/asset.h"
#include "engine/scene/wired_event.h"
#include "resources/holders/asset_ref_loader.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace CSGUI {

struct SpriteFrame {
    static void Describe(engine::Type<SpriteFrame>& type);

    /// How long it shows at least, in scaled seconds.
    float deltaTime = 0;
    engine::Shared<engine::Sprite> sprite;
};

/// A data asset: sprites that follow each other.
class SpriteAnimation : public engine::Asset {
public:
    static void Describe(engine::Type<SpriteAnimation>& type);

    bool loop = false;
    /// Each frame after the first resizes the image.
    bool isSetNative = false;
    // How it stands in a line of text.
    std::string richtext_fmt = "<quad size=32 ani={0} />";
    engine::Vector2 position;
    engine::Vector2 size{32};

    std::vector<SpriteFrame> spriteFrames;
};

/// Shows a sprite animation on an image, which hides while there is nothing to show.
class SpriteAnimationPlayer : public Loaders::AssetRefLoaderGenericMono<SpriteAnimation> {
public:
    /// The frame index while it waits for an asset, and after an animation has ended.
    static constexpr int ANIMATION_NONE = -1;
    /// The frame index while it is stopped, when an asset that arrives is ignored.
    static constexpr int ANIMATION_STOP = -255;

    static void Describe(engine::Type<SpriteAnimationPlayer>& type);

    /// Supersedes a load that is under way.
    void PlayAnimation(engine::Shared<SpriteAnimation> animation);
    void ReplayAnimation();
    void StopAnimation();
    /// Stops and forgets the animation.
    void DisableVisible();

    /// From the bundle that the animation table names. Does nothing for an unknown name.
    void Load(const std::string& animation_name);
    /// Before the component has started, the load waits for that.
    void Load(std::string bundle_name, std::string animation_name);
    /// Loads the animation of that number.
    void SetAnimationID(int id) { Load(std::to_string(id)); }
    /// Only records the number, for CheckWantToLoad.
    void SetAnimationId(int id) { animationID = id; }
    bool CheckWantToLoad(int id) const { return id != animationID || !CurrentFrames; }

    /// Adds a listener; an empty one removes them all.
    void SetSpriteAniCompleteCallback(engine::Action action);

    engine::Handle<engine::Image> visualize;
    engine::Shared<SpriteAnimation> CurrentFrames;
    int CurrentFrameIndex = ANIMATION_NONE;
    bool IsSetNative = false;
    /// Gives the rectangle each sprite's pivot.
    bool isOverridePivot = false;
    /// Kept for the scripts.
    bool PlayWhenEnable = false;
    /// At the end, and each time a loop starts over.
    engine::WiredEvent<> CompleteCallback;

protected:
    void DidEnable() override { ReplayAnimation(); }
    void DidStart() override;
    void FrameStep() override;

private:
    void OnAssetLoaded(const engine::Values& args, const engine::Shared<SpriteAnimation>& animation);
    void StartAnimation(engine::Shared<SpriteAnimation> animation);
    void Advance();
    void ShowFrame(bool native_size);

    /// The bundle and the name of a load that waits for the start.
    std::optional<std::pair<std::string, std::string>> animationLoad;
    float FrameTimePassed = 0;
    int animationID = ANIMATION_NONE;
    bool _hasStarted = false;
};

}  // namespace CSGUI
