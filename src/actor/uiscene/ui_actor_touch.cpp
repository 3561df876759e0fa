/*
 * Handles a window viewer's placement, touches and cameras. Settings may arrive before the stage
 * or the body has loaded, so they are stored in fields and applied at once only when their target
 * is there. Taps and swipes come through the shared gesture events, with flags that keep
 * registration and removal in step. The scene camera, the player's input and the fog are switched
 * off and on as a group, and the fog state is saved in between.
 */
#include "actor/uiscene/ui_actor.h"
#include "control/input/player_input.h"
#include "engine/render/view/environment.h"
#include "engine/scene/node.h"
#include "scene/loading/map_manager.h"

namespace ActorSystem {

void UIActor::SetRotation(float rotateX, float rotateY, float rotateZ) {
    _initRotation = {rotateX, rotateY, rotateZ};
    // Until the body has loaded, the value is only stored.
    if (_bodyLoadFinish) {
        PlaceStageActorRoot();
    }
}

void UIActor::SetPostion(float posX, float posY, float posZ) {
    _initPosition = {posX, posY, posZ};
    if (_bodyLoadFinish) {
        PlaceStageActorRoot();
    }
}

void UIActor::SetRotationSpeed(float speed) {
    _rationSpeed = speed;
    _enableRotaion = true;
    if (_stage) {
        // Without a stage, the speed and the flag are only kept.
        _stage->EnableTouch(speed);
    }
}

void UIActor::DisableRotation() {
    _enableRotaion = false;
    if (_stage) {
        _stage->DisbaleTouch();
    }
}

void UIActor::EnableTouch(bool isUIModel) {
    _isUIModel = isUIModel;
    // False does not switch the delivery of UI touches off; DisbaleTouch does that, and only if
    // this viewer had asked for it, because the setting is shared.
    if (isUIModel) {
        engine::Gestures::SetDeliversUiTouches(true);
    }
}

void UIActor::DisbaleTouch() {
    if (_isUIModel) {
        engine::Gestures::SetDeliversUiTouches(false);
        _isUIModel = false;
    }
    DisbaleActorSimpleTab();
    DisbaleActorDoubleTab();
    DisableRotation();
}

void UIActor::EnableActorSimpleTab() {
    if (!_enableSimpleTab) {
        _enableSimpleTab = true;
        // The handler must be set before this call. Otherwise the flag is raised without a
        // registration, and further calls do nothing until the tap is disabled. Once registered, a
        // replaced handler takes effect, as the field is read at each tap.
        if (OnSimpleTap) {
            engine::Gestures::On(engine::GestureKind::Tap).Add({this, &UIActor::HandleSimpleTap});
        }
    }
}

void UIActor::DisbaleActorSimpleTab() {
    if (std::exchange(_enableSimpleTab, false)) {
        engine::Gestures::On(engine::GestureKind::Tap).Remove({this, &UIActor::HandleSimpleTap});
    }
}

void UIActor::EnableActorDoubleTab() {
    if (!_enableDoubleTab) {
        _enableDoubleTab = true;
        if (OnDoubleTap) {
            engine::Gestures::On(engine::GestureKind::DoubleTap).Add({this, &UIActor::HandleDoubleTap});
        }
    }
}

void UIActor::DisbaleActorDoubleTab() {
    if (std::exchange(_enableDoubleTab, false)) {
        engine::Gestures::On(engine::GestureKind::DoubleTap).Remove({this, &UIActor::HandleDoubleTap});
    }
}

void UIActor::HandleSimpleTap(const engine::Gesture& gesture) {
    // A copy: the handler may change the field or destroy the viewer.
    const TapHandler handler = OnSimpleTap;
    handler.CallIfSet(gesture.position);
}

void UIActor::HandleDoubleTap(const engine::Gesture& gesture) {
    const TapHandler handler = OnDoubleTap;
    handler.CallIfSet(gesture.position);
}

void UIActor::SetUICameraSizeByName(float fSize, const std::string& cameraName) {
    _uiCameraSize = fSize;
    _uiCameraName = cameraName;
    _isChangeByName = true;
    // The size by name waits for both stage and body, while the size by tag needs only the stage.
    if (_stage && _bodyLoadFinish) {
        _stage->AjustCameraSize(fSize, cameraName);
    }
}

void UIActor::SetUICameraSizeByTag(float fSize, const std::string& cameraTag) {
    if (_stage) {
        ChangeUICameraByTag(fSize, cameraTag);
        return;
    }
    _uiCameraSize = fSize;
    _uiCameraTag = cameraTag;
    _isChangeByTag = true;
}

void UIActor::ChangeUICameraByTag(float fSize, const std::string& cameraTag) {
    _isChangeByTag = false;
    // The tag matters only until a camera is found; later calls resize that same camera whatever
    // tag they give.
    if (!_uiCamera) {
        const engine::Handle<engine::Node> tagged = engine::Node::FindWithTag(cameraTag);
        if (!tagged) {
            return;
        }
        _uiCamera = tagged->GetComponentInChildren<engine::Camera>(engine::Inactive::Include);
        if (!_uiCamera) {
            return;
        }
    }
    _uiCamera->SetOrthographicSize(fSize);
}

void UIActor::EnableSceneCamera() {
    if (const engine::Handle<SceneMap::MapManager> maps = SceneMap::MapManager::Instance()) {
        maps->EnableMapCamera(true);
    }
    if (const engine::Handle<Framework::PlayerInput> input = Framework::PlayerInput::Instance()) {
        input->Subscribe();
    }
    // Restores what DisableSceneCamera saved, so that function has to run first.
    engine::Environment::Current().fog.enabled = _enableFog;
}

void UIActor::DisableSceneCamera() {
    if (const engine::Handle<SceneMap::MapManager> maps = SceneMap::MapManager::Instance()) {
        maps->EnableMapCamera(false);
    }
    if (const engine::Handle<Framework::PlayerInput> input = Framework::PlayerInput::Instance()) {
        input->UnSubcribe();
    }
    // Saved before it is cleared; the other order would always store false. Each call saves the
    // state it finds.
    _enableFog = engine::Environment::Current().fog.enabled;
    engine::Environment::Current().fog.enabled = false;
}

void UIActor::OnMessageMapLoadFinish(const engine::Values& /*args*/) {
    // While the scene camera is meant to be off, a finished map load switches everything off again
    // and saves the fog state found at that moment.
    if (!_sceneCameraEnable) {
        DisableSceneCamera();
    }
}

}  // namespace ActorSystem
