/*
 * Chooses which part of the text fits the label around the caret, draws the caret and selection
 * over it, and maps pointer positions back to text positions. RefreshView arranges the whole text
 * to fill m_stops, lets ScrollToCaret pick the shown range, then arranges only that range to find
 * m_origin. A stop plus m_origin is a horizontal place in the label's space, so both must come
 * from the same refresh. RefreshMarks and PositionUnder rely on that.
 */
#include "engine/base/error.h"
#include "engine/base/text/text.h"
#include "engine/base/time.h"
#include "engine/canvas/controls/editing/input_field.h"
#include "engine/canvas/controls/parts.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text.h"
#include "engine/math/scalar.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

constexpr float kCaretWidth = 2;
// One whole cycle: half of it lit, half of it clear.
constexpr float kBlinkSeconds = 1;

/// Lays a plain quad over a part of the label, and makes it first if need be.
void PlaceMark(Handle<Image>& mark, const Text& label, const Rect& area, Color color) {
    if (!mark) {
        mark = AddPart(label, "Mark", AnchorPreset::BottomLeft).GetNode().AddComponent<Image>();
        mark->SetRaycastTarget(false);
    }
    // The area is in the label's space, while the offsets count from its bottom left corner. With
    // that corner at (-50, -10), an area that starts at (-20, -10) gets the offset (30, 0).
    const Vector2 corner = label.GetRectTransform().GetRect().Min();
    mark->GetRectTransform().SetOffsets(area.Min() - corner, area.Max() - corner);
    mark->SetColor(color);
}

}  // namespace

std::u16string InputField::DisplayedUnits() const {
    // The editor has not seen the authored text before the field is first enabled.
    std::u16string units = ToUtf16(m_text);
    units.insert(std::min<std::size_t>(m_editor.Caret(), units.size()), ToUtf16(m_composition));
    if (m_content == ContentType::Password) {
        // One star for each unit keeps positions equal to the editor's; a character of two units
        // therefore shows as two stars.
        units.assign(units.size(), u'*');
    }
    return units;
}

void InputField::RefreshView() {
    const std::u16string units = DisplayedUnits();
    if (m_placeholder) {
        m_placeholder->SetEnabled(units.empty());
    }
    if (!m_label) {
        return;
    }
    // Markup or wrapping would break the match between units and stops along a single line.
    m_label->SetRichText(false);
    m_label->SetWraps(false);
    m_view_box = m_label->GetRectTransform().GetRect();

    TextGenerator generator;
    generator.Arrange(ToUtf8(units), m_label->Settings());
    m_stops.clear();
    // Pens at 10, 18 and 26 become the stops 0, 8 and 16. ScrollToCaret also looks up the stop at
    // the text's full length, so the end of the text needs an entry of its own.
    for (const TextGenerator::Character& character : generator.Characters()) {
        m_stops.push_back(character.pen.x - generator.Characters().front().pen.x);
    }

    // The caret is drawn after the composition: caret 3 with 2 composed units gives 5. Without the
    // focus it is 0, which shows the text from its start.
    const int caret = m_focused ? m_editor.Caret() + Utf16Length(m_composition) : 0;
    ScrollToCaret(units, caret);
    const std::string shown = ToUtf8(units.substr(m_first_shown, m_end_shown - m_first_shown));
    m_label->SetText(shown);

    generator.Arrange(shown, m_label->Settings());
    // The shown part is aligned by itself, so its place is measured anew. If its first pen is at
    // -40 and its first stop is 30, the origin is -70, and a stop of 50 lies at -20.
    m_origin = generator.Characters().front().pen.x - At(m_stops, m_first_shown);
    if (m_focused) {
        RefreshMarks(caret, generator.Lines().front().top, generator.Lines().front().height);
    }
}

// Starts from the last shown range, so the text moves only when it must. With units 10 wide, a
// view of 30, six units, a first of 0 and the caret at 5, first moves to 2 and end stays at 5.
void InputField::ScrollToCaret(std::u16string_view units, int caret) {
    const int length = static_cast<int>(units.size());
    const auto fits = [this](int first, int end) {
        return At(m_stops, end) - At(m_stops, first) <= m_view_box.width;
    };

    int first = std::min(m_first_shown, caret);
    // Moves back while the whole rest of the text still fits, so that deleting at the end brings
    // earlier text into view rather than leaving a gap.
    while (first > 0 && fits(first - 1, length)) {
        --first;
    }
    while (first < caret && (!fits(first, caret) || SplitsCharacter(units, first))) {
        ++first;
    }
    int end = caret;
    while (end < length && fits(first, end + 1)) {
        ++end;
    }
    m_first_shown = first;
    // A pair that fits only by half is left out entirely.
    m_end_shown = end > first && SplitsCharacter(units, end) ? end - 1 : end;
}

void InputField::RefreshMarks(int caret, float line_top, float line_height) {
    const auto x_of = [this](int position) {
        // Clamping ends a selection at the edge of the shown part when it runs on out of sight.
        return m_origin + At(m_stops, Clamp(position, m_first_shown, m_end_shown));
    };
    const float bottom = line_top - line_height;

    // Text that is being composed is marked like a selection.
    const float left = x_of(m_editor.SelectionStart());
    // Without a selection or a composition both sides are equal, and the mark has no width.
    const float right = x_of(std::max(m_editor.SelectionEnd(), caret));
    PlaceMark(m_selection_mark, *m_label, {left, bottom, right - left, line_height}, m_selection_color);
    PlaceMark(m_caret_mark, *m_label, {x_of(caret) - kCaretWidth / 2, bottom, kCaretWidth, line_height},
              m_label->GetColor());
    // Restarts the cycle, so the caret is lit right after an edit or a move.
    m_blink_start = Time::Unscaled();
}

void InputField::BlinkCaret() const {
    if (m_caret_mark) {
        const bool lit = Repeat(Time::Unscaled() - m_blink_start, kBlinkSeconds) < kBlinkSeconds / 2;
        // The tint leaves the colour taken from the label alone.
        m_caret_mark->SetTint(lit ? kWhite : kClear);
    }
}

void InputField::RemoveMarks() {
    // The fields are emptied first, so the next focused refresh makes new marks instead of using
    // the ones being destroyed.
    for (const Handle<Image>& mark : {std::exchange(m_caret_mark, {}), std::exchange(m_selection_mark, {})}) {
        if (mark) {
            mark->SetEnabled(false);
            Destroy(mark->GetNode());
        }
    }
}

int InputField::PositionUnder(const EventData& event) const {
    // While composing, the stops include units that the editor does not have, so a position found
    // in them would be wrong; the caret stays where it is.
    if (!m_label || m_stops.empty() || !m_composition.empty()) {
        return m_editor.Caret();
    }
    const auto point = m_label->GetRectTransform().ScreenToLocalPoint(event.position, event.press_hit.camera);
    if (!point) {
        return m_editor.Caret();
    }
    // Picks the nearest stop, the earlier one on a tie: with the stops 0, 8 and 16, an x of 11
    // gives position 1. Stops outside the shown part count too, so dragging past the edge scrolls.
    const auto distance = [x = point->x - m_origin](float stop) { return std::abs(stop - x); };
    return static_cast<int>(std::ranges::min_element(m_stops, {}, distance) - m_stops.begin());
}

}  // namespace engine
