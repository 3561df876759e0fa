/*
 * Splits the map view between two cameras: the front one draws the layers in FrontCameraCulling,
 * and the child camera draws the rest over a plain colour. The child camera's mask is saved on
 * entering the mode and put back on leaving it. OpenBackCamera works only in between, by switching
 * the child camera on or off.
 */
#include "camera/rig/map_camera_root_base.h"

#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "scene/loading/scene_default.h"

namespace GameLogic {
namespace {

constexpr float kFrontCameraDepth = 8;

}  // namespace

REGISTER_CLASS(MapCameraRootBase, engine::Component);

void MapCameraRootBase::Describe(engine::Type<MapCameraRootBase>& type) {
    type.Field("ChildCamera", &MapCameraRootBase::ChildCamera, engine::Scripted())
        .Field("FrontCamera", &MapCameraRootBase::FrontCamera)
        .Field("FrontCameraCulling", &MapCameraRootBase::FrontCameraCulling);
}

// Only the default mask: the field is described above, so it can also be set from outside.
MapCameraRootBase::MapCameraRootBase()
    : FrontCameraCulling(SceneMap::SceneDefault::MaskOf(SceneMap::SceneDefault::LAYER_ACTOR) |
                         SceneMap::SceneDefault::MaskOf(SceneMap::SceneDefault::LAYER_PLAYER) |
                         SceneMap::SceneDefault::MaskOf(SceneMap::SceneDefault::LAYER_SHADOWCAST)) {}

void MapCameraRootBase::EnableDoubleCameraMode(bool enabelMode, engine::Color backColor) {
    // Entering twice must stop here: a second pass would save the already reduced mask as the
    // original one.
    if (!ChildCamera || mIsDoubleCameraMode == enabelMode) {
        return;
    }
    mIsDoubleCameraMode = enabelMode;
    if (!enabelMode) {
        if (FrontCamera) {
            // Switched off, not destroyed, so the next entry reuses the same camera.
            FrontCamera->SetEnabled(false);
        }
        ChildCamera->SetEnabled(true);
        ChildCamera->SetCullingMask(ChildCameraOrgCulling);
        return;
    }
    if (FrontCamera) {
        FrontCamera->SetEnabled(true);
    } else {
        CreateFrontCamera(backColor);
    }
    ChildCameraOrgCulling = ChildCamera->CullingMask();
    // Takes the front camera's layers out: binary 1110 without 0110 leaves 1000, so no layer is
    // drawn by both.
    ChildCamera->SetCullingMask(ChildCameraOrgCulling & ~FrontCameraCulling);
    ChildCamera->SetClearMode(engine::ClearMode::Color);
    ChildCamera->SetBackground(backColor);
}

void MapCameraRootBase::CreateFrontCamera(engine::Color backColor) {
    const engine::Handle<engine::Node> node = engine::Node::Create("ActorCamera");
    // A sibling of the child camera, so both move with the same parent.
    node->SetParent(ChildCamera->GetNode().Parent(), engine::Placement::KeepLocal);
    FrontCamera = node->AddComponent<engine::Camera>();
    FrontCamera->SetLens(ChildCamera->GetLens());
    FrontCamera->SetCullingMask(FrontCameraCulling);
    // Clearing only the depth keeps the picture that the child camera drew. The background colour
    // comes into use when OpenBackCamera closes the back.
    FrontCamera->SetClearMode(engine::ClearMode::DepthOnly);
    FrontCamera->SetBackground(backColor);
    FrontCamera->SetDepth(kFrontCameraDepth);
}

void MapCameraRootBase::OpenBackCamera(bool open) {
    if (!mIsDoubleCameraMode || !FrontCamera || !ChildCamera) {
        return;
    }
    if (open) {
        FrontCamera->SetClearMode(engine::ClearMode::DepthOnly);
        ChildCamera->SetEnabled(true);
    } else if (FrontCamera->Enabled()) {
        // With the child camera off nobody else clears the picture, so the front camera has to
        // clear the colour itself. A disabled front camera skips this, which keeps the child
        // camera drawing.
        FrontCamera->SetClearMode(engine::ClearMode::Color);
        ChildCamera->SetEnabled(false);
    }
}

}  // namespace GameLogic
