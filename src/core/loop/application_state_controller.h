#pragma once

#include <string>

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace GameCore {

enum class eApplicationState { eNone, eInstall, eUpdate, eLoading, eLogin, eGame, eQuiting };

class IAppliactionStateEvent {
public:
    virtual ~IAppliactionStateEvent() = default;
    virtual void OnApplicationStateChange(eApplicationState old_state, eApplicationState new_state) = 0;
};

/// The application's coarse state, and the scene that goes with it. The state is the process's; the component
/// is there to hear the quit, so it belongs on a node that outlives every scene.
class ApplicationStateController : public engine::Component {
public:
    static eApplicationState GetCurrentState();
    /// Any change is allowed. The listeners hear of it while the old scene is still there, and the error of
    /// one skips the rest.
    static void ChangeState(eApplicationState state);

    /// The listener must be an engine::Object. It is told for as long as it lives.
    static void AddListener(engine::Handle<IAppliactionStateEvent> listener);

    /// Releases every asset that can be released.
    static void Cleanup() { CleanupRequested().Raise(); }

    static engine::Event<>& CleanupRequested();
    /// A text for testers, and the seconds to show it for. The UI's debug toast listens.
    static engine::Event<const std::string&, float>& DebugToastRequested();

private:
    void WillQuit() override;
};

}  // namespace GameCore
