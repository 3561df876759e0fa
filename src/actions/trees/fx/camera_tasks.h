#pragma once

#include <memory>
#include <string>

#include "actions/nodes/camera/camera_actions.h"
#include "actions/trees/fx/creature_task.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"

// The game's tasks that steer the map camera and switch to other cameras.

namespace TreeTasks {

using engine::TaskStatus;
using engine::TaskType;
using engine::Var;

enum class eMapCameraLockAtTarget : std::int32_t {
    eZoom = 0,
    eSelf = 1,
    eSelfPosition = 2,
    ePlayer = 3,
    ePlayerPoistion = 4,
    ePosition = 5,
};

/// Points the map camera at a creature or a position and zooms it to `ZoomDistance`; runs until the camera
/// is on its target. With `CallOnComplete` the camera moves only when the tree completes.
class MapCameraLockAt final : public CreatureTask {
public:
    static void Describe(TaskType<MapCameraLockAt>& type) {
        type.Field("ZoomDistance", &MapCameraLockAt::ZoomDistance)
            .Field("ZoomSpeed", &MapCameraLockAt::ZoomSpeed)
            .Field("ZoomEase", &MapCameraLockAt::ZoomEase)
            .Field("CallOnComplete", &MapCameraLockAt::CallOnComplete)
            .Field("TranslateSmoothTime", &MapCameraLockAt::TranslateSmoothTime)
            .Field("LookAtPosition", &MapCameraLockAt::LookAtPosition)
            .Field("TargetType", &MapCameraLockAt::TargetType);
    }

    void OnStart() override;
    TaskStatus OnUpdate() override { return *m_on_target ? TaskStatus::Success : TaskStatus::Running; }
    void OnBehaviorComplete() override;

    float ZoomDistance = 12;
    float ZoomSpeed = 1;
    std::int32_t ZoomEase = 6;
    bool CallOnComplete = false;
    float TranslateSmoothTime = 0;
    Var<engine::Vector3> LookAtPosition;
    eMapCameraLockAtTarget TargetType = eMapCameraLockAtTarget::eZoom;

private:
    void MoveCamera();

    // Shared with the camera's listener, which may call after the task is gone.
    std::shared_ptr<bool> m_on_target = std::make_shared<bool>(false);
    float m_distance = 0;
    engine::Tween m_zoom;
};

/// Applies a camera row for the main player's tree (or anyone's without `onlyPlayer`), and restores or
/// applies camera parameters when the tree completes, as `CompleteAction` says.
class SetCameraParams final : public ActionSystem::CameraParamsFields<CreatureTask> {
public:
    static void Describe(TaskType<SetCameraParams>& type) {
        type.Field("CameraID", &SetCameraParams::CameraID)
            .Field("CameraStoreValue", &SetCameraParams::CameraStoreValue)
            .Field("CompleteAction", &SetCameraParams::CompleteAction)
            .Field("onlyPlayer", &SetCameraParams::onlyPlayer)
            .Field("TweenDistanceSpeed", &SetCameraParams::TweenDistanceSpeed)
            .Field("TweenDistanceEaseFunc", &SetCameraParams::TweenDistanceEaseFunc);
    }

    void OnStart() override;
    void OnBehaviorComplete() override;

    Var<int> CameraID{0};
    bool onlyPlayer = true;

private:
    bool Applies() const;
};

/// The fields of a radial blur: up, held and down again.
class RadialBlurTask : public ActionSystem::RadialBlurFields<engine::ActionTask> {
public:
    template <class T>
    static void DescribeBlur(TaskType<T>& type) {
        type.Field("Skipped", &T::Skipped)
            .Field("StrengthStart", &T::StrengthStart)
            .Field("StrengthMid", &T::StrengthMid)
            .Field("StrengthEnd", &T::StrengthEnd)
            .Field("StrengthStartEase", &T::StrengthStartEase)
            .Field("StrengthEndEase", &T::StrengthEndEase)
            .Field("StrengthStartDuration", &T::StrengthStartDuration)
            .Field("StrengthMidDuration", &T::StrengthMidDuration)
            .Field("StrengthEndDuration", &T::StrengthEndDuration);
    }

    /// `Skipped` becomes whether the first creature below the owner refuses camera actions; without a
    /// creature it keeps its value.
    void OnAwake() override;

    bool Skipped = false;

protected:
    /// Plays the blur on the camera of `node` when the options and the scene allow it.
    void PlayOn(engine::Node& node) const;
};

/// Blurs the map camera's picture radially, when its camera is shown.
class RadialBlurCamera final : public RadialBlurTask {
public:
    static void Describe(TaskType<RadialBlurCamera>& type) {
        DescribeBlur(type);
        type.Field("CameraTag", &RadialBlurCamera::CameraTag);
    }

    void OnStart() override;

    /// Carried, and not used.
    std::string CameraTag;
};

/// Blurs the picture of the camera on `CameraGameObject`, when that object is shown.
class RadialBlurOtherCamera final : public RadialBlurTask {
public:
    static void Describe(TaskType<RadialBlurOtherCamera>& type) {
        DescribeBlur(type);
        type.Field("CameraGameObject", &RadialBlurOtherCamera::CameraGameObject);
    }

    void OnStart() override;

    Var<engine::Handle<engine::Node>> CameraGameObject;
};

/// The common part of the short camera moves: they play in their first update, unless the first creature
/// below the owner refuses camera actions.
class CameraMoveTask : public engine::ActionTask {
public:
    void OnStart() override;
    TaskStatus OnUpdate() override;

    bool Skipped = false;

private:
    virtual void Play() = 0;

    bool m_played = false;
};

/// Zooms the map camera in and back out.
class ZoomCamera final : public ActionSystem::ZoomFields<CameraMoveTask> {
public:
    static void Describe(TaskType<ZoomCamera>& type) {
        type.Field("zoom", &ZoomCamera::zoom)
            .Field("startDuration", &ZoomCamera::startDuration)
            .Field("startSpeedBase", &ZoomCamera::startSpeedBase)
            .Field("startTweenEase", &ZoomCamera::startTweenEase)
            .Field("delay", &ZoomCamera::delay)
            .Field("endDuration", &ZoomCamera::endDuration)
            .Field("endSpeedBase", &ZoomCamera::endSpeedBase)
            .Field("endTweenEase", &ZoomCamera::endTweenEase)
            .Field("Skipped", &ZoomCamera::Skipped);
    }

private:
    void Play() override;
};

/// Shakes the map camera, for any creature's tree.
class ShakeCamera final : public ActionSystem::ShakeFields<CameraMoveTask> {
public:
    static void Describe(TaskType<ShakeCamera>& type) {
        type.Field("duration", &ShakeCamera::duration)
            .Field("strength", &ShakeCamera::strength)
            .Field("vibrato", &ShakeCamera::vibrato)
            .Field("randomness", &ShakeCamera::randomness)
            .Field("Skipped", &ShakeCamera::Skipped);
    }

private:
    void Play() override;
};

/// Punches the map camera, along the creature's forward when `relative`.
class PunchCamera final : public ActionSystem::PunchFields<CameraMoveTask> {
public:
    static void Describe(TaskType<PunchCamera>& type) {
        type.Field("duration", &PunchCamera::duration)
            .Field("punch", &PunchCamera::punch)
            .Field("vibrato", &PunchCamera::vibrato)
            .Field("elasticity", &PunchCamera::elasticity)
            .Field("relative", &PunchCamera::relative)
            .Field("Skipped", &PunchCamera::Skipped);
    }

private:
    void Play() override;
};

/// Switches from the map camera to the spawn camera of the owner or one of its children.
class SwitchToSpawnCamera final : public engine::ActionTask {
public:
    void OnStart() override;
};

/// When the tree completes, switches from the spawn camera of the owner or one of its children back to the
/// map camera; once until its parameters are reset.
class SwitchToMapCamera final : public engine::ActionTask {
public:
    static void Describe(TaskType<SwitchToMapCamera>& type) {
        type.Field("IsLerp", &SwitchToMapCamera::IsLerp);
    }

    void OnBehaviorComplete() override;
    void OnReset() override { m_switched = false; }

    /// Lets the camera glide to its target instead of placing it there.
    bool IsLerp = false;

private:
    bool m_switched = false;
};

enum class SwitchCameraDirection : std::int32_t { eFromTag = 0, eToTag = 1 };

/// Switches between the map camera and the camera of the rig tagged `Tag`: to it at the start, or back
/// from it at the start and again when the tree completes. Fails when the switch was skipped.
class SwitchCamera final : public engine::ActionTask {
public:
    static void Describe(TaskType<SwitchCamera>& type) {
        type.Field("Tag", &SwitchCamera::Tag).Field("SwitchDirection", &SwitchCamera::SwitchDirection);
    }

    void OnStart() override;
    TaskStatus OnUpdate() override { return m_error ? TaskStatus::Failure : TaskStatus::Success; }
    void OnBehaviorComplete() override;
    void OnReset() override;

    std::string Tag = "SpawnCameraRoot";
    SwitchCameraDirection SwitchDirection = SwitchCameraDirection::eFromTag;

private:
    void Switch();

    bool m_switched = false;
    bool m_error = false;
};

/// Carries its parameter and succeeds.
class MapCameraAnimator final : public engine::ActionTask {
public:
    static void Describe(TaskType<MapCameraAnimator>& type) {
        type.Field("animatorID", &MapCameraAnimator::animatorID);
    }

    std::int32_t animatorID = 0;
};

}  // namespace TreeTasks
