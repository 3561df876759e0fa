/*
 * Plays frame animations on UI images, scrolls the texture rectangles of raw images and registers
 * the data of sprite fonts. SpriteAnimationPlayer takes its frames directly or from an asset load,
 * shows the first at once and lets FrameStep advance by each frame's own time. Its
 * CurrentFrameIndex doubles as the state: a negative value means idle, and ANIMATION_STOP also
 * turns away a load that is still on its way. UIAnimatedImage is simpler, with one time for all
 * frames and callbacks tied to frame numbers. The scrolling components either move the rectangle
 * each frame or leave the movement to the material.
 */
#include "ui/images/sprite_animation.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/font.h"
#include "engine/render/shading/material.h"
#include "engine/render/shading/texture.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "ui/images/sprite_config.h"

namespace CSGUI {

REGISTER_CLASS(SpriteAnimation, engine::Asset);
REGISTER_CLASS(SpriteAnimationPlayer, engine::Component);
REGISTER_CLASS(UIAnimatedImage, engine::Component);
REGISTER_CLASS(UISpriteUVAnimated, engine::Component);
REGISTER_CLASS(RawImgUVAnimated, engine::Component);
REGISTER_CLASS(CSGUIRawImageAnimation, engine::Component);
REGISTER_CLASS(SpriteFontComponent, engine::Component);

namespace {

/// The scale from a sprite's pixels to the units of an image's pivot.
constexpr float kPixelsToPivot = 0.01f;

}  // namespace

void SpriteFrame::Describe(engine::Type<SpriteFrame>& type) {
    type.Field("deltaTime", &SpriteFrame::deltaTime)
        .Field("sprite", &SpriteFrame::sprite)
        .Field("pivot", &SpriteFrame::pivot);
}

void SpriteAnimation::Describe(engine::Type<SpriteAnimation>& type) {
    type.Field("loop", &SpriteAnimation::loop, engine::Scripted())
        .Field("richtext_fmt", &SpriteAnimation::richtext_fmt, engine::Scripted())
        .Field("isSetNative", &SpriteAnimation::isSetNative, engine::Scripted())
        .Field("position", &SpriteAnimation::position)
        .Field("size", &SpriteAnimation::size)
        .Field("spriteFrames", &SpriteAnimation::spriteFrames);
}

// Fills in the pivots once per asset, however many times it is started. A frame with a sprite
// takes the sprite's pivot over its stored one; a frame without a sprite keeps what was stored.
void SpriteAnimation::Initialize() {
    if (isInitialize) {
        return;
    }
    isInitialize = true;
    for (SpriteFrame& frame : spriteFrames) {
        if (frame.sprite) {
            // A sprite keeps its pivot as a share of its rectangle already.
            frame.pivot = frame.sprite->Pivot();
        }
    }
}

void SpriteAnimationPlayer::Describe(engine::Type<SpriteAnimationPlayer>& type) {
    type.Field("visualize", &SpriteAnimationPlayer::visualize, engine::Scripted())
        .Field("IsSetNative", &SpriteAnimationPlayer::IsSetNative, engine::Scripted())
        .Field("PlayWhenEnable", &SpriteAnimationPlayer::PlayWhenEnable, engine::Scripted())
        .Field("CurrentFrames", &SpriteAnimationPlayer::CurrentFrames)
        .Field("CompleteCallback", &SpriteAnimationPlayer::CompleteCallback)
        .Field("isOverridePivot", &SpriteAnimationPlayer::isOverridePivot, engine::Scripted());
}

void SpriteAnimationPlayer::DidWake() {
    m_thisRectTransform = engine::RectTransform::Of(GetNode());
}

void SpriteAnimationPlayer::DidEnable() {
    m_assetRefHolder.OnRespawn();
    // Frames kept from before start again at the first one, as StopAnimation does not drop them.
    if (CurrentFrames) {
        StartAnimation(CurrentFrames);
    }
}

void SpriteAnimationPlayer::DidStart() {
    _hasStarted = true;
    // A request parked by Load before the start is sent now. It is moved out and cleared first, so
    // that it is issued once.
    if (animationLoad) {
        auto [bundle_name, animation_name] = std::move(*animationLoad);
        animationLoad.reset();
        // StopAnimation called between Load and the start leaves ANIMATION_STOP here, and the
        // request is dropped.
        if (CurrentFrameIndex != ANIMATION_STOP) {
            // DidEnable may already have started the old frames. Going back to idle keeps them
            // from advancing while the new asset loads.
            if (CurrentFrameIndex >= 0) {
                CurrentFrameIndex = ANIMATION_NONE;
            }
            IssueLoad(std::move(bundle_name), std::move(animation_name));
        }
        return;
    }
    if (!CurrentFrames) {
        CurrentFrameIndex = ANIMATION_STOP;
    } else if (CurrentFrameIndex == ANIMATION_NONE) {
        CurrentFrameIndex = 0;
    }
}

void SpriteAnimationPlayer::PlayAnimation(engine::Shared<SpriteAnimation> animation) {
    m_assetRefHolder.OnDespawn();
    // Drops a request still parked for DidStart, which would otherwise replace this animation
    // later.
    animationLoad.reset();
    StartAnimation(std::move(animation));
}

void SpriteAnimationPlayer::ReplayAnimation() {
    if (CurrentFrames) {
        StartAnimation(CurrentFrames);
    }
}

void SpriteAnimationPlayer::StopAnimation() {
    // ANIMATION_STOP, unlike ANIMATION_NONE, makes OnAssetLoaded ignore a result that arrives
    // afterwards. CurrentFrames stays set, so ReplayAnimation can start it again.
    CurrentFrameIndex = ANIMATION_STOP;
    if (visualize) {
        visualize->SetEnabled(false);
        visualize->SetOverrideSprite(nullptr);
    }
}

void SpriteAnimationPlayer::DisableVisible() {
    StopAnimation();
    // Without frames neither ReplayAnimation nor the next enabling brings the animation back; it
    // takes a new Load or PlayAnimation.
    CurrentFrames = nullptr;
    m_assetRefHolder.SetSleeping(true);
}

void SpriteAnimationPlayer::Load(const std::string& animation_name) {
    // A name that the configuration does not know changes nothing, and the current animation plays
    // on.
    if (const SpriteAnimationLookupData* data =
            SpriteConfig::Instance().LookupSpriteAnimation(animation_name)) {
        Load(data->assetbundlename, animation_name);
    }
}

void SpriteAnimationPlayer::Load(std::string bundle_name, std::string animation_name) {
    if (visualize) {
        visualize->SetEnabled(false);
    }
    // Has to replace a former ANIMATION_STOP, since DidStart and OnAssetLoaded both discard the
    // request in that state.
    CurrentFrameIndex = ANIMATION_NONE;
    if (!_hasStarted) {
        // Only one request is parked: a second Load before the start overwrites the first.
        // Enabling the component lets DidStart come and send it.
        animationLoad.emplace(std::move(bundle_name), std::move(animation_name));
        SetEnabled(true);
        return;
    }
    IssueLoad(std::move(bundle_name), std::move(animation_name));
}

void SpriteAnimationPlayer::IssueLoad(std::string bundle_name, std::string animation_name) {
    LoadAsset(std::move(bundle_name), std::move(animation_name),
              {this, &SpriteAnimationPlayer::OnAssetLoaded}, {}, true, Loaders::eABLoadPriority::eMid);
}

void SpriteAnimationPlayer::OnAssetLoaded(const engine::Values& /*args*/,
                                          const engine::Shared<SpriteAnimation>& animation) {
    // The animation was stopped while its asset was loading, so the late result must not show the
    // image again.
    if (CurrentFrameIndex == ANIMATION_STOP) {
        return;
    }
    CurrentFrameIndex = 0;
    FrameTimePassed = 0;
    if (visualize) {
        visualize->SetEnabled(true);
    }
    StartAnimation(animation);
    if (IsSetNative && visualize) {
        visualize->SetNativeSize();
    }
}

// Adds to the callbacks already set instead of replacing them; an empty action clears them all.
void SpriteAnimationPlayer::SetSpriteAniCompleteCallback(engine::Action action) {
    if (action) {
        CompleteCallback.Add(std::move(action));
    } else {
        CompleteCallback.Clear();
    }
}

// Starts from the first frame, even when the same animation is already running. A null animation
// leaves the current one untouched.
void SpriteAnimationPlayer::StartAnimation(engine::Shared<SpriteAnimation> animation) {
    if (!animation) {
        return;
    }
    animation->Initialize();
    CurrentFrameIndex = 0;
    FrameTimePassed = 0;
    SetEnabled(true);
    if (visualize) {
        visualize->SetEnabled(true);
    }
    CurrentFrames = std::move(animation);
    if (CurrentFrames->spriteFrames.empty()) {
        // Nothing to show: it stays idle.
        CurrentFrameIndex = ANIMATION_NONE;
        return;
    }
    // Shows frame 0 now instead of waiting for FrameStep. The index and CurrentFrames must be set
    // by this point, because ShowFrame reads both.
    ShowFrame(IsSetNative);
}

void SpriteAnimationPlayer::ShowFrame(bool native_size) {
    const SpriteFrame& frame = engine::At(CurrentFrames->spriteFrames, CurrentFrameIndex);
    if (visualize) {
        // The sprite goes in before SetNativeSize, which takes the size from it.
        visualize->SetOverrideSprite(frame.sprite);
        if (native_size) {
            visualize->SetNativeSize();
        }
    }
    if (isOverridePivot && m_thisRectTransform) {
        m_thisRectTransform->SetPivot(frame.pivot);
    }
}

void SpriteAnimationPlayer::FrameStep() {
    if (CurrentFrameIndex < 0) {
        return;
    }
    // A load that delivers null to a player without frames leaves the index at 0 and gets here.
    // Stopping sets a negative index, so the message is logged once and not on every frame.
    if (!CurrentFrames) {
        const Loaders::AssetRef& held = assetRef();
        engine::LogError("{0} CurrentFrames == null CurrentFrameIndex {1} assetRef = {2}", GetNode().Name(),
                         CurrentFrameIndex, held ? held->name() : std::string("null"));
        StopAnimation();
        return;
    }
    const std::vector<SpriteFrame>& frames = CurrentFrames->spriteFrames;
    // Reached with an empty asset: StartAnimation leaves it idle, DidStart then raises the index
    // from ANIMATION_NONE to 0, and 0 >= 0 makes it idle again.
    if (static_cast<std::size_t>(CurrentFrameIndex) >= frames.size()) {
        CurrentFrameIndex = ANIMATION_NONE;
        return;
    }
    FrameTimePassed += engine::Time::Delta();
    // The time must exceed deltaTime; an equal value still waits. In this form a NaN deltaTime
    // holds the frame instead of skipping it.
    if (!(FrameTimePassed > frames[static_cast<std::size_t>(CurrentFrameIndex)].deltaTime)) {
        return;
    }
    const int next = CurrentFrameIndex + 1;
    if (next == static_cast<int>(frames.size())) {
        if (!CurrentFrames->loop) {
            // The state and the image are settled before the callbacks run, so a callback can
            // start another animation without having it hidden or reset afterwards.
            CurrentFrameIndex = ANIMATION_NONE;
            if (visualize) {
                visualize->SetEnabled(false);
            }
            CompleteCallback.Raise();
            return;
        }
        CurrentFrameIndex = 0;
        CompleteCallback.Raise();
        // A callback may have stopped the player, dropped its frames or started an empty
        // animation. It may also have replaced CurrentFrames, so the reference frames must not be
        // used from here on.
        if (CurrentFrameIndex < 0 || !CurrentFrames) {
            return;
        }
    } else {
        CurrentFrameIndex = next;
    }
    if (visualize && !visualize->IsActiveAndEnabled()) {
        visualize->SetEnabled(true);
    }
    // From the second frame on, the asset's own isSetNative counts too; StartAnimation passes the
    // player's flag alone.
    ShowFrame(IsSetNative || CurrentFrames->isSetNative);
    // The surplus is discarded, and one call advances one frame at most. With deltaTime 0.1 and
    // calls 0.04 apart, the sum reaches 0.12 on the third call, so the frame lasts 0.12.
    FrameTimePassed = 0;
}

void UIAnimatedImage::Describe(engine::Type<UIAnimatedImage>& type) {
    type.Field("AnimationName", &UIAnimatedImage::AnimationName)
        .Field("TimePerFrame", &UIAnimatedImage::TimePerFrame)
        .Field("IsLoop", &UIAnimatedImage::IsLoop)
        .Field("_mSpriteArray", &UIAnimatedImage::_mSpriteArray);
}

void UIAnimatedImage::DidWake() {
    if (AnimationName.empty()) {
        AnimationName = "Animation";
    }
    _mSpritePlayer = GetNode().GetComponent<engine::Image>();
}

float UIAnimatedImage::SpritePlayerWidth() const {
    return _mSpritePlayer ? engine::RectTransform::Of(_mSpritePlayer->GetNode())->Size().x : 0.0f;
}

float UIAnimatedImage::SpritePlayerHeight() const {
    return _mSpritePlayer ? engine::RectTransform::Of(_mSpritePlayer->GetNode())->Size().y : 0.0f;
}

void UIAnimatedImage::FrameStep() {
    _mFrameDeltaTime += engine::Time::Delta();
    if (_mFrameDeltaTime > TimePerFrame) {
        // Starts from 0 without carrying the surplus over, so a long pause advances one frame and
        // does not skip any.
        _mFrameDeltaTime = 0;
        Play(_mCurrentFrameIndex + 1);
    }
}

void UIAnimatedImage::Play(int frame_index) {
    if (_mSpriteArray.empty()) {
        return;
    }
    // With 4 frames, index 4 becomes 0 when looping and 3 otherwise. Without a loop, FrameStep
    // therefore keeps playing the last frame at each interval, and its callbacks run each time.
    if (frame_index >= FrameCount() || frame_index < 0) {
        frame_index = IsLoop ? 0 : FrameCount() - 1;
    }
    _mCurrentFrameIndex = frame_index;
    const engine::Shared<engine::Sprite>& sprite = _mSpriteArray[static_cast<std::size_t>(frame_index)];
    if (_mSpritePlayer) {
        _mSpritePlayer->SetSprite(sprite);
        _mSpritePlayer->SetNativeSize();
        if (sprite) {
            // The sprite's pivot is a share of its rectangle. For a sprite of 50 by 100 with the
            // pivot (0.5, 0.5) this is (25, 50) pixels, and the image gets (0.25, 0.5).
            const engine::Vector2 pixels = sprite->Pivot() * sprite->GetRect().Size();
            engine::RectTransform::Of(_mSpritePlayer->GetNode())->SetPivot(pixels * kPixelsToPivot);
        }
    }
    const auto found = _mAnimationEvents.find(frame_index);
    if (found == _mAnimationEvents.end()) {
        return;
    }
    // A callback may register or unregister others.
    const std::vector<DelegateAnmEvent> callbacks = found->second;
    // The loop runs over a copy, so a callback unregistered during this round is still called in
    // it, and one added now waits until the frame is played again.
    for (const DelegateAnmEvent& callback : callbacks) {
        callback.CallIfSet();
    }
}

// Duplicates are kept: a callback registered twice for a frame runs twice.
void UIAnimatedImage::RegistMovieEvent(int frame, DelegateAnmEvent callback) {
    _mAnimationEvents[frame].push_back(std::move(callback));
}

void UIAnimatedImage::UnregistMovieEvent(int frame, const DelegateAnmEvent& callback) {
    const auto found = _mAnimationEvents.find(frame);
    if (found == _mAnimationEvents.end()) {
        return;
    }
    std::vector<DelegateAnmEvent>& callbacks = found->second;
    // Searches from the back, so the latest of several equal callbacks goes: A, B, A without A
    // leaves A, B. The base of a reverse iterator lies one past its element, hence the step by one
    // before erasing.
    const auto last = std::find(callbacks.rbegin(), callbacks.rend(), callback);
    if (last != callbacks.rend()) {
        callbacks.erase(std::next(last).base());
    }
}

void UISpriteUVAnimated::Describe(engine::Type<UISpriteUVAnimated>& type) {
    type.Field("_offsetXSpeed", &UISpriteUVAnimated::_offsetXSpeed)
        .Field("_offsetYSpeed", &UISpriteUVAnimated::_offsetYSpeed);
}

// Hands the speeds to the material, whose properties take over the scrolling. Changing the fields
// alone has no effect there until this is called again.
void UISpriteUVAnimated::SetOffsetSpeed() {
    const engine::Handle<engine::RawImage> image = GetNode().GetComponent<engine::RawImage>();
    if (!image) {
        return;
    }
    if (const engine::Shared<engine::Material> material = image->MaterialForRendering()) {
        material->SetFloat(engine::PropertyId("_ScrollXSpeed"), _offsetXSpeed);
        material->SetFloat(engine::PropertyId("_ScrollYSpeed"), _offsetYSpeed);
    }
}

void RawImgUVAnimated::Describe(engine::Type<RawImgUVAnimated>& type) {
    type.Field("_offsetXSpeed", &RawImgUVAnimated::_offsetXSpeed)
        .Field("_offsetYSpeed", &RawImgUVAnimated::_offsetYSpeed);
}

void RawImgUVAnimated::DidWake() {
    _rawImg = GetNode().GetComponent<engine::RawImage>();
    if (_rawImg) {
        // The starting rectangle is remembered as the place CheckResetUVRect returns to.
        _initUVRect = _rawImg->UvRect();
    }
}

void RawImgUVAnimated::FrameStep() {
    // Speeds within PRECISION of 0 count as standing still; with both axes still, the rectangle is
    // left alone.
    if (!_rawImg || (std::fabs(_offsetXSpeed) <= PRECISION && std::fabs(_offsetYSpeed) <= PRECISION)) {
        return;
    }
    engine::Rect rect = _rawImg->UvRect();
    const float step = engine::Time::Delta();
    rect.x += _offsetXSpeed * step;
    rect.y += _offsetYSpeed * step;
    _rawImg->SetUvRect(rect);
    CheckResetUVRect();
}

// Keeps the offsets from growing without end. Each axis is tested and put back separately, so one
// can start over while the other scrolls on. The limit grows with the image: at a width of 200, x
// goes back once its magnitude reaches 200 times MAX_VALUE.
void RawImgUVAnimated::CheckResetUVRect() {
    if (!_rawImg) {
        return;
    }
    const engine::RectTransform* rect_transform = engine::RectTransform::Of(_rawImg->GetNode());
    const engine::Vector2 size = rect_transform ? rect_transform->SizeDelta() : engine::Vector2(0);
    engine::Rect rect = _rawImg->UvRect();
    // A size of 0 gives infinity, which starts over at once.
    if (std::fabs(_offsetXSpeed) > PRECISION && std::fabs(rect.x / size.x) >= MAX_VALUE) {
        rect.x = _initUVRect.x;
    }
    if (std::fabs(_offsetYSpeed) > PRECISION && std::fabs(rect.y / size.y) >= MAX_VALUE) {
        rect.y = _initUVRect.y;
    }
    _rawImg->SetUvRect(rect);
}

void CSGUIRawImageAnimation::Describe(engine::Type<CSGUIRawImageAnimation>& type) {
    type.Field("xSpeed", &CSGUIRawImageAnimation::xSpeed);
}

void CSGUIRawImageAnimation::DidWake() {
    mRawImage = GetNode().GetComponent<engine::RawImage>();
}

// Scrolls along x only and does not return to a starting value, so the offset keeps adding up for
// as long as xSpeed is not 0.
void CSGUIRawImageAnimation::FrameStep() {
    if (mRawImage) {
        engine::Rect rect = mRawImage->UvRect();
        rect.x += xSpeed * engine::Time::Delta();
        mRawImage->SetUvRect(rect);
    }
}

void SpriteFontVector::Describe(engine::Type<SpriteFontVector>& type) {
    type.Field("x", &SpriteFontVector::x)
        .Field("y", &SpriteFontVector::y)
        .Field("width", &SpriteFontVector::width)
        .Field("height", &SpriteFontVector::height)
        .Field("xOffset", &SpriteFontVector::xOffset)
        .Field("yOffset", &SpriteFontVector::yOffset)
        .Field("xAdvance", &SpriteFontVector::xAdvance);
}

void SpriteFontComponent::Describe(engine::Type<SpriteFontComponent>& type) {
    type.Field("name", &SpriteFontComponent::name)
        .Field("sprite", &SpriteFontComponent::sprite)
        .Field("fontBase", &SpriteFontComponent::fontBase)
        .Field("font", &SpriteFontComponent::font)
        .Field("characters", &SpriteFontComponent::characters)
        .Field("vector", &SpriteFontComponent::vector);
}

}  // namespace CSGUI
