#pragma once

#include <cstdint>

#include "actions/runtime/action.h"
#include "engine/math/vector.h"

namespace GameLogic {
class Creature;
}

namespace ActionSystem {

/// Where a moving creature looks.
enum class Facing : std::int32_t {
    eNone = 0,
    /// Away from the target point, along the line from it through the creature.
    eSrc = 1,
    /// At the target point.
    eDest = 2,
};

/// How a hop turns the creature.
enum class eDirectionMode : std::int32_t {
    eNone = 0,
    /// Toward the target point at the start.
    eTargetPoint = 1,
    /// At once to the creature's wanted facing when the runner completes.
    eDIR = 2,
};

// The moves that the nodes below share with the tree tasks.

/// Turns the creature toward the target (away from it with `reverse`) when `turn`, at `turnSpeed` (0 or less
/// at once) plus `angleOffset` degrees, and starts its move tween there. Answers the turn speed the creature
/// had before the turn, or -1 when it did not turn.
float StartTweenMove(GameLogic::Creature& creature, engine::Vector3 target, float moveSpeed, float turnSpeed,
                     bool turn, bool reverse, float angleOffset, std::int32_t easeType, bool isOnGround);
/// Gives back a saved turn speed (0 or more) and empties it, ends the move tween with snapping, puts the
/// creature back on the ground with `reground`, and grounds it at once with `detectGround`.
void FinishTweenMove(GameLogic::Creature& creature, float& savedTurnSpeed, bool reground, bool detectGround);
/// Starts the hop to the target, facing it at `turnSpeed` with `eTargetPoint`.
void StartHop(GameLogic::Creature& creature, engine::Vector3 target, float moveSpeed, float turnSpeed,
              float jumpPower, std::int32_t jumpTimes, eDirectionMode mode, std::int32_t easeType,
              bool forceOnGround);
/// With `eDIR` faces the wanted direction at once; then ends the hop with snapping.
void FinishHop(GameLogic::Creature& creature, eDirectionMode mode);
/// Stops the walk (back to idle) and the tween, and puts the creature on the ground under the target,
/// grounding it once more with `detectGround`. Nothing when the creature's life ends on the way.
void PlaceCreature(const CreatureHandle& creature, engine::Vector3 target, bool detectGround);

/// The base of the nodes that run for as long as their creature's move tween does.
class MoveTweenWatcher : public Action {
public:
    /// Running while the creature has a move tween. The tween lives no longer than the creature's hold on
    /// it, nor than the creature's life, so only its death can change the answer: meanwhile the node sleeps.
    ActionStatus OnUpdate() override;
};

/// Moves the creature in a straight line to the point in slot 0 at a constant speed, following the ground,
/// and succeeds once its move tween is over. A stopped tree leaves the tween running to its end.
class MoveToAction final : public ActionOf<ActionType::MoveTo, MoveTweenWatcher> {
public:
    void ReadActionData(ActionData& record) override;
    void OnStart() override;

    /// Slot 0.
    engine::Vector3 TargetPoint() const { return GetSharedVariable<engine::Vector3>(0); }

    /// Metres per second.
    float MoveSpeed = 0;
    /// Carried in files; nothing reads it.
    bool SetTargetPointWhenEnds = false;
};

/// The common part of the tween moves, below.
class MoveTweenBase : public MoveTweenWatcher {
public:
    void ReadActionData(ActionData& record) override;
    void OnStart() override;
    void OnActionRunnerComplete() override;

    /// Slot 0.
    engine::Vector3 TargetPoint() const { return GetSharedVariable<engine::Vector3>(0); }
    /// Slot 1: ground the creature once more at runner completion.
    bool IsDetectGroud() const { return GetSharedVariable<bool>(1); }

    /// Metres per second.
    float MoveSpeed = 0;
    /// Degrees per second; 0 or less turns at once.
    float TurnSpeed = 0;
    Facing FaceToTarget = Facing::eNone;
    /// Degrees added to the facing.
    float AngleOffset = 0;
    /// An ease code; 6 is out-quad.
    std::int32_t EaseType = 6;
    /// Follow the ground while moving.
    bool IsOnGround = true;

    /// The creature's turn speed before this node changed it; negative when none is kept.
    float mSaveTurnSpeed = -1;

protected:
    /// Turns as FaceToTarget says and starts the tween.
    void StartMove();
    /// Gives back the saved turn speed, ends the move tween with snapping, and grounds as asked.
    void FinishMove();
};

/// Moves the creature to the point in slot 0 along an eased tween, turning it as asked. When its runner
/// completes, also in a run that never reached the node, it gives the turn speed back and ends whatever
/// move tween the creature has, putting it on the target.
class MoveTweenToAction final : public ActionOf<ActionType::MoveTweenTo, MoveTweenBase> {};

/// A tween move that also turns the creature to the yaw in slot 2 (a negative yaw turns nothing); a turn
/// speed below 0 turns at once. Both kept turn speeds come back when the runner completes.
class MoveTweenToChangeDirectionAction final
    : public ActionOf<ActionType::MoveTweenToChangeDirectionAction, MoveTweenBase> {
public:
    void OnStart() override;
    void OnActionRunnerComplete() override;

    /// Slot 2: degrees of yaw.
    std::int32_t TargetDirection() const { return GetSharedVariable<std::int32_t>(2); }

    float mSaveTurnSpeedForDirection = -1;
};

/// Hops the creature to the point in slot 0 along the jump path (docs/actions.md), and ends the hop with
/// snapping when the runner completes.
class JumpTweenAction final : public ActionOf<ActionType::JumpTween, MoveTweenWatcher> {
public:
    void ReadActionData(ActionData& record) override;
    void OnStart() override;
    void OnActionRunnerComplete() override;

    /// Slot 0.
    engine::Vector3 TargetPoint() const { return GetSharedVariable<engine::Vector3>(0); }

    float MoveSpeed = 0;
    float TurnSpeed = 0;
    /// The height of each hop.
    float JumpPower = 0;
    std::int32_t JumpTimes = 0;
    eDirectionMode DirectionMode = eDirectionMode::eTargetPoint;
    std::int32_t EaseType = 6;
    /// Land on the ground under the target rather than at its height.
    bool ForceOnGround = true;
};

/// Puts the creature at once on the ground under the point in slot 0, stopping its walk and its tween.
class SetCreaturePositionAction final : public ActionOf<ActionType::SetCreaturePosition> {
public:
    void OnStart() override;
    ActionStatus OnUpdate() override { return ActionStatus::Success; }

    /// Slot 0.
    engine::Vector3 TargetPoint() const { return GetSharedVariable<engine::Vector3>(0); }
    /// Slot 1: ground it once more.
    bool IsDetectGroud() const { return GetSharedVariable<bool>(1); }
};

}  // namespace ActionSystem
