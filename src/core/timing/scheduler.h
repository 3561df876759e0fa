#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace GameCore {

/// Runs callbacks once, after a delay in scaled time. All that are due fire in the same frame, the newest
/// first. It disables itself while nothing is pending.
class Scheduler : public engine::Component {
public:
    /// Enables the component. Even a delay of 0 waits for the clock to move.
    void AddDelayCallback(float delay, engine::Action callback);
    /// Drops the pending callbacks, also from inside one.
    void CleanupScheduler();

protected:
    void FrameStep() override;
    /// Fires the callbacks that are due.
    virtual void Update_Impl();

private:
    struct PendingCall {
        float due_time = 0;
        engine::Action callback;
    };

    std::vector<PendingCall> m_pending;
    /// Tells a walk that the list it began on is gone.
    unsigned m_cleanups = 0;
};

}  // namespace GameCore
