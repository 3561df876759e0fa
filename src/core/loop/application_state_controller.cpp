/*
 * Holds the application's state for the whole process and tells others when it changes.
 * ChangeState stores the new state, loads a scene or raises a toast for some states, then calls
 * the listeners in the order they were added. On quitting, WillQuit sends the bus notice, moves to
 * eQuiting and sets the quit flag, in that order.
 */
#include "core/loop/application_state_controller.h"

#include "core/loop/game_frame.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/assets/trees/scene_loader.h"
#include "engine/base/log.h"
#include "engine/scene/types/type.h"

namespace GameCore {
namespace {

constexpr float kToastSeconds = 10;

struct ApplicationState {
    eApplicationState current = eApplicationState::eNone;
    std::vector<engine::Handle<IAppliactionStateEvent>> listeners;
    engine::Event<> cleanup_requested;
    engine::Event<const std::string&, float> toast_requested;
};

ApplicationState& State() {
    return engine::Immortal<ApplicationState>();
}

void Announce(std::string_view destination) {
    State().toast_requested.Raise(engine::Format("切换场景:{0}", destination), kToastSeconds);
}

void SwitchScene(std::string_view name) {
    engine::Scenes::Load(name);
    Announce(name);
}

}  // namespace

REGISTER_CLASS(ApplicationStateController, engine::Component);

eApplicationState ApplicationStateController::GetCurrentState() {
    return State().current;
}

void ApplicationStateController::ChangeState(eApplicationState state) {
    // Stored before the scene switch and the listeners, so GetCurrentState already gives them the
    // new state. A repeat of the current state ends below without a reload or a notice.
    const eApplicationState old_state = std::exchange(State().current, state);
    if (state == old_state) {
        return;
    }

    if (state == eApplicationState::eLoading) {
        SwitchScene("Loading");
    } else if (state == eApplicationState::eInstall) {
        SwitchScene("FirstInstall");
    } else if (state == eApplicationState::eUpdate) {
        // No scene is loaded for this state; the toast shows its name instead.
        Announce("eUpdate");
    }

    // By index, because a listener may add another, which is then told as well.
    for (std::size_t i = 0; i < State().listeners.size(); ++i) {
        // A destroyed listener gives null and is skipped; its entry stays in the list.
        if (IAppliactionStateEvent* listener = State().listeners[i].Get()) {
            listener->OnApplicationStateChange(old_state, state);
        }
    }
}

void ApplicationStateController::AddListener(engine::Handle<IAppliactionStateEvent> listener) {
    engine::Require(listener);
    State().listeners.push_back(listener);
}

engine::Event<>& ApplicationStateController::CleanupRequested() {
    return State().cleanup_requested;
}

engine::Event<const std::string&, float>& ApplicationStateController::DebugToastRequested() {
    return State().toast_requested;
}

void ApplicationStateController::WillQuit() {
    engine::Log("the application is quitting");
    // Workers wait for the flag, so no listener's error may keep it from being set.
    engine::Guarded([] { MsgDispatcher::SendMessage(GlobalEventType::APPLICATION_EVT_QUIT); });
    // Guarded apart from the notice above, so an error there does not keep the listeners from
    // hearing of the quit.
    engine::Guarded([] { ChangeState(eApplicationState::eQuiting); });
    GameFrame::SetIsAppQuitted(true);
}

}  // namespace GameCore
