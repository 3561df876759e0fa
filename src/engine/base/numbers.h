#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

// Conversions and arithmetic that are defined for every input. A plain cast of a float, or a signed sum,
// is undefined for numbers that data, a script or a peer can choose.

namespace engine {

namespace detail {
[[noreturn]] void ThrowOutOfRange();
[[noreturn]] void ThrowDivisionByZero();
}  // namespace detail

/// Toward zero, saturating at the ends of the range; 0 for not-a-number.
template <std::integral To = int>
constexpr To Truncate(double value) {
    if (value >= static_cast<double>(std::numeric_limits<To>::max())) {
        return std::numeric_limits<To>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<To>::min())) {
        return std::numeric_limits<To>::min();
    }
    return value == value ? static_cast<To>(value) : To{0};
}

/// Toward zero and then modulo 2^64, so that narrowing the result keeps the low bits; 0 when not finite.
std::uint64_t TruncateWrapping(double value);

/// All three saturate like Truncate.
constexpr int FloorToInt(double value) {
    // Kept here, without a call to the library's floor, because ground queries take it several times for
    // every placement. Within the range, toward zero and then one lower where that went up: a negative
    // number with a fraction. Not-a-number fails both tests.
    if (value >= static_cast<double>(std::numeric_limits<int>::min()) &&
        value < -static_cast<double>(std::numeric_limits<int>::min())) {
        const int truncated = static_cast<int>(value);
        return static_cast<double>(truncated) > value ? truncated - 1 : truncated;
    }
    return Truncate(value);
}
int CeilToInt(double value);
/// Halves go to the even neighbour.
int RoundToInt(double value);

double RoundHalfToEven(double value);

/// Raises ArithmeticError when the value does not fit.
template <std::integral To, std::integral From>
constexpr To Narrow(From value) {
    if (!std::in_range<To>(value)) {
        detail::ThrowOutOfRange();
    }
    return static_cast<To>(value);
}

/// Rounds halves to even; raises ArithmeticError when the result does not fit or is not a number.
template <std::integral To = int>
To RoundChecked(double value) {
    const double rounded = RoundHalfToEven(value);
    if (!(rounded >= static_cast<double>(std::numeric_limits<To>::min()) &&
          rounded < static_cast<double>(std::numeric_limits<To>::max()) + 1.0)) {
        detail::ThrowOutOfRange();
    }
    return static_cast<To>(rounded);
}

template <std::integral T>
constexpr T WrappingAdd(T a, std::type_identity_t<T> b) {
    return static_cast<T>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

template <std::integral T>
constexpr T WrappingSubtract(T a, std::type_identity_t<T> b) {
    return static_cast<T>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

template <std::integral T>
constexpr T WrappingMultiply(T a, std::type_identity_t<T> b) {
    return static_cast<T>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

/// Raises ArithmeticError for a divisor of 0 and for a quotient that does not fit.
template <std::integral T>
constexpr T Divide(T a, std::type_identity_t<T> b) {
    if (b == 0) {
        detail::ThrowDivisionByZero();
    }
    if (std::cmp_equal(b, -1) && a == std::numeric_limits<T>::min()) {
        detail::ThrowOutOfRange();
    }
    return a / b;
}

template <std::integral T>
constexpr T Remainder(T a, std::type_identity_t<T> b) {
    return a - Divide(a, b) * b;
}

/// 1 << (number modulo 32).
constexpr int Bit(int number) {
    return static_cast<int>(1U << (number & 31));
}

/// A whole text as a decimal number, with an optional sign and white space around it. None when it is
/// anything else or does not fit. T is an integer of 8 to 64 bits, float or double.
template <class T>
std::optional<T> TryParse(std::string_view text);

/// TryParse that raises FormatError.
template <class T>
T Parse(std::string_view text);

}  // namespace engine
