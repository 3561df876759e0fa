#pragma once

#include <cstdint>
#include <string>

#include "engine/base/bytes.h"
#include "engine/io/files.h"

// Safe from any thread.

namespace engine {

/// Two lower-case digits a byte.
std::string ToHexText(ByteView bytes);
/// 32 lower-case digits.
std::string Md5Text(ByteView bytes);
/// Without holding the whole file in memory. Raises IoError.
std::string Md5TextOfFile(const Path& path);

/// The checksum of zip archives.
std::uint32_t Crc32(ByteView bytes);

}  // namespace engine
