/*
 * Tests the control that hands a bottom camera to the canvases beside it. The fixture puts the
 * control and the canvases under one parent node. The test adds or changes canvases, runs a frame
 * to let the control act, then reads back which camera each canvas has.
 */
#include "hud/headover/bottom_ui_camera_ctrl.h"

#include <gtest/gtest.h>

#include "hud_fixture.h"

namespace hud_testing {
namespace {

using support::RunFrames;

class CameraSwitch : public HudScene {
protected:
    CameraSwitch() {
        bottom = engine::Node::Create("bottom camera")->AddComponent<engine::Camera>();
        const engine::Handle<engine::Node> node = engine::Node::Create("switch", parent);
        node->AddComponent<BottomUICameraCtrl>()->uicamera = bottom;
    }

    engine::Handle<engine::Canvas> AddCanvas(const std::string& name) const {
        return engine::Node::Create(name, parent)->AddComponent<engine::Canvas>();
    }

    engine::Handle<engine::Node> parent = engine::Node::Create("hud");
    engine::Handle<engine::Camera> bottom;
};

TEST_F(CameraSwitch, CanvasesMadeLaterAreTakenOverAndKeptFromTheUICamera) {
    RunFrames(1);
    const engine::Handle<engine::Canvas> names = AddCanvas("HUDHPNameCanvas(Clone)");
    const engine::Handle<engine::Canvas> texts = AddCanvas("preload/hud/hudflowcanvas.ab(Clone)");
    RunFrames(1);
    EXPECT_EQ(names->Mode(), engine::CanvasMode::Camera);
    EXPECT_EQ(names->WorldCamera(), bottom);
    EXPECT_EQ(texts->WorldCamera(), bottom);

    // Both canvases already draw with the bottom camera, so these two assignments undo the
    // takeover in different ways, and one frame shows which of them the control reverses.
    names->SetWorldCamera(uiCamera);
    const engine::Handle<engine::Camera> other =
        engine::Node::Create("other")->AddComponent<engine::Camera>();
    texts->SetWorldCamera(other);
    RunFrames(1);
    EXPECT_EQ(names->WorldCamera(), bottom) << "taken back from the camera tagged UI_Camera";
    EXPECT_EQ(texts->WorldCamera(), other) << "left on any other camera";
}

}  // namespace
}  // namespace hud_testing
