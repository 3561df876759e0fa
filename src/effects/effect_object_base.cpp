/*
 * Holds the life cycle that effects share: awake, asleep or dead, with a handle and a weak pointer
 * that are valid for one life only. An end through DestroyEffect withdraws both, then gives the
 * pooled template back, then destroys the node. When the engine destroys the node itself,
 * WillDestroy enters at the first of these steps, and the dead flag keeps that step from running
 * twice.
 */
#include "effects/effect_object_base.h"

#include "effects/game_effect_mgr.h"
#include "engine/anim/animator.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "resources/pools/pooled_asset.h"

namespace GameEffects {
namespace {

constexpr engine::AnimatorId kStateId = "nStateID";
constexpr engine::AnimatorId kBreak = "tBreak";

}  // namespace

REGISTER_CLASS(EffectObjectBase, engine::Component);

void EffectPtr::RequestSleep(bool detaching) const {
    if (const auto target = Object()) {
        target->RequestSleep(detaching);
    }
}

EffectObjectBase::EffectObjectBase() = default;
EffectObjectBase::~EffectObjectBase() = default;

void EffectObjectBase::DidWake() {
    RenewWeakPtr();
}

void EffectObjectBase::WillDestroy() {
    DestroySelf_Impl();
}

void EffectObjectBase::RenewWeakPtr() {
    _mWeakPtr = EffectPtr(engine::Handle<EffectObjectBase>(this));
}

void EffectObjectBase::SpawnAssetFinish(int /*key*/, engine::Handle<PoolSystem::PooledAsset> /*asset*/) {}

void EffectObjectBase::LoadAssetFinish(int /*key*/, const engine::Shared<engine::Template>& /*prefab*/) {}

void EffectObjectBase::RequestSleep(bool /*detaching*/) {}

// Clears the awake flag first, so an override of RequestWakeup that skips awake effects still
// runs.
void EffectObjectBase::ForceWakeup() {
    _mIsAwaken = false;
    RequestWakeup();
}

// The first delay wins: with 2 seconds pending, a call one second later with 0.5 is ignored.
// Detaching happens at once rather than at the end, so the effect no longer depends on its old
// parent while it waits; that is why the routine later passes false.
void EffectObjectBase::RequestSleepDelay(float time, bool detaching) {
    if (!_mIsAwaken || _mIsDead || _mDelaySleepCoroutine.IsRunning()) {
        return;
    }
    if (detaching) {
        GameEffectMgr::Detaching(GetTransform());
    }
    SleepDelay = time;
    _mDelaySleepCoroutine = StartRoutine(DelaySleepCoroutine(time));
}

engine::Routine EffectObjectBase::DelaySleepCoroutine(float time) {
    co_await engine::Seconds(time);
    // This routine is still executing, so its handle is dropped first; code reached from
    // RequestSleep then sees no delayed sleep pending.
    _mDelaySleepCoroutine = {};
    RequestSleep(false);
}

void EffectObjectBase::DestroyEffect() {
    if (_mIsDead) {
        return;
    }
    DestroySelf_Impl();
    DODespawnAsset();
    engine::DestroyNow(GetNode());
}

void EffectObjectBase::DestroySelf_Impl() {
    if (_mIsDead) {
        return;
    }
    _mIsDead = true;
    _mWeakPtr.Clean();
    _mWeakPtr = {};
    if (const auto manager = GameEffectMgr::Instance()) {
        manager->ClearEffectHandle(_handle);
    }
}

void EffectObjectBase::DODespawnAsset() {
    // Must come before the despawn, while the template's renderers can still be reached through
    // this node.
    if (m_renderersMasked) {
        SetRenderersMasked(false);
    }
    // The field is emptied before the call, so the template is given back once even if this runs
    // again.
    if (const auto asset = std::exchange(_pooledAsset, nullptr)) {
        asset->Despawn();
    }
}

void EffectObjectBase::CleanupCoroutines() {
    StopAllRoutines();
    _mDelaySleepCoroutine = {};
}

void EffectObjectBase::DettachMovement() {
    throw engine::Error("{0} has no movements", Description().Name());
}

engine::Handle<EffectMoveBase> EffectObjectBase::AddAttachMovement(EffectMoveType /*typo*/) {
    throw engine::Error("{0} has no movements", Description().Name());
}

void EffectObjectBase::SetAnimatorState(int animationId, bool trigger) {
    const auto animator = _mAnimator;
    if (!animator) {
        return;
    }
    // An id of 0 or less keeps the current state: (0, true) only fires the trigger. The state is
    // written first, so a transition that the trigger starts already sees it.
    if (animationId > 0) {
        animator->SetInt(kStateId, animationId);
    }
    if (trigger) {
        animator->SetTrigger(kBreak);
    }
}

void EffectObjectBase::SetSortOrder(std::string sortLayerName, int sortOrder) {
    mResetSort = true;
    mSortLayerName = std::move(sortLayerName);
    mSortOrder = sortOrder;
}

void EffectObjectBase::SetLocalScale(engine::Vector3 scale) {
    _mScaleDirty = true;
    GetTransform().SetLocalScale(scale);
}

void EffectObjectBase::SetRenderersMasked(bool masked) {
    m_renderersMasked = masked;
    for (const engine::Handle<engine::Renderer>& renderer :
         GetNode().GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include)) {
        renderer->SetEnabled(!masked);
    }
}

void EffectObjectBase::DoInactiveAfterSleep() {
    _mIsAwaken = false;
    GetNode().SetActive(false);
}

void EffectObjectBase::DoCustomCallbackAfterSleep() {
    // Taken out before the call, so it runs once, and the callback may set a new handler.
    const DestroyDelegate callback = std::exchange(destroyHandler, nullptr);
    callback.CallIfSet(this);
}

void EffectObjectBase::OnMoveTimeout(engine::Vector3 /*position*/) {
    RequestSleep(true);
}

}  // namespace GameEffects
