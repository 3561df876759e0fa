/*
 * Takes the text of an input field and keeps a copy in which angle brackets cannot open a tag.
 * DOSend does the work when it is called and leaves the result in DisplayContent, which it also
 * logs.
 */
#include "ui/widgets/text/rich_text_input.h"

#include "engine/base/log.h"
#include "engine/canvas/controls/editing/input_field.h"
#include "engine/scene/types/type.h"

namespace CSGUI {

REGISTER_CLASS(CSGUIRichTextInput, engine::Component);

namespace {

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. An empty search text would match without end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

void CSGUIRichTextInput::Describe(engine::Type<CSGUIRichTextInput>& type) {
    type.Field("InputField", &CSGUIRichTextInput::InputField, engine::Scripted())
        .Method("DOSend", &CSGUIRichTextInput::DOSend)
        .Method<const std::string&>("OnTextChanged", &CSGUIRichTextInput::OnTextChanged);
}

void CSGUIRichTextInput::AddTextReplace(const std::string& key, const std::string& value) {
    mTextReplace.insert_or_assign(key, value);
}

void CSGUIRichTextInput::DOSend() {
    // The field must be set: it is used without a check.
    std::string text = InputField->GetText();
    // Full-width brackets show as typed, and no label reads them as a tag.
    ReplaceAll(text, "<", "\xEF\xBC\x9C");
    ReplaceAll(text, ">", "\xEF\xBC\x9E");
    DisplayContent = std::move(text);
    engine::Log("{0}", DisplayContent);
}

}  // namespace CSGUI
