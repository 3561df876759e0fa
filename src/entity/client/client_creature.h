#pragma once

#include <cstdint>

#include "engine/base/handle.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace ActorSystem {
class Actor;
}

namespace engine {
class Transform;
}

namespace SceneMap {
class NavMeshPathEx;
}

namespace GameLogic {

class CreatureBase;
class ShadowNode;

/// A light model that walks after a creature on the navigation mesh: it re-plans every 0.3 s while it
/// follows, hurries when left behind, slows down close by and stops within its stop distance. Distances are
/// on the ground plane, in metres. The entity manager keeps the followers of each creature.
class ClientCreature : public engine::Component {
public:
    enum class FollowState : std::int32_t { Idle = 0, Following = 1 };

    static void Describe(engine::Type<ClientCreature>& type);

    /// A new object named "ClientCreature" at the target's position, beside it under the target's parent.
    /// Stops within 0.8 radius of the target and hurries beyond 1.25 radius.
    static engine::Handle<ClientCreature> Create(int modelID, CreatureBase& target, float speed, float radius,
                                                 bool follow);

    /// Loads the body at once, and sizes the blob shadow to it.
    void ChangeModel(int modelID);
    /// A new speed plans the way to the target again.
    void SetSpeed(float speed);
    /// On: the state is checked at once. Off: the follower stops.
    void EnableFollow(bool follow);
    /// Plans the way to `end`. Without a complete path it is placed at once at a reachable point toward it.
    void MoveToPosition(engine::Vector3 end);
    /// One frame of the waypoint move.
    void DoMove();
    void Mount(int id);
    void UnMount();
    void DestroySelf();

    int ModelID() const { return _modelID; }
    float Speed() const { return _speed; }
    float UsedSpeed() const { return _useSpeed; }
    bool IsFollowing() const { return _follow; }
    FollowState State() const { return _followState; }
    bool IsMoving() const { return _startMove; }
    engine::Handle<ShadowNode> Shadow() const { return mShadowNode; }

protected:
    void DidWake() override;
    void FrameStep() override;
    /// The blob shadow goes back to its pool: it lies outside this object and would follow nothing.
    void WillDestroy() override;

private:
    void Init(int modelID, CreatureBase& target, float speed, float radius, bool follow);
    void CheckState(bool checkNow);
    void StopMove();
    void FaceTo(float x, float z);
    void SetShadow(int modelID);
    /// The path's next corner becomes the waypoint; false when the path is used up.
    bool NextWaypoint();
    float DistanceToTarget() const;

    engine::Handle<ActorSystem::Actor> _actor;
    int _modelID = 0;
    engine::Handle<ShadowNode> mShadowNode;
    float mShadowScale = 1;
    float _speed = 3;
    engine::Handle<CreatureBase> _target;
    engine::Handle<engine::Transform> _targetTrans;
    bool _startMove = false;
    /// Ground-plane x and z.
    engine::Vector2 _starPosition{0, 0};
    engine::Vector2 _targetPosition{0, 0};
    bool _follow = false;
    float _deltaDetectTime = 0.3f;
    float _timePass = 0;
    float _useSpeed = 3;
    float _distance = 2;
    float _minDistance = 2.4f;
    float _maxDistance = 2.5f;
    FollowState _followState = FollowState::Idle;
    engine::Shared<SceneMap::NavMeshPathEx> mPath;
};

}  // namespace GameLogic
