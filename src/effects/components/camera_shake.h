#pragma once

#include "engine/scene/component.h"

namespace GameEffects {

/// What shakes the game's camera. The camera rig puts itself here while it lives.
class ICameraShaker {
public:
    virtual ~ICameraShaker() = default;

    /// `strength` in metres, `randomness` in degrees.
    virtual void Shake(float duration, float strength, int vibrato, float randomness) = 0;
};

/// Shakes the game's camera each time its node shows, as authored on an effect template.
class CameraShake : public engine::Component {
public:
    static void Describe(engine::Type<CameraShake>& type);

    /// Null while there is none.
    static ICameraShaker* Shaker();
    /// The map camera puts itself here while it lives.
    static void SetShaker(ICameraShaker* shaker);

    float duration = 0.5f;
    float strength = 0.3f;
    int vibrato = 10;
    float randomness = 90;

protected:
    void DidEnable() override;
};

}  // namespace GameEffects
