#pragma once

#include <cstdint>
#include <string>

#include "actions/nodes/camera/action_camera.h"
#include "actions/runtime/action.h"
#include "engine/math/vector.h"

namespace ActionSystem {

/// The common part of the camera nodes that play once, in their first update: they move the map camera
/// only for a creature that supports camera actions, as read when the tree is awakened.
class CameraTweenAction : public Action {
public:
    void OnAwake() override;
    void OnStart() override {}
    ActionStatus OnUpdate() override;

    bool mSkipped = false;

protected:
    /// Only when not skipped and with a map camera.
    virtual void Play(IActionCamera& camera) = 0;
};

/// Shakes the camera, for the main player's trees only.
class ShakeCameraAction final : public ActionOf<ActionType::ShakeCamera, ShakeFields<CameraTweenAction>> {
public:
    void ReadActionData(ActionData& record) override;

private:
    void Play(IActionCamera& camera) override;
};

/// Punches the camera by a vector, or along the creature's forward.
class PunchCameraAction final : public ActionOf<ActionType::PunchCamera, PunchFields<CameraTweenAction>> {
public:
    void ReadActionData(ActionData& record) override;

private:
    void Play(IActionCamera& camera) override;
};

/// Blurs the picture radially: up, held and down again. Off when the options or the scene say so.
class RadialBlurCameraAction final
    : public ActionOf<ActionType::RadialBlurCamera, RadialBlurFields<CameraTweenAction>> {
public:
    void ReadActionData(ActionData& record) override;

    /// Read, and not used.
    std::string CameraTag;

private:
    void Play(IActionCamera& camera) override;
};

/// Zooms the camera in and back out.
class ZoomCameraAction final : public ActionOf<ActionType::ZoomCamera, ZoomFields<CameraTweenAction>> {
public:
    void ReadActionData(ActionData& record) override;

private:
    void Play(IActionCamera& camera) override;
};

/// What a SetCameraParamsAction does when its runner completes.
enum class eOnBehaviorCompleteAction : std::int32_t {
    eNone = 0,
    eBackToStored = 1,
    eBackToSceneDefault = 2,
    /// Applies the row only then, not at the node's start.
    eCompleteOnly = 3,
};

/// The start step of a camera-parameter node or task: applies row `cameraID` unless it waits for the
/// completion. Without storing, `completeAction` becomes a return to the stored row.
void StartCameraParams(std::int32_t cameraID, bool storeValue, std::int32_t& completeAction,
                       float tweenDistanceSpeed, std::int32_t tweenDistanceEase);
/// The completion step: applies, restores or leaves the camera parameters as `completeAction` says.
void CompleteCameraParams(std::int32_t cameraID, bool storeValue, std::int32_t completeAction,
                          float tweenDistanceSpeed, std::int32_t tweenDistanceEase);

/// The authored fields of a camera-parameter node or task (`Base`), which apply a row at the start and act on
/// the completion as `CompleteAction` says.
template <class Base>
class CameraParamsFields : public Base {
public:
    bool CameraStoreValue = false;
    /// An `eOnBehaviorCompleteAction`.
    std::int32_t CompleteAction = 0;
    float TweenDistanceSpeed = 0;
    std::int32_t TweenDistanceEaseFunc = 6;

protected:
    void StartParams(std::int32_t cameraID) {
        StartCameraParams(cameraID, CameraStoreValue, CompleteAction, TweenDistanceSpeed,
                          TweenDistanceEaseFunc);
    }
    void CompleteParams(std::int32_t cameraID) const {
        CompleteCameraParams(cameraID, CameraStoreValue, CompleteAction, TweenDistanceSpeed,
                             TweenDistanceEaseFunc);
    }
};

/// Applies the camera row of slot 0, and restores or applies camera parameters when the runner completes.
/// A node that does not store the row restores the stored one, whatever its data says.
class SetCameraParamsAction final : public ActionOf<ActionType::SetCameraParams, CameraParamsFields<Action>> {
public:
    /// The row of the camera table.
    std::int32_t CameraID() const { return GetSharedVariable<std::int32_t>(0); }

    void ReadActionData(ActionData& record) override;
    void OnStart() override;
    ActionStatus OnUpdate() override { return ActionStatus::Success; }
    void OnActionRunnerComplete() override;

    /// Read, and not used.
    bool OnlyPlayer = true;

private:
    bool CreatureSupportsCamera() const;
};

/// Whether the options and the current scene let a radial blur play.
bool RadialBlurAllowed();
/// The map manager switches the map camera on or off; nothing without a map manager.
void EnableMapCamera(bool enable);

/// Switches back to the map camera when the runner completes, however the tree ends: once a run.
class SwitchToMapCameraAction final : public ActionOf<ActionType::SwitchToMapCamera> {
public:
    void ReadActionData(ActionData& record) override;
    void OnAwake() override { HasSwitched = false; }
    void OnStart() override {}
    ActionStatus OnUpdate() override { return ActionStatus::Success; }
    void OnActionRunnerComplete() override;

    /// Lets the camera glide to its target instead of placing it there.
    bool IsLerp = false;
    bool HasSwitched = false;
};

/// Switches from the map camera to the creature's own spawn camera as soon as the tree is enabled.
class SwitchToSpawnCameraAction final : public ActionOf<ActionType::SwitchToSpawnCamera> {
public:
    void OnAwake() override;
    void OnStart() override {}
    ActionStatus OnUpdate() override { return ActionStatus::Success; }
};

}  // namespace ActionSystem
