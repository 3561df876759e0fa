/*
 * Converts between UTF-8 and UTF-16, mends malformed UTF-8, and trims, splits, joins and replaces
 * text. Decoding goes through TakeCodePoint, which shortens the view it is given by at least one
 * byte, so the loops built on it come to an end. Encoding to UTF-8 goes through AppendUtf8. The
 * Utf16 functions count 16-bit units, while the splitting and replacing work on bytes. Case
 * changes touch ASCII letters alone.
 */
#include "engine/base/text/text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/base/error.h"

// The decoder is our own because halves of surrogate pairs, which cuts by 16-bit index leave behind,
// must pass through it, and strict decoders refuse them.

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kFirstHighSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kLastSurrogate = 0xDFFF;
// From here on a code point takes two units in UTF-16 and four bytes in UTF-8.
constexpr char32_t kFirstPaired = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;

bool IsSurrogate(char32_t unit) {
    return unit >= kFirstHighSurrogate && unit <= kLastSurrogate;
}

bool IsSurrogatePair(char32_t high, char32_t low) {
    // The order counts: a low half followed by a high half is no pair.
    return IsSurrogate(high) && high < kFirstLowSurrogate && IsSurrogate(low) && low >= kFirstLowSurrogate;
}

bool IsContinuation(char byte) {
    return (byte & 0xC0) == 0x80;
}

/// Takes the first code point off a text that is not empty; a malformed sequence costs one byte.
char32_t TakeCodePoint(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    // Just the lead byte is taken here. The bytes after it are removed at the very end, so each
    // early return below costs one byte.
    text.remove_prefix(1);
    if (lead < 0x80) {
        return lead;
    }
    const std::size_t following = 1 + (lead >= 0xE0) + (lead >= 0xF0);
    // Refuses a stray continuation byte, a lead byte that UTF-8 does not have, and a sequence cut
    // off by the end of the text.
    if (lead < 0xC0 || lead >= 0xF8 || text.size() < following) {
        return kReplacement;
    }
    // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for one, two or three
    // following bytes. E2 82 AC starts with 2, grows to 0x82 and ends as 0x20AC.
    char32_t code_point = lead & (0x3F >> following);
    for (const char byte : text.substr(0, following)) {
        if (!IsContinuation(byte)) {
            return kReplacement;
        }
        code_point = (code_point << 6) | (byte & 0x3F);
    }
    // Refuses a code point written in more bytes than it needs, such as C0 80 for zero. Surrogates
    // are let through on purpose of the round trip with ToUtf8.
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, kFirstPaired};
    if (code_point < kSmallest[following] || code_point > kLastCodePoint) {
        return kReplacement;
    }
    text.remove_prefix(following);
    return code_point;
}

/// How many bytes at the front need no mending: neither a malformed sequence nor a surrogate.
std::size_t WellFormedLength(std::string_view bytes) {
    std::string_view rest = bytes;
    while (!rest.empty()) {
        // Plain ASCII goes eight bytes at a time.
        if (std::uint64_t word = 0; rest.size() >= sizeof word) {
            constexpr std::uint64_t kHighBits = 0x8080808080808080;
            // Copied because the bytes may not be aligned for a 64-bit read. Byte order does not
            // matter, as the mask is the same for every byte.
            std::memcpy(&word, rest.data(), sizeof word);
            if ((word & kHighBits) == 0) {
                rest.remove_prefix(sizeof word);
                continue;
            }
        }
        if (static_cast<unsigned char>(rest.front()) < 0x80) {
            rest.remove_prefix(1);
            continue;
        }
        // Decodes on a copy, so that a sequence in need of mending is still in `rest` when the
        // loop stops.
        std::string_view after = rest;
        const char32_t code_point = TakeCodePoint(after);
        // A malformed sequence costs one byte; a replacement character that stands in the text costs three.
        const bool is_malformed = code_point == kReplacement && rest.size() - after.size() == 1;
        if (is_malformed || IsSurrogate(code_point)) {
            break;
        }
        rest = after;
    }
    return bytes.size() - rest.size();
}

char LowerLetter(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

char UpperLetter(char letter) {
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

template <class FindSeparator>
std::vector<std::string> SplitWith(std::string_view text, FindSeparator find, std::size_t separator_size,
                                   EmptyParts empty) {
    std::vector<std::string> parts;
    while (true) {
        // An empty separator would be found at once without moving on, so the whole text becomes
        // the one part.
        const std::size_t end = separator_size == 0 ? text.npos : find(text);
        const std::string_view part = text.substr(0, end);
        // With Keep, "a,,b" gives "a", "" and "b", "a," ends with an empty part, and empty text
        // gives one empty part.
        if (!part.empty() || empty == EmptyParts::Keep) {
            parts.emplace_back(part);
        }
        if (end == text.npos) {
            return parts;
        }
        text.remove_prefix(end + separator_size);
    }
}

}  // namespace

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    // Enough for any input: no sequence gives more units than it has bytes.
    units.reserve(text.size());
    while (!text.empty()) {
        const char32_t code_point = TakeCodePoint(text);
        if (code_point < kFirstPaired) {
            units += static_cast<char16_t>(code_point);
        } else {
            // U+1F600 less 0x10000 is 0xF600; its upper bits give D83D and its low ten bits DE00.
            // The low half needs no subtraction, since 0x10000 has no bits among the low ten.
            units += static_cast<char16_t>(kFirstHighSurrogate + ((code_point - kFirstPaired) >> 10));
            units += static_cast<char16_t>(kFirstLowSurrogate + (code_point & 0x3FF));
        }
    }
    return units;
}

std::string ToUtf8(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        char32_t code_point = text[at];
        if (at + 1 < text.size() && IsSurrogatePair(code_point, text[at + 1])) {
            // The increment also skips the low half, which is used up here. A half without its
            // partner is encoded alone in three bytes, which TakeCodePoint reads back as the same
            // half.
            code_point = kFirstPaired + ((code_point & 0x3FF) << 10) + (text[++at] & 0x3FF);
        }
        AppendUtf8(bytes, code_point);
    }
    return bytes;
}

void AppendUtf8(std::string& text, char32_t code_point) {
    if (code_point > kLastCodePoint) {
        code_point = kReplacement;
    }
    constexpr unsigned kLeads[] = {0x00, 0xC0, 0xE0, 0xF0};
    // The number of bytes after the lead, which also picks the lead's marker bits. U+00E9 has one:
    // C0 with 3 gives C3, then 80 with 0x29 gives A9.
    int following = (code_point >= 0x80) + (code_point >= 0x800) + (code_point >= kFirstPaired);
    text += static_cast<char>(kLeads[following] | (code_point >> (6 * following)));
    while (following-- > 0) {
        text += static_cast<char>(0x80 | ((code_point >> (6 * following)) & 0x3F));
    }
}

std::string ToValidUtf8(std::string_view bytes) {
    // Well-formed text, which is nearly all, is copied as it stands.
    std::size_t well_formed = WellFormedLength(bytes);
    if (well_formed == bytes.size()) {
        return std::string(bytes);
    }
    std::string text;
    text.reserve(bytes.size());
    // Each round copies a well-formed stretch and then mends one spot. A malformed sequence gives
    // a replacement character for each byte taken, a surrogate one for its three bytes.
    while (!bytes.empty()) {
        text.append(bytes.substr(0, well_formed));
        bytes.remove_prefix(well_formed);
        if (!bytes.empty()) {
            const char32_t code_point = TakeCodePoint(bytes);
            AppendUtf8(text, IsSurrogate(code_point) ? kReplacement : code_point);
            well_formed = WellFormedLength(bytes);
        }
    }
    return text;
}

int Utf16Length(std::string_view text) {
    int length = 0;
    while (!text.empty()) {
        length += TakeCodePoint(text) < kFirstPaired ? 1 : 2;
    }
    return length;
}

std::string Utf16Substring(std::string_view text, int start, int length) {
    const std::u16string units = ToUtf16(text);
    // Subtracting `start` from the size, not adding it to `length`, keeps large arguments from
    // overflowing an int. A start at the very end with length 0 is valid.
    if (start < 0 || length < 0 || length > std::ssize(units) - start) {
        throw IndexError("{0} characters from index {1} do not lie in a text of {2}", length, start,
                         units.size());
    }
    // A cut through a surrogate pair leaves a lone half, which ToUtf8 keeps.
    return ToUtf8(std::u16string_view(units).substr(start, length));
}

bool IsWhiteSpace(char32_t code_point) {
    constexpr std::u32string_view kOthers = U" \x85\u00A0\u1680\u2028\u2029\u202F\u205F\u3000";
    return (code_point >= '\t' && code_point <= '\r') || (code_point >= 0x2000 && code_point <= 0x200A) ||
           kOthers.find(code_point) != kOthers.npos;
}

std::string_view Trim(std::string_view text) {
    return TrimEnd(TrimStart(text));
}

std::string_view TrimStart(std::string_view text) {
    std::string_view rest = text;
    // `rest` runs one code point ahead, and `text` follows once that code point has proved to be
    // white space.
    while (!rest.empty() && IsWhiteSpace(TakeCodePoint(rest))) {
        text = rest;
    }
    return text;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty()) {
        std::size_t start = text.size() - 1;
        // Steps back over continuation bytes to where the last code point should begin.
        while (start > 0 && IsContinuation(text[start])) {
            --start;
        }
        std::string_view last = text.substr(start);
        // The decoded code point must reach the end of the text. For a space followed by a stray
        // 0x80, decoding the space leaves a byte over, so nothing is trimmed.
        if (!IsWhiteSpace(TakeCodePoint(last)) || !last.empty()) {
            break;
        }
        text = text.substr(0, start);
    }
    return text;
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    // Works byte by byte: the bytes of longer UTF-8 sequences lie outside A to Z and stay as they
    // are, and so does the length.
    std::ranges::transform(lower, lower.begin(), LowerLetter);
    return lower;
}

std::string ToUpper(std::string_view text) {
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(), UpperLetter);
    return upper;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, LowerLetter, LowerLetter);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyParts empty) {
    const auto find = [separator](std::string_view rest) { return rest.find(separator); };
    return SplitWith(text, find, separator.size(), empty);
}

std::vector<std::string> SplitAtAny(std::string_view text, std::string_view separators, EmptyParts empty) {
    const auto find = [separators](std::string_view rest) { return rest.find_first_of(separators); };
    // Each separator is a single byte, hence the size 1.
    return SplitWith(text, find, 1, empty);
}

std::string Join(std::span<const std::string> parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts) {
        // Recognizes the first part by its address, so an empty first part is still followed by a
        // separator.
        if (&part != parts.data()) {
            text += separator;
        }
        text += part;
    }
    return text;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would be found at position 0 again and again, so it ends the loop at once.
    // Inserted text is not searched again: replacing "aa" by "a" in "aaa" gives "aa".
    for (auto at = text.find(from); !from.empty() && at != text.npos; at = text.find(from)) {
        result += text.substr(0, at);
        result += to;
        text.remove_prefix(at + from.size());
    }
    result += text;
    return result;
}

}  // namespace engine
