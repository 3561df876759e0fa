/*
 * Tasks that move a creature or a plain node by tweens, hops, leaps and arcs. Most launch the
 * movement in OnStart and only poll it in OnUpdate; FlyTo, JumpToTarget and ProjectileTransform
 * drive it from OnUpdate. Creature tweens and hops are followed through the creature's IsMoving
 * state and closed in OnBehaviorComplete. DoMoveTween and MoveTween wait on a flag shared with the
 * tween's callback, so their start calls NewRun before anything else.
 */
#include "actions/trees/move/tween_tasks.h"

#include <glm/geometric.hpp>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/canvas/rect_transform.h"
#include "engine/math/rotation.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "entity/creature/creature.h"

namespace TreeTasks {

REGISTER_TASK(FlyTo);
REGISTER_TASK(JumpToTarget);
REGISTER_TASK(DoJumpTween);
REGISTER_TASK(DoMoveTweenCreature);
REGISTER_TASK(DoMoveTweenCreatureWithCheck);
REGISTER_TASK(DoMoveTweenCreatureWithRotation);
REGISTER_TASK(DoMoveTweenCreatureForward);
REGISTER_TASK(DoMoveTween);
REGISTER_TASK(MoveTween);
REGISTER_TASK(ProjectileTransform);

using GameLogic::Creature;

namespace {

/// How far above its target a flight ends, in metres.
constexpr float kFlightHeight = 1;
/// Within a centimetre of its goal a flight has arrived.
constexpr float kFlightArrivedSquared = 1e-4f;
/// Below this speed a flight does not move.
constexpr int kSlowestFlight = 1;

/// Ease codes are the tween library's own numbers.
engine::Ease EaseOfCode(std::int32_t code) {
    return static_cast<engine::Ease>(code);
}

// A creature that is missing or gone counts as finished, so tasks that want Failure for that test
// OwnCreature() first.
TaskStatus WhileMoving(const engine::Handle<Creature>& creature) {
    return creature && creature->IsMoving() ? TaskStatus::Running : TaskStatus::Success;
}

}  // namespace

void FlyTo::OnStart() {
    // Dropping the old handle makes OnUpdate start a new tween even when the goal is the same as
    // in the last run.
    m_flight = {};
    // Anything may fly; only a creature turns first.
    if (OwnCreature()) {
        const engine::Vector3 target = TargetPoint.Get();
        OwnCreature()->FaceToXZ(target.x, target.z, TurnSpeed.Get());
    }
}

TaskStatus FlyTo::OnUpdate() {
    engine::Transform& transform = GetNode().GetTransform();
    const engine::Vector3 target = TargetPoint.Get();
    const engine::Vector3 goal = target + engine::Vector3(0, kFlightHeight, 0);
    // An eased tween need not land exactly on its goal: close is there.
    if (engine::SquaredLength(transform.Position() - goal) <= kFlightArrivedSquared) {
        // Killed before the snap, or the tween could move the node off the goal again.
        engine::Tweens::Kill(&transform);
        transform.SetPosition(goal);
        return TaskStatus::Success;
    }
    const int speed = MoveSpeed.Get();
    // Tested before the division below, so a speed of 0 never becomes a divisor.
    if (speed < kSlowestFlight) {
        return TaskStatus::Running;
    }
    // One tween carries the whole flight; only a goal that moves starts it anew.
    if (!m_flight || goal != m_goal) {
        engine::Tweens::Kill(&transform);
        // Measured to the target itself, not to the goal above it: 10 metres at speed 5 gives 2
        // seconds. A later change of MoveSpeed alone does not alter a tween under way.
        const float duration = glm::distance(transform.Position(), target) / static_cast<float>(speed);
        m_flight = engine::Tweens::Move(transform, engine::Space::World, goal, duration)
                       .SetEase(EaseOfCode(EaseType));
        m_goal = goal;
    }
    return TaskStatus::Running;
}

void JumpToTarget::OnAwake() {
    CreatureTask::OnAwake();
    m_leap.ResetPoses();
}

ActionSystem::LeapSettings JumpToTarget::Settings() {
    // The settings refer to these poses, so they are kept in a member that outlives this call.
    // Each OnUpdate builds the settings anew, which lets a moving target reach a leap under way;
    // ForwardSpeed is passed only at the start.
    m_poses = PoseIDs.Get();
    return {.target = TargetPoint.Get(),
            .poses = m_poses,
            .randomPose = RandomPose.Get(),
            .switchTime = SwitchTime.Get(),
            .faceToTarget = FaceToTarget,
            .gravity = Gravity};
}

void JumpToTarget::OnStart() {
    if (Creature* creature = RequireCreature()) {
        m_leap.StartLeap(*creature, Settings(), ForwardSpeed.Get());
    }
}

TaskStatus JumpToTarget::OnUpdate() {
    if (!OwnCreature()) {
        return TaskStatus::Failure;
    }
    if (!m_leap.StepLeap(*OwnCreature(), Settings(), engine::Time::Delta())) {
        return TaskStatus::Running;
    }
    OwnCreature()->SetAnimationPose(0, true);
    return TaskStatus::Success;
}

void JumpToTarget::OnEnd() {
    if (OwnCreature()) {
        OwnCreature()->SetAnimationPose(0, true);
    }
}

void DoJumpTween::OnStart() {
    if (Creature* creature = RequireCreatureOf(InputGameObject)) {
        ActionSystem::StartHop(*creature, TargetPoint.Get(), MoveSpeed, TurnSpeed, JumpPower, JumpTimes,
                               DirectionMode, EaseType, ForceOnGround);
    }
}

TaskStatus DoJumpTween::OnUpdate() {
    // With no node chosen the tree's own node is used. A node without a creature gives Success
    // here, not Failure.
    const engine::Handle<engine::Node> chosen = InputGameObject.Get();
    return WhileMoving((chosen ? *chosen : GetNode()).GetComponent<Creature>());
}

void DoJumpTween::OnBehaviorComplete() {
    const engine::Handle<engine::Node> chosen = InputGameObject.Get();
    if (const auto creature = (chosen ? *chosen : GetNode()).GetComponent<Creature>()) {
        ActionSystem::FinishHop(*creature, DirectionMode);
    }
}

void DoMoveTweenCreature::StartMove() {
    Creature* creature = RequireCreature();
    if (!creature) {
        return;
    }
    const bool turn = FaceToTarget == Facing::eSrc || FaceToTarget == Facing::eDest;
    const float saved = ActionSystem::StartTweenMove(*creature, TargetPoint.Get(), MoveSpeed, TurnSpeed, turn,
                                                     false, AngleOffset, EaseType, true);
    // The earlier turn speed is kept only when the move turns the creature, for OnBehaviorComplete
    // to hand back.
    if (turn) {
        mSaveTurnSpeed = saved;
    }
}

TaskStatus DoMoveTweenCreature::OnUpdate() {
    return OwnCreature() ? WhileMoving(OwnCreature()) : TaskStatus::Failure;
}

void DoMoveTweenCreature::OnBehaviorComplete() {
    if (OwnCreature()) {
        ActionSystem::FinishTweenMove(*OwnCreature(), mSaveTurnSpeed, false, IsDetectGroud.Get());
    }
}

void DoMoveTweenCreatureWithCheck::OnStart() {
    // Read once per run: a change of IsMoving halfway neither starts nor stops the move.
    m_moving = IsMoving.Get();
    if (m_moving) {
        StartMove();
    }
}

TaskStatus DoMoveTweenCreatureWithCheck::OnUpdate() {
    return m_moving ? DoMoveTweenCreature::OnUpdate() : TaskStatus::Success;
}

void DoMoveTweenCreatureWithRotation::OnStart() {
    // The move starts first, so the turn below comes after any facing that StartMove asked for.
    // Direction 90 with TurnSpeed 180 turns gradually, with TurnSpeed -1 at once; direction -1
    // leaves the facing to the move.
    StartMove();
    const int direction = TargetDirection.Get();
    if (direction < 0 || !OwnCreature()) {
        return;
    }
    if (TurnSpeed < 0) {
        // At once, and as the creature's wanted facing too, or its own turning would take it back.
        OwnCreature()->ChangeDir(direction, true);
    } else {
        OwnCreature()->TurnTo(static_cast<float>(direction), TurnSpeed);
    }
}

void DoMoveTweenCreatureForward::OnStart() {
    if (Creature* creature = RequireCreature()) {
        // The goal is fixed from the facing at the start, so turning later does not bend the path.
        // From (0, 0, 0) facing (0, 0, 1), a DirectionPower of 3 gives (0, 0, 3).
        const engine::Vector3 target =
            creature->GetPosition3D() + creature->ThisTransform().Forward() * DirectionPower;
        creature->StartMoveTween(target, EaseOfCode(EaseType), MoveSpeed, true);
    }
}

TaskStatus DoMoveTweenCreatureForward::OnUpdate() {
    return OwnCreature() ? WhileMoving(OwnCreature()) : TaskStatus::Failure;
}

void DoMoveTweenCreatureForward::OnBehaviorComplete() {
    if (!OwnCreature()) {
        return;
    }
    OwnCreature()->EndMoveTween(true);
    if (DetectGroud) {
        OwnCreature()->DetectGround();
    }
}

engine::Action NodeTweenTask::NewRun() {
    // The last run's tween may still be going: it completes the flag it was given, not this one.
    m_complete = std::make_shared<bool>(false);
    return [complete = m_complete] { *complete = true; };
}

void DoMoveTween::OnStart() {
    const engine::Action done = NewRun();
    const float speed = MoveSpeed.Get();
    // Written as a negation so that a NaN speed ends here too. The node stays where it is and the
    // next OnUpdate returns Success.
    if (!(speed > 0)) {
        done();
        return;
    }
    engine::Transform& transform = GetNode().GetTransform();
    // An older tween on this transform would go on writing its position against the new one.
    engine::Tweens::Kill(&transform);
    const engine::Vector3 target = TargetPoint.Get();
    engine::Tweens::Move(transform, engine::Space::World, target,
                         glm::distance(transform.Position(), target) / speed)
        .SetEase(EaseOfCode(EaseType))
        .OnComplete(done);
}

void MoveTween::OnStart() {
    const engine::Action done = NewRun();
    const engine::Handle<engine::RectTransform> rect = GetNode().GetComponent<engine::RectTransform>();
    m_failed = !rect;
    if (m_failed) {
        engine::LogError("{0}: {1} is no UI rectangle", Info().name, GetNode().Name());
        return;
    }
    engine::Tweens::Kill(rect);
    engine::Tweens::Move(*rect, engine::Space::Local, TargetPoint.Get(), Duration.Get())
        .SetDelay(Delay.Get())
        .SetEase(EaseOfCode(EaseType))
        .OnComplete(done);
}

TaskStatus MoveTween::OnUpdate() {
    // Checked first because no tween was started then, and the flag would not be set by a
    // callback.
    return m_failed ? TaskStatus::Failure : NodeTweenTask::OnUpdate();
}

void ProjectileTransform::OnStart() {
    // Direction is not normalised, so its length multiplies Power. With Direction (0, 0, 1), Angle
    // 45 and Power 10 the launch velocity is about (0, 7.07, 7.07).
    const engine::Vector3 direction = Direction.Get();
    // Straight up or down there is no plane to tilt in, and no axis: it flies as aimed.
    m_launch = engine::AngleAxis(Angle, glm::cross(direction, engine::kUp)) * direction * Power;
    m_fall = engine::Vector3(0);
    // Each throw falls from rest, not at the speed the last one ended with.
    m_elapsed = 0;
}

TaskStatus ProjectileTransform::OnUpdate() {
    constexpr float kStep = engine::Time::kFixedDelta;
    // Each update advances one fixed step, however much time has really passed, so the points
    // along the arc do not depend on the frame rate.
    m_elapsed += kStep;
    m_fall.y = Gravity * m_elapsed;
    engine::Transform& transform = GetNode().GetTransform();
    transform.SetPosition(transform.Position() + m_launch * kStep + m_fall * kStep);
    // Tested after the move, so on Success the node is left below 0, not put back on it. Exactly 0
    // still counts as flying.
    return transform.Position().y < 0 ? TaskStatus::Success : TaskStatus::Running;
}

}  // namespace TreeTasks
