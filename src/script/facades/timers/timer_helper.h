#pragma once

#include <deque>

#include "script/facades/timers/timer_manager_base.h"

namespace Framework {

/// The scripts' repeating timers, in game time.
class TimerHelper : public TimerManagerBase {
public:
    /// Gets the timer's id, the time, and the number of firings left including this one.
    using Callback = engine::Delegate<void(std::uint32_t id, float now, int count)>;

    /// The first that woke.
    static engine::Handle<TimerHelper> Instance();

    /// A count below 1 is endless. With `ignore` missed periods are skipped, and else made up, one a pass.
    /// A callback that fails ends its timer. Gives 0 when there is no service.
    static std::uint32_t StartTimer(TimerUpdateStage type, float time, int count, bool ignore,
                                    Callback callback);

private:
    class TimerEntry;

    void DidWake() override;
    void OnRecycle(engine::Shared<ITimerEntry> entry) override { m_entry_pool.push_back(std::move(entry)); }

    engine::Shared<TimerEntry> TakeEntry();

    std::deque<engine::Shared<ITimerEntry>> m_entry_pool;
};

}  // namespace Framework
