#pragma once

#include <cstdint>

#include "actions/nodes/move/lock_to_target_dir_action.h"
#include "actions/trees/fx/creature_task.h"
#include "effects/effect_ptr_box.h"
#include "engine/math/vector.h"

// The tasks that turn, place, stop and re-parent creatures and objects, move effects, and those that only
// carry their parameters.

namespace TreeTasks {

using engine::TaskStatus;
using engine::TaskType;
using engine::Var;
using NodeVar = Var<engine::Handle<engine::Node>>;

/// Carries the parameters of a knock-up lift and succeeds: the lift itself is the action engine's.
class AddFlowForce final : public engine::ActionTask {
public:
    static void Describe(TaskType<AddFlowForce>& type) {
        type.Field("JumpTime", &AddFlowForce::JumpTime)
            .Field("JumpHeight", &AddFlowForce::JumpHeight)
            .Field("LandingY", &AddFlowForce::LandingY)
            .Field("UpEase", &AddFlowForce::UpEase)
            .Field("DownEase", &AddFlowForce::DownEase)
            .Field("UpTimePercent", &AddFlowForce::UpTimePercent)
            .Field("FlowAnimationID", &AddFlowForce::FlowAnimationID)
            .Field("LandAnimationID", &AddFlowForce::LandAnimationID);
    }

    Var<float> JumpTime{0.7f};
    float JumpHeight = 1;
    float LandingY = 0.5f;
    std::int32_t UpEase = 21;
    std::int32_t DownEase = 2;
    float UpTimePercent = 0.5f;
    std::int32_t FlowAnimationID = 1051;
    std::int32_t LandAnimationID = 1053;
};

/// Carries the parameters of a train ride and succeeds: the ride itself is the action engine's.
class OnTrain final : public engine::ActionTask {
public:
    static void Describe(TaskType<OnTrain>& type) {
        type.Field("TargetPoint", &OnTrain::TargetPoint)
            .Field("DIR", &OnTrain::DIR)
            .Field("TrainID", &OnTrain::TrainID)
            .Field("TrainStationID", &OnTrain::TrainStationID)
            .Field("CameraFollowSpeedRatio", &OnTrain::CameraFollowSpeedRatio)
            .Field("CameraLookAtGroundOnly", &OnTrain::CameraLookAtGroundOnly);
    }

    Var<engine::Vector3> TargetPoint;
    Var<int> DIR;
    Var<int> TrainID;
    Var<int> TrainStationID;
    float CameraFollowSpeedRatio = 1;
    bool CameraLookAtGroundOnly = false;
};

/// Turns the creature in place to its wanted facing with turn animations, as the action engine's node does.
class LockToTargetDir final : public CreatureTask {
public:
    static void Describe(TaskType<LockToTargetDir>& type) {
        type.Field("TurnLeftAnim", &LockToTargetDir::TurnLeftAnim)
            .Field("TurnRightAnim", &LockToTargetDir::TurnRightAnim)
            .Field("IdleAnim", &LockToTargetDir::IdleAnim)
            .Field("TurnOnceAnimAngle", &LockToTargetDir::TurnOnceAnimAngle)
            .Field("TurnTwiceAnimAngle", &LockToTargetDir::TurnTwiceAnimAngle);
    }

    void OnStart() override;
    TaskStatus OnUpdate() override;

    // Animation ids.
    std::int32_t TurnLeftAnim = 0;
    std::int32_t TurnRightAnim = 0;
    std::int32_t IdleAnim = 0;
    /// Degrees.
    std::int32_t TurnOnceAnimAngle = 30;
    std::int32_t TurnTwiceAnimAngle = 120;

private:
    ActionSystem::TurnInPlace m_turn;
    CreaturePtr m_life;
};

/// Turns the creature toward its current target, a little each frame, for as long as it has one.
class FaceToLockTarget final : public CreatureTask {
public:
    static void Describe(TaskType<FaceToLockTarget>& type) {
        type.Field("TargetHandle", &FaceToLockTarget::TargetHandle)
            .Field("IsLostTargetSuccess", &FaceToLockTarget::IsLostTargetSuccess);
    }

    TaskStatus OnUpdate() override;

    /// Carried; the target is the creature's own.
    Var<std::int64_t> TargetHandle;
    /// What losing the target ends with.
    bool IsLostTargetSuccess = false;
};

/// Turns the creature of `InputGameObject` to the yaw `Dir`, at once with `Now`; a negative yaw is left
/// alone with `IgnoreMinus`.
class ChangeDir final : public CreatureTask {
public:
    static void Describe(TaskType<ChangeDir>& type) {
        type.Field("InputGameObject", &ChangeDir::InputGameObject)
            .Field("Dir", &ChangeDir::Dir)
            .Field("IgnoreMinus", &ChangeDir::IgnoreMinus)
            .Field("Now", &ChangeDir::Now);
    }

    TaskStatus OnUpdate() override;

    NodeVar InputGameObject;
    /// Degrees of yaw.
    Var<int> Dir;
    bool IgnoreMinus = true;
    bool Now = false;
};

/// Puts the creature on the ground under `TargetPoint` at once, stopping its walk and its tween.
class SetCreaturePosition final : public CreatureTask {
public:
    static void Describe(TaskType<SetCreaturePosition>& type) {
        type.Field("TargetPoint", &SetCreaturePosition::TargetPoint)
            .Field("IsDetectGroud", &SetCreaturePosition::IsDetectGroud);
    }

    void OnStart() override;
    TaskStatus OnUpdate() override { return OwnCreature() ? TaskStatus::Success : TaskStatus::Failure; }

    Var<engine::Vector3> TargetPoint;
    /// Ground it once more.
    Var<bool> IsDetectGroud;
};

/// Stops the movement of the creature of `InputGameObject`, when there is one.
class StopMove final : public engine::ActionTask {
public:
    static void Describe(TaskType<StopMove>& type) {
        type.Field("InputGameObject", &StopMove::InputGameObject)
            .Field("RestoreIdle", &StopMove::RestoreIdle)
            .Field("StopTween", &StopMove::StopTween);
    }

    void OnStart() override;
    void OnReset() override;

    NodeVar InputGameObject;
    bool RestoreIdle = false;
    bool StopTween = true;
};

/// Hangs `go` under `parent`, keeping where it stands in the world.
class ChangeParent final : public engine::ActionTask {
public:
    static void Describe(TaskType<ChangeParent>& type) {
        type.Field("go", &ChangeParent::go).Field("parent", &ChangeParent::parent);
    }

    void OnStart() override;
    TaskStatus OnUpdate() override { return m_failed ? TaskStatus::Failure : TaskStatus::Success; }

    NodeVar go;
    NodeVar parent;

private:
    bool m_failed = false;
};

/// Sends the effect behind `EffectPtr` `Distance` metres straight along its facing, its speed eased from
/// `StartSpeed` to `EndSpeed`; with `RemoveWhenArrive` it ends there. Fails when the effect is gone.
class MoveEffectByDirection final : public engine::ActionTask {
public:
    static void Describe(TaskType<MoveEffectByDirection>& type) {
        type.Field("EffectPtr", &MoveEffectByDirection::EffectPtr)
            .Field("Distance", &MoveEffectByDirection::Distance)
            .Field("StartSpeed", &MoveEffectByDirection::StartSpeed)
            .Field("EndSpeed", &MoveEffectByDirection::EndSpeed)
            .Field("EaseFunc", &MoveEffectByDirection::EaseFunc)
            .Field("RemoveWhenArrive", &MoveEffectByDirection::RemoveWhenArrive);
    }

    void OnStart() override;
    TaskStatus OnUpdate() override { return m_failed ? TaskStatus::Failure : TaskStatus::Success; }

    Var<GameEffects::EffectPtr> EffectPtr;
    /// Metres.
    float Distance = 0;
    /// Metres a second.
    float StartSpeed = 0;
    float EndSpeed = 1;
    std::int32_t EaseFunc = 1;
    bool RemoveWhenArrive = false;

private:
    bool m_failed = false;
};

}  // namespace TreeTasks
