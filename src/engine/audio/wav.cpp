/*
 * Builds a whole WAV file in memory: checks the sizes, appends the header field by field, then
 * copies the samples in one block. The order of the appends is the file's layout, so none may
 * move.
 */
#include "engine/audio/wav.h"

#include <cstring>
#include <limits>
#include <string_view>

#include "engine/base/error.h"

namespace engine {
namespace {

constexpr std::size_t kHeaderSize = 44;
constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kBitsPerSample = 16;

template <class T>
void Put(Bytes& bytes, T value) {
    const auto at = bytes.size();
    bytes.resize(at + sizeof(T));
    std::memcpy(bytes.data() + at, &value, sizeof(T));
}

void PutTag(Bytes& bytes, std::string_view tag) {
    bytes.insert(bytes.end(), tag.begin(), tag.end());
}

}  // namespace

Bytes EncodeWav(std::span<const std::int16_t> samples, int channels, int rate) {
    const std::size_t data_size = samples.size() * sizeof(std::int16_t);
    // The header's size fields have 32 bits, so samples that would not fit along with the header
    // are refused before anything is allocated.
    if (channels < 1 || rate < 1 || data_size > std::numeric_limits<std::uint32_t>::max() - kHeaderSize) {
        throw FormatError("{0} samples of {1} channels at {2} Hz make no WAV file", samples.size(), channels,
                          rate);
    }
    const auto block = static_cast<std::uint16_t>(channels * sizeof(std::int16_t));
    Bytes bytes;
    bytes.reserve(kHeaderSize + data_size);
    PutTag(bytes, "RIFF");
    // Counts what follows this field, so it leaves out the 8 bytes of the tag and the size itself:
    // 4 samples give 36 + 8 = 44.
    Put(bytes, static_cast<std::uint32_t>(kHeaderSize - 8 + data_size));
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    Put(bytes, std::uint32_t{16});
    Put(bytes, kPcm);
    Put(bytes, static_cast<std::uint16_t>(channels));
    Put(bytes, static_cast<std::uint32_t>(rate));
    Put(bytes, static_cast<std::uint32_t>(rate) * block);
    Put(bytes, block);
    Put(bytes, kBitsPerSample);
    PutTag(bytes, "data");
    Put(bytes, static_cast<std::uint32_t>(data_size));
    const auto at = bytes.size();
    bytes.resize(at + data_size);
    // An empty span may hold a null pointer, which memcpy must not get even for zero bytes.
    if (data_size > 0) {
        std::memcpy(bytes.data() + at, samples.data(), data_size);
    }
    return bytes;
}

}  // namespace engine
