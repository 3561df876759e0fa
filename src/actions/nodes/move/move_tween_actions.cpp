#include "actions/nodes/move/move_tween_actions.h"

#include "actions/files/action_data.h"
#include "actions/runtime/action_pool.h"
#include "engine/tween/ease.h"
#include "entity/creature/creature.h"

namespace ActionSystem {

REGISTER_ACTION(MoveToAction);
REGISTER_ACTION(MoveTweenToAction);
REGISTER_ACTION(MoveTweenToChangeDirectionAction);
REGISTER_ACTION(JumpTweenAction);
REGISTER_ACTION(SetCreaturePositionAction);

namespace {

/// Ease codes are the tween library's own numbers; one it does not list eases as its default does.
engine::Ease EaseOfCode(std::int32_t code) {
    return static_cast<engine::Ease>(code);
}

ActionStatus WhileTweening(const CreatureHandle& creature) {
    const GameLogic::Creature* body = creature.Object().Get();
    return body && body->HasMoveTween() ? ActionStatus::Running : ActionStatus::Success;
}

}  // namespace

void MoveToAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    MoveSpeed = record.ReadFloat();
    SetTargetPointWhenEnds = record.ReadBool();
}

void MoveToAction::OnStart() {
    if (const engine::Handle<GameLogic::Creature> creature = mCreature.Object()) {
        creature->StartMoveTween(TargetPoint(), engine::Ease::Linear, MoveSpeed, true);
    }
}

ActionStatus MoveToAction::OnUpdate() {
    return WhileTweening(mCreature);
}

void MoveTweenBase::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    MoveSpeed = record.ReadFloat();
    TurnSpeed = record.ReadFloat();
    FaceToTarget = static_cast<Facing>(record.ReadInt32(static_cast<std::int32_t>(Facing::eNone)));
    AngleOffset = record.ReadFloat();
    EaseType = record.ReadInt32(6);
    IsOnGround = record.ReadBool(true);
}

void MoveTweenBase::OnStart() {
    StartMove();
}

void MoveTweenBase::StartMove() {
    const engine::Handle<GameLogic::Creature> creature = mCreature.Object();
    if (!creature) {
        return;
    }
    const engine::Vector3 target = TargetPoint();
    if (FaceToTarget == Facing::eSrc || FaceToTarget == Facing::eDest) {
        mSaveTurnSpeed = creature->TurnSpeed();
        creature->FaceToXZWithOffset(target.x, target.z, TurnSpeed, AngleOffset,
                                     FaceToTarget == Facing::eSrc);
    }
    creature->StartMoveTween(target, EaseOfCode(EaseType), MoveSpeed, IsOnGround);
}

ActionStatus MoveTweenBase::OnUpdate() {
    return WhileTweening(mCreature);
}

void MoveTweenBase::OnActionRunnerComplete() {
    FinishMove();
}

void MoveTweenBase::FinishMove() {
    const engine::Handle<GameLogic::Creature> creature = mCreature.Object();
    if (!creature) {
        mSaveTurnSpeed = -1;
        return;
    }
    if (mSaveTurnSpeed >= 0) {
        creature->SetTurnSpeed(mSaveTurnSpeed);
        mSaveTurnSpeed = -1;
    }
    creature->EndMoveTween(true);
    if (!IsOnGround) {
        creature->SetOnGround(true);
    }
    if (IsDetectGroud()) {
        creature->DetectGround();
    }
}

void MoveTweenToChangeDirectionAction::OnStart() {
    FaceToTarget = Facing::eNone;
    StartMove();
    const engine::Handle<GameLogic::Creature> creature = mCreature.Object();
    if (!creature) {
        return;
    }
    const std::int32_t direction = TargetDirection();
    mSaveTurnSpeedForDirection = creature->TurnSpeed();
    if (direction < 0) {
        return;
    }
    if (TurnSpeed < 0) {
        creature->ChangeDir(direction, true);
    } else {
        creature->TurnTo(static_cast<float>(direction), TurnSpeed);
    }
}

void MoveTweenToChangeDirectionAction::OnActionRunnerComplete() {
    if (mSaveTurnSpeedForDirection >= 0) {
        if (const engine::Handle<GameLogic::Creature> creature = mCreature.Object()) {
            creature->SetTurnSpeed(mSaveTurnSpeedForDirection);
        }
        mSaveTurnSpeedForDirection = -1;
    }
    FinishMove();
}

void JumpTweenAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    MoveSpeed = record.ReadFloat();
    TurnSpeed = record.ReadFloat();
    JumpPower = record.ReadFloat();
    JumpTimes = record.ReadInt32();
    DirectionMode = static_cast<eDirectionMode>(
        record.ReadInt32(static_cast<std::int32_t>(eDirectionMode::eTargetPoint)));
    EaseType = record.ReadInt32(6);
    ForceOnGround = record.ReadBool(true);
}

void JumpTweenAction::OnStart() {
    const engine::Handle<GameLogic::Creature> creature = mCreature.Object();
    if (!creature) {
        return;
    }
    const engine::Vector3 target = TargetPoint();
    creature->StartJumpTween(target, JumpPower, JumpTimes, EaseOfCode(EaseType), MoveSpeed, ForceOnGround);
    if (DirectionMode == eDirectionMode::eTargetPoint) {
        creature->FaceToXZ(target.x, target.z, TurnSpeed);
    }
}

ActionStatus JumpTweenAction::OnUpdate() {
    return WhileTweening(mCreature);
}

void JumpTweenAction::OnActionRunnerComplete() {
    const engine::Handle<GameLogic::Creature> creature = mCreature.Object();
    if (!creature) {
        return;
    }
    if (DirectionMode == eDirectionMode::eDIR) {
        creature->ChangeDir(static_cast<std::int32_t>(creature->TargetDir()), true);
    }
    creature->EndMoveTween(true);
}

void SetCreaturePositionAction::OnStart() {
    const engine::Handle<GameLogic::Creature> creature = mCreature.Object();
    if (!creature) {
        return;
    }
    creature->StopMove(true, true);
    // Stopping the walk reports to the command, whose listeners may have recycled the creature.
    if (!mCreature.IsVaild()) {
        return;
    }
    const engine::Vector3 target = TargetPoint();
    creature->SetLocationXZ(target.x, target.z);
    if (IsDetectGroud()) {
        creature->DetectGround();
    }
}

}  // namespace ActionSystem
