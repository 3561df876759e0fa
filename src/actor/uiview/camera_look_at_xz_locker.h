#pragma once

#include <vector>

#include "engine/render/view/camera.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/component.h"

namespace ActorSystem {

/// Turns its node about the vertical so that it faces the way the map camera faces.
class CameraLookAtXZLocker : public engine::Component {
public:
    static void Describe(engine::Type<CameraLookAtXZLocker>& type);

private:
    void LateStep() override;

    /// Degrees added to the camera's yaw.
    float AngleOffset = 0;
    engine::Handle<engine::Camera> mCamera;
};

/// Records the layers of every renderer below its node once, moves them all to one layer and back.
class GameObjectLayerSetting : public engine::Component {
public:
    void Init();
    void Apply(int layer);
    void Revert();

private:
    void DidWake() override { Init(); }

    std::vector<engine::Handle<engine::Renderer>> m_renderers;
    std::vector<int> m_rendererLayer;
    bool m_hasInit = false;
};

}  // namespace ActorSystem
