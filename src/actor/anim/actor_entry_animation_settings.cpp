/*
 * Keeps a model's own camera rig switched off from waking until EnableSpawnCamera is called to
 * turn it on.
 */
#include "actor/anim/actor_entry_animation_settings.h"

#include "camera/rig/map_camera_root_base.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace ActorAnimator {

REGISTER_CLASS(ActorEntryAnimationSettings, engine::Component);

void ActorEntryAnimationSettings::Describe(engine::Type<ActorEntryAnimationSettings>& type) {
    type.Field("SpawnCamera", &ActorEntryAnimationSettings::SpawnCamera)
        .Field("SpawnNameUI", &ActorEntryAnimationSettings::SpawnNameUI);
}

void ActorEntryAnimationSettings::DidWake() {
    EnableSpawnCamera(false);
}

bool ActorEntryAnimationSettings::EnableSpawnCamera(bool flag) {
    GameLogic::MapCameraRootBase* rig = SpawnCamera.Get();
    if (!rig) {
        return false;
    }
    rig->GetNode().SetActive(flag);
    // The camera's node is switched as well as the rig's, since the two may differ. A rig without
    // a camera still counts as success.
    if (engine::Camera* camera = rig->ChildCamera.Get()) {
        camera->GetNode().SetActive(flag);
    }
    return true;
}

}  // namespace ActorAnimator
