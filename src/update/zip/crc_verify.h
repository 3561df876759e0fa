#pragma once

#include <cstdint>
#include <string>

#include "engine/base/bytes.h"

namespace UpdateSystem {

/// Digests of files and buffers, safe on any thread. A file that cannot be read raises.
class CrcVerify {
public:
    static const CrcVerify& Instance();

    /// The file's MD5 as 32 lower-case hexadecimal digits.
    std::string GenHash(const std::string& file) const;
    /// The zip CRC-32, widened without a sign.
    std::int64_t GenCrc32(const std::string& file) const;
    std::int64_t GenCrc32(engine::ByteView buffer) const;
};

}  // namespace UpdateSystem
