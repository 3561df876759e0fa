#pragma once

#include <cstdint>

#include "actions/runtime/action.h"

namespace ActionSystem {

/// Turns a creature in place to its wanted facing at its own turn speed, playing a left or right turn
/// animation (again halfway through a wide turn) and the idle one once it faces the right way. The node below
/// and the tree task of the same name share it.
class TurnInPlace {
public:
    void Start(const CreatureHandle& creature);
    /// True once the creature faces its wanted direction.
    bool Update(const CreatureHandle& creature);

    // Animation ids.
    std::int32_t TurnLeftAnim = 0;
    std::int32_t TurnRightAnim = 0;
    std::int32_t IdleAnim = 0;
    /// Degrees past which a turn animation plays at all.
    std::int32_t TurnOnceAnimAngle = 30;
    /// Degrees past which it plays a second time.
    std::int32_t TurnTwiceAnimAngle = 120;

    /// The turn animation to play again; 0 for none.
    std::int32_t mSecondTurnID = 0;
    /// Scaled seconds.
    float mSecondTurnTime = 0;

private:
    /// True when it played.
    static bool PlayUnlessCurrent(const CreatureHandle& creature, std::int32_t animation);
};

class LockToTargetDirAction final : public ActionOf<ActionType::LockToTargetDir> {
public:
    void ReadActionData(ActionData& record) override;
    void OnStart() override { mTurn.Start(mCreature); }
    ActionStatus OnUpdate() override;

    TurnInPlace mTurn;
};

}  // namespace ActionSystem
