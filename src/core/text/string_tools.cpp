/*
 * Text helpers, many of them built on engine::Regex, for matching, splitting, versions, file names
 * and the reading of numbers. They keep nothing between calls but compiled patterns in static
 * locals. AnalysNumber2CNS also depends on Language, and gives bare keys until Language::Init has
 * run.
 */
#include "core/text/string_tools.h"

#include <algorithm>

#include "core/text/language.h"
#include "engine/base/error.h"
#include "engine/base/numbers.h"
#include "engine/base/text/regex.h"

namespace GameCore {
namespace {

constexpr int kTen = 10;
constexpr int kHundred = 100;

/// The words of a reading, as the numbers that they stand for.
using NumberWords = std::vector<int>;

// Leaves out a leading one: 15 gives 10, 5, while 25 gives 2, 10, 5 and 20 gives 2, 10.
NumberWords ReadTens(int tens, int units) {
    NumberWords words;
    if (tens != 1) {
        words.push_back(tens == 0 && units == 0 ? kTen : tens);
    }
    words.push_back(kTen);
    if (units != 0) {
        words.push_back(units);
    }
    return words;
}

// Keeps a one in the tens, unlike ReadTens: 115 gives 1, 100, 1, 10, 5. A zero between two digits
// is read once, so 305 gives 3, 100, 0, 5, and zeros at the end are silent, so 300 gives 3, 100.
NumberWords ReadHundreds(int hundreds, int tens, int units) {
    if (tens == 0 && units == 0) {
        return hundreds == 0 ? NumberWords{kHundred} : NumberWords{hundreds, kHundred};
    }
    if (tens == 0) {
        return {hundreds, kHundred, 0, units};
    }
    if (units == 0) {
        return {hundreds == 0 ? kTen : hundreds, kHundred, tens, kTen};
    }
    return {hundreds, kHundred, tens, kTen, units};
}

}  // namespace

engine::OptionalText StringTools::GetFirstMatch(std::string_view text, std::string_view pattern) {
    return GetFirstMatch(text, engine::Regex(pattern));
}

engine::OptionalText StringTools::GetFirstMatch(std::string_view text, const engine::Regex& pattern) {
    const std::optional<engine::RegexMatch> match = pattern.Find(text);
    // A pattern such as "[0-9]*" can match without taking a character, which counts as no match.
    if (!match || match->Text().empty()) {
        return std::nullopt;
    }
    return std::string(match->Text());
}

StringTools::Texts StringTools::GetAllMatchs(std::string_view text, std::string_view pattern) {
    Texts texts;
    for (const engine::RegexMatch& match : engine::Regex(pattern).FindAll(text)) {
        texts.emplace_back(match.Text());
    }
    return texts;
}

StringTools::Texts StringTools::Split(std::string_view text, std::string_view pattern) {
    Texts parts;
    std::size_t start = 0;
    for (const engine::RegexMatch& match : engine::Regex(pattern).FindAll(text)) {
        parts.emplace_back(text.substr(start, match.position - start));
        start = match.position + match.Text().size();
    }
    // Added even when it is empty, so the result has at least one part: "a,,b" split at "," gives
    // "a", "" and "b", and "a," gives "a" and "".
    parts.emplace_back(text.substr(start));
    return parts;
}

std::string StringTools::Replace(std::string_view text, std::string_view pattern,
                                 std::string_view replacement) {
    return engine::Regex(pattern).Replace(text, replacement);
}

std::string StringTools::RemoveReturn(std::string_view text) {
    std::string result(text);
    std::erase_if(result, [](char c) { return c == '\r' || c == '\n'; });
    return result;
}

std::string StringTools::Format(std::string_view text, const engine::Values& args) {
    static const engine::Regex placeholder(R"(\{[0-9]+\})");
    // A number without an argument stays as it is: "{0} {1}" with one argument keeps its "{1}".
    const std::size_t count = std::min(placeholder.FindAll(text).size(), args.size());
    std::string result(text);
    for (std::size_t i = 0; i < count; ++i) {
        result = engine::ReplaceAll(result, '{' + std::to_string(i) + '}', args[i].ToString());
    }
    return result;
}

bool StringTools::isNeedUpdata(std::string_view remote_version, std::string_view local_version) {
    if (local_version.empty()) {
        return true;
    }
    const Texts remote = engine::Split(remote_version, ".");
    const Texts local = engine::Split(local_version, ".");
    // The first part that differs decides. Parts compare as numbers, so 1.10 is newer than 1.9,
    // and a missing part is 0, so 1.2 equals 1.2.0.
    for (int i = 0; i < std::max(std::ssize(remote), std::ssize(local)); ++i) {
        if (const auto order = GetValue(remote, i) <=> GetValue(local, i); order != 0) {
            return order > 0;
        }
    }
    return false;
}

int StringTools::GetValue(const Texts& parts, int index) {
    return index < std::ssize(parts) ? engine::Parse<int>(engine::At(parts, index)) : 0;
}

bool StringTools::IsNumber(std::string_view text) {
    // Needs a digit before the dot but none after it: "-5" and "5." pass, while ".5", "+5" and
    // "1e5" do not. ExpressionParser relies on this to tell numbers from names.
    static const engine::Regex number(R"(^-?[0-9]+(\.[0-9]*)?$)");
    return number.Matches(text);
}

engine::OptionalText StringTools::GetExName(std::string_view name) {
    // The dot is only looked at and not taken: "a.tar.gz" gives "gz", and a name that ends in a
    // dot gives none.
    static const engine::Regex extension(R"((?<=\.)[^.]+$)");
    return GetFirstMatch(name, extension);
}

std::string StringTools::RemoveExName(std::string_view name) {
    // Takes as much as it can, up to the last dot: "a.tar.gz" gives "a.tar". With nothing before
    // its only dot, ".gz" does not match and stays whole.
    static const engine::Regex stem(R"(.+(?=\.))");
    return GetFirstMatch(name, stem).value_or(std::string(name));
}

int StringTools::String2Unicode(std::string_view text) {
    // A UTF-16 unit and not always a whole character: beyond U+FFFF it is the first half of a
    // surrogate pair, so U+1F600 gives 55357.
    return text.empty() ? 0 : engine::ToUtf16(text).front();
}

std::vector<int> StringTools::String2Unicodes(std::string_view text) {
    // A character beyond U+FFFF takes two entries here, so the count can exceed that of the
    // characters.
    const std::u16string units = engine::ToUtf16(text);
    return {units.begin(), units.end()};
}

std::string StringTools::InsertSpace2String(std::string_view text, int width) {
    // The flag lets the dot match line breaks as well.
    static const engine::Regex character("(?s).");
    // The width includes the character itself, so 3 adds two spaces after each one, the last
    // included. The lower bound keeps the count from going negative.
    const std::string spaces(std::max(width, 1) - 1, ' ');
    return character.Replace(
        text, [&](const engine::RegexMatch& match) { return std::string(match.Text()) + spaces; });
}

std::string StringTools::AnalysNumber2CNS(std::string_view digits) {
    NumberWords words;
    for (const char& digit : digits) {
        words.push_back(engine::Parse<int>({&digit, 1}));
    }
    // Only two or three digits get words for their places. Other lengths are read digit by digit,
    // so "2024" asks for cNum_2, cNum_0, cNum_2 and cNum_4.
    if (words.size() == 2) {
        words = ReadTens(words[0], words[1]);
    } else if (words.size() == 3) {
        words = ReadHundreds(words[0], words[1], words[2]);
    }

    std::string reading;
    for (const int word : words) {
        reading += Language::Get("cNum_" + std::to_string(word));
    }
    return reading;
}

}  // namespace GameCore
