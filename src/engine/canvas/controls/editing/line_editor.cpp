/*
 * Holds a line of UTF-16 text with its caret and anchor, and filters what is inserted. Text
 * changes only in Insert and EraseSelection, which both leave the caret and the anchor together.
 * Other moves end in Select, which keeps positions in range and out of the middle of a pair.
 */
#include "engine/canvas/controls/editing/line_editor.h"

#include "engine/base/text/text.h"

namespace engine {
namespace {

bool IsDigit(char16_t unit) {
    return unit >= u'0' && unit <= u'9';
}

// Accented letters and other scripts do not count, so Alphanumeric refuses them.
bool IsLetter(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
}

}  // namespace

bool SplitsCharacter(std::u16string_view units, int position) {
    // The mask keeps the top six bits, which tell the halves apart: in D83D DE00 they give D800
    // and DC00, so position 1 splits the pair.
    const auto half_at = [&](int index) { return units[index] & 0xFC00; };
    return position > 0 && position < std::ssize(units) && half_at(position - 1) == 0xD800 &&
           half_at(position) == 0xDC00;
}

std::string LineEditor::SelectedText() const {
    return ToUtf8(std::u16string_view(m_units).substr(SelectionStart(), SelectionEnd() - SelectionStart()));
}

void LineEditor::Select(int anchor, int caret) {
    const auto valid = [this](int position) {
        const int clamped = std::clamp(position, 0, Length());
        return SplitsCharacter(m_units, clamped) ? clamped - 1 : clamped;
    };
    m_anchor = valid(anchor);
    m_caret = valid(caret);
}

void LineEditor::Step(int direction, bool extend) {
    if (HasSelection() && !extend) {
        // A plain step with a selection only collapses it to the edge on that side.
        MoveCaret(direction < 0 ? SelectionStart() : SelectionEnd(), false);
        return;
    }
    const int next = m_caret + direction;
    // Passes over the second half of a pair. Select would otherwise move a step to the right back
    // to where it began.
    MoveCaret(SplitsCharacter(m_units, next) ? next + direction : next, extend);
}

void LineEditor::Assign(std::string_view text, const Rules& rules) {
    const int anchor = m_anchor;
    const int caret = m_caret;
    Select(0, Length());
    Insert(text, rules);
    // The old positions are clamped to the new text: a caret at 5 ends at 3 in "abc".
    Select(anchor, caret);
}

void LineEditor::Insert(std::string_view text, const Rules& rules) {
    EraseSelection();
    const std::u16string units = ToUtf16(text);
    for (int index = 0, count = 0; index < std::ssize(units); index += count) {
        count = SplitsCharacter(units, index + 1) ? 2 : 1;
        // A pair goes in whole or not at all: with 4 units and a limit of 5, it would make 6, so
        // inserting stops.
        if (rules.limit > 0 && Length() + count > rules.limit) {
            break;
        }
        if (Allows(units[index], rules.content)) {
            m_units.insert(m_caret, units, index, count);
            // Advances with each character, because Allows judges by the caret's place.
            m_caret += count;
        }
    }
    m_anchor = m_caret;
}

void LineEditor::Erase(int direction) {
    if (!HasSelection()) {
        // Selects the neighbour first. At the end of the text nothing gets selected, and nothing
        // is erased.
        Step(direction, true);
    }
    EraseSelection();
}

bool LineEditor::Allows(char16_t unit, ContentType content) const {
    if (content == ContentType::Alphanumeric) {
        return IsDigit(unit) || IsLetter(unit);
    }
    if (content != ContentType::Integer && content != ContentType::Decimal) {
        // Leaves out control characters, line breaks and tabs among them.
        return unit >= u' ';
    }
    // Nothing may go before a leading minus: typing 3 at the start of "-5" is refused.
    if (m_caret == 0 && m_units.starts_with(u'-')) {
        return false;
    }
    if (unit == u'.') {
        return content == ContentType::Decimal && m_units.find(u'.') == std::u16string::npos;
    }
    return IsDigit(unit) || (unit == u'-' && m_caret == 0);
}

void LineEditor::EraseSelection() {
    const int start = SelectionStart();
    m_units.erase(start, SelectionEnd() - start);
    m_caret = start;
    m_anchor = start;
}

}  // namespace engine
