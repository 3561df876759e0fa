#pragma once

#include <string>

#include "engine/input/gestures.h"
#include "engine/render/view/camera.h"
#include "engine/scene/component.h"
#include "resources/holders/asset_ref_loader.h"

namespace ActorSystem {

/// Whether a stage object of that name must be loaded: an empty name hides the current one, and the name of
/// the one already made shows it again. Otherwise the name becomes current, the old one is hidden, and the
/// answer is true.
bool StageNeedsLoad(const std::string& stage, std::string& current, const engine::Handle<engine::Node>& made);
/// Makes the stage object of `asset` under `parent` at `position`, shown, in place of `made`.
void PlaceStage(const engine::Template& asset, engine::Handle<engine::Node>& made,
                engine::Handle<engine::Node> parent, engine::Vector3 position);

/// An extra object of the showroom, loaded by asset name; one instance at a time.
class UIActorOther : public Loaders::AssetRefGameObjectLoaderMono {
public:
    /// The same name again only shows the instance; an empty name hides it. The previous instance stays until
    /// the new template has come, and a template that does not come changes nothing.
    void SetObject(const std::string& stage);
    void DestroySelf();

    const std::string& StageName() const { return mStageName; }
    engine::Node* Instance() const { return mStage.Get(); }

private:
    void OnStageLoaded(const engine::Values& args, const engine::Shared<engine::Template>& asset);

    std::string mStageName;
    engine::Handle<engine::Node> mStage;
};

/// The stage template of a window viewer: where its model hangs, how far the model is pulled towards the
/// camera root, the swipe rotation of the stage and the size of the stage's own orthographic camera.
class UIActorStage : public engine::Component {
public:
    static void Describe(engine::Type<UIActorStage>& type);

    /// Records the placements that distance and offset start from.
    void Init();
    /// 1 keeps the model where the template put it, 0 brings it to the camera root; `offset` then moves the
    /// rotation root. Each call starts again from the recorded placements.
    void SetOffset(float stageDistance, engine::Vector3 offset);
    /// Degrees per pixel of horizontal swipe.
    void EnableTouch(float speed);
    void DisbaleTouch();
    void RegisterTouch();
    void UnRegisterTouch();
    void OnSwipe(const engine::Gesture& gesture);
    /// The first camera at the path below the stage, found once and kept. Nothing when there is none.
    void AjustCameraSize(float fSize, const std::string& cameraName);
    void DestroySelf();

    engine::Transform* ActorRoot() const { return _actorRoot.Get(); }
    bool TouchEnabled() const { return _enableTouch; }
    float RotationSpeed() const { return _rotationSpeed; }
    void SetRotationSpeed(float speed) { _rotationSpeed = speed; }

    engine::Handle<engine::Transform> _actorRoot;
    engine::Handle<engine::Transform> _stageRotaionRoot;
    engine::Handle<engine::Transform> _cameraRoot;
    float _normalizeDistance = 1;
    engine::Vector3 _stageOffset{0};

private:
    void WillDestroy() override;

    bool _enableTouch = false;
    float _rotationSpeed = 1;
    engine::Vector3 _orgPosition{0};
    engine::Vector3 _orgStagePosition{0};
    engine::Handle<engine::Camera> _uiCamera;
};

/// On a showroom figure's stage object: its canvases draw with the showroom camera.
class UIActorUIStage : public engine::Component {
public:
    /// Every active canvas in the tree gets the camera and the sorting layer "UIBottom". The position is not
    /// used.
    void Init(engine::Handle<engine::Camera> camera, engine::Vector3 position);
    void CaculateScreenPoint() {}

    engine::Handle<engine::Camera> mCamera;
};

}  // namespace ActorSystem
