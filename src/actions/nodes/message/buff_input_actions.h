#pragma once

#include <cstdint>

#include "actions/runtime/action.h"
#include "actions/runtime/trigger_stage.h"

namespace ActionSystem {

/// Shows a buff's state effects on the creature under a client handle of its own, and ends them when the
/// runner completes. The server is not told.
class EnableBuffAction final : public ActionOf<ActionType::EnableBuff> {
public:
    /// Takes no slots.
    void ReadActionData(ActionData& record) override;
    void OnAwake() override;
    void OnStart() override;
    ActionStatus OnUpdate() override { return ActionStatus::Success; }
    void OnActionRunnerComplete() override;

    std::int32_t BuffID = 0;
    bool RemoveOnComplete = true;
    eTriggerStage TriggerStage = eTriggerStage::eAwake;

    bool mIsEnableBuffActionStarted = false;
    /// Kept after the run.
    std::int64_t m_buffHandle = 0;

private:
    void StartBuff();
};

/// Switches the player's touch input on or off, where the game has an input component: a tree may play where
/// it has none, as a stage of the interface does.
void SwitchPlayerInput(bool enable);

/// Switches the player's touch input on or off; a run that never reached the node does it at completion,
/// so the input is as asked after the tree in every case.
class EnablePlayerInputAction final : public ActionOf<ActionType::EnablePlayerInput> {
public:
    void ReadActionData(ActionData& record) override;
    void OnAwake() override { hasExe = false; }
    void OnStart() override;
    ActionStatus OnUpdate() override { return ActionStatus::Success; }
    void OnActionRunnerComplete() override;

    bool enableInput = true;
    /// The start ran in this run.
    bool hasExe = false;
};

}  // namespace ActionSystem
