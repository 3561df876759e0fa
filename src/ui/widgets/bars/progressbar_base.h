#pragma once

#include "engine/scene/component.h"
#include "engine/scene/types/wired_event.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace CSGUI {

using CSGUIProgressbarEndEvent = engine::WiredEvent<>;

/// An integer value between 0 and Max, shown by a subclass, that moves towards a target one frame at a time
/// while the component is enabled. Disabling the component stops the movement and leaves the bar shown.
class CSGUIProgressbarBase : public engine::Component {
public:
    enum eFading : int { eNone = 0, eIn = 1, eOut = 2 };
    enum eSpeedType : int { eFast = 0, ESlow = 1 };

    /// The label, the share value / Max and ProgressTextValue.
    using OnValueChangeDelegate = engine::Delegate<void(engine::Handle<engine::Text>, float, float)>;
    using OnFinishDelegate = engine::Action;
    using OnSlowBarProcessFinishedDelegate = engine::Action;

    static void Describe(engine::Type<CSGUIProgressbarBase>& type);

    CSGUIProgressbarBase();

    /// -1 until a value was set.
    virtual int Value() const { return m_value; }
    /// Clamps to [0, Max], stops the movement and redraws.
    virtual void SetValue(int value);

    /// Moves at Speed bars a second after `delay` seconds. A bar that was never set shows the target at once.
    virtual void Animate(int target_value, float delay);
    /// Moves from `start` to `end`, unclamped, in `duration` seconds.
    virtual void AnimateDuation(int start, int end, float duration);
    virtual void ReverseProcess() { SetValue(100); }
    virtual void UpdateProgressbar() {}
    virtual void OnProgressFinish() { OnAnimateFinish.Raise(); }
    virtual void SetSlowBarProcessFinishedDelegate(OnSlowBarProcessFinishedDelegate callback) {
        onSlowBarProcessFinishedDelegate = std::move(callback);
    }
    virtual void OnFadeComplete();

    /// One step of the movement by the frame's scaled delta. The frame loop calls it while the bar is
    /// enabled.
    void Step();
    void Stop() { SetEnabled(false); }
    void Reset() { IsFading = eNone; }
    void Fade(int type, float duration, float delay, float target_value);
    void CancelFadeout();
    /// Shows and hides by scale, so the bar keeps moving while hidden.
    void ShowSelf();
    void HideSelf();
    void OnTweenUpdate(float t);
    void OnSlowBarProcessFinished() { onSlowBarProcessFinishedDelegate.CallIfSet(); }
    bool IsAnimationRun() const { return false; }

    float Speed = 1;
    int Max = 100;
    engine::Handle<engine::Text> progressText;
    int MinValueOfChangeSize = 10;
    engine::Tween mFadeTween;
    int IsFading = eNone;
    float ProgressTextValue = 0;
    engine::Handle<engine::CanvasGroup> AlphaController;
    int AnimationEndValue = 0;
    float AnimationValue = 0;
    float AnimationDeltaValue = 0;
    float AnimationDelay = 0;
    float AnimationDelayDelta = 0;
    CSGUIProgressbarEndEvent OnAnimateFinish;
    OnFinishDelegate OnFadeoutFinish;
    int speedType = eFast;
    OnValueChangeDelegate OnValueChanged;
    bool isActive = true;
    OnSlowBarProcessFinishedDelegate onSlowBarProcessFinishedDelegate;

protected:
    void FrameStep() override { Step(); }
    void WillDestroy() override { mFadeTween.Kill(); }
    void SetScale(float scale);
    /// After a redraw.
    void ReportValue(float share) const;

    int m_value = -1;
};

}  // namespace CSGUI
