#pragma once

#include "effects/particles/particle_system_controller.h"
#include "engine/anim/animator_id.h"
#include "engine/anim/state_behaviour.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace GameEffects {

using OnStateMachineStateChange = engine::Delegate<void(engine::Animator&, const engine::StateInfo&, int)>;

/// Put on the states of a particle animator: tells the controller that the animator entered or left one.
class EffectStateMachineBehaviour : public engine::StateBehaviour {
public:
    void DidEnterState(engine::Animator& animator, const engine::StateInfo& state) override;
    void DidExitState(engine::Animator& animator, const engine::StateInfo& state) override;

    OnStateMachineStateChange mOnStateEnter;
    OnStateMachineStateChange mOnStateLeave;
};

/// Plays a start, a loop and an end sub-effect as an animator moves through its states "start", "loop" and
/// "end". Asked to sleep, it sets the animator's "bEnd" and completes the sleep `SleepDelay` seconds later,
/// while the end plays. It has no timed life.
class ParticleSystemAnimatorController : public ParticleSystemController {
public:
    static void Describe(engine::Type<ParticleSystemAnimatorController>& type);

    static constexpr const char* EndIDKeyForHash = "bEnd";

    /// Once, when loading starts.
    static void InitHash();

    void DOWakeup(bool isRespawn) override;
    void DOSleep() override;
    void DOSleepSelf() override;
    /// A fade under way must not end the template's next use.
    void OnRecycle() override;

    void OnStateEnter(engine::Animator& animator, const engine::StateInfo& state, int layerIndex);
    void OnStateLeave(engine::Animator& animator, const engine::StateInfo& state, int layerIndex);
    /// The sleep handler of the sub-effects: it deactivates the one that went to sleep.
    static void SleepEffect(ParticleSystemController& p);

    engine::Handle<engine::Animator> mAnimator;
    engine::Handle<ParticleSystemController> StartEffect;
    engine::Handle<ParticleSystemController> LoopEffect;
    engine::Handle<ParticleSystemController> EndEffect;
    engine::Handle<engine::Transform> mAnimatorRoot;
    engine::Handle<ParticleSystemController> EffectToStopWhenEndStart;

protected:
    void DidWake() override;

private:
    struct Hashes {
        bool initHash = false;
        engine::AnimatorId EndIDHash;
        engine::AnimatorId StartHash;
        engine::AnimatorId LoopHash;
        engine::AnimatorId EndDHash;
    };
    static Hashes& Names();

    engine::Routine DelaySleep();
    void SetEnd(bool end) const;
    void DeactivateSubEffects() const;

    engine::RoutineHandle DelaySleepCoroutine;
};

}  // namespace GameEffects
