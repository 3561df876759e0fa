/*
 * Turns each wait's parameters into seconds and hands them to StartWaiting, which records the
 * clock and puts the node to sleep until the end time; TimedWait::OnUpdate then compares the two.
 */
#include "actions/nodes/flow/wait_actions.h"

#include <algorithm>

#include "actions/files/action_data.h"
#include "actions/runtime/action_pool.h"
#include "engine/base/random.h"
#include "engine/base/time.h"

namespace ActionSystem {
namespace {

constexpr float kSecondsPerMillisecond = 0.001f;

}  // namespace

REGISTER_ACTION(WaitAction);
REGISTER_ACTION(WaitExAction);
REGISTER_ACTION(WaitMsAction);

float WaitExDuration(float seconds, std::int32_t offset_milliseconds) {
    // A positive offset shortens the wait: 1.5 seconds with 300 gives 1.2, and with 2000 gives
    // -0.5, raised to 0. A negative offset lengthens it.
    return std::max(0.0f, seconds + static_cast<float>(offset_milliseconds) * -kSecondsPerMillisecond);
}

float WaitMsDuration(std::int32_t milliseconds) {
    return std::max(0.0f, static_cast<float>(milliseconds) * kSecondsPerMillisecond);
}

ActionStatus TimedWait::OnUpdate() {
    // The comparison is strict, so even a wait of 0 runs on while the clock still shows its start
    // time.
    return WaitIsOver(startTime, waitDuration) ? ActionStatus::Success : ActionStatus::Running;
}

void TimedWait::StartWaiting(float seconds) {
    startTime = engine::Time::Now();
    waitDuration = seconds;
    // The very sum that WaitIsOver compares.
    SleepUntil(startTime + waitDuration);
}

void WaitAction::ReadActionData(ActionData& record) {
    TimedWait::ReadActionData(record);
    randomWait = record.ReadBool();
    randomWaitMin = record.ReadFloat();
    randomWaitMax = record.ReadFloat();
}

void WaitAction::OnStart() {
    StartWaiting(randomWait ? engine::Random::Range(randomWaitMin, randomWaitMax) : waitTime());
}

void WaitExAction::OnStart() {
    StartWaiting(WaitExDuration(waitTime(), waitOffSet()));
}

void WaitMsAction::OnStart() {
    StartWaiting(WaitMsDuration(waitTime()));
}

}  // namespace ActionSystem
