#pragma once

#include <cstdint>
#include <string>

#include "actions/runtime/action_status.h"
#include "actions/runtime/action_value.h"
#include "engine/scene/component.h"

namespace ActionSystem {

class ActionDataSource;
class ActionRunner;

/// Runs one action tree on its node, once a frame while enabled. It is disabled until EnableAction, and a
/// finished tree leaves it enabled, doing nothing until the tree is bound and enabled again.
class ActionManager : public engine::Component {
public:
    static void Describe(engine::Type<ActionManager>& type);

    /// Stops the current tree and binds the named one, leaving the component as enabled as it was.
    virtual engine::Shared<ActionRunner> SetRootAction(const std::string& name);
    void EnableAction();
    /// `isPause` makes no difference.
    void DisableAction(bool isPause = false);
    void Pause();
    void Resume();

    void SetSharedVariable(std::int32_t key, ActionValue value);

    /// Inactive without a runner.
    ActionStatus CurrentActionStatus() const;
    const engine::Shared<ActionRunner>& CurrentActionRunner() const { return mCurrentActionRunner; }

    static engine::Shared<ActionDataSource> GetActionDataSource(const std::string& name);

    /// Unscaled seconds at the last EnableAction.
    float EnableTime = 0;
    /// Written by whoever hands the manager out; the manager does not read it.
    std::int32_t CommandTag = 0;

protected:
    void DidWake() override;
    void FrameStep() override;
    void WillDestroy() override;

private:
    void TakeRunner();

    engine::Shared<ActionRunner> mCurrentActionRunner;
};

}  // namespace ActionSystem
