#pragma once

#include <deque>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "script/facades/timers/timer_manager_base.h"

namespace Framework {

/// The scripts' repeating timers, in game time. Its instance is the first that woke; a later one leaves it.
class TimerHelper : public GameCore::SharedSingletonBehaviour<TimerHelper, TimerManagerBase> {
public:
    /// Gets the timer's id, the time, and the number of firings left including this one.
    using Callback = engine::Delegate<void(std::uint32_t id, float now, int count)>;

    /// A count below 1 is endless. With `ignore` missed periods are skipped, and else made up, one a pass.
    /// A callback that fails ends its timer. Gives 0 when there is no service.
    static std::uint32_t StartTimer(TimerUpdateStage type, float time, int count, bool ignore,
                                    Callback callback);

private:
    class TimerEntry;

    void DidWake() override;
    // Not the base's: destroying a later one leaves the first, whose handle dies with it anyway.
    void WillDestroy() override { TimerManagerBase::WillDestroy(); }  // NOLINT(bugprone-parent-virtual-call)
    void OnRecycle(engine::Shared<ITimerEntry> entry) override { m_entry_pool.push_back(std::move(entry)); }

    engine::Shared<TimerEntry> TakeEntry();

    std::deque<engine::Shared<ITimerEntry>> m_entry_pool;
};

}  // namespace Framework
