#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {
class Animator;
class Graphic;
class RectTransform;
}  // namespace engine

namespace CSGUI {

/// How a part of the UI enters and leaves. One that lacks what it would animate does nothing.
class UITransition : public engine::Component {
public:
    static void Describe(engine::Type<UITransition>& type);

    virtual void EntryTransition() {}
    virtual void ExitTransition() {}
    /// Leaves everything where it is.
    virtual void StopTransition() {}

    bool CallEntryWhenEnanbled = false;
    bool CallExitWhenDisable = false;

protected:
    void DidEnable() override;
    void DidDisable() override;
};

enum class eTweenType { eNone, eFade, eScale, eFadeGroup, eMove, eSize, eRotate };

/// Enters from a set value towards the state that its node woke in. It does nothing while it is disabled.
class TweenUITransition : public UITransition {
public:
    static void Describe(engine::Type<TweenUITransition>& type);

    /// Takes note of the state to enter towards, once.
    void Init();

    void EntryTransition() override;
    void ExitTransition() override;
    void StopTransition() override;

    bool IsTweenExited() const { return mIsTweenExited; }

    eTweenType EntryTweenType = eTweenType::eNone;
    engine::Ease EntryTweenEase = engine::Ease::OutQuad;
    float EntryTweenDuration = 0.5f;
    float EntryTweenDelay = 0;
    /// Where the entry starts: a scale, an anchored position, a size or Euler angles.
    engine::Vector3 EntryTweenValue{0};

    eTweenType ExitTweenType = eTweenType::eNone;
    engine::Ease ExitTweenEase = engine::Ease::OutQuad;
    float ExitTweenDuration = 0.5f;
    float ExitTweenDelay = 0;
    /// Where the exit ends. A scale always ends at 0.
    engine::Vector3 ExitTweenValue{0};
    bool HasExited = false;

private:
    void DidWake() override { Init(); }
    void WillDestroy() override { StopTransition(); }

    engine::Tween MakeEntry(engine::RectTransform& rect);
    engine::Tween MakeExit(engine::RectTransform& rect);

    engine::Vector3 mDefaultLocalPosition{0};
    engine::Quaternion mDefaultRotation{1, 0, 0, 0};
    engine::Handle<engine::RectTransform> mThisRectTransform;
    engine::Tween mEntryTweener;
    engine::Tween mExitTweener;
    engine::Handle<engine::Graphic> mGraphic;
    bool mIsTweenExited = false;
    float mStartAlpha = 0;
    engine::Vector2 mStartSize{0};
};

/// Sets the state id of its node's animator. A negative id stands for no transition.
class AnimatorUITransition : public UITransition {
public:
    static void Describe(engine::Type<AnimatorUITransition>& type);

    void EntryTransition() override;
    void ExitTransition() override;
    void StopTransition() override;
    /// Whatever the ids.
    void RunTransition(int id);

    int EntryAnimationID = 0;
    int ExitAnimationID = 1;

private:
    void DidWake() override;

    engine::Handle<engine::Animator> mAnimator;
};

}  // namespace CSGUI
