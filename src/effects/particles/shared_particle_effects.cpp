#include "effects/particles/shared_particle_effects.h"

#include "effects/particles/particle_system_controller.h"
#include "engine/anim/animator.h"
#include "engine/base/time.h"
#include "engine/render/particles/particle_system.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace GameEffects {

REGISTER_CLASS(RefHolderParticle, GameCore::RefHolder);
REGISTER_CLASS(SingletonEffectController, engine::Component);

void RefHolderParticle::Describe(engine::Type<RefHolderParticle>& type) {
    type.Field("DestroyAfterSleep", &RefHolderParticle::DestroyAfterSleep);
}

void RefHolderParticle::DidWake() {
    RefHolder::DidWake();
    mParticle = GetComponent<ParticleSystemController>();
    if (mParticle) {
        if (DestroyAfterSleep) {
            mParticle->SetSleepHandler({this, &RefHolderParticle::DoDestroyAfterSleep});
        } else {
            mParticle->SetSleepHandler({this, &RefHolderParticle::DoInactiveAfterSleep});
        }
    }
    SetEnabled(false);
}

void RefHolderParticle::Wakeup() {
    switch (mIsAwaken) {
        case eEffectState::eAwaken:
            return;
        case eEffectState::eWaitingSleep:
            SetEnabled(false);
            break;
        case eEffectState::eGoingtoSleep:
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
    mIsAwaken = eEffectState::eAwaken;
}

void RefHolderParticle::Sleep() {
    if (mIsAwaken != eEffectState::eAwaken) {
        return;
    }
    mIsAwaken = eEffectState::eGoingtoSleep;
    if (mParticle) {
        mParticle->Sleep();
    }
    SetEnabled(false);
}

void RefHolderParticle::DelayGotoSleep(float delay) {
    if (mIsAwaken != eEffectState::eAwaken) {
        return;
    }
    mIsAwaken = eEffectState::eWaitingSleep;
    DelayGotoSleepTimePassed = 0;
    DelayGotoSleepTime = delay;
    SetEnabled(true);
}

void RefHolderParticle::FrameStep() {
    DelayGotoSleepTimePassed += engine::Time::Delta();
    if (DelayGotoSleepTimePassed > DelayGotoSleepTime) {
        SetEnabled(false);
        mIsAwaken = eEffectState::eGoingtoSleep;
        if (mParticle) {
            mParticle->Sleep();
        }
    }
}

void RefHolderParticle::DoDestroyAfterSleep(ParticleSystemController& /*controller*/) {
    engine::Destroy(&GetNode());
}

void RefHolderParticle::DoInactiveAfterSleep(ParticleSystemController& /*controller*/) {
    mIsAwaken = eEffectState::eSleeping;
    GetNode().SetActive(false);
}

void RefHolderParticle::ForceWakeup() {
    SetEnabled(false);
    mIsAwaken = eEffectState::eAwaken;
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
    switch (mIsAwaken) {
        case eEffectState::eAwaken:
            return;
        case eEffectState::eWaitingSleep:
            SetEnabled(false);
            break;
        case eEffectState::eGoingtoSleep:
        case eEffectState::eSleeping:
            SetEnabled(false);
            Show();
            break;
    }
    mIsAwaken = eEffectState::eAwaken;
}

void SingletonEffectController::Sleep() {
    if (mIsAwaken != eEffectState::eAwaken) {
        return;
    }
    mIsAwaken = eEffectState::eGoingtoSleep;
    if (mParticle) {
        mParticle->Sleep();
    }
    SetEnabled(false);
}

void SingletonEffectController::DelayGotoSleep(float delay) {
    if (mIsAwaken != eEffectState::eAwaken) {
        return;
    }
    mIsAwaken = eEffectState::eWaitingSleep;
    DelayGotoSleepTimePassed = 0;
    DelayGotoSleepTime = delay;
    SetEnabled(true);
}

void SingletonEffectController::FrameStep() {
    DelayGotoSleepTimePassed += engine::Time::Delta();
    if (DelayGotoSleepTimePassed > DelayGotoSleepTime) {
        SetEnabled(false);
        mIsAwaken = eEffectState::eGoingtoSleep;
        if (mParticle) {
            mParticle->Sleep();
        }
    }
}

void SingletonEffectController::ForceWakeup() {
    SetEnabled(false);
    mIsAwaken = eEffectState::eAwaken;
    Show();
}

void SingletonEffectController::DoInactiveAfterSleep(ParticleSystemController& /*controller*/) {
    mIsAwaken = eEffectState::eSleeping;
    Hide();
}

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
