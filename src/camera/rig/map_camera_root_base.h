#pragma once

#include "core/loop/game_frame.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
template <class T>
class Type;
}  // namespace engine

namespace GameLogic {

/// A camera rig that shows the map, with the double-camera mode that draws the actors over a plain
/// background.
class MapCameraRootBase : public engine::Component, public GameCore::IMapCameraRoot {
public:
    static void Describe(engine::Type<MapCameraRootBase>& type);

    MapCameraRootBase();

    engine::Handle<engine::Camera> mapCamera() const override { return ChildCamera; }

    virtual void ResetCameraFromTransform(engine::Camera& /*camera*/) {}
    /// Nothing without a child camera, or when the mode is as asked already.
    virtual void EnableDoubleCameraMode(bool enabelMode, engine::Color backColor);
    /// Only in double-camera mode: closing leaves the actors alone on the background.
    virtual void OpenBackCamera(bool open);

    engine::Handle<engine::Camera> ChildCamera;
    engine::Handle<engine::Camera> FrontCamera;
    int FrontCameraCulling = 0;

protected:
    bool mIsDoubleCameraMode = false;
    int ChildCameraOrgCulling = 0;

private:
    void CreateFrontCamera(engine::Color backColor);
};

}  // namespace GameLogic
