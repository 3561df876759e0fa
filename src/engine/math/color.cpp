/*
 * Turns text into colours and back. ParseColor sends both the digits after '#' and those of a
 * matched name through ParseHex, which fills byte channels that ToColor scales to 0 to 1. ToHex
 * goes the other way through ToColor32 and writes no '#', so its result needs one in front before
 * ParseColor reads it as digits.
 */
#include "engine/math/color.h"

#include <charconv>

#include "engine/base/text/format.h"
#include "engine/base/text/text.h"

namespace engine {
namespace {

constexpr std::pair<std::string_view, std::string_view> kNamedColors[] = {
    {"aqua", "00ffff"},      {"black", "000000"},    {"blue", "0000ff"},    {"brown", "a52a2a"},
    {"cyan", "00ffff"},      {"darkblue", "0000a0"}, {"fuchsia", "ff00ff"}, {"gray", "808080"},
    {"green", "008000"},     {"grey", "808080"},     {"lime", "00ff00"},    {"magenta", "ff00ff"},
    {"lightblue", "add8e6"}, {"maroon", "800000"},   {"navy", "000080"},    {"olive", "808000"},
    {"orange", "ffa500"},    {"purple", "800080"},   {"red", "ff0000"},     {"silver", "c0c0c0"},
    {"teal", "008080"},      {"white", "ffffff"},    {"yellow", "ffff00"},
};

std::optional<Color> ParseHex(std::string_view digits) {
    // Up to four digits means one per channel, more means two. Five or seven digits fit neither
    // count and are refused, as is empty text. A single digit is doubled below: f is 15 * 17 =
    // 255.
    const std::size_t width = digits.size() > 4 ? 2 : 1;
    if (digits.size() != 3 * width && digits.size() != 4 * width) {
        return std::nullopt;
    }
    // Alpha stays 255 when only three channels are given.
    std::uint8_t channels[] = {0, 0, 0, 255};
    for (std::uint8_t* channel = channels; !digits.empty(); ++channel, digits.remove_prefix(width)) {
        const char* const end = digits.data() + width;
        // Stopping short of the end means a character that is no hex digit.
        if (std::from_chars(digits.data(), end, *channel, 16).ptr != end) {
            return std::nullopt;
        }
        *channel *= width == 1 ? 0x11 : 1;
    }
    return ToColor({channels[0], channels[1], channels[2], channels[3]});
}

}  // namespace

Color ToColor(Color32 color) {
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

std::optional<Color> ParseColor(std::string_view text) {
    if (text.starts_with('#')) {
        return ParseHex(text.substr(1));
    }
    for (const auto& [name, digits] : kNamedColors) {
        if (EqualsIgnoringCase(name, text)) {
            return ParseHex(digits);
        }
    }
    return std::nullopt;
}

std::string ToHex(Color color) {
    const Color32 bytes = ToColor32(color);
    return Format("{0:X2}{1:X2}{2:X2}{3:X2}", bytes.r, bytes.g, bytes.b, bytes.a);
}

}  // namespace engine
