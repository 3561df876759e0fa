/*
 * Plays authored camera flights in two ways. CameraPathManager switches on an animator from its
 * own list with the fog off, and at the finish restores the fog, hands the index to a callback and
 * enables the map rig. CameraFuncManager clones a path camera and an animator from the entries
 * that match, connects the animator's finish to the camera's CallPathEnd and starts the camera.
 * The clones live until Clearn, and while either exists further calls are refused.
 */
#include "camera/paths/camera_path_manager.h"

#include "camera/rig/map_camera.h"
#include "engine/anim/camera_path_animator.h"
#include "engine/assets/trees/template.h"
#include "engine/base/log.h"
#include "engine/render/view/environment.h"
#include "engine/scene/node.h"

namespace CameraPathFunc {
namespace {

using engine::Handle;

constexpr float kClearDelay = 0.1f;

void SetFog(bool enabled) {
    engine::Environment::Current().fog.enabled = enabled;
}

}  // namespace

REGISTER_CLASS(CameraPathManager, engine::Component);
REGISTER_CLASS(CameraFuncManager, engine::Component);

void CameraPathManager::Describe(engine::Type<CameraPathManager>& type) {
    type.Field("_cameraPathAnims", &CameraPathManager::_cameraPathAnims)
        .Method("PathFinish", &CameraPathManager::PathFinish);
}

void CameraPathManager::StartPathAnim(int index, OnPathFinish callBack) {
    SetFog(false);
    // Comes before the new callback is stored, so the running path reports its own index to its
    // own callback.
    if (_curCameraPathAnim) {
        PathFinish();
    }
    _onPathFinish = std::move(callBack);
    if (index < 0 || index >= static_cast<int>(_cameraPathAnims.size()) || !_cameraPathAnims[index]) {
        engine::LogError("Not found CameraPath {0}", index);
        return;
    }
    _curIndex = index;
    _curCameraPathAnim = _cameraPathAnims[index];
    _curCameraPathAnim->GetNode().SetActive(true);
    // Added for each play and removed in PathFinish, so repeated plays do not pile up handlers.
    _curCameraPathAnim->Finished().Add({this, &CameraPathManager::PathFinish});
    // An animator that has played before may still stand at its end.
    _curCameraPathAnim->Seek(0);
    _curCameraPathAnim->Play();
}

void CameraPathManager::PathFinish() {
    // May be called with no path playing: the fog and the rig are still switched on, and a stored
    // callback still runs.
    if (_curCameraPathAnim) {
        _curCameraPathAnim->Finished().Remove({this, &CameraPathManager::PathFinish});
        _curCameraPathAnim->GetNode().SetActive(false);
    }
    // Cleared before the callback, which therefore sees IsPlaying as false and can start a path
    // without finishing this one twice.
    _curCameraPathAnim = nullptr;
    SetFog(true);
    // The callback may start the next path and set a new callback, which must survive this one.
    const OnPathFinish finished = std::exchange(_onPathFinish, nullptr);
    if (finished) {
        finished(_curIndex);
    }
    if (const Handle<GameLogic::MapCamera> rig = GameLogic::MapCamera::Instance()) {
        rig->SetEnabled(true);
    }
}

void CameraFuncManager::Describe(engine::Type<CameraFuncManager>& type) {
    type.Field("mMainCamera", &CameraFuncManager::mMainCamera)
        .Field("mPathFXList", &CameraFuncManager::mPathFXList)
        .Method("Clearn", &CameraFuncManager::Clearn);
}

Handle<engine::Node> CameraFuncManager::CallExcute(bool _isCall, PathType _type, engine::Vector3 _targetPos,
                                                   CameraEnterState _enterState) {
    // Clearn does not reset the two handles; they read as null once the nodes are destroyed. A
    // call made during the short delay after Clearn is therefore still refused.
    if (!_isCall || mCurrentPathAnimator || mCurrentPathCamera) {
        return nullptr;
    }
    const engine::Vector3 here = GetTransform().Position();
    // Loops over a copy, because Init and OnPlay run path code while the list is public and could
    // change under the loop.
    for (const CameraPathFX& entry : std::vector(mPathFXList)) {
        if (entry.mPathType != _type || entry.mEnterState != _enterState) {
            continue;
        }
        Handle<AbsCamerPath> path;
        if (entry.mPrefab) {
            mCurrentPathCamera = engine::Clone(entry.mPrefab->Root(), here, {});
            path = mCurrentPathCamera->GetComponent<AbsCamerPath>();
        }
        Handle<engine::CameraPathAnimator> animator;
        if (entry.mPathAnimator) {
            mCurrentPathAnimator = engine::Clone(entry.mPathAnimator->Root(), here, {});
            animator = mCurrentPathAnimator->GetComponent<engine::CameraPathAnimator>();
        }
        if (animator) {
            // Moves the animator from the manager's place to the world origin. This must precede
            // Init, in which CameraPathExp may set the animator over its target.
            animator->GetTransform().SetPosition(engine::Vector3(0));
            if (entry.isNeedTarget && mCurrentPathCamera) {
                animator->SetAnimatedObject(mCurrentPathCamera->GetTransform());
            }
        }
        if (!path) {
            continue;
        }
        if (animator) {
            // Both steps precede Init, which can already end the path; CallPathEnd then finds the
            // animator from which to unsubscribe.
            path->SetAnimator(animator);
            animator->Finished().Add({path.Get(), &AbsCamerPath::CallPathEnd});
        }
        if (path->Init(Handle<ICameraPathManager>(this), entry, animator)) {
            path->SetTargetPos(_targetPos);
            path->OnPlay();
        }
    }
    return mCurrentPathCamera;
}

void CameraFuncManager::Clearn() {
    engine::DestroyAfter(mCurrentPathAnimator, kClearDelay);
    engine::DestroyAfter(mCurrentPathCamera, kClearDelay);
}

Handle<engine::Transform> CameraFuncManager::IGetMainCameraTrans() {
    return mMainCamera ? Handle<engine::Transform>(mMainCamera->GetTransform()) : nullptr;
}

}  // namespace CameraPathFunc
