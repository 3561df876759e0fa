/*
 * Carries a creature through its reusable life: waking, respawn, recycle and destruction, with the
 * components and helpers it gathers on the way. DidWake and OnRespawn enter it in the shared
 * lookup and renew its weak pointer; OnRecycle clears what belonged to one life, and OnDestroy
 * releases what belongs to the object. Colliders, the asset loader and the path helpers are made
 * on first request and then reused. FrameStep advances state effects and commands, and leaves the
 * frame pass once both are idle. Position and bounds queries fall back to simpler values when a
 * node, actor or controller is missing.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "actor/model/actor.h"
#include "control/ai/ai_state_manager_behavior.h"
#include "control/ai/ai_team.h"
#include "core/nodes/transform_util.h"
#include "engine/base/time.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/collider/actor_easy_collider_2d.h"
#include "entity/creature/creature.h"
#include "entity/creature/shadow_node.h"
#include "entity/modules/state_effect_module.h"
#include "net/attributes/entity_attr.h"
#include "resources/holders/asset_ref_loader.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "scene/helpers/nav_mesh_path_ex.h"
#include "script/facades/performance_interface.h"

namespace GameLogic {

namespace {

// One unit up, so that a capsule of height 2 spans 0 to 2 and stands on the creature's origin.
constexpr engine::Vector3 kCapsuleCentre{0, 1, 0};

}  // namespace

REGISTER_CLASS(Creature, CreatureBase);

void Creature::Describe(engine::Type<Creature>& type) {
    // The strings are the registered names, separate from the C++ identifiers, so renaming a
    // member does not change its key.
    type.Field("mBillBoardOffset", &Creature::mBillBoardOffset)
        .Field("BodySpeedWeight", &Creature::BodySpeedWeight)
        .Field("mSupportTweenPunch", &Creature::mSupportTweenPunch)
        .Field("mSupportCameraAction", &Creature::mSupportCameraAction)
        .Field("mDeadBehavior", &Creature::mDeadBehavior)
        .Field("mDisappearBehavior", &Creature::mDisappearBehavior);
}

Creature::Creature() = default;

// The destroy handler has run by now, through WillDestroy: nothing virtual is left to call.
Creature::~Creature() = default;

// A function-local static is built on the first call, so the lookup does not depend on the
// initialization order of other globals.
GameCore::ObjectLookup& Creature::sLookup() {
    static GameCore::ObjectLookup lookup;
    return lookup;
}

// The result is assigned on failure too: it ends up null when the id is not found or the object is
// not a Creature.
bool Creature::GetObject(int id, engine::Handle<Creature>& result) {
    result = sLookup().Get(id).As<Creature>();
    return static_cast<bool>(result);
}

void Creature::OnCreate(std::int64_t handle, std::int32_t type) {
    SetHandle(handle);
    SetObjectType(type);
}

void Creature::InitActor(engine::Handle<ActorSystem::Actor> input_actor) {
    SetActor(input_actor);
    // This new record is the one that the attribute getters and SetCampValue require.
    SetEntityAttr(PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::entity_attr>());
}

void Creature::DidWake() {
    // Registered before the base class wakes, so code that runs during the base call can already
    // find the creature by id.
    sLookup().OnAwake(*this);
    CreatureBase::DidWake();
    _mCurrentTarget = CreaturePtr::emptyptr;
    _mWeakPtr = CreaturePtr(*this);
}

void Creature::OnRespawn() {
    // The member is tested directly, since calling AssetLoader() would create a loader for a
    // creature that never needed one.
    if (mAssetLoader) {
        mAssetLoader->OnRespawn();
    }
    sLookup().OnAwake(*this);
    CreatureBase::OnRespawn();
    _mWeakPtr = CreaturePtr(*this);
}

// Ends one life and leaves the object ready for the next. Running commands and movement stop
// first, while the actor and layers are still there, then fields are cleared, then the modules and
// the loader are told. A new field that holds per-life state needs its reset here.
void Creature::OnRecycle() {
    // A preloaded creature comes back without ever having had a record.
    if (mEntityAttr) {
        mEntityAttr->buffs.clear();
    }
    RemoveAllBuffer(true);
    // Without layers there is nothing to stop, and StopCommand would find no slot.
    if (!mCommandLayers.empty()) {
        StopCommand(kMainCommandLayer, nullptr);
        StopMoveCommand(false);
    }
    UnlockPosY();
    StopMovement();
    if (!mRuntimeActionManager.empty()) {
        DisableRuntimeActionManager();
    }
    if (m_hasActor && m_actor) {
        // The actor's transform and its model root are reset separately, so neither carries an
        // offset into the next life.
        GameCore::TransformUtil::Reset(m_actor->GetTransform());
        if (const engine::Handle<engine::Transform> root = m_actor->GetModelRoot()) {
            GameCore::TransformUtil::Reset(*root);
        }
    }
    mBillBoardNode = nullptr;
    mFloatingTextNode = nullptr;
    mHitReactTimestamp = 0;
    BodyMountInfo.Clear();
    mIsDeadCommandRunning = false;
    _mCurrentTarget = CreaturePtr::emptyptr;
    mAbnormalConditions.fill(false);
    // The next entity to wear this object loads its own hair, face and hat: ids kept from this life would
    // make UpdateHair believe they are on already.
    mHairID = 0;
    mFaceID = 0;
    mHatID = 0;
    // Modules hear of the recycle after the creature's own commands, target and conditions have
    // been cleared.
    EntityModulesRecycle();
    if (mAssetLoader) {
        mAssetLoader->OnDespawn();
    }
    m_invisbleOutfit.reset();
    disableEffect = false;
    // The visibility module resets the culled state too, but only a creature that ever showed or hid has
    // one: culled before that, it would start its next life culled.
    ResetCulled();
    // The base class goes last, once the steps above have finished with the actor, layers and
    // record.
    CreatureBase::OnRecycle();
}

void Creature::OnDestroy() {
    // Leaving the lookup comes first, so the creature can no longer be found by id during the rest
    // of the teardown.
    sLookup().OnDestroy(*this);
    if (mAIState) {
        mAIState->FiniAI();
    }
    if (mLastSkillUseOnMe) {
        // The exchange empties the member before the record is handed back, so the creature never
        // points at a recycled record.
        SkillRecord::Recycle(std::exchange(mLastSkillUseOnMe, nullptr));
    }
    // A tween left alive could go on moving a transform that is being destroyed.
    RootLocalMoveTweener.Kill();
    RootLocalMoveTweener = {};
    _mWeakPtr.Clean();
    StopAllRoutines();
    // The delayed hide was one of them.
    mDelayedHide = {};
    CreatureBase::OnDestroy();
}

// The team loses the creature at once, even with a delay: with 2 seconds, it is out of the team
// while its despawn and deletion are still pending.
void Creature::DespawnSelf(float delay) {
    GameState::AI::AITeam::UnRegister(TeamID(), engine::Handle<Creature>(this));
    DODespawnSelf(delay);
    DeleteSelf(delay);
}

void Creature::DespawnSelfImmediate() {
    GameState::AI::AITeam::UnRegister(TeamID(), engine::Handle<Creature>(this));
    DODespawnSelfImmediate();
    DeleteSelf();
}

void Creature::FrameStep() {
    // A non-zero step count implies that mStateEffect is set, as it is used without a test. The
    // count is read again below because the updates may change it.
    if (mStateEffectSteps != 0) {
        mStateEffect->Manager().OnUpdate();
    }
    if (!mCommandLayers.empty()) {
        OnCommandUpdate();
    }
    // Most creatures stand with nothing to run: the pass leaves them out, without reading them, until
    // RunCommand or a look that needs its step wakes them.
    if (mStateEffectSteps == 0 &&
        std::ranges::none_of(mCommandLayers,
                             [](const engine::Shared<Command>& command) { return command != nullptr; })) {
        // Only the frame pass is left. Whoever gives the creature new work must wake it again, or
        // neither its commands nor its effects advance.
        RestFrom<Creature>(engine::Pass::Frame);
    }
}

void Creature::EntityModulesRecycle() {
    // A module may not add another while it hears of the recycle, but walk a copy all the same.
    const std::vector<EntityModule::IEntityModule*> modules = mEntityModules;
    for (EntityModule::IEntityModule* module : modules) {
        module->OnRecycle();
    }
}

// Each part is optional, and the collider and controller parts reuse what exists, so a repeated
// call adds no second one.
void Creature::InitComponents(std::int32_t behaviorCount, bool collider2D, bool collider3D) {
    if (behaviorCount > 0) {
        InitialBehaviorTree(behaviorCount);
    }
    if (collider2D) {
        InitActorEasyCollider2D();
    }
    if (collider3D) {
        InitCharacterController();
    }
}

engine::Handle<ActorEasyCollider2D> Creature::InitActorEasyCollider2D() {
    if (!mEasyCollider) {
        mEasyCollider = GetNode().GetOrAddComponent<ActorEasyCollider2D>();
    }
    return mEasyCollider;
}

engine::Handle<engine::CapsuleCollider> Creature::InitCharacterController() {
    if (!_mCharacterController) {
        _mCharacterController = GetNode().GetOrAddComponent<engine::CapsuleCollider>();
    }
    // The centre is set on each call, also for a capsule that already existed, so a centre changed
    // elsewhere is overwritten.
    _mCharacterController->SetCenter(kCapsuleCentre);
    return _mCharacterController;
}

void Creature::InitNavMeshAgent() {
    if (!m_avoidHelper) {
        // The helper is given a pointer to this creature's transform, so it must not outlive the
        // creature; unique ownership here ensures that.
        m_avoidHelper = std::make_unique<SceneMap::AvoidObstacleHelper>(&ThisTransform());
    }
    if (!m_NavMeshPathEx) {
        m_NavMeshPathEx = engine::MakeShared<SceneMap::NavMeshPathEx>();
    }
}

SceneMap::NavMeshPathEx& Creature::NavMeshPathEx() {
    InitNavMeshAgent();
    return *m_NavMeshPathEx;
}

bool Creature::FindPath(engine::Vector3 target) {
    // The calculation writes into the path owned by m_NavMeshPathEx, which therefore has to exist
    // first. ResetPath then runs whether or not a path was found.
    InitNavMeshAgent();
    const bool found = engine::Navigation::CalculatePath(
        GetPosition3D(), target, engine::Navigation::kAllAreas, m_NavMeshPathEx->Path());
    m_NavMeshPathEx->ResetPath();
    return found;
}

SceneMap::AvoidResult Creature::AvoidObstacleOnDirection(engine::Vector3 direction, engine::Vector3& position,
                                                         float& distance) {
    InitNavMeshAgent();
    return m_avoidHelper->AvoidObstacleOnDirection(direction, position, distance);
}

engine::Handle<Loaders::AssetRefGameObjectLoaderMono> Creature::AssetLoader() {
    if (!mAssetLoader) {
        mAssetLoader = GetNode().GetOrAddComponent<Loaders::AssetRefGameObjectLoaderMono>();
    }
    return mAssetLoader;
}

void Creature::CreateHUD() {
    if (_mHasHUD) {
        return;
    }
    IHeadOverDisplays* displays = IHeadOverDisplays::Installed();
    // Returning before _mHasHUD is set lets a later call try again once displays are installed.
    if (!displays) {
        return;
    }
    // The flag, not _mHudHP, records that the HUD was made. It is set before Link, so a nested
    // call returns at the top.
    _mHasHUD = true;
    _mHudHP = displays->Link(*this, mHUDPrefabIndex);
    displays->RefreshCondition(*this);
}

void Creature::RefreshHUDCondition() {
    if (IHeadOverDisplays* displays = IHeadOverDisplays::Installed()) {
        displays->RefreshCondition(*this);
    }
}

void Creature::SetMonDelayTime(float sec) {
    if (_mHudHP) {
        _mHudHP->SetMonDelayTime(sec);
    }
}

// Limits the rate and changes state: a call that returns true starts a new interval, so ask once
// per effect. With an interval of 0.5 and the last effect at 10.0, calls at 10.4 and 10.5 are
// refused and one at 10.6 passes. Refused calls do not extend the wait.
bool Creature::IsEnableCollideEffect() {
    const float now = engine::Time::Now();
    if (now - mLastEnableCollideEffect <=
        Framework::PerformanceInterface::SkillEffects_CollideEffect_Interval) {
        return false;
    }
    mLastEnableCollideEffect = now;
    return true;
}

// Never returns null: without an actor or a body transform the creature's own transform is used.
engine::Transform* Creature::BodyTransform() const {
    if (m_hasActor && m_actor) {
        if (const engine::Handle<engine::Transform> body = m_actor->GetBodyTransform()) {
            return body.Get();
        }
    }
    return &GetTransform();
}

engine::Transform& Creature::ModelRoot() const {
    if (m_hasActor && m_actor) {
        if (const engine::Handle<engine::Transform> root = m_actor->GetModelRoot()) {
            return *root;
        }
    }
    return GetTransform();
}

engine::Vector3 Creature::BillBoardPosition() const {
    if (mBillBoardNode) {
        return mBillBoardNode->GetTransform().Position() + mBillBoardOffset;
    }
    return GetBoundTop() + mBillBoardOffset;
}

engine::Vector3 Creature::FloatingTextPosition() const {
    if (mFloatingTextNode) {
        return mFloatingTextNode->GetTransform().Position() + mBillBoardOffset;
    }
    // BillBoardPosition already includes mBillBoardOffset, so it must not be added again here.
    return BillBoardPosition();
}

// Effects started on a creature play at full detail; the visibility module's own level is not consulted.
std::uint8_t Creature::EffectLODLevel() const {
    return 0;
}

// Gives the capsule's radius, which is half its full width, or 1 without a controller.
float Creature::GetBoundWidth() const {
    return _mCharacterController ? _mCharacterController->Radius() : 1;
}

float Creature::GetBoundHeight() const {
    return _mCharacterController ? _mCharacterController->Height() : 1;
}

engine::Vector3 Creature::GetBoundTop() const {
    // Without a controller the top is the position itself, not the default height of 1 above it.
    // At y 3 a capsule of height 2 gives 5, and no capsule gives 3.
    if (!_mCharacterController) {
        return GetPosition3D();
    }
    return GetPosition3D() + engine::kUp * _mCharacterController->Height();
}

engine::Vector3 Creature::GetHitMassCenter() const {
    // The offset is added in world axes, so it does not turn with the creature.
    return GetPosition3D() + mHitMassCenter;
}

}  // namespace GameLogic
