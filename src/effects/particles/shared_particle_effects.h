#pragma once

#include <cstdint>
#include <vector>

#include "core/lifetime/ref_holder.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
class ParticleSystem;
class Renderer;
}  // namespace engine

namespace GameEffects {

class ParticleSystemController;

/// How far a shared effect is on its way to sleep.
enum class eEffectState : std::uint8_t { eAwaken = 0, eWaitingSleep = 1, eGoingtoSleep = 2, eSleeping = 3 };

/// The way to sleep that the shared effects have in common: the particles are put to sleep at once, or after
/// a delay counted down in the owner's frame step, which is enabled only while the delay runs. Only an awake
/// effect starts on its way.
class EffectSleepCycle {
public:
    eEffectState State() const { return mIsAwaken; }
    void SetState(eEffectState state) { mIsAwaken = state; }

    void Sleep(engine::Component& owner, const engine::Handle<ParticleSystemController>& particle);
    void DelayGotoSleep(engine::Component& owner, float delay);
    /// Call from the owner's frame step.
    void FrameStep(engine::Component& owner, const engine::Handle<ParticleSystemController>& particle);

private:
    eEffectState mIsAwaken = eEffectState::eAwaken;
    float DelayGotoSleepTime = 0;
    float DelayGotoSleepTimePassed = 0;
};

/// A particle effect that several holders share by reference, woken and put to sleep in place, such as the
/// main player's destination marker. Its per-frame step runs only while a delayed sleep counts down.
class RefHolderParticle : public GameCore::RefHolder {
public:
    static void Describe(engine::Type<RefHolderParticle>& type);

    using eEffectState = GameEffects::eEffectState;

    eEffectState State() const { return mSleep.State(); }

    /// Cancels a pending sleep, or wakes the particles again.
    void Wakeup();
    /// Restarts the particles whatever the state.
    void ForceWakeup();
    /// Only from awake.
    void Sleep();
    /// Only from awake.
    void DelayGotoSleep(float delay);

    void DoDestroyAfterSleep(ParticleSystemController& controller);
    void DoInactiveAfterSleep(ParticleSystemController& controller);

    bool DestroyAfterSleep = false;

protected:
    void DidWake() override;
    void FrameStep() override;

private:
    engine::Handle<ParticleSystemController> mParticle;
    EffectSleepCycle mSleep;
};

/// The one on-screen marker of its kind, such as the target-selection marker: it hides by switching its
/// renderers, animators and particle systems off, the node staying active, and shows by switching them on.
class SingletonEffectController : public engine::Component {
public:
    using eEffectState = GameEffects::eEffectState;

    eEffectState State() const { return mSleep.State(); }

    void Wakeup();
    void ForceWakeup();
    void Sleep();
    void DelayGotoSleep(float delay);
    void Show();
    void Hide();

    void DoInactiveAfterSleep(ParticleSystemController& controller);

protected:
    void DidWake() override;
    void FrameStep() override;

private:
    EffectSleepCycle mSleep;
    engine::Handle<ParticleSystemController> mParticle;
    std::vector<engine::Handle<engine::Animator>> animators;
    std::vector<engine::Handle<engine::Renderer>> renderers;
    std::vector<engine::Handle<engine::ParticleSystem>> particleSys;
};

}  // namespace GameEffects
