/*
 * Skips a leading UTF-8 byte order mark; the result still points into `text`.
 */
#pragma once

#include <string_view>

namespace engine {

inline std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return text.substr(text.starts_with(kMark) ? kMark.size() : 0);
}

}  // namespace engine
