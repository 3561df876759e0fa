/*
 * Changes the rig's distance, rotation speed, smooth time and field of view over time. Each of the
 * four has its own TweenFloat, so they can run side by side, while a new tween of the same value
 * restarts its own. The public starters all go through Start, and the tween then hands its values
 * to the matching Update method, which writes them to the rig or the camera.
 */
#include "camera/rig/map_camera_tweener.h"

#include <cmath>

#include "camera/rig/map_camera.h"
#include "camera/rig/tween_value.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace GameLogic {

REGISTER_CLASS(MapCameraTweener, engine::Component);

void MapCameraTweener::DidWake() {
    mMapCamera = GetComponent<MapCamera>();
    mCamera = GetNode().GetComponentInChildren<engine::Camera>(engine::Inactive::Include);
    // Read once at waking, so rows applied later do not change what a negative start or end stands
    // for.
    if (mMapCamera) {
        mDefaultTranslationSpeed = mMapCamera->translateSmoothTime;
        mDefaultRotationSpeed = mMapCamera->rotationSpeed;
        mDefaultZoom = mMapCamera->distance;
    }
    if (mCamera) {
        mDefaultFOV = mCamera->FieldOfView();
    }
}

void MapCameraTweener::Start(engine::Handle<TweenFloat>& tween, Update update, float start, float end,
                             float default_value, float duration, engine::Ease ease, bool by_speed) {
    if (!tween) {
        tween = GetNode().AddComponent<TweenFloat>();
        // Bound only when the tween is created, so a handle must be paired with the same `update`
        // in every call.
        tween->SetCallbacks({this, update}, {this, &MapCameraTweener::EndOfTween});
    }
    // Replaced before the duration is worked out: from 20 to -1 with a default of 12 becomes 20 to
    // 12, which at speed 4 takes 2 seconds.
    start = start < 0 ? default_value : start;
    end = end < 0 ? default_value : end;
    // A speed of 0 would make a duration of infinity or NaN: such a tween ends on its first step.
    tween->Duration = by_speed ? (duration > 0 ? std::abs(end - start) / duration : 0) : duration;
    tween->EaseFunc = ease;
    tween->StartTween(start, end);
}

void MapCameraTweener::StartTweenZoom(float startValue, float endValue, float speed, engine::Ease easefunc) {
    Start(mZoomTween, &MapCameraTweener::UpdateZoom, startValue, endValue, mDefaultZoom, speed, easefunc,
          true);
}

void MapCameraTweener::StartTweenRotationSpeed(float startValue, float endValue, float speed,
                                               engine::Ease easefunc) {
    Start(mRotationTween, &MapCameraTweener::UpdateRotationSpeed, startValue, endValue, mDefaultRotationSpeed,
          speed, easefunc, true);
}

void MapCameraTweener::StartTweenTranslationSpeed(float startValue, float endValue, float speed,
                                                  engine::Ease easefunc) {
    // The tweened number is the smooth time, so `speed` is its change per second: from 0.3 to 0.9
    // at 0.2 takes 3 seconds.
    Start(mTranslateTween, &MapCameraTweener::UpdateTranslationSpeed, startValue, endValue,
          mDefaultTranslationSpeed, speed, easefunc, true);
}

void MapCameraTweener::StartTweenFOV(float startValue, float endValue, float duration,
                                     engine::Ease easefunc) {
    // Unlike the other three, this passes a duration in seconds, which is used as it is however
    // large the change.
    Start(mFOVTween, &MapCameraTweener::UpdateFOV, startValue, endValue, mDefaultFOV, duration, easefunc,
          false);
}

void MapCameraTweener::UpdateZoom(float t) {
    if (mMapCamera) {
        // Overwrites the field on each step, so a distance set elsewhere lasts only until the next
        // step of a running zoom.
        mMapCamera->distance = t;
    }
}

void MapCameraTweener::UpdateRotationSpeed(float t) {
    if (mMapCamera) {
        mMapCamera->rotationSpeed = t;
    }
}

void MapCameraTweener::UpdateTranslationSpeed(float t) {
    if (mMapCamera) {
        mMapCamera->translateSmoothTime = t;
    }
}

void MapCameraTweener::UpdateFOV(float t) {
    if (mCamera) {
        mCamera->SetFieldOfView(t);
    }
}

}  // namespace GameLogic
