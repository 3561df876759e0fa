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

// A clip's rotation curves are prepared as they are set, and a prepared curve must sample as one that works
// each turn out anew: turns the short way, the long way round (where the slerp negates the second key) and
// so small that they are mixed straight, at keys, between them, outside them and at no time at all.
TEST(Curve, APreparedRotationCurveGivesTheBitsOfOneThatIsNot) {
    Curve<Quaternion> turning{.times = {0, 0.5f, 1, 1.5f, 2, 2.5f}};
    for (float degrees : {0.0f, 40.0f, 300.0f, 300.00001f, -170.0f, 10.0f}) {
        turning.values.push_back(FromEuler({degrees / 3, degrees, 0}));
    }
    Curve<Quaternion> prepared = turning;
    prepared.Prepare();
    ASSERT_EQ(prepared.arcs.size(), turning.values.size() - 1);
    std::size_t straight = 0;
    for (const RotationArc& arc : prepared.arcs) {
        straight += arc.straight ? 1 : 0;
    }
    EXPECT_GT(straight, 0u);
    for (const float time :
         {-1.0f, 0.0f, 0.1f, 0.25f, 0.5f, 0.77f, 1.0f, 1.2f, 1.75f, 2.3f, 2.5f, 9.0f, kNaN}) {
        SCOPED_TRACE(testing::Message() << "time " << time);
        EXPECT_EQ(Bits(prepared.At(time)), Bits(turning.At(time)));
    }
}

}  // namespace
}  // namespace engine
