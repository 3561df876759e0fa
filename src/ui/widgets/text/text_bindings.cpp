/*
 * Makes the text widgets usable from Lua. Scripts reach the same methods as C++ code, so assigning
 * a property runs the full setter with its layout or markup work, not a bare store.
 */
#include "engine/canvas/controls/editing/input_field.h"
#include "engine/canvas/text/text.h"
#include "engine/lua/bindings.h"
#include "engine/render/shading/material.h"
#include "ui/widgets/text/link_image_text.h"
#include "ui/widgets/text/rich_text_input.h"
#include "ui/widgets/text/text_area.h"
#include "ui/widgets/text/text_components.h"

namespace CSGUI {

LUA_BINDINGS(lua) {
    // SetText is virtual, so a container assigned through Content or SetText also resizes its own
    // rectangle.
    lua.Class<CSGUITextArea, engine::Component>("CSGUITextArea")
        .Property("Content", &CSGUITextArea::Content, &CSGUITextArea::SetText)
        .Property("color", &CSGUITextArea::color, &CSGUITextArea::SetColor)
        .Method("SetText", &CSGUITextArea::SetText)
        .Method("GetContentSize", [](const CSGUITextArea& self, float& x, float& y) {
            // The vector is handed over as two separate numbers, width and then height.
            const engine::Vector2 size = self.GetContentSize();
            x = size.x;
            y = size.y;
        });
    lua.Class<CSGUITextAreaContainer, CSGUITextArea>("CSGUITextAreaContainer");
    lua.Class<CSGUIRichTextInput, engine::Component>("CSGUIRichTextInput")
        .DescribedFields()
        .Method("AddTextReplace", &CSGUIRichTextInput::AddTextReplace)
        .Method("ClearTextReplace", &CSGUIRichTextInput::ClearTextReplace)
        .Method("DOSend", &CSGUIRichTextInput::DOSend)
        .Method("OnTextChanged", &CSGUIRichTextInput::OnTextChanged)
        .Field("DisplayContent", &CSGUIRichTextInput::DisplayContent)
        .Field("InputContent", &CSGUIRichTextInput::InputContent);
    lua.Class<TextEx, engine::Text>("TextEx").DescribedFields().Method("SetGray", &TextEx::SetGray);
    // Reading rawText after assigning it can give a different string: the stored one has no-break
    // spaces and, in a chat row, the colour tag.
    lua.Class<LinkImageText, engine::Text>("LinkImageText")
        .Property("rawText", &LinkImageText::rawText, &LinkImageText::SetRawText);
}

}  // namespace CSGUI
