#pragma once

#include "entity/creature/creature.h"

namespace GameLogic {

/// A figure that cut-scenes move freely in world space: nothing puts it on the ground, and it does not turn
/// or follow the ground by itself.
class MovieCreature : public Creature {
public:
    static void Describe(engine::Type<MovieCreature>& type);

    /// Metres per second, in world space; `isOnGround` is ignored.
    void StartMoveTween(engine::Vector3 target, engine::Ease easeFunc, float moveSpeed,
                        bool isOnGround) override;
    /// Forgets the running move without stopping it, and stands still.
    void ResetMoveTween();

protected:
    void DidWake() override;
    void LateStep() override {}
    /// Stands still and stays off the ground.
    void OnMoveTweenComplete() override;
};

/// Shows a fixed body template with the whole creature machinery, commands and animations, for scenes and
/// cut-scenes.
class DummyCreature : public Creature {
public:
    static void Describe(engine::Type<DummyCreature>& type);

    /// The model, two command layers and the main action manager, and a copy of the body under the model.
    void Initialize();
    /// The generic command of that behaviour, priority 0, without callbacks.
    void RunCommandAny(int id);
    void PlayAnimatorLoop(int animationID);
    void PlayAnimatorOnce(int animationID);

    /// Set in the scene data.
    engine::Handle<engine::Node> m_template;

protected:
    void DidWake() override;
};

/// A bare creature whose collider is its character capsule.
class Dummy : public Creature {
public:
    static void Describe(engine::Type<Dummy>& type);

    engine::Collider* ThisCollider() const override;
    /// Finds the capsule on the object or adds one.
    engine::Handle<engine::CapsuleCollider> DOInitCharacterController();

protected:
    void DidWake() override;

private:
    engine::Handle<engine::CapsuleCollider> _mDummyController;
};

}  // namespace GameLogic
