#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace engine {

enum class ContentType { Standard, Integer, Decimal, Alphanumeric, Password };

/// Whether the position lies between the halves of a surrogate pair.
bool SplitsCharacter(std::u16string_view units, int position);

/// One line of text with a caret and a selection. Positions count 16-bit units, and never split a character.
class LineEditor {
public:
    struct Rules {
        ContentType content = ContentType::Standard;
        /// 0 is no limit.
        int limit = 0;
    };

    const std::u16string& Units() const { return m_units; }
    int Length() const { return static_cast<int>(m_units.size()); }
    int Caret() const { return m_caret; }
    /// The other end of the selection.
    int Anchor() const { return m_anchor; }
    int SelectionStart() const { return std::min(m_anchor, m_caret); }
    int SelectionEnd() const { return std::max(m_anchor, m_caret); }
    bool HasSelection() const { return m_anchor != m_caret; }
    std::string SelectedText() const;

    /// Clamps both.
    void Select(int anchor, int caret);
    void MoveCaret(int position, bool extend) { Select(extend ? m_anchor : position, position); }
    /// One character to the left (-1) or the right (1).
    void Step(int direction, bool extend);

    /// Both leave out what the rules do not allow. Inserting replaces the selection.
    void Assign(std::string_view text, const Rules& rules);
    void Insert(std::string_view text, const Rules& rules);
    /// The selection, or else the character on that side of the caret.
    void Erase(int direction);

private:
    bool Allows(char16_t unit, ContentType content) const;
    void EraseSelection();

    std::u16string m_units;
    int m_caret = 0;
    int m_anchor = 0;
};

}  // namespace engine
