/*
 * Turns typeset lines into caret places and textured quads. Typesetter first breaks and measures
 * the text; Align then places its lines in the box, and Generate fetches glyphs from the shared
 * atlas and adds four vertices per unit. Units, m_characters and the quads share one index, so a
 * unit that draws nothing still gets its vertices. Cut lines keep their places too, but count
 * neither for the vertical alignment nor for the glyph search.
 */
#include "engine/canvas/text/text_generator.h"

#include <array>

#include "engine/base/numbers.h"
#include "engine/canvas/text/glyph_atlas.h"
#include "engine/canvas/text/typesetter.h"
#include "engine/math/scalar.h"

namespace engine {
namespace {

using Unit = Typesetter::Unit;

constexpr float kSlack = 0.01f;

// Drops lines from the end while they overrun the box, but never the first. With bottoms at 16, 32
// and 48 in a box 40 high, two lines are shown.
std::size_t ShownLineCount(const Typesetter& typeset, const TextSettings& settings) {
    std::size_t count = typeset.Lines().size();
    while (settings.truncate && count > 1 &&
           typeset.Lines()[count - 1].Bottom() > settings.box.height + kSlack) {
        --count;
    }
    return count;
}

int PixelSize(const Unit& unit, float pixels_per_unit) {
    return Clamp(RoundToInt(unit.size * pixels_per_unit), 1, GlyphAtlas::kLargestPixelSize);
}

/// One entry for each unit: null where there is no glyph, or no room for it even in a renewed atlas.
std::vector<const GlyphAtlas::Entry*> FindGlyphs(std::span<const Unit> units, float pixels_per_unit) {
    GlyphAtlas& atlas = GlyphAtlas::Instance();
    std::vector<const GlyphAtlas::Entry*> entries;
    entries.reserve(units.size());
    while (entries.size() < units.size()) {
        const Unit& unit = units[entries.size()];
        entries.push_back(
            unit.glyph.font ? atlas.Find(unit.glyph, PixelSize(unit, pixels_per_unit), unit.style) : nullptr);
        // A renewed atlas makes the entries found so far out of date, so the search starts over at
        // the first unit. If it cannot be renewed, the null stays and the unit goes undrawn.
        if (unit.glyph.font && !entries.back() && atlas.Renew()) {
            entries.clear();
        }
    }
    return entries;
}

std::array<Vertex, 4> Corners(const Rect& area, Color32 color, const Rect& uv) {
    const auto corner = [&](Vector2 share) { return VertexAt(area, color, uv, share); };
    return {corner({0, 1}), corner({1, 1}), corner({1, 0}), corner({0, 0})};
}

/// On whole pixels and pixel for pixel, unless the glyph is too large for the atlas.
Rect GlyphArea(const Unit& unit, const Rect& pixels, Vector2 pen, float pixels_per_unit) {
    // The second term wins only when PixelSize was capped, and stretches the glyph back to its
    // full size. Below the cap, a size of 20 at 2 pixels per unit is fetched at 40 pixels and
    // scaled by 0.5.
    const float scale = std::max(1 / pixels_per_unit, unit.size / GlyphAtlas::kLargestPixelSize);
    // A pen at 10.3 with 2 pixels per unit rounds to pixel 21 and lands at 10.5.
    const Vector2 origin = glm::round(pen * pixels_per_unit) / pixels_per_unit;
    return Rect::FromCorners(origin + pixels.Min() * scale, origin + pixels.Max() * scale);
}

void AddUndrawn(MeshBuilder& mesh, Vector2 pen, float size) {
    for (const Vertex& corner : Corners({pen.x, pen.y, size, size}, {0, 0, 0, 0}, {})) {
        mesh.AddVertex(corner);
    }
}

}  // namespace

float TextGenerator::PreferredWidth(std::string_view text, const TextSettings& settings) {
    const Typesetter typeset(text, settings, false);
    return std::ceil(std::ranges::max(typeset.Lines(), {}, &Typesetter::Line::width).width);
}

float TextGenerator::PreferredHeight(std::string_view text, const TextSettings& settings) {
    return std::ceil(Typesetter(text, settings, settings.wrap).Lines().back().Bottom());
}

void TextGenerator::Arrange(std::string_view text, const TextSettings& settings) {
    Align(Typesetter(text, settings, settings.wrap), settings);
}

void TextGenerator::Align(const Typesetter& typeset, const TextSettings& settings) {
    const Vector2 share = LeadingShare(settings.alignment);
    // Only the shown lines are aligned as a block. With a vertical share of 0.5, a text 40 high in
    // a box of 100 starts 30 below the box's top.
    const float height = typeset.Lines()[ShownLineCount(typeset, settings) - 1].Bottom();
    const float top = settings.box.Max().y - (settings.box.height - height) * share.y;

    m_lines.clear();
    m_characters.clear();
    Vector2 line_end;
    for (const Typesetter::Line& line : typeset.Lines()) {
        const Vector2 start(settings.box.x + (settings.box.width - line.width) * share.x,
                            top - line.top - line.ascent);
        m_lines.push_back({static_cast<int>(line.first), top - line.top, line.height});
        for (const Unit& unit : std::span(typeset.Units()).subspan(line.first, line.end - line.first)) {
            m_characters.push_back({start + Vector2(unit.x, 0), unit.advance});
        }
        line_end = start + Vector2(line.width, 0);
    }
    m_characters.push_back({line_end, 0});
}

void TextGenerator::Generate(std::string_view text, const TextSettings& settings, MeshBuilder& mesh) {
    const Typesetter typeset(text, settings, settings.wrap);
    Align(typeset, settings);

    // GlyphArea divides by this, so a scale of zero or less falls back to 1.
    const float pixels_per_unit = settings.pixels_per_unit > 0 ? settings.pixels_per_unit : 1;
    const std::span<const Unit> units = typeset.Units();
    const std::size_t shown = typeset.Lines()[ShownLineCount(typeset, settings) - 1].end;
    const std::vector<const GlyphAtlas::Entry*> glyphs = FindGlyphs(units.first(shown), pixels_per_unit);
    // Read after FindGlyphs, which may have renewed the atlas: the uv coordinates belong to this
    // texture.
    m_texture = GlyphAtlas::Instance().GetTexture();

    for (std::size_t i = 0; i < units.size(); ++i) {
        const Vector2 pen = m_characters[i].pen;
        if (i < shown && glyphs[i]) {
            const Rect area = GlyphArea(units[i], glyphs[i]->area, pen, pixels_per_unit);
            mesh.AddQuad(Corners(area, units[i].color, glyphs[i]->uv));
        } else {
            AddUndrawn(mesh, pen,
                       i < shown && units[i].kind == StyledUnit::Kind::Placeholder ? units[i].size : 0);
        }
    }
}

}  // namespace engine
