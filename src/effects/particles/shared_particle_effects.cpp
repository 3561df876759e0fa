/*
 * Puts shared effects to sleep and wakes them in place, with one small state machine used by two
 * kinds of owner. A sleep request moves the cycle to eGoingtoSleep and asks the particle
 * controller to sleep; the handler that DidWake gave the controller then moves the owner to
 * eSleeping or destroys its node. The owner's enabled flag is only the switch of the countdown and
 * says nothing about whether the effect can be seen. RefHolderParticle hides by deactivating its
 * node, SingletonEffectController by switching off the parts below it.
 */
#include "effects/particles/shared_particle_effects.h"

#include "effects/particles/particle_system_controller.h"
#include "engine/anim/animator.h"
#include "engine/base/time.h"
#include "engine/render/particles/particle_system.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace GameEffects {

// The state changes before the particles are asked to sleep, because the controller may finish
// within that call and its handler then sets eSleeping. Set afterwards, eGoingtoSleep would
// overwrite that, and a RefHolderParticle would be woken with its node still inactive. A call
// during a countdown is ignored, so the delay runs to its end.
void EffectSleepCycle::Sleep(engine::Component& owner,
                             const engine::Handle<ParticleSystemController>& particle) {
    if (mIsAwaken != eEffectState::eAwaken) {
        return;
    }
    mIsAwaken = eEffectState::eGoingtoSleep;
    if (particle) {
        particle->Sleep();
    }
    owner.SetEnabled(false);
}

// A second call during the countdown returns early, so it neither restarts nor shortens the delay.
void EffectSleepCycle::DelayGotoSleep(engine::Component& owner, float delay) {
    if (mIsAwaken != eEffectState::eAwaken) {
        return;
    }
    mIsAwaken = eEffectState::eWaitingSleep;
    DelayGotoSleepTimePassed = 0;
    DelayGotoSleepTime = delay;
    owner.SetEnabled(true);
}

void EffectSleepCycle::FrameStep(engine::Component& owner,
                                 const engine::Handle<ParticleSystemController>& particle) {
    DelayGotoSleepTimePassed += engine::Time::Delta();
    // The comparison is strict: with a delay of 0.5 and steps of 0.2 seconds the sum goes 0.2,
    // 0.4, 0.6, and the sleep starts on the third step. A delay of 0 still waits for the first
    // step with a positive delta.
    if (DelayGotoSleepTimePassed > DelayGotoSleepTime) {
        owner.SetEnabled(false);
        mIsAwaken = eEffectState::eGoingtoSleep;
        if (particle) {
            particle->Sleep();
        }
    }
}

REGISTER_CLASS(RefHolderParticle, GameCore::RefHolder);
REGISTER_CLASS(SingletonEffectController, engine::Component);

void RefHolderParticle::Describe(engine::Type<RefHolderParticle>& type) {
    // DidWake reads this once to choose the handler, so a later change does not alter what happens
    // at the sleep.
    type.Field("DestroyAfterSleep", &RefHolderParticle::DestroyAfterSleep);
}

void RefHolderParticle::DidWake() {
    RefHolder::DidWake();
    mParticle = GetComponent<ParticleSystemController>();
    // With a handler set, the controller's default ending, which destroys or despawns, does not
    // run.
    if (mParticle) {
        if (DestroyAfterSleep) {
            mParticle->SetSleepHandler({this, &RefHolderParticle::DoDestroyAfterSleep});
        } else {
            mParticle->SetSleepHandler({this, &RefHolderParticle::DoInactiveAfterSleep});
        }
    }
    // The state starts as eAwaken with no delay pending, so a Wakeup before the first sleep does
    // nothing.
    SetEnabled(false);
}

void RefHolderParticle::Wakeup() {
    switch (mSleep.State()) {
        case eEffectState::eAwaken:
            return;
        case eEffectState::eWaitingSleep:
            // The particles have not been asked to sleep yet, so stopping the countdown is enough.
            SetEnabled(false);
            break;
        case eEffectState::eGoingtoSleep:
            // DoInactiveAfterSleep has not run yet, so the node was not switched off and only the
            // particles need waking.
            SetEnabled(false);
            if (mParticle) {
                mParticle->Wakeup(false);
            }
            break;
        case eEffectState::eSleeping:
            SetEnabled(false);
            GetNode().SetActive(true);
            if (mParticle) {
                mParticle->Wakeup(false);
            }
            break;
    }
    mSleep.SetState(eEffectState::eAwaken);
}

void RefHolderParticle::Sleep() {
    mSleep.Sleep(*this, mParticle);
}

void RefHolderParticle::DelayGotoSleep(float delay) {
    mSleep.DelayGotoSleep(*this, delay);
}

void RefHolderParticle::FrameStep() {
    mSleep.FrameStep(*this, mParticle);
}

void RefHolderParticle::DoDestroyAfterSleep(ParticleSystemController& /*controller*/) {
    engine::Destroy(&GetNode());
}

void RefHolderParticle::DoInactiveAfterSleep(ParticleSystemController& /*controller*/) {
    // Tells a later Wakeup that the node has to be switched on again.
    mSleep.SetState(eEffectState::eSleeping);
    GetNode().SetActive(false);
}

// Drops a pending countdown and goes through the node rather than the controller's Wakeup. The
// node is switched off first because activating one that is already active would change nothing.
void RefHolderParticle::ForceWakeup() {
    SetEnabled(false);
    mSleep.SetState(eEffectState::eAwaken);
    GetNode().SetActive(false);
    GetNode().SetActive(true);
}

// The single marker.

void SingletonEffectController::DidWake() {
    mParticle = GetComponent<ParticleSystemController>();
    if (mParticle) {
        mParticle->SetSleepHandler({this, &SingletonEffectController::DoInactiveAfterSleep});
    }
    SetEnabled(false);
}

void SingletonEffectController::Wakeup() {
    switch (mSleep.State()) {
        case eEffectState::eAwaken:
            return;
        case eEffectState::eWaitingSleep:
            SetEnabled(false);
            break;
        case eEffectState::eGoingtoSleep:
        case eEffectState::eSleeping:
            // Show works on the lists that the last Hide collected. Before the first Hide they are
            // empty, and only the particle controller is woken.
            SetEnabled(false);
            Show();
            break;
    }
    mSleep.SetState(eEffectState::eAwaken);
}

void SingletonEffectController::Sleep() {
    mSleep.Sleep(*this, mParticle);
}

void SingletonEffectController::DelayGotoSleep(float delay) {
    mSleep.DelayGotoSleep(*this, delay);
}

void SingletonEffectController::FrameStep() {
    mSleep.FrameStep(*this, mParticle);
}

void SingletonEffectController::ForceWakeup() {
    SetEnabled(false);
    mSleep.SetState(eEffectState::eAwaken);
    Show();
}

void SingletonEffectController::DoInactiveAfterSleep(ParticleSystemController& /*controller*/) {
    mSleep.SetState(eEffectState::eSleeping);
    Hide();
}

// The lists are rebuilt at each hide, so parts added since the last one are covered, and they are
// kept for Show.
void SingletonEffectController::Hide() {
    renderers = GetNode().GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include);
    for (const auto& renderer : renderers) {
        renderer->SetEnabled(false);
    }
    animators = GetNode().GetComponentsInChildren<engine::Animator>(engine::Inactive::Include);
    for (const auto& animator : animators) {
        animator->SetCullingMode(engine::CullingMode::Stop);
    }
    particleSys = GetNode().GetComponentsInChildren<engine::ParticleSystem>(engine::Inactive::Include);
    for (const auto& system : particleSys) {
        system->Stop(true);
    }
}

void SingletonEffectController::Show() {
    if (mParticle) {
        mParticle->Wakeup(false);
    }
    for (const auto& renderer : renderers) {
        // A part may have been destroyed since Hide collected it, so the handles are tested here
        // and in the loops below.
        if (renderer) {
            renderer->SetEnabled(true);
        }
    }
    for (const auto& system : particleSys) {
        if (system) {
            system->Play(true);
        }
    }
    for (const auto& animator : animators) {
        if (animator) {
            animator->SetCullingMode(engine::CullingMode::AlwaysAnimate);
            animator->Play(engine::AnimatorId(), 0, 0);
            animator->Step(0);
        }
    }
}

}  // namespace GameEffects
