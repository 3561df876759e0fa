#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "actions/nodes/move/jump_to_target_action.h"
#include "actions/nodes/move/move_tween_actions.h"
#include "actions/trees/fx/creature_task.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"

// The tasks that move creatures and objects along tweens, hops, leaps and arcs.

namespace TreeTasks {

using engine::TaskStatus;
using engine::TaskType;
using engine::Var;
using NodeVar = Var<engine::Handle<engine::Node>>;

using ActionSystem::eDirectionMode;
using ActionSystem::Facing;

/// Flies the tree's node to one metre above `TargetPoint` at `MoveSpeed` metres a second along an eased
/// tween, the creature first turning toward it; done once within a centimetre of there. Below a speed of 1
/// it does not move.
class FlyTo final : public CreatureTask {
public:
    static void Describe(TaskType<FlyTo>& type) {
        type.Field("TargetPoint", &FlyTo::TargetPoint)
            .Field("MoveSpeed", &FlyTo::MoveSpeed)
            .Field("EaseType", &FlyTo::EaseType)
            .Field("TurnSpeed", &FlyTo::TurnSpeed);
    }

    void OnStart() override;
    TaskStatus OnUpdate() override;

    Var<engine::Vector3> TargetPoint;
    Var<int> MoveSpeed;
    /// An ease code.
    std::int32_t EaseType = 6;
    /// Degrees a second; 0 or less turns at once.
    Var<float> TurnSpeed;

private:
    engine::Tween m_flight;
    engine::Vector3 m_goal{0};
};

/// The ballistic leap of the creature onto `TargetPoint`, which always ends on pose 0, and sets pose 0
/// again when the task ends.
class JumpToTarget final : public CreatureTask {
public:
    static void Describe(TaskType<JumpToTarget>& type) {
        type.Field("TargetPoint", &JumpToTarget::TargetPoint)
            .Field("PoseIDs", &JumpToTarget::PoseIDs)
            .Field("RandomPose", &JumpToTarget::RandomPose)
            .Field("SwitchTime", &JumpToTarget::SwitchTime)
            .Field("ForwardSpeed", &JumpToTarget::ForwardSpeed)
            .Field("PlayEndAct", &JumpToTarget::PlayEndAct)
            .Field("FaceToTarget", &JumpToTarget::FaceToTarget)
            .Field("Gravity", &JumpToTarget::Gravity);
    }

    void OnAwake() override;
    void OnStart() override;
    TaskStatus OnUpdate() override;
    void OnEnd() override;

    Var<engine::Vector3> TargetPoint;
    Var<std::vector<std::int32_t>> PoseIDs;
    Var<bool> RandomPose;
    /// Seconds between poses.
    Var<float> SwitchTime;
    /// Metres a second; 0 or less lands at once.
    Var<float> ForwardSpeed;
    /// Carried; the landing sets pose 0 whatever it says.
    Var<bool> PlayEndAct;
    bool FaceToTarget = true;
    /// Metres per second squared.
    float Gravity = -9.8f;

private:
    ActionSystem::LeapSettings Settings();

    ActionSystem::BallisticLeap m_leap;
    /// What the settings' poses point into.
    std::vector<std::int32_t> m_poses;
};

/// Hops the creature of `InputGameObject` to `TargetPoint`; the hop ends, with snapping, when the tree
/// completes.
class DoJumpTween final : public CreatureTask {
public:
    static void Describe(TaskType<DoJumpTween>& type) {
        type.Field("TargetPoint", &DoJumpTween::TargetPoint)
            .Field("MoveSpeed", &DoJumpTween::MoveSpeed)
            .Field("TurnSpeed", &DoJumpTween::TurnSpeed)
            .Field("JumpPower", &DoJumpTween::JumpPower)
            .Field("JumpTimes", &DoJumpTween::JumpTimes)
            .Field("DirectionMode", &DoJumpTween::DirectionMode)
            .Field("EaseType", &DoJumpTween::EaseType)
            .Field("ForceOnGround", &DoJumpTween::ForceOnGround)
            .Field("InputGameObject", &DoJumpTween::InputGameObject);
    }

    void OnStart() override;
    TaskStatus OnUpdate() override;
    void OnBehaviorComplete() override;

    Var<engine::Vector3> TargetPoint;
    float MoveSpeed = 0;
    float TurnSpeed = 0;
    /// The height of each hop.
    float JumpPower = 0;
    std::int32_t JumpTimes = 0;
    eDirectionMode DirectionMode = eDirectionMode::eNone;
    std::int32_t EaseType = 6;
    bool ForceOnGround = true;
    NodeVar InputGameObject;
};

/// Moves the creature along its move tween to `TargetPoint`, following the ground, and facing the target
/// with `eSrc` as with `eDest`. The move ends, with snapping, when the tree completes.
class DoMoveTweenCreature : public CreatureTask {
public:
    static void Describe(TaskType<DoMoveTweenCreature>& type) { DescribeMove(type); }

    template <class T>
    static void DescribeMove(TaskType<T>& type) {
        type.Field("TargetPoint", &T::TargetPoint)
            .Field("MoveSpeed", &T::MoveSpeed)
            .Field("TurnSpeed", &T::TurnSpeed)
            .Field("IsDetectGroud", &T::IsDetectGroud)
            .Field("FaceToTarget", &T::FaceToTarget)
            .Field("AngleOffset", &T::AngleOffset)
            .Field("EaseType", &T::EaseType)
            .Field("IsOnGround", &T::IsOnGround);
    }

    void OnStart() override { StartMove(); }
    TaskStatus OnUpdate() override;
    void OnBehaviorComplete() override;

    Var<engine::Vector3> TargetPoint;
    float MoveSpeed = 0;
    /// Degrees a second; 0 or less turns at once.
    float TurnSpeed = 0;
    /// Ground the creature once more when the tree completes.
    Var<bool> IsDetectGroud;
    Facing FaceToTarget = Facing::eNone;
    float AngleOffset = 0;
    std::int32_t EaseType = 6;
    /// Carried; the move always follows the ground.
    bool IsOnGround = true;

protected:
    void StartMove();

    /// The creature's turn speed before the move turned it; -1 when none is kept.
    float mSaveTurnSpeed = -1;
};

/// Moves only when `IsMoving` is true at its start, and otherwise succeeds at once.
class DoMoveTweenCreatureWithCheck final : public DoMoveTweenCreature {
public:
    static void Describe(TaskType<DoMoveTweenCreatureWithCheck>& type) {
        DescribeMove(type);
        type.Field("IsMoving", &DoMoveTweenCreatureWithCheck::IsMoving);
    }

    void OnStart() override;
    TaskStatus OnUpdate() override;

    Var<bool> IsMoving{true};

private:
    bool m_moving = true;
};

/// The move, and a turn to the yaw `TargetDirection` when that is 0 or more: at once with a turn speed
/// below 0, else at that speed.
class DoMoveTweenCreatureWithRotation final : public DoMoveTweenCreature {
public:
    static void Describe(TaskType<DoMoveTweenCreatureWithRotation>& type) {
        DescribeMove(type);
        type.Field("TargetDirection", &DoMoveTweenCreatureWithRotation::TargetDirection);
    }

    void OnStart() override;

    /// Degrees of yaw.
    Var<int> TargetDirection;
};

/// Moves the creature `DirectionPower` metres along its facing; the move ends, with snapping, when the tree
/// completes.
class DoMoveTweenCreatureForward final : public CreatureTask {
public:
    static void Describe(TaskType<DoMoveTweenCreatureForward>& type) {
        type.Field("DirectionPower", &DoMoveTweenCreatureForward::DirectionPower)
            .Field("EaseType", &DoMoveTweenCreatureForward::EaseType)
            .Field("MoveSpeed", &DoMoveTweenCreatureForward::MoveSpeed)
            .Field("Wait", &DoMoveTweenCreatureForward::Wait)
            .Field("DetectGroud", &DoMoveTweenCreatureForward::DetectGroud);
    }

    void OnStart() override;
    TaskStatus OnUpdate() override;
    void OnBehaviorComplete() override;

    /// Metres.
    float DirectionPower = 0;
    std::int32_t EaseType = 6;
    float MoveSpeed = 1;
    /// Carried; nothing reads it.
    bool Wait = false;
    /// Ground the creature once more when the tree completes.
    bool DetectGroud = false;
};

/// The common part of the tasks that tween their node and are done when the tween completes, or when the
/// tree does. A tween left running when the tree stops goes on to its end.
class NodeTweenTask : public engine::ActionTask {
public:
    TaskStatus OnUpdate() override { return *m_complete ? TaskStatus::Success : TaskStatus::Running; }
    void OnBehaviorComplete() override { *m_complete = true; }

protected:
    /// A new run that is not complete, and the callback that completes it.
    engine::Action NewRun();
    void Complete() { *m_complete = true; }

private:
    // Shared with the tween's callback, which may outlive the task.
    std::shared_ptr<bool> m_complete = std::make_shared<bool>(false);
};

/// Tweens the node's world position to `TargetPoint` at `MoveSpeed` metres a second; with no speed it is
/// done at once.
class DoMoveTween final : public NodeTweenTask {
public:
    static void Describe(TaskType<DoMoveTween>& type) {
        type.Field("TargetPoint", &DoMoveTween::TargetPoint)
            .Field("MoveSpeed", &DoMoveTween::MoveSpeed)
            .Field("EaseType", &DoMoveTween::EaseType);
    }

    void OnStart() override;

    Var<engine::Vector3> TargetPoint;
    Var<float> MoveSpeed;
    std::int32_t EaseType = 6;
};

/// Tweens the local position of the node's UI rectangle to `TargetPoint` over `Duration` seconds after
/// `Delay`.
class MoveTween final : public NodeTweenTask {
public:
    static void Describe(TaskType<MoveTween>& type) {
        type.Field("TargetPoint", &MoveTween::TargetPoint)
            .Field("Duration", &MoveTween::Duration)
            .Field("Delay", &MoveTween::Delay)
            .Field("EaseType", &MoveTween::EaseType);
    }

    void OnStart() override;
    TaskStatus OnUpdate() override;

    Var<engine::Vector3> TargetPoint;
    Var<float> Duration;
    Var<float> Delay;
    std::int32_t EaseType = 6;

private:
    bool m_failed = false;
};

/// Throws the node along a ballistic arc, `Angle` degrees above `Direction` at `Power` metres a second, in
/// steps of the fixed time step, until it is below height 0.
class ProjectileTransform final : public engine::ActionTask {
public:
    static void Describe(TaskType<ProjectileTransform>& type) {
        type.Field("Direction", &ProjectileTransform::Direction)
            .Field("Power", &ProjectileTransform::Power)
            .Field("Angle", &ProjectileTransform::Angle)
            .Field("Gravity", &ProjectileTransform::Gravity);
    }

    void OnStart() override;
    TaskStatus OnUpdate() override;

    Var<engine::Vector3> Direction;
    float Power = 10;
    /// Degrees.
    float Angle = 45;
    /// Metres per second squared.
    float Gravity = -10;

private:
    engine::Vector3 m_launch{0};
    engine::Vector3 m_fall{0};
    float m_elapsed = 0;
};

}  // namespace TreeTasks
