#pragma once

#include "engine/scene/component.h"

namespace engine {
class Camera;
}  // namespace engine

namespace GameCore {

/// Stands in for the main camera while it is switched on.
class CameraSwitcher final : public engine::Component {
public:
    static void Describe(engine::Type<CameraSwitcher>& type);

    void DisableMainCamera();
    void EnableMainCamera();

private:
    void DidWake() override;

    engine::Handle<engine::Camera> LastMainCamera;
};

}  // namespace GameCore
