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

ActionStatus TimedWait::OnUpdate() {
    return startTime + waitDuration < engine::Time::Now() ? ActionStatus::Success : ActionStatus::Running;
}

void TimedWait::StartWaiting(float seconds) {
    startTime = engine::Time::Now();
    waitDuration = seconds;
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
    const float offset = static_cast<float>(waitOffSet()) * -kSecondsPerMillisecond;
    StartWaiting(std::max(0.0f, waitTime() + offset));
}

void WaitMsAction::OnStart() {
    StartWaiting(std::max(0.0f, static_cast<float>(waitTime()) * kSecondsPerMillisecond));
}

}  // namespace ActionSystem
