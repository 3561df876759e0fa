/*
 * Turns WAV and Ogg Vorbis files into clips of interleaved 16-bit samples. The asset loader picks
 * a decoder by file extension, and both decoders end in the AudioClip constructor, which checks
 * the channels and the rate and works out the length. The clip keeps the samples only until its
 * first Voice moves them into an OpenAL buffer; from then on m_buffer stands for them, and the
 * destructor releases it.
 */
#include "engine/audio/audio_clip.h"

#include <array>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include "engine/assets/kinds/asset_kind.h"
#include "engine/assets/kinds/load_context.h"
#include "engine/audio/voice.h"
#include "engine/base/error.h"
#include "engine/base/numbers.h"

namespace engine {
namespace {

constexpr int kLowestRate = 1000;
constexpr int kHighestRate = 192'000;
/// Twenty-five minutes of stereo. A small Ogg file can unpack to any length.
constexpr std::size_t kMostSamples = std::size_t{1} << 27;

// Copies with memcpy because an offset in a file need not be aligned for T.
template <class T>
T ReadAt(ByteView bytes, std::size_t offset) {
    if (offset + sizeof(T) > bytes.size()) {
        throw FormatError("the WAV file is cut short");
    }
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

/// A chunk that claims more than there is gives what there is, as recorders that were stopped leave them so.
ByteView FindChunk(ByteView file, std::string_view name) {
    constexpr std::size_t kFileHeaderSize = 12;
    constexpr std::size_t kChunkHeaderSize = 8;
    for (std::size_t at = kFileHeaderSize; at + kChunkHeaderSize <= file.size();) {
        const ByteView rest = file.subspan(at + kChunkHeaderSize);
        // The clamp to what is left also bounds the step below, so `at` passes the end by one byte
        // at most and the loop ends.
        const std::size_t size = std::min<std::size_t>(ReadAt<std::uint32_t>(file, at + 4), rest.size());
        if (AsText(file.subspan(at, 4)) == name) {
            return rest.first(size);
        }
        // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14.
        at += kChunkHeaderSize + size + size % 2;
    }
    throw FormatError("the WAV file has no \"{0}\" chunk", name);
}

struct WavFormat {
    explicit WavFormat(ByteView chunk)
        : encoding(ReadAt<std::uint16_t>(chunk, 0)),
          channels(ReadAt<std::uint16_t>(chunk, 2)),
          rate(ReadAt<std::int32_t>(chunk, 4)),
          sample_size(ReadAt<std::uint16_t>(chunk, 14) / 8) {
        if (encoding == kExtensible) {
            // The extensible header moves the real encoding into the first two bytes of its
            // sub-format, at offset 24.
            encoding = ReadAt<std::uint16_t>(chunk, 24);
        }
        // Rules out a sample size of 0 too, by which FromWav divides. The channels and the rate
        // are left to the AudioClip constructor.
        if (!(encoding == kInteger && sample_size >= 1 && sample_size <= 4) &&
            !(encoding == kFloat && sample_size == 4)) {
            throw FormatError("the WAV file is neither PCM of 8 to 32 bits nor 32-bit floats");
        }
    }

    // A float of 0.5 becomes 16384. An 8-bit 128 is silence and gives 0, while 255 gives 127 * 256
    // = 32512. A 24-bit sample is read from its second byte on, which drops the lowest.
    std::int16_t SampleAt(ByteView data, std::size_t offset) const {
        if (encoding == kFloat) {
            return Truncate<std::int16_t>(ReadAt<float>(data, offset) * 32768.0);
        }
        // Only 8-bit samples are unsigned. Of wider ones, the two highest bytes are kept.
        return sample_size == 1 ? static_cast<std::int16_t>((data[offset] - 128) * 256)
                                : ReadAt<std::int16_t>(data, offset + sample_size - 2);
    }

    static constexpr int kInteger = 1;
    static constexpr int kFloat = 3;
    static constexpr int kExtensible = 0xFFFE;

    int encoding;
    int channels;
    int rate;
    std::size_t sample_size;
};

// The content need only last for the call, as the decoders copy the samples out of it.
template <Shared<AudioClip> (*Decode)(ByteView)>
Assets LoadClip(LoadContext& context) {
    return {Decode(context.TakeContent())};
}

[[maybe_unused]] const bool kRegistered =
    RegisterAssetKind<AudioClip>(".wav", &LoadClip<AudioClip::FromWav>) &&
    RegisterAssetKind<AudioClip>(".ogg", &LoadClip<AudioClip::FromOgg>);

}  // namespace

AudioClip::AudioClip(std::vector<std::int16_t> samples, int channels, int rate)
    : m_samples(std::move(samples)), m_channels(channels), m_rate(rate) {
    if (channels < 1 || channels > 2 || rate < kLowestRate || rate > kHighestRate) {
        throw FormatError("a sound of {0} channels at {1} Hz cannot be played", channels, rate);
    }
    // Must follow the check, which rules out a division by 0. An incomplete last frame is dropped:
    // 7 stereo samples make 3 frames, and 6 samples stay.
    const std::size_t frames = m_samples.size() / channels;
    m_samples.resize(frames * channels);
    m_length = static_cast<float>(frames) / static_cast<float>(rate);
}

AudioClip::~AudioClip() {
    Voice::ReleaseBuffer(m_buffer);
}

Shared<AudioClip> AudioClip::FromWav(ByteView file) {
    if (!AsText(file).starts_with("RIFF")) {
        throw FormatError("this is not a WAV file");
    }
    const WavFormat format(FindChunk(file, "fmt "));
    const ByteView data = FindChunk(file, "data");
    // Rounds down, so a sample that is cut off at the end is never read.
    std::vector<std::int16_t> samples(data.size() / format.sample_size);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = format.SampleAt(data, i * format.sample_size);
    }
    return MakeShared<AudioClip>(std::move(samples), format.channels, format.rate);
}

Shared<AudioClip> AudioClip::FromOgg(ByteView file) {
    int error = 0;
    // The deleter closes the stream on each way out, the exception for too long a sound included.
    const std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)> stream(
        stb_vorbis_open_memory(file.data(), Narrow<int>(file.size()), &error, nullptr), &stb_vorbis_close);
    if (!stream) {
        throw FormatError("this is not an Ogg Vorbis file (error {0})", error);
    }
    const stb_vorbis_info info = stb_vorbis_get_info(stream.get());
    const int channels = std::min(info.channels, 2);

    std::vector<std::int16_t> samples;
    std::array<std::int16_t, 8192> block;
    // The block's size is given in samples but the result in frames, up to 4096 for stereo, hence
    // the factor below. A result of 0 ends the stream.
    while (const int frames =
               stb_vorbis_get_samples_short_interleaved(stream.get(), channels, block.data(), block.size())) {
        samples.insert(samples.end(), block.begin(), block.begin() + std::ptrdiff_t{frames} * channels);
        if (samples.size() > kMostSamples) {
            throw FormatError("the sound is too long");
        }
    }
    return MakeShared<AudioClip>(std::move(samples), channels, static_cast<int>(info.sample_rate));
}

std::size_t AudioClip::RuntimeMemorySize() const {
    // Worked out from the length because m_samples is empty once a voice has taken it. Two seconds
    // of stereo at 44100 Hz are 176,400 samples, or 352,800 bytes.
    const double samples = static_cast<double>(m_length) * m_rate * m_channels;
    return sizeof(AudioClip) + static_cast<std::size_t>(std::max(samples, 0.0)) * sizeof(std::int16_t);
}

}  // namespace engine
