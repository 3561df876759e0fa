#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Transform;
}

namespace GameEffects {

class EffectMoveBase;
class EffectObject;
class IEffectController;

/// Tries an effect object and its movement in a test scene: fired from one point at another, it plays its
/// hit template where it strikes and sleeps.
class EffectTestComponent : public engine::Component {
public:
    static void Describe(engine::Type<EffectTestComponent>& type);

    const engine::Handle<EffectObject>& GetEffectObject() const { return mEffectObject; }
    /// Hides the one set before.
    void SetEffectObject(engine::Handle<EffectObject> effect);

    void Fire();
    void RequestSleep();

    void OnCollision(engine::Vector3 pos);
    void OnTimeout(engine::Vector3 pos);
    void OnEffectSleep();

    engine::Handle<engine::Transform> pointA;
    engine::Handle<engine::Transform> pointB;
    engine::Handle<engine::Transform> HitEffect;
    float Speed = 5;
    engine::Handle<EffectMoveBase> Path;
    engine::Vector3 Offset{0};

private:
    engine::Routine FireRoutine();
    void DoHitEffect(engine::Vector3 pos);
    void SleepController();

    engine::Handle<EffectObject> mEffectObject;
    engine::Handle<IEffectController> mParticleSystemController;
};

}  // namespace GameEffects
