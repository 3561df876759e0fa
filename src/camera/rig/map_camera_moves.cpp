/*
 * Plays the rig's short moves on three separate transforms, so that they can overlap: zooms move
 * the zoom root, punches and shakes move the child camera, and DoShakeAction moves the rig itself.
 * Zooms share one tween handle, and punches and child camera shakes share another; a new move
 * kills the one its handle holds. The end callbacks clear the handles.
 */
#include <cmath>

#include "camera/rig/map_camera.h"
#include "camera/screen/switch_scene.h"
#include "engine/render/view/camera.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

// The rig's short moves: zooms, punches and shakes.

namespace GameLogic {

void MapCamera::TweenkitZoom(float zoom, float startDuration, bool startSpeedBase,
                             engine::Ease startTweenEase, float delay, float endDuration, bool endSpeedBase,
                             engine::Ease endTweenEase) {
    // Killed before the root is checked and before its z is read, so the new zoom starts from
    // where the old one left the root.
    CameraZoomRootTweener.Kill();
    if (!CameraZoomRoot) {
        return;
    }
    engine::Transform& root = *CameraZoomRoot;
    const float start_z = root.LocalPosition().z;
    // Inside a sequence a speed counts as seconds, so the speed-based legs get their durations here.
    const auto leg_seconds = [](float from, float to, float duration, bool speed_based) {
        if (!speed_based) {
            return duration;
        }
        // From z 0 to 6 at speed 3 the leg lasts 2 seconds. A speed of 0 or less gives 0 seconds
        // instead of a division by zero.
        return duration > 0 ? std::abs(to - from) / duration : 0.0f;
    };
    // The second leg ends at local z 0, not at `start_z`, so a zoom that interrupted another still
    // brings the root back to rest.
    CameraZoomRootTweener =
        engine::Sequence::Create(this)
            .Append(engine::Tweens::MoveAxis(root, engine::Space::Local, engine::Axis::Z, zoom,
                                             leg_seconds(start_z, zoom, startDuration, startSpeedBase))
                        .SetEase(startTweenEase))
            .AppendInterval(delay)
            .Append(engine::Tweens::MoveAxis(root, engine::Space::Local, engine::Axis::Z, 0,
                                             leg_seconds(zoom, 0, endDuration, endSpeedBase))
                        .SetEase(endTweenEase))
            .AppendCallback({this, &MapCamera::EndOFCameraZoomRootTweener});
}

void MapCamera::TweenkitPunch(engine::Vector3 pos, float duration, int vibrato, float elasticity) {
    // The handle is shared with DOShakePosition, so a punch also ends a running shake, and the
    // other way round.
    ChildCameraLocalTweener.Kill();
    if (!ChildCamera) {
        return;
    }
    ChildCameraLocalTweener =
        engine::Tweens::PunchPosition(ChildCamera->GetTransform(), pos, duration, vibrato, elasticity)
            .OnComplete({this, &MapCamera::EndOFChildCameraLocalTweener});
}

void MapCamera::TweenkitPunchRelative(const engine::Transform& src, engine::Vector3 power, float duration,
                                      int vibrato, float elasticity) {
    if (!ChildCamera) {
        return;
    }
    // The punch moves the child camera in local space, so the world direction is first turned into
    // the camera's own axes.
    const engine::Vector3 seen =
        engine::Normalized(ChildCamera->GetTransform().InverseTransformDirection(src.Forward()));
    // Multiplied axis by axis: power (1, 1, 2) with a direction of (0, 0, 1) punches by (0, 0, 2).
    TweenkitPunch(power * seen, duration, vibrato, elasticity);
}

void MapCamera::DOShakePosition(float duration, float strength, int vibrato, float randomness) {
    ChildCameraLocalTweener.Kill();
    if (!ChildCamera) {
        return;
    }
    ChildCameraLocalTweener =
        engine::Tweens::ShakePosition(ChildCamera->GetTransform(), engine::Vector3(strength), duration,
                                      vibrato, randomness, true)
            .OnComplete({this, &MapCamera::EndOFChildCameraLocalTweener});
}

void MapCamera::DoShakeAction(float duration, float strength, int vibrato, float randomness) {
    engine::Transform& rig = GetTransform();
    // This shake is kept in no member, so a running one is found by its target. A tween that is
    // not playing does not block a new shake.
    for (const engine::Tween& tween :
         engine::Tweens::Select({.target = engine::Handle<engine::Object>(&rig)})) {
        if (tween.IsPlaying()) {
            return;
        }
    }
    engine::Tweens::ShakePosition(rig, engine::Vector3(strength), duration, vibrato, randomness, true);
}

void MapCamera::EnableSwitchSceneEffect() {
    if (_SwitchScene) {
        _SwitchScene->EnableEffect();
    }
}

void MapCamera::EndOFCameraZoomRootTweener() {
    CameraZoomRootTweener = {};
}

void MapCamera::EndOFChildCameraLocalTweener() {
    ChildCameraLocalTweener = {};
    if (ChildCamera) {
        // The child camera rests at its local origin; this removes whatever offset the move left
        // behind.
        ChildCamera->GetTransform().SetLocalPosition(engine::Vector3(0));
    }
}

}  // namespace GameLogic
