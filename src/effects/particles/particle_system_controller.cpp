/*
 * Runs the life of a particle effect from wake-up through sleep to recycling. Wakeup and Sleep
 * guard the shared awake state and hand over to the virtual DOWakeup and DOSleep, and DOSleepSelf
 * finishes by calling a handler or giving the object back. The derived kinds build on one another:
 * the life kind counts time and calls Sleep, the loop kind delays the end with a routine, and the
 * arrow and fading kinds add their own work around that delay. Their overrides depend on when the
 * base call is made, since it may cancel routines.
 */
#include "effects/particles/particle_system_controller.h"

#include <algorithm>

#include "effects/effect_object_base.h"
#include "effects/lines/line_renderer_animation.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "resources/pools/pooled_asset.h"

namespace GameEffects {

REGISTER_CLASS(ParticleSystemController, engine::Component);
REGISTER_CLASS(ParticleSystemLifeController, ParticleSystemController);
REGISTER_CLASS(ParticleSystemLoopController, ParticleSystemLifeController);
REGISTER_CLASS(ParticleSystemArrowController, ParticleSystemLoopController);
REGISTER_CLASS(ParticleSystemLifeFader, ParticleSystemLoopController);

void ParticleSystemController::Describe(engine::Type<ParticleSystemController>& type) {
    type.Field("Loop", &ParticleSystemController::Loop)
        .Field("Lifetime", &ParticleSystemController::mLifetime)
        .Field("SleepDelay", &ParticleSystemController::mSleepDelay)
        .Field("StartDelay", &ParticleSystemController::mStartDelay)
        .Field("HasTrailRenderer", &ParticleSystemController::HasTrailRenderer)
        .Field("mResetSort", &ParticleSystemController::mResetSort)
        .Field("mSortingLayerName", &ParticleSystemController::mSortingLayerName)
        .Field("mSortingOrder", &ParticleSystemController::mSortingOrder)
        .Field("m_LineRendererAnimation", &ParticleSystemController::m_LineRendererAnimation);
}

void ParticleSystemController::SetSleepCallback(engine::Action callback) {
    // An empty callback clears the handler, so that sleep falls back to giving the object back.
    if (callback) {
        m_SleepHandler = [callback = std::move(callback)](ParticleSystemController&) { callback(); };
    } else {
        m_SleepHandler = {};
    }
}

void ParticleSystemController::Wakeup(bool isRespawn) {
    // A respawn may wake a controller that is already awake; a plain second wake-up is turned
    // away.
    if (!isRespawn && m_hasAwake == AwakeState::eAwake) {
        engine::LogWarning("{0} has already awaken", GetNode().Name());
        return;
    }
    m_hasAwake = AwakeState::eAwake;
    // Must come before DOWakeup, which the loop kinds refuse on an inactive node.
    if (!GetNode().ActiveSelf()) {
        GetNode().SetActive(true);
    }
    DOWakeup(isRespawn);
    if (mResetSort && GetNode().ActiveSelf()) {
        for (const auto& renderer :
             GetNode().GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include)) {
            renderer->SetSortingLayerName(mSortingLayerName);
            renderer->SetSortingOrder(mSortingOrder);
        }
    }
    for (const auto& line : m_LineRendererAnimation) {
        if (line) {
            line->Wakeup();
        }
    }
}

void ParticleSystemController::Sleep() {
    if (m_hasAwake == AwakeState::eSleep) {
        return;
    }
    // Set before DOSleep, so a nested call to Sleep returns at once.
    m_hasAwake = AwakeState::eSleep;
    DOSleep();
}

void ParticleSystemController::DOSleepSelf() {
    SetEnabled(false);
    // The handler may replace or clear itself.
    if (const OnParticleSystemGotoSleep handler = m_SleepHandler) {
        handler(*this);
        return;
    }
    // The widest owner goes first: an effect object above this node ends as a whole, otherwise the
    // pooled asset goes back to its pool, and only a node with neither is destroyed.
    if (const auto effect = GetNode().GetComponentInParents<EffectObjectBase>()) {
        effect->DestroyEffect();
    } else if (const auto pooled = GetComponent<PoolSystem::PooledAssetBase>()) {
        pooled->Despawn();
    } else {
        engine::Destroy(&GetNode());
    }
}

void ParticleSystemController::SetSystemActive(bool active) {
    GetNode().SetActive(active);
    ClearTrailRenderers();
}

// Only stores the values; the renderers get them at the next Wakeup.
void ParticleSystemController::ResetSortInfo(const std::string& sortLayerName, int sortOrder) {
    mResetSort = true;
    mSortingLayerName = sortLayerName;
    mSortingOrder = sortOrder;
}

void ParticleSystemController::OnRecycle() {
    // Back to the state before any wake-up, so the next user's plain Wakeup is not turned away as
    // a repeat. The handler belonged to the last user and goes as well.
    m_hasAwake = AwakeState::eNone;
    m_SleepHandler = {};
    ClearTrailRenderers();
}

void ParticleSystemController::ClearTrailRenderers() {
    if (!HasTrailRenderer) {
        return;
    }
    // The search runs once, and the flag rather than the list records it, so a node without trails
    // is not searched again. Trails added later are not found.
    if (!m_TrailRenderersFound) {
        m_TrailRenderers =
            GetNode().GetComponentsInChildren<engine::TrailRenderer>(engine::Inactive::Include);
        m_TrailRenderersFound = true;
    }
    for (const engine::Handle<engine::TrailRenderer>& trail : m_TrailRenderers) {
        if (trail) {
            trail->Clear();
        }
    }
}

void ParticleSystemController::Kill() {
    // Detached first, so the end of the parent does not take the node along while its sleep delay
    // runs.
    GetNode().SetParent(nullptr, engine::Placement::KeepWorld);
    if (mSleepDelay > 0) {
        // Calls DOSleep directly, past the awake state, so an effect already marked asleep starts
        // its ending again.
        DOSleep();
        engine::DestroyAfter(&GetNode(), mSleepDelay);
    } else {
        engine::Destroy(&GetNode());
    }
}

void ParticleSystemController::DoSleepTest() {
    TestSleep = true;
    Sleep();
}

void ParticleSystemController::SetEnableCall(ParticleSystemController& par) {
    par.GetNode().SetActive(false);
}

// Each kind overrides this without calling it; the log entry shows up only when the base itself is
// used.
void ParticleSystemController::DidWake() {
    engine::LogError("this is a base class");
}

std::vector<engine::Handle<engine::ParticleSystem>> ParticleSystemController::OwnParticleSystems() const {
    auto systems = GetNode().GetComponents<engine::ParticleSystem>();
    // Children count only when the node has no particle system of its own.
    if (systems.empty()) {
        systems = GetNode().GetComponentsInChildren<engine::ParticleSystem>(engine::Inactive::Include);
    }
    return systems;
}

// The life kind.

void ParticleSystemLifeController::Describe(engine::Type<ParticleSystemLifeController>& /*type*/) {}

void ParticleSystemLifeController::DidWake() {
    // Only its wake-up lets the per-frame step run. A controller woken before its node first came up keeps
    // what the wake-up decided.
    if (m_hasAwake != AwakeState::eAwake) {
        SetEnabled(false);
    }
}

void ParticleSystemLifeController::DOWakeup(bool /*isRespawn*/) {
    LifetimePassed = 0;
    // A looping effect has no timed end, so it needs no per-frame step.
    SetEnabled(!Loop);
}

void ParticleSystemLifeController::FrameStep() {
    // A lifetime of 0 or less means no timed end, even without looping.
    if (mLifetime <= 0 || m_hasAwake != AwakeState::eAwake) {
        return;
    }
    LifetimePassed += engine::Time::Delta();
    if (LifetimePassed > mLifetime) {
        Sleep();
    }
}

void ParticleSystemLifeController::InitEditor() {
    Loop = false;
    mLifetime = 0;
    const auto systems = OwnParticleSystems();
    if (systems.empty()) {
        Loop = true;
        return;
    }
    for (const auto& system : systems) {
        if (system->Main().loop) {
            Loop = true;
            mLifetime = 0;
        } else {
            mLifetime = std::max(mLifetime, system->Main().duration + system->Main().start_delay);
        }
    }
    mLifetime += 0.1f;
}

// The loop kind.

void ParticleSystemLoopController::DOSleep() {
    // A routine needs an active, enabled controller; otherwise the sleep completes within this
    // call.
    if (!IsActiveAndEnabled()) {
        DOSleepSelf();
        return;
    }
    // Virtual, so the derived kinds drop their own routines here too. Whatever they start for this
    // sleep must come after this call.
    KillAllCoroutines();
    DelaySleepCoroutine = StartRoutine(DelaySleep());
}

engine::Routine ParticleSystemLoopController::DelaySleep() {
    co_await engine::Seconds(mSleepDelay);
    // Forgotten before the sleep completes, so that a recycle it sets off does not stop the
    // routine it is running in.
    DelaySleepCoroutine = {};
    DOSleepSelf();
}

void ParticleSystemLoopController::DOWakeup(bool /*isRespawn*/) {
    if (!GetNode().ActiveSelf()) {
        engine::LogWarning("DoWakeup should be called when activeSelf == true");
        return;
    }
    LifetimePassed = 0;
    SetEnabled(!Loop);
    // A sleep still waiting from the last use would otherwise end the new one.
    KillAllCoroutines();
}

void ParticleSystemLoopController::OnRecycle() {
    KillAllCoroutines();
    ParticleSystemLifeController::OnRecycle();
}

void ParticleSystemLoopController::KillAllCoroutines() {
    // The member is emptied before the stop, so a second call finds nothing to stop.
    std::exchange(DelaySleepCoroutine, {}).Stop();
}

// The arrow kind.

void ParticleSystemArrowController::Describe(engine::Type<ParticleSystemArrowController>& type) {
    type.Field("mArrow", &ParticleSystemArrowController::mArrow)
        .Field("mDelayHideArrowTime", &ParticleSystemArrowController::mDelayHideArrowTime);
}

void ParticleSystemArrowController::DOSleep() {
    // The base goes first because it cancels all routines, including the one that hides the arrow.
    // With a sleep delay of 1 and a hide delay of 0.3, the arrow goes after 0.3 seconds and the
    // effect after 1.
    ParticleSystemLoopController::DOSleep();
    if (!mArrow) {
        return;
    }
    // A routine cannot start on an inactive node: the arrow then goes at once.
    if (mDelayHideArrowTime > 0 && GetNode().ActiveInHierarchy() && !IsDestroyed()) {
        DelayHideArrowCoroutine = StartRoutine(DelayHideArrow());
    } else {
        mArrow->SetActive(false);
    }
}

engine::Routine ParticleSystemArrowController::DelayHideArrow() {
    co_await engine::Seconds(mDelayHideArrowTime);
    DelayHideArrowCoroutine = {};
    if (mArrow) {
        mArrow->SetActive(false);
    }
}

void ParticleSystemArrowController::DOWakeup(bool isRespawn) {
    // The base cancels a pending hide before the arrow is shown, so an old routine cannot hide it
    // again.
    ParticleSystemLoopController::DOWakeup(isRespawn);
    if (mArrow) {
        mArrow->SetActive(true);
    }
}

void ParticleSystemArrowController::KillAllCoroutines() {
    ParticleSystemLoopController::KillAllCoroutines();
    std::exchange(DelayHideArrowCoroutine, {}).Stop();
}

// The fading kind.

void ParticleSystemLifeFader::Describe(engine::Type<ParticleSystemLifeFader>& type) {
    type.Field("StopEmission", &ParticleSystemLifeFader::StopEmission)
        .Field("OriginAlpha", &ParticleSystemLifeFader::OriginAlpha);
}

void ParticleSystemLifeFader::DOSleep() {
    ParticleSystemLoopController::DOSleep();
    Pause();
}

// Stops new particles while those already out live on through the sleep delay, which makes the
// effect fade instead of vanishing.
void ParticleSystemLifeFader::Pause() {
    for (const auto& system : StopEmission) {
        if (system) {
            system->Emission().enabled = false;
            system->Main().loop = false;
        }
    }
}

// Undoes Pause. Play is needed as well, because a system whose loop was turned off may have run
// out in the meantime.
void ParticleSystemLifeFader::Resume() {
    for (const auto& system : StopEmission) {
        if (system) {
            system->Emission().enabled = true;
            system->Main().loop = true;
            system->Play(true);
        }
    }
}

void ParticleSystemLifeFader::DOWakeup(bool isRespawn) {
    ParticleSystemLoopController::DOWakeup(isRespawn);
    Resume();
}

void ParticleSystemLifeFader::KillAllCoroutines() {
    std::exchange(FadeoutCoroutine, {}).Stop();
    ParticleSystemLoopController::KillAllCoroutines();
}

void ParticleSystemLifeFader::InitEditor() {
    ParticleSystemLifeController::InitEditor();
    AutoFetchFadeout();
}

void ParticleSystemLifeFader::AutoFetchFadeout() {
    StopEmission.clear();
    for (const auto& system : OwnParticleSystems()) {
        // Only looping systems are listed: Resume turns looping on for each listed system, so one
        // that plays once would start to loop after the first wake-up.
        if (system->Main().loop) {
            StopEmission.push_back(system);
        }
    }
}

}  // namespace GameEffects
