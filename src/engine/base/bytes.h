#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

/// The size of a line of the data cache, in bytes: what an object that is read often is aligned to, so that
/// the fields that one use reads together lie in as few lines as can be.
inline constexpr std::size_t kCacheLine = 64;

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline Bytes ToBytes(std::string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace engine
