/*
 * Loads, places and turns the stage objects that stand around shown models. For an extra object,
 * StageNeedsLoad decides whether a request can be met by showing or hiding what exists; if not,
 * the template is loaded and PlaceStage swaps the instance when it arrives. A viewer's stage must
 * run Init before SetOffset, because the offsets are worked out from the placements that Init
 * records. Its swipe handler is registered at most once and removed before the component goes.
 */
#include "actor/uiscene/ui_actor_stage.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/trees/template.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace ActorSystem {

REGISTER_CLASS(UIActorOther, engine::Component);
REGISTER_CLASS(UIActorStage, engine::Component);
REGISTER_CLASS(UIActorUIStage, engine::Component);

namespace {

constexpr const char* kStageSortingLayer = "UIBottom";

}  // namespace

// An empty name leaves `current` alone. With "A" made, asking for "" hides it, and asking for "A"
// again shows it without a load. The same name with no object made does load again.
bool StageNeedsLoad(const std::string& stage, std::string& current,
                    const engine::Handle<engine::Node>& made) {
    if (stage.empty() || (stage == current && made)) {
        if (made) {
            made->SetActive(!stage.empty());
        }
        return false;
    }
    current = stage;
    if (made) {
        made->SetActive(false);
    }
    return true;
}

void PlaceStage(const engine::Template& asset, engine::Handle<engine::Node>& made,
                engine::Handle<engine::Node> parent, engine::Vector3 position) {
    // The old object goes at once, before the clone is made, so the two never stand under the
    // parent together.
    if (made) {
        engine::DestroyNow(made.Get());
    }
    made = engine::Clone(asset.Root(), std::move(parent));
    // Set after parenting and as a world position, so the parent's own placement does not shift
    // it.
    made->GetTransform().SetPosition(position);
    made->SetActive(true);
}

void UIActorOther::SetObject(const std::string& stage) {
    if (StageNeedsLoad(stage, mStageName, mStage)) {
        LoadAsset(stage, "", {this, &UIActorOther::OnStageLoaded}, {}, false, Loaders::eABLoadPriority::eMid);
    }
}

void UIActorOther::OnStageLoaded(const engine::Values& /*args*/,
                                 const engine::Shared<engine::Template>& asset) {
    if (asset) {
        PlaceStage(*asset, mStage, &GetNode(), GetTransform().Position());
    }
}

void UIActorOther::DestroySelf() {
    engine::Destroy(&GetNode());
}

void UIActorStage::Describe(engine::Type<UIActorStage>& type) {
    type.Field("_actorRoot", &UIActorStage::_actorRoot)
        .Field("_stageRotaionRoot", &UIActorStage::_stageRotaionRoot)
        .Field("_cameraRoot", &UIActorStage::_cameraRoot)
        .Field("_normalizeDistance", &UIActorStage::_normalizeDistance)
        .Field("_stageOffset", &UIActorStage::_stageOffset)
        .Field("_rotationSpeed", &UIActorStage::_rotationSpeed);
}

void UIActorStage::Init() {
    _orgPosition = engine::Require(_actorRoot, GetNode()).Position();
    if (_stageRotaionRoot) {
        _orgStagePosition = _stageRotaionRoot->Position();
    }
}

void UIActorStage::SetOffset(float stageDistance, engine::Vector3 offset) {
    _normalizeDistance = stageDistance;
    _stageOffset = offset;
    if (!_cameraRoot) {
        return;
    }
    engine::Transform& rotation_root = engine::Require(_stageRotaionRoot, GetNode());
    const engine::Vector3 camera = _cameraRoot->Position();
    // With the camera root at z 0, the model at z 10 and a distance of 0.6, this gives z 6. The
    // rotation root is then set 4 units nearer than its recorded position, so repeated calls do
    // not add up.
    const engine::Vector3 pulled = camera + (_orgPosition - camera) * _normalizeDistance;
    rotation_root.SetPosition(_orgStagePosition + pulled - _orgPosition);
    // The offset is added in local space, so it follows the axes of the rotation root's parent.
    rotation_root.SetLocalPosition(rotation_root.LocalPosition() + _stageOffset);
}

void UIActorStage::EnableTouch(float speed) {
    _rotationSpeed = speed;
    // A repeated call changes only the speed; a second registration would turn the stage twice for
    // each swipe.
    if (!_enableTouch) {
        _enableTouch = true;
        RegisterTouch();
    }
}

void UIActorStage::DisbaleTouch() {
    if (_enableTouch) {
        _enableTouch = false;
        UnRegisterTouch();
    }
}

void UIActorStage::RegisterTouch() {
    engine::Gestures::On(engine::GestureKind::Swipe).Add({this, &UIActorStage::OnSwipe});
}

void UIActorStage::UnRegisterTouch() {
    engine::Gestures::On(engine::GestureKind::Swipe).Remove({this, &UIActorStage::OnSwipe});
}

void UIActorStage::OnSwipe(const engine::Gesture& gesture) {
    if (engine::Transform* root = _stageRotaionRoot.Get()) {
        // A speed of 0.5 and a swipe of 40 pixels turn the stage by 20 degrees. Multiplying on the
        // right turns it about its own vertical axis.
        const float degrees = _rotationSpeed * gesture.swipe_vector.x;
        root->SetLocalRotation(root->LocalRotation() *
                               glm::angleAxis(glm::radians(degrees), engine::Vector3(0, 1, 0)));
    }
}

void UIActorStage::AjustCameraSize(float fSize, const std::string& cameraName) {
    // Once a camera is kept, the name is no longer looked at. A failed search keeps nothing, so
    // the next call tries again.
    if (!_uiCamera) {
        const engine::Handle<engine::Node> holder = GetNode().FindChild(cameraName);
        if (!holder) {
            return;
        }
        _uiCamera = holder->GetComponentInChildren<engine::Camera>(engine::Inactive::Include);
        if (!_uiCamera) {
            return;
        }
    }
    _uiCamera->SetOrthographicSize(fSize);
}

void UIActorStage::DestroySelf() {
    // The node takes this component with it, so the caller must not use the stage afterwards.
    engine::DestroyNow(&GetNode());
}

void UIActorStage::WillDestroy() {
    // The gesture list holds a handler bound to this object, which must not outlive it.
    DisbaleTouch();
}

void UIActorUIStage::Init(engine::Handle<engine::Camera> camera, engine::Vector3 /*position*/) {
    mCamera = camera;
    for (const engine::Handle<engine::Canvas>& canvas : GetNode().GetComponentsInChildren<engine::Canvas>()) {
        canvas->SetWorldCamera(camera);
        canvas->SetSortingLayerName(kStageSortingLayer);
    }
}

}  // namespace ActorSystem
