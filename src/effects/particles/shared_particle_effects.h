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

/// A particle effect that several holders share by reference, woken and put to sleep in place, such as the
/// main player's destination marker. Its per-frame step runs only while a delayed sleep counts down.
class RefHolderParticle : public GameCore::RefHolder {
public:
    static void Describe(engine::Type<RefHolderParticle>& type);

    enum class eEffectState : std::uint8_t {
        eAwaken = 0,
        eWaitingSleep = 1,
        eGoingtoSleep = 2,
        eSleeping = 3
    };

    eEffectState State() const { return mIsAwaken; }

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
    eEffectState mIsAwaken = eEffectState::eAwaken;
    float DelayGotoSleepTime = 0;
    float DelayGotoSleepTimePassed = 0;
};

/// The one on-screen marker of its kind, such as the target-selection marker: it hides by switching its
/// renderers, animators and particle systems off, the node staying active, and shows by switching them on.
class SingletonEffectController : public engine::Component {
public:
    enum class eEffectState : std::uint8_t {
        eAwaken = 0,
        eWaitingSleep = 1,
        eGoingtoSleep = 2,
        eSleeping = 3
    };

    eEffectState State() const { return mIsAwaken; }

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
    eEffectState mIsAwaken = eEffectState::eAwaken;
    float DelayGotoSleepTime = 0;
    float DelayGotoSleepTimePassed = 0;
    engine::Handle<ParticleSystemController> mParticle;
    std::vector<engine::Handle<engine::Animator>> animators;
    std::vector<engine::Handle<engine::Renderer>> renderers;
    std::vector<engine::Handle<engine::ParticleSystem>> particleSys;
};

}  // namespace GameEffects
