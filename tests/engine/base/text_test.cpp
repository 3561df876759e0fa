/*
 * Checks formatting, UTF-8 and UTF-16 handling, splitting, number parsing and conversion,
 * enumeration names and regular expressions, much of it through tables of input and wanted result.
 * Bad input is part of the contract: malformed bytes are replaced, while malformed patterns and
 * numbers, ranges outside a text and impossible arithmetic each raise their own type of error.
 */
#include "engine/base/text/text.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/enum_names.h"
#include "engine/base/error.h"
#include "engine/base/numbers.h"
#include "engine/base/text/regex.h"

namespace engine {
namespace {

using testing::ElementsAre;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(Format, PrintsEachStyle) {
    // Halves round away from zero: 0.25 with F1 gives 0.3 and -2.5 with N0 gives -3, where
    // rounding to even would give 0.2 and -2. A negative value that rounds to nothing loses its
    // sign, so -0.04 prints as 0.0.
    const struct {
        // Width counts characters and not bytes, so 中, three bytes long, still gets two spaces to
        // reach a width of 3. In a custom pattern the digits fill the places from the right around
        // any literal text: 130 through 00:00 gives 01:30.
        const char* pattern;
        Value value;
        const char* text;
    } cases[] = {
        {"{0}", 0.1f, "0.1"},
        {"{0}", 100.0f, "100"},
        {"{0}", -0.0, "0"},
        {"{0}", 0.0001, "0.0001"},
        {"{0}", 1.5e-5, "1.5E-05"},
        {"{0}", 1e20f, "1E+20"},
        {"{0}", -kInfinity, "-Infinity"},
        {"{0}", true, "True"},
        {"<{0}>", nullptr, "<>"},
        {"{{{0}}}", 1, "{1}"},
        {"{0:F1}", "text", "text"},
        {"{0,3}|{0,-3}|", "中", "  中|中  |"},
        {"{0:F1}", 0.25, "0.3"},
        {"{0:F1}", 0.15f, "0.2"},
        {"{0:F1}", 9.96, "10.0"},
        {"{0:F1}", -0.04, "0.0"},
        {"{0:F1}", 0.006, "0.0"},
        {"{0:f0}", 0.5, "1"},
        {"{0:N0}", -2.5, "-3"},
        {"{0:N0}", 999, "999"},
        {"{0:N0}", -1234567, "-1,234,567"},
        {"{0:N0}", UINT64_MAX, "18,446,744,073,709,551,615"},
        {"{0:D3}", -7, "-007"},
        {"{0:X2}", 10, "0A"},
        {"{0:x}", -1, "ffffffff"},
        {"{0:00}", 0, "00"},
        {"{0:00}", 1200, "1200"},
        {"{0:#000}", 7, "007"},
        {"{0:0.##}", 1.5, "1.5"},
        {"{0:0.##}", 1.999, "2"},
        {"{0:#.0#}", 0.125, ".13"},
        {"{0:#,##0.00}", 1234.5, "1,234.50"},
        {"{0:0.0%}", 0.256, "25.6%"},
        {"{0:00:00}", 130, "01:30"},
        {"{0:u}", 1264982399, "2010-01-31 23:59:59Z"},
    };
    for (const auto& [pattern, value, text] : cases) {
        EXPECT_EQ(Format(pattern, value), text) << pattern;
    }
}

TEST(Format, RefusesMalformedPatterns) {
    // Every pattern is given the one value 1.5, so {1} fails for want of a second argument and
    // {0:D2} because D takes whole numbers only.
    for (const char* pattern :
         {"{", "}", "{}", "{0", "{1}", "{-1}", "{a}", "{0,9999999}", "{0{0}}", "{0:D2}"}) {
        EXPECT_THROW(Format(pattern, 1.5), FormatError) << pattern;
    }
}

TEST(Text, CountsAndCutsInSixteenBitUnits) {
    EXPECT_EQ(Utf16Length("a中😀"), 4);
    EXPECT_EQ(Utf16Substring("a中😀", 1, 3), "中😀");
    // Each half is a lone surrogate. The two survive side by side and join to one character on the
    // way through UTF-16, whereas ToValidUtf8 replaces both.
    const std::string halves = Utf16Substring("😀", 0, 1) + Utf16Substring("😀", 1, 1);
    EXPECT_EQ(ToUtf8(ToUtf16(halves)), "😀");
    EXPECT_EQ(ToValidUtf8(halves), "\uFFFD\uFFFD");
    EXPECT_THROW(Utf16Substring("abc", 1, INT32_MAX), IndexError);
    EXPECT_THROW(Utf16Substring("abc", -1, 1), IndexError);
}

TEST(Text, ReplacesMalformedBytes) {
    EXPECT_EQ(ToUtf16("\xC0\xAFz"), u"\uFFFD\uFFFDz");
    EXPECT_EQ(ToUtf16("z\xE4\xB8"), u"z\uFFFD\uFFFD");
    EXPECT_EQ(ToUtf16("\xF4\x90\x80\x80"), u"\uFFFD\uFFFD\uFFFD\uFFFD");
    // Well-formed runs between the faults, a standing replacement character among them, pass unchanged.
    EXPECT_EQ(ToValidUtf8("ok \uFFFD中😀"), "ok \uFFFD中😀");
    // ED A0 80 spells a surrogate and becomes one replacement for its three bytes, while the
    // overlong C0 AF and the cut-off E4 B8 are replaced byte by byte.
    EXPECT_EQ(ToValidUtf8("a\xC0\xAFz\xED\xA0\x80中\xE4\xB8"), "a\uFFFD\uFFFDz\uFFFD中\uFFFD\uFFFD");
}

TEST(Text, TrimsSplitsAndReplaces) {
    EXPECT_EQ(Trim("\u3000\t a b\u00A0\r\n"), "a b");
    // A bare A0 byte is not the no-break space, which is C2 A0 in UTF-8, so trimming must leave it
    // and the space before it.
    EXPECT_EQ(Trim("a \xA0"), "a \xA0");
    EXPECT_THAT(Split("::a::", "::"), ElementsAre("", "a", ""));
    EXPECT_THAT(Split("ab", ""), ElementsAre("ab"));
    EXPECT_THAT(SplitAtAny("a,;b;", ",;", EmptyParts::Drop), ElementsAre("a", "b"));
    EXPECT_EQ(Join(Split(",a,", ","), "-"), "-a-");
    // Text that was put in is not searched again, or this replacement would never end.
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
}

TEST(Numbers, ParseTakesWholeTextsThatFit) {
    EXPECT_EQ(Parse<int>(" +12\n"), 12);
    EXPECT_EQ(Parse<std::uint64_t>("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(Parse<float>("-1.5E+2"), -150);
    for (const char* text : {"", "+", "+-1", "1.0", "1 2", "0x10", "2147483648"}) {
        EXPECT_FALSE(TryParse<int>(text)) << text;
    }
    EXPECT_FALSE(TryParse<std::uint8_t>("-1"));
    EXPECT_THROW(Parse<float>("inf"), FormatError);
    EXPECT_THROW(Parse<float>("1e99"), FormatError);
}

TEST(Numbers, ConversionsAreDefinedEverywhere) {
    // Halves go to the even neighbour here, unlike in Format.
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(-3.5), -4);
    EXPECT_EQ(FloorToInt(-kInfinity), INT32_MIN);
    EXPECT_EQ(CeilToInt(std::nan("")), 0);
    EXPECT_EQ(TruncateWrapping(-1.9), UINT64_MAX);
    // Doubles just above 2^64 are 4096 apart, so the sum is exact, and taking it modulo 2^64
    // leaves 4096.
    EXPECT_EQ(TruncateWrapping(0x1p64 + 4096), 4096U);
    EXPECT_THROW(RoundChecked(2147483647.5), ArithmeticError);
    EXPECT_THROW(Divide(INT32_MIN, -1), ArithmeticError);
    EXPECT_THROW(Remainder(1, 0), ArithmeticError);
}

TEST(Numbers, FloorsAsTheLibraryDoesAndSaturatesAtBothEnds) {
    std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 1.0, -1.0, 2.999, -2.001, 1e-300, -1e-300};
    // Where the int range ends, and past it.
    values.insert(values.end(), {2147483646.5, 2147483647.0, 2147483647.5, 2147483648.0, 1e300, kInfinity});
    values.insert(values.end(),
                  {-2147483647.5, -2147483648.0, -2147483648.5, -2147483649.0, -1e300, -kInfinity});
    values.push_back(std::nan(""));
    // Each side of every whole number in a span around 0, as a float and a double just off it.
    for (int whole = -70; whole <= 70; ++whole) {
        // The neighbours of a float lie further off than those of a double, so each whole number
        // is tried at two distances on both sides.
        for (const double direction : {-kInfinity, kInfinity}) {
            values.push_back(std::nextafter(static_cast<double>(whole), direction));
            values.push_back(std::nextafter(static_cast<float>(whole), static_cast<float>(direction)));
        }
    }
    for (const double value : values) {
        EXPECT_EQ(FloorToInt(value), Truncate(std::floor(value))) << value;
    }
    static_assert(FloorToInt(-0.25) == -1);
}

template <class, class>
struct Outer {
    enum class Inner : std::uint8_t { Zero, Last = 254 };
};
enum class Sparse { Unset = -1, e2 = 2, _Far = 200 };

TEST(EnumNames, ComeFromTheEnumeration) {
    EXPECT_EQ(Enumerators<Sparse>().size(), 3U);
    EXPECT_EQ(EnumName(Sparse::Unset), "Unset");
    EXPECT_EQ(EnumName(Sparse{7}), "7");
    EXPECT_EQ(ParseEnum<Sparse>("_Far"), Sparse::_Far);
    EXPECT_EQ(EnumName(Outer<int, bool>::Inner::Last), "Last");
}

TEST(Regex, FindsGroupsInUnicodeText) {
    const auto match = Regex(R"((?<=/)(\w+)(!)?(\d))").Find("\xFF/中文1");
    ASSERT_TRUE(match);
    // The match starts behind the bad byte and the slash: the lookbehind requires the slash
    // without making it part of the match.
    EXPECT_EQ(match->position, 2U);
    EXPECT_THAT(match->groups, ElementsAre("中文1", "中文", "", "1"));
    EXPECT_FALSE(Regex("").Find("a", 2));
    EXPECT_THROW(Regex("("), FormatError);
}

TEST(Regex, StepsOverEmptyMatches) {
    // Four matches are replaced: the empty one at the start, the run of x, the empty one after it
    // and the empty one at the end. The replacement goes in as plain text, so $0 is not expanded.
    EXPECT_EQ(Regex("x*").Replace("中xx文", "$0"), "$0中$0$0文$0");
    EXPECT_LE(Regex("x*")
                  .FindAll("a\xFF\xFF"
                           "b\xE4")
                  .size(),
              6U);
}

TEST(Regex, SurvivesLongAndHostileInput) {
    EXPECT_TRUE(Regex("^(a|b)*$").Matches(std::string(50000, 'a')));
    // Nested repeats can take exponential time on a text that fails at its last character, so the
    // search has to give up with an error instead of hanging.
    EXPECT_THROW(Regex("^(a+)+$").Matches(std::string(60, 'a') + "b"), Error);
}

}  // namespace
}  // namespace engine
