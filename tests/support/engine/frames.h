#pragma once

#include <functional>

#include "support/engine/wait_until.h"

// These drive the real frame loop by hand. Every test runs on the simulated clock from its start.

namespace support {

inline constexpr double kFrameSeconds = 1.0 / 30;

void RunFrames(int count = 1, double frame_seconds = kFrameSeconds);
/// As many frames as it takes for that much time to pass.
void RunFor(double seconds, double frame_seconds = kFrameSeconds);

/// Runs frames until the condition holds, leaving other threads a moment between them. False when it still
/// does not after 30 seconds on the machine's clock. Simulated time passes far faster than the machine's:
/// give frames of 0 seconds when a time-out in the code under test must not run out.
[[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double frame_seconds = kFrameSeconds);

}  // namespace support
