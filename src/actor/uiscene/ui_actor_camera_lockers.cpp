/*
 * Turns nodes to the yaw of a UI camera, with the showroom camera as the last choice. CameraRef
 * fills its camera on waking, and the locker reads it from the nearest reference above when it
 * settles. From then on LateStep only copies the yaw, every frame.
 */
#include "actor/uiscene/ui_actor_camera_lockers.h"

#include "actor/uiscene/ui_actor_scene.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace ActorSystem {

REGISTER_CLASS(CameraRef, engine::Component);
REGISTER_CLASS(UIActorCameraLookAtXZLocker, engine::Component);

namespace {

engine::Handle<engine::Camera> ShowroomCamera() {
    const engine::Handle<UIActorScene> showroom = UIActorScene::Instance();
    return showroom ? showroom->GetUIActorCamera() : engine::Handle<engine::Camera>();
}

}  // namespace

void CameraRef::Describe(engine::Type<CameraRef>& type) {
    type.Field("m_refCamera", &CameraRef::m_refCamera);
}

void CameraRef::DidWake() {
    if (!m_refCamera) {
        m_refCamera = ShowroomCamera();
    }
}

void UIActorCameraLookAtXZLocker::Describe(engine::Type<UIActorCameraLookAtXZLocker>& type) {
    type.Field("AngleOffset", &UIActorCameraLookAtXZLocker::AngleOffset)
        .Field("mCamera", &UIActorCameraLookAtXZLocker::mCamera)
        .Field("m_preferCameraRef", &UIActorCameraLookAtXZLocker::m_preferCameraRef);
}

// A reference found above ends the search even if its camera is null, and LateStep then leaves the
// node as it is. Without a reference, a missing showroom camera answers false and the next frame
// tries again.
bool UIActorCameraLookAtXZLocker::SettleCamera() {
    if (m_preferCameraRef) {
        if (const engine::Handle<CameraRef> reference = GetNode().GetComponentInParents<CameraRef>()) {
            mCamera = reference->m_refCamera;
            m_hasCameraSet = true;
            return true;
        }
    }
    mCamera = ShowroomCamera();
    m_hasCameraSet = static_cast<bool>(mCamera);
    return m_hasCameraSet;
}

void UIActorCameraLookAtXZLocker::LateStep() {
    if (!m_hasCameraSet) {
        // A camera from the template is taken as it is, from the next frame on.
        if (mCamera) {
            m_hasCameraSet = true;
            return;
        }
        if (!SettleCamera()) {
            return;
        }
    }
    // Also covers a settled camera that was destroyed later; no new one is sought.
    if (!mCamera) {
        return;
    }
    const float yaw = mCamera->GetTransform().EulerAngles().y;
    // Sets world angles with pitch and roll at 0. A camera yaw of 30 with an AngleOffset of 180
    // gives 210.
    GetTransform().SetEulerAngles({0, yaw + AngleOffset, 0});
}

}  // namespace ActorSystem
