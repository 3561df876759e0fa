#pragma once

#include "engine/render/shading/render_texture.h"
#include "engine/render/view/camera.h"
#include "engine/scene/component.h"

namespace ActorSystem {

/// The orthographic camera that films one actor for a UI picture. Placed relative to a point of the model, it
/// keeps following that point.
class FollowCamera : public engine::Component {
public:
    static void Describe(engine::Type<FollowCamera>& type);

    /// Takes the camera of its node, adding one, and sets it up to film `mask`.
    virtual void InitCamera(int mask);
    void EnableCamera(bool enable);
    void SetRendertexture(engine::Shared<engine::RenderTexture> rt);
    /// Adds the bits to the culling mask.
    void SetCameraMask(int mask);
    /// Position z is the distance, held to 1 to 10; rotation is Euler degrees applied as (x, 180 - y, z).
    void SetCamera(float size, engine::Vector3 position, engine::Vector3 rotation,
                   engine::Handle<engine::Transform> lookAtTrans);
    void SetCamera(float size, float offsetX, float offsetY, float rotationY,
                   engine::Handle<engine::Transform> lookAtTrans);
    /// Stops following.
    void SetCamera(float size, float rotationY);
    bool FollowMode() const { return _followMode; }
    void SetFollowMode(bool follow) { _followMode = follow; }
    static float ClampAngle(float angle, float min, float max);
    engine::Handle<engine::Camera> GetCamera() const { return mCamera; }

protected:
    void DidWake() override;
    void FrameStep() override;

private:
    /// The point's place in the space of the camera's parent, where the camera's own position lives.
    engine::Vector3 InParentSpace(engine::Vector3 world) const;

    float _testSize = 1;
    engine::Vector3 _testPostion;
    engine::Vector3 _testRotaion;
    float _distanceMax = 10;
    float _distanceMin = 1;
    engine::Handle<engine::Transform> _followNode;
    engine::Handle<engine::Camera> mCamera;
    float _floatThreshold = 0.2f;
    float RotationY = 0;
    bool _followMode = false;
    engine::Vector3 _orgPosition;
};

}  // namespace ActorSystem
