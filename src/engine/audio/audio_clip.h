#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/base/bytes.h"

namespace engine {

/// A decoded sound of one or two channels, from a ".wav" or ".ogg" entry.
class AudioClip : public Asset {
public:
    /// The samples are interleaved. Raises for a channel count or a rate that cannot be played.
    AudioClip(std::vector<std::int16_t> samples, int channels, int rate);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip() override;

    /// PCM of 8 to 32 bits, or 32-bit floats. Both raise FormatError.
    static Shared<AudioClip> FromWav(ByteView file);
    static Shared<AudioClip> FromOgg(ByteView file);

    /// In seconds.
    float Length() const { return m_length; }
    int Channels() const { return m_channels; }
    int Rate() const { return m_rate; }

    /// The decoded samples, also once the mixer holds them.
    std::size_t RuntimeMemorySize() const override;

private:
    friend class Voice;

    /// Handed over to the mixer when the clip first plays.
    std::vector<std::int16_t> m_samples;
    unsigned m_buffer = 0;
    int m_channels;
    int m_rate;
    float m_length = 0;
};

}  // namespace engine
