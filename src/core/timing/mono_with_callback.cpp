/*
 * Holds one callback with its arguments and a due time, which FrameStep compares with the unscaled
 * clock. Starting enables the component and stopping disables it, so an idle one is not stepped.
 */
#include "core/timing/mono_with_callback.h"

#include <utility>

#include "engine/base/time.h"
#include "engine/scene/types/type.h"

namespace GameCore {

REGISTER_CLASS(MonoWithCallback, engine::Component);

void MonoWithCallback::StartDelayCallback(float delay, DelayCallback callback, int times,
                                          engine::Values args) {
    // Set here because the overload below leaves the count alone.
    m_times = times;
    StartDelayCallback(delay, std::move(callback), std::move(args));
}

void MonoWithCallback::StartDelayCallback(float delay, DelayCallback callback, engine::Values args) {
    m_due_time = engine::Time::Unscaled() + delay;
    m_interval = delay;
    m_callback = std::move(callback);
    m_args = std::move(args);
    SetEnabled(true);
}

void MonoWithCallback::StopDelayCallback() {
    m_callback = nullptr;
    m_args.clear();
    SetEnabled(false);
}

void MonoWithCallback::CallDelayCallback() {
    // Disabled before the call, so that a callback that starts a new delay leaves the component
    // enabled.
    SetEnabled(false);
    CallForLastTime();
}

void MonoWithCallback::FrameStep() {
    if (engine::Time::Unscaled() < m_due_time) {
        return;
    }
    // A count of 3 falls to 2 and then 1 on the first two runs, and the third ends here. A count
    // of 0 or less still gives one run.
    if (m_times <= 1) {
        m_times = 0;
        CallForLastTime();
        return;
    }
    --m_times;
    m_due_time = engine::Time::Unscaled() + m_interval;
    // A copy, since the callback may stop or restart the component.
    m_callback.CallIfSet(engine::Values(m_args));
}

void MonoWithCallback::CallForLastTime() {
    // Taken out of the members first, so that whatever the callback starts is not cleared
    // afterwards.
    const DelayCallback callback = std::exchange(m_callback, nullptr);
    callback.CallIfSet(std::exchange(m_args, {}));
}

}  // namespace GameCore
