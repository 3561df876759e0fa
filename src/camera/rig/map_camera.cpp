/*
 * Drives the single map camera that is kept across scenes. Every late step goes through Zoom,
 * which picks the spot to look at, LookAt, which smooths position and angles, and Place, which
 * sets the rig back from the spot by the distance. The time handed down is also a command: a
 * negative one snaps, zero or more smooths. Boss mode replaces the smoothing in LookAt with
 * BossStep, and ResetCameraFromTransform adds an offset that Place fades out over one second.
 */
#include "camera/rig/map_camera.h"

#include "camera/rig/map_camera_tweener.h"
#include "camera/screen/switch_scene.h"
#include "core/step_order.h"
#include "engine/anim/clip_player.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/math/rotation.h"
#include "engine/math/scalar.h"
#include "engine/render/effects/radial_blur.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "engine/tween/tweens.h"
#include "entity/creature/creature.h"
#include "scene/grid/grid_map.h"
#include "scene/loading/map_manager.h"
#include "scene/loading/scene_default.h"

namespace GameLogic {
namespace {

using engine::Vector3;

constexpr std::string_view kRootTag = "MainCameraRoot";
// Compared with a squared length, so it stands for a move of 0.01 units.
constexpr float kStreamingMove = 0.0001f;

/// The forward direction of Euler angles, which does not depend on the roll.
Vector3 ForwardOf(Vector3 angles) {
    const float pitch = angles.x * engine::kDegreesToRadians;
    const float yaw = angles.y * engine::kDegreesToRadians;
    return {std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
}

}  // namespace

REGISTER_CLASS(MapCamera, MapCameraRootBase);

void MapCamera::Describe(engine::Type<MapCamera>& type) {
    type.Order(GameCore::StepOrder::kCameraRig)
        .Field("mSupportLustrel", &MapCamera::mSupportLustrel)
        .Field("mSupportBeautify", &MapCamera::mSupportBeautify)
        .Field("mRadialBlur", &MapCamera::mRadialBlur)
        .Field("_SwitchScene", &MapCamera::_SwitchScene)
        .Field("_PathAnimation", &MapCamera::_PathAnimation)
        .Field("mScreenEffectList", &MapCamera::mScreenEffectList)
        .Field("CameraZoomRoot", &MapCamera::CameraZoomRoot)
        .Field("distance", &MapCamera::distance, engine::Scripted())
        .Field("angleX", &MapCamera::angleX, engine::Scripted())
        .Field("angleY", &MapCamera::angleY, engine::Scripted())
        .Field("angleZ", &MapCamera::angleZ, engine::Scripted())
        .Field("rotationSpeed", &MapCamera::rotationSpeed, engine::Scripted())
        .Field("minDistance", &MapCamera::minDistance, engine::Scripted())
        .Field("maxDistance", &MapCamera::maxDistance, engine::Scripted())
        .Field("zoomSpeed", &MapCamera::zoomSpeed, engine::Scripted())
        .Field("LookAtGroundOnly", &MapCamera::LookAtGroundOnly, engine::Scripted())
        .Field("VisibleSphereRadius", &MapCamera::VisibleSphereRadius)
        .Field("translateSmoothTime", &MapCamera::translateSmoothTime, engine::Scripted())
        .Method("ResetCameraPositionNow", &MapCamera::ResetCameraPositionNow)
        .Method("ForceUpdate", &MapCamera::ForceUpdate)
        .Method("TestApplyCameraCfg", &MapCamera::TestApplyCameraCfg)
        .Method("EnableSwitchSceneEffect", &MapCamera::EnableSwitchSceneEffect)
        .Method<bool>("StopRender", &MapCamera::StopRender);
}

MapCamera::MapCamera() = default;

MapCamera::~MapCamera() = default;

void MapCamera::DidWake() {
    // A second rig switches itself off before it touches any shared registration, so the first
    // stays in charge.
    if (Instance() && Instance() != engine::Handle<MapCamera>(this)) {
        engine::LogError("场景镜头只能有一个,请删除{0}", GetNode().Name());
        GetNode().SetActive(false);
        return;
    }
    GetNode().KeepAcrossScenes();
    SetInstance(this);
    GameEffects::CameraShake::SetShaker(this);
    GameCore::GameFrame::SetMainMapCameraRoot(engine::Handle<GameCore::IMapCameraRoot>(this));
    mMapCameraTweener = GetNode().GetOrAddComponent<MapCameraTweener>();
    if (GetNode().Tag() == "Untagged") {
        GetNode().SetTag(std::string(kRootTag));
    }
    if (!ChildCamera) {
        ChildCamera = GetNode().GetComponentInChildren<engine::Camera>(engine::Inactive::Include);
    }
    if (ChildCamera) {
        using SceneMap::SceneDefault;
        const int hidden = SceneDefault::MaskOf(SceneDefault::LAYER_SCENE_INVISIBLE) |
                           SceneDefault::MaskOf(SceneDefault::LAYER_3DGUI) |
                           SceneDefault::MaskOf(SceneDefault::LAYER_UI3D_SHOWCASE0) |
                           SceneDefault::MaskOf(SceneDefault::LAYER_UI3D_SHOWCASE1) |
                           SceneDefault::MaskOf(SceneDefault::LAYER_UI3D_SHOWCASE2) |
                           SceneDefault::MaskOf(SceneDefault::LAYER_UI3D_SHOWCASE3);
        // Clears only these layers and leaves the other authored bits. The result is saved
        // afterwards, so EnableMapCamera brings back the reduced mask.
        ChildCamera->SetCullingMask(ChildCamera->CullingMask() & ~hidden);
        mCullingMask = ChildCamera->CullingMask();
        engine::Transform& camera = ChildCamera->GetTransform();
        // The rig's own transform carries the placement, and a leftover local offset here or in
        // the zoom root would shift the view.
        camera.SetLocalPosition(Vector3(0));
        camera.SetLocalRotation({});
        if (!CameraZoomRoot) {
            CameraZoomRoot = camera.Parent();
        }
        // The base value to which Place adds the faded field of view offset.
        mChildCameraFOV = ChildCamera->FieldOfView();
    }
    if (CameraZoomRoot) {
        CameraZoomRoot->SetLocalPosition(Vector3(0));
        CameraZoomRoot->SetLocalRotation({});
    }
    // Makes the first LookAt snap, as there is no earlier place to smooth from.
    mIsWasLookAtSet = false;
    mEnable = Enabled();
}

void MapCamera::WillDestroy() {
    // Not the base's: a refused rig must leave the instance alone, whose handle dies with it anyway.
    MapCameraRootBase::WillDestroy();  // NOLINT(bugprone-parent-virtual-call)
    // A refused rig never became the shaker, and another may have taken over since, so only its
    // own registration is cleared.
    if (GameEffects::CameraShake::Shaker() == this) {
        GameEffects::CameraShake::SetShaker(nullptr);
    }
    // Stops tweens that could otherwise go on after the rig is gone.
    CameraZoomRootTweener.Kill();
    ChildCameraLocalTweener.Kill();
    CameraZoomRootTweener = {};
    ChildCameraLocalTweener = {};
}

void MapCamera::LateStep() {
    Zoom(0, false, engine::Time::Delta());
}

void MapCamera::SetLookAt(Vector3 pos, bool now) {
    // Lasts only while no creature is followed; with a target, the next Zoom overwrites the spot.
    SpotOnPosition = pos + Vector3(0, _LookAtOffset, 0);
    if (now) {
        LookAt(pos.x, pos.y, pos.z, -1);
    }
}

// Hides the map by emptying the culling mask while the camera itself stays enabled. Returns false
// only when there is no camera; asking for the present state counts as success.
bool MapCamera::EnableMapCamera(bool flag) {
    if (!ChildCamera) {
        return false;
    }
    // Without this check a second call with false would save the empty mask over the real one, and
    // the map could not be shown again.
    if (flag == mEnable) {
        return true;
    }
    mEnable = flag;
    if (flag) {
        ChildCamera->SetCullingMask(mCullingMask);
    } else {
        mCullingMask = ChildCamera->CullingMask();
        ChildCamera->SetCullingMask(0);
    }
    return true;
}

void MapCamera::StopRender(bool stopRender) {
    if (ChildCamera) {
        ChildCamera->SetEnabled(!stopRender);
    }
}

void MapCamera::PlayMapCameraAnimation() {
    if (_PathAnimation) {
        _PathAnimation->Play();
        ResetCameraPositionNow();
    }
}

void MapCamera::ResetCameraPositionNow() {
    // The negative time makes LookAt jump to the spot.
    Zoom(0, false, -1);
}

void MapCamera::ForceUpdate() {
    // Zero time adds no rotation progress, yet the position is still smoothed, because SmoothDamp
    // takes the engine's frame time.
    Zoom(0, false, 0);
}

void MapCamera::Zoom(float zoomDelta, bool isMouse, float deltatime) {
    if (isMouse) {
        // Positive input brings the camera nearer. With distance 10, zoomSpeed 2, no zoomDelta and
        // a wheel step of 1.5 the result is 7, which a minDistance of 8 raises to 8.
        distance -= zoomSpeed * zoomDelta;
        distance -= zoomSpeed * engine::Input::WheelDelta().y;
        distance = engine::Clamp(distance, minDistance, maxDistance);
    }
    // When the creature is gone the target is dropped but SpotOnPosition keeps its last value, so
    // the camera stays where the creature was.
    if (HasTarget()) {
        SpotOnPosition = TargetSpot();
    } else {
        mTarget = {};
    }
    // Asks for the scene layers around the spot only when it has moved since the last call, so a
    // resting camera causes no streaming work.
    if (engine::SquaredLength(SpotOnPosition - LastLookAt) > kStreamingMove &&
        SceneMap::MapManager::hasInstance()) {
        SceneMap::MapManager::Instance()->SetSceneLayerDirty(SpotOnPosition, VisibleSphereRadius);
    }
    LastLookAt = SpotOnPosition;
    LookAt(SpotOnPosition.x, SpotOnPosition.y, SpotOnPosition.z, deltatime);
}

// Looks from the point towards mSecondPosition, so Place sets the rig behind the point with both
// ahead of it. The angles apply at once and only the position is smoothed. mEndAngle is kept in
// step, so that ordinary following starts from the same view when the mode ends with no rotation
// running.
void MapCamera::BossStep(Vector3 point) {
    const Vector3 angles = engine::ToEuler(engine::LookRotation(mSecondPosition - point));
    mEndAngle.x = angles.x + _angleXFixed;
    mEndAngle.y = angles.y;
    mWasLookAtRotation = {angles.x + _angleXFixed, angles.y, mEndAngle.z};
    // A followSpeedRatio of 2 halves the smoothing time, and in LookAt it also doubles the
    // rotation speed.
    mWasLookAtPosition = engine::SmoothDamp(mWasLookAtPosition, point, translateSmoothVelocity,
                                            translateSmoothTime / followSpeedRatio, engine::Time::Delta());
}

void MapCamera::LookAt(float tx, float ty, float tz, float deltaTime) {
    if (LookAtGroundOnly) {
        // Where the grid knows no ground the height stays as it came.
        AStarPathFinder::GridMap::Instance().DetectGround(tx, tz, ty);
    }
    const Vector3 point{tx, ty, tz};
    if (mEnableBossModel) {
        BossStep(point);
    } else if (deltaTime < 0 || !mIsWasLookAtSet) {
        mWasLookAtPosition = point;
        // Sets start, end and current angles equal, which also cancels a rotation in progress.
        mWasLookAtRotation = mStartAngle = mEndAngle;
        mIsRotNow = false;
        mCurRotationDistance = 1;
        mTotalRotationDistance = 0;
        mIsWasLookAtSet = true;
    } else {
        if (mIsRotNow) {
            // Rotation is measured as distance covered: a speed of 90 for 0.5 s at ratio 1 covers
            // 45, which is a progress of 0.25 when the total is 180. Easing is applied afterwards.
            mCurRotationDistance += rotationSpeed * deltaTime * followSpeedRatio;
            float progress = 1;
            // Dividing only while the covered part is below the total keeps a total of zero out of
            // the division.
            if (mCurRotationDistance < mTotalRotationDistance) {
                progress = mCurRotationDistance / mTotalRotationDistance;
            } else {
                mIsRotNow = false;
            }
            mWasLookAtRotation = glm::mix(mStartAngle, mEndAngle, engine::Evaluate(mRotaionEase, progress));
        } else {
            mWasLookAtRotation = mEndAngle;
        }
        mWasLookAtPosition =
            engine::SmoothDamp(mWasLookAtPosition, point, translateSmoothVelocity,
                               translateSmoothTime / followSpeedRatio, engine::Time::Delta());
    }
    Place();
}

void MapCamera::Place() {
    const Vector3 forward = ForwardOf(mWasLookAtRotation);
    engine::Transform& rig = GetTransform();
    if (!mLookOffset) {
        rig.SetPosition(mWasLookAtPosition - forward * distance);
        rig.SetLocalRotation(engine::LookRotation(forward));
        return;
    }
    // The expired offset is still placed once with weight 0. That sets the field of view back to
    // exactly mChildCameraFOV, which the early return above would not do.
    if (mLookOffsetTime < 0) {
        mLookOffset = false;
        mLookOffsetTime = 0;
    }
    // The time left serves as the weight. With 0.75 s left, a base field of view of 40 and an
    // offset of 20 give 55.
    const float weight = mLookOffsetTime;
    rig.SetPosition(mWasLookAtPosition - forward * distance + mLookPostionOffset * weight);
    rig.SetLocalRotation(engine::LookRotation(forward + mLookRotationOffset * weight));
    if (ChildCamera) {
        ChildCamera->SetFieldOfView(mChildCameraFOV + weight * mLookFOVOffset);
    }
    mLookOffsetTime -= engine::Time::Delta();
}

// Lets the rig take over from another camera without a jump: it stores how that camera differs
// from the rig's own view, and Place fades the difference out. Without a target it snaps to the
// current spot.
void MapCamera::ResetCameraFromTransform(engine::Camera& camera) {
    if (!HasTarget()) {
        ResetCameraPositionNow();
        return;
    }
    // Brings the angles up to date first, as the differences below are measured against them.
    if (mEnableBossModel) {
        BossStep(TargetSpot());
    }
    const Vector3 forward = ForwardOf(mWasLookAtRotation);
    // The same formula as in Place, so at full weight the sum is exactly the other camera's
    // position.
    const Vector3 own_place = mWasLookAtPosition - forward * distance;
    mLookPostionOffset = camera.GetTransform().Position() - own_place;
    // A difference of forward directions, so the other camera's roll is not carried over.
    mLookRotationOffset = camera.GetTransform().Forward() - forward;
    mLookFOVOffset = camera.FieldOfView() - mChildCameraFOV;
    mLookOffset = true;
    mLookOffsetTime = 1;
}

bool MapCamera::HasTarget() const {
    return mTarget.IsVaildSafe();
}

// Dereferences the target, so HasTarget must hold before it is called.
Vector3 MapCamera::TargetSpot() const {
    return mTarget.Object()->GetCameraFocusPosition() + Vector3(0, _LookAtOffset, 0);
}

void MapCamera::SetTarget(const engine::Handle<Creature>& creature) {
    // A null handle clears the target.
    mTarget = creature ? CreaturePtr(*creature) : CreaturePtr();
}

void MapCamera::SetFollowTarget(CreaturePtr target, bool now) {
    mTarget = std::move(target);
    // Without `now` the rig glides to the new target over the following late steps.
    if (now && HasTarget()) {
        const Vector3 spot = mTarget.Object()->ThisTransform().Position() + Vector3(0, _LookAtOffset, 0);
        LookAt(spot.x, spot.y, spot.z, -1);
    }
}

// Shifts end by one full round so that the turn from start takes the short way. With a half round
// of 180, going from 350 to 10 returns 370, a turn of 20 and not of -340; from 10 to 350 it
// returns -10. Only one round is corrected.
float MapCamera::RoundClampValue(float start, float end, float halfRound) {
    if (end - start > halfRound) {
        return end - 2 * halfRound;
    }
    if (end - start < -halfRound) {
        return end + 2 * halfRound;
    }
    return end;
}

void MapCamera::TestApplyCameraCfg() {
    mEndAngle = {angleX, angleY, angleZ};
    const bool was_placed = mIsWasLookAtSet;
    // Raised just for RestartRotation and then put back, so a rig that was never placed still
    // snaps on its first LookAt.
    mIsWasLookAtSet = true;
    RestartRotation();
    mIsWasLookAtSet = was_placed;
}

}  // namespace GameLogic
