#pragma once

#include <cstdint>

#include "engine/base/delegate.h"

namespace Framework {

class TimerObject;

/// Called with the timer that fires, which tells its progress.
using TimerTriggerCallback = engine::Delegate<void(TimerObject& timer)>;

/// One timer of the frame timer service. Its span and interval are in milliseconds.
class TimerObject {
public:
    enum Type : std::int32_t {
        /// Calls back every update until the end of its span.
        kSpan = 0,
        /// Calls back every `triggerTick` milliseconds of its span, at most once an update.
        kInterval = 1,
        /// Calls back once, at the end of its delay.
        kDelay = 2,
        /// Calls back every update, without end.
        kTick = 3,
    };

    TimerObject(int guid, int st, int et, int tt, TimerTriggerCallback callback, Type type = kSpan);

    int TimerGuid() const { return Guid; }
    // In whole seconds, rounded towards zero.
    int StartTick() const { return startTick / kMillisecondsPerSecond; }
    int EndTick() const { return endTick / kMillisecondsPerSecond; }
    int TriggerTick() const { return triggerTick / kMillisecondsPerSecond; }
    /// In whole seconds, rounded to the nearest, so that a timer that has begun reads at least 1.
    int CurTick() const;
    Type TimerType() const { return timerType; }
    void SetTimerType(Type type) { timerType = type; }
    /// Seconds of the last update.
    float TickTime() const { return static_cast<float>(tickTime) / kMillisecondsPerSecond; }
    /// How far the span has come, from 0 to 1; 0 for a span that ends before 1 ms.
    float Rate() const;
    bool IsOver() const { return isOver; }

    void Play() { running = true; }
    void Pause() { running = false; }
    /// The next update ends a span or a delay.
    void Stop() { curTick = static_cast<float>(endTick); }
    void Over() { isOver = true; }
    /// Back to the start, running, and calls back at once.
    void Reset();
    /// One update of that many milliseconds. True once the timer is over.
    bool UpdateTick(int tickInMillionSeconds);

    TimerTriggerCallback Callback;

private:
    static constexpr int kMillisecondsPerSecond = 1000;

    bool Fire();

    int Guid;
    int startTick;
    int endTick;
    Type timerType;
    int triggerTick;
    int tickTime = 0;
    bool isOver = false;
    float curTick;
    int delta = 0;
    bool running = true;
};

}  // namespace Framework
