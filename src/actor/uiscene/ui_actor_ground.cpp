/*
 * Drives the showroom's camera and backgrounds and works out where figures must stand to appear at
 * a chosen point of the view. UIActorGround holds the pitch, anchor and zoom, and passes camera
 * work on to its UIActorCamera. SetCameraPara has to run before CalculateActorPosition, because
 * the zoom starts at 0 and is used as a divisor.
 */
#include "actor/uiscene/ui_actor_ground.h"

#include <cmath>

#include "actor/uiscene/scene_effects.h"
#include "engine/math/scalar.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "graphics/screen/bloom_image_effect.h"

namespace ActorSystem {

REGISTER_CLASS(UIActorCamera, engine::Component);
REGISTER_CLASS(UIActorGround, engine::Component);

namespace {

constexpr const char* kBackGroundChild = "3DBackGround";

}  // namespace

void UIActorCamera::Describe(engine::Type<UIActorCamera>& type) {
    type.Field("mCamera", &UIActorCamera::mCamera)
        .Field("m_bottomSceneDepth", &UIActorCamera::m_bottomSceneDepth)
        .Field("m_topSceneDepth", &UIActorCamera::m_topSceneDepth)
        .Field("cameraBloomEffect", &UIActorCamera::cameraBloomEffect);
}

void UIActorCamera::UseSceneCamera() {
    engine::Camera& camera = engine::Require(mCamera, GetNode());
    camera.SetClearMode(engine::ClearMode::Color);
    camera.SetDepth(static_cast<float>(m_bottomSceneDepth));
}

// Clears depth only, so the colour already drawn by cameras of lower depth stays visible behind
// the figures.
void UIActorCamera::UseTopSceneCamera() {
    engine::Camera& camera = engine::Require(mCamera, GetNode());
    camera.SetClearMode(engine::ClearMode::DepthOnly);
    camera.SetDepth(static_cast<float>(m_topSceneDepth));
}

void UIActorCamera::SetCameraFOV(float fov) {
    engine::Require(mCamera, GetNode()).SetFieldOfView(fov);
}

void UIActorCamera::SetIsGray(bool isGray) {
    engine::Require(cameraBloomEffect, GetNode()).SetIsGray(isGray);
}

void UIActorCamera::SetMaterialValue(const std::string& key, const engine::Value& value) {
    engine::Require(cameraBloomEffect, GetNode()).SetMaterialValue(key, value);
}

void UIActorCamera::PlayEffect(const std::vector<int>& effectIDs) {
    // The old effects are stopped first; the assignment below overwrites their handles, and they
    // could not be stopped afterwards.
    RemoveEffect();
    mEffectHandle = PlayEffectsUnder(effectIDs, GetTransform(), engine::Placement::KeepWorld);
}

void UIActorCamera::RemoveEffect() {
    StopEffectHandles(mEffectHandle);
}

void UIActorCamera::WillDestroy() {
    // Pooled effects go back to their pool rather than down with the camera.
    RemoveEffect();
}

void UIActorGround::Describe(engine::Type<UIActorGround>& type) {
    type.Field("mSceneCamera", &UIActorGround::mSceneCamera).Field("mBackObjs", &UIActorGround::mBackObjs);
}

void UIActorGround::Show(bool show) {
    GetNode().SetActive(show);
}

// Guards every access to mBackObjs: with three backgrounds, 0 to 2 pass, while -1 and 3 do not. A
// valid slot may still hold an empty handle, so callers test that as well.
bool UIActorGround::IsBackIndex(int index) const {
    return index >= 0 && index < static_cast<int>(mBackObjs.size());
}

// Switches the camera mode and swaps the active background. With 0 current, showing 2 turns 0 off
// and 2 on, and 2 becomes current. An index outside the list still turns the current one off, but
// mCurBackIndex keeps its value.
void UIActorGround::ShowSceneBack(bool showBack, int index) {
    if (showBack) {
        engine::Require(mSceneCamera, GetNode()).UseSceneCamera();
    }
    if (IsBackIndex(mCurBackIndex) && mCurBackIndex != index) {
        if (engine::Node* back = mBackObjs[static_cast<std::size_t>(mCurBackIndex)].Get()) {
            back->SetActive(false);
        }
    }
    if (showBack && IsBackIndex(index)) {
        mCurBackIndex = index;
        if (engine::Node* back = mBackObjs[static_cast<std::size_t>(index)].Get()) {
            back->SetActive(true);
        }
    }
    if (!showBack) {
        engine::Require(mSceneCamera, GetNode()).UseTopSceneCamera();
    }
}

void UIActorGround::SetCameraAngle(float angle) {
    // Kept as a field because CalculateActorPosition needs the same pitch for its sine and cosine.
    mCameraAngleX = angle;
    GetTransform().SetLocalEulerAngles({angle, 0, 0});
}

void UIActorGround::SetCameraPara(float angleX, engine::Vector3 offset) {
    mOffset = offset;
    SetCameraAngle(angleX);
}

// Reverses the perspective projection. The figure is put at depth 1 / (t * k) along the pitched
// view axis, where half the view's height is 1 / k and half its width is aspect / k. With a field
// of view of 90, pitch 0, aspect 2, k 2, no anchor and x 0.5, t is 1, the depth is 0.5 and the
// position's x is 0.5. Half the width there is 1, so the figure shows at (0.5 + 1) / 2 = 0.75 of
// the view.
engine::Vector3 UIActorGround::CalculateActorPosition(float x, float y, float z) {
    const engine::Camera& camera =
        engine::Require(engine::Require(mSceneCamera, GetNode()).mCamera, GetNode());
    const float a = mCameraAngleX * engine::kDegreesToRadians;
    const float t = std::tan(camera.FieldOfView() * 0.5f * engine::kDegreesToRadians);
    const float aspect = camera.Aspect();
    const float nx = x + mOffset.x;
    const float ny = y + mOffset.y;
    // A larger k brings the figure nearer and so makes it look bigger; the sideways terms are
    // divided by k too, so its place in the view does not move.
    const float k = z * mOffset.z;
    const float sin_a = std::sin(a);
    const float cos_a = std::cos(a);
    // Sets the pitch again, so the stage stands at the angle the result was worked out for.
    GetTransform().SetLocalEulerAngles({mCameraAngleX, 0, 0});
    // The y and z terms add a step along the camera's up axis (cos a, sin a) to the depth along
    // its forward axis (-sin a, cos a). At pitch 0 they reduce to ny / k and 1 / (t * k).
    return {nx * aspect / k, ny * cos_a / k - sin_a / (t * k), ny * sin_a / k + cos_a / (t * k)};
}

void UIActorGround::SetCameraFOV(float fov) {
    engine::Require(mSceneCamera, GetNode()).SetCameraFOV(fov);
}

void UIActorGround::PlayCameraEffect(const std::vector<int>& ids) {
    engine::Require(mSceneCamera, GetNode()).PlayEffect(ids);
}

void UIActorGround::RemoveCameraEffect() {
    engine::Require(mSceneCamera, GetNode()).RemoveEffect();
}

engine::Handle<engine::Node> UIActorGround::GetBackGroundObj(int index) const {
    return IsBackIndex(index) ? mBackObjs[static_cast<std::size_t>(index)] : engine::Handle<engine::Node>();
}

void UIActorGround::SetBackGroundOffset(int index, float x, float y, float z) {
    const engine::Handle<engine::Node> back = GetBackGroundObj(index);
    // Covers both an index outside the list and a slot whose object is gone.
    if (!back) {
        return;
    }
    const engine::Handle<engine::Node> child = back->FindChild(kBackGroundChild);
    (child ? *child : *back).GetTransform().SetLocalPosition({x, y, z});
}

}  // namespace ActorSystem
