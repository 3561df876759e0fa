#pragma once

#include <limits>

#include "actions/runtime/action.h"

namespace ActionSystem {

/// Runs until the flag in slot 0 is true; a trigger clears the flag as it succeeds.
class UntilTrueAction final : public ActionOf<ActionType::UntilTrue> {
public:
    void ReadActionData(ActionData& record) override;
    void OnStart() override {}
    ActionStatus OnUpdate() override;

    /// Slot 0: the flag.
    bool BoolValue() const { return GetSharedVariable<bool>(0); }
    void SetBoolValue(bool value) { SetSharedVariable(0, value); }

    bool IsTrigger = true;
};

/// Runs for ever: its branch ends when the runner stops or is bound anew, or the parent stops updating it.
class IdleAction final : public ActionOf<ActionType::Idle> {
public:
    void OnStart() override { SleepUntil(std::numeric_limits<float>::infinity()); }
    ActionStatus OnUpdate() override { return ActionStatus::Running; }
};

/// Runs for ever, as an idle node does.
class StopThisActionRunner final : public ActionOf<ActionType::StopThisActionRunner> {
public:
    void OnStart() override { SleepUntil(std::numeric_limits<float>::infinity()); }
    ActionStatus OnUpdate() override { return ActionStatus::Running; }
};

}  // namespace ActionSystem
