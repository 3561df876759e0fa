/*
 * Turns, places, stops and re-parents creatures and objects, and sends effects along a straight
 * line. Most tasks act once and report the result at the next update; LockToTargetDir and
 * FaceToLockTarget keep running, the one until its turn is done, the other while there is a
 * target. ChangeParent and MoveEffectByDirection do their work in OnStart and keep the outcome in
 * `m_failed` for OnUpdate.
 */
#include "actions/trees/move/placement_tasks.h"

#include "actions/nodes/move/move_tween_actions.h"
#include "effects/effect_object.h"
#include "effects/movement/effect_move_2points_direction.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/math/rotation.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "entity/creature/creature.h"

namespace TreeTasks {

REGISTER_TASK(AddFlowForce);
REGISTER_TASK(OnTrain);
REGISTER_TASK(LockToTargetDir);
REGISTER_TASK(FaceToLockTarget);
REGISTER_TASK(ChangeDir);
REGISTER_TASK(SetCreaturePosition);
REGISTER_TASK(StopMove);
REGISTER_TASK(ChangeParent);
REGISTER_TASK(MoveEffectByDirection);

using GameLogic::Creature;

namespace {

/// The share of the way to its target that a creature turns in a second, as it keeps facing it.
constexpr float kFaceTargetRate = 6;

}  // namespace

// The weak pointer is cleared first, so without a creature OnUpdate fails instead of turning the
// one from an earlier run. The animation settings are copied at each start; changing them during a
// turn has no effect until the next.
void LockToTargetDir::OnStart() {
    m_life = {};
    if (const Creature* creature = RequireCreature()) {
        m_life = creature->ThisWeakPtr();
    }
    m_turn.TurnLeftAnim = TurnLeftAnim;
    m_turn.TurnRightAnim = TurnRightAnim;
    m_turn.IdleAnim = IdleAnim;
    m_turn.TurnOnceAnimAngle = TurnOnceAnimAngle;
    m_turn.TurnTwiceAnimAngle = TurnTwiceAnimAngle;
    m_turn.Start(m_life);
}

TaskStatus LockToTargetDir::OnUpdate() {
    if (!m_life.IsVaild()) {
        return TaskStatus::Failure;
    }
    return m_turn.Update(m_life) ? TaskStatus::Success : TaskStatus::Running;
}

TaskStatus FaceToLockTarget::OnUpdate() {
    if (!OwnCreature()) {
        return TaskStatus::Failure;
    }
    // Read anew each update, so the creature follows a change of target.
    const Creature* target = OwnCreature()->CurrentTarget();
    if (!target) {
        return IsLostTargetSuccess ? TaskStatus::Success : TaskStatus::Failure;
    }
    engine::Transform& transform = OwnCreature()->ThisTransform();
    const engine::Quaternion look = engine::LookRotation(target->GetPosition3D() - transform.Position());
    // Turns by a share of the angle still left, so the turn slows as it closes in: at 0.02 seconds
    // a frame the share is 0.12, and 50 degrees become 44.
    transform.SetRotation(engine::Slerp(transform.Rotation(), look, engine::Time::Delta() * kFaceTargetRate));
    // The creature's own turning would take it back to the facing it wanted before.
    OwnCreature()->SetTargetDir(OwnCreature()->Dir());
    return TaskStatus::Running;
}

TaskStatus ChangeDir::OnUpdate() {
    const int dir = Dir.Get();
    // Tested before the creature is looked up, so an ignored negative yaw succeeds even where
    // there is no creature.
    if (IgnoreMinus && dir < 0) {
        return TaskStatus::Success;
    }
    Creature* creature = RequireCreatureOf(InputGameObject);
    if (!creature) {
        return TaskStatus::Failure;
    }
    creature->ChangeDir(dir, Now);
    return TaskStatus::Success;
}

void SetCreaturePosition::OnStart() {
    if (const Creature* creature = RequireCreature()) {
        ActionSystem::PlaceCreature(creature->ThisWeakPtr(), TargetPoint.Get(), IsDetectGroud.Get());
    }
}

void StopMove::OnStart() {
    const engine::Handle<engine::Node> chosen = InputGameObject.Get();
    // An empty `InputGameObject` means the task's own node.
    if (const auto creature = (chosen ? *chosen : GetNode()).GetComponent<Creature>()) {
        creature->StopMove(RestoreIdle, StopTween);
    }
}

void StopMove::OnReset() {
    RestoreIdle = false;
    StopTween = true;
}

void ChangeParent::OnStart() {
    const engine::Handle<engine::Node> child = go.Get();
    const engine::Handle<engine::Node> new_parent = parent.Get();
    m_failed = !child || !new_parent;
    // The child is checked first because the second message needs its name. With both missing,
    // only the child is reported.
    if (!child) {
        engine::LogError("{0}: there is no node to move", Info().name);
    } else if (!new_parent) {
        engine::LogError("{0}: there is no parent to hang {1} under", Info().name, child->Name());
    }
    if (m_failed) {
        return;
    }
    child->GetTransform().SetParent(&new_parent->GetTransform());
}

void MoveEffectByDirection::OnStart() {
    const engine::Handle<GameEffects::EffectObjectBase> target = EffectPtr.Get().Object();
    // Two things can fail here: the effect no longer exists, or it exists but is not an
    // EffectObject, the type that takes movements. Each gets its own message, and both fail the
    // task.
    const engine::Handle<GameEffects::EffectObject> effect = target.As<GameEffects::EffectObject>();
    m_failed = !effect;
    if (!target) {
        engine::LogError("{0}: the effect to move is gone", Info().name);
    } else if (!effect) {
        engine::LogError("{0}: {1} has no movements", Info().name, target->GetNode().Name());
    }
    if (m_failed) {
        return;
    }
    using GameEffects::EffectMove2PointsDirection;
    const auto move = effect
                          ->AddAttachMovement(GameEffects::EffectMoveType::eEffectMove2PointsDirection,
                                              &GameEffects::EffectMoveBase::Make<EffectMove2PointsDirection>)
                          .As<EffectMove2PointsDirection>();
    const engine::Transform& transform = effect->GetTransform();
    move->SetupAction(transform.Position(), transform.Forward(), Distance, StartSpeed, EndSpeed, EaseFunc);
    // The callback is set before Run, so the move has it from its first step. With
    // `RemoveWhenArrive` arrival goes to the effect's own timeout handler; otherwise the empty
    // callback leaves the effect where it stopped.
    if (RemoveWhenArrive) {
        move->SetOnTimeout({target, &GameEffects::EffectObjectBase::OnMoveTimeout});
    } else {
        move->SetOnTimeout([](engine::Vector3) {});
    }
    // The task does not wait for the arrival: OnUpdate succeeds at once while the effect is still
    // on its way.
    move->Run();
}

}  // namespace TreeTasks
