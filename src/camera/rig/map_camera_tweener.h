#pragma once

#include "engine/scene/component.h"
#include "engine/tween/ease.h"

namespace engine {
class Camera;
}

namespace GameLogic {

class MapCamera;
class TweenFloat;

/// Tweens the rig's distance, speeds and field of view. A negative start or end stands for the value that
/// the rig had when this woke.
class MapCameraTweener final : public engine::Component {
public:
    /// The duration is the change divided by `speed`.
    void StartTweenZoom(float startValue, float endValue, float speed, engine::Ease easefunc);
    void StartTweenRotationSpeed(float startValue, float endValue, float speed, engine::Ease easefunc);
    void StartTweenTranslationSpeed(float startValue, float endValue, float speed, engine::Ease easefunc);
    void StartTweenFOV(float startValue, float endValue, float duration, engine::Ease easefunc);

    void UpdateZoom(float t);
    void UpdateRotationSpeed(float t);
    void UpdateTranslationSpeed(float t);
    void UpdateFOV(float t);
    void EndOfTween() {}

private:
    void DidWake() override;

    using Update = void (MapCameraTweener::*)(float);
    void Start(engine::Handle<TweenFloat>& tween, Update update, float start, float end, float default_value,
               float duration, engine::Ease ease, bool by_speed);

    engine::Handle<TweenFloat> mTranslateTween;
    engine::Handle<TweenFloat> mRotationTween;
    engine::Handle<TweenFloat> mZoomTween;
    engine::Handle<TweenFloat> mFOVTween;
    float mDefaultTranslationSpeed = 0;
    float mDefaultRotationSpeed = 0;
    float mDefaultZoom = 0;
    float mDefaultFOV = 0;
    engine::Handle<MapCamera> mMapCamera;
    engine::Handle<engine::Camera> mCamera;
};

}  // namespace GameLogic
