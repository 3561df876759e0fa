/*
 * Moves one timer along its span by the milliseconds of each update and decides whether its
 * callback fires. UpdateTick changes the position and the over flag first and fires afterwards, so
 * the callback reads the new progress. The over flag is returned after the callback, which can
 * therefore still end the timer with Over or revive it with Reset.
 */
#include "effects/timers/timer_object.h"

#include <algorithm>

#include "engine/base/numbers.h"

namespace Framework {
namespace {

/// Rounds the position so that 1 ms already reads as a second begun.
constexpr float kRoundUp = 499.9f;

}  // namespace

TimerObject::TimerObject(int guid, int st, int et, int tt, TimerTriggerCallback callback, Type type)
    : Callback(std::move(callback)),
      Guid(guid),
      startTick(st),
      endTick(et),
      timerType(type),
      triggerTick(tt),
      curTick(static_cast<float>(st)) {}

int TimerObject::CurTick() const {
    // At 1 ms this is 500.9 / 1000, which rounds to 1; at 1000 ms it is 1499.9 / 1000, still 1.
    return engine::RoundToInt((curTick + kRoundUp) / kMillisecondsPerSecond);
}

float TimerObject::Rate() const {
    // Also keeps an end of 0 from dividing by zero.
    if (endTick < 1) {
        return 0;
    }
    return std::min(curTick / static_cast<float>(endTick), 1.0f);
}

void TimerObject::Reset() {
    curTick = static_cast<float>(startTick);
    delta = 0;
    isOver = false;
    running = true;
    Fire();
}

bool TimerObject::UpdateTick(int tickInMillionSeconds) {
    const int ms = tickInMillionSeconds;
    tickTime = ms;
    if (!running) {
        return false;
    }
    switch (timerType) {
        case kDelay:
            curTick += static_cast<float>(ms);
            if (curTick >= static_cast<float>(endTick)) {
                isOver = true;
            } else if (!isOver) {
                return false;
            }
            break;
        case kTick:
            break;
        default:
            // An end before the start makes the timer count down, so both the step and the test
            // for the end are reversed.
            if (endTick >= startTick) {
                curTick += static_cast<float>(ms);
                isOver = isOver || curTick >= static_cast<float>(endTick);
            } else {
                curTick -= static_cast<float>(ms);
                isOver = isOver || static_cast<float>(endTick) >= curTick;
            }
            if (timerType == kInterval && !isOver) {
                delta += ms;
                if (delta < triggerTick) {
                    return false;
                }
                // The excess carries over: with an interval of 100 and steps of 60, the second
                // update reaches 120, fires and leaves 20. A step of 250 fires once and leaves 150
                // for later updates.
                delta -= triggerTick;
            }
            break;
    }
    return Fire();
}

bool TimerObject::Fire() {
    Callback.CallIfSet(*this);
    return isOver;
}

}  // namespace Framework
