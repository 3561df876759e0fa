#pragma once

#include <optional>
#include <string>

#include "engine/base/event.h"
#include "engine/io/files.h"

/// The process as a whole: its main loop and the notices that it gets from the system.
namespace engine::Application {

struct RunOptions {
    /// Quits in order after that many frames.
    std::optional<int> frames;
    /// Simulates the clock, with frames of this many seconds that follow each other without a pause.
    std::optional<double> fixed_step;
};

/// Runs frames until Quit, SIGINT or SIGTERM. The caller then calls ShutDown.
void Run(const RunOptions& options);
/// Ends Run when the current frame is over. Safe from any thread and in a signal handler.
void Quit();
bool IsQuitRequested();
/// The signal, SIGINT or SIGTERM, that ended Run; 0 when nothing did.
int StopSignal();

/// Start-up or the game cannot go on. The reason is logged as an error, and the listeners hear it: a run
/// without a screen ends, since nobody can close the box that tells of it. Main thread only.
void Fail(std::string reason);
/// The first reason given to Fail; none while nothing has failed.
const std::optional<std::string>& FailReason();
Event<const std::string&>& Failed();
/// Forgets a request to quit, the signal that ended Run, the failure and the platform's notices of pause and
/// focus, so that the application can run again in this process as at its start. Main thread only.
void StartOver();

/// The frame rate that Run keeps to. 0 or less means the default of 60.
int TargetFrameRate();
void SetTargetFrameRate(int frames_per_second);

/// When false, losing the focus also counts as a pause.
bool RunsInBackground();
void SetRunsInBackground(bool runs);

/// The platform reports these; components hear of each change.
void SetPaused(bool paused);
void SetFocused(bool focused);
bool IsPaused();
Event<>& LowMemory();

/// What the application itself carries: built-in scenes, shaders and the Lua runtime's modules. It is the
/// nearest folder "assets" beside or above the program. Raises IoError when there is none.
const Path& AssetsFolder();

}  // namespace engine::Application
