/*
 * Turns a row of the camera table into the rig's state. The restore methods only choose an id and
 * go through SetMapCameraParams, which copies the row's values, restarts the turn towards the new
 * angles and switches the screen effect. The camera space effect follows a different path:
 * SwitchCameraSpaceEffect takes it from the row of the current scene, whichever row is being
 * applied.
 */
#include <cmath>
#include <utility>

#include "camera/rig/map_camera.h"
#include "camera/rig/map_camera_tweener.h"
#include "config/models/scene_model.h"
#include "config/rows/camera_rows.h"
#include "effects/effect_object.h"
#include "effects/game_effect_mgr.h"
#include "engine/render/view/camera.h"
#include "engine/scene/transform.h"

// Rows of the camera table, and the effects that they switch.

namespace GameLogic {
namespace {

using ConfigData::camera_config;
using ConfigData::SceneModel;
using engine::Vector3;

constexpr float kHalfTurn = 180;
constexpr std::size_t kVectorSize = 3;

const camera_config* FindRow(int id) {
    return SceneModel::Instance().cameraConfig.Get(id);
}

// Needs at least three values; callers compare the size with kVectorSize first.
Vector3 ToVector(const std::vector<float>& values) {
    return {values[0], values[1], values[2]};
}

}  // namespace

// For distances, speeds and the smooth time, a value of 0 or less means that the row leaves the
// rig's current one alone. The height offset, the fixed angle and the second target are taken from
// the row as they are.
const camera_config* MapCamera::SetMapCameraParams(int cameraid, bool storeValue, float TweenDistanceSpeed,
                                                   engine::Ease TweenDistanceEaseFunc) {
    const camera_config* row = FindRow(cameraid);
    // Comes before the check for a missing row, so the scene's first effect is restarted even when
    // `cameraid` is unknown.
    SwitchCameraSpaceEffect(0);
    if (!row) {
        return nullptr;
    }
    if (TweenDistanceSpeed > 0) {
        // With a speed the tweener changes `distance` step by step: from 20 to 12 at speed 4 takes
        // 2 seconds. Without one the distance jumps.
        mMapCameraTweener->StartTweenZoom(distance, row->distance, TweenDistanceSpeed, TweenDistanceEaseFunc);
    } else if (row->distance > 0) {
        distance = row->distance;
    }
    if (row->min_distance > 0) {
        minDistance = row->min_distance;
    }
    if (row->max_distance > 0) {
        maxDistance = row->max_distance;
    }
    // Must be done before RestartRotation, which reads `mEndAngle`. A row without exactly three
    // angles keeps the previous goal.
    if (row->angles.size() == kVectorSize) {
        mEndAngle = ToVector(row->angles);
    }
    RestartRotation();
    if (row->translateSmoothTime > 0) {
        translateSmoothTime = row->translateSmoothTime;
    }
    if (row->rotatespeed > 0) {
        rotationSpeed = row->rotatespeed;
    }
    if (row->zoomspeed > 0) {
        zoomSpeed = row->zoomspeed;
    }
    // Reached only when the row exists, so the stored id is one that was found.
    if (storeValue) {
        mStoredCameraParamsID = cameraid;
    }
    // Each row decides this anew: one without exactly three values turns the second point off.
    mEnableBossModel = row->secondTarget.size() == kVectorSize;
    if (mEnableBossModel) {
        mSecondPosition = ToVector(row->secondTarget);
    }
    _LookAtOffset = row->hightOffset;
    // The sign of the offset is a switch as well: -1 sets the flag, while 0 or 2 clears it.
    LookAtGroundOnly = row->hightOffset < 0;
    _angleXFixed = row->angleYFixed;
    ApplyScreenEffect(*row);
    return row;
}

// Prepares the turn from the present angles to `mEndAngle`. Before the first look-at there is
// nothing to turn from, so the angles jump to the goal and the progress, 1 of 0, already counts as
// past the end.
void MapCamera::RestartRotation() {
    mIsRotNow = true;
    if (!mIsWasLookAtSet) {
        mStartAngle = mWasLookAtRotation = mEndAngle;
        mCurRotationDistance = 1;
        mTotalRotationDistance = 0;
        return;
    }
    mStartAngle = mWasLookAtRotation;
    for (int axis = 0; axis < 3; ++axis) {
        // The goal is refitted to the start on each axis before the length is measured, so the
        // length belongs to the angles actually used.
        mEndAngle[axis] = RoundClampValue(mStartAngle[axis], mEndAngle[axis], kHalfTurn);
    }
    mCurRotationDistance = 0;
    // One length covers all three axes: a turn by (30, 40, 0) has a length of 50.
    mTotalRotationDistance = glm::distance(mStartAngle, mEndAngle);
    if (mTotalRotationDistance <= 0) {
        mCurRotationDistance = 1;
        mIsRotNow = false;
    }
}

void MapCamera::ApplyScreenEffect(const camera_config& row) {
    // -1 stands for no effect, which is also what a row without user data gets.
    const int wanted = row.userData ? row.userData->screenEffectID : -1;
    const auto set_active = [this](int index, bool enabled) {
        if (index >= 0 && index < static_cast<int>(mScreenEffectList.size()) && mScreenEffectList[index]) {
            mScreenEffectList[index]->SetEnabled(enabled);
        }
    };
    // The old effect goes off before the new one is looked at, so at most one effect switched on
    // here stays on.
    set_active(mAcitveScreenEffectIndex, false);
    if (wanted == -1) {
        return;
    }
    const bool valid = wanted >= 0 && wanted < static_cast<int>(mScreenEffectList.size());
    // An index outside the list is recorded as -1, which `set_active` ignores.
    mAcitveScreenEffectIndex = valid ? wanted : -1;
    set_active(mAcitveScreenEffectIndex, true);
}

const camera_config* MapCamera::RestoreDefaultCameraParams(float TweenDistanceSpeed,
                                                           engine::Ease TweenDistanceEaseFunc) {
    const auto& entry = SceneModel::Instance().CurrentSceneConfig();
    if (!entry) {
        return nullptr;
    }
    // Stores the id too, so a later RestoreStoredCameraParams returns to the scene's row.
    return SetMapCameraParams(entry->camera_param_id, true, TweenDistanceSpeed, TweenDistanceEaseFunc);
}

void MapCamera::RestoreStoredCameraParams(float TweenDistanceSpeed, engine::Ease TweenDistanceEaseFunc) {
    // The id stays at -1 until a row is stored; 0 is a usable id.
    if (mStoredCameraParamsID < 0) {
        RestoreDefaultCameraParams(TweenDistanceSpeed, TweenDistanceEaseFunc);
    } else {
        SetMapCameraParams(mStoredCameraParamsID, false, TweenDistanceSpeed, TweenDistanceEaseFunc);
    }
}

// Replaces the effect attached to the camera; a negative index only ends the present one. Without
// a current scene, a non-negative index returns early and leaves the present effect as it is.
void MapCamera::SwitchCameraSpaceEffect(int index) {
    const auto& entry = SceneModel::Instance().CurrentSceneConfig();
    if (index >= 0 && !entry) {
        return;
    }
    const camera_config* row = index >= 0 ? FindRow(entry->camera_param_id) : nullptr;
    const std::vector<ConfigData::camera_effect_data>* list =
        row && row->userData && !row->userData->effectList.empty() ? &row->userData->effectList : nullptr;
    // The member is emptied first, so each early return below leaves no effect recorded.
    std::exchange(CameraSpaceEffect, {}).RequestSleep(true);
    // An index past the list is a script's or the data's mistake: it shows nothing.
    const auto which = static_cast<std::size_t>(index);
    // A negative index leaves `list` null, so its wrapped value in `which` is never used.
    if (!list || which >= list->size()) {
        return;
    }
    const ConfigData::camera_effect_data& effect = (*list)[which];
    const engine::Handle<GameEffects::GameEffectMgr> effects = GameEffects::GameEffectMgr::Instance();
    const engine::Handle<GameEffects::EffectObject> played =
        effects ? effects->PlayEffect(effect.id, 0, 0, GameEffects::eParticleLifeEndEvent::eDestroy, {}, true,
                                      GameEffects::GameEffectMgr::Priority::eMid)
                : nullptr;
    if (!played) {
        return;
    }
    CameraSpaceEffect = played->ThisWeakPtr();
    if (ChildCamera) {
        engine::Transform& transform = played->GetTransform();
        // Parented first, because the row's position and rotation are local to the child camera.
        // Without that camera the effect plays unattached.
        transform.SetParent(&ChildCamera->GetTransform(), engine::Placement::KeepLocal);
        transform.SetLocalPosition(effect.positon);
        transform.SetLocalEulerAngles(effect.rotation);
    }
}

}  // namespace GameLogic
