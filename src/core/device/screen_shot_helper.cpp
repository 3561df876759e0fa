#include "core/device/screen_shot_helper.h"

#include "core/loop/manager_root.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/device/device.h"
#include "engine/io/files.h"
#include "engine/render/view/display.h"
#include "engine/scene/node.h"

namespace Helpers {
namespace {

constexpr float kCheckInterval = 1;
constexpr float kCheckTime = 3;

engine::Routine Capture(ScreenShotHelper::ResultCallback report) {
    const std::string path = engine::Device::Current().Folders().persistent_data + "/screenShot.png";
    const float start = engine::Time::Real();
    // An earlier capture must not pass for this one.
    const bool is_clear = engine::Guarded([&] { std::filesystem::remove(path); });

    co_await engine::EndOfFrame();
    if (engine::Display* display = engine::Display::Current()) {
        engine::Guarded([&] { engine::ReplaceFile(path, display->Capture().ToPng()); });
    }

    bool saved = false;
    while (!saved && engine::Time::Real() - start <= kCheckTime) {
        co_await engine::Seconds(kCheckInterval);
        saved = is_clear && engine::FileExists(path);
    }
    report.CallIfSet(saved, path);
}

}  // namespace

void ScreenShotHelper::CaptureScreenshot(ResultCallback resultCallback) {
    GameCore::ManagerRoot::GetRoot()->GetTransform().StartRoutine(Capture(std::move(resultCallback)));
}

}  // namespace Helpers
