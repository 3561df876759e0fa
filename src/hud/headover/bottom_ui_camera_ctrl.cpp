/*
 * Binds two HUD canvases to uicamera, looking each one up by name beside this node and caching it
 * in a handle. FrameStep runs Keep once for each canvas: the call that finds it sets the mode and
 * the camera, and later calls only correct the camera.
 */
#include "hud/headover/bottom_ui_camera_ctrl.h"

#include "engine/canvas/canvas.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

REGISTER_CLASS(BottomUICameraCtrl, engine::Component);

namespace {

constexpr const char* kUICameraTag = "UI_Camera";

}  // namespace

void BottomUICameraCtrl::Describe(engine::Type<BottomUICameraCtrl>& type) {
    type.Field("uicamera", &BottomUICameraCtrl::uicamera);
}

void BottomUICameraCtrl::FrameStep() {
    Keep(hudNameCanvas, "HUDHPNameCanvas(Clone)", "preload/hud/hudhpnamecanvas.ab(Clone)");
    Keep(hudTipCanvas, "HUDFlowCanvas(Clone)", "preload/hud/hudflowcanvas.ab(Clone)");
}

void BottomUICameraCtrl::Keep(engine::Handle<engine::Canvas>& canvas, std::string_view name,
                              std::string_view bundle_name) {
    // An empty handle starts the search again on the next frame, so a canvas may appear after this
    // component.
    if (!canvas) {
        const engine::Handle<engine::Node> parent = GetNode().Parent();
        if (!parent) {
            return;
        }
        engine::Handle<engine::Node> found = parent->FindChild(name);
        if (!found) {
            // The second name is the bundle path, tried only when the short name finds nothing.
            for (const engine::Handle<engine::Node>& child : parent->Children()) {
                if (child->Name() == bundle_name) {
                    found = child;
                    break;
                }
            }
        }
        if (!found) {
            return;
        }
        canvas = found->GetComponent<engine::Canvas>();
        if (!canvas) {
            return;
        }
        canvas->SetMode(engine::CanvasMode::Camera);
        canvas->SetWorldCamera(uicamera);
        return;
    }
    // An absent camera or the one with the UI tag is replaced; a canvas on another camera is left
    // alone.
    if (!canvas->WorldCamera()) {
        canvas->SetWorldCamera(uicamera);
    }
    if (const engine::Handle<engine::Camera> camera = canvas->WorldCamera();
        camera && camera->GetNode().Tag() == kUICameraTag) {
        canvas->SetWorldCamera(uicamera);
    }
}
