#include "core/io/xxtea_helper.h"

#include <algorithm>

#include "engine/base/numbers.h"
#include "engine/base/text/text.h"

namespace Common {
namespace {

using Words = XXTEAHelper::Words;

constexpr std::uint32_t kDelta = 0x9E3779B9;
constexpr std::size_t kWordSize = sizeof(std::uint32_t);
constexpr std::size_t kKeyWords = 4;

Words KeyWords(engine::ByteView key) {
    Words words = XXTEAHelper::ToUInt32Array(key, false);
    words.resize(kKeyWords);
    return words;
}

engine::Bytes Utf16Bytes(std::string_view text) {
    engine::Bytes bytes;
    for (const char16_t unit : engine::ToUtf16(text)) {
        bytes.push_back(unit & 0xFF);
        bytes.push_back(unit >> 8);
    }
    return bytes;
}

std::uint32_t RoundCount(std::size_t word_count) {
    return word_count < 2 ? 0 : 6 + 52 / word_count;
}

/// What a round adds to the word at a position, from its two neighbours in the ring.
std::uint32_t Mix(std::span<const std::uint32_t> words, std::size_t position, std::uint32_t round,
                  const Words& key) {
    const std::uint32_t y = words[(position + 1) % words.size()];
    const std::uint32_t z = words[(position + words.size() - 1) % words.size()];
    const std::uint32_t sum = round * kDelta;
    const std::uint32_t key_word = key[(position ^ (sum >> 2)) % kKeyWords];
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key_word ^ z));
}

}  // namespace

engine::Bytes XXTEAHelper::Encrypt(engine::ByteView data, engine::ByteView key) {
    if (data.empty()) {
        return {};
    }
    Words words = ToUInt32Array(data, true);
    EncryptWords(words, key);
    return ToByteArray(words, false);
}

engine::Bytes XXTEAHelper::Encrypt(engine::ByteView data, std::string_view key) {
    return Encrypt(data, Utf16Bytes(key));
}

engine::Bytes XXTEAHelper::Decrypt(engine::ByteView data, engine::ByteView key) {
    Words words = ToUInt32Array(data, false);
    DecryptWords(words, key);
    return ToByteArray(words, true);
}

engine::Bytes XXTEAHelper::Decrypt(engine::ByteView data, std::string_view key) {
    return Decrypt(data, Utf16Bytes(key));
}

void XXTEAHelper::EncryptWords(std::span<std::uint32_t> words, engine::ByteView key) {
    const Words key_words = KeyWords(key);
    for (std::uint32_t round = 1; round <= RoundCount(words.size()); ++round) {
        for (std::size_t position = 0; position < words.size(); ++position) {
            words[position] += Mix(words, position, round, key_words);
        }
    }
}

void XXTEAHelper::DecryptWords(std::span<std::uint32_t> words, engine::ByteView key) {
    const Words key_words = KeyWords(key);
    for (std::uint32_t round = RoundCount(words.size()); round > 0; --round) {
        for (std::size_t position = words.size(); position-- > 0;) {
            words[position] -= Mix(words, position, round, key_words);
        }
    }
}

Words XXTEAHelper::ToUInt32Array(engine::ByteView data, bool include_length) {
    Words words((data.size() + kWordSize - 1) / kWordSize);
    std::ranges::copy(data, reinterpret_cast<std::uint8_t*>(words.data()));
    if (include_length) {
        words.push_back(engine::Narrow<std::uint32_t>(data.size()));
    }
    return words;
}

engine::Bytes XXTEAHelper::ToByteArray(const Words& words, bool include_length) {
    std::size_t size = words.size() * kWordSize;
    if (include_length && !words.empty()) {
        size = words.back() <= size - kWordSize ? words.back() : 0;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(words.data());
    return {bytes, bytes + size};
}

}  // namespace Common
