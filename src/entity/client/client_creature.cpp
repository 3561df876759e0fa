/*
 * Walks a model after a target creature. While following is on, each frame runs CheckState, which
 * measures the ground distance, switches between Idle and Following, plans the way anew when its
 * clock runs out, and picks the speed. MoveToPosition fills mPath, NextWaypoint takes its corners
 * one at a time into _targetPosition, and DoMove steps toward that point while _startMove is set.
 * DidWake must have made mPath before a way is planned.
 */
#include "entity/client/client_creature.h"

#include <cmath>
#include <span>

#include "actor/model/actor.h"
#include "actor/model/actor_model_builder.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "engine/tween/tweens.h"
#include "entity/creature/creature_base.h"
#include "entity/creature/shadow_node.h"
#include "entity/decorations/entity_static_prefabs.h"
#include "scene/grid/grid_map.h"
#include "scene/helpers/map_helper.h"
#include "scene/helpers/nav_mesh_path_ex.h"
#include "script/facades/option_interface.h"

namespace GameLogic {

namespace {

constexpr float kStopDistanceRatio = 0.8f;
constexpr float kHurryDistanceRatio = 1.25f;
constexpr float kSlowSpeedFactor = 0.85f;
constexpr float kHurrySpeedFactor = 1.55f;
/// A waypoint nearer than this is reached.
constexpr float kArrivedSqr = 0.0001f;
constexpr float kRadiansToDegrees = 57.29578f;
/// The element of a body's bounds that holds its radius.
constexpr std::size_t kBoundsRadius = 3;
constexpr int kShadowTemplate = 0;
constexpr int kWalkState = 1;
constexpr int kIdleState = 0;

// The result's y holds the world z, and so does the y of _targetPosition.
engine::Vector2 Ground(engine::Vector3 position) {
    return {position.x, position.z};
}

}  // namespace

REGISTER_CLASS(ClientCreature, engine::Component);

void ClientCreature::Describe(engine::Type<ClientCreature>& type) {
    type.Field("_speed", &ClientCreature::_speed)
        .Field("_deltaDetectTime", &ClientCreature::_deltaDetectTime);
}

void ClientCreature::DidWake() {
    mPath = engine::MakeShared<SceneMap::NavMeshPathEx>();
}

engine::Handle<ClientCreature> ClientCreature::Create(int modelID, CreatureBase& target, float speed,
                                                      float radius, bool follow) {
    const engine::Handle<ClientCreature> follower =
        engine::Node::Create("ClientCreature")->AddComponent<ClientCreature>();
    follower->Init(modelID, target, speed, radius, follow);
    return follower;
}

// Plans no way: the state begins as Idle, and with `follow` on, CheckState leaves it once the
// target is farther off than `radius`.
void ClientCreature::Init(int modelID, CreatureBase& target, float speed, float radius, bool follow) {
    _modelID = modelID;
    _target = &target;
    _targetTrans = &target.GetTransform();
    _follow = follow;
    _speed = speed;
    _useSpeed = speed;
    _distance = kStopDistanceRatio * radius;
    _minDistance = radius;
    _maxDistance = kHurryDistanceRatio * radius;
    engine::Transform& transform = GetTransform();
    transform.SetPosition(target.GetTransform().Position());
    transform.SetParent(target.GetTransform().Parent(), engine::Placement::KeepLocal);
    _actor = GetNode().GetOrAddComponent<ActorSystem::Actor>();
    // The body shows when it is loaded; nothing waits for it.
    _actor->SetBodyLoadCallback({}, {});
    ChangeModel(modelID);
}

void ClientCreature::ChangeModel(int modelID) {
    _modelID = modelID;
    if (_actor) {
        _actor->LoadMainAsset(modelID, false);
    }
    SetShadow(modelID);
}

// A missing or short config leaves the earlier shadow and scale as they were. The node is made
// once and then just rescaled; if it could not be made, the next model change tries again.
void ClientCreature::SetShadow(int modelID) {
    const ConfigData::charModelInfo* config = ActorSystem::ActorModelBuilder::GetBodyConfig(modelID);
    if (!config) {
        engine::LogError("unable to find body config {0}", modelID);
        return;
    }
    const std::span<const float> bounds = config->GetBounds();
    if (bounds.size() <= kBoundsRadius) {
        engine::LogError("unable to find body Bounds config {0}", modelID);
        return;
    }
    mShadowScale = OptionInterface::GetShadowScale(bounds[kBoundsRadius]);
    if (!mShadowNode) {
        const engine::Handle<Framework::EntityStaticPrefabs> templates =
            Framework::EntityStaticPrefabs::Instance();
        mShadowNode = templates ? templates->CreateShadowNode(kShadowTemplate) : nullptr;
        if (!mShadowNode) {
            return;
        }
        mShadowNode->SetupRoot(GetTransform());
    }
    mShadowNode->GetTransform().SetLocalScale({mShadowScale, mShadowScale, mShadowScale});
}

void ClientCreature::SetSpeed(float speed) {
    if (speed == _speed) {
        return;
    }
    _speed = speed;
    if (_targetTrans) {
        MoveToPosition(_targetTrans->Position());
    }
}

// StopMove leaves the follow state alone, so switching on again while it is Following plans at
// once. From Idle the forced check can do no more than change the state.
void ClientCreature::EnableFollow(bool follow) {
    _follow = follow;
    if (follow) {
        CheckState(true);
    } else {
        StopMove();
    }
}

void ClientCreature::FrameStep() {
    if (_follow) {
        CheckState(false);
    }
}

float ClientCreature::DistanceToTarget() const {
    const engine::Vector2 here = Ground(GetTransform().Position());
    const engine::Vector2 there = Ground(_targetTrans->Position());
    return std::hypot(there.x - here.x, there.y - here.y);
}

void ClientCreature::CheckState(bool checkNow) {
    if (!_targetTrans) {
        return;
    }
    // Measured before the move, so this frame's speed and the stop test both use the distance from
    // before the step.
    const float d = DistanceToTarget();
    if (_followState == FollowState::Idle) {
        // The re-plan clock stood still while idle: the way is planned once it runs out.
        if (d > _minDistance) {
            _followState = FollowState::Following;
        }
        return;
    }
    _timePass += engine::Time::Delta();
    if (_timePass > _deltaDetectTime || checkNow) {
        _timePass = 0;
        MoveToPosition(_targetTrans->Position());
    }
    // Chosen before DoMove, which uses it in the same frame. With a radius of 2 and a speed of 3,
    // it walks at 2.55 when 1.9 away, at 3 when 2.2 away and at 4.65 when 2.6 away.
    _useSpeed = d < _minDistance   ? _speed * kSlowSpeedFactor
                : d > _maxDistance ? _speed * kHurrySpeedFactor
                                   : _speed;
    if (_startMove) {
        DoMove();
    }
    if (d < _distance) {
        StopMove();
        _followState = FollowState::Idle;
    }
}

void ClientCreature::MoveToPosition(engine::Vector3 end) {
    // A tween still running on the transform would write over the walk. Clearing _startMove also
    // keeps a failed plan from walking on along the old way.
    engine::Tweens::Kill(&GetTransform());
    _startMove = false;
    const engine::Vector3 here = GetTransform().Position();
    Helpers::MapHelper::FindPath(here, end, *mPath);
    if (mPath->Status() != engine::NavMeshPathStatus::Complete) {
        // No way to walk: the follower jumps to the nearest point on the way that the ground allows.
        const engine::Vector3 direction = engine::Normalized(end - here);
        engine::Vector3 reachable = end;
        // The length passed equals the stop distance, 1.6 for a radius of 2. If no point is found,
        // `end` itself is used, whatever the call left in `reachable`.
        if (!Helpers::MapHelper::GridPathOnDirection(end, direction, _minDistance * kStopDistanceRatio,
                                                     reachable)) {
            reachable = end;
        }
        GetTransform().SetPosition(reachable);
        FaceTo(_targetPosition.x, _targetPosition.y);
        StopMove();
        return;
    }
    if (!NextWaypoint()) {
        return;
    }
    _starPosition = Ground(here);
    if (_actor) {
        _actor->RunAnimator(kWalkState, false, 1);
    }
    FaceTo(_targetPosition.x, _targetPosition.y);
    _startMove = true;
}

bool ClientCreature::NextWaypoint() {
    engine::Vector3 corner;
    // MoveToNextNode answers true when no corner is left, the reverse of this method's own result.
    // The old waypoint then stays in place.
    if (mPath->MoveToNextNode(corner)) {
        return false;
    }
    _targetPosition = Ground(corner);
    return true;
}

void ClientCreature::DoMove() {
    engine::Transform& transform = GetTransform();
    const engine::Vector3 position = transform.Position();
    const float step = _useSpeed * engine::Time::Delta();
    // Both points are put at height 0, so the step is a ground distance and slopes do not slow the
    // walk: speed 3 over 0.02 s covers 0.06.
    const engine::Vector3 toward =
        engine::MoveTowards({position.x, 0, position.z}, {_targetPosition.x, 0, _targetPosition.y}, step);
    float height = position.y;
    // Without ground here the follower stays put for this frame, and as _startMove is still set,
    // it tries again in the next.
    if (!AStarPathFinder::GridMap::Instance().DetectGround(position.x, position.z, height)) {
        return;
    }
    const float dx = _targetPosition.x - toward.x;
    const float dz = _targetPosition.y - toward.z;
    if (dx * dx + dz * dz >= kArrivedSqr) {
        transform.SetPosition({toward.x, height, toward.z});
        return;
    }
    // Within 0.01 of the waypoint it snaps onto it, so small errors do not build up from corner to
    // corner. What is left of the step is not carried over.
    transform.SetPosition({_targetPosition.x, height, _targetPosition.y});
    if (NextWaypoint()) {
        FaceTo(_targetPosition.x, _targetPosition.y);
    } else {
        // The state stays Following here, so the next plan can set it walking again.
        StopMove();
    }
}

void ClientCreature::StopMove() {
    _startMove = false;
    if (_actor) {
        _actor->RunAnimator(kIdleState, false, 1);
    }
}

void ClientCreature::FaceTo(float x, float z) {
    const engine::Vector3 here = GetTransform().Position();
    // With x as the first argument the angle counts from the z axis: a point straight along +z
    // gives 0, one along +x gives 90.
    const float yaw = std::atan2(x - here.x, z - here.z) * kRadiansToDegrees;
    GetTransform().SetLocalEulerAngles({0, yaw, 0});
}

void ClientCreature::Mount(int id) {
    if (_actor) {
        _actor->Mount(id, false);
    }
}

void ClientCreature::UnMount() {
    if (_actor) {
        _actor->UnMount(false);
    }
}

void ClientCreature::DestroySelf() {
    // Destroys the whole node, not just this component.
    engine::Destroy(&GetNode());
}

void ClientCreature::WillDestroy() {
    if (mShadowNode) {
        mShadowNode->Despawn();
    }
    mShadowNode = nullptr;
}

}  // namespace GameLogic
