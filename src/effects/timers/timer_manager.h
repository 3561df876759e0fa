#pragma once

#include <memory>
#include <vector>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "effects/timers/timer_object.h"

namespace Framework {

/// Frame-driven timers over spans of game time: over a span, at an interval within one, after a delay, or
/// every frame. Each calls back with itself, so that the callback can read its progress. A timer registered
/// from a callback runs in the same update. A second service replaces the first, whose node goes.
class TimerManager : public GameCore::SharedSingletonBehaviour<TimerManager> {
public:
    using Timer = std::shared_ptr<TimerObject>;

    /// On a node of its own that outlives scenes, unless there is one.
    static engine::Handle<TimerManager> Create();

    // Seconds; each returns the timer's id. With `startTrigger` the callback is called once at once.

    int RegisterTimerTrigger(float start, float end, TimerTriggerCallback callback, bool startTrigger);
    int RegisterTimerTrigger(float start, float end, float trigger, TimerTriggerCallback callback,
                             bool startTrigger);
    int RegisterDelayTimer(float delay, TimerTriggerCallback callback, bool startTrigger);
    /// Never called at registration.
    int RegisterTickTimer(TimerTriggerCallback callback);
    /// Unless it is registered already.
    void RegisterTimer(Timer timerObj);

    /// None for an unknown id.
    Timer RemoverTimer(int guid);
    void RemoverTimer(const Timer& timerObj);
    Timer GetTimerObject(int guid) const;

    /// One update of `tick` seconds.
    void UpdateAllTimers(float tick);

private:
    void DidWake() override;
    void FrameStep() override;
    void WillDestroy() override;

    int Add(float start, float end, float trigger, TimerObject::Type type, TimerTriggerCallback callback,
            bool startTrigger);
    std::vector<Timer>::iterator FindById(int guid);
    /// Empties the slot while an update walks the list, so that the walk loses no place.
    void Forget(std::vector<Timer>::iterator slot);

    int GuidIndex = 0;
    /// In registration order. An empty slot is a timer removed during an update.
    std::vector<Timer> TimerList;
    std::vector<Timer> removeList;
    float tickTimeCounter = 0;
    bool m_updating = false;
};

}  // namespace Framework
