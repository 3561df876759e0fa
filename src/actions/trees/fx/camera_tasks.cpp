/*
 * Moves, zooms, shakes and blurs the map camera, and hands the picture over between it and other
 * cameras. Work happens in OnStart, in the first update or in OnBehaviorComplete, depending on the
 * task, and a missing camera generally means that nothing is played. The short moves share
 * CameraMoveTask, which decides whether to play and leaves the move itself to Play. The switching
 * tasks keep a flag so that one run, or one reset, switches at most once.
 */
#include "actions/trees/fx/camera_tasks.h"

#include "actions/nodes/camera/action_camera.h"
#include "actions/nodes/camera/camera_actions.h"
#include "actions/runtime/main_player.h"
#include "actor/anim/actor_entry_animation_settings.h"
#include "camera/rig/map_camera.h"
#include "camera/screen/radial_blur_animation.h"
#include "engine/base/log.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "entity/creature/creature.h"

namespace TreeTasks {

REGISTER_TASK(MapCameraLockAt);
REGISTER_TASK(SetCameraParams);
REGISTER_TASK(RadialBlurCamera);
REGISTER_TASK(RadialBlurOtherCamera);
REGISTER_TASK(ZoomCamera);
REGISTER_TASK(ShakeCamera);
REGISTER_TASK(PunchCamera);
REGISTER_TASK(SwitchToSpawnCamera);
REGISTER_TASK(SwitchToMapCamera);
REGISTER_TASK(SwitchCamera);
REGISTER_TASK(MapCameraAnimator);

using ActionSystem::IActionCamera;
using GameLogic::MapCamera;

namespace {

// The code is the numeric value of engine::Ease, so renumbering that enum would change the easing
// of existing tasks.
engine::Ease EaseOf(std::int32_t code) {
    return static_cast<engine::Ease>(code);
}

// Inactive nodes are included, so the settings are found even while their node is switched off.
engine::Handle<ActorAnimator::ActorEntryAnimationSettings> SpawnCameraBelow(const engine::Task& task) {
    return task.GetNode().GetComponentInChildren<ActorAnimator::ActorEntryAnimationSettings>(
        engine::Inactive::Include);
}

}  // namespace

void MapCameraLockAt::OnStart() {
    // The move is left to OnBehaviorComplete, so the flag is raised at once and the first update
    // succeeds instead of holding up the tree.
    if (CallOnComplete) {
        *m_on_target = true;
    } else {
        MoveCamera();
    }
}

void MapCameraLockAt::OnBehaviorComplete() {
    if (CallOnComplete) {
        MoveCamera();
    }
}

void MapCameraLockAt::MoveCamera() {
    const engine::Handle<MapCamera> camera = MapCamera::Instance();
    if (!camera) {
        *m_on_target = true;
        return;
    }
    const bool now = TranslateSmoothTime <= 0;
    const engine::Handle<GameLogic::Creature> player = ActionSystem::ActionMainPlayer::Get();
    // Stays empty for the position targets, and also when the wanted creature does not exist;
    // SetFollowTarget then receives an empty target.
    CreaturePtr follow;
    switch (TargetType) {
        case eMapCameraLockAtTarget::eSelf:
            if (GameLogic::Creature* creature = OwnCreature()) {
                follow = creature->ThisWeakPtr();
            }
            break;
        case eMapCameraLockAtTarget::ePlayer:
            if (player) {
                follow = player->ThisWeakPtr();
            }
            break;
        case eMapCameraLockAtTarget::eSelfPosition:
            camera->translateSmoothTime = TranslateSmoothTime;
            camera->SetLookAt(GetNode().GetTransform().Position(), now);
            break;
        case eMapCameraLockAtTarget::ePlayerPoistion:
            if (player) {
                camera->SetLookAt(player->GetPosition3D(), now);
            }
            break;
        case eMapCameraLockAtTarget::ePosition:
            camera->SetLookAt(LookAtPosition.Get(), now);
            break;
        case eMapCameraLockAtTarget::eZoom:
            break;
    }
    if (TargetType == eMapCameraLockAtTarget::eZoom) {
        *m_on_target = true;
    } else {
        *m_on_target = false;
        // The rig keeps the callback but never raises it, so a lock on a target runs until its tree stops it.
        camera->OnSpotOnCallback = [on_target = m_on_target] { *on_target = true; };
        m_distance = camera->distance;
        camera->translateSmoothTime = TranslateSmoothTime;
        camera->SetFollowTarget(follow, now);
    }
    // An earlier zoom has to stop first, or two tweens would write the camera's distance at the
    // same time.
    m_zoom.Kill();
    // Being speed based, ZoomSpeed is distance per second and not a duration: from 8 to 12 at
    // speed 2 takes 2 seconds.
    m_zoom = engine::Tweens::Between(camera, m_distance, ZoomDistance, ZoomSpeed,
                                     [camera](float value) {
                                         // The tween can outlive the camera, so the handle is
                                         // tested at each step. The callback captures no part of
                                         // the task.
                                         if (camera) {
                                             camera->distance = value;
                                         }
                                     })
                 .SetSpeedBased()
                 .SetEase(EaseOf(ZoomEase));
}

bool SetCameraParams::Applies() const {
    if (!onlyPlayer) {
        return true;
    }
    const GameLogic::Creature* creature = OwnCreature();
    // The null test matters: with neither an own creature nor a main player, comparing the two
    // null pointers alone would give true.
    return creature && creature == ActionSystem::ActionMainPlayer::Get().Get();
}

void SetCameraParams::OnStart() {
    if (Applies()) {
        StartParams(CameraID.Get());
    }
}

void SetCameraParams::OnBehaviorComplete() {
    // Asked anew rather than remembered from OnStart, so whoever is the main player at completion
    // decides.
    if (Applies()) {
        CompleteParams(CameraID.Get());
    }
}

void RadialBlurTask::OnAwake() {
    if (const engine::Handle<GameLogic::Creature> creature = FirstCreatureBelow(*this)) {
        Skipped = !creature->SupportCameraAction();
    }
}

void RadialBlurTask::PlayOn(engine::Node& node) const {
    if (!ActionSystem::RadialBlurAllowed()) {
        return;
    }
    GameLogic::RadialBlurAnimation::Play(node, Blur());
}

void RadialBlurCamera::OnStart() {
    const engine::Handle<MapCamera> camera = MapCamera::Instance();
    // Tested in this order because the camera must exist before its ChildCamera can be read.
    if (Skipped || !camera || !camera->ChildCamera) {
        return;
    }
    engine::Node& shown = camera->ChildCamera->GetNode();
    if (shown.ActiveInHierarchy()) {
        PlayOn(shown);
    }
}

void RadialBlurOtherCamera::OnStart() {
    const engine::Handle<engine::Node> target = CameraGameObject.Get();
    if (!Skipped && target && target->ActiveInHierarchy()) {
        PlayOn(*target);
    }
}

void CameraMoveTask::OnStart() {
    // Evaluated at each start, whereas the blur tasks do it once on awake. Without a creature the
    // configured Skipped stays in force.
    if (const engine::Handle<GameLogic::Creature> creature = FirstCreatureBelow(*this)) {
        Skipped = !creature->SupportCameraAction();
    }
    m_played = false;
}

TaskStatus CameraMoveTask::OnUpdate() {
    if (!m_played && !Skipped) {
        Play();
    }
    // Set for a skipped move too. The task succeeds in this same update and does not wait for the
    // camera move to finish.
    m_played = true;
    return TaskStatus::Success;
}

void ZoomCamera::Play() {
    if (IActionCamera* camera = IActionCamera::MapCamera()) {
        ZoomOn(*camera);
    }
}

void ShakeCamera::Play() {
    if (IActionCamera* camera = IActionCamera::MapCamera()) {
        ShakeOn(*camera);
    }
}

void PunchCamera::Play() {
    IActionCamera* camera = IActionCamera::MapCamera();
    if (!camera) {
        return;
    }
    const engine::Handle<GameLogic::Creature> creature = FirstCreatureBelow(*this);
    // A relative punch needs a creature to take its direction from; without one it falls back to
    // the plain punch.
    if (relative && creature) {
        PunchAlong(*camera, creature->GetNode().GetTransform());
    } else {
        PunchOn(*camera);
    }
}

void SwitchToSpawnCamera::OnStart() {
    const auto spawn = SpawnCameraBelow(*this);
    // The map camera goes off only after the spawn camera reports that it was enabled, so a failed
    // switch leaves the map camera on.
    if (spawn && spawn->EnableSpawnCamera(true)) {
        ActionSystem::EnableMapCamera(false);
    }
}

void SwitchToMapCamera::OnBehaviorComplete() {
    if (m_switched) {
        return;
    }
    // Set before the lookup, so a completion that finds no spawn camera also counts as the one
    // switch until OnReset.
    m_switched = true;
    const auto spawn = SpawnCameraBelow(*this);
    if (!spawn) {
        return;
    }
    // The map camera comes on before the spawn camera goes off, so there is no moment with both
    // disabled.
    ActionSystem::EnableMapCamera(true);
    if (IActionCamera* camera = IActionCamera::MapCamera(); camera && !IsLerp) {
        camera->ForceUpdate();
    }
    spawn->EnableSpawnCamera(false);
}

void SwitchCamera::OnStart() {
    m_error = false;
    m_switched = false;
    Switch();
}

void SwitchCamera::OnBehaviorComplete() {
    // Switch returns early if OnStart has already tried since the last reset, so this call takes
    // effect for a task that never started. The direction eToTag is not made up for here.
    if (SwitchDirection == SwitchCameraDirection::eFromTag) {
        Switch();
    }
}

void SwitchCamera::OnReset() {
    m_error = false;
    m_switched = false;
}

void SwitchCamera::Switch() {
    if (m_switched) {
        return;
    }
    // Marks the attempt and not its success, so a skipped switch is not tried again at completion.
    m_switched = true;
    const engine::Handle<engine::Node> tagged = engine::Node::FindWithTag(Tag);
    const engine::Handle<MapCamera> camera = MapCamera::Instance();
    const engine::Handle<GameLogic::MapCameraRootBase> root =
        tagged ? tagged->GetComponent<GameLogic::MapCameraRootBase>() : nullptr;
    // The number in the message tells what was missing: 0 the tagged node, 1 the map camera, 2 the
    // camera root component on the tagged node. The order matters, since an untagged scene also
    // has no root and would otherwise be reported as 2.
    const char* skipped = !tagged   ? "skip switching Camera [0]"
                          : !camera ? "skip switching Camera [1]"
                          : !root   ? "skip switching Camera [2]"
                                    : nullptr;
    if (skipped) {
        engine::LogWarning(skipped);
        m_error = true;
        return;
    }
    // The two cameras get opposite states: eToTag turns the tagged rig's camera on and the map
    // camera off, eFromTag the reverse.
    const bool to_tag = SwitchDirection == SwitchCameraDirection::eToTag;
    if (root->ChildCamera) {
        root->ChildCamera->GetNode().SetActive(to_tag);
    }
    camera->EnableMapCamera(!to_tag);
}

}  // namespace TreeTasks
