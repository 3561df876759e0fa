#pragma once

#include <string>
#include <vector>

#include "engine/canvas/controls/editing/line_editor.h"
#include "engine/canvas/controls/selectable.h"
#include "engine/scene/types/wired_event.h"

namespace engine {

class Text;
struct Keystroke;

/// One line of text that the user edits. The label shows the part around the caret, without markup.
class InputField : public Selectable,
                   public PointerClickHandler,
                   public DragHandler,
                   public UpdateSelectedHandler,
                   public SubmitHandler {
public:
    using TextChange = WiredEvent<std::string>;

    static void Describe(Type<InputField>& type);

    const std::string& GetText() const { return m_text; }
    /// Leaves out what the content type and the limit do not allow, and raises the event on a change.
    void SetText(const std::string& text);

    // Both can be assigned another field's, which brings its wired calls and its listeners.
    TextChange& ValueChanged() { return m_value_changed; }
    /// On enter, and when the focus is lost.
    TextChange& EditEnded() { return m_edit_ended; }

    Handle<Text> Label() const { return m_label; }
    void SetLabel(Handle<Text> label);
    /// Shows while there is no text.
    Handle<Graphic> Placeholder() const { return m_placeholder; }
    void SetPlaceholder(Handle<Graphic> placeholder);

    /// In 16-bit units, like the positions below; 0 is no limit. It cuts the text at once.
    int CharacterLimit() const { return m_limit; }
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return m_content; }
    void SetContentType(ContentType content);

    int CaretPosition() const { return m_editor.Caret(); }
    void SetCaretPosition(int position) { SetSelection(position, position); }
    void SetSelection(int anchor, int caret);

    bool IsFocused() const { return m_focused; }
    /// Selects the field and all its text.
    void Focus();
    void Unfocus();

    void OnPointerDown(EventData& event) override;
    void OnPointerClick(EventData& event) override;
    void OnDrag(EventData& event) override;
    void OnSelect(EventData& /*event*/) override { Focus(); }
    void OnDeselect(EventData& /*event*/) override { Unfocus(); }
    void OnUpdateSelected(EventData& event) override;
    void OnSubmit(EventData& /*event*/) override { Focus(); }

protected:
    void DidEnable() override;
    void DidDisable() override;
    void LateStep() override;

private:
    LineEditor::Rules Rules() const { return {m_content, m_limit}; }
    void CommitEdit();
    void Apply(const Keystroke& stroke);
    void ApplyShortcut(Key key);
    void AskForText() const;

    // In input_field_view.cpp.
    std::u16string DisplayedUnits() const;
    void RefreshView();
    void ScrollToCaret(std::u16string_view units, int caret);
    void RefreshMarks(int caret, float line_top, float line_height);
    void BlinkCaret() const;
    void RemoveMarks();
    int PositionUnder(const EventData& event) const;

    std::string m_text;
    LineEditor m_editor;
    int m_limit = 0;
    ContentType m_content = ContentType::Standard;
    TextChange m_value_changed;
    TextChange m_edit_ended;
    Handle<Text> m_label;
    Handle<Graphic> m_placeholder;
    Color m_selection_color{0.3f, 0.55f, 1, 0.4f};
    bool m_focused = false;

    /// What the input method shows at the caret.
    std::string m_composition;
    /// The distance from the start of the displayed text to each caret position in it.
    std::vector<float> m_stops;
    /// The label shows the units from the first up to but not including the end.
    int m_first_shown = 0;
    int m_end_shown = 0;
    /// Where the start of the displayed text would be in the label's space.
    float m_origin = 0;
    /// The label's rectangle as of the last refresh.
    Rect m_view_box;
    float m_blink_start = 0;
    Handle<Image> m_caret_mark;
    Handle<Image> m_selection_mark;
};

}  // namespace engine
