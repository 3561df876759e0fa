#pragma once

#include <map>

#include "engine/assets/asset.h"
#include "engine/scene/types/wired_event.h"
#include "resources/holders/asset_ref_loader.h"

namespace engine {
class Font;
class Image;
class RawImage;
class RectTransform;
class Sprite;
class Texture;
}  // namespace engine

namespace CSGUI {

struct SpriteFrame {
    static void Describe(engine::Type<SpriteFrame>& type);

    /// How long it shows at least, in scaled seconds.
    float deltaTime = 0;
    engine::Shared<engine::Sprite> sprite;
    /// Of the sprite's rectangle, from 0 to 1.
    engine::Vector2 pivot{0};
};

/// A data asset: sprites that follow each other.
class SpriteAnimation : public engine::Asset {
public:
    static void Describe(engine::Type<SpriteAnimation>& type);

    /// Works out the frames' pivots, once.
    void Initialize();

    /// Shared by every player that shows the asset.
    bool loop = false;
    // How it stands in a line of text.
    std::string richtext_fmt = "<quad size=32 ani={0} />";
    /// Each frame after the first resizes the image.
    bool isSetNative = false;
    engine::Vector2 position{0};
    engine::Vector2 size{32};
    std::vector<SpriteFrame> spriteFrames;

protected:
    bool isInitialize = false;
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
    bool IsSetNative = false;
    /// Kept for the scripts.
    bool PlayWhenEnable = false;
    engine::Shared<SpriteAnimation> CurrentFrames;
    int CurrentFrameIndex = ANIMATION_NONE;
    /// At the end, and each time a loop starts over.
    engine::WiredEvent<> CompleteCallback;
    /// Gives the rectangle each frame's pivot.
    bool isOverridePivot = false;

protected:
    void DidWake() override;
    void DidEnable() override;
    void DidStart() override;
    void FrameStep() override;

private:
    void OnAssetLoaded(const engine::Values& args, const engine::Shared<SpriteAnimation>& animation);
    void StartAnimation(engine::Shared<SpriteAnimation> animation);
    void IssueLoad(std::string bundle_name, std::string animation_name);
    void ShowFrame(bool native_size);

    float FrameTimePassed = 0;
    int animationID = ANIMATION_NONE;
    engine::Handle<engine::RectTransform> m_thisRectTransform;
    /// A load that waits for the start: the bundle and the name.
    std::optional<std::pair<std::string, std::string>> animationLoad;
    bool _hasStarted = false;
};

/// Steps through a list of sprites at a fixed rate, with callbacks on chosen frames.
class UIAnimatedImage : public engine::Component {
public:
    using DelegateAnmEvent = engine::Action;

    static void Describe(engine::Type<UIAnimatedImage>& type);

    void Play(int frame_index);
    void RegistMovieEvent(int frame, DelegateAnmEvent callback);
    void UnregistMovieEvent(int frame, const DelegateAnmEvent& callback);

    float SpritePlayerWidth() const;
    float SpritePlayerHeight() const;
    int FrameCount() const { return static_cast<int>(_mSpriteArray.size()); }

    std::string AnimationName;
    float TimePerFrame = 1;
    bool IsLoop = true;
    std::vector<engine::Shared<engine::Sprite>> _mSpriteArray;

private:
    void DidWake() override;
    void DidStart() override { Play(_mCurrentFrameIndex); }
    void FrameStep() override;

    engine::Handle<engine::Image> _mSpritePlayer;
    int _mCurrentFrameIndex = 0;
    float _mFrameDeltaTime = 0;
    std::map<int, std::vector<DelegateAnmEvent>> _mAnimationEvents;
};

/// Hands scroll speeds to its raw image's shader.
class UISpriteUVAnimated : public engine::Component {
public:
    static void Describe(engine::Type<UISpriteUVAnimated>& type);

    void SetOffsetSpeed();

    float _offsetXSpeed = 0;
    float _offsetYSpeed = 0;

private:
    void DidWake() override { SetOffsetSpeed(); }
};

/// Scrolls its raw image's texture, and starts over before the numbers grow too large.
class RawImgUVAnimated : public engine::Component {
public:
    static constexpr float PRECISION = 1e-6f;
    static constexpr float MAX_VALUE = 100;

    static void Describe(engine::Type<RawImgUVAnimated>& type);

    void CheckResetUVRect();

    /// Texture rectangles a second.
    float _offsetXSpeed = 0;
    float _offsetYSpeed = 0;

private:
    void DidWake() override;
    void FrameStep() override;

    engine::Handle<engine::RawImage> _rawImg;
    engine::Rect _initUVRect{};
};

/// Scrolls its raw image's texture sideways without end.
class CSGUIRawImageAnimation : public engine::Component {
public:
    static void Describe(engine::Type<CSGUIRawImageAnimation>& type);

    float xSpeed = 0;

private:
    void DidWake() override;
    void FrameStep() override;

    engine::Handle<engine::RawImage> mRawImage;
};

struct SpriteFontVector {
    static void Describe(engine::Type<SpriteFontVector>& type);

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;
    int xAdvance = 0;
};

/// The glyphs of a bitmap font; only data, carried with its object.
class SpriteFontComponent : public engine::Component {
public:
    static void Describe(engine::Type<SpriteFontComponent>& type);

    std::string name;
    engine::Shared<engine::Texture> sprite;
    int fontBase = 0;
    engine::Shared<engine::Font> font;
    std::string characters =
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRTSUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
    std::vector<SpriteFontVector> vector;
};

}  // namespace CSGUI
