/*
 * Shapes each unit of the marked-up text into a glyph and an advance, then fills lines until all
 * units are placed. Each line starts where the last one ended, so together they cover every unit
 * once, hidden ones included. FillLine sets the units' x and picks the break, and AddLine stacks
 * the line below the earlier ones.
 */
#include "engine/canvas/text/typesetter.h"

#include "engine/base/text/text.h"
#include "engine/math/scalar.h"

namespace engine {
namespace {

using Kind = StyledUnit::Kind;

constexpr char32_t kNoBreakSpace = 0xA0;
constexpr char32_t kIdeographicSpace = 0x3000;
constexpr float kSpacesPerTab = 4;
/// So that rounding does not wrap a text in a box of exactly its width.
constexpr float kSlack = 0.01f;

constexpr std::u32string_view kNeverFirst = U",.;:!?)]}%，。、；：！？）】》〉」』”’…％";
constexpr std::u32string_view kNeverLast = U"([{（【《〈「『“‘";

bool IsInvisible(char32_t code_point) {
    const bool is_control = code_point < U' ' || (code_point >= 0x7F && code_point < kNoBreakSpace);
    const bool has_no_width = (code_point >= 0x200B && code_point <= 0x200F) ||
                              (code_point >= 0xFE00 && code_point <= 0xFE0F) || code_point == 0xFEFF;
    return is_control || has_no_width;
}

/// Chinese, Japanese and Korean characters, full-width forms, emoji and inline pictures.
bool StandsAlone(const StyledUnit& unit) {
    const char32_t code = unit.code_point;
    return unit.kind == Kind::Placeholder || (code >= 0x2E80 && code <= 0xD7AF) ||
           (code >= 0xF900 && code <= 0xFAFF) || (code >= 0xFF00 && code <= 0xFFEF) || code >= 0x1F000;
}

bool IsBreakingSpace(const StyledUnit& unit) {
    return IsWhiteSpace(unit.code_point) && unit.code_point != kNoBreakSpace;
}

// A breaking space allows a break after it, even before punctuation. Otherwise the characters that
// forbid a break are checked first, and only then may one that stands alone be parted from its
// neighbour. Two Latin letters never are.
bool MayBreakBetween(const StyledUnit& before, const StyledUnit& after) {
    if (IsBreakingSpace(before)) {
        return true;
    }
    if (before.code_point == kNoBreakSpace || after.code_point == kNoBreakSpace ||
        kNeverLast.find(before.code_point) != kNeverLast.npos ||
        kNeverFirst.find(after.code_point) != kNeverFirst.npos) {
        return false;
    }
    return StandsAlone(before) || StandsAlone(after);
}

}  // namespace

Typesetter::Typesetter(std::string_view text, const TextSettings& settings, bool wrap)
    : m_font(settings.font ? *settings.font : *Font::Default()) {
    const std::vector<StyledUnit> styled = ReadMarkup(text, settings);
    m_units.reserve(styled.size());
    for (const StyledUnit& unit : styled) {
        m_units.push_back(Shape(unit));
    }

    const float max_width = wrap ? settings.box.width + kSlack : std::numeric_limits<float>::infinity();
    AddLine(FillLine(0, max_width), settings);
    while (m_lines.back().end < m_units.size()) {
        AddLine(FillLine(m_lines.back().end, max_width), settings);
    }
    // FillLine counts a newline as the end of its own line, so a text that ends in one needs this
    // empty line after it.
    if (!m_units.empty() && m_units.back().code_point == U'\n') {
        AddLine({.first = m_units.size(), .end = m_units.size()}, settings);
    }
}

Typesetter::Unit Typesetter::Shape(const StyledUnit& styled) const {
    Unit unit{styled, {}};
    const char32_t code = styled.code_point;
    if (styled.kind == Kind::Placeholder || code == kIdeographicSpace) {
        unit.advance = styled.size;
    } else if (styled.kind == Kind::Hidden || IsInvisible(code) || styled.size <= 0) {
        unit.advance = 0;
    } else if (IsWhiteSpace(code)) {
        unit.advance = m_font.Find(U' ').advance * styled.size;
    } else {
        unit.glyph = m_font.Find(code);
        unit.advance = (unit.glyph.advance + (IsBold(styled.style) ? kBoldGrowth : 0)) * styled.size;
    }
    return unit;
}

Typesetter::Line Typesetter::FillLine(std::size_t first, float max_width) {
    float x = 0;
    const Unit* previous = nullptr;
    std::optional<std::size_t> last_break;
    for (std::size_t i = first; i < m_units.size(); ++i) {
        Unit& unit = m_units[i];
        unit.x = x;
        if (unit.code_point == U'\n') {
            return {.first = first, .end = i + 1, .width = x};
        }
        if (unit.code_point == U'\t') {
            // Shape cannot know a tab's advance, as it depends on x. With stops every 16 units, a
            // tab at 10 advances 6 and one at 16 advances 16. The minimum of 1 keeps the divisor
            // of fmod above zero.
            const float stop = std::max(m_font.Find(U' ').advance * unit.size * kSpacesPerTab, 1.0f);
            unit.advance = stop - std::fmod(x, stop);
        }
        // Tags and other units without width are passed over, so that the break rules compare the
        // visible neighbours on either side.
        if (unit.advance <= 0) {
            continue;
        }

        // Spaces hang over the edge, and the first character stays however narrow the box is.
        if (previous && !IsBreakingSpace(unit)) {
            // Noted before the width test, so that the overflowing unit may itself start the next
            // line. With advances of 10 and a width of 35, "ab cd" breaks before the c and
            // measures 20.
            if (MayBreakBetween(*previous, unit)) {
                last_break = i;
            }
            if (x + unit.advance > max_width) {
                // A word too long for the line offers no break and is split at i. As previous is
                // set, i lies beyond first, so the line is never empty.
                const std::size_t end = last_break.value_or(i);
                return {.first = first, .end = end, .width = WidthWithoutTrailingSpaces(first, end)};
            }
        }
        x += unit.advance;
        previous = &unit;
    }
    return {.first = first, .end = m_units.size(), .width = x};
}

float Typesetter::WidthWithoutTrailingSpaces(std::size_t first, std::size_t end) const {
    while (end > first && (m_units[end - 1].advance <= 0 || IsBreakingSpace(m_units[end - 1]))) {
        --end;
    }
    // The first unit left out starts where the kept ones end.
    return m_units[end].x;
}

void Typesetter::AddLine(Line line, const TextSettings& settings) {
    float font_size = 0;
    float picture_size = 0;
    for (const Unit& unit : std::span(m_units).subspan(line.first, line.end - line.first)) {
        float& largest = unit.kind == Kind::Placeholder ? picture_size : font_size;
        largest = std::max(largest, unit.size);
    }
    // A line without text, such as that of an empty string, takes its height from the settings.
    if (font_size == 0) {
        font_size = Clamp(settings.size, 0.0f, kMaxFontSize);
    }
    // Pictures raise the ascent but not the part below the baseline. With a font ascent of 0.8 and
    // line height of 1.2, text of size 20 beside a picture of 30 gives an ascent of 30 and a
    // height of 38.
    line.ascent = std::max(m_font.Ascent() * font_size, picture_size);
    line.height = line.ascent + (m_font.LineHeight() - m_font.Ascent()) * font_size;
    line.top = m_lines.empty() ? 0 : m_lines.back().top + m_lines.back().height * settings.line_spacing;
    m_lines.push_back(line);
}

}  // namespace engine
