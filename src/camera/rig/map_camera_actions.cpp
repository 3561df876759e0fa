/*
 * Passes the action trees' camera calls on to the living map camera rig. One stateless object is
 * installed behind the IActionCamera interface during static initialization, and each call looks
 * the rig up afresh, so a replaced rig needs no new installation. Apart from HasMapCamera, the
 * calls need a rig to exist.
 */
#include "actions/nodes/camera/action_camera.h"
#include "camera/rig/map_camera.h"
#include "camera/screen/radial_blur_animation.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"

namespace GameLogic {
namespace {

/// The map camera as the action trees' camera nodes see it: each call goes to the rig that is the instance
/// at the time.
class MapCameraActions final : public ActionSystem::IActionCamera {
public:
    // The one call that may be made without a rig; the others dereference the instance.
    bool HasMapCamera() const override { return GameLogic::MapCamera::hasInstance(); }

    void TweenkitZoom(float zoom, float startDuration, bool startSpeedBase, engine::Ease startTweenEase,
                      float delay, float endDuration, bool endSpeedBase, engine::Ease endTweenEase) override {
        Rig().TweenkitZoom(zoom, startDuration, startSpeedBase, startTweenEase, delay, endDuration,
                           endSpeedBase, endTweenEase);
    }
    void DOShakePosition(float duration, float strength, int vibrato, float randomness) override {
        Rig().DOShakePosition(duration, strength, vibrato, randomness);
    }
    void TweenkitPunch(engine::Vector3 punch, float duration, int vibrato, float elasticity) override {
        Rig().TweenkitPunch(punch, duration, vibrato, elasticity);
    }
    void TweenkitPunchRelative(const engine::Transform& source, engine::Vector3 punch, float duration,
                               int vibrato, float elasticity) override {
        Rig().TweenkitPunchRelative(source, punch, duration, vibrato, elasticity);
    }
    void StartRadialBlur(const RadialBlur& blur) override {
        // The blur plays on the child camera's node, so a rig without a child camera ignores the
        // request.
        const engine::Handle<engine::Camera> camera = Rig().ChildCamera;
        if (!camera) {
            return;
        }
        RadialBlurAnimation::Play(camera->GetNode(), blur);
    }
    void SetMapCameraParams(int cameraID, bool storeValue, float tweenDistanceSpeed,
                            engine::Ease tweenDistanceEase) override {
        // The returned row is dropped, so the caller gets no sign when the id has no row.
        Rig().SetMapCameraParams(cameraID, storeValue, tweenDistanceSpeed, tweenDistanceEase);
    }
    void RestoreDefaultCameraParams(float tweenDistanceSpeed, engine::Ease tweenDistanceEase) override {
        Rig().RestoreDefaultCameraParams(tweenDistanceSpeed, tweenDistanceEase);
    }
    void RestoreStoredCameraParams(float tweenDistanceSpeed, engine::Ease tweenDistanceEase) override {
        Rig().RestoreStoredCameraParams(tweenDistanceSpeed, tweenDistanceEase);
    }
    void ForceUpdate() override { Rig().ForceUpdate(); }

private:
    /// Raises NullError once the rig is gone.
    static GameLogic::MapCamera& Rig() { return *GameLogic::MapCamera::Instance(); }
};

// The function-local static is built on the first call, so it is ready for the initializer below
// and outlives the pointer's use there.
MapCameraActions& Actions() {
    static MapCameraActions actions;
    return actions;
}

// The value itself is unused: the constant exists so that its initializer runs the installation.
[[maybe_unused]] const bool kInstalled = [] {
    ActionSystem::IActionCamera::Install(&Actions());
    return true;
}();

}  // namespace
}  // namespace GameLogic
