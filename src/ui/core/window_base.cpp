/*
 * Runs the showing and closing of a window along with its transitions. Show cancels a pending
 * close, activates the node and plays the entries. Close plays the exits and starts a routine that
 * destroys the node after WindowKillTime, or destroys it at once when there is nothing to wait
 * for. WindowAnimation holds the direction last started, and mCurrentCloseState decides whether
 * CloseSelf destroys or only deactivates.
 */
#include "ui/core/window_base.h"

#include "engine/base/error.h"
#include "engine/base/text/format.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "ui/core/transitions.h"

namespace CSGUI {

REGISTER_CLASS(CSGUIWindowBase, CSGUIWidgetBase);
REGISTER_CLASS(CSGUIWindowBaseTweened, CSGUIWindowBase);

void CSGUIWindowBase::Describe(engine::Type<CSGUIWindowBase>& type) {
    type.Field("OnStartEvent", &CSGUIWindowBase::OnStartEvent)
        .Field("WindowName", &CSGUIWindowBase::WindowName, engine::Scripted())
        .Field("WindowKillTime", &CSGUIWindowBase::WindowKillTime, engine::Scripted())
        .Field("TweenUITransitionList", &CSGUIWindowBase::TweenUITransitionList)
        .Field("TweenComponentTransitionList", &CSGUIWindowBase::TweenComponentTransitionList)
        .Method("Show", &CSGUIWindowBase::Show)
        .Method("Close", &CSGUIWindowBase::Close);
}

// Window "Shop" with message "Buy" gives "Shop@Buy_Click".
std::string CSGUIWindowBase::CSGUIClickEvent(std::string_view window_name, std::string_view message) {
    return engine::Format("{0}@{1}_Click", window_name, message);
}

bool CSGUIWindowBase::Show() {
    // Has to come before DoShow, because cancelling stops the transitions and would cut off
    // entries that had just begun.
    if (IsKilling()) {
        CancelKillSelf();
    }
    mCurrentCloseState = WindowCloseFlag::eNone;
    DoShow();
    return true;
}

void CSGUIWindowBase::DoShow() {
    if (!GetNode().ActiveSelf()) {
        GetNode().SetActive(true);
    }
    DoShowAnimation();
}

void CSGUIWindowBase::DoShowAnimation() {
    // Showing a window that is already shown does not replay its entries.
    if (WindowAnimation == WindowBehaviorState::eShow) {
        return;
    }
    WindowAnimation = WindowBehaviorState::eShow;
    // A transition's hooks may change the list.
    const Transitions transitions = TweenUITransitionList;
    for (const engine::Handle<UITransition>& transition : transitions) {
        if (transition) {
            transition->EntryTransition();
        }
    }
}

void CSGUIWindowBase::Close() {
    mCurrentCloseState = WindowCloseFlag::eDestroy;
    // With a WindowKillTime of 0.3 the node goes 0.3 seconds after the exits start; with 0, or on
    // an inactive node, it goes at once and no exit plays.
    if (mIsVisible && WindowKillTime > 0 && GetNode().ActiveSelf()) {
        DoCloseAnimation();
    } else {
        CloseSelf();
    }
}

void CSGUIWindowBase::DoCloseAnimation() {
    // Only an exit under way refuses another; one that was cancelled, overtaken by a show or has run out
    // does not.
    if (IsExiting()) {
        throw engine::Error("{0} is closing already", GetNode().Name());
    }
    WindowAnimation = WindowBehaviorState::eHide;
    const Transitions transitions = TweenUITransitionList;
    for (const engine::Handle<UITransition>& transition : transitions) {
        if (transition) {
            transition->ExitTransition();
        }
    }
    if (GetNode().ActiveSelf()) {
        // A delay that a show overtook would still close the window when it ends: this one replaces it, so
        // that cancelling stops the only one.
        mDelayKillCoroutine.Stop();
        mDelayKillCoroutine = StartRoutine(CloseAfterDelay());
    }
}

engine::Routine CSGUIWindowBase::CloseAfterDelay() {
    co_await engine::Seconds(WindowKillTime);
    // A show during the wait has set eShow, and the window then stays open.
    if (WindowAnimation == WindowBehaviorState::eHide) {
        mDelayKillCoroutine = {};
        CloseSelf();
    }
}

void CSGUIWindowBase::CloseSelf() {
    if (mCurrentCloseState == WindowCloseFlag::eDestroy) {
        engine::Destroy(&GetNode());
    } else {
        GetNode().SetActive(false);
    }
}

// Leaves WindowAnimation at eHide, so the DoShowAnimation that follows in Show does not return
// early and plays the entries again.
void CSGUIWindowBase::CancelKillSelf() {
    if (mDelayKillCoroutine) {
        mDelayKillCoroutine.Stop();
        mDelayKillCoroutine = {};
    }
    const Transitions transitions = TweenUITransitionList;
    for (const engine::Handle<UITransition>& transition : transitions) {
        if (transition) {
            transition->StopTransition();
        }
    }
}

// Indexes TweenComponentTransitionList, which is played on request by position; Show and Close use
// TweenUITransitionList instead.
UITransition& CSGUIWindowBase::ComponentTransition(int index) const {
    return *engine::At(TweenComponentTransitionList, index);
}

void CSGUIWindowBase::UITransitionStart(int index) {
    ComponentTransition(index).EntryTransition();
}

void CSGUIWindowBase::UITransitionExit(int index) {
    ComponentTransition(index).ExitTransition();
}

void CSGUIWindowBase::UITransitionStop(int index) {
    ComponentTransition(index).StopTransition();
}

void CSGUIWindowBase::WillDestroy() {
    OnStartEvent.Clear();
    // Also ends a close delay that is still pending.
    StopAllRoutines();
    CSGUIWidgetBase::WillDestroy();
}

}  // namespace CSGUI
