#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/text/text.h"
#include "engine/base/value.h"

namespace engine {
class Regex;
}

namespace GameCore {

/// Small operations on text. A malformed pattern, or a number that is none, raises FormatError.
class StringTools {
public:
    using Texts = std::vector<std::string>;

    /// None when nothing matches, and when the match is empty.
    static engine::OptionalText GetFirstMatch(std::string_view text, std::string_view pattern);
    static engine::OptionalText GetFirstMatch(std::string_view text, const engine::Regex& pattern);
    static Texts GetAllMatchs(std::string_view text, std::string_view pattern);
    static Texts Split(std::string_view text, std::string_view pattern);
    static std::string Replace(std::string_view text, std::string_view pattern, std::string_view replacement);
    static std::string RemoveReturn(std::string_view text);

    /// Fills "{0}", "{1}" and so on, for as many numbers as the text has placeholders. Unlike engine::Format
    /// it leaves whatever it cannot fill.
    static std::string Format(std::string_view text, const engine::Values& args);

    /// Whether the first dotted version is newer. Any is newer than an empty one.
    static bool isNeedUpdata(std::string_view remote_version, std::string_view local_version);
    /// The part as a number; 0 past the end.
    static int GetValue(const Texts& parts, int index);
    /// Digits, with an optional "-" in front and an optional fraction.
    static bool IsNumber(std::string_view text);

    /// What follows the last dot.
    static engine::OptionalText GetExName(std::string_view name);
    /// What comes before the last dot; the whole name when that is nothing.
    static std::string RemoveExName(std::string_view name);

    /// The first 16-bit unit; 0 for the empty text.
    static int String2Unicode(std::string_view text);
    static std::vector<int> String2Unicodes(std::string_view text);
    /// Pads every character, the last too, with spaces to `width`.
    static std::string InsertSpace2String(std::string_view text, int width);

    /// The Chinese reading of a number of up to three digits. A longer one is read digit by digit.
    static std::string AnalysNumber2CNS(std::string_view digits);
};

}  // namespace GameCore
