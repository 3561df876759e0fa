#pragma once

#include "engine/canvas/text/text_generator.h"

namespace engine {

/// One 16-bit unit of a text, with the style in force there. Internal to the canvas.
struct StyledUnit {
    enum class Kind : std::uint8_t {
        Character,
        /// Part of a tag, or the second half of a surrogate pair.
        Hidden,
        /// The first unit of a quad tag: a square of `size` that stands on the baseline.
        Placeholder,
    };

    Kind kind = Kind::Character;
    char32_t code_point = 0;
    float size = 0;
    FontStyle style = FontStyle::Normal;
    Color32 color;
};

/// Reads <b>, <i>, <color=...>, <size=...> and <quad size=... />, if the settings ask for rich text. A tag
/// that is unknown, malformed or without its partner stays plain text.
std::vector<StyledUnit> ReadMarkup(std::string_view text, const TextSettings& settings);

}  // namespace engine
