#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/base/value.h"

namespace engine {

/// Fills "{0}", "{0,5}", "{0:00}", "{0:0.##}", "{0:#000}", "{0:N0}", "{0:F1}", "{0:D2}" and "{0:X2}" whatever
/// the locale. "{0:u}" prints seconds since 1970 as "2010-01-31 23:59:59Z". "{{" and "}}" are braces.
/// Raises FormatError for a malformed pattern or a missing argument. Text from a peer is never a pattern.
std::string FormatValues(std::string_view pattern, std::span<const Value> args);

/// FormatValues over typed arguments. With none, the text is taken as it stands.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return std::string(pattern);
    } else {
        const Value values[] = {Value(args)...};
        return FormatValues(pattern, values);
    }
}

}  // namespace engine
