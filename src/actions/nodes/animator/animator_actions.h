#pragma once

#include <cstdint>

#include "actions/runtime/action.h"

namespace engine {
class Node;
}

namespace ActionSystem {

/// Switches on the node's animator, or else its clip player, which then plays the default clip.
void EnableAnimation(const engine::Node& node);

/// Plays the animation in slot 0 at the speed in slot 1 (unset plays it frozen on its first frame), and with
/// waiting runs until the creature is back in idle. A negative id, or no creature, fails.
class RunAnimatorAction final : public ActionOf<ActionType::RunAnimator> {
public:
    void ReadActionData(ActionData& record) override;
    void OnStart() override;
    ActionStatus OnUpdate() override;

    std::int32_t AnimationID() const { return GetSharedVariable<std::int32_t>(0); }
    /// 1 is normal speed.
    float AnimationSpeed() const { return GetSharedVariable<float>(1); }

    bool WaitAnimationUtilEnd = false;
    bool LeaveToIdle = false;
    bool failed = false;
};

/// Freezes the creature's animators, or lets them move again. Nothing undoes it when the tree ends.
class PauseAnimatorAction final : public ActionOf<ActionType::PauseAnimator> {
public:
    void ReadActionData(ActionData& record) override;
    void OnStart() override;
    ActionStatus OnUpdate() override { return ActionStatus::Success; }

    bool IsPause = false;
};

/// Switches on the animation of the scene object in slot 0: its animator, or else its clip player with the
/// default clip.
class EnableAnimatorAction final : public ActionOf<ActionType::EnableAnimator> {
public:
    void OnStart() override;
    ActionStatus OnUpdate() override { return ActionStatus::Success; }
};

/// Moves the creature's model to its born animations, hiding the creature from the runner's enable until
/// the node's first update.
class SwitchToBornAnimatorAction final : public ActionOf<ActionType::SwitchToBornAnimator> {
public:
    void OnAwake() override;
    void OnStart() override;
    ActionStatus OnUpdate() override;
};

/// Gives the creature's model back its usual animations.
class SwitchToNormalAnimatorAction final : public ActionOf<ActionType::SwitchToNormalAnimator> {
public:
    void OnStart() override;
    ActionStatus OnUpdate() override { return ActionStatus::Success; }
};

}  // namespace ActionSystem
