/*
 * Implements counted and endless timers on top of TimerManagerBase. StartTimer takes an entry from
 * the pool or makes one, fills it and hands it to the manager under an update stage. The entry's
 * Update then fires the callback when due and answers true once the timer is over.
 */
#include "script/facades/timers/timer_helper.h"

#include "engine/base/time.h"
#include "engine/lua/bindings.h"
#include "engine/scene/types/type.h"

namespace Framework {
namespace {

// Endless timers count down too, from 2147483647; at 60 firings a second that lasts over 400 days.
constexpr int kEndless = std::numeric_limits<int>::max();

}  // namespace

class TimerHelper::TimerEntry final : public ITimerEntry {
public:
    bool Update(float now) override {
        if (IsDead() || errorFlag) {
            return true;
        }
        if (now >= duetime) {
            errorFlag = true;
            // The count drops before the callback runs: on the last firing the callback receives 1
            // while IsDead already holds. A MarkDead from inside the callback therefore stays in
            // force.
            callback(ID, now, count--);
            errorFlag = false;
            // Due at 10 with duration 1 but fired at 10.7, the timer is next due at 11.7 with
            // ignoreIfPass and at 11 without. Without it, missed firings are caught up, one per
            // Update.
            duetime = (ignoreIfPass ? now : duetime) + duration;
        }
        return IsDead();
    }

    void Kill() override {
        callback = nullptr;
        errorFlag = false;
    }

    void MarkDead() override { count = 0; }
    bool IsDead() const override { return count < 1; }

    Callback callback;
    float duetime = 0;
    float duration = 0;
    int count = 0;
    bool ignoreIfPass = true;
    /// Stays set when the callback raises.
    bool errorFlag = false;
};

REGISTER_CLASS(TimerHelper, TimerManagerBase);

void TimerHelper::DidWake() {
    // Not the service base's: the first one stays the instance.
    TimerManagerBase::DidWake();  // NOLINT(bugprone-parent-virtual-call)
    if (!Instance()) {
        SetInstance(this);
    }
}

// A pooled entry keeps its old values, so StartTimer has to set every field that Kill or this
// method does not reset.
engine::Shared<TimerHelper::TimerEntry> TimerHelper::TakeEntry() {
    if (m_entry_pool.empty()) {
        return engine::MakeShared<TimerEntry>();
    }
    const engine::Shared<TimerEntry> entry = m_entry_pool.front().As<TimerEntry>();
    m_entry_pool.pop_front();
    // A timer can pause itself in its last firing.
    entry->IsPause = false;
    return entry;
}

std::uint32_t TimerHelper::StartTimer(TimerUpdateStage type, float time, int count, bool ignore,
                                      Callback callback) {
    const engine::Handle<TimerHelper> timers = Instance();
    if (!timers) {
        // Without an instance no timer starts, and the caller gets 0.
        return 0;
    }
    const engine::Shared<TimerEntry> entry = timers->TakeEntry();
    entry->ID = timers->NextTimerID();
    entry->callback = std::move(callback);
    entry->duetime = engine::Time::Now() + time;
    entry->duration = time;
    entry->count = count < 1 ? kEndless : count;
    entry->ignoreIfPass = ignore;
    return timers->_StartTimer(entry, type);
}

LUA_BINDINGS(lua) {
    lua.Statics("TimerHelper")
        .Static("StartTimer", &TimerHelper::StartTimer)
        .Static("StopTimer", [](std::uint32_t key) { TimerHelper::Instance()->_StopTimer(key); })
        .Static("PauseTimer",
                [](std::uint32_t key, bool flag) { TimerHelper::Instance()->_PauseTimer(key, flag); })
        .Static("IsDead", [](std::uint32_t key) { return TimerHelper::Instance()->_IsDead(key); })
        .Static("GetRunningID", [] { return TimerHelper::Instance()->_GetRunningID(); })
        .Static("StopAllTimer", [] { TimerHelper::Instance()->_StopAllTimer(); });
}

}  // namespace Framework
