/*
 * Expands patterns with numbered fields into text. FormatValues walks the pattern from brace to
 * brace, copies the text between and passes each field to FillField, which splits it, picks the
 * argument and pads the result. Styled then decides how the value is written: FormatNumber for
 * numbers, UniversalDate for the style "u", and the value's own text for the rest, whose style is
 * ignored.
 */
#include "engine/base/text/format.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include <fmt/format.h>

#include "engine/base/error.h"
#include "engine/base/numbers.h"
#include "engine/base/text/number_format.h"
#include "engine/base/text/text.h"

namespace engine {
namespace {

[[noreturn]] void ThrowMalformed(std::string_view pattern) {
    throw FormatError("malformed format pattern '{0}'", pattern);
}

std::string UniversalDate(const Value& seconds) {
    const auto time = Truncate<std::time_t>(seconds.ToDouble());
    std::tm date{};
    if (!gmtime_r(&time, &date)) {
        throw FormatError("{0} seconds are not a date", seconds);
    }
    // `tm_year` counts from 1900 and `tm_mon` from 0.
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}Z", date.tm_year + 1900L, date.tm_mon + 1,
                       date.tm_mday, date.tm_hour, date.tm_min, date.tm_sec);
}

std::string Styled(const Value& value, std::string_view style) {
    if (!value.IsNumber()) {
        return value.ToString();
    }
    return style == "u" ? UniversalDate(value) : FormatNumber(value, style);
}

/// Cuts the text at the first separator and gives what stood behind it.
std::optional<std::string_view> CutAt(std::string_view& text, char separator) {
    const std::size_t at = text.find(separator);
    if (at == text.npos) {
        return std::nullopt;
    }
    const std::string_view tail = text.substr(at + 1);
    text = text.substr(0, at);
    return tail;
}

/// `field` is "INDEX[,WIDTH][:STYLE]". A negative width pads on the right.
std::string FillField(std::string_view pattern, std::string_view field, std::span<const Value> args) {
    // The style is cut off first because it may hold commas itself: "0,8:#,##0" gives the style
    // "#,##0", then the width 8, and leaves "0" as the index.
    const std::string_view style = CutAt(field, ':').value_or("");
    const auto width = TryParse<std::int16_t>(CutAt(field, ',').value_or("0"));
    const auto index = TryParse<std::uint32_t>(field);
    if (!index || !width) {
        ThrowMalformed(pattern);
    }
    if (*index >= args.size()) {
        throw FormatError("the format pattern '{0}' lacks its argument {1}", pattern, *index);
    }
    std::string text = Styled(args[*index], style);
    if (*width != 0) {
        // Width counts UTF-16 units, and longer text is not cut. "abc" with width 5 gets two
        // spaces in front, with -5 two behind.
        text.insert(*width > 0 ? 0 : text.size(), std::max(std::abs(*width) - Utf16Length(text), 0), ' ');
    }
    return text;
}

}  // namespace

std::string FormatValues(std::string_view pattern, std::span<const Value> args) {
    std::string text;
    std::string_view rest = pattern;
    for (auto brace = rest.find_first_of("{}"); brace != rest.npos; brace = rest.find_first_of("{}")) {
        text += rest.substr(0, brace);
        rest.remove_prefix(brace);
        // Doubled braces are tested before a field is looked for; one is written and both are
        // skipped.
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            text += rest.front();
            rest.remove_prefix(2);
            continue;
        }
        // The search stops at either kind of brace, so "{0{1}" is refused instead of being read as
        // one long field. A lone "}" is refused as well.
        const std::size_t close = rest.find_first_of("{}", 1);
        if (rest.front() != '{' || close == rest.npos || rest[close] != '}') {
            ThrowMalformed(pattern);
        }
        text += FillField(pattern, rest.substr(1, close - 1), args);
        rest.remove_prefix(close + 1);
    }
    text += rest;
    return text;
}

}  // namespace engine
