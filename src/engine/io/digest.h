#pragma once

#include <string>

#include "engine/base/bytes.h"

// Safe from any thread.

namespace engine {

/// Two lower-case digits a byte.
std::string ToHexText(ByteView bytes);
/// 32 lower-case digits.
std::string Md5Text(ByteView bytes);

}  // namespace engine
