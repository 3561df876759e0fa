#pragma once

#include <string>
#include <string_view>

#include "engine/io/files.h"

namespace engine {

/// Percent-encodes everything but letters, digits and "-._~".
std::string EscapeUrl(std::string_view text);
/// A "%" that no two hexadecimal digits follow stays, and so does "+".
std::string UnescapeUrl(std::string_view text);

/// "file://" and the escaped absolute path.
std::string FileUrl(const Path& path);

/// Whether it begins with "http://" or "https://", in any case.
bool IsWebUrl(std::string_view url);
/// What stands before "://", in lower case; empty for a plain path.
std::string UrlScheme(std::string_view url);

}  // namespace engine
