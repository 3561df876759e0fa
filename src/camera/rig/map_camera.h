#pragma once

#include <vector>

#include "camera/rig/map_camera_root_base.h"
#include "core/lifetime/shared_singleton_behaviour.h"
#include "effects/components/camera_shake.h"
#include "effects/effect_ptr.h"
#include "engine/base/delegate.h"
#include "engine/math/vector.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "entity/creature/creature_ptr.h"

namespace ConfigData {
struct camera_config;
}

namespace engine {
class ClipPlayer;
class RadialBlur;
class Transform;
}  // namespace engine

namespace GameLogic {

class MapCameraTweener;
class SwitchScene;

/// The one rig that shows the world during play. It orbits a look-at point at a distance and angles taken
/// from camera rows, smooths its moves and turns, and can keep a second point in view. Its instance is the
/// rig that woke first: a later one switches itself off, and destroying it leaves the first in place. While
/// it lives, it is what the effects' camera shakes shake.
class MapCamera final : public GameCore::SharedSingletonBehaviour<MapCamera, MapCameraRootBase>,
                        public GameEffects::ICameraShaker {
public:
    using SpotOnCallback = engine::Action;

    static void Describe(engine::Type<MapCamera>& type);

    MapCamera();
    ~MapCamera() override;

    /// The creature that the rig follows; it lets go once the creature's life is over.
    const CreaturePtr& Target() const { return mTarget; }
    /// Only whom to follow: the rig gets there by its smoothing. None lets go.
    void SetTarget(const engine::Handle<Creature>& creature);
    /// `now` places the rig at once on a living target's position, raised by `_LookAtOffset`.
    void SetFollowTarget(CreaturePtr target, bool now);

    /// The spot lasts while no target is followed. `now` places the rig on `pos` itself, not raised.
    void SetLookAt(engine::Vector3 pos, bool now);

    /// Applies a row of the camera table; null for a missing row.
    const ConfigData::camera_config* SetMapCameraParams(int cameraid, bool storeValue,
                                                        float TweenDistanceSpeed,
                                                        engine::Ease TweenDistanceEaseFunc);
    /// Applies and stores the row of the scene that was entered; null when none was.
    const ConfigData::camera_config* RestoreDefaultCameraParams(float TweenDistanceSpeed,
                                                                engine::Ease TweenDistanceEaseFunc);
    void RestoreStoredCameraParams(float TweenDistanceSpeed, engine::Ease TweenDistanceEaseFunc);

    /// Hides the scene by an empty mask; false only without a child camera.
    bool EnableMapCamera(bool flag);
    bool IsMapCameraEnabled() const { return mEnable; }
    void StopRender(bool stopRender);
    /// The rig snaps onto its focus.
    void ResetCameraPositionNow();
    void ForceUpdate();

    /// One update. A negative `deltatime` snaps; only `isMouse` reads and clamps the wheel.
    void Zoom(float zoomDelta, bool isMouse, float deltatime);
    void LookAt(float tx, float ty, float tz, float deltaTime);
    /// Starts exactly in `camera`'s pose and field of view, and blends to its own over one second.
    void ResetCameraFromTransform(engine::Camera& camera) override;
    void SetDistance(float seed, float speed) { distance += seed * speed; }
    void TestApplyCameraCfg();
    static float RoundClampValue(float start, float end, float halfRound);
    void SwitchCameraSpaceEffect(int index);

    bool SupportLustrel() const { return mSupportLustrel; }
    /// Authored; no beautify effect is drawn, the scripts only read the flag.
    bool SupportBeautify() const { return mSupportBeautify; }
    engine::Handle<MapCameraTweener> Tweener() const { return mMapCameraTweener; }
    float ChildCameraFOV() const { return mChildCameraFOV; }
    int StoredCameraParamsID() const { return mStoredCameraParamsID; }
    engine::Vector3 Pivot() const { return mWasLookAtPosition; }
    engine::Vector3 Angles() const { return mWasLookAtRotation; }
    engine::Vector3 EndAngles() const { return mEndAngle; }
    engine::Handle<engine::RadialBlur> RadialBlur() const { return mRadialBlur; }
    /// The camera flight that the map events play; none without one.
    engine::Handle<engine::ClipPlayer> PathAnimation() const { return _PathAnimation; }
    /// Plays the flight, when there is one, and snaps the camera to its place at once.
    void PlayMapCameraAnimation();

    // The short moves and the screen effects.

    /// The zoom root goes in along its z and comes back. A running zoom is killed first.
    void TweenkitZoom(float zoom, float startDuration, bool startSpeedBase, engine::Ease startTweenEase,
                      float delay, float endDuration, bool endSpeedBase, engine::Ease endTweenEase);
    void TweenkitPunch(engine::Vector3 pos, float duration, int vibrato, float elasticity);
    /// Along `src`'s forward as the child camera sees it.
    void TweenkitPunchRelative(const engine::Transform& src, engine::Vector3 power, float duration,
                               int vibrato, float elasticity);
    void DOShakePosition(float duration, float strength, int vibrato, float randomness);
    /// Shakes the rig itself, unless something tweens it already.
    void DoShakeAction(float duration, float strength, int vibrato, float randomness);
    void Shake(float duration, float strength, int vibrato, float randomness) override {
        DoShakeAction(duration, strength, vibrato, randomness);
    }
    void EnableSwitchSceneEffect();
    void EndOFCameraZoomRootTweener();
    void EndOFChildCameraLocalTweener();

    bool mEnableBossModel = false;
    engine::Vector3 mSecondPosition{0};
    float _angleXFixed = 30;
    engine::Ease mRotaionEase = engine::Ease::OutQuad;
    float _LookAtOffset = 0;
    float distance = 20;
    float angleX = 0;
    float angleY = 45;
    float angleZ = 0;
    float rotationSpeed = 30;
    float followSpeedRatio = 1;
    float minDistance = 3;
    float maxDistance = 20;
    float zoomSpeed = 10;
    bool LookAtGroundOnly = true;
    float VisibleSphereRadius = 20;
    SpotOnCallback OnSpotOnCallback;
    engine::Vector3 SpotOnPosition{0};
    float translateSmoothTime = 0.3f;
    engine::Handle<engine::Transform> CameraZoomRoot;

private:
    void DidWake() override;
    void LateStep() override;
    void WillDestroy() override;

    bool HasTarget() const;
    /// The followed creature's focus, raised by `_LookAtOffset`.
    engine::Vector3 TargetSpot() const;
    void BossStep(engine::Vector3 point);
    void RestartRotation();
    void Place();
    void ApplyScreenEffect(const ConfigData::camera_config& row);

    bool mIsWasLookAtSet = false;
    engine::Vector3 mWasLookAtPosition{0};
    engine::Vector3 mWasLookAtRotation{0};
    engine::Vector3 mStartAngle{0};
    engine::Vector3 mEndAngle{0};
    bool mIsRotNow = true;
    float mCurRotationDistance = 0;
    float mTotalRotationDistance = 0;
    engine::Vector3 mLookPostionOffset{0};
    engine::Vector3 mLookRotationOffset{0};
    float mLookFOVOffset = 0;
    float mChildCameraFOV = 60;
    float mLookOffsetTime = 0;
    bool mLookOffset = false;
    engine::Vector3 LastLookAt{0};
    CreaturePtr mTarget;
    int mStoredCameraParamsID = -1;
    bool mSupportLustrel = false;
    bool mSupportBeautify = false;
    engine::Handle<engine::RadialBlur> mRadialBlur;
    engine::Handle<engine::ClipPlayer> _PathAnimation;
    engine::Handle<SwitchScene> _SwitchScene;
    std::vector<engine::Handle<engine::Component>> mScreenEffectList;
    int mAcitveScreenEffectIndex = -1;
    GameEffects::EffectPtr CameraSpaceEffect;
    engine::Tween CameraZoomRootTweener;
    engine::Tween ChildCameraLocalTweener;
    engine::Vector3 translateSmoothVelocity{0};
    engine::Handle<MapCameraTweener> mMapCameraTweener;
    int mCullingMask = 0;
    bool mEnable = false;
};

}  // namespace GameLogic
