/*
 * Swaps between the camera on its own node and the current main camera, which it remembers so that
 * the same one can be switched on again.
 */
#include "camera/rig/camera_switcher.h"

#include "engine/base/log.h"
#include "engine/render/view/camera.h"
#include "engine/scene/types/type.h"

namespace GameCore {

REGISTER_CLASS(CameraSwitcher, engine::Component);

void CameraSwitcher::Describe(engine::Type<CameraSwitcher>& type) {
    type.Method("DisableMainCamera", &CameraSwitcher::DisableMainCamera)
        .Method("EnableMainCamera", &CameraSwitcher::EnableMainCamera);
}

void CameraSwitcher::DidWake() {
    // Its own camera has to stay off until DisableMainCamera, or both would be enabled from the
    // start.
    if (const auto own = GetComponent<engine::Camera>(); own && own->Enabled()) {
        engine::LogWarning("camera should be disabled");
        own->SetEnabled(false);
    }
    LastMainCamera = engine::Camera::Main();
}

void CameraSwitcher::DisableMainCamera() {
    if (const auto own = GetComponent<engine::Camera>()) {
        own->SetEnabled(true);
    }
    // Looked up again because the main camera may have changed since this component woke.
    LastMainCamera = engine::Camera::Main();
    if (LastMainCamera) {
        LastMainCamera->SetEnabled(false);
    }
}

void CameraSwitcher::EnableMainCamera() {
    if (const auto own = GetComponent<engine::Camera>()) {
        own->SetEnabled(false);
    }
    // Null when no main camera was found, and then nothing is switched on.
    if (LastMainCamera) {
        LastMainCamera->SetEnabled(true);
    }
}

}  // namespace GameCore
