#include "engine/device/device.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "ui/script/device_auto_fit.h"

namespace Helpers {

/// Tells the UI which way round the screen is, at first and whenever it turns.
class CheckScreenOrientation : public engine::Component {
private:
    void DidWake() override {
        GetNode().KeepAcrossScenes();
        Report();
    }

    void FrameStep() override {
        if (currenOrientation != engine::Device::Current().Orientation()) {
            Report();
        }
    }

    void Report() {
        currenOrientation = engine::Device::Current().Orientation();
        CSGUI::CSGUIDeviceAutoFit::SetLandscape(currenOrientation);
    }

    engine::ScreenOrientation currenOrientation = engine::ScreenOrientation::LandscapeLeft;
};

REGISTER_CLASS(CheckScreenOrientation, engine::Component);

}  // namespace Helpers
