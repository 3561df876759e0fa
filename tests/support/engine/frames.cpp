#include "support/engine/frames.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/base/time.h"
#include "engine/scene/frame/frame_loop.h"

namespace support {
namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 30s;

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
    RunFrames(static_cast<int>(std::ceil(seconds / frame_seconds - kRoundingSlack)), frame_seconds);
}

bool RunUntil(const std::function<bool()>& condition, double frame_seconds) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        RunFrames(1, frame_seconds);
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

}  // namespace support
