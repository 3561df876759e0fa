/*
 * Runs the game from the command line and turns the way it ended into an exit status. main parses
 * the options, answers those that just want text, sets up the platform and then the display, and
 * hands over to Play. Play loads the entry scene, runs the frame loop, takes the screenshot if one
 * is wanted and shuts the engine down. Failures reported before Play give 2; afterwards a signal
 * gives 128 plus its number and other failures give 1.
 */
#include <csignal>
#include <iostream>

#include "app/options.h"
#include "engine/assets/built_in.h"
#include "engine/assets/trees/scene_loader.h"
#include "engine/audio/mixer.h"
#include "engine/base/huge_pages.h"
#include "engine/base/log.h"
#include "engine/base/log_console.h"
#include "engine/base/time.h"
#include "engine/base/work_counts.h"
#include "engine/device/linux_device.h"
#include "engine/render/view/debug_lines.h"
#include "engine/render/view/display.h"
#include "engine/scene/frame/application.h"
#include "engine/scene/frame/frame_loop.h"
#include "engine/scene/frame/screen.h"

namespace {

constexpr int kExitErrorLogged = 1;
constexpr int kExitCannotStart = 2;
/// A run that a signal stopped exits with 128 plus the signal's number, as a shell reports it.
constexpr int kExitSignalBase = 128;
constexpr std::string_view kEntryScene = "MainEntry";

void SetUpPlatform(const App::Options& options) {
    engine::BuiltIn::ApplySettings();
    engine::Device::Install(std::make_unique<engine::LinuxDevice>(
        engine::LinuxDevice::Options{.package = options.package, .data = options.data}));
    // Current() is the device installed above, so the folder can be asked for only after Install.
    engine::CreateFolder(engine::Device::Current().Folders().persistent_data);
    engine::Screen::SetSize(options.width, options.height);
    engine::DebugLines::SetEnabled(options.debug_lines);
    if (!options.headless) {
        engine::Mixer::PreferSoundCard();
    }
}

/// None for a headless run that needs no picture and no drawing's work.
std::unique_ptr<engine::Display> OpenDisplay(const App::Options& options) {
    if (options.headless && !options.screenshot && !options.draw_nowhere) {
        return nullptr;
    }
    // A window wins over draw_nowhere; a headless run with a screenshot alone draws offscreen.
    const auto mode = !options.headless      ? engine::DisplayMode::Window
                      : options.draw_nowhere ? engine::DisplayMode::Nowhere
                                             : engine::DisplayMode::Offscreen;
    return std::make_unique<engine::Display>(engine::DisplayOptions{.mode = mode});
}

bool SaveScreenshot(const engine::Path& path) {
    // OpenDisplay opens a display whenever a screenshot is wanted, so there is a current one here.
    return engine::Guarded([&] { engine::ReplaceFile(path, engine::Display::Current()->Capture().ToPng()); });
}

/// Nobody can close an error box without a screen, so a headless run that fails on errors ends at the first.
void QuitOnError(const engine::LogEntry& entry) {
    if (entry.level == engine::LogLevel::Error || entry.level == engine::LogLevel::Exception) {
        engine::Application::Quit();
    }
}

// The reason can be ignored here because Play reads it from FailReason after the shutdown.
void QuitOnFailure(const std::string& /*reason*/) {
    engine::Application::Quit();
}

int Play(const App::Options& options) {
    if (options.headless) {
        // The handlers go in before the scene loads, so that errors during loading can end the run
        // too.
        engine::Application::Failed().Add(&QuitOnFailure);
        if (options.fail_on_error) {
            engine::Logged().Add(&QuitOnError);
        }
    }
    engine::Scenes::Load(kEntryScene);
    engine::Application::Run(options.run);
    if (options.count_work) {
        std::cout << "work: " << engine::Work().ToLine(engine::Time::FrameCount()) << std::endl;
    }
    // The picture has to be taken while the engine is still up; a failure to save is remembered,
    // and the shutdown still runs.
    const bool failed_to_save = options.screenshot && !SaveScreenshot(*options.screenshot);
    engine::ShutDown();
    // A signal outranks a recorded failure: SIGINT, 2, exits with 130 and SIGTERM, 15, with 143.
    if (const int signal = engine::Application::StopSignal(); signal != 0) {
        std::cerr << "tolvane: stopped by " << (signal == SIGINT ? "Ctrl-C (SIGINT)" : "SIGTERM")
                  << " before the end\n";
        return kExitSignalBase + signal;
    }
    // What stopped the run comes last, after whatever the shutdown said.
    if (const std::optional<std::string>& reason = engine::Application::FailReason()) {
        std::cerr << "tolvane: " << *reason << '\n';
        return kExitErrorLogged;
    }
    // The count is read after the shutdown, so errors logged during it matter as well, with or
    // without a window.
    return failed_to_save || (options.fail_on_error && engine::LoggedErrorCount() > 0) ? kExitErrorLogged : 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::StartWithHugePages(argv);
    App::Options options;
    // Declared outside the try block so that the display lives until Play has returned.
    std::unique_ptr<engine::Display> display;
    try {
        options = App::ParseOptions(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "tolvane: " << error.what() << "\nSee --help for the options.\n";
        return kExitCannotStart;
    }
    if (options.answer) {
        std::cout << *options.answer;
        return 0;
    }
    // The rest stays in the log file.
    engine::SetConsoleLevel(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    try {
        SetUpPlatform(options);
        display = OpenDisplay(options);
    } catch (const std::exception& error) {
        std::cerr << "tolvane: " << error.what() << '\n';
        return kExitCannotStart;
    }
    return Play(options);
}
