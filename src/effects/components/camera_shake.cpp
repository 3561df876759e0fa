/*
 * Passes authored shake settings to whichever ICameraShaker is currently set, through one static
 * pointer shared by all CameraShake components.
 */
#include "effects/components/camera_shake.h"

#include "engine/scene/types/type.h"

namespace GameEffects {

REGISTER_CLASS(CameraShake, engine::Component);

namespace {

ICameraShaker*& Current() {
    static ICameraShaker* shaker = nullptr;
    return shaker;
}

}  // namespace

void CameraShake::Describe(engine::Type<CameraShake>& type) {
    type.Field("duration", &CameraShake::duration)
        .Field("strength", &CameraShake::strength)
        .Field("vibrato", &CameraShake::vibrato)
        .Field("randomness", &CameraShake::randomness);
}

ICameraShaker* CameraShake::Shaker() {
    return Current();
}

void CameraShake::SetShaker(ICameraShaker* shaker) {
    Current() = shaker;
}

void CameraShake::DidEnable() {
    // A shaker must be set before the component is enabled: without one, or with a duration of 0
    // or less, the shake is dropped, not kept for later.
    if (ICameraShaker* shaker = Current(); shaker != nullptr && duration > 0) {
        shaker->Shake(duration, strength, vibrato, randomness);
    }
}

}  // namespace GameEffects
