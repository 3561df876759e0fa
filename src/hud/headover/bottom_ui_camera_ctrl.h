#pragma once

#include "engine/scene/component.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

/// Keeps the two HUD canvases, the head-over names and the floating texts, on a camera of its own. It finds
/// them among its node's siblings every frame, and takes back a canvas that something moved to the UI camera.
class BottomUICameraCtrl : public engine::Component {
public:
    static void Describe(engine::Type<BottomUICameraCtrl>& type);

    engine::Handle<engine::Camera> uicamera;

private:
    void FrameStep() override;
    void Keep(engine::Handle<engine::Canvas>& canvas, std::string_view name, std::string_view bundle_name);

    engine::Handle<engine::Canvas> hudNameCanvas;
    engine::Handle<engine::Canvas> hudTipCanvas;
};
