#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/scalar.h"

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
/// Clamps and rounds. Inline, as Lerp below: particles and canvases turn a colour for every quad they write.
inline Color32 ToColor32(Color color) {
    // Toward zero and saturating, as engine::Truncate, whose header is too heavy for this one: not-a-number
    // fails both tests and gives 0.
    const auto to_byte = [](float channel) -> std::uint8_t {
        const float rounded = channel * 255 + 0.5f;
        return rounded >= 255 ? 255 : rounded > 0 ? static_cast<std::uint8_t>(rounded) : 0;
    };
    return {to_byte(color.r), to_byte(color.g), to_byte(color.b), to_byte(color.a)};
}
/// `t` is clamped to [0, 1].
inline Color Lerp(Color from, Color to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

/// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a common name such as "red".
std::optional<Color> ParseColor(std::string_view text);
/// "RRGGBBAA".
std::string ToHex(Color color);

}  // namespace engine
