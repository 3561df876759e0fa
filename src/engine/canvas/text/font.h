#pragma once

#include <memory>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/base/bytes.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

constexpr bool IsBold(FontStyle style) {
    return style == FontStyle::Bold || style == FontStyle::BoldItalic;
}
constexpr bool IsItalic(FontStyle style) {
    return style == FontStyle::Italic || style == FontStyle::BoldItalic;
}

/// How much wider a bold glyph is, in multiples of the font size.
inline constexpr float kBoldGrowth = 0.04f;

/// How much of each pixel a glyph covers, bottom row first.
struct GlyphBitmap {
    /// From the pen on the baseline to the bottom left corner.
    int left = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

/// A scalable typeface from a ".ttf" or ".otf" file. Metrics are in multiples of the font size.
class Font final : public Asset {
public:
    struct Glyph {
        /// The font that has the glyph, which may be the fallback.
        const Font* font = nullptr;
        unsigned index = 0;
        float advance = 0;
    };

    /// The system's font, with Latin and Chinese. It supplies the characters that other fonts lack.
    static const Shared<Font>& Default();

    /// Raises FormatError.
    explicit Font(Bytes file);
    ~Font() override;

    float Ascent() const;
    float LineHeight() const;
    /// The "missing" glyph for a character that neither this font nor the default has.
    Glyph Find(char32_t code_point) const;
    /// Bold and italic are derived from the plain outlines. Empty for a glyph that cannot be drawn.
    GlyphBitmap Rasterize(unsigned index, int pixel_size, FontStyle style) const;

private:
    struct Face;

    std::unique_ptr<Face> m_face;
};

}  // namespace engine
