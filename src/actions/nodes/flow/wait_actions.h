#pragma once

#include "actions/runtime/action.h"
#include "engine/base/time.h"

namespace ActionSystem {

/// The waits' arithmetic, which the behaviour-tree waits share. Durations never fall below 0, and a wait is
/// over once the game clock is past its end.
float WaitExDuration(float seconds, std::int32_t offset_milliseconds);
float WaitMsDuration(std::int32_t milliseconds);
/// Inline, since every running wait asks it each frame.
inline bool WaitIsOver(float start, float duration) {
    return start + duration < engine::Time::Now();
}

/// The common part of the waits: they take the game clock at their start, and succeed in the first update
/// whose game clock is later than the start by more than the duration. Scaled time stands still at time
/// scale 0, and so do they.
class TimedWait : public Action {
public:
    ActionStatus OnUpdate() override;

    float startTime = 0;
    float waitDuration = 0;

protected:
    void StartWaiting(float seconds);
};

/// Waits the seconds in slot 0, or a random time between two parameters.
class WaitAction final : public ActionOf<ActionType::Wait, TimedWait> {
public:
    void ReadActionData(ActionData& record) override;
    void OnStart() override;

    /// Slot 0: seconds.
    float waitTime() const { return GetSharedVariable<float>(0); }

    bool randomWait = false;
    float randomWaitMin = 0;
    float randomWaitMax = 0;
};

/// Waits the seconds in slot 0, shortened by the milliseconds in slot 1.
class WaitExAction final : public ActionOf<ActionType::WaitEx, TimedWait> {
public:
    void OnStart() override;

    /// Slot 0: seconds.
    float waitTime() const { return GetSharedVariable<float>(0); }
    /// Slot 1: milliseconds to take off.
    std::int32_t waitOffSet() const { return GetSharedVariable<std::int32_t>(1); }
};

/// Waits the milliseconds in slot 0.
class WaitMsAction final : public ActionOf<ActionType::WaitMs, TimedWait> {
public:
    void OnStart() override;

    /// Slot 0: milliseconds.
    std::int32_t waitTime() const { return GetSharedVariable<std::int32_t>(0); }
};

}  // namespace ActionSystem
