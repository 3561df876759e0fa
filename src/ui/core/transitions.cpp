/*
 * Plays the entry and exit of a UI node, either by tweening its rect transform, graphic or canvas
 * group, or by setting an integer on its animator. The base hooks start a transition on enable and
 * disable when their flags ask for it, and other code may call the same virtual methods directly.
 * The tweened kind records the node's resting state as it wakes, builds a new tween for a request
 * and keeps its handle, so that a later request or StopTransition can kill it. The animator kind
 * relies on the animator it found on waking.
 */
#include "ui/core/transitions.h"

#include "engine/anim/animator.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_tweens.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/math/rotation.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "engine/tween/tweens.h"

namespace CSGUI {

REGISTER_CLASS(UITransition, engine::Component);
REGISTER_CLASS(TweenUITransition, UITransition);
REGISTER_CLASS(AnimatorUITransition, UITransition);

namespace {

engine::Vector2 Flat(engine::Vector3 value) {
    return {value.x, value.y};
}

// Empties the handle as well as killing the tween, so that a later test of it finds nothing left
// to kill. An empty handle skips the kill.
void KillAndClear(engine::Tween& tween) {
    if (tween) {
        tween.Kill();
    }
    tween = {};
}

}  // namespace

void UITransition::Describe(engine::Type<UITransition>& type) {
    type.Field("CallEntryWhenEnanbled", &UITransition::CallEntryWhenEnanbled)
        .Field("CallExitWhenDisable", &UITransition::CallExitWhenDisable);
}

void UITransition::DidEnable() {
    if (CallEntryWhenEnanbled) {
        EntryTransition();
    }
}

void UITransition::DidDisable() {
    if (CallExitWhenDisable) {
        ExitTransition();
    }
}

void TweenUITransition::Describe(engine::Type<TweenUITransition>& type) {
    type.Field("EntryTweenType", &TweenUITransition::EntryTweenType)
        .Field("EntryTweenEase", &TweenUITransition::EntryTweenEase)
        .Field("EntryTweenDuration", &TweenUITransition::EntryTweenDuration)
        .Field("EntryTweenDelay", &TweenUITransition::EntryTweenDelay)
        .Field("EntryTweenValue", &TweenUITransition::EntryTweenValue)
        .Field("ExitTweenType", &TweenUITransition::ExitTweenType)
        .Field("ExitTweenEase", &TweenUITransition::ExitTweenEase)
        .Field("ExitTweenDuration", &TweenUITransition::ExitTweenDuration)
        .Field("ExitTweenDelay", &TweenUITransition::ExitTweenDelay)
        .Field("ExitTweenValue", &TweenUITransition::ExitTweenValue)
        .Field("HasExited", &TweenUITransition::HasExited);
}

// Captures the values that MakeEntry returns to, so it has to run before a transition moves the
// node. Both tween types must be set by then, as they decide what is stored and whether a canvas
// group is added; once a rect transform was found, a second call changes nothing. If neither type
// is eFade on waking, mStartAlpha stays 0, and an entry switched to eFade later would fade to 0.
void TweenUITransition::Init() {
    if (mThisRectTransform) {
        return;
    }
    engine::Node& node = GetNode();
    mThisRectTransform = engine::RectTransform::Of(node);
    if (mThisRectTransform) {
        mDefaultLocalPosition = {mThisRectTransform->AnchoredPosition(), 0};
    }
    mDefaultRotation = GetTransform().Rotation();
    mGraphic = node.GetComponent<engine::Graphic>();
    const bool fades_group =
        ExitTweenType == eTweenType::eFadeGroup || EntryTweenType == eTweenType::eFadeGroup;
    // MakeEntry and MakeExit only look the group up and return an empty tween without one, so it
    // is added here for either direction. An existing group is kept.
    if (fades_group && !node.GetComponent<engine::CanvasGroup>()) {
        node.AddComponent<engine::CanvasGroup>();
    }
    const bool sizes = ExitTweenType == eTweenType::eScale || EntryTweenType == eTweenType::eMove ||
                       EntryTweenType == eTweenType::eSize;
    if (sizes && mThisRectTransform) {
        mStartSize = mThisRectTransform->SizeDelta();
    }
    // An entry fade goes back to this alpha, whichever way the exit goes.
    const bool fades = ExitTweenType == eTweenType::eFade || EntryTweenType == eTweenType::eFade;
    if (fades && mGraphic) {
        mStartAlpha = mGraphic->GetColor().a;
    }
}

// Puts the node at the entry's starting value at once and returns a tween towards the resting
// state. As the start is set here and not by the tween, the node already shows it during
// EntryTweenDelay. An empty tween means there is nothing to play: type eNone, or a missing graphic
// or canvas group.
engine::Tween TweenUITransition::MakeEntry(engine::RectTransform& rect) {
    engine::Node& node = GetNode();
    switch (EntryTweenType) {
        case eTweenType::eFade: {
            if (!mGraphic) {
                return {};
            }
            // Only alpha is changed, so the tint survives. A graphic that woke with alpha 0.8
            // drops to 0 and fades back to 0.8.
            engine::Color color = mGraphic->GetColor();
            color.a = 0;
            mGraphic->SetColor(color);
            return engine::Tweens::Fade(*mGraphic, mStartAlpha, EntryTweenDuration);
        }
        case eTweenType::eScale:
            // The target is a fixed scale of 1 and not one recorded by Init: an EntryTweenValue of
            // (0.5, 0.5, 1) grows to (1, 1, 1).
            rect.SetLocalScale(EntryTweenValue);
            return engine::Tweens::Scale(rect, engine::Vector3(1), EntryTweenDuration);
        case eTweenType::eFadeGroup: {
            const engine::Handle<engine::CanvasGroup> group = node.GetComponent<engine::CanvasGroup>();
            if (!group) {
                return {};
            }
            group->SetAlpha(0);
            return engine::Tweens::Fade(*group, 1, EntryTweenDuration);
        }
        case eTweenType::eMove:
            rect.SetAnchoredPosition(Flat(EntryTweenValue));
            return engine::Tweens::MoveAnchored(rect, Flat(mDefaultLocalPosition), EntryTweenDuration);
        case eTweenType::eSize:
            rect.SetSizeDelta(Flat(EntryTweenValue));
            return engine::Tweens::Resize(rect, mStartSize, EntryTweenDuration);
        case eTweenType::eRotate:
            rect.SetEulerAngles(EntryTweenValue);
            return engine::Tweens::Rotate(rect, engine::Space::World, engine::ToEuler(mDefaultRotation),
                                          EntryTweenDuration, engine::RotateMode::Shortest);
        default:
            return {};
    }
}

// Sets only the end of the exit and leaves the node where it stands, except for a scale, which
// jumps to 1 before it shrinks.
engine::Tween TweenUITransition::MakeExit(engine::RectTransform& rect) {
    switch (ExitTweenType) {
        case eTweenType::eFade:
            return mGraphic ? engine::Tweens::Fade(*mGraphic, 0, ExitTweenDuration) : engine::Tween();
        case eTweenType::eScale:
            rect.SetLocalScale(engine::Vector3(1));
            return engine::Tweens::Scale(rect, engine::Vector3(0), ExitTweenDuration);
        case eTweenType::eFadeGroup: {
            const engine::Handle<engine::CanvasGroup> group = GetNode().GetComponent<engine::CanvasGroup>();
            return group ? engine::Tweens::Fade(*group, 0, ExitTweenDuration) : engine::Tween();
        }
        case eTweenType::eMove:
            return engine::Tweens::MoveAnchored(rect, Flat(ExitTweenValue), ExitTweenDuration);
        case eTweenType::eSize:
            return engine::Tweens::Resize(rect, Flat(ExitTweenValue), ExitTweenDuration);
        case eTweenType::eRotate:
            return engine::Tweens::Rotate(rect, engine::Space::World, ExitTweenValue, ExitTweenDuration,
                                          engine::RotateMode::Shortest);
        default:
            return {};
    }
}

void TweenUITransition::EntryTransition() {
    if (!Enabled()) {
        return;
    }
    // The earlier entry has to go before MakeEntry writes the starting value, or it could still
    // write over it.
    KillAndClear(mEntryTweener);
    mIsTweenExited = false;
    if (!mThisRectTransform) {
        return;
    }
    engine::Tween tween = MakeEntry(*mThisRectTransform);
    if (!tween) {
        return;
    }
    // Keeping the handle lets StopTransition kill the tween while it waits or runs. The callback
    // empties it on completion, and goes through a Handle because the component may be gone by
    // then.
    mEntryTweener =
        tween.SetEase(EntryTweenEase).SetDelay(EntryTweenDelay).OnComplete([self = engine::Handle(this)] {
            if (self) {
                self->mEntryTweener = {};
            }
        });
}

void TweenUITransition::ExitTransition() {
    if (!Enabled()) {
        return;
    }
    // Set as the exit is requested, before it is known whether a tween comes of it, so
    // IsTweenExited does not tell that the exit has finished.
    mIsTweenExited = true;
    KillAndClear(mExitTweener);
    if (!mThisRectTransform) {
        return;
    }
    engine::Tween tween = MakeExit(*mThisRectTransform);
    if (!tween) {
        return;
    }
    mExitTweener =
        tween.SetEase(ExitTweenEase).SetDelay(ExitTweenDelay).OnComplete([self = engine::Handle(this)] {
            if (self) {
                self->mExitTweener = {};
            }
        });
}

void TweenUITransition::StopTransition() {
    KillAndClear(mEntryTweener);
    KillAndClear(mExitTweener);
}

namespace {

/// The state-id parameter of the animators that actors and interfaces share.
constexpr engine::AnimatorId kStateIdParameter = "nStateID";

}  // namespace

void AnimatorUITransition::Describe(engine::Type<AnimatorUITransition>& type) {
    type.Field("EntryAnimationID", &AnimatorUITransition::EntryAnimationID)
        .Field("ExitAnimationID", &AnimatorUITransition::ExitAnimationID);
}

// Without an animator both ids become -1, whatever was configured, so the entry and the exit are
// skipped.
void AnimatorUITransition::DidWake() {
    mAnimator = GetNode().GetComponent<engine::Animator>();
    if (!mAnimator) {
        EntryAnimationID = -1;
        ExitAnimationID = -1;
    }
}

void AnimatorUITransition::RunTransition(int id) {
    if (mAnimator) {
        // StopTransition switches the animator off, so it is switched on again before it gets the
        // new id.
        mAnimator->SetEnabled(true);
        mAnimator->SetInt(kStateIdParameter, id);
    }
}

void AnimatorUITransition::EntryTransition() {
    // Zero is a valid id, and the default one for the entry.
    if (EntryAnimationID >= 0) {
        RunTransition(EntryAnimationID);
    }
}

void AnimatorUITransition::ExitTransition() {
    if (ExitAnimationID >= 0) {
        RunTransition(ExitAnimationID);
    }
}

void AnimatorUITransition::StopTransition() {
    if (mAnimator) {
        mAnimator->SetEnabled(false);
    }
}

}  // namespace CSGUI
