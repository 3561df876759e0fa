#pragma once

#include "core/lifetime/weak_ptr.h"
#include "engine/scene/component.h"

namespace engine {
class Transform;
}

namespace GameLogic {
class Creature;
}

namespace GameEffects {

class EffectObject;

/// Flies an effect from its start towards a creature, facing it, and ends the effect on arrival or when
/// the creature is gone.
class TrackAction : public engine::Component {
public:
    static void Describe(engine::Type<TrackAction>& type);

    void HitTarget() {}
    void DestroyEffect() {}

    engine::Vector3 startPos{};
    /// One life of the creature flown to.
    GameCore::WeakPtr<GameLogic::Creature> targetObj;
    engine::Handle<engine::Transform> target_Transform;
    /// World units a second.
    float speed = 5;
    engine::Handle<EffectObject> effectObj;
    float OverDistance = 0.5f;

private:
    void DidStart() override;
    void FrameStep() override;
    void EndEffect();

    engine::Handle<engine::Transform> this_transform;
};

}  // namespace GameEffects
