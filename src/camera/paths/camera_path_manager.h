#pragma once

#include <vector>

#include "camera/paths/abs_camer_path.h"

namespace CameraPathFunc {

/// Plays one of its authored path animators, and gives the camera back to the map rig at the end.
class CameraPathManager final : public engine::Component {
public:
    using OnPathFinish = engine::Delegate<void(int)>;

    static void Describe(engine::Type<CameraPathManager>& type);

    /// A path that plays is finished first. An unknown index logs and plays nothing.
    void StartPathAnim(int index, OnPathFinish callBack);
    /// Also the handler of the animator's finished event.
    void PathFinish();
    bool IsPlaying() const { return static_cast<bool>(_curCameraPathAnim); }

private:
    OnPathFinish _onPathFinish;
    std::vector<engine::Handle<engine::CameraPathAnimator>> _cameraPathAnims;
    engine::Handle<engine::CameraPathAnimator> _curCameraPathAnim;
    int _curIndex = 0;
};

/// Spawns a path camera and its animator by path kind and entry state.
class CameraFuncManager final : public engine::Component, public ICameraPathManager {
public:
    static void Describe(engine::Type<CameraFuncManager>& type);

    /// Null when not called for, or while an earlier pair still exists.
    engine::Handle<engine::Node> CallExcute(bool _isCall, PathType _type, engine::Vector3 _targetPos,
                                            CameraEnterState _enterState);
    /// Destroys the spawned pair a tenth of a second later.
    void Clearn();
    void INotifyCameraState(CameraState /*_state*/, engine::Transform& /*_pathCameraTrans*/) override {}
    engine::Handle<engine::Transform> IGetMainCameraTrans() override;

    std::vector<CameraPathFX> mPathFXList;

private:
    engine::Handle<engine::Node> mMainCamera;
    engine::Handle<engine::Node> mCurrentPathCamera;
    engine::Handle<engine::Node> mCurrentPathAnimator;
};

}  // namespace CameraPathFunc
