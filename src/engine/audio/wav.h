#pragma once

#include <cstdint>
#include <span>

#include "engine/base/bytes.h"

namespace engine {

/// A RIFF/WAVE file of 16-bit PCM: a "fmt " chunk of 16 bytes, then the "data" chunk. The samples are
/// interleaved. AudioClip::FromWav reads it back.
Bytes EncodeWav(std::span<const std::int16_t> samples, int channels, int rate);

}  // namespace engine
