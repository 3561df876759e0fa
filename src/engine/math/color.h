#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Channels from 0 to 1, not premultiplied.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    friend bool operator==(const Color&, const Color&) = default;
    friend Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
};

/// Channels from 0 to 255.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    friend bool operator==(const Color32&, const Color32&) = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

Color ToColor(Color32 color);
/// Clamps and rounds.
Color32 ToColor32(Color color);
/// `t` is clamped to [0, 1].
Color Lerp(Color from, Color to, float t);

/// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a common name such as "red".
std::optional<Color> ParseColor(std::string_view text);
/// "RRGGBBAA".
std::string ToHex(Color color);

}  // namespace engine
