/*
 * Moves creatures with tweens and gives the tree nodes and the free functions below one shared way
 * of doing it. A node starts the tween in OnStart, the watcher then polls the creature until no
 * tween is left, and the completion callbacks, where a node has them, end the tween and undo
 * temporary changes. Turn speeds are saved at the start and given back at completion, with -1
 * marking that none is held. Creatures are looked up again from their handle in each callback,
 * because they may be gone by then.
 */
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

}  // namespace

ActionStatus MoveTweenWatcher::OnUpdate() {
    const GameLogic::Creature* const body = Body();
    // A missing body and a finished tween give the same answer, so a node whose start found no
    // creature succeeds on its first update instead of waiting.
    if (!body || !body->HasMoveTween()) {
        return ActionStatus::Success;
    }
    // The sleep is tied to this particular tween's life, so it has to be requested again on each
    // update that still finds one.
    SleepWhileAlive(body->MoveTween().LifeId());
    return ActionStatus::Running;
}

void MoveToAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    MoveSpeed = record.ReadFloat();
    SetTargetPointWhenEnds = record.ReadBool();
}

void MoveToAction::OnStart() {
    if (const engine::Handle<GameLogic::Creature> creature = mCreature.Object()) {
        // Passing true makes the tween follow the ground. The creature's turn speed is not
        // touched, so there is nothing to give back afterwards.
        creature->StartMoveTween(TargetPoint(), engine::Ease::Linear, MoveSpeed, true);
    }
}

// The reads consume the record one after another, so their order is the stored layout and must not
// be changed on its own.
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
    if (const engine::Handle<GameLogic::Creature> creature = mCreature.Object()) {
        // The facing comes from a plain number in the record. A value other than eSrc or eDest
        // leaves the creature unturned.
        const bool turn = FaceToTarget == Facing::eSrc || FaceToTarget == Facing::eDest;
        const float saved = StartTweenMove(*creature, TargetPoint(), MoveSpeed, TurnSpeed, turn,
                                           FaceToTarget == Facing::eSrc, AngleOffset, EaseType, IsOnGround);
        // Without a turn the answer is only the -1 marker, so the field is left alone.
        if (turn) {
            mSaveTurnSpeed = saved;
        }
    }
}

void MoveTweenBase::OnActionRunnerComplete() {
    FinishMove();
}

void MoveTweenBase::FinishMove() {
    const engine::Handle<GameLogic::Creature> creature = mCreature.Object();
    if (!creature) {
        // Emptied even though nobody can receive it, so that a later run does not apply this
        // creature's speed.
        mSaveTurnSpeed = -1;
        return;
    }
    // Only a tween that did not follow the ground needs the creature set back onto it, hence the
    // negation.
    FinishTweenMove(*creature, mSaveTurnSpeed, !IsOnGround, IsDetectGroud());
}

void MoveTweenToChangeDirectionAction::OnStart() {
    // Overrides the facing read from the record, so that StartMove neither turns the creature nor
    // saves a speed and the yaw from slot 2 is the only turn.
    FaceToTarget = Facing::eNone;
    StartMove();
    const engine::Handle<GameLogic::Creature> creature = mCreature.Object();
    if (!creature) {
        return;
    }
    const std::int32_t direction = TargetDirection();
    // Read before TurnTo is given another speed, and also kept for a negative yaw, so completion
    // restores it in either case.
    mSaveTurnSpeedForDirection = creature->TurnSpeed();
    if (direction < 0) {
        return;
    }
    // With yaw 90, a speed of -1 snaps to 90 at once, while 180 turns there gradually.
    if (TurnSpeed < 0) {
        creature->ChangeDir(direction, true);
    } else {
        creature->TurnTo(static_cast<float>(direction), TurnSpeed);
    }
}

void MoveTweenToChangeDirectionAction::OnActionRunnerComplete() {
    // A saved speed of 0 is a real value and is restored too; only a negative one means empty.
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
    if (const engine::Handle<GameLogic::Creature> creature = mCreature.Object()) {
        StartHop(*creature, TargetPoint(), MoveSpeed, TurnSpeed, JumpPower, JumpTimes, DirectionMode,
                 EaseType, ForceOnGround);
    }
}

void JumpTweenAction::OnActionRunnerComplete() {
    if (const engine::Handle<GameLogic::Creature> creature = mCreature.Object()) {
        FinishHop(*creature, DirectionMode);
    }
}

void SetCreaturePositionAction::OnStart() {
    // Hands over the handle rather than the creature, because PlaceCreature must check again
    // partway through that the creature still lives.
    PlaceCreature(mCreature, TargetPoint(), IsDetectGroud());
}

float StartTweenMove(GameLogic::Creature& creature, engine::Vector3 target, float moveSpeed, float turnSpeed,
                     bool turn, bool reverse, float angleOffset, std::int32_t easeType, bool isOnGround) {
    float saved = -1;
    if (turn) {
        // Must come before the facing call, which receives the node's own turn speed; read later,
        // it might no longer be the creature's original value.
        saved = creature.TurnSpeed();
        creature.FaceToXZWithOffset(target.x, target.z, turnSpeed, angleOffset, reverse);
    }
    creature.StartMoveTween(target, EaseOfCode(easeType), moveSpeed, isOnGround);
    return saved;
}

void FinishTweenMove(GameLogic::Creature& creature, float& savedTurnSpeed, bool reground, bool detectGround) {
    if (savedTurnSpeed >= 0) {
        creature.SetTurnSpeed(savedTurnSpeed);
        // Emptying the caller's variable makes a second call leave the turn speed alone.
        savedTurnSpeed = -1;
    }
    // Snapping comes before the grounding steps, so that they work on the creature's final
    // position rather than a point along the way.
    creature.EndMoveTween(true);
    if (reground) {
        creature.SetOnGround(true);
    }
    if (detectGround) {
        creature.DetectGround();
    }
}

void StartHop(GameLogic::Creature& creature, engine::Vector3 target, float moveSpeed, float turnSpeed,
              float jumpPower, std::int32_t jumpTimes, eDirectionMode mode, std::int32_t easeType,
              bool forceOnGround) {
    creature.StartJumpTween(target, jumpPower, jumpTimes, EaseOfCode(easeType), moveSpeed, forceOnGround);
    // The other two modes do nothing here: eNone leaves the facing alone, and eDIR acts only in
    // FinishHop.
    if (mode == eDirectionMode::eTargetPoint) {
        creature.FaceToXZ(target.x, target.z, turnSpeed);
    }
}

void FinishHop(GameLogic::Creature& creature, eDirectionMode mode) {
    if (mode == eDirectionMode::eDIR) {
        // The cast drops the fraction, so a wanted yaw of 89.7 becomes 89.
        creature.ChangeDir(static_cast<std::int32_t>(creature.TargetDir()), true);
    }
    creature.EndMoveTween(true);
}

void PlaceCreature(const CreatureHandle& creature, engine::Vector3 target, bool detectGround) {
    const engine::Handle<GameLogic::Creature> body = creature.Object();
    if (!body) {
        return;
    }
    body->StopMove(true, true);
    // Stopping the walk reports to the command, whose listeners may have recycled the creature.
    if (!creature.IsVaild()) {
        return;
    }
    // Only x and z of the target are used; its height is ignored.
    body->SetLocationXZ(target.x, target.z);
    if (detectGround) {
        body->DetectGround();
    }
}

}  // namespace ActionSystem
