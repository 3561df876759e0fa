/*
 * Carries an effect object through its lives, from the arrival of its asset to its return to a
 * pool. SpawnAssetFinish brings a pooled asset and LoadAssetFinish clones a template; both go on
 * to InitialLoadedAsset, which finds the controller, chooses what follows its sleep and wakes it.
 * RequestSleep, the lifetime routine and a missing controller can each lead to DestroyEffect. That
 * releases the asset first and then pools or destroys the object, so its callers return without
 * touching members again. Movement components stay on the node and are reused in later lives.
 */
#include "effects/effect_object.h"

#include <limits>

#include "core/nodes/clone_utility.h"
#include "effects/effect_controller.h"
#include "effects/effect_move_base.h"
#include "effects/game_effect_mgr.h"
#include "engine/anim/animator.h"
#include "engine/assets/trees/template.h"
#include "engine/base/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "resources/pools/pooled_asset.h"

namespace GameEffects {
namespace {

/// An eDestroy effect whose template arrives with no more than this left of its life is never shown.
constexpr float kShortestShownLife = 0.1f;
constexpr float kMillisecond = 0.001f;

/// Skips inactive nodes and what is below them.
void SetLayerOfActiveTree(engine::Node& node, int layer) {
    if (!node.ActiveSelf()) {
        return;
    }
    node.SetLayer(layer);
    for (engine::Node* child = node.FirstChild(); child; child = child->NextSibling()) {
        SetLayerOfActiveTree(*child, layer);
    }
}

}  // namespace

REGISTER_CLASS(EffectObject, EffectObjectBase);

EffectObject::EffectObject() = default;
EffectObject::~EffectObject() = default;

void EffectObject::Pause() {
    if (const auto controller = _mParSysCtrl) {
        controller->Pause();
    }
}

void EffectObject::Resume() {
    if (const auto controller = _mParSysCtrl) {
        controller->Resume();
    }
}

// Serves an object whose template already sits below it, as no asset is loaded; only the
// controller is looked up.
void EffectObject::TestInit() {
    _mParSysCtrl = GetNode().GetComponentInChildren<IEffectController>();
}

void EffectObject::SpawnAssetFinish(int /*key*/, engine::Handle<PoolSystem::PooledAsset> asset) {
    if (IsDestroyed()) {
        return;
    }
    InitialLoadedAsset(asset->GetTransform());
}

void EffectObject::LoadAssetFinish(int /*key*/, const engine::Shared<engine::Template>& prefab) {
    // A load can finish after this life has ended, and then nothing is cloned.
    if (IsDestroyed() || !prefab) {
        return;
    }
    const auto clone = GameCore::CloneUtility::CloneGameObject(prefab->Root());
    // Remembered because a clone has no pool to go to: DODespawnAsset destroys it.
    m_clone = clone;
    SetLayerOfActiveTree(*clone, GetNode().Layer());
    InitialLoadedAsset(clone->GetTransform());
}

void EffectObject::InitialLoadedAsset(engine::Transform& tr) {
    tr.SetParent(GetTransform(), engine::Placement::KeepLocal);
    if (mEffectInfo) {
        GameEffectMgr::ApplyLocalTransform(*mEffectInfo, tr);
    }
    const engine::Node& prefab = tr.GetNode();
    // Looked up before the controller is tested, so that DestroyEffect can still hand back an
    // asset without one.
    _pooledAsset = prefab.GetComponent<PoolSystem::PooledAsset>();
    _mParSysCtrl = prefab.GetComponent<IEffectController>();
    _mAnimator = prefab.GetComponent<engine::Animator>();

    const auto controller = _mParSysCtrl;
    if (!controller) {
        DestroyEffect();
        return;
    }
    switch (particleLifeEndEventType) {
        case eParticleLifeEndEvent::eDestroy:
            // When this is true the effect is already destroyed and the controller let go, so
            // going on would use a null handle.
            if (IsEffectDead()) {
                return;
            }
            controller->SetSleepCallback({this, &EffectObject::DoDestroyAfterSleep});
            break;
        case eParticleLifeEndEvent::eNone:
            // An empty callback leaves the end to the controller; RequestSleep sets one later if
            // the effect is put to sleep.
            controller->SetSleepCallback({});
            break;
        default:
            controller->SetSleepCallback({this, &EffectObject::DoCustomCallbackAfterSleep});
            break;
    }
    if (mResetSort) {
        controller->ResetSortInfo(mSortLayerName, mSortOrder);
    }
    SleepDelay = controller->SleepDelay();
    WakeController(false);
    // Comes last, so the action finds the asset parented, with its callback set and its wake-up
    // under way.
    OnAssetLoadFinish(&tr.GetNode());
}

void EffectObject::WakeController(bool restart) {
    const auto controller = _mParSysCtrl;
    const float delay = controller->StartDelay();
    if (delay <= 0) {
        controller->SetSystemActive(true);
        controller->Wakeup(false);
        return;
    }
    // A start delay still counting is replaced, so that it cannot wake the particles ahead of the
    // new one.
    if (restart) {
        _mStarDelayCoroutine.Stop();
        _mStarDelayCoroutine = {};
    } else if (!IsActiveAndEnabled()) {
        // Its routines could not run: the wake request that reactivates it starts the delay.
        return;
    }
    controller->SetSystemActive(false);
    _mStarDelayCoroutine = StartRoutine(DelayWakeup(delay));
}

engine::Routine EffectObject::DelayWakeup(float time) {
    co_await engine::Seconds(time);
    // Emptied first, as the routine is ending and the handle should not stand for it any longer.
    _mStarDelayCoroutine = {};
    DoDelayWakeupAction();
}

void EffectObject::DoDelayWakeupAction() {
    if (const auto controller = _mParSysCtrl) {
        controller->SetSystemActive(true);
        controller->Wakeup(false);
    }
}

void EffectObject::OnAssetLoadFinish(engine::Handle<engine::Node> prefab) {
    // Taken out before the call, so it runs once, and an action set from inside it is not wiped.
    const auto action = std::exchange(onAssetLoadFinishAction, nullptr);
    action.CallIfSet(prefab);
}

bool EffectObject::IsEffectDead() {
    const auto controller = _mParSysCtrl;
    // The limit is the smallest normal positive float, so a lifetime of 0 means no limit and
    // switches off the controller's own.
    if (lifetime < std::numeric_limits<float>::min()) {
        controller->SetCurrentLifeTime(0);
        return false;
    }
    // Loading time counts against the life. With a lifetime of 2 seconds, an asset that arrives
    // after 0.5 gets 1.5, and one that arrives after 1.95 has 0.05 left and is destroyed unseen.
    const float remaining = lifetime - (engine::Time::Now() - lifeStartTime);
    if (remaining <= kShortestShownLife) {
        DestroyEffect();
        return true;
    }
    // From here the controller keeps the time. The routine would otherwise destroy the effect when
    // the life is over, cutting off the fade.
    StopDelayDestroyEffectCoroutine();
    controller->SetCurrentLifeTime(remaining);
    return false;
}

// Takes milliseconds: 1500 becomes 1.5 seconds, and anything below 1 means no limit. The clock
// starts here, before the asset need have arrived, so an effect that never loads still ends.
void EffectObject::SetCurrentLifetime(int time) {
    if (time < 1) {
        lifetime = 0;
        return;
    }
    lifetime = static_cast<float>(time) * kMillisecond;
    lifeStartTime = engine::Time::Now();
    _mDelayDestroyEffectCoroutine = StartRoutine(DelayDestroyEffect(lifetime));
}

engine::Routine EffectObject::DelayDestroyEffect(float time) {
    co_await engine::Seconds(time);
    // Cleared before DestroyEffect, whose cleanup would otherwise find a handle to the routine it
    // is being called from.
    _mDelayDestroyEffectCoroutine = {};
    DestroyEffect();
}

void EffectObject::StopDelayDestroyEffectCoroutine() {
    _mDelayDestroyEffectCoroutine.Stop();
    _mDelayDestroyEffectCoroutine = {};
}

void EffectObject::CleanupCoroutines() {
    EffectObjectBase::CleanupCoroutines();
    _mStarDelayCoroutine = {};
    _mDelayDestroyEffectCoroutine = {};
}

void EffectObject::RequestSleep(bool detaching) {
    if (!_mIsAwaken) {
        return;
    }
    CleanupCoroutines();
    userID.clear();
    _mIsAwaken = false;
    mResetSort = false;
    // Asleep before its asset came, the effect has nothing to fade and ends at once.
    const auto controller = _mParSysCtrl;
    if (!controller) {
        DestroyEffect();
        return;
    }
    if (detaching) {
        GameEffectMgr::Detaching(GetTransform());
    }
    // The other endings got their callback when the asset arrived; this one had an empty one until
    // now.
    if (particleLifeEndEventType == eParticleLifeEndEvent::eNone) {
        controller->SetSleepCallback({this, &EffectObject::DoDestroyAfterSleep});
    }
    controller->Sleep();
}

void EffectObject::RequestWakeup() {
    if (_mIsAwaken) {
        return;
    }
    _mIsAwaken = true;
    // The node must be active before WakeController, which may start a routine. If the asset is
    // still loading, InitialLoadedAsset does the waking.
    GetNode().SetActive(true);
    if (_mParSysCtrl) {
        WakeController(true);
    }
}

void EffectObject::DestroyEffect() {
    if (_mIsDead) {
        return;
    }
    CleanupCoroutines();
    DestroySelf_Impl();
    _handle = kDeadHandle;
    // The asset goes before the object, because it hangs below this node and would be destroyed or
    // pooled along with it.
    DODespawnAsset();
    // An action that never ran belongs to this life only.
    onAssetLoadFinishAction = nullptr;
    const auto pool = PoolSystem::ContainerObjectPoolManager::hasInstance()
                          ? PoolSystem::ContainerObjectPoolManager::GetEffectObjectPool()
                          : nullptr;
    // Without a pool ID, or once the pool manager is gone, there is nowhere to return to and the
    // node is destroyed.
    if (_poolID == PoolSystem::PoolDefines::PoolID_None || !pool) {
        engine::DestroyNow(GetNode());
        return;
    }
    pool->Despawn(engine::Handle<PoolSystem::IPoolableComponent>(this));
}

void EffectObject::DODespawnAsset() {
    // Unmasked while the asset is still held, since a pooled one may be handed out again.
    if (m_renderersMasked) {
        SetRenderersMasked(false);
    }
    mResetSort = false;
    _mAnimator = nullptr;
    const auto controller = std::exchange(_mParSysCtrl, nullptr);
    if (controller) {
        // A fade that is under way must not end the object's next life.
        controller->SetSleepCallback({});
        controller->OnRecycle();
    }
    if (const auto asset = std::exchange(_pooledAsset, nullptr)) {
        asset->Despawn();
    } else if (const auto clone = std::exchange(m_clone, nullptr)) {
        engine::DestroyNow(clone);
    }
}

void EffectObject::OnRecycle() {
    _handle = kDeadHandle;
    DettachMovement();
}

void EffectObject::OnRespawn() {
    // A live object is left as it is, so a repeated call does not wake one that was put to sleep.
    if (!_mIsDead) {
        return;
    }
    _mIsDead = false;
    _mIsAwaken = true;
    RenewWeakPtr();
}

void EffectObject::DeleteSelf(float /*delay*/) {
    throw engine::Error("EffectObject: a delayed DeleteSelf is not supported");
}

void EffectObject::DettachMovement() {
    // Only the active link is dropped; the component stays in mAttachedMovement for
    // AddAttachMovement to find.
    if (const auto movement = std::exchange(mActiveMovement, nullptr)) {
        movement->DisableGameComponent();
    }
}

engine::Handle<EffectMoveBase> EffectObject::AddAttachMovement(EffectMoveType typo) {
    return AddAttachMovement(typo, nullptr);
}

engine::Handle<EffectMoveBase> EffectObject::AddAttachMovement(EffectMoveType typo,
                                                               EffectMoveBase::Maker make) {
    // A movement of the same kind from an earlier life is reused, and `make` is then ignored.
    // Enabling it restores the default ending that DisableGameComponent cleared.
    for (const auto& movement : mAttachedMovement) {
        if (movement && movement->ActionType() == typo) {
            mActiveMovement = movement;
            movement->EnableGameComponent();
            return movement;
        }
    }
    const auto movement = make ? make(GetNode()) : EffectMoveBase::Create(typo, GetNode());
    // A kind without a maker leaves the active movement unchanged.
    if (!movement) {
        return nullptr;
    }
    mActiveMovement = movement;
    movement->AwakeGameComponent();
    mAttachedMovement.push_back(movement);
    return movement;
}

}  // namespace GameEffects
