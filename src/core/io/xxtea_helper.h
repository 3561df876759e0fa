#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/bytes.h"

namespace Common {

/// The XXTEA block cipher over bytes, which carry their count in a last word. A key is cut or padded with
/// zeros to 16 bytes, and a text stands for its UTF-16 little-endian bytes. Safe from any thread.
class XXTEAHelper {
public:
    using Words = std::vector<std::uint32_t>;

    static engine::Bytes Encrypt(engine::ByteView data, engine::ByteView key);
    static engine::Bytes Encrypt(engine::ByteView data, std::string_view key);
    /// Empty when the count does not fit the data, as after a wrong key or damage.
    static engine::Bytes Decrypt(engine::ByteView data, engine::ByteView key);
    static engine::Bytes Decrypt(engine::ByteView data, std::string_view key);

    /// The bare cipher, in place. It leaves fewer than two words as they are.
    static void EncryptWords(std::span<std::uint32_t> words, engine::ByteView key);
    static void DecryptWords(std::span<std::uint32_t> words, engine::ByteView key);

    static Words ToUInt32Array(engine::ByteView data, bool include_length);
    static engine::Bytes ToByteArray(const Words& words, bool include_length);
};

}  // namespace Common
