/*
 * Holds a branch until a shared flag is true, sleeping between writes to the flag's slot.
 */
#include "actions/nodes/flow/flow_actions.h"

#include "actions/files/action_data.h"
#include "actions/runtime/action_pool.h"

namespace ActionSystem {

REGISTER_ACTION(UntilTrueAction);
REGISTER_ACTION(IdleAction);
REGISTER_ACTION(StopThisActionRunner);

void UntilTrueAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    IsTrigger = record.ReadBool(true);
}

ActionStatus UntilTrueAction::OnUpdate() {
    if (!BoolValue()) {
        // Only a write can make it true.
        SleepUntilWritten(0);
        return ActionStatus::Running;
    }
    // Clearing the flag uses the signal up: the next wait on this slot needs a new write.
    if (IsTrigger) {
        SetBoolValue(false);
    }
    return ActionStatus::Success;
}

}  // namespace ActionSystem
