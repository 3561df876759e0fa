/*
 * Moves an integer bar value towards a target over time and fades or hides the bar. Animate and
 * AnimateDuation only store the end, the rate and a float position, then enable the component;
 * Step advances that position each frame and disables the component on arrival. Whole-number
 * changes go to the virtual UpdateProgressbar, where a subclass draws and reports its share.
 * Fading runs apart from this on a tween, with IsFading telling the completion handler which kind
 * of fade has ended.
 */
#include "ui/widgets/bars/progressbar_base.h"

#include <algorithm>
#include <cmath>

#include "engine/base/numbers.h"
#include "engine/base/time.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_tweens.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace CSGUI {

REGISTER_CLASS(CSGUIProgressbarBase, engine::Component);

void CSGUIProgressbarBase::Describe(engine::Type<CSGUIProgressbarBase>& type) {
    type.Field("Speed", &CSGUIProgressbarBase::Speed, engine::Scripted())
        .Field("Max", &CSGUIProgressbarBase::Max, engine::Scripted())
        .Field("progressText", &CSGUIProgressbarBase::progressText)
        .Field("MinValueOfChangeSize", &CSGUIProgressbarBase::MinValueOfChangeSize, engine::Scripted())
        .Field("ProgressTextValue", &CSGUIProgressbarBase::ProgressTextValue, engine::Scripted())
        .Field("AlphaController", &CSGUIProgressbarBase::AlphaController, engine::Scripted())
        .Field("OnAnimateFinish", &CSGUIProgressbarBase::OnAnimateFinish, engine::Scripted().ReadOnly())
        .Field("speedType", &CSGUIProgressbarBase::speedType, engine::Scripted())
        .Method("ReverseProcess", &CSGUIProgressbarBase::ReverseProcess)
        .Method("Stop", &CSGUIProgressbarBase::Stop)
        .Method("ShowSelf", &CSGUIProgressbarBase::ShowSelf)
        .Method("HideSelf", &CSGUIProgressbarBase::HideSelf);
}

CSGUIProgressbarBase::CSGUIProgressbarBase() = default;

void CSGUIProgressbarBase::SetValue(int value) {
    // The lower bound is applied last, so a negative Max gives 0, where std::clamp would be
    // undefined.
    m_value = std::max(std::min(Max, value), 0);
    Stop();
    UpdateProgressbar();
}

void CSGUIProgressbarBase::SetScale(float scale) {
    GetTransform().SetLocalScale(engine::Vector3(scale));
}

void CSGUIProgressbarBase::Animate(int target_value, float delay) {
    // The virtual SetValue is used here so that a subclass override also sees the first value.
    if (m_value < 0) {
        Stop();
        SetValue(target_value);
        return;
    }
    const int target = std::max(std::min(Max, target_value), 0);
    if (m_value == target) {
        Stop();
        return;
    }
    SetScale(1);
    AnimationDelay = delay;
    AnimationDelayDelta = 0;
    AnimationEndValue = target;
    AnimationValue = static_cast<float>(m_value);
    // Speed counts whole bars, so with Speed 0.5 and Max 200 the value moves 100 units a second,
    // whatever the distance.
    const float speed = Speed * static_cast<float>(Max);
    AnimationDeltaValue = target < m_value ? -speed : speed;
    SetEnabled(true);
}

void CSGUIProgressbarBase::AnimateDuation(int start, int end, float duration) {
    SetScale(1);
    // The start value is not drawn here; the first redraw comes when a step reaches another whole
    // number. Going from 20 to 80 in 2 seconds gives a rate of 30 a second.
    m_value = start;
    AnimationEndValue = end;
    AnimationValue = static_cast<float>(start);
    // The difference of two ints may not fit one.
    AnimationDeltaValue =
        static_cast<float>(static_cast<double>(end) - static_cast<double>(start)) / duration;
    // 0 / 0 would never move nor end; a zero duration otherwise jumps to the end on the first step.
    if (std::isnan(AnimationDeltaValue)) {
        AnimationDeltaValue = 0;
    }
    SetEnabled(true);
}

void CSGUIProgressbarBase::Step() {
    const float dt = engine::Time::Delta();
    if (AnimationDelay > 0) {
        // The elapsed time is never reset here, so once it passes the delay the later steps go
        // straight on. With a delay of 0.5 and frames of 0.2, the third frame is the first to
        // move, by its full 0.2.
        AnimationDelayDelta += dt;
        if (AnimationDelayDelta < AnimationDelay) {
            return;
        }
    }
    AnimationValue += AnimationDeltaValue * dt;
    int v = engine::FloorToInt(AnimationValue);
    // Fractions gather in AnimationValue across frames, and nothing is redrawn until the floor
    // changes.
    if (v == m_value) {
        return;
    }
    if (AnimationDeltaValue > 0 && v >= AnimationEndValue) {
        Stop();
        OnProgressFinish();
        v = AnimationEndValue;
    }
    // Because of the floor, a fall to 40 ends as soon as the position is below 41, for example at
    // 40.4.
    if (AnimationDeltaValue <= 0 && v <= AnimationEndValue) {
        Stop();
        OnProgressFinish();
        if (speedType == ESlow) {
            onSlowBarProcessFinishedDelegate.CallIfSet();
        }
        v = AnimationEndValue;
    }
    m_value = v;
    UpdateProgressbar();
}

void CSGUIProgressbarBase::ReportValue(float share) const {
    OnValueChanged.CallIfSet(progressText, share, ProgressTextValue);
}

void CSGUIProgressbarBase::Fade(int type, float duration, float delay, float target_value) {
    IsFading = type;
    // A fade-out starts from full alpha, while other fades start from the alpha the group has now.
    if (type == eOut && AlphaController) {
        AlphaController->SetAlpha(1);
    }
    if (!AlphaController) {
        return;
    }
    // The previous fade must go first, or two tweens would write the same alpha.
    mFadeTween.Kill();
    mFadeTween = engine::Tweens::Fade(*AlphaController, target_value, duration)
                     .SetDelay(delay)
                     .OnComplete({this, &CSGUIProgressbarBase::OnFadeComplete});
}

void CSGUIProgressbarBase::CancelFadeout() {
    if (AlphaController) {
        mFadeTween.Kill();
        mFadeTween = {};
        AlphaController->SetAlpha(1);
    }
}

void CSGUIProgressbarBase::ShowSelf() {
    isActive = true;
    SetScale(1);
}

void CSGUIProgressbarBase::HideSelf() {
    isActive = false;
    // This also brings alpha back to 1, which ShowSelf relies on, as it restores the scale only.
    CancelFadeout();
    IsFading = eNone;
    SetScale(0);
}

void CSGUIProgressbarBase::OnFadeComplete() {
    mFadeTween = {};
    if (IsFading == eOut) {
        SetScale(0);
    }
    // State is cleared before the delegate runs, so a handler that starts a new fade keeps its own
    // tween and type. The delegate is called after a fade-in as well.
    IsFading = eNone;
    OnFadeoutFinish.CallIfSet();
}

void CSGUIProgressbarBase::OnTweenUpdate(float t) {
    m_value = engine::FloorToInt(t);
    UpdateProgressbar();
}

}  // namespace CSGUI
