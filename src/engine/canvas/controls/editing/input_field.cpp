/*
 * Turns pointer, keyboard and input method events into edits of a LineEditor and publishes the
 * outcome as UTF-8 text. The editor owns the working units, the caret and the selection; m_text is
 * the copy that callers and the view read, so an edit shows only once CommitEdit has refreshed
 * that copy. Focus opens an editing session and Unfocus closes it, which stops text input, drops
 * the marks and raises the end event. OnUpdateSelected feeds keystrokes through Apply during a
 * session, and LateStep keeps the caret blinking and the input area current.
 */
#include "engine/canvas/controls/editing/input_field.h"

#include "engine/base/text/text.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/text/text.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(InputField, Selectable);

void InputField::Describe(Type<InputField>& type) {
    type.Field("text", &InputField::m_text)
        .Field("label", &InputField::m_label)
        .Field("placeholder", &InputField::m_placeholder)
        .Field("characterLimit", &InputField::m_limit)
        .Field("contentType", &InputField::m_content)
        .Field("selectionColor", &InputField::m_selection_color)
        .Field("onValueChanged", &InputField::m_value_changed)
        .Field("onEndEdit", &InputField::m_edit_ended)
        .Method("SetText", &InputField::SetText)
        .Method("Focus", &InputField::Focus);
}

// The editor filters the text and puts the old selection back as far as the new length allows.
// With a limit of 3, "abcde" is stored as "abc".
void InputField::SetText(const std::string& text) {
    m_editor.Assign(text, Rules());
    CommitEdit();
}

void InputField::SetLabel(Handle<Text> label) {
    // The marks are children of the old label, so they go before the label changes; while focused,
    // the refresh builds new ones under the new label.
    RemoveMarks();
    m_label = label;
    RefreshView();
}

void InputField::SetPlaceholder(Handle<Graphic> placeholder) {
    m_placeholder = placeholder;
    RefreshView();
}

void InputField::SetCharacterLimit(int limit) {
    // A negative limit becomes 0, which means no limit. Setting the current text again applies the
    // new limit, and raises the change event if that shortened it.
    m_limit = std::max(limit, 0);
    SetText(m_text);
}

void InputField::SetContentType(ContentType content) {
    m_content = content;
    SetText(m_text);
}

void InputField::SetSelection(int anchor, int caret) {
    m_editor.Select(anchor, caret);
    RefreshView();
}

void InputField::Focus() {
    if (m_focused || !AcceptsInput()) {
        return;
    }
    // Set before Select, because OnSelect calls Focus again and the flag makes that nested call
    // return at once.
    m_focused = true;
    Select();
    // The field that lost the focus may have taken it back.
    const Handle<EventSystem> system = EventSystem::Current();
    // Handlers that run during Select can also unfocus this field, so the flag is kept only if it
    // is still set and the event system still has this node selected.
    m_focused = m_focused && system && system->Selected().Get() == &GetNode();
    if (m_focused) {
        SetSelection(0, m_editor.Length());
        AskForText();
    }
}

// Several paths lead here (enter, deselection, disabling), and the exchange makes sure that a
// session ends once. The flag is already false when the view refreshes, so no marks are rebuilt
// and the label scrolls back to its start. The event comes last, when a listener may focus the
// field again.
void InputField::Unfocus() {
    if (!std::exchange(m_focused, false)) {
        return;
    }
    Input::StopTextInput();
    m_composition.clear();
    RemoveMarks();
    RefreshView();
    m_edit_ended.Raise(m_text);
}

void InputField::OnPointerDown(EventData& event) {
    // Measured before anything else: gaining the focus scrolls the label to the caret, after which
    // the same point would lie over another character. Setting the caret afterwards also undoes
    // the selection of the whole text that Focus makes.
    const int position = PositionUnder(event);
    Selectable::OnPointerDown(event);
    if (Accepts(event)) {
        Focus();
        SetCaretPosition(position);
    }
}

void InputField::OnPointerClick(EventData& event) {
    if (m_focused && event.IsPrimary() && event.click_count > 1) {
        SetSelection(0, m_editor.Length());
    }
}

void InputField::OnDrag(EventData& event) {
    if (m_focused && event.IsPrimary()) {
        // The anchor stays where the press put it, and only the caret follows the pointer.
        SetSelection(m_editor.Anchor(), PositionUnder(event));
    }
}

void InputField::OnUpdateSelected(EventData& event) {
    if (!m_focused) {
        return;
    }
    event.used = true;
    // While an input method is composing, the keys are its own.
    const bool composing = !m_composition.empty();
    // Strokes without a key carry text and pass even during composition. The focus is tested for
    // each stroke because enter or escape ends the session, and the strokes after it are then
    // dropped.
    for (const Keystroke& stroke : Input::Keystrokes()) {
        if (m_focused && (stroke.key == Key::None || !composing)) {
            Apply(stroke);
        }
    }
    if (m_focused && m_composition != Input::Composition()) {
        m_composition = Input::Composition();
        // A starting composition replaces the selection, as typing would. The commit is needed
        // even if the text stays the same, because the view draws the composition too.
        if (!m_composition.empty() && m_editor.HasSelection()) {
            m_editor.Erase(1);
        }
        CommitEdit();
    }
}

void InputField::DidEnable() {
    Selectable::DidEnable();
    // Brings the authored text under the rules and into the editor. It writes m_text directly
    // instead of calling CommitEdit, so enabling raises no change event.
    m_editor.Assign(m_text, Rules());
    m_text = ToUtf8(m_editor.Units());
    RefreshView();
}

void InputField::DidDisable() {
    Selectable::DidDisable();
    Unfocus();
}

void InputField::LateStep() {
    // A label of another size fits another part of the text, so the shown range has to be worked
    // out again.
    if (m_label && m_label->GetRectTransform().GetRect() != m_view_box) {
        RefreshView();
    }
    if (m_focused) {
        BlinkCaret();
        AskForText();
    }
}

void InputField::CommitEdit() {
    // The copy is replaced before the refresh, which reads m_text. Caret moves come through here
    // too: they redraw, but raise nothing as the text is equal.
    const std::string before = std::exchange(m_text, ToUtf8(m_editor.Units()));
    RefreshView();
    if (m_text != before) {
        m_value_changed.Raise(m_text);
    }
}

void InputField::Apply(const Keystroke& stroke) {
    switch (stroke.key) {
        case Key::None:
            m_editor.Insert(stroke.text, Rules());
            break;
        case Key::Enter:
        case Key::Escape:
            // Unfocus has refreshed the view already, so this returns without a commit. Both keys
            // keep the text as edited.
            Unfocus();
            return;
        case Key::Backspace:
        case Key::Delete:
            m_editor.Erase(stroke.key == Key::Backspace ? -1 : 1);
            break;
        case Key::Left:
        case Key::Right:
            m_editor.Step(stroke.key == Key::Left ? -1 : 1, stroke.shift);
            break;
        case Key::Home:
        case Key::End:
            m_editor.MoveCaret(stroke.key == Key::Home ? 0 : m_editor.Length(), stroke.shift);
            break;
        default:
            if (!stroke.control) {
                return;
            }
            ApplyShortcut(stroke.key);
    }
    CommitEdit();
}

void InputField::ApplyShortcut(Key key) {
    // Password text can be neither copied nor cut. Cutting needs a selection, so Erase(1) below
    // removes just that and no neighbouring character.
    const bool can_copy = m_editor.HasSelection() && m_content != ContentType::Password;
    if (key == Key::A) {
        m_editor.Select(0, m_editor.Length());
    } else if (key == Key::V) {
        m_editor.Insert(Input::ClipboardText(), Rules());
    } else if ((key == Key::C || key == Key::X) && can_copy) {
        Input::SetClipboardText(m_editor.SelectedText());
        if (key == Key::X) {
            m_editor.Erase(1);
        }
    }
}

void InputField::AskForText() const {
    const Handle<Canvas> canvas = Canvas::Of(GetNode());
    const Handle<Camera> camera = canvas ? canvas->EventCamera() : nullptr;
    // Corners 0 and 2 are opposite, so they span the field on the screen. LateStep calls this on
    // each step while focused, and the comparison restarts text input only when the field has
    // moved or changed size.
    const RectTransform::Corners corners = GetRectTransform().WorldCorners();
    const Rect area = Rect::FromCorners(RectTransform::WorldToScreenPoint(corners[0], camera),
                                        RectTransform::WorldToScreenPoint(corners[2], camera));
    if (Input::TextInputField() != area) {
        Input::StartTextInput(area);
    }
}

}  // namespace engine
