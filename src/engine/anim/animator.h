#pragma once

#include <memory>
#include <span>

#include "engine/anim/animation_driver.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/state_behaviour.h"

namespace engine {

class StateMachine;

/// Runs a controller on the nodes below it. Disabling it freezes the pose; deactivating its node resets the
/// states and the parameters.
class Animator final : public AnimationDriver {
public:
    static void Describe(Type<Animator>& type);

    Animator();
    ~Animator() override;

    const Shared<AnimatorController>& Controller() const { return m_controller; }
    /// One with the same base keeps state, time and parameters. Any other starts afresh.
    void SetController(Shared<AnimatorController> controller);
    /// It has a controller and its node is active. Until then writes are dropped and reads give 0.
    bool IsInitialized() const;

    std::span<const AnimatorParameter> Parameters() const;
    bool HasParameter(AnimatorId parameter) const;

    // Setters only store: transitions are taken in the next step. Setting a parameter that is missing or of
    // another kind does nothing, and reading it gives 0.
    int GetInt(AnimatorId parameter) const;
    void SetInt(AnimatorId parameter, int value);
    float GetFloat(AnimatorId parameter) const;
    void SetFloat(AnimatorId parameter, float value);
    /// Also tells whether a trigger is set.
    bool GetBool(AnimatorId parameter) const;
    void SetBool(AnimatorId parameter, bool value);
    /// It stays set until a transition consumes it.
    void SetTrigger(AnimatorId parameter);
    void ResetTrigger(AnimatorId parameter);
    void ResetParameters();

    int LayerCount() const;
    /// During a cross-fade, the state that is fading in. Empty for a layer that does not exist.
    StateInfo CurrentState(int layer = 0) const;
    /// Cuts to a state in the next step. AnimatorId() starts the current one again; a state that does not
    /// exist logs a warning.
    void Play(AnimatorId state, int layer = 0, float normalized_time = 0);

    /// This animator's copy of the first behaviour of that class in its controller; null while it is not
    /// initialised.
    template <class T>
    T* GetBehaviour() const {
        return static_cast<T*>(FindBehaviour(
            [](const StateBehaviour& behaviour) { return dynamic_cast<const T*>(&behaviour) != nullptr; }));
    }

private:
    StateBehaviour* FindBehaviour(bool (*matches)(const StateBehaviour&)) const;

    void DidEnable() override;
    void DidDisable() override;
    void Advance(double seconds, bool write_pose) override;
    void Prefetch(int round) const override;

    /// Null when not initialised.
    StateMachine* Machine() const;
    double Read(AnimatorId parameter, ParameterKind kind) const;
    void Write(AnimatorId parameter, ParameterKind kind, double value);
    void BindClips();
    void Deliver(StateMachine& machine);

    Shared<AnimatorController> m_controller;
    /// There whenever the controller is. Shared, since a callback may replace it in mid-step.
    std::shared_ptr<StateMachine> m_machine;
    const AnimatorController* m_bound_controller = nullptr;
    int m_bound_revision = -1;
};

}  // namespace engine
