/*
 * Turns doubles and text into numbers without undefined casts. The conversions to integers either
 * wrap or go through Truncate, which saturates; text goes through TryParse, whose empty result
 * Parse turns into an error.
 */
#include "engine/base/numbers.h"

#include <charconv>
#include <cmath>

#include "engine/base/error.h"
#include "engine/base/text/text.h"

namespace engine {

void detail::ThrowOutOfRange() {
    throw ArithmeticError("the number is out of range");
}

void detail::ThrowDivisionByZero() {
    throw ArithmeticError("division by zero");
}

std::uint64_t TruncateWrapping(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    // Below 2^64 the cast is defined. Negating the unsigned result then wraps: -1 gives 2^64 - 1,
    // whose low 32 bits are -1 as an int.
    const auto magnitude = static_cast<std::uint64_t>(std::fmod(std::abs(value), 0x1p64));
    return value < 0 ? 0 - magnitude : magnitude;
}

int CeilToInt(double value) {
    return Truncate(std::ceil(value));
}

int RoundToInt(double value) {
    return Truncate(RoundHalfToEven(value));
}

double RoundHalfToEven(double value) {
    // Follows the current rounding mode; the default one gives 2 for 2.5 and 4 for 3.5.
    return std::nearbyint(value);
}

template <class T>
std::optional<T> TryParse(std::string_view text) {
    text = Trim(text);
    // from_chars takes no plus sign. In "+-5" the plus stays, so that the text is refused instead
    // of read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    T number{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // Refuses trailing characters, as in "12x", and the "inf" and "nan" that from_chars reads for
    // floats.
    if (error != std::errc() || stop != end || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

template <class T>
T Parse(std::string_view text) {
    const std::optional<T> number = TryParse<T>(text);
    if (!number) {
        throw FormatError("'{0}' is not a number of the kind that is needed", text);
    }
    return *number;
}

// The parsers' bodies are only here, so a type missing from this list fails to link.
#define INSTANTIATE_PARSERS(T)                               \
    template std::optional<T> TryParse<T>(std::string_view); \
    template T Parse<T>(std::string_view)

INSTANTIATE_PARSERS(signed char);
INSTANTIATE_PARSERS(unsigned char);
INSTANTIATE_PARSERS(short);
INSTANTIATE_PARSERS(unsigned short);
INSTANTIATE_PARSERS(int);
INSTANTIATE_PARSERS(unsigned int);
INSTANTIATE_PARSERS(long);
INSTANTIATE_PARSERS(unsigned long);
INSTANTIATE_PARSERS(long long);
INSTANTIATE_PARSERS(unsigned long long);
INSTANTIATE_PARSERS(float);
INSTANTIATE_PARSERS(double);

}  // namespace engine
