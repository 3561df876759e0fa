/*
 * Places an orthographic camera around a point and keeps it there. DidWake takes or adds the
 * node's camera and sets it up; SetCamera then turns it, works out its place from the turned
 * offset and, when given a transform to look at, starts follow mode. From then on FrameStep shifts
 * the camera along with that point. _orgPosition holds the point last caught up with, in the
 * parent's space.
 */
#include "actor/uiview/follow_camera.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "scene/loading/scene_default.h"

namespace ActorSystem {

REGISTER_CLASS(FollowCamera, engine::Component);

namespace {

constexpr float kFarClip = 30;
constexpr float kThresholdPerSize = 0.2f;
constexpr float kFullTurn = 360;
constexpr float kHalfTurn = 180;

}  // namespace

void FollowCamera::Describe(engine::Type<FollowCamera>& type) {
    type.Field("_distanceMax", &FollowCamera::_distanceMax)
        .Field("_distanceMin", &FollowCamera::_distanceMin)
        .Field("mCamera", &FollowCamera::mCamera);
}

void FollowCamera::DidWake() {
    InitCamera(SceneMap::SceneDefault::MaskOf(SceneMap::SceneDefault::LAYER_3DGUI));
}

void FollowCamera::InitCamera(int mask) {
    mCamera = GetNode().GetOrAddComponent<engine::Camera>();
    mCamera->SetOrthographic(true);
    mCamera->SetClearMode(engine::ClearMode::Color);
    mCamera->SetFarClip(kFarClip);
    mCamera->SetCullingMask(mask);
    // Alpha 0 leaves the pixels that the figure does not cover transparent in the texture.
    mCamera->SetBackground({0, 0, 0, 0});
}

void FollowCamera::EnableCamera(bool enable) {
    if (mCamera) {
        mCamera->SetEnabled(enable);
    }
}

void FollowCamera::SetRendertexture(engine::Shared<engine::RenderTexture> rt) {
    if (mCamera) {
        mCamera->SetTarget(std::move(rt));
    }
}

void FollowCamera::SetCameraMask(int mask) {
    if (mCamera) {
        mCamera->SetCullingMask(mCamera->CullingMask() | mask);
    }
}

engine::Vector3 FollowCamera::InParentSpace(engine::Vector3 world) const {
    const engine::Handle<engine::Transform> parent = GetTransform().Parent();
    return parent ? parent->InverseTransformPoint(world) : world;
}

void FollowCamera::SetCamera(float size, engine::Vector3 position, engine::Vector3 rotation,
                             engine::Handle<engine::Transform> lookAtTrans) {
    _testSize = size;
    _testPostion = position;
    _testRotaion = rotation;
    if (mCamera) {
        mCamera->SetOrthographicSize(size);
    }
    _floatThreshold = size * kThresholdPerSize;
    const float distance = std::clamp(position.z, _distanceMin, _distanceMax);
    engine::Transform& own = GetTransform();
    own.SetLocalEulerAngles({rotation.x, kHalfTurn - rotation.y, rotation.z});
    // With position (0, 1, 0) and no rotation, z is held to 1 under the default limits, and the
    // half turn about y takes (0, 1, -1) to (0, 1, 1).
    const engine::Vector3 offset = own.LocalRotation() * engine::Vector3(position.x, position.y, -distance);
    if (!lookAtTrans) {
        _orgPosition = offset;
        own.SetLocalPosition(offset);
        _followMode = false;
        _followNode = {};
        return;
    }
    // Measured where the camera's own position lives, so that a moving or turning owner keeps its picture.
    const engine::Vector3 point = InParentSpace(lookAtTrans->Position());
    own.SetLocalPosition(offset + point);
    _orgPosition = point;
    _followNode = lookAtTrans;
    _followMode = true;
}

void FollowCamera::SetCamera(float size, float offsetX, float offsetY, float rotationY,
                             engine::Handle<engine::Transform> lookAtTrans) {
    // The z of 0 is raised to _distanceMin, so this form films from the nearest distance.
    SetCamera(size, {offsetX, offsetY, 0}, {0, rotationY, 0}, lookAtTrans);
}

void FollowCamera::SetCamera(float size, float rotationY) {
    if (mCamera) {
        mCamera->SetOrthographicSize(size);
    }
    RotationY = rotationY;
    GetTransform().SetLocalRotation({});
    _followMode = false;
    _followNode = {};
}

// Takes off whole turns before clamping: 725 comes down to 365 and then 5, while exactly 360 or
// -360 stays as it is.
float FollowCamera::ClampAngle(float angle, float min, float max) {
    while (angle < -kFullTurn) {
        angle += kFullTurn;
    }
    while (angle > kFullTurn) {
        angle -= kFullTurn;
    }
    return std::clamp(angle, min, max);
}

void FollowCamera::FrameStep() {
    if (!_followMode || !_followNode) {
        return;
    }
    const engine::Vector3 point = InParentSpace(_followNode->Position());
    const engine::Vector3 delta = _orgPosition - point;
    // The threshold is held against the squared distance: size 2 gives 0.4, so the camera stays
    // put until the point has moved more than about 0.63. Small sways of the model therefore do
    // not shake the picture.
    if (glm::dot(delta, delta) > _floatThreshold) {
        _orgPosition = point;
        engine::Transform& own = GetTransform();
        // The delta is the old point minus the new one, so subtracting it moves the camera the
        // same way as the point.
        own.SetLocalPosition(own.LocalPosition() - delta);
    }
}

}  // namespace ActorSystem
