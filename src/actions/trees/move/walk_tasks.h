#pragma once

#include <cstdint>

#include "actions/trees/fx/creature_task.h"
#include "engine/math/vector.h"

// The tasks that walk a creature frame by frame: in a straight line, or along its grid path, with or
// without telling the server.

namespace SceneMap {
class APath;
}

namespace TreeTasks {

using engine::TaskStatus;
using engine::TaskType;
using engine::Var;
using NodeVar = Var<engine::Handle<engine::Node>>;

/// Walks the creature in a straight line to `TargetPoint` at `MoveSpeed` metres a second, following the
/// ground; a target at height exactly 0 means the ground there. It marks the creature as moving while it
/// runs.
class MoveTo : public CreatureTask {
public:
    static void Describe(TaskType<MoveTo>& type) { DescribeMoveTo(type); }

    template <class T>
    static void DescribeMoveTo(TaskType<T>& type) {
        type.Field("MoveSpeed", &T::MoveSpeed)
            .Field("SetTargetPointWhenEnds", &T::SetTargetPointWhenEnds)
            .Field("TargetPoint", &T::TargetPoint);
    }

    void OnAwake() override;
    void OnStart() override;
    TaskStatus OnUpdate() override;
    void OnEnd() override;
    void OnBehaviorComplete() override;

    /// Metres a second.
    float MoveSpeed = 1;
    /// Carried; nothing reads it.
    bool SetTargetPointWhenEnds = true;
    Var<engine::Vector3> TargetPoint;

protected:
    /// Takes the target; false without a creature.
    bool StartStep();
    /// One frame's walk toward the target.
    TaskStatus MoveStep();
    void SetMoving(bool moving) const;

    TaskStatus executionStatus = TaskStatus::Inactive;
    engine::Vector3 mTarget{0};
    engine::Vector2 mTarget2D{0};
};

/// A MoveTo that does not walk when `IsMoving` is false at its start. That answer is kept until the tree
/// starts afresh: every later run in it succeeds at once.
class MoveToWithCheck final : public MoveTo {
public:
    static void Describe(TaskType<MoveToWithCheck>& type) {
        DescribeMoveTo(type);
        type.Field("IsMoving", &MoveToWithCheck::IsMoving);
    }

    void OnStart() override;
    TaskStatus OnUpdate() override;

    Var<bool> IsMoving{true};
};

/// A MoveTo at the creature's own speed, turning toward the target and playing a walk animation at a rate
/// that follows the creature's speed.
class WalkTo : public MoveTo {
public:
    static void Describe(TaskType<WalkTo>& type) { DescribeWalkTo(type); }

    template <class T>
    static void DescribeWalkTo(TaskType<T>& type) {
        DescribeMoveTo(type);
        type.Field("WalkanimationID", &T::WalkanimationID)
            .Field("TurnSpeed", &T::TurnSpeed)
            .Field("MinAnimtorSpeed", &T::MinAnimtorSpeed)
            .Field("MaxAnimtorSpeed", &T::MaxAnimtorSpeed)
            .Field("AnimtorSpeed", &T::AnimtorSpeed);
    }

    ~WalkTo() override;

    void OnStart() override;
    TaskStatus OnUpdate() override;
    void OnEnd() override;
    void OnBehaviorComplete() override;

    /// Negative for none.
    Var<int> WalkanimationID;
    /// Degrees a second; 0 or less takes the creature's.
    float TurnSpeed = 0;
    float MinAnimtorSpeed = 0.01f;
    float MaxAnimtorSpeed = 2;
    float AnimtorSpeed = 1;

protected:
    /// Everything of the start but marking the creature as moving; false without a creature.
    bool WalkStart();

private:
    void Listen();
    void StopListening();
    void OnMoveSpeedChange(float speed);

    bool m_listening = false;
};

class GetAStarPath;

/// A WalkTo that first asks the server to queue the walk to its target, at every start.
class WalkToEntityForServer final : public WalkTo {
public:
    static void Describe(TaskType<WalkToEntityForServer>& type) {
        DescribeWalkTo(type);
        type.Field("referencedTask", &WalkToEntityForServer::referencedTask)
            .Field("SyncLatency", &WalkToEntityForServer::SyncLatency);
    }

    void OnStart() override;

    /// A GetAStarPath of the same tree.
    engine::TaskRef referencedTask;
    /// Carried; nothing reads it.
    float SyncLatency = 0.1f;

private:
    /// Noted at each start; nothing reads it.
    bool m_atLastNode = false;
};

/// Walks the creature along its grid path node by node, reporting each leg to the server, and again every
/// `SyncTime` seconds within a leg when that is above 0. Only the main player and its pet report.
class WalkToClient final : public CreatureTask {
public:
    static void Describe(TaskType<WalkToClient>& type) {
        type.Field("SyncTime", &WalkToClient::SyncTime)
            .Field("MoveSpeed", &WalkToClient::MoveSpeed)
            .Field("TurnSpeed", &WalkToClient::TurnSpeed)
            .Field("WalkanimationID", &WalkToClient::WalkanimationID)
            .Field("MinAnimtorSpeed", &WalkToClient::MinAnimtorSpeed)
            .Field("MaxAnimtorSpeed", &WalkToClient::MaxAnimtorSpeed)
            .Field("AnimtorSpeed", &WalkToClient::AnimtorSpeed);
    }

    ~WalkToClient() override;

    void OnAwake() override;
    void OnStart() override;
    TaskStatus OnUpdate() override;
    void OnEnd() override;
    void OnBehaviorComplete() override;

    /// Seconds of scaled time.
    float SyncTime = 0.2f;
    float MoveSpeed = 0;
    float TurnSpeed = 0;
    int WalkanimationID = 1;
    float MinAnimtorSpeed = 0.01f;
    float MaxAnimtorSpeed = 2;
    float AnimtorSpeed = 1;

private:
    TaskStatus NextNode(bool first);
    void Report(engine::Vector3 from);
    void OnMoveSpeedChange(float speed);

    float LastSyncTime = 0;
    engine::Shared<SceneMap::APath> mAPath;
    bool mHasError = false;
    engine::Vector3 NextPos{0};
    engine::Vector2 NextPos2D{0};
    bool m_listening = false;
};

/// Runs its child once for each node of the creature's grid path, with `NextWayPoint` on that node, as long
/// as the child succeeds.
class GetAStarPath final : public engine::DecoratorTask {
public:
    static void Describe(TaskType<GetAStarPath>& type) {
        type.Field("NextWayPoint", &GetAStarPath::NextWayPoint)
            .Field("TargetWayPoint", &GetAStarPath::TargetWayPoint)
            .Field("IsDirectional", &GetAStarPath::IsDirectional);
    }

    void OnAwake() override;
    void OnStart() override;
    void OnEnd() override { executionStatus = TaskStatus::Inactive; }
    bool CanExecute() const override;
    void OnChildExecuted(int index, TaskStatus status) override;

    /// Whether the path stands at its last node; false without one.
    bool IsLastNode() const;

    Var<engine::Vector3> NextWayPoint;
    /// Shown while debugging only.
    Var<engine::Vector3> TargetWayPoint;
    /// Carried; nothing reads it.
    Var<bool> IsDirectional;

private:
    void NextNode();

    engine::Handle<GameLogic::Creature> _mCreature;
    engine::Shared<SceneMap::APath> path;
    TaskStatus executionStatus = TaskStatus::Inactive;
};

}  // namespace TreeTasks
