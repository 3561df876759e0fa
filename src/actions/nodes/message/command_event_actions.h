#pragma once

#include "actions/runtime/action.h"

namespace ActionSystem {

/// Tells the creature's main command that the hit moment, the kick moment or both have come.
class OnCommandHitAction final : public ActionOf<ActionType::OnCommandHit> {
public:
    void ReadActionData(ActionData& record) override;
    void OnStart() override {}
    ActionStatus OnUpdate() override;

    bool HitEvent = true;
    bool KickEvent = false;
};

/// Hands the flag to the main player's script callback for AI manager events.
class OnAIManagerEventAction final : public ActionOf<ActionType::OnAIManagerEvent> {
public:
    void ReadActionData(ActionData& record) override;
    void OnStart() override;
    ActionStatus OnUpdate() override { return ActionStatus::Success; }

    bool flag = false;
};

}  // namespace ActionSystem
