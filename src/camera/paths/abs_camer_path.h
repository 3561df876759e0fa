/*
 * Declares what a path camera, its manager and its animator agree on. CameraPathFX carries the
 * authored settings, ICameraPathManager takes state reports and lends the main camera's transform,
 * and AbsCamerPath offers the hooks that concrete cameras override. The engine's FrameStep is
 * routed into OnUpdate, while the shared base fields carry the settings, the animator and the end
 * of the path between the hooks.
 */
#pragma once

#include <optional>

#include "camera/paths/smooth_follower_obj.h"
#include "engine/scene/component.h"
#include "engine/scene/types/type.h"

namespace engine {
class CameraPathAnimator;
class Node;
class Template;
class Transform;
}  // namespace engine

namespace CameraPathFunc {

enum class PathType { Home, Exploration };
enum class CameraState { Start, Excuting, pause, End };
enum class CameraEnterState { FirstEnter, SecondEnter };

/// One authored kind of flight of a path-camera manager.
struct CameraPathFX {
    static void Describe(engine::Type<CameraPathFX>& type);

    bool _IsDebug = false;
    // Replaces the character as the target of CameraPathExp when _IsDebug is set.
    engine::Handle<engine::Node> _DebugObj;
    CameraEnterState mEnterState = CameraEnterState::FirstEnter;
    PathType mPathType = PathType::Home;
    // The world height at which CameraPathExp places the animator, whatever the height of the
    // target.
    float mSwanpPosHight = 0;
    // Makes the animator move the spawned path camera.
    bool isNeedTarget = false;
    engine::Shared<engine::Template> mPrefab;
    engine::Shared<engine::Template> mPathAnimator;
    CameraState mCurrentState = CameraState::Start;
};

class ICameraPathManager {
public:
    virtual ~ICameraPathManager() = default;
    virtual void INotifyCameraState(CameraState _state, engine::Transform& _pathCameraTrans) = 0;
    virtual engine::Handle<engine::Transform> IGetMainCameraTrans() = 0;
};

/// The behaviour of a path camera, which its manager starts and its animator ends.
class AbsCamerPath : public engine::Component {
public:
    // Runs before SetTargetPos and OnPlay. When it returns false the manager calls neither.
    virtual bool Init(engine::Handle<ICameraPathManager> _path, const CameraPathFX& _camerData,
                      engine::Handle<engine::Component> _param);
    // An override that does not call this one must clear the flag itself, as CameraPathExp does.
    virtual void OnEnter() { mIsPathEnd = false; }
    virtual void OnPlay();
    virtual void OnPause() {}
    virtual void CameraFlow(float /*_speed*/) {}
    virtual void OnResume() {}
    virtual void OnUpdate() {}
    virtual void OnExit() {}

    void SetTargetPos(engine::Vector3 _targetPos) { mSetTargetPos = _targetPos; }
    /// Also the handler of the animator's finished event.
    void CallPathEnd();
    // Runs OnExit without touching mIsPathEnd or the animator's subscription; CallPathEnd deals
    // with both before it calls this.
    void EndPath();
    bool IsPathEnd() const { return mIsPathEnd; }
    void SetAnimator(engine::Handle<engine::CameraPathAnimator> animator) { mCurrentAni = animator; }

protected:
    // A subclass that overrides FrameStep itself cuts off its OnUpdate.
    void FrameStep() override { OnUpdate(); }

    engine::Handle<ICameraPathManager> mCameraPathMgr;
    // Empty until Init, so it is checked before each read.
    std::optional<CameraPathFX> mCamerData;
    engine::Handle<engine::CameraPathAnimator> mCurrentAni;
    // Zero means that no place was given.
    engine::Vector3 mSetTargetPos{0};
    // In CameraPathExp it also means that the glide is running, and it falls back to false on
    // arrival.
    bool mIsPathEnd = false;
};

/// Flies the path towards the exploration character, and glides back to the main camera at the end.
class CameraPathExp final : public AbsCamerPath {
public:
    bool Init(engine::Handle<ICameraPathManager> _path, const CameraPathFX& _camerData,
              engine::Handle<engine::Component> _param) override;
    void OnEnter() override;
    void OnPlay() override;
    void OnUpdate() override;
    void OnExit() override { mCameraTarget = nullptr; }

private:
    // Share of the remaining way per second.
    static constexpr float kGlideRate = 10;
    static constexpr float kArrival = 0.01f;

    engine::Handle<engine::Transform> mCameraTarget;
    // Stays null when the manager has no main camera, and then no glide takes place.
    engine::Handle<engine::Transform> mMainCameraTrans;
};

/// Follows the exploration character freely, with a lagging position and look point.
class NoGravityCamera final : public AbsCamerPath {
public:
    static void Describe(engine::Type<NoGravityCamera>& type);

    void OnEnter() override;

    // y is the height along the character's up and the size of z the distance kept; x is not read.
    engine::Vector3 positionVector{0};
    // z is how far ahead along the heading to look, and y how far below the character; x is not
    // read.
    engine::Vector3 lookVector{0};
    bool mIsReEnterScene = false;

private:
    void LateStep() override;

    engine::Handle<engine::Node> character;
    SmoothFollowerObj posFollow{0.5f, 0.5f};
    SmoothFollowerObj lookFollow{0.1f, 0};
    // Unit length between frames, as LateStep normalises it after adding to it.
    engine::Vector3 lastVelocityDir{0};
    engine::Vector3 lastPos{0};
};

}  // namespace CameraPathFunc
