#pragma once

#include "engine/base/value.h"
#include "engine/scene/types/wired_event.h"
#include "ui/core/widget_base.h"

namespace CSGUI {

class UITransition;

/// The direction of the transitions that were started last.
enum class WindowBehaviorState { eNone, eShow, eHide };

/// How a window goes away when its exit is over.
enum class WindowCloseFlag {
    eNone,
    /// It moves out of view.
    eVisible,
    /// It is deactivated.
    eActive,
    eDestroy,
};

enum class CSGUIWindowLoadState { eNone, eLoading, eLoaded };

struct CSGUIWindowBaseState {
    CSGUIWindowLoadState LoadState = CSGUIWindowLoadState::eNone;
    bool IsActive = false;
};

/// A widget that enters and leaves with transitions. Showing it during its exit keeps it alive.
class CSGUIWindowBase : public CSGUIWidgetBase {
public:
    using Transitions = std::vector<engine::Handle<UITransition>>;
    /// Templates and code add its listeners.
    using OnStartHandler = engine::WiredEvent<>;

    /// How far a window moves to leave the view while it stays alive.
    static constexpr engine::Vector3 OUT_OF_VIEW_3D{-10000, 0, 0};

    static void Describe(engine::Type<CSGUIWindowBase>& type);
    /// The name that scripts give to a click in a window.
    static std::string CSGUIClickEvent(std::string_view window_name, std::string_view message);

    /// Always true.
    bool Show();
    /// Destroys the window after its exit, or at once when it has none or is hidden.
    void Close();

    virtual void DoShow();
    virtual void DoShowAnimation();
    /// Plays the exit, and calls CloseSelf after WindowKillTime. Raises while another exit is under way.
    virtual void DoCloseAnimation();
    virtual void CloseSelf();

    void CancelKillSelf();
    /// From the start of an exit until it is cancelled, or has closed the window.
    bool IsKilling() const { return static_cast<bool>(mDelayKillCoroutine); }
    /// Unlike IsKilling, false once the delay is over, whether or not it closed anything.
    bool IsClosePending() const { return mDelayKillCoroutine.IsRunning(); }
    /// An exit is under way, and a further one is refused.
    bool IsExiting() const { return WindowAnimation == WindowBehaviorState::eHide && IsClosePending(); }
    int GetWindowAnimationState() const { return static_cast<int>(WindowAnimation); }
    WindowCloseFlag CloseState() const { return mCurrentCloseState; }
    bool IsVisible() const { return mIsVisible; }

    // By position in TweenComponentTransitionList.
    void UITransitionStart(int index);
    void UITransitionExit(int index);
    void UITransitionStop(int index);

    virtual void OnBoundEvents() {}
    virtual void SetParam(const engine::Value& /*param*/) {}
    virtual void Init(const engine::Values& /*args*/) {}

    OnStartHandler OnStartEvent;
    std::string WindowName;
    /// In scaled seconds. With 0 or less there is no exit.
    float WindowKillTime = 1;
    /// Played on showing and closing.
    Transitions TweenUITransitionList;
    /// Played one at a time by the scripts.
    Transitions TweenComponentTransitionList;

protected:
    void DidStart() override { OnStartEvent.Raise(); }
    void WillDestroy() override;

    UITransition& ComponentTransition(int index) const;

    WindowBehaviorState WindowAnimation = WindowBehaviorState::eNone;
    WindowCloseFlag mCurrentCloseState = WindowCloseFlag::eNone;
    bool mIsVisible = true;
    bool mIsVisibleCull = false;

private:
    engine::Routine CloseAfterDelay();

    engine::RoutineHandle mDelayKillCoroutine;
};

class CSGUIWindowBaseTweened : public CSGUIWindowBase {};

}  // namespace CSGUI
