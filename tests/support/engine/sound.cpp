/*
 * Makes a test tone as a WAV file and measures how loud the mixer plays it. ToneWav builds the
 * file from nested chunks, and Listen undoes the mixer's centre gain, so the level given to the
 * one can be compared with the result of the other.
 */
#include "support/engine/sound.h"

#include <cmath>

#include "engine/audio/mixer.h"
#include "engine/math/scalar.h"
#include "support/engine/frames.h"

namespace support {
namespace {

// Samples in one cycle of the tone: at 44100 samples a second, 441 Hz.
constexpr int kPeriod = 100;
/// A mono sound in the middle of two speakers reaches each with this share.
constexpr float kCentreGain = 0.5957f;

// The bytes are in the machine's own order, which matches WAV on little-endian machines. The type
// of the argument sets the width of the field.
template <class T>
std::string BytesOf(T value) {
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

// The size counts the content alone, without the name and the size field. RIFF pads odd content,
// but all content here has an even size.
std::string Chunk(const std::string& name, const std::string& content) {
    return name + BytesOf(static_cast<std::uint32_t>(content.size())) + content;
}

}  // namespace

std::string ToneWav(float seconds, float level) {
    using std::int16_t;
    constexpr int kRate = engine::Mixer::kRate;
    std::string samples;
    for (long i = 0; i < std::lround(seconds * kRate); ++i) {
        // The remainder keeps the phase within one cycle, so a long tone loses no float precision.
        const float phase = 2 * engine::kPi * static_cast<float>(i % kPeriod) / kPeriod;
        samples += BytesOf(static_cast<int16_t>(32767 * level * std::sin(phase)));
    }
    // In order: PCM, one channel, samples per second, bytes per second, bytes per sample, bits per
    // sample.
    const std::string format = BytesOf<int16_t>(1) + BytesOf<int16_t>(1) + BytesOf(kRate) +
                               BytesOf(2 * kRate) + BytesOf<int16_t>(2) + BytesOf<int16_t>(16);
    return Chunk("RIFF", "WAVE" + Chunk("fmt ", format) + Chunk("data", samples));
}

float Listen() {
    // Lets the sound get going before the one frame that is measured.
    RunFrames(2);
    float peak = 0;
    const engine::Delegate<void(std::span<const float>)> ear = [&](std::span<const float> mix) {
        for (const float sample : mix) {
            peak = std::max(peak, std::abs(sample));
        }
    };
    engine::Mixer::Mixed().Add(ear);
    RunFrames(1);
    // The delegate refers to the local peak, so it must be gone before the function returns.
    engine::Mixer::Mixed().Remove(ear);
    // A mixed peak of about 0.298 gives a level of 0.5.
    return peak / kCentreGain;
}

}  // namespace support
