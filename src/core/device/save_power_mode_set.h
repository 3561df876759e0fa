#pragma once

#include "engine/scene/component.h"

namespace Helpers {

/// Dims the screen after a long time without a touch, and lowers the resolution on request.
class SavePowerModeSet : public engine::Component {
public:
    static void Describe(engine::Type<SavePowerModeSet>& type);

    /// The idle seconds before it dims.
    static constexpr int myTime = 43200;

    static inline bool isSaveMode = false;

    /// Below 1, the screen is never dimmed.
    static void SetModeSetValue(int setValue) { mySetValue = setValue; }
    static void SetApplicationResolution();
    static void RestoreResolution();
    static void SetApplicationBrightnessTo(float brightness);

    void ControlFps(int needFps);
    void ClosScreenSleep();
    /// What the mask does when it is clicked.
    void CanTouch() { ShowMask(false); }

private:
    void DidStart() override;
    void FrameStep() override;
    void DidChangeFocus(bool focused) override;
    void DidPause(bool paused) override;
    void WillQuit() override { DidPause(true); }

    void Tick();
    void ShowMask(bool shown);

    static inline int mySetValue = 0;
    /// The full resolution.
    static inline int scWidth = 0;
    static inline int scHeight = 0;

    /// A button that covers the screen.
    engine::Handle<engine::Node> maskImg;
    int coolTime = myTime;
};

}  // namespace Helpers
