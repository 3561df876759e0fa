#pragma once

#include "engine/scene/component.h"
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

/// Enters towards the state that its node woke in. It does nothing while it is disabled.
class TweenUITransition : public UITransition {
public:
    static void Describe(engine::Type<TweenUITransition>& type);

    /// Takes note of the state to enter towards, once.
    void Init();

    void EntryTransition() override;
    void ExitTransition() override;
    void StopTransition() override;

private:
    void DidWake() override { Init(); }
    void WillDestroy() override { StopTransition(); }

    bool Uses(eTweenType type) const { return EntryTweenType == type || ExitTweenType == type; }
    engine::Tween MakeEntry(engine::RectTransform& rect);
    engine::Tween MakeExit(engine::RectTransform& rect);
    engine::Tween FadeGroup(std::optional<float> from, float to, float duration);

    eTweenType EntryTweenType = eTweenType::eNone;
    engine::Ease EntryTweenEase = engine::Ease::OutQuad;
    float EntryTweenDuration = 0.5f;
    float EntryTweenDelay = 0;
    /// Where the entry starts: a scale, an anchored position, a size or Euler angles.
    engine::Vector3 EntryTweenValue;

    eTweenType ExitTweenType = eTweenType::eNone;
    engine::Ease ExitTweenEase = engine::Ease::OutQuad;
    float ExitTweenDuration = 0.5f;
    float ExitTweenDelay = 0;
    /// Where the exit ends. A scale always ends at 0.
    engine::Vector3 ExitTweenValue;
    bool HasExited = false;

    engine::Handle<engine::RectTransform> mThisRectTransform;
    engine::Handle<engine::Graphic> mGraphic;
    engine::Vector2 mDefaultLocalPosition;
    engine::Vector3 mDefaultRotation;
    engine::Vector2 mStartSize;
    float mStartAlpha = 0;
    engine::Tween mEntryTweener;
    engine::Tween mExitTweener;
};

/// Sets the state id of its node's animator. A negative id stands for no transition.
class AnimatorUITransition : public UITransition {
public:
    static void Describe(engine::Type<AnimatorUITransition>& type);

    void EntryTransition() override;
    void ExitTransition() override;
    void StopTransition() override;
    void RunTransition(int id);

private:
    int EntryAnimationID = 0;
    int ExitAnimationID = 1;
};

}  // namespace CSGUI
