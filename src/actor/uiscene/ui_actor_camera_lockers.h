#pragma once

#include "engine/render/view/camera.h"
#include "engine/scene/component.h"

namespace ActorSystem {

/// Names the camera that the lockers below its node face; the showroom camera when the template gives none.
class CameraRef : public engine::Component {
public:
    static void Describe(engine::Type<CameraRef>& type);

    engine::Handle<engine::Camera> m_refCamera;

private:
    void DidWake() override;
};

/// Turns its node about the vertical so that it faces the way a UI camera faces: the template's camera, else
/// that of the nearest camera reference above it, else the showroom camera. The camera is settled once; until
/// there is one the locker looks again every frame.
class UIActorCameraLookAtXZLocker : public engine::Component {
public:
    static void Describe(engine::Type<UIActorCameraLookAtXZLocker>& type);

    engine::Camera* SettledCamera() const { return m_hasCameraSet ? mCamera.Get() : nullptr; }

    /// Degrees added to the camera's yaw.
    float AngleOffset = 0;
    engine::Handle<engine::Camera> mCamera;
    bool m_preferCameraRef = true;

private:
    void LateStep() override;
    /// False while there is no camera to settle on.
    bool SettleCamera();

    bool m_hasCameraSet = false;
};

}  // namespace ActorSystem
