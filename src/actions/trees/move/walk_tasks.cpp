/*
 * Walks creatures over the ground one frame's step at a time, without tweens. StartStep fixes the
 * target and MoveStep walks toward it; WalkTo adds turning, animation and the creature's current
 * speed. GetAStarPath publishes one waypoint after another in NextWayPoint for its child, while
 * WalkToClient follows the creature's path by itself and reports its legs to the server. Both
 * advance the path held by the creature. Speed callbacks capture the task, so they must be cleared
 * before it goes away.
 */
#include "actions/trees/move/walk_tasks.h"

#include <algorithm>

#include "control/move_control.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "entity/creature/creature.h"
#include "scene/helpers/nav_mesh_path_ex.h"

namespace TreeTasks {

REGISTER_TASK(MoveTo);
REGISTER_TASK(MoveToWithCheck);
REGISTER_TASK(WalkTo);
REGISTER_TASK(WalkToEntityForServer);
REGISTER_TASK(WalkToClient);
REGISTER_TASK(GetAStarPath);

using GameLogic::Creature;

namespace {

/// Squared metres on the ground: closer than a centimetre is there.
constexpr float kArrivedSquared = 1e-4f;

/// One frame's walk on the ground toward `target`, at the ground height of each point reached; true once
/// there, exactly on `target`.
bool StepToward(Creature& creature, engine::Vector3 target, engine::Vector2 target2D, float speed) {
    const engine::Vector3 position = creature.GetPosition3D();
    // Both points are flattened to height 0, so slopes cost no speed: at 3 metres a second a frame
    // of 0.1 seconds covers 0.3 metres on the map. The y of target2D holds the world z.
    const engine::Vector3 next = engine::MoveTowards({position.x, 0, position.z}, {target2D.x, 0, target2D.y},
                                                     speed * engine::Time::Delta());
    if (engine::SquaredLength(engine::Flattened(next) - target2D) < kArrivedSquared) {
        creature.ThisTransform().SetPosition(target);
        return true;
    }
    float height = 0;
    creature.DetectGround(next.x, next.z, height);
    creature.ThisTransform().SetPosition({next.x, height, next.z});
    return false;
}

/// The walk animation's rate at `speed`: 1 at the creature's default speed, and 1 when it has none.
float RateAt(const Creature& creature, float speed) {
    const float normal = creature.DefaultMoveSpeed();
    return normal > 0 ? speed / normal : 1.0f;
}

/// Between the bounds, the upper winning when they cross.
float Bounded(float value, float low, float high) {
    // Not std::clamp, which is undefined when low is above high; here bounds of 2 and 1 give 1.
    return std::min(std::max(value, low), high);
}

}  // namespace

void MoveTo::OnAwake() {
    CreatureTask::OnAwake();
    executionStatus = TaskStatus::Inactive;
}

void MoveTo::OnStart() {
    SetMoving(true);
    StartStep();
}

bool MoveTo::StartStep() {
    Creature* creature = RequireCreature();
    if (!creature) {
        return false;
    }
    // Read once here, so a TargetPoint that changes later has no effect until the next start.
    mTarget = TargetPoint.Get();
    // Height 0 stands for "on the ground there".
    if (mTarget.y == 0) {
        // GetAStarPath publishes its waypoints with height 0, which this turns into the ground
        // height.
        creature->DetectGround(mTarget.x, mTarget.z, mTarget.y);
    }
    mTarget2D = engine::Flattened(mTarget);
    return true;
}

TaskStatus MoveTo::OnUpdate() {
    return MoveStep();
}

TaskStatus MoveTo::MoveStep() {
    if (!OwnCreature()) {
        return TaskStatus::Failure;
    }
    return StepToward(*OwnCreature(), mTarget, mTarget2D, MoveSpeed) ? TaskStatus::Success
                                                                     : TaskStatus::Running;
}

void MoveTo::OnEnd() {
    SetMoving(false);
}

void MoveTo::OnBehaviorComplete() {
    SetMoving(false);
}

void MoveTo::SetMoving(bool moving) const {
    if (OwnCreature()) {
        OwnCreature()->SetIsMoving(moving);
    }
}

void MoveToWithCheck::OnStart() {
    // A task already marked Success neither reads IsMoving nor starts again; OnAwake puts the mark
    // back to Inactive.
    if (executionStatus == TaskStatus::Success) {
        return;
    }
    if (IsMoving.Get()) {
        MoveTo::OnStart();
    } else {
        executionStatus = TaskStatus::Success;
    }
}

TaskStatus MoveToWithCheck::OnUpdate() {
    return executionStatus == TaskStatus::Success ? TaskStatus::Success : MoveTo::OnUpdate();
}

WalkTo::~WalkTo() {
    StopListening();
}

void WalkTo::OnStart() {
    SetMoving(true);
    // The result is not needed: without a creature, MoveStep returns Failure on the update.
    WalkStart();
}

bool WalkTo::WalkStart() {
    if (!StartStep()) {
        return false;
    }
    Creature& creature = *OwnCreature();
    MoveSpeed = creature.MoveSpeed();
    if (TurnSpeed <= 0) {
        // Stored in the field, so a positive value found here is kept for later runs.
        TurnSpeed = creature.TurnSpeed();
    }
    const int walk = WalkanimationID.Get();
    // A negative ID leaves the animation alone. A walk already playing keeps its rate, and no
    // speed callback is set for it.
    if (walk >= 0 && walk != creature.CurrentAnimationID()) {
        Listen();
        AnimtorSpeed = Bounded(RateAt(creature, MoveSpeed), MinAnimtorSpeed, MaxAnimtorSpeed);
        creature.RunAnimator(walk, false, AnimtorSpeed);
    }
    if (OwnCreature()) {
        OwnCreature()->FaceToXZ(mTarget.x, mTarget.z, TurnSpeed);
    }
    return true;
}

TaskStatus WalkTo::OnUpdate() {
    if (OwnCreature()) {
        MoveSpeed = OwnCreature()->MoveSpeed();
    }
    return MoveStep();
}

void WalkTo::OnEnd() {
    MoveTo::OnEnd();
    StopListening();
}

void WalkTo::OnBehaviorComplete() {
    MoveTo::OnBehaviorComplete();
    StopListening();
}

void WalkTo::Listen() {
    // The callback captures this, so OnEnd, OnBehaviorComplete and the destructor each call
    // StopListening; otherwise the creature could call into a destroyed task.
    OwnCreature()->SetMoveSpeedChangeCallback([this](float speed) { OnMoveSpeedChange(speed); });
    m_listening = true;
}

void WalkTo::StopListening() {
    // Cleared only if this task set it, so that a callback set by another is left in place.
    if (m_listening && OwnCreature()) {
        OwnCreature()->SetMoveSpeedChangeCallback({});
    }
    m_listening = false;
}

void WalkTo::OnMoveSpeedChange(float speed) {
    if (OwnCreature()) {
        // Only the upper bound applies here: with a default speed of 4 and bounds of 0.5 and 2, a
        // speed of 1 gives 0.25, where WalkStart would give 0.5.
        AnimtorSpeed = std::min(RateAt(*OwnCreature(), speed), MaxAnimtorSpeed);
        OwnCreature()->SetAnimatorSpeed(AnimtorSpeed);
    }
}

void WalkToEntityForServer::OnStart() {
    if (!WalkStart() || !OwnCreature()) {
        return;
    }
    const GetAStarPath* path = referencedTask.As<GetAStarPath>();
    m_atLastNode = path && path->IsLastNode();
    GameState::MoveControl::Instance().Req_EntityWalkQueued(OwnCreature()->Handle(), 0, mTarget);
}

WalkToClient::~WalkToClient() {
    if (m_listening && OwnCreature()) {
        OwnCreature()->SetMoveSpeedChangeCallback({});
    }
}

void WalkToClient::OnAwake() {
    CreatureTask::OnAwake();
    if (!OwnCreature()) {
        return;
    }
    MoveSpeed = OwnCreature()->MoveSpeed();
    if (TurnSpeed <= 0) {
        TurnSpeed = OwnCreature()->TurnSpeed();
    }
    AnimtorSpeed = Bounded(RateAt(*OwnCreature(), MoveSpeed), MinAnimtorSpeed, MaxAnimtorSpeed);
    // Set once on awake, not for each run: OnEnd leaves it in place, and OnBehaviorComplete or the
    // destructor clears it.
    OwnCreature()->SetMoveSpeedChangeCallback([this](float speed) { OnMoveSpeedChange(speed); });
    m_listening = true;
}

void WalkToClient::OnStart() {
    // Assumed failed until a first waypoint is found, so each early return before that makes
    // OnUpdate fail. This includes an empty path, though NextNode returns Success for it.
    mHasError = true;
    if (!RequireCreature()) {
        return;
    }
    mAPath = OwnCreature()->mWaypath;
    if (NextNode(true) != TaskStatus::Running || !OwnCreature()) {
        return;
    }
    mHasError = false;
    OwnCreature()->SetIsMoving(true);
    if (WalkanimationID < 0) {
        return;
    }
    if (OwnCreature()->CurrentAnimationID() == WalkanimationID) {
        OwnCreature()->SetAnimatorSpeed(AnimtorSpeed);
    } else {
        OwnCreature()->RunAnimator(WalkanimationID, false, AnimtorSpeed);
    }
}

// Returns Running when there is a next waypoint, Success when the path is used up and Failure
// without a path. It uses OwnCreature() unchecked, so callers test it first.
TaskStatus WalkToClient::NextNode(bool first) {
    if (!mAPath) {
        return TaskStatus::Failure;
    }
    const SceneMap::APathNode* node = mAPath->MoveToNextNode();
    if (!node) {
        return TaskStatus::Success;
    }
    float height = 0;
    OwnCreature()->DetectGround(node->x, node->z, height);
    NextPos = {node->x, height, node->z};
    NextPos2D = engine::Flattened(NextPos);
    OwnCreature()->FaceToXZ(NextPos.x, NextPos.z, TurnSpeed);
    // The first leg is reported from the path's own start, later ones from where the creature
    // stands.
    Report(first ? mAPath->startPosition : OwnCreature()->GetPosition3D());
    return TaskStatus::Running;
}

void WalkToClient::Report(engine::Vector3 from) {
    LastSyncTime = engine::Time::Now();
    OwnCreature()->SendMoveToServer(from, NextPos, false);
}

TaskStatus WalkToClient::OnUpdate() {
    if (mHasError || !OwnCreature()) {
        return TaskStatus::Failure;
    }
    if (StepToward(*OwnCreature(), NextPos, NextPos2D, MoveSpeed)) {
        return NextNode(false);
    }
    // Report resets LastSyncTime, so the interval also counts from the report made at a waypoint.
    // With SyncTime 0.5 and a report at 10.0, the next goes out on the first walking frame past
    // 10.5; 0 or less turns this off.
    if (SyncTime > 0 && engine::Time::Now() - LastSyncTime > SyncTime) {
        Report(OwnCreature()->GetPosition3D());
    }
    return TaskStatus::Running;
}

void WalkToClient::OnEnd() {
    if (OwnCreature()) {
        OwnCreature()->SetIsMoving(false);
    }
}

void WalkToClient::OnBehaviorComplete() {
    OnEnd();
    if (m_listening && OwnCreature()) {
        OwnCreature()->SetMoveSpeedChangeCallback({});
    }
    m_listening = false;
}

void WalkToClient::OnMoveSpeedChange(float speed) {
    if (OwnCreature()) {
        AnimtorSpeed = std::min(RateAt(*OwnCreature(), speed), MaxAnimtorSpeed);
        OwnCreature()->SetAnimatorSpeed(AnimtorSpeed);
    }
}

void GetAStarPath::OnAwake() {
    _mCreature = GetNode().GetComponent<Creature>();
    if (!_mCreature) {
        engine::LogError("{0}: {1} has no creature", Info().name, GetNode().Name());
    }
}

void GetAStarPath::OnStart() {
    path = _mCreature ? _mCreature->mWaypath : nullptr;
    // Without a creature the path is null, and NextNode turns that into Failure.
    NextNode();
}

void GetAStarPath::NextNode() {
    if (!path) {
        executionStatus = TaskStatus::Failure;
        return;
    }
    const SceneMap::APathNode* node = path->MoveToNextNode();
    if (!node) {
        executionStatus = TaskStatus::Success;
        return;
    }
    NextWayPoint.Set({node->x, 0, node->z});
    executionStatus = TaskStatus::Running;
}

bool GetAStarPath::CanExecute() const {
    return executionStatus != TaskStatus::Failure && executionStatus != TaskStatus::Success;
}

void GetAStarPath::OnChildExecuted(int /*index*/, TaskStatus status) {
    // A child's Success ends only its leg: NextNode replaces it with Running, or with Success once
    // the path is used up, so a path with two nodes left runs the child twice. A Failure stays,
    // and CanExecute then returns false.
    executionStatus = status;
    if (status == TaskStatus::Success) {
        NextNode();
    }
}

bool GetAStarPath::IsLastNode() const {
    return path && path->IsLastNode();
}

}  // namespace TreeTasks
