/*
 * Gives an entity in the scene its common base: placement, ground height, facing, distances, camp
 * checks, selection, timers, and a life that can end in a pool or in destruction. Most placement
 * code goes through ThisTransform, which is the node's own transform until SetThisTransform puts
 * another in its place. Changes to position, collision flag or radius are passed to the entity
 * registry by ProbeChanged, and changes that the late step must see wake that pass. Recycling and
 * real destruction both run OnDestroy, while OnRespawn resets the flags that would otherwise carry
 * over into the next life. InitProperty, InitCampOfType and IsAttackable read attribute records,
 * so these must be set before the calls.
 */
#include "entity/objects/scene_object.h"

#include <cmath>

#include "actor/model/actor.h"
#include "creatures/drops/drop_object_collector.h"
#include "effects/effect_object.h"
#include "engine/base/error.h"
#include "engine/behavior/behavior_tree.h"
#include "engine/math/rotation.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_registry.h"
#include "net/attributes/entity_attr.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "resources/keyed_pools/entity_pool.h"
#include "scene/grid/grid_map.h"
#include "scene/loading/scene_default.h"

namespace GameLogic {

using ConfigData::EntityDefines;

namespace {

engine::Handle<PoolSystem::IPoolableComponent> PoolHandleOf(SceneObject& entity) {
    return engine::Handle<PoolSystem::IPoolableComponent>(&entity);
}

}  // namespace

REGISTER_CLASS(SceneObject, engine::Component);

// Each string is the name that a field is registered under, separate from the C++ member, so
// renaming a member does not rename the registered field.
void SceneObject::Describe(engine::Type<SceneObject>& type) {
    type.Field("mHitMassRaduis", &SceneObject::mHitMassRaduis)
        .Field("mIsOnGround", &SceneObject::mIsOnGround)
        .Field("mRadiusForSkillCollision", &SceneObject::mRadiusForSkillCollision)
        .Field("mShadowType", &SceneObject::mShadowType)
        .Field("mShadowScale", &SceneObject::mShadowScale)
        .Field("mHUDPrefabIndex", &SceneObject::mHUDPrefabIndex)
        .Field("mEntityNameColor", &SceneObject::mEntityNameColor)
        .Field("GroundEffectScale", &SceneObject::GroundEffectScale)
        .Field("SelectEffectScale", &SceneObject::SelectEffectScale)
        .Field("IsHighlightable", &SceneObject::IsHighlightable);
}

SceneObject::SceneObject() = default;

SceneObject::~SceneObject() = default;

void SceneObject::SetObjActive(bool active) {
    GetNode().SetActive(active);
}

bool SceneObject::IsObjActive() {
    return GetNode().ActiveSelf();
}

// Takes the same path as DeleteSelf, so a pooled object goes back to its pool here and its node is
// not destroyed.
void SceneObject::DestroyObj() {
    DeleteSelf();
}

void SceneObject::DidWake() {
    CacheTransform();
}

// Runs on waking and on every respawn. It drops a transform given by SetThisTransform and takes
// the local scale of that moment as the base scale, so a scale left over from an earlier life
// would become the new base.
void SceneObject::CacheTransform() {
    mThisTransform = &GetTransform();
    mForeignTransform = {};
    BaseLocalScale = GetTransform().LocalScale();
    ProbeChanged();
    WakeFor(engine::Pass::Late);
}

void SceneObject::DidMove() {
    ProbeChanged();
}

void SceneObject::SetCollider2DFlag(std::uint32_t flag) {
    _mCollider2DFlag = flag;
    ProbeChanged();
}

void SceneObject::SetRadiusForSkillCollision(float radius) {
    mRadiusForSkillCollision = radius;
    ProbeChanged();
}

// An empty foreign id beside a set transform means the object is placed by its own one, which is
// then fetched again. A transform given from outside, or none at all, is left as it is.
void SceneObject::DidChangeParent() {
    if (mThisTransform && mForeignTransform == engine::ObjectId{}) {
        mThisTransform = &GetTransform();
    }
    WakeFor(engine::Pass::Late);
}

// The id is kept only for a transform other than the object's own. Passing the object's own
// transform, or an empty handle, therefore clears it, which is what DidChangeParent tests.
void SceneObject::SetThisTransform(engine::Handle<engine::Transform> transform) {
    engine::Transform* const target = transform.Get();
    mThisTransform = target;
    mForeignTransform = target && target != &GetTransform() ? transform.Id() : engine::ObjectId{};
    ProbeChanged();
    WakeFor(engine::Pass::Late);
}

bool SceneObject::IsPlacedByOwnTransform() const {
    return mThisTransform == &GetTransform();
}

// Tells two cases apart: an empty pointer means that no transform is set, while a pointer that is
// still set here belonged to a given transform that is gone.
void SceneObject::ThrowWithoutTransform() const {
    if (!mThisTransform) {
        throw engine::NullError("{0} has no transform to be placed by", GetNode().Name());
    }
    throw engine::NullError("the transform that {0} was given in place of its own has been destroyed",
                            GetNode().Name());
}

void SceneObject::ProbeChanged() const {
    // A destroyed entity may still be moved until its memory goes, and its registry may be gone by then.
    // Its own flag tells as its id does, without the id's look-up at every move.
    if (m_probeRegistry && !IsDestroyed()) {
        m_probeRegistry->ProbeChanged(m_probeSlot);
    }
}

void SceneObject::WillDestroy() {
    OnDestroy();
}

// The actor is told and the timers are stopped before OnDestroy takes the life's links apart. The
// timer component stays on the node for reuse, so a timer left running could fire into the next
// life.
void SceneObject::OnRecycle() {
    if (m_hasActor && m_actor) {
        m_actor->OnRecycle();
    }
    if (mTimerObject) {
        mTimerObject->StopAllTimers();
    }
    OnDestroy();
    _mHasHUD = false;
}

void SceneObject::OnRespawn() {
    _mIsKilled = false;
    // A new life: the script of this one has not heard of a removal yet.
    mIsRemoveCalled = false;
    CacheTransform();
    if (_mCharacterController) {
        _mCharacterController->SetEnabled(true);
    }
    if (m_hasActor && m_actor) {
        m_actor->OnRespawn();
    }
    // Going through the setter also stops a delayed restore still pending from the life before.
    SetIsSelectable(true);
}

// Runs at the end of a pooled life as well as at real destruction, so it can run more than once
// for one object. Each part is therefore guarded by a flag or by whether there is something to
// release.
void SceneObject::OnDestroy() {
    if (!mIsRemoveCalled) {
        OnRemoveEvent();
    }
    if (_luaMethodTable) {
        OnDestroyLua();
    }
    if (_mHudHP) {
        // The member is emptied before Unlink runs, so a second pass through here finds no display
        // to unlink again.
        const engine::Handle<IHeadOverDisplay> display = std::exchange(_mHudHP, nullptr);
        if (IHeadOverDisplays* displays = IHeadOverDisplays::Installed()) {
            displays->Unlink(display);
        }
    }
    ReleaseEntityAttr();
}

// The record is moved out of the member first, so a use count of 1 means that this function is the
// last holder. Listeners are unbound before that test, because a record that lives on elsewhere
// must not go on calling this entity.
void SceneObject::ReleaseEntityAttr() {
    engine::Shared<NetWorkUnit::entity_attr> record = std::move(mEntityAttr);
    if (!record) {
        return;
    }
    UnbindAttrListeners(*record);
    // The record may have other holders, such as the attribute cache or a script. Handed back while they
    // hold it, it would serve two entities at once: the last holder's release lets it go instead.
    if (record.use_count() == 1) {
        PoolSystem::ContainerObjectPoolManager::Free(std::move(record));
    }
}

void SceneObject::DeleteSelf() {
    if (GetNode().IsDestroyed()) {
        return;
    }
    if (_mPoolID != PoolSystem::PoolDefines::PoolID_None) {
        PoolSystem::EntityPool::Instance()->Despawn(PoolHandleOf(*this));
    } else {
        engine::DestroyNow(engine::Handle<engine::Node>(GetNode()));
    }
}

// Three ways out: an unpooled node is destroyed after the delay, a pooled entity goes through
// FreeEntity, and other pooled objects are despawned after the delay.
void SceneObject::DeleteSelf(float delay) {
    if (GetNode().IsDestroyed()) {
        return;
    }
    if (_mPoolID == PoolSystem::PoolDefines::PoolID_None) {
        engine::DestroyAfter(engine::Handle<engine::Node>(GetNode()), delay);
    } else if (auto* entity = dynamic_cast<PoolSystem::IPooledEntity*>(this)) {
        // A creature stays in sight until its main command is over, or the delay in real time.
        PoolSystem::EntityPool::FreeEntity(entity, delay);
    } else {
        PoolSystem::EntityPool::Instance()->Despawn(PoolHandleOf(*this), delay);
    }
}

engine::Transform& SceneObject::ModelRoot() const {
    return ThisTransform();
}

// A pending restore is stopped first; otherwise it would later overwrite the value set here.
void SceneObject::SetIsSelectable(bool value) {
    if (_mIsSelectableCoroutine) {
        _mIsSelectableCoroutine.Stop();
        _mIsSelectableCoroutine = {};
    }
    mIsSelectable = value;
}

// Only the first kill of a life counts. After KillSelf(3), a call to KillSelfImmediate returns at
// the flag and the first request stands, until OnRespawn clears the flag.
void SceneObject::KillSelf(float delay) {
    if (_mIsKilled) {
        return;
    }
    _mIsKilled = true;
    DespawnSelf(delay);
}

void SceneObject::KillSelfImmediate() {
    if (_mIsKilled) {
        return;
    }
    _mIsKilled = true;
    DespawnSelfImmediate();
}

void SceneObject::ChangeDir(std::int32_t dir, bool /*now*/) {
    ThisTransform().SetLocalEulerAngles({0, static_cast<float>(dir), 0});
}

void SceneObject::ResetDir(bool /*now*/, float /*delay*/) {
    ClearDirInvoke();
}

// False means that nothing was placed, either because the object does not follow the ground or
// because the grid gave no height there.
bool SceneObject::DetectGround() {
    if (!mIsOnGround) {
        return false;
    }
    const engine::Vector3 position = GetPosition3D();
    float height = position.y;
    if (!GridHeight(position.x, position.z, height)) {
        return false;
    }
    // Written back only when it changes: a world position read and written again may move by a rounding.
    if (height != position.y) {
        ThisTransform().SetPosition({position.x, height, position.z});
    }
    return true;
}

// Unlike the overload without arguments, this moves nothing and answers true for an object that
// does not follow the ground, with its present height in `y`.
bool SceneObject::DetectGround(float x, float z, float& y) const {
    y = GetPosition3D().y;
    if (!mIsOnGround) {
        return true;
    }
    return GridHeight(x, z, y);
}

bool SceneObject::GridHeight(float x, float z, float& y) const {
    return AStarPathFinder::GridMap::Instance().DetectGround(x, z, y);
}

engine::Vector3 SceneObject::GetBoundTop() const {
    return GetPosition3D() + engine::kUp * (const_boundHeight * 0.5f);
}

bool SceneObject::RayCastForward(engine::Vector3 /*forward*/, float /*maxDistance*/, float& /*x*/,
                                 float& /*z*/) {
    return false;
}

bool SceneObject::IsEnemy(const SceneObject& other) const {
    return EntityDefines::IsEnemy(_mCampValue, other.CampValue());
}

bool SceneObject::IsFriendly(const SceneObject& other) const {
    return EntityDefines::IsFriendly(_mCampValue, other.CampValue());
}

void SceneObject::OnRecvDamage(std::int32_t /*damage*/) {
    mMarkDisplayHP = true;
}

// Needs the attribute record to be set. A record without a name gives an empty entity name.
void SceneObject::InitProperty() {
    GetNode().SetLayer(SceneMap::SceneDefault::LAYER_ACTOR);
    mHUDPrefabIndex = static_cast<int>(mEntityType);
    mEntityName = engine::Require(mEntityAttr).name().value_or("");
}

// Writes the field directly, because SetCampValue throws in this class.
void SceneObject::InitAIProperty() {
    _mCampValue = EntityDefines::Values().CampNeutralValue;
}

void SceneObject::SetCampValue(std::uint32_t /*value*/) {
    throw engine::Error("{0} has no camp of its own", Description().Name());
}

// The order matters: an unselectable or dead target is refused before its attribute record is
// required, so such a target may lack one.
bool SceneObject::IsAttackable(const SceneObject& target) const {
    if (!target.IsSelectable() || target.IsDead()) {
        return false;
    }
    if (EntityDefines::IsMonsterSpawning(engine::Require(target.EntityAttr()))) {
        return false;
    }
    return IsEnemy(target);
}

void SceneObject::SetHandle(std::int64_t handle) {
    mHandle = handle;
    mStringHandle = std::to_string(handle);
}

// The flag records that an actor was given and does not follow the actor's later life, so users
// test the flag and then the handle.
void SceneObject::SetActor(engine::Handle<ActorSystem::Actor> actor) {
    m_actor = actor;
    m_hasActor = static_cast<bool>(actor);
}

// Without a capsule the radius is 1. An upright capsule gives its own radius; a lying one gives
// the mean of height and radius, so height 3 and radius 1 give 2.
float SceneObject::CollisionRadius() const {
    if (!_mCharacterController) {
        return 1;
    }
    const engine::CapsuleCollider& capsule = *_mCharacterController;
    if (capsule.Direction() == engine::Axis::Y) {
        return capsule.Radius();
    }
    return (capsule.Height() + capsule.Radius()) * 0.5f;
}

float SceneObject::Dir() const {
    return ThisTransform().LocalEulerAngles().y;
}

// Sets the world yaw, while Dir reads the local one. Under a parent turned by 90 degrees,
// SetDir(90) makes Dir answer 0.
void SceneObject::SetDir(float value) {
    ThisTransform().SetEulerAngles({0, value, 0});
}

// Adds one turn to a negative angle, so -90 becomes 270. Other values are stored unchanged: 400
// stays 400, and -400 becomes -40.
void SceneObject::SetTargetDir(float value) {
    _mDir = value < 0 ? value + 360 : value;
    // A movable object's late step turns toward it.
    WakeFor(engine::Pass::Late);
}

// The second component holds the world z, not the height.
engine::Vector2 SceneObject::GetPosition2D() const {
    const engine::Vector3 position = GetPosition3D();
    return {position.x, position.z};
}

void SceneObject::GetPositionXZ(float& x, float& z) const {
    const engine::Vector3 position = GetPosition3D();
    x = position.x;
    z = position.z;
}

void SceneObject::_SetLocationXZ(float x, float z) {
    if (!mIsOnGround || !GroundsOnGrid()) {
        // An object that does not follow the ground stays at height 0, since DetectGround then
        // returns without moving it.
        ThisTransform().SetPosition({x, 0, z});
        DetectGround();
        return;
    }
    // The grid's height is found first, so that the object is moved once. DetectGround would ask the grid
    // again at the position read back; where that is the very point asked already, so is the answer.
    float y = 0;
    const bool grounded = AStarPathFinder::GridMap::Instance().DetectGround(x, z, y);
    // A move is told only to the node's components, which neither destroy nor re-point it.
    engine::Transform& transform = ThisTransform();
    transform.SetPosition({x, y, z});
    const engine::Vector3 placed = transform.PeekPosition();
    // Where the grid found no ground, the height is left out of the comparison: asking again at
    // the same point would find none either.
    if (placed.x != x || placed.z != z || (grounded && placed.y != y)) {
        DetectGround();
    }
}

float SceneObject::Distance2D(const SceneObject& other) const {
    return std::sqrt(Distance2DSqr(other));
}

float SceneObject::Distance2D(engine::Vector3 point) const {
    return std::sqrt(Distance2DSqr(point));
}

float SceneObject::Distance2D(float x, float z) const {
    return Distance2D(engine::Vector3{x, 0, z});
}

float SceneObject::Distance2DSqr(const SceneObject& other) const {
    return Distance2DSqr(other.GetPosition3D());
}

bool SceneObject::Position2DEquals(engine::Vector3 point) const {
    return Distance2DSqr(point) < EntityDefines::EPSILON_SQR;
}

// Finds where `mover` must stand to be `range` away from this object on the ground plane, keeping
// the mover's height. With the mover at x 0, this object at x 10 and a range of 4, the point is x
// 6 and the answer 6. A range of 0 or less means the sum of both skill radii. A mover already
// within range, or exactly at it, gets its own position and -1.
float SceneObject::GetNearestPosition(const SceneObject& mover, float range, engine::Vector3& point) const {
    const engine::Vector3 from = mover.GetPosition3D();
    engine::Vector3 offset = GetPosition3D() - from;
    offset.y = 0;
    const float length = glm::length(offset);
    if (range <= 0) {
        range = mover.RadiusForSkillCollision() + RadiusForSkillCollision();
    }
    const float to_go = length - range;
    if (to_go <= 0) {
        point = from;
        return -1;
    }
    // to_go > 0 implies length > 0, so the direction is defined.
    point = from + offset / length * to_go;
    return to_go;
}

// Passes the current camp value through SetCampValue again for types from 0 up to, but not
// including, CampTypeMax. In this class that call throws, so a kind with such a type needs its own
// SetCampValue.
void SceneObject::InitCampOfType() {
    if (engine::Require(mEntityAttr).type() >= 0 &&
        engine::Require(mEntityAttr).type() < EntityDefines::Values().CampTypeMax) {
        SetCampValue(_mCampValue);
    }
}

// Handles are compared as unsigned 32-bit values, dead entries are skipped, and the search ends at
// the first match. The effect is asked to sleep and its entry stays in the list.
void SceneObject::RemoveEffect(std::uint32_t handle) {
    // Held: the owner may replace its list while the effect goes to sleep.
    const engine::Shared<std::vector<engine::Handle<GameEffects::EffectObject>>> effects = AttachedEffects;
    if (!effects) {
        return;
    }
    for (const engine::Handle<GameEffects::EffectObject>& effect : *effects) {
        if (effect && static_cast<std::uint32_t>(effect->Handle()) == handle) {
            effect->RequestSleep(true);
            return;
        }
    }
}

void SceneObject::Enable_DropObjectCollector(bool flag) {
    if (const auto collector = GetNode().GetComponent<DropObjectCollector>()) {
        collector->SetEnabled(flag);
    }
}

// Overlapping calls keep the value from before the first. If a selectable object gets a delay of 2
// and, one second later, a delay of 3, the second call stops the first routine, takes over its
// remembered true and restores it 3 seconds after the second call. With a delay of 0 or less
// nothing is scheduled, so the object stays unselectable until something sets it again.
void SceneObject::TemporaryDisableSelection(float delay) {
    bool remembered = mIsSelectable;
    if (_mIsSelectableCoroutine) {
        _mIsSelectableCoroutine.Stop();
        _mIsSelectableCoroutine = {};
        // The value before the first of these calls, not the "unselectable" that it left.
        remembered = m_restoreSelectable;
    }
    mIsSelectable = false;
    if (delay <= 0) {
        return;
    }
    if (GetNode().ActiveInHierarchy()) {
        m_restoreSelectable = remembered;
        _mIsSelectableCoroutine = StartRoutine(DelayRestoreIsSelectable(delay, remembered));
    } else {
        // No routine is started on an inactive node, so nothing would restore the value later; it
        // is put back at once.
        mIsSelectable = remembered;
    }
}

// Writes the field directly, since SetIsSelectable would stop the very routine that is running.
// Clearing the member at the end tells later calls that no restore is pending.
engine::Routine SceneObject::DelayRestoreIsSelectable(float delay, bool value) {
    co_await engine::Seconds(delay);
    mIsSelectable = value;
    _mIsSelectableCoroutine = {};
}

// The timer component is added on first use, so objects that never start a timer carry none; the
// stop methods do nothing without it.
std::uint32_t SceneObject::StartTimer(float interval, std::uint32_t count,
                                      GameCore::TimerComponent::TimeDelegate callback) {
    if (!mTimerObject) {
        mTimerObject = GetNode().AddComponent<GameCore::TimerComponent>();
    }
    return mTimerObject->StartTimer(interval, count, std::move(callback));
}

void SceneObject::StopTimer(std::uint32_t id) {
    if (mTimerObject) {
        mTimerObject->StopTimer(id);
    }
}

void SceneObject::StopAllTimers() {
    if (mTimerObject) {
        mTimerObject->StopAllTimers();
    }
}

void SceneObject::StartBehaviorTree(int groupID) {
    engine::BehaviorTree::StartGroup(GetNode(), groupID);
}

void SceneObject::DisableBehaviorTree(int groupID, bool paused) {
    engine::BehaviorTree::StopGroup(GetNode(), groupID, paused);
}

void SceneObject::RestartBehaviorTree(int groupID) {
    engine::BehaviorTree::RestartGroup(GetNode(), groupID);
}

}  // namespace GameLogic
