#pragma once

#include "engine/scene/component.h"

namespace GameCore {

/// Runs one callback after a delay in unscaled time, once or several times. It wakes disabled.
class MonoWithCallback : public engine::Component {
public:
    using DelayCallback = engine::Delegate<void(const engine::Values&)>;

    bool HasDelayCallback() const { return static_cast<bool>(m_callback); }

    /// Replaces the pending callback. It runs at least once.
    void StartDelayCallback(float delay, DelayCallback callback, int times, engine::Values args);
    /// Keeps the count that an earlier start has left.
    void StartDelayCallback(float delay, DelayCallback callback, engine::Values args = {});
    void StopDelayCallback();
    /// Runs the pending callback now, for the last time, and disables the component.
    void CallDelayCallback();

protected:
    void DidWake() override { SetEnabled(false); }
    void FrameStep() override;
    void CallForLastTime();

private:
    DelayCallback m_callback;
    engine::Values m_args;
    float m_due_time = 0;
    float m_interval = 0;
    int m_times = 0;
};

}  // namespace GameCore
