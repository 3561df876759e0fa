#include "engine/base/random.h"

#include <cmath>
#include <random>

#include "engine/base/immortal.h"

// The standard distributions differ between libraries; a seed must give the same numbers everywhere.

namespace engine::Random {
namespace {

struct Source {
    std::mt19937_64 bits{std::random_device()()};
};

}  // namespace

void Seed(std::uint64_t seed) {
    Immortal<Source>().bits.seed(seed);
}

int Range(int low, int high) {
    if (low == high) {
        return low;
    }
    const std::int64_t span = std::int64_t{high} - low;
    const auto offset = static_cast<std::int64_t>(Immortal<Source>().bits() % std::abs(span));
    return static_cast<int>(span > 0 ? low + offset : low - offset);
}

float Range(float low, float high) {
    constexpr std::uint32_t kSteps = (1U << 24) - 1;
    return std::lerp(low, high, static_cast<float>(Immortal<Source>().bits() & kSteps) / kSteps);
}

}  // namespace engine::Random
