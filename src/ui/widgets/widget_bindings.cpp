#include "engine/canvas/controls/input_field.h"
#include "engine/lua/bindings.h"
#include "ui/widgets/pointer_listeners.h"
#include "ui/widgets/rich_text_input.h"
#include "ui/widgets/text_area.h"

namespace CSGUI {

LUA_BINDINGS(lua) {
    lua.Class<BlockEventListener, engine::Component>("BlockEventListener")
        .Static("Get", [](engine::Node& node) { return BlockEventListener::Get(node); })
        .Method("BindPointerClick", &BlockEventListener::BindPointerClick)
        .Method("BindPointerDown", &BlockEventListener::BindPointerDown)
        .Method("BindPointerUp", &BlockEventListener::BindPointerUp)
        .Method("BindPointerEnter", &BlockEventListener::BindPointerEnter)
        .Method("BindPointerExit", &BlockEventListener::BindPointerExit)
        .Method("BindBeginDrag", &BlockEventListener::BindBeginDrag)
        .Method("BindDrag", &BlockEventListener::BindDrag)
        .Method("BindEndDrag", &BlockEventListener::BindEndDrag);
    lua.Class<NonBlockEventListener, engine::Component>("NonBlockEventListener")
        .Static("Get", [](engine::Node& node) { return NonBlockEventListener::Get(node); })
        .Method("BindPointerClick", &NonBlockEventListener::BindPointerClick)
        .Method("BindPointerDown", &NonBlockEventListener::BindPointerDown)
        .Method("BindPointerUp", &NonBlockEventListener::BindPointerUp)
        .Method("BindPointerEnter", &NonBlockEventListener::BindPointerEnter)
        .Method("BindPointerExit", &NonBlockEventListener::BindPointerExit);

    lua.Class<CSGUITextArea, engine::Component>("CSGUITextArea")
        .Property("Content", &CSGUITextArea::Content, &CSGUITextArea::SetText)
        .Property("color", &CSGUITextArea::color, &CSGUITextArea::SetColor)
        .Method("SetText", &CSGUITextArea::SetText)
        .Method("GetContentSize", [](const CSGUITextArea& self, float& x, float& y) {
            const engine::Vector2 size = self.GetContentSize();
            x = size.x;
            y = size.y;
        });
    lua.Class<CSGUITextAreaContainer, CSGUITextArea>("CSGUITextAreaContainer");
    lua.Class<CSGUIRichTextInput, engine::Component>("CSGUIRichTextInput")
        .Method("AddTextReplace", &CSGUIRichTextInput::AddTextReplace)
        .Method("ClearTextReplace", &CSGUIRichTextInput::ClearTextReplace)
        .Method("DOSend", &CSGUIRichTextInput::DOSend)
        .Method("OnTextChanged", &CSGUIRichTextInput::OnTextChanged)
        .Field("InputField", &CSGUIRichTextInput::InputField)
        .Field("DisplayContent", &CSGUIRichTextInput::DisplayContent)
        .Field("InputContent", &CSGUIRichTextInput::InputContent);
}

}  // namespace CSGUI
