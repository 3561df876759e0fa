#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animation_clip.h"
#include "engine/math/rotation.h"

namespace engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

std::vector<std::uint32_t> Bits(Quaternion value) {
    return {Bits(value.x), Bits(value.y), Bits(value.z), Bits(value.w)};
}

TEST(Curve, AKeptKeyGivesWhatTheSearchGivesAtEveryTime) {
    // Two keys share a time, and the times run past both ends, back to the start, onto keys and far ahead.
    const std::vector<float> times = {0.25f, 0.5f, 0.5f, 1, 2, 2.5f};
    const std::vector<float> walk = {0,    0.25f, 0.3f, 0.5f, 0.5f, 0.7f, 1,  1.1f,  0.1f, 0.6f, 2.4f,
                                     2.5f, 3,     3,    0.4f, kNaN, 0.9f, -1, 0.26f, 1.9f, 2,    2.1f};
    Curve<float> smooth{.times = times, .values = {1, 2, 3, 4, 5, 6}};
    Curve<float> stepped = smooth;
    stepped.stepped = true;
    Curve<Quaternion> turning{.times = times};
    for (float degrees : {0.0f, 30.0f, 60.0f, 90.0f, 120.0f, 150.0f}) {
        turning.values.push_back(FromEuler({0, degrees, 0}));
    }

    for (const std::uint32_t first_key : {0u, 3u, 6u, 7u, std::numeric_limits<std::uint32_t>::max()}) {
        std::uint32_t smooth_key = first_key;
        std::uint32_t stepped_key = first_key;
        std::uint32_t turning_key = first_key;
        for (const float time : walk) {
            SCOPED_TRACE(testing::Message() << "time " << time << " from key " << first_key);
            EXPECT_EQ(Bits(smooth.At(time, smooth_key)), Bits(smooth.At(time)));
            EXPECT_EQ(Bits(stepped.At(time, stepped_key)), Bits(stepped.At(time)));
            EXPECT_EQ(Bits(turning.At(time, turning_key)), Bits(turning.At(time)));
        }
    }
}

}  // namespace
}  // namespace engine
