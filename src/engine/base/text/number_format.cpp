/*
 * Writes numbers by working on their decimal digits. FormatNumber unpacks the value in its own
 * type, and Styled deals with NaN, the infinities and the empty style. Other styles go to
 * Standard, for a letter with a count, or to Pictured, for a picture. Both turn the number into a
 * Decimal through ToDecimal, round it there, and join its sign, whole part and fraction.
 */
#include "engine/base/text/number_format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/base/error.h"
#include "engine/base/numbers.h"
#include "engine/base/text/text.h"

namespace engine {
namespace {

constexpr int kSmallestPlainExponent = -4;
constexpr int kLargestPlainExponent = 14;
constexpr int kDefaultDecimals = 2;
// A letter and at most two digits, which also keeps the count of digits at 99 or less.
constexpr std::size_t kLongestStandardStyle = 3;

/// 0.DIGITS times ten to the power of `point`. Zero has no digits.
///
/// Rounding these digits, not the binary number, makes 0.15f the half that its author wrote.
struct Decimal {
    bool negative = false;
    std::string digits;
    // 123.45 has the digits "12345" and point 3; 0.05 has "5" and point -1. For zero the value
    // carries no meaning, so Whole and Fraction test for empty digits first.
    int point = 0;

    // Places outside the stored digits read as zero, which supplies both leading and trailing
    // zeros.
    char DigitAt(int index) const { return index >= 0 && index < std::ssize(digits) ? digits[index] : '0'; }
    // Zero has no sign, so -0.001 in the style F2 prints "0.00" once it is rounded.
    std::string Sign() const { return negative && !digits.empty() ? "-" : ""; }
    // With nothing but zeros the search gives npos, and npos + 1 wraps to 0, so all digits go.
    void DropTrailingZeros() { digits.erase(digits.find_last_not_of('0') + 1); }

    // Keeps `point + decimals` digits and looks at the next one. 2.996 to two decimals keeps
    // "299", sees 6, drops the nines and raises the 2, which gives 3.
    void Round(int decimals) {
        const int kept = point + decimals;
        if (kept >= std::ssize(digits)) {
            return;
        }
        // When `kept` is negative this reads '0', so a number far below the last decimal becomes
        // zero.
        const bool up = DigitAt(kept) >= '5';
        digits.resize(std::max(kept, 0));
        if (!up) {
            DropTrailingZeros();
            return;
        }
        digits.erase(digits.find_last_not_of('9') + 1);
        // The carry ran through every kept digit: 9.99 to one decimal becomes "1" with point 2,
        // which is 10.
        if (digits.empty()) {
            digits = "1";
            ++point;
        } else {
            ++digits.back();
        }
    }

    std::string Whole(int min_digits, bool grouped) const {
        std::string text;
        // `left` is how many places remain down to the units, so commas fall where it is 4, 7 and
        // so on: 1234567 gives "1,234,567". With `min_digits` 0 a number below one gives empty
        // text.
        for (int left = std::max(digits.empty() ? 0 : point, min_digits); left > 0; --left) {
            text += DigitAt(point - left);
            if (grouped && left > 1 && left % 3 == 1) {
                text += ',';
            }
        }
        return text;
    }

    /// With its point, or empty.
    std::string Fraction(int min_digits) const {
        const int count = std::max(digits.empty() ? 0 : static_cast<int>(digits.size()) - point, min_digits);
        std::string text = count > 0 ? "." : "";
        for (int i = 0; i < count; ++i) {
            text += DigitAt(point + i);
        }
        return text;
    }
};

template <class T>
Decimal ToDecimal(T number) {
    char buffer[32];
    char* end = nullptr;
    if constexpr (std::is_integral_v<T>) {
        end = std::to_chars(buffer, std::end(buffer), number).ptr;
    } else {
        end = std::to_chars(buffer, std::end(buffer), number, std::chars_format::scientific).ptr;
    }
    const std::string_view text(buffer, end);
    const std::size_t exponent = text.find('e');

    Decimal decimal{.negative = text.starts_with('-')};
    std::ranges::copy_if(text.substr(0, exponent), std::back_inserter(decimal.digits),
                         [](char letter) { return letter >= '0' && letter <= '9'; });
    // The exponent belongs to the first digit, while `point` counts the digits before the decimal
    // point, hence the one more: "1.5e-01" gives "15" with point 0.
    decimal.point = exponent == text.npos ? static_cast<int>(decimal.digits.size())
                                          : Parse<int>(text.substr(exponent + 1)) + 1;
    // Must come after `point` is set, which for integers is the count of all digits: 1200 becomes
    // "12" with point 4.
    decimal.DropTrailingZeros();
    return decimal;
}

std::string Shortest(const Decimal& number) {
    const int exponent = number.point - 1;
    if (exponent >= kSmallestPlainExponent && exponent <= kLargestPlainExponent) {
        return number.Sign() + number.Whole(1, false) + number.Fraction(0);
    }
    // The mantissa is written with point 1, that is exponent 0, so the recursion ends after one
    // step. It also brings the sign.
    return fmt::format("{}E{:+03}", Shortest({number.negative, number.digits, 1}), exponent);
}

std::string Fixed(Decimal number, int decimals, bool grouped) {
    number.Round(decimals);
    return number.Sign() + number.Whole(1, grouped) + number.Fraction(decimals);
}

/// Fills the places of a picture from the right; the leftmost place takes all digits that are left.
std::string FillWholePlaces(std::string_view picture, std::string digits) {
    const std::size_t first_place = picture.find_first_of("0#");
    // A picture such as ".00" has no whole places, yet the whole digits must still appear: 1.5
    // gives "1.50".
    if (first_place == picture.npos) {
        return std::string(picture) + digits;
    }
    std::string text;
    for (std::size_t at = picture.size(); at-- > 0;) {
        const char letter = picture[at];
        if (at == first_place) {
            text.insert(0, digits);
        } else if (letter != '0' && letter != '#') {
            // A comma in the picture writes nothing, since the digits arrive already grouped.
            // "1,234,567" in "#,##0" gives 7, 6 and 5 to the right places, and the leftmost takes
            // "1,234,".
            text.insert(0, letter == ',' ? 0 : 1, letter);
        } else if (!digits.empty()) {
            text.insert(0, 1, digits.back());
            digits.pop_back();
        }
    }
    return text;
}

/// How many places there are in a picture.
int CountPlaces(std::string_view picture) {
    return static_cast<int>(std::ranges::count(picture, '0') + std::ranges::count(picture, '#'));
}

/// "0" is a digit, "#" a digit unless it is a needless zero, "," groups and "%" scales. The rest is text.
std::string Pictured(Decimal number, std::string_view picture) {
    if (CountPlaces(picture) == 0) {
        return std::string(picture);
    }
    const std::string_view suffix = picture.substr(picture.find_last_of("0#.") + 1);
    // The percent signs are counted before the suffix, which may hold them, is cut off. Each
    // scales by 100: 0.5 in "0%" gives "50%".
    number.point += 2 * static_cast<int>(std::ranges::count(picture, '%'));
    picture.remove_suffix(suffix.size());

    const std::string_view whole = picture.substr(0, picture.find('.'));
    const std::string_view fraction = picture.substr(whole.size());
    // Every place from the first "0" rightwards must show a digit: three in "#000", one in
    // "#,##0", none in "##".
    const int min_whole = CountPlaces(whole.substr(std::min(whole.find('0'), whole.size())));
    // In the fraction it is every place up to the last "0", so "0.0#" prints 2 as "2.0" and 1.256
    // as "1.26".
    const int min_fraction = CountPlaces(fraction.substr(0, fraction.rfind('0') + 1));

    number.Round(CountPlaces(fraction));
    return number.Sign() + FillWholePlaces(whole, number.Whole(min_whole, Contains(whole, ","))) +
           number.Fraction(min_fraction) + std::string(suffix);
}

// The style must not be empty; Styled handles that case earlier. Any letter passes here, and those
// that do not suit the number end in the error of Standard.
bool IsStandardStyle(std::string_view style) {
    return style.size() <= kLongestStandardStyle && std::isalpha(style.front() & 0xFF) &&
           style.find_first_not_of("0123456789", 1) == style.npos;
}

template <class T>
std::string Standard(T number, std::string_view style) {
    const std::optional<int> count = TryParse<int>(style.substr(1));
    const int letter = std::toupper(style.front());
    Decimal decimal = ToDecimal(number);
    if (letter == 'F' || letter == 'N') {
        return Fixed(decimal, count.value_or(kDefaultDecimals), letter == 'N');
    }
    if (letter == 'P') {
        // Moving the point two places multiplies by 100: 0.125 in the style P1 gives "12.5 %".
        decimal.point += 2;
        return Fixed(decimal, count.value_or(kDefaultDecimals), true) + " %";
    }
    if constexpr (std::is_integral_v<T>) {
        const int width = std::max(count.value_or(1), 1);
        if (letter == 'D') {
            return decimal.Sign() + decimal.Whole(width, false);
        }
        if (letter == 'X') {
            const std::string hex =
                fmt::format("{:0{}x}", static_cast<std::make_unsigned_t<T>>(number), width);
            return style.front() == 'X' ? ToUpper(hex) : hex;
        }
    }
    throw FormatError("the number {0} cannot be written in the style '{1}'", number, style);
}

template <class T>
std::string Styled(T number, std::string_view style) {
    if constexpr (std::is_integral_v<T>) {
        if (style.empty()) {
            return fmt::to_string(number);
        }
    } else if (std::isnan(number)) {
        return "NaN";
    } else if (std::isinf(number)) {
        return number < 0 ? "-Infinity" : "Infinity";
    } else if (style.empty()) {
        return Shortest(ToDecimal(number));
    }
    return IsStandardStyle(style) ? Standard(number, style) : Pictured(ToDecimal(number), style);
}

}  // namespace

std::string FormatNumber(const Value& number, std::string_view style) {
    switch (number.GetKind()) {
        case Value::Kind::Int32:
            return Styled(number.As<std::int32_t>(), style);
        case Value::Kind::UInt32:
            return Styled(number.As<std::uint32_t>(), style);
        case Value::Kind::Int64:
            return Styled(number.As<std::int64_t>(), style);
        case Value::Kind::UInt64:
            return Styled(number.As<std::uint64_t>(), style);
        // A float is not widened first: as a double, 0.1f would print as 0.10000000149011612.
        case Value::Kind::Float:
            return Styled(number.As<float>(), style);
        default:
            return Styled(number.As<double>(), style);
    }
}

}  // namespace engine
