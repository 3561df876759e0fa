/*
 * Runs the behaviours of the path cameras: one rides an animated path and then glides to the main
 * camera, the other trails the character with a smoothed place and look point. The manager calls
 * Init, which stores its arguments and runs OnEnter, and then SetTargetPos and OnPlay; from there
 * the engine's frame steps drive the camera. The animator's finish arrives in CallPathEnd, which
 * raises mIsPathEnd, and CameraPathExp::OnUpdate takes that flag as the signal to glide. States go
 * back to the manager through INotifyCameraState.
 */
#include "camera/paths/abs_camer_path.h"

#include "engine/anim/camera_path_animator.h"
#include "engine/assets/trees/template.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/math/rotation.h"
#include "engine/math/scalar.h"
#include "engine/scene/node.h"

namespace CameraPathFunc {
namespace {

using engine::Handle;
using engine::Vector3;

constexpr std::string_view kSeeker = "Explore_Seeker";
constexpr std::string_view kExplorationPanel = "UIExplorationMainPanel";

/// The engine's slerp of two vectors: turns the direction and blends the length.
Vector3 SlerpVectors(Vector3 from, Vector3 to, float t) {
    // A long frame can bring t above 1, and glm::mix would then run past the target.
    t = engine::Clamp01(t);
    const float from_length = glm::length(from);
    const float to_length = glm::length(to);
    // A zero vector has no direction and dividing by its length would give NaN, so the two are
    // blended in a straight line.
    if (from_length == 0 || to_length == 0) {
        return glm::mix(from, to, t);
    }
    // Takes the share t of the whole turn and blends the length separately: lengths 2 and 4 at t =
    // 0.5 give length 3, halfway round the angle.
    const engine::Quaternion turn = engine::Slerp({}, engine::FromToRotation(from, to), t);
    return turn * (from / from_length) * glm::mix(from_length, to_length, t);
}

}  // namespace

REGISTER_CLASS(AbsCamerPath, engine::Component);
REGISTER_CLASS(CameraPathExp, AbsCamerPath);
REGISTER_CLASS(NoGravityCamera, AbsCamerPath);

void CameraPathFX::Describe(engine::Type<CameraPathFX>& type) {
    type.Field("_IsDebug", &CameraPathFX::_IsDebug)
        .Field("_DebugObj", &CameraPathFX::_DebugObj)
        .Field("mEnterState", &CameraPathFX::mEnterState)
        .Field("mPathType", &CameraPathFX::mPathType)
        .Field("mSwanpPosHight", &CameraPathFX::mSwanpPosHight)
        .Field("isNeedTarget", &CameraPathFX::isNeedTarget)
        .Field("mPrefab", &CameraPathFX::mPrefab)
        .Field("mPathAnimator", &CameraPathFX::mPathAnimator);
}

// Ignores the third argument; the animator reaches this base through SetAnimator. The settings are
// copied, so the caller's entry need not outlive the path. OnEnter comes last because overrides
// may read what is stored here.
bool AbsCamerPath::Init(Handle<ICameraPathManager> _path, const CameraPathFX& _camerData,
                        Handle<engine::Component> /*_param*/) {
    mCameraPathMgr = _path;
    mCamerData = _camerData;
    OnEnter();
    return true;
}

void AbsCamerPath::OnPlay() {
    if (mCameraPathMgr) {
        mCameraPathMgr->INotifyCameraState(CameraState::Start, GetTransform());
    }
}

void AbsCamerPath::CallPathEnd() {
    mIsPathEnd = true;
    if (mCurrentAni) {
        // Unsubscribes so that a later finish of the same animator does not end this path again.
        mCurrentAni->Finished().Remove({this, &AbsCamerPath::CallPathEnd});
    }
    // The exploration panel is the scripts' window, which the native UI manager cannot show; ending the path
    // must not wait on it.
    engine::LogWarning("the window {0} is the scripts' to show", kExplorationPanel);
    EndPath();
}

void AbsCamerPath::EndPath() {
    OnExit();
    // Only debug entries report End from here. CameraPathExp reports its own from OnUpdate, once
    // the glide has arrived.
    if (mCameraPathMgr && mCamerData && mCamerData->_IsDebug) {
        mCameraPathMgr->INotifyCameraState(CameraState::End, GetTransform());
    }
}

bool CameraPathExp::Init(Handle<ICameraPathManager> _path, const CameraPathFX& _camerData,
                         Handle<engine::Component> _param) {
    // Must be set before OnEnter, which aims and places this animator.
    mCurrentAni = _param.As<engine::CameraPathAnimator>();
    mCameraPathMgr = _path;
    mCamerData = _camerData;
    OnEnter();
    mCameraTarget = nullptr;
    mMainCameraTrans = mCameraPathMgr ? mCameraPathMgr->IGetMainCameraTrans() : nullptr;
    return true;
}

void CameraPathExp::OnEnter() {
    const Handle<engine::Node> target =
        mCamerData && mCamerData->_IsDebug ? mCamerData->_DebugObj : engine::Node::Find(kSeeker);
    mCameraTarget = target ? Handle<engine::Transform>(target->GetTransform()) : nullptr;
    if (mCurrentAni && mCameraTarget) {
        mCurrentAni->SetOrientationTarget(mCameraTarget);
    } else {
        CallPathEnd();
    }
    if (mCameraTarget && mCurrentAni) {
        // An all-zero mSetTargetPos counts as not given, and the character's place is used. Only x
        // and z are taken from it: a place of (3, 9, 4) with mSwanpPosHight 5 puts the animator at
        // (3, 5, 4).
        const Vector3 origin = mSetTargetPos != Vector3(0) ? mSetTargetPos : mCameraTarget->Position();
        const float height = mCamerData ? mCamerData->mSwanpPosHight : 0;
        mCurrentAni->GetTransform().SetPosition({origin.x, height, origin.z});
    }
    mIsPathEnd = false;
}

void CameraPathExp::OnPlay() {
    if (mCamerData && mCamerData->mPathAnimator) {
        AbsCamerPath::OnPlay();
    } else {
        // An entry without an animator has no finish to wait for, so the path ends at once and the
        // glide can begin.
        CallPathEnd();
    }
}

void CameraPathExp::OnUpdate() {
    // Idle while the path still plays. Without a main camera there is nothing to glide to.
    if (!mIsPathEnd || !mMainCameraTrans) {
        return;
    }
    // The share of the remaining way covered in this frame: 0.02 s at a rate of 10 gives 0.2.
    const float step = kGlideRate * engine::Time::Delta();
    engine::Transform& own = GetTransform();
    own.SetRotation(engine::Slerp(own.Rotation(), mMainCameraTrans->Rotation(), step));
    // The positions are treated as vectors from the world origin, so the camera travels on an arc
    // about it, not on a straight line.
    own.SetPosition(SlerpVectors(own.Position(), mMainCameraTrans->Position(), step));
    // Each step covers a share of what is left, so the gap may shrink without ever being exactly
    // zero; a small distance counts as arrival. Clearing the flag ends the glide and keeps End
    // from being sent again in the next frame.
    if (glm::distance(own.Position(), mMainCameraTrans->Position()) <= kArrival) {
        mIsPathEnd = false;
        if (mCameraPathMgr) {
            mCameraPathMgr->INotifyCameraState(CameraState::End, own);
        }
    }
}

void NoGravityCamera::Describe(engine::Type<NoGravityCamera>& type) {
    type.Field("positionVector", &NoGravityCamera::positionVector)
        .Field("lookVector", &NoGravityCamera::lookVector)
        .Field("mIsReEnterScene", &NoGravityCamera::mIsReEnterScene);
}

void NoGravityCamera::OnEnter() {
    AbsCamerPath::OnEnter();
    character = engine::Node::Find(kSeeker);
    posFollow = SmoothFollowerObj(0.5f, 0.5f);
    lookFollow = SmoothFollowerObj(0.1f, 0);
    if (!character) {
        return;
    }
    const engine::Transform& body = character->GetTransform();
    // The reset puts each follower on its point at rest; without it they would fly in from the
    // world origin. On re-entry the camera starts from the character, otherwise from where it
    // stands.
    posFollow.Update(mIsReEnterScene ? body.Position() : GetTransform().Position(), 0, true);
    lookFollow.Update(body.Position(), 0, true);
    lastVelocityDir = body.Forward();
    lastPos = body.Position();
}

void NoGravityCamera::LateStep() {
    if (!character) {
        return;
    }
    const engine::Transform& body = character->GetTransform();
    const float delta = engine::Time::Delta();
    // The heading follows the movement and, far more weakly, the facing: a move of 0.1 adds 0.8,
    // while a frame of 0.02 s adds only 0.02 of the forward direction. A character that stands
    // still thus turns the heading slowly to where it faces.
    lastVelocityDir += (body.Position() - lastPos) * 8.0f;
    lastPos = body.Position();
    lastVelocityDir += body.Forward() * delta;
    lastVelocityDir = engine::Normalized(lastVelocityDir);

    Vector3 away = GetTransform().Position() - body.Position();
    const Vector3 up = engine::Normalized(body.Up());
    // Removes the part along the character's up, so the offset lies in the character's own ground
    // plane however it is tilted.
    const Vector3 flat = engine::Normalized(away - up * glm::dot(away, up));
    // flat has unit length, so a camera more than one unit away is steered to the distance
    // |positionVector.z|; a nearer one keeps its shorter offset as the factor.
    if (glm::length(away) > glm::length(flat)) {
        away = flat;
    }
    GetTransform().SetPosition(
        posFollow.Update(body.Position() + away * std::abs(positionVector.z) + up * positionVector.y, delta));
    // Half the frame time halves the follower's weight: with a smoothing time of 0.1, a frame of
    // 0.02 s gives 0.1 in place of 0.2, so the look point lags more softly.
    const Vector3 look =
        lookFollow.Update(body.Position() + lastVelocityDir * lookVector.z - up * lookVector.y, delta / 2);
    // Measured from the position set just above. The turn is applied on top of the present
    // rotation, so no world up is imposed on the camera.
    const engine::Quaternion turn =
        engine::FromToRotation(GetTransform().Forward(), look - GetTransform().Position());
    GetTransform().SetRotation(turn * GetTransform().Rotation());
}

}  // namespace CameraPathFunc
