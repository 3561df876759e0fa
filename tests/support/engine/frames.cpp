/*
 * Advances the simulated clock and then runs one engine frame, as often as a count, a duration or
 * a condition asks.
 */
#include "support/engine/frames.h"

#include <cmath>

#include "engine/base/time.h"
#include "engine/scene/frame/frame_loop.h"

namespace support {
namespace {

[[maybe_unused]] const bool kSimulated = (engine::Time::Simulate(), true);

}  // namespace

void RunFrames(int count, double frame_seconds) {
    for (int i = 0; i < count; ++i) {
        engine::Time::Advance(frame_seconds);
        engine::RunFrame();
    }
}

void RunFor(double seconds, double frame_seconds) {
    constexpr double kRoundingSlack = 1e-6;
    // A part of a frame counts as a whole one. The slack keeps a quotient of 3.0000000001 at 3
    // frames instead of 4.
    RunFrames(static_cast<int>(std::ceil(seconds / frame_seconds - kRoundingSlack)), frame_seconds);
}

bool RunUntil(const std::function<bool()>& condition, double frame_seconds) {
    return WaitUntil([&] {
        if (condition()) {
            return true;
        }
        RunFrames(1, frame_seconds);
        return false;
    });
}

}  // namespace support
