#include "core/device/save_power_mode_set.h"

#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/render/view/display.h"
#include "engine/scene/frame/application.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace Helpers {
namespace {

constexpr float kDimBrightness = 0.1f;
constexpr float kNormalBrightness = 0.5f;
constexpr int kNormalFrameRate = 30;
constexpr int kLowResolutionPercent = 60;

bool HasSingleTouchBegun() {
    const auto touches = engine::Input::Touches();
    return touches.size() == 1 && touches.front().phase == engine::TouchPhase::Began;
}

}  // namespace

REGISTER_CLASS(SavePowerModeSet, engine::Component);

void SavePowerModeSet::Describe(engine::Type<SavePowerModeSet>& type) {
    type.Field("maskImg", &SavePowerModeSet::maskImg)
        .Method("ControlFps", &SavePowerModeSet::ControlFps)
        .Method("ClosScreenSleep", &SavePowerModeSet::ClosScreenSleep)
        .Method("CanTouch", &SavePowerModeSet::CanTouch);
}

void SavePowerModeSet::SetApplicationResolution() {
    // Before any of these components has started, the present resolution is the full one.
    if (scWidth == 0) {
        scWidth = engine::Screen::Width();
        scHeight = engine::Screen::Height();
    }
    engine::Display::SetResolution(scWidth * kLowResolutionPercent / 100,
                                   scHeight * kLowResolutionPercent / 100);
}

void SavePowerModeSet::RestoreResolution() {
    if (scWidth != 0) {
        engine::Display::SetResolution(scWidth, scHeight);
    }
}

void SavePowerModeSet::SetApplicationBrightnessTo(float brightness) {
    engine::Device::Current().SetBrightness(brightness);
}

void SavePowerModeSet::ControlFps(int needFps) {
    engine::Application::SetTargetFrameRate(needFps);
}

void SavePowerModeSet::ClosScreenSleep() {
    engine::Device::Current().SetKeepsAwake(true);
}

void SavePowerModeSet::DidStart() {
    scWidth = engine::Screen::Width();
    scHeight = engine::Screen::Height();
    mySetValue = 1;
    ShowMask(false);
    ClosScreenSleep();
}

void SavePowerModeSet::FrameStep() {
    if (mySetValue < 1) {
        CancelDelayedCalls();
        return;
    }
    if (!HasSingleTouchBegun()) {
        return;
    }
    CancelDelayedCalls();
    coolTime = myTime;
    CallRepeating(1, 1, {this, &SavePowerModeSet::Tick});
    if (std::exchange(isSaveMode, false)) {
        ControlFps(kNormalFrameRate);
        SetApplicationBrightnessTo(kNormalBrightness);
    }
}

void SavePowerModeSet::Tick() {
    if (--coolTime <= 0) {
        SetApplicationBrightnessTo(kDimBrightness);
        isSaveMode = true;
        ShowMask(true);
        CancelDelayedCalls();
    }
}

void SavePowerModeSet::DidChangeFocus(bool focused) {
    if (focused && isSaveMode) {
        SetApplicationBrightnessTo(kDimBrightness);
    }
}

void SavePowerModeSet::DidPause(bool paused) {
    if (paused && isSaveMode) {
        SetApplicationBrightnessTo(kNormalBrightness);
    }
}

void SavePowerModeSet::ShowMask(bool shown) {
    if (maskImg) {
        maskImg->SetActive(shown);
    }
}

}  // namespace Helpers
