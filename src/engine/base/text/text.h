#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Text is UTF-8. Limits and indices that scripts or peers see count 16-bit units.

namespace engine {

/// For the places where "no text" differs from the empty text.
using OptionalText = std::optional<std::string>;

inline bool IsNoneOrEmpty(const OptionalText& text) {
    return !text || text->empty();
}

/// Malformed bytes become U+FFFD. A lone surrogate survives the way there and back.
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u16string_view text);
void AppendUtf8(std::string& text, char32_t code_point);
/// With U+FFFD in place of whatever is not UTF-8.
std::string ToValidUtf8(std::string_view bytes);

int Utf16Length(std::string_view text);
/// Raises IndexError when the range does not lie inside the text.
std::string Utf16Substring(std::string_view text, int start, int length);

/// Unicode white space, U+00A0 and U+3000 included.
bool IsWhiteSpace(char32_t code_point);
std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);

/// These three know the ASCII letters only.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

enum class EmptyParts { Keep, Drop };
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               EmptyParts empty = EmptyParts::Keep);
/// Splits at each of the ASCII characters in `separators`.
std::vector<std::string> SplitAtAny(std::string_view text, std::string_view separators,
                                    EmptyParts empty = EmptyParts::Keep);
std::string Join(std::span<const std::string> parts, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace engine
