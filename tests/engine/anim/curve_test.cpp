#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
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

// The mixer's sines are its own, so its turns are held against the library's slerp over the whole range of
// angles a prepared arc can have, at weights across the span.
TEST(Curve, ARotationSampleFollowsTheSlerp) {
    for (float degrees = 0; degrees <= 360; degrees += 7.5f) {
        const Quaternion from = FromEuler({10, 20, 30});
        const Quaternion to = from * FromEuler({degrees / 2, degrees, 0});
        Curve<Quaternion> curve{.times = {0, 1}, .values = {from, to}};
        curve.Prepare();
        for (float weight = 0; weight <= 1; weight += 0.0625f) {
            SCOPED_TRACE(testing::Message() << degrees << " degrees at " << weight);
            const Quaternion expected = glm::normalize(glm::slerp(from, to, weight));
            const Quaternion sampled = curve.At(weight);
            // Either sign is the same rotation.
            const float sign = glm::dot(sampled, expected) < 0 ? -1.0f : 1.0f;
            for (int part = 0; part < 4; ++part) {
                EXPECT_NEAR(sampled[part], sign * expected[part], 1e-6f) << "part " << part;
            }
        }
    }
}

// Samples mixed four at a time, as a clip's are, give the bits of each curve's own sample, whatever the mix
// of curves: prepared or not, stepped, between keys or beyond them, straight or the long way round; and a
// later sample of the same target wins, even when it is written at once while the earlier one is still
// waiting.
TEST(Curve, RotationsMixedTogetherGiveEachCurvesOwnSample) {
    std::vector<Curve<Quaternion>> curves;
    for (int i = 0; i < 11; ++i) {
        Curve<Quaternion>& curve = curves.emplace_back();
        curve.times = {0, 0.4f, 1, 1.5f};
        for (float degrees : {0.0f, 40.0f * static_cast<float>(i), 300.0f, 300.00001f}) {
            curve.values.push_back(FromEuler({degrees / 3, degrees, static_cast<float>(i)}));
        }
        curve.stepped = i % 5 == 4;
        if (i % 3 != 0) {
            curve.Prepare();
        }
    }
    for (const float time : {-1.0f, 0.0f, 0.1f, 0.5f, 1.2f, 1.5f, 9.0f, kNaN}) {
        SCOPED_TRACE(testing::Message() << "time " << time);
        std::vector<Quaternion> mixed(curves.size());
        {
            RotationMixer mixer;
            for (std::size_t i = 0; i < curves.size(); ++i) {
                mixer.Add(curves[i], KeyPlace::Find(curves[i].times, time), mixed[i]);
            }
        }
        for (std::size_t i = 0; i < curves.size(); ++i) {
            EXPECT_EQ(Bits(mixed[i]), Bits(curves[i].At(time))) << "curve " << i;
        }
    }
    Curve<Quaternion> held{.times = {0}, .values = {FromEuler({0, 0, 45})}};
    Quaternion target;
    RotationMixer mixer;
    mixer.Add(curves[1], KeyPlace::Find(curves[1].times, 0.2f), target);
    mixer.Add(held, KeyPlace::Find(held.times, 0.2f), target);
    mixer.Flush();
    EXPECT_EQ(Bits(target), Bits(held.values[0]));
}

TEST(Curve, AClipsPackedTurnsMixedInARunGiveEachTracksOwnSample) {
    // Seven tracks: the last of their two quads is partly filled.
    std::vector<Track> tracks;
    for (int i = 0; i < 7; ++i) {
        Track& track = tracks.emplace_back();
        track.rotation.times = {0, 0.5f, 1};
        for (float degrees : {0.0f, 25.0f * static_cast<float>(i), 170.0f}) {
            track.rotation.values.push_back(FromEuler({degrees, degrees / 2, static_cast<float>(i)}));
        }
    }
    AnimationClip clip;
    clip.SetTracks(tracks);
    const std::size_t quads = clip.TurnQuadsPerSpan();
    ASSERT_EQ(clip.Turns().size(), 2 * quads);
    for (const float time : {0.1f, 0.5f, 0.75f}) {
        SCOPED_TRACE(testing::Message() << "time " << time);
        const KeyPlace place = KeyPlace::Find(tracks[0].rotation.times, time);
        const std::span<const TurnQuad> span(&clip.Turns()[(place.next - 1) * quads], quads);
        for (const std::size_t count : {tracks.size(), std::size_t{4}, std::size_t{2}}) {
            std::vector<Quaternion> mixed(count);
            TurnQuad::MixAll(span, place.weight, mixed);
            for (std::size_t i = 0; i < count; ++i) {
                EXPECT_EQ(Bits(mixed[i]), Bits(clip.Tracks()[i].rotation.At(time))) << "track " << i;
            }
        }
    }
    std::vector<Quaternion> too_many(4 * quads + 1);
    EXPECT_THROW(TurnQuad::MixAll(std::span(clip.Turns()).first(quads), 0.5f, too_many), std::out_of_range);
}

}  // namespace
}  // namespace engine
