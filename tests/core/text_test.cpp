/*
 * Feeds tables of inputs to the text tools and compares exact results: the markup parser, the
 * formula parser, version and string helpers, number words and time formats. The parser reports
 * through callbacks, which Trace flattens into one string so that the order of reports is checked
 * as well. Number words and most durations depend on the texts installed by UseTestLanguage, which
 * stay in place for the tests that follow. The last test sets the time zone and a simulated clock
 * before it reads the time.
 */
#include <cstdlib>

#include <gmock/gmock.h>

#include "core/text/expression_parser.h"
#include "core/text/language.h"
#include "core/text/string_tools.h"
#include "core/text/text_parser.h"
#include "core/timing/time_helper.h"
#include "core/timing/unix_helper.h"
#include "engine/base/error.h"
#include "engine/base/time.h"

namespace GameCore {
namespace {

using testing::ElementsAre;

void UseTestLanguage() {
    // The table is static because the lookup uses it after this function has returned. A key that
    // is not listed yields no text, and Language then answers with the key itself.
    static const std::map<std::string, std::string> texts = {
        {"cNum_0", "零"},   {"cNum_1", "一"},  {"cNum_2", "二"}, {"cNum_5", "五"},  {"cNum_10", "十"},
        {"cNum_100", "百"}, {"time_day", "d"}, {"xiaoshi", "h"}, {"fenzhong", "m"}, {"miao", "s"}};
    Language::SetLookup(
        [](const std::string& key) { return texts.contains(key) ? texts.at(key) : engine::OptionalText(); });
    Language::Init();
}

/// What the parser reports, with "|" after each report and the text count at the end.
std::string Trace(std::string_view markup) {
    std::string trace;
    const auto note = [&](std::string prefix) {
        // The prefix is captured by value since it is gone when the callback runs; the trace must
        // be a reference so that all callbacks write to one string.
        return [&trace, prefix](const std::string& text) { trace += prefix + text + '|'; };
    };
    const auto note_element = [&](std::span<const KeyValue> attributes) {
        for (const KeyValue& attribute : attributes) {
            // Shows an attribute without a value as "none", which tells it apart from one with an
            // empty value.
            trace += '[' + attribute.key + ':' + attribute.value.value_or("none") + ']';
        }
        trace += '|';
    };
    TextParser parser;
    // The callbacks go by position: text, element, error, line break, face.
    parser.SetupCallbacks({note(""), note_element, note("!"), [&] { trace += "NL|"; }, note("face ")});
    parser.ParseString(markup);
    return trace + std::to_string(parser.TextCount());
}

TEST(TextParser, ReportsWhatItFinds) {
    const std::pair<std::string, std::string> cases[] = {
        {"a<k=v;w>#12345", "a|[k:v][w:none]|face 123|45|3"},
        {"好😀", "好😀|3"},
        {"ab#x#１", "ab|#|x|face １|0"},
        {"\na", "|NL|a|1"},
        {"<>", "0"},
        {"好😀>", "![parser] missing token < at 3|好😀>|4"},
        {"<ab", "![parser] missing token > |ab|2"},
        {"<a<b>", "a|[b:none]|1"},
        {"<a=b=c;;d=>", "[a:b][c:none]|0"},
        {R"(<a\=b=c\;d\e>)", R"([a=b:c;d\e]|0)"},
        {"<=v>", R"(![attr] missing key of string "=v"|![parser] missing token "=v"|0)"},
        {R"(a\b\)", R"(a\b\|4)"},
        {TextParser::MakePureString(R"(<>;=\)"), R"(<>\;\=\|7)"},
    };
    // Positions and counts are in UTF-16 units: "好" takes one and the emoji two, so the stray ">"
    // is found at 3. A face takes at most three digits, which leaves "45" of "#12345" as text.
    for (const auto& [markup, expected] : cases) {
        EXPECT_EQ(Trace(markup), expected) << markup;
    }
    // Forty attributes in one element check that none is dropped when there are many.
    const std::string crowded = Trace("<" + engine::Join(std::vector<std::string>(40, "a"), ";") + ">");
    EXPECT_EQ(std::ranges::count(crowded, '['), 40);
}

TEST(ExpressionParser, Evaluates) {
    const std::pair<std::string, float> cases[] = {
        {"1+2*3", 7},         {"2^3*2", 16},       {"8/2/2", 2},        {"2*-3", -6},
        {"-3+1", -2},         {"(1+2)*3", 9},      {"max(1,5,3)", 5},   {"MIN(2,atk)*2", 4},
        {"atk*2+unset", 20},  {"5/0", 0},          {"(2^3)+1", 0},      {"max(1+2,2)", 2},
        {"2*3+12*3", 42},     {"5-2*-3", 11},      {"5000*5000", 25e6}, {"1/100000*2", 2e-5},
        {"5-2^2", 1},         {"5-(1-3)*2", 9},    {"30-atk*2", 10},    {"(1)+cos(0)+max(1)", 3},
        {"1/3*3", 0.9999999}, {"max((1+2),1)", 3}, {"10^99+1", 1},      {")(*", 0},
    };
    Common::ExpressionParser parser;
    // The value stays set for all the cases that follow. A name without a value counts as 0, so
    // "atk*2+unset" is 10 * 2 + 0 = 20.
    parser.AddValue("atk", 10);
    for (const auto& [expression, expected] : cases) {
        // The comparison is exact, so "1/3*3" has to give the float 0.9999999 and not 1. A power
        // beyond the range of float, such as 10^99, counts as 0.
        EXPECT_EQ(parser.GetResult(expression), expected) << expression;
    }
}

TEST(StringTools, ComparesVersionsPartByPart) {
    // Parts are compared as numbers, so 10 beats 9 although it sorts before it as text.
    EXPECT_TRUE(StringTools::isNeedUpdata("1.2.10", "1.2.9"));
    EXPECT_TRUE(StringTools::isNeedUpdata("0", ""));
    EXPECT_FALSE(StringTools::isNeedUpdata("1.2", "1.2.0"));
    EXPECT_FALSE(StringTools::isNeedUpdata("1.3", "1.10"));
    EXPECT_THROW(StringTools::isNeedUpdata("1.x", "1.0"), engine::FormatError);
}

TEST(StringTools, CutsAndFillsTexts) {
    // A placeholder without an argument stays in the text as it is.
    EXPECT_EQ(StringTools::Format("{0} {1} {x}", {"a"}), "a {1} {x}");
    EXPECT_EQ(StringTools::Format("{1}{1}", {0, true}), "TrueTrue");
    EXPECT_THAT(StringTools::Split("a1b22", "[0-9]+"), ElementsAre("a", "b", ""));
    EXPECT_THAT(StringTools::GetAllMatchs("a1b22", "[0-9]+"), ElementsAre("1", "22"));
    // The pattern matches an empty text at the start of "abc", and that counts as no match.
    EXPECT_EQ(StringTools::GetFirstMatch("abc", "x*"), std::nullopt);
    EXPECT_EQ(StringTools::GetExName("abc"), std::nullopt);
    EXPECT_EQ(StringTools::RemoveExName("a.b.c"), "a.b");
    EXPECT_EQ(StringTools::InsertSpace2String("好😀", 2), "好 😀 ");
    // The emoji is U+1F600, beyond 16 bits, so it comes out as the surrogate pair 0xD83D and
    // 0xDE00.
    EXPECT_THAT(StringTools::String2Unicodes("好😀"), ElementsAre(0x597D, 0xD83D, 0xDE00));
}

TEST(StringTools, ReadsNumbersInChinese) {
    // Holds only while no lookup is installed, so it has to come before the first call of
    // UseTestLanguage in the process.
    EXPECT_EQ(Language::Get("cNum_1"), "cNum_1");
    UseTestLanguage();
    const std::pair<std::string, std::string> cases[] = {
        {"5", "五"},         {"10", "十"},        {"15", "十五"},        {"20", "二十"},      {"100", "一百"},
        {"105", "一百零五"}, {"120", "一百二十"}, {"125", "一百二十五"}, {"1250", "一二五零"}};
    // Up to three digits are read with tens and hundreds: 15 drops the leading one and 105 gets a
    // zero word for its gap. Four digits are spelled out one by one.
    for (const auto& [digits, expected] : cases) {
        EXPECT_EQ(StringTools::AnalysNumber2CNS(digits), expected);
    }
    EXPECT_THROW(StringTools::AnalysNumber2CNS("1x"), engine::FormatError);
}

TEST(TimeHelpers, SpellDurations) {
    UseTestLanguage();
    struct Case {
        int time;
        std::string all_units, two_units, standard, hours, fixed_words;
    };
    // 86461 is one day, no hours, one minute and one second. Units of zero are left out, two_units
    // stops after the minute, standard puts the day count straight before the two-digit hours, and
    // GetHMS turns the day into 24 hours.
    const Case cases[] = {
        {0, "0s", "0s", "00:00:00", "00:00:00", "无"},
        {61, "1m1s", "1m1s", "00:01:01", "00:01:01", "1分1秒"},
        {3661, "1h1m1s", "1h1m", "01:01:01", "01:01:01", "1小时1分1秒"},
        {86461, "1d1m1s", "1d1m", "100:01:01", "24:01:01", "1天1分1秒"},
        {604800, "7d", "7d0s", "700:00:00", "168:00:00", "1周"},
        {-5, "-5s", "", "00:00:-05", "00:00:00", "无"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(Helpers::TimeHelper::GetTimeOnChinese(each.time), each.all_units);
        EXPECT_EQ(Helpers::TimeHelper::GetTimeOnTwoBit(each.time), each.two_units);
        EXPECT_EQ(Helpers::TimeHelper::GetTimeOnStandred(each.time), each.standard);
        EXPECT_EQ(Common::TimeHelper::GetHMS(each.time), each.hours);
        EXPECT_EQ(Common::TimeFormatTool::GetStyle1(each.time), each.fixed_words);
    }
    // Neither "wu" nor "time_second" is in the test table, so the bare keys appear in the result.
    EXPECT_EQ(Common::TimeHelper::GetStyle1(0), "wu");
    EXPECT_EQ(Common::TimeHelper::GetStyle1(86401), "1d1time_second");
}

TEST(TimeHelpers, KeepTheDeviceZoneAndTheServerZoneApart) {
    // In POSIX notation "UTC+5" lies five hours west of UTC, so the device runs at UTC-5. The C
    // library picks up the change through tzset.
    setenv("TZ", "UTC+5", 1);
    tzset();
    // The clock is in milliseconds: 90.5 seconds after 2009-12-31 16:00 UTC, which is midnight of
    // 2010-01-01 at UTC+8. The short timestamp counts from that midnight and drops the half
    // second.
    engine::Time::SetSimulatedWallClock(1262275290'500);
    EXPECT_EQ(UnixHelper::UnixShortTimestamp(), 90);
    EXPECT_EQ(FormatDateTime(UnixHelper::ShortUnixTimeToDateTime(90)), "2010-01-01 00:01:30");
    EXPECT_EQ(Common::TimeHelper::GetYTD(Helpers::TimeHelper::GetStoreLongTime(0)), "2010-01-01");
    // This counts from midnight on the device, where it is 11:01:30 on the day before, hence 11
    // hours and 90 seconds.
    EXPECT_EQ(Helpers::TimeHelper::GetNowBeijingTime(), 11 * 3600 + 90);
    EXPECT_EQ(Helpers::TimeHelper::GetNowLongTime() - Helpers::TimeHelper::GetTodayLongTime(),
              11 * 3600 + 90);
}

}  // namespace
}  // namespace GameCore
