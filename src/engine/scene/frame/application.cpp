/*
 * Drives the main loop and keeps the state of the whole process. Run installs the signal handlers
 * and then calls RunFrame until a quit is requested or the frame limit is reached; Quit only sets
 * a flag, which the loop reads between frames. The settings, the failure and the platform's
 * notices share one State, while the quit request and the stop signal are separate atomics that a
 * signal handler can write. Changes of pause and focus are stored first and then passed on to the
 * components.
 */
#include "engine/scene/frame/application.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/frame/frame_loop.h"
#include "engine/scene/node.h"

namespace engine::Application {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDefaultFrameRate = 60;

struct State {
    int target_frame_rate = 0;
    bool runs_in_background = false;
    bool paused = false;
    bool focused = true;
    Event<> low_memory;
    std::optional<std::string> fail_reason;
    Event<const std::string&> failed;
};

std::atomic<bool> g_quit_requested = false;
std::atomic<int> g_stop_signal = 0;

void NotifyComponents(void (Component::*notice)(bool), bool value) {
    for (const Handle<Component>& component : Node::FindAllComponents<Component>()) {
        // An earlier notice may have destroyed this component, so the handle is tested when its
        // turn comes.
        if (component && component->HasWoken()) {
            Guarded([&] { (*component.*notice)(value); });
        }
    }
}

void HandleSignals() {
    // The first signal quits in order; a second one, for a frame that never ends, kills.
    struct sigaction action = {};
    action.sa_handler = [](int signal) {
        // Stored before the quit flag, so that code which sees the quit can already read the
        // signal behind it.
        g_stop_signal = signal;
        Quit();
    };
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    // A write past the file size limit then fails with an error that the writer reports, as on a full disk,
    // instead of ending the process in the middle of it.
    std::signal(SIGXFSZ, SIG_IGN);
}

Clock::duration FrameLength() {
    // A rate of 0 would break the division below. At 60, on a clock that counts nanoseconds, a
    // frame lasts 16,666,666 ns.
    const int rate = TargetFrameRate() > 0 ? TargetFrameRate() : kDefaultFrameRate;
    return Clock::duration(std::chrono::seconds(1)) / rate;
}

Path FindAssetsFolder() {
    const Path program = std::filesystem::read_symlink("/proc/self/exe");
    // For /opt/game/run this looks in /opt/game, then /opt, then /. The root has no relative path,
    // which ends the search.
    for (Path folder = program; folder.has_relative_path();) {
        folder = folder.parent_path();
        if (FolderExists(folder / "assets")) {
            return folder / "assets";
        }
    }
    throw IoError("there is no folder \"assets\" beside or above {0}", program.string());
}

}  // namespace

void Run(const RunOptions& options) {
    HandleSignals();
    if (options.fixed_step) {
        Time::Simulate();
    }
    Clock::time_point next_frame = Clock::now();
    for (std::int64_t frame = 0; !IsQuitRequested() && (!options.frames || frame < *options.frames);
         ++frame) {
        if (options.fixed_step) {
            Time::Advance(*options.fixed_step);
        } else {
            // At 60 frames a second, a frame due at 100 ms sets the next for 116.7. If it lasts
            // until 150, the next one starts at once and sets the one after for 150, not 133.3.
            std::this_thread::sleep_until(next_frame);
            // A late frame is not made up for by hurrying the following ones.
            next_frame = std::max(next_frame + FrameLength(), Clock::now());
        }
        RunFrame();
    }
}

void Quit() {
    g_quit_requested = true;
}

bool IsQuitRequested() {
    return g_quit_requested;
}

void Fail(std::string reason) {
    WriteLog(LogLevel::Error, reason);
    State& state = Immortal<State>();
    if (!state.fail_reason) {
        state.fail_reason = reason;
    }
    state.failed.Raise(reason);
}

const std::optional<std::string>& FailReason() {
    return Immortal<State>().fail_reason;
}

Event<const std::string&>& Failed() {
    return Immortal<State>().failed;
}

// Components get no notice of the reset. The frame rate, the background setting and the listeners
// stay as they are.
void StartOver() {
    g_quit_requested = false;
    g_stop_signal = 0;
    State& state = Immortal<State>();
    state.fail_reason.reset();
    state.paused = false;
    state.focused = true;
}

int StopSignal() {
    return g_stop_signal;
}

int TargetFrameRate() {
    return Immortal<State>().target_frame_rate;
}

void SetTargetFrameRate(int frames_per_second) {
    Immortal<State>().target_frame_rate = frames_per_second;
}

bool RunsInBackground() {
    return Immortal<State>().runs_in_background;
}

void SetRunsInBackground(bool runs) {
    Immortal<State>().runs_in_background = runs;
}

void SetPaused(bool paused) {
    // The new value is in place before the notice goes out, so IsPaused agrees with it inside
    // DidPause. Repeating a value notifies nobody.
    if (std::exchange(Immortal<State>().paused, paused) != paused) {
        NotifyComponents(&Component::DidPause, paused);
    }
}

void SetFocused(bool focused) {
    if (std::exchange(Immortal<State>().focused, focused) == focused) {
        return;
    }
    NotifyComponents(&Component::DidChangeFocus, focused);
    // Regaining the focus therefore also lifts a pause that was set through SetPaused alone.
    if (!RunsInBackground()) {
        SetPaused(!focused);
    }
}

bool IsPaused() {
    return Immortal<State>().paused;
}

Event<>& LowMemory() {
    return Immortal<State>().low_memory;
}

const Path& AssetsFolder() {
    // Searched for once, on the first call; if that throws, the next call searches again.
    static const Path folder = FindAssetsFolder();
    return folder;
}

}  // namespace engine::Application
