#pragma once

#include "engine/canvas/text/markup.h"

namespace engine {

/// Breaks a text into lines and measures them, in units that no screen scale affects. Internal to the canvas.
class Typesetter {
public:
    struct Unit : StyledUnit {
        /// Without a font for whatever draws nothing.
        Font::Glyph glyph;
        /// From the start of the line.
        float x = 0;
        float advance = 0;
    };

    struct Line {
        /// The units from `first` up to but not including `end`.
        std::size_t first = 0;
        std::size_t end = 0;
        /// Without the spaces at which it wrapped.
        float width = 0;
        /// Downwards from the top of the first line.
        float top = 0;
        float ascent = 0;
        float height = 0;

        float Bottom() const { return top + height; }
    };

    Typesetter(std::string_view text, const TextSettings& settings, bool wrap);

    const std::vector<Unit>& Units() const { return m_units; }
    /// There is always at least one.
    const std::vector<Line>& Lines() const { return m_lines; }

private:
    Unit Shape(const StyledUnit& styled) const;
    Line FillLine(std::size_t first, float max_width);
    float WidthWithoutTrailingSpaces(std::size_t first, std::size_t end) const;
    void AddLine(Line line, const TextSettings& settings);

    const Font& m_font;
    std::vector<Unit> m_units;
    std::vector<Line> m_lines;
};

}  // namespace engine
