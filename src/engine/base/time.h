#pragma once

#include <cstdint>

/// The clocks, in seconds unless said otherwise. Unscaled and real time share an origin, and none of them
/// ever reads 0, which the game uses for "never".
namespace engine::Time {

inline constexpr float kFixedDelta = 0.02f;
/// A longer frame counts as this long in scaled time.
inline constexpr float kMaxDelta = 1.0f / 3;

/// Scaled time at the start of the frame, or of the fixed step that is running.
float Now();
/// The scaled length of the last frame; kFixedDelta inside a fixed step.
float Delta();
float Unscaled();
float UnscaledDelta();
int FrameCount();

float Scale();
/// Takes effect with the next frame. Raises an error for a negative scale.
void SetScale(float scale);

// These move within a frame and may be read from any thread.
float Real();
/// Real() at full precision, for timing work.
double RealSeconds();
std::int64_t TickMilliseconds();
/// TickMilliseconds as the kernel's clock tick last stored it: behind it by up to that tick (a few
/// milliseconds), never ahead, and a fraction of its cost. For budgets that read the time very often.
std::int64_t CoarseTickMilliseconds();
/// Milliseconds since 1970 in UTC.
std::int64_t WallMilliseconds();

/// Detaches all clocks from the machine's: from now on they move only by Advance.
void Simulate();
bool IsSimulated();
/// Lets simulated time pass. Between frames it gives the next frame its length; inside one it stands for
/// work.
void Advance(double seconds);
void SetSimulatedWallClock(std::int64_t milliseconds);
/// Puts the clocks back as they stood before the first frame: frame 0, scale 1, and simulated time, if
/// it runs, at its origin again with the wall clock on the machine's. For a program that runs one test
/// after another, each of which starts on a fresh clock.
void Restart();

// The frame loop's side.
void BeginFrame();
/// Enters the next fixed step that is due. False, and back on the frame's time, when there is none.
bool NextFixedStep();

}  // namespace engine::Time
