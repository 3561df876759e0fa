#include <iostream>

#include "app/options.h"
#include "engine/assets/built_in.h"
#include "engine/base/log.h"
#include "engine/device/linux_device.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/screen.h"

namespace {

constexpr int kExitErrorLogged = 1;
constexpr int kExitCannotStart = 2;

void SetUpPlatform(const App::Options& options) {
    engine::BuiltIn::ApplySettings();
    engine::Device::Install(std::make_unique<engine::LinuxDevice>(
        engine::LinuxDevice::Options{.package = options.package, .data = options.data}));
    engine::CreateFolder(engine::Device::Current().Folders().persistent_data);
    engine::Screen::SetSize(options.width, options.height);
    // TODO(render): open the display unless headless
}

int Play(const App::Options& options) {
    // TODO(app): load the entry scene
    engine::Application::Run(options.run);
    // TODO(render): save the screenshot
    engine::ShutDown();
    return options.fail_on_error && engine::LoggedErrorCount() > 0 ? kExitErrorLogged : 0;
}

}  // namespace

int main(int argc, char** argv) {
    App::Options options;
    try {
        options = App::ParseOptions(argc, argv);
        if (options.answer) {
            std::cout << *options.answer;
            return 0;
        }
        SetUpPlatform(options);
    } catch (const std::exception& error) {
        std::cerr << "tolvane: " << error.what() << '\n';
        return kExitCannotStart;
    }
    return Play(options);
}
