/*
 * Lets an animator's states decide which of three sub-effects plays. Waking clears the end flag,
 * turns the sub-effects off and hooks the state behaviour to this controller, after which each
 * state entered switches its own sub-effect on. Sleeping raises the end flag and waits in a
 * routine before the real sleep, so waking, recycling and a second sleep must each stop a routine
 * that is still waiting. The hashed names are shared by all controllers and must be filled before
 * the first state is compared.
 */
#include "effects/particles/particle_system_animator_controller.h"

#include <utility>

#include "engine/anim/animator.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace GameEffects {

REGISTER_CLASS(EffectStateMachineBehaviour, engine::StateBehaviour);
REGISTER_CLASS(ParticleSystemAnimatorController, ParticleSystemController);

void EffectStateMachineBehaviour::DidEnterState(engine::Animator& animator, const engine::StateInfo& state) {
    // Calls a copy, so a callback that replaces or clears the member does not pull itself away
    // while it runs.
    if (const OnStateMachineStateChange callback = mOnStateEnter) {
        callback(animator, state, state.layer);
    }
}

void EffectStateMachineBehaviour::DidExitState(engine::Animator& animator, const engine::StateInfo& state) {
    if (const OnStateMachineStateChange callback = mOnStateLeave) {
        callback(animator, state, state.layer);
    }
}

void ParticleSystemAnimatorController::Describe(engine::Type<ParticleSystemAnimatorController>& type) {
    type.Field("mAnimator", &ParticleSystemAnimatorController::mAnimator)
        .Field("StartEffect", &ParticleSystemAnimatorController::StartEffect)
        .Field("LoopEffect", &ParticleSystemAnimatorController::LoopEffect)
        .Field("EndEffect", &ParticleSystemAnimatorController::EndEffect)
        .Field("mAnimatorRoot", &ParticleSystemAnimatorController::mAnimatorRoot)
        .Field("EffectToStopWhenEndStart", &ParticleSystemAnimatorController::EffectToStopWhenEndStart);
}

// Built on first use, so it does not depend on the order in which static objects are set up.
ParticleSystemAnimatorController::Hashes& ParticleSystemAnimatorController::Names() {
    static Hashes hashes;
    return hashes;
}

void ParticleSystemAnimatorController::InitHash() {
    Hashes& names = Names();
    // Makes repeated calls harmless, since each controller that wakes calls this too.
    if (names.initHash) {
        return;
    }
    names.EndIDHash = engine::AnimatorId(EndIDKeyForHash);
    names.StartHash = engine::AnimatorId("start");
    names.LoopHash = engine::AnimatorId("loop");
    names.EndDHash = engine::AnimatorId("end");
    names.initHash = true;
}

void ParticleSystemAnimatorController::DidWake() {
    // Templates also come up in scenes that the loading start did not run before.
    InitHash();
    for (const auto& sub : {StartEffect, LoopEffect, EndEffect}) {
        if (sub) {
            // With a handler set, a sub-effect that goes to sleep only turns its own node off.
            // Without one, DOSleepSelf would look for the effect object among its parents and
            // destroy the whole effect.
            sub->SetSleepHandler(&ParticleSystemAnimatorController::SleepEffect);
        }
    }
}

void ParticleSystemAnimatorController::SleepEffect(ParticleSystemController& p) {
    p.GetNode().SetActive(false);
}

void ParticleSystemAnimatorController::SetEnd(bool end) const {
    if (mAnimator) {
        mAnimator->SetBool(Names().EndIDHash, end);
    }
}

void ParticleSystemAnimatorController::DeactivateSubEffects() const {
    for (const auto& sub : {StartEffect, LoopEffect, EndEffect}) {
        if (sub && sub->GetNode().ActiveSelf()) {
            sub->GetNode().SetActive(false);
        }
    }
}

void ParticleSystemAnimatorController::DOWakeup(bool /*isRespawn*/) {
    std::exchange(DelaySleepCoroutine, {}).Stop();
    SetEnd(false);
    // OnStateEnter skips a sub-effect whose node is already active, so one left on from the last
    // use would not be woken again.
    DeactivateSubEffects();
    if (!mAnimator) {
        return;
    }
    if (auto* behaviour = mAnimator->GetBehaviour<EffectStateMachineBehaviour>()) {
        behaviour->mOnStateEnter = {this, &ParticleSystemAnimatorController::OnStateEnter};
        behaviour->mOnStateLeave = {this, &ParticleSystemAnimatorController::OnStateLeave};
    }
}

void ParticleSystemAnimatorController::OnStateEnter(engine::Animator& /*animator*/,
                                                    const engine::StateInfo& state, int /*layerIndex*/) {
    const Hashes& names = Names();
    engine::Handle<ParticleSystemController> sub;
    if (state.state == names.StartHash && StartEffect) {
        sub = StartEffect;
    } else if (state.state == names.LoopHash && LoopEffect) {
        sub = LoopEffect;
    } else if (state.state == names.EndDHash) {
        engine::Log("ParticleSystemAnimatorController end Enter");
        // Goes through Sleep, so an effect that is already asleep is left alone.
        if (EffectToStopWhenEndStart && EffectToStopWhenEndStart->GetNode().ActiveSelf()) {
            EffectToStopWhenEndStart->Sleep();
        }
        sub = EndEffect;
    }
    if (sub && !sub->GetNode().ActiveSelf()) {
        // The node comes up before DOWakeup, because the loop kinds refuse to wake on an inactive
        // node.
        sub->GetNode().SetActive(true);
        sub->DOWakeup(false);
    }
}

// Only logs. A sub-effect is not turned off when its state is left; it runs on until it sleeps by
// itself or DeactivateSubEffects runs.
void ParticleSystemAnimatorController::OnStateLeave(engine::Animator& /*animator*/,
                                                    const engine::StateInfo& state, int /*layerIndex*/) {
    const Hashes& names = Names();
    if (state.state == names.StartHash) {
        engine::Log("ParticleSystemAnimatorController start Exit");
    } else if (state.state == names.LoopHash) {
        engine::Log("ParticleSystemAnimatorController loop Exit");
    } else if (state.state == names.EndDHash) {
        engine::Log("ParticleSystemAnimatorController end Exit");
    }
}

void ParticleSystemAnimatorController::DOSleep() {
    std::exchange(DelaySleepCoroutine, {}).Stop();
    // A routine cannot run on an inactive node: the sleep then completes at once.
    if (GetNode().ActiveInHierarchy() && !IsDestroyed()) {
        SetEnd(true);
        DelaySleepCoroutine = StartRoutine(DelaySleep());
    } else {
        DOSleepSelf();
    }
}

engine::Routine ParticleSystemAnimatorController::DelaySleep() {
    co_await engine::Seconds(mSleepDelay);
    // Cleared first, because this routine is still running: if the sleep leads to OnRecycle or a
    // new wake-up, they must not find a handle to it and stop it.
    DelaySleepCoroutine = {};
    DOSleepSelf();
}

void ParticleSystemAnimatorController::OnRecycle() {
    // A routine left waiting would reach DOSleepSelf after the base has dropped the handler, and
    // so destroy or despawn the object in its next use.
    std::exchange(DelaySleepCoroutine, {}).Stop();
    ParticleSystemController::OnRecycle();
}

void ParticleSystemAnimatorController::DOSleepSelf() {
    // A handler may keep the node for another use, so the animator and sub-effects are put back
    // first. Without a handler the base gives the whole object away. The test comes before the
    // base call because the handler may clear itself there.
    if (SleepHandler()) {
        SetEnd(false);
        DeactivateSubEffects();
    }
    ParticleSystemController::DOSleepSelf();
}

}  // namespace GameEffects
