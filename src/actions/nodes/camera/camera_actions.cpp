/*
 * Drives the map camera from action tree nodes: one-shot effects, parameter rows, and switches
 * between the map camera and a creature's spawn camera. The effects share CameraTweenAction, which
 * decides on awakening whether the creature may move the camera and calls the subclass's Play on
 * update. Parameter nodes work in two steps, at the start and when the runner completes, linked by
 * a completion code that the first step may rewrite. Without a map camera these effects and
 * parameter steps change nothing on screen, and the nodes still succeed.
 */
#include "actions/nodes/camera/camera_actions.h"

#include "actions/files/action_data.h"
#include "actions/runtime/action_pool.h"
#include "actor/anim/actor_entry_animation_settings.h"
#include "config/models/scene_model.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "entity/creature/creature.h"
#include "scene/loading/map_manager.h"
#include "script/facades/option_interface.h"

namespace ActionSystem {

REGISTER_ACTION(ShakeCameraAction);
REGISTER_ACTION(PunchCameraAction);
REGISTER_ACTION(RadialBlurCameraAction);
REGISTER_ACTION(ZoomCameraAction);
REGISTER_ACTION(SetCameraParamsAction);
REGISTER_ACTION(SwitchToMapCameraAction);
REGISTER_ACTION(SwitchToSpawnCameraAction);

namespace {

constexpr const char* kNoMapCamera = "unable to find mapcamera";

engine::Ease EaseOf(std::int32_t code) {
    return static_cast<engine::Ease>(code);
}

bool SupportsCamera(const CreatureHandle& creature) {
    const engine::Handle<GameLogic::Creature> found = creature.Object();
    // No creature counts as no support, so callers need no null check of their own.
    return found && found->SupportCameraAction();
}

/// The spawn-camera settings among the creature's descendants, none without a creature.
engine::Handle<ActorAnimator::ActorEntryAnimationSettings> SpawnCameraOf(const CreatureHandle& creature) {
    // Inactive nodes are searched too, so settings that sit on a switched-off child are still
    // found.
    const engine::Handle<GameLogic::Creature> found = creature.Object();
    return found ? found->GetNode().GetComponentInChildren<ActorAnimator::ActorEntryAnimationSettings>(
                       engine::Inactive::Include)
                 : nullptr;
}

}  // namespace

bool RadialBlurAllowed() {
    return GameLogic::OptionInterface::CameraEffects_SupportRadialBlur &&
           ConfigData::SceneModel::Instance().GetCurSceneEffectSwitch();
}

void EnableMapCamera(bool enable) {
    if (const engine::Handle<SceneMap::MapManager> maps = SceneMap::MapManager::Instance()) {
        maps->EnableMapCamera(enable);
    }
}

void StartCameraParams(std::int32_t cameraID, bool storeValue, std::int32_t& completeAction,
                       float tweenDistanceSpeed, std::int32_t tweenDistanceEase) {
    if (!storeValue) {
        // Rewrites the caller's field, and does so before the camera check, so the completion step
        // sees the change even if no camera is found here. For example, storeValue false with
        // completeAction 3 becomes 1: the row is applied now and the stored parameters return at
        // completion.
        completeAction = static_cast<std::int32_t>(eOnBehaviorCompleteAction::eBackToStored);
    } else if (completeAction == static_cast<std::int32_t>(eOnBehaviorCompleteAction::eCompleteOnly)) {
        // Reached only when storing. It leaves before the camera lookup, so a row that is not due
        // yet logs no warning.
        return;
    }
    IActionCamera* camera = IActionCamera::MapCamera();
    if (!camera) {
        engine::LogWarning(kNoMapCamera);
        return;
    }
    camera->SetMapCameraParams(cameraID, storeValue, tweenDistanceSpeed, EaseOf(tweenDistanceEase));
}

void CompleteCameraParams(std::int32_t cameraID, bool storeValue, std::int32_t completeAction,
                          float tweenDistanceSpeed, std::int32_t tweenDistanceEase) {
    IActionCamera* camera = IActionCamera::MapCamera();
    if (!camera) {
        engine::LogWarning(kNoMapCamera);
        return;
    }
    const engine::Ease ease = EaseOf(tweenDistanceEase);
    switch (static_cast<eOnBehaviorCompleteAction>(completeAction)) {
        case eOnBehaviorCompleteAction::eCompleteOnly:
            camera->SetMapCameraParams(cameraID, storeValue, tweenDistanceSpeed, ease);
            break;
        case eOnBehaviorCompleteAction::eBackToSceneDefault:
            camera->RestoreDefaultCameraParams(tweenDistanceSpeed, ease);
            break;
        case eOnBehaviorCompleteAction::eBackToStored:
            camera->RestoreStoredCameraParams(tweenDistanceSpeed, ease);
            break;
        // eNone and codes outside the enum end here and leave the camera as it is.
        default:
            break;
    }
}

void CameraTweenAction::OnAwake() {
    // Decided once per awakening; a change in the creature's support after that does not affect
    // this node until it is awakened again.
    mSkipped = !SupportsCamera(Creature());
}

ActionStatus CameraTweenAction::OnUpdate() {
    if (!mSkipped) {
        if (IActionCamera* camera = IActionCamera::MapCamera()) {
            Play(*camera);
        }
    }
    // Success also covers a skipped node and a missing camera, so neither fails the tree.
    return ActionStatus::Success;
}

void ShakeCameraAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    // Values are read by position, so this order must match the data. The arguments equal the
    // initial values in ShakeFields.
    duration = record.ReadFloat(0.1f);
    strength = record.ReadFloat(0.1f);
    vibrato = record.ReadInt32(5);
    randomness = record.ReadFloat(90);
}

void ShakeCameraAction::Play(IActionCamera& camera) {
    const CreatureHandle creature = Creature();
    // Validity is tested first, so the entity type is asked only of a valid handle.
    if (creature.IsVaild() && creature.EntityType() == ConfigData::eEntityType::TYPE_MAIN_PLAYER) {
        ShakeOn(camera);
    }
}

void PunchCameraAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    duration = record.ReadFloat(1);
    punch = record.ReadVector3({1, 1, 1});
    vibrato = record.ReadInt32(10);
    elasticity = record.ReadFloat(1);
    relative = record.ReadBool(true);
}

void PunchCameraAction::Play(IActionCamera& camera) {
    const CreatureHandle creature = Creature();
    // A relative punch without a valid creature does nothing; it does not fall back to the
    // unturned punch below.
    if (relative && creature.IsVaild()) {
        PunchAlong(camera, creature.ThisTransform());
    } else if (!relative) {
        PunchOn(camera);
    }
}

void RadialBlurCameraAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    // Must be read although nothing uses it: it comes first in the data, and skipping it would
    // shift every read after it.
    CameraTag = record.ReadString();
    StrengthStart = record.ReadFloat(0);
    StrengthMid = record.ReadFloat(0.1f);
    StrengthEnd = record.ReadFloat(0);
    StrengthStartEase = record.ReadInt32(6);
    StrengthEndEase = record.ReadInt32(6);
    StrengthStartDuration = record.ReadFloat(1);
    StrengthMidDuration = record.ReadFloat(1);
    StrengthEndDuration = record.ReadFloat(1);
}

void RadialBlurCameraAction::Play(IActionCamera& camera) {
    // Checked when the blur is about to play, not on awakening, so an option changed in between
    // still counts.
    if (!RadialBlurAllowed()) {
        return;
    }
    camera.StartRadialBlur(Blur());
}

void ZoomCameraAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    zoom = record.ReadFloat();
    startDuration = record.ReadFloat();
    startSpeedBase = record.ReadBool();
    startTweenEase = record.ReadInt32();
    delay = record.ReadFloat();
    endDuration = record.ReadFloat();
    endSpeedBase = record.ReadBool();
    endTweenEase = record.ReadInt32();
}

void ZoomCameraAction::Play(IActionCamera& camera) {
    ZoomOn(camera);
}

void SetCameraParamsAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    CameraStoreValue = record.ReadBool();
    CompleteAction = record.ReadInt32();
    // Stands between two used values, so it has to be read to keep the speed and ease in place.
    OnlyPlayer = record.ReadBool(true);
    TweenDistanceSpeed = record.ReadFloat();
    TweenDistanceEaseFunc = record.ReadInt32(6);
}

bool SetCameraParamsAction::CreatureSupportsCamera() const {
    // Asked afresh at the start and at completion, unlike the effect nodes, so the two steps can
    // get different answers.
    return SupportsCamera(Creature());
}

void SetCameraParamsAction::OnStart() {
    if (CreatureSupportsCamera()) {
        StartParams(CameraID());
    }
}

void SetCameraParamsAction::OnActionRunnerComplete() {
    if (CreatureSupportsCamera()) {
        // Uses CompleteAction as StartParams left it. A node started with storing off therefore
        // arrives here with 1 and restores the stored parameters, even if its data said 3.
        CompleteParams(CameraID());
    }
}

void SwitchToMapCameraAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    IsLerp = record.ReadBool();
}

void SwitchToMapCameraAction::OnActionRunnerComplete() {
    if (HasSwitched) {
        return;
    }
    // Set before the work, so the one switch is used up even when no map camera is found. OnAwake
    // clears it for the next run.
    HasSwitched = true;
    if (IActionCamera* camera = IActionCamera::MapCamera()) {
        EnableMapCamera(true);
        if (!IsLerp) {
            // Follows the enabling above, and places the rig at once; with IsLerp the rig is left
            // to move there by itself.
            camera->ForceUpdate();
        }
    }
    // Outside the camera check, so the spawn camera is switched off even when there is no map
    // camera to take over.
    if (const auto spawn = SpawnCameraOf(Creature())) {
        spawn->EnableSpawnCamera(false);
    }
}

void SwitchToSpawnCameraAction::OnAwake() {
    const auto spawn = SpawnCameraOf(Creature());
    // The map camera goes off only once the spawn camera reports that it is on. With no settings,
    // or a false result, the map camera stays as it was.
    if (spawn && spawn->EnableSpawnCamera(true)) {
        EnableMapCamera(false);
    }
}

}  // namespace ActionSystem
