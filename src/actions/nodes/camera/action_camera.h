#pragma once

#include <cstdint>

#include "engine/math/vector.h"
#include "engine/tween/ease.h"

namespace engine {
class Transform;
}

namespace ActionSystem {

/// What the camera nodes ask of the map camera rig. The camera rig installs it; without the rig, or before
/// it is installed, there is no map camera and the nodes do nothing.
class IActionCamera {
public:
    /// How a radial blur rises, holds and falls again; strengths and seconds of game time.
    struct RadialBlur {
        float StrengthStart = 0;
        float StrengthMid = 0.1f;
        float StrengthEnd = 0;
        engine::Ease StrengthStartEase = engine::Ease::OutQuad;
        engine::Ease StrengthEndEase = engine::Ease::OutQuad;
        float StrengthStartDuration = 1;
        float StrengthMidDuration = 1;
        float StrengthEndDuration = 1;
    };

    virtual ~IActionCamera() = default;

    /// The map camera, or null while there is none.
    static IActionCamera* MapCamera() { return s_camera && s_camera->HasMapCamera() ? s_camera : nullptr; }
    /// Null uninstalls. The camera rig's folder calls it once.
    static void Install(IActionCamera* camera) { s_camera = camera; }

    virtual bool HasMapCamera() const = 0;
    /// In along the zoom root's depth and back; speed-based moves take `zoom` units per second.
    virtual void TweenkitZoom(float zoom, float startDuration, bool startSpeedBase,
                              engine::Ease startTweenEase, float delay, float endDuration, bool endSpeedBase,
                              engine::Ease endTweenEase) = 0;
    /// `strength` in metres, `randomness` in degrees.
    virtual void DOShakePosition(float duration, float strength, int vibrato, float randomness) = 0;
    virtual void TweenkitPunch(engine::Vector3 punch, float duration, int vibrato, float elasticity) = 0;
    /// The punch scaled along `source`'s forward as the camera sees it.
    virtual void TweenkitPunchRelative(const engine::Transform& source, engine::Vector3 punch, float duration,
                                       int vibrato, float elasticity) = 0;
    /// Starts the blur animation of the rig's camera over, adding it when it has none.
    virtual void StartRadialBlur(const RadialBlur& blur) = 0;
    /// A row of the camera table; a missing row leaves the parameters as they are.
    virtual void SetMapCameraParams(int cameraID, bool storeValue, float tweenDistanceSpeed,
                                    engine::Ease tweenDistanceEase) = 0;
    virtual void RestoreDefaultCameraParams(float tweenDistanceSpeed, engine::Ease tweenDistanceEase) = 0;
    virtual void RestoreStoredCameraParams(float tweenDistanceSpeed, engine::Ease tweenDistanceEase) = 0;
    /// Places the rig on its target at once.
    virtual void ForceUpdate() = 0;

private:
    static inline IActionCamera* s_camera = nullptr;
};

/// The authored fields of a radial blur, on a node or on a task (`Base`), with the eases as codes.
template <class Base>
class RadialBlurFields : public Base {
public:
    /// The blur as the camera plays it.
    IActionCamera::RadialBlur Blur() const {
        return {.StrengthStart = StrengthStart,
                .StrengthMid = StrengthMid,
                .StrengthEnd = StrengthEnd,
                .StrengthStartEase = static_cast<engine::Ease>(StrengthStartEase),
                .StrengthEndEase = static_cast<engine::Ease>(StrengthEndEase),
                .StrengthStartDuration = StrengthStartDuration,
                .StrengthMidDuration = StrengthMidDuration,
                .StrengthEndDuration = StrengthEndDuration};
    }

    float StrengthStart = 0;
    float StrengthMid = 0.1f;
    float StrengthEnd = 0;
    std::int32_t StrengthStartEase = 6;
    std::int32_t StrengthEndEase = 6;
    float StrengthStartDuration = 1;
    float StrengthMidDuration = 1;
    float StrengthEndDuration = 1;
};

/// The authored fields of a zoom in and back out, on a node or on a task (`Base`), with the eases as codes.
template <class Base>
class ZoomFields : public Base {
public:
    void ZoomOn(IActionCamera& camera) const {
        camera.TweenkitZoom(zoom, startDuration, startSpeedBase, static_cast<engine::Ease>(startTweenEase),
                            delay, endDuration, endSpeedBase, static_cast<engine::Ease>(endTweenEase));
    }

    float zoom = 0;
    float startDuration = 0;
    bool startSpeedBase = false;
    std::int32_t startTweenEase = 0;
    float delay = 0;
    float endDuration = 0;
    bool endSpeedBase = false;
    std::int32_t endTweenEase = 0;
};

/// The authored fields of a camera shake, on a node or on a task (`Base`).
template <class Base>
class ShakeFields : public Base {
public:
    void ShakeOn(IActionCamera& camera) const {
        camera.DOShakePosition(duration, strength, vibrato, randomness);
    }

    float duration = 0.1f;
    float strength = 0.1f;
    std::int32_t vibrato = 5;
    float randomness = 90;
};

/// The authored fields of a camera punch, on a node or on a task (`Base`): along `punch` as it stands, or
/// turned with a creature when `relative`.
template <class Base>
class PunchFields : public Base {
public:
    void PunchOn(IActionCamera& camera) const { camera.TweenkitPunch(punch, duration, vibrato, elasticity); }
    void PunchAlong(IActionCamera& camera, const engine::Transform& creature) const {
        camera.TweenkitPunchRelative(creature, punch, duration, vibrato, elasticity);
    }

    float duration = 1;
    engine::Vector3 punch{1, 1, 1};
    std::int32_t vibrato = 10;
    float elasticity = 1;
    bool relative = true;
};

}  // namespace ActionSystem
