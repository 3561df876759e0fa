/*
 * Holds small helpers around text: unescaping, clicks on pictures in chat labels, and a scroll
 * view that pauses chat rows. The last two act through the current IChatLinks and do nothing with
 * the chat when there is none.
 */
#include "ui/widgets/text/text_components.h"

#include "engine/base/text/regex.h"
#include "engine/base/text/text.h"
#include "engine/render/shading/material.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "ui/slots/slot_prefab_collection.h"
#include "ui/widgets/text/chat_links.h"
#include "ui/widgets/text/link_image_text.h"

namespace CSGUI {

REGISTER_CLASS(TextEx, engine::Text);
REGISTER_CLASS(TextESCSupport, engine::Component);
REGISTER_CLASS(LinkImageText2, engine::Component);
REGISTER_CLASS(UIScrollRect2, engine::ScrollRect);

namespace {

constexpr std::string_view kOpera = "opera=";
// Parents to climb from the clicked node to the one whose name is tested, so it must follow
// changes to the depth of the chat row's hierarchy.
constexpr int kChatBoxDepth = 7;

}  // namespace

void TextEx::Describe(engine::Type<TextEx>& type) {
    type.Field("_gray", &TextEx::_gray, engine::Scripted())
        .Field("_grayMat", &TextEx::_grayMat, engine::Scripted());
}

// Turns backslash sequences typed as two characters into real control characters. It converts the
// text present at the call; one set later is left alone.
void TextESCSupport::DidStart() {
    t = GetComponent<engine::Text>();
    std::string text = engine::ReplaceAll(t->GetText(), "\\n", "\n");
    text = engine::ReplaceAll(text, "\\t", "\t");
    t->SetText(engine::ReplaceAll(text, "\\r", "\r"));
}

void LinkImageText2::Describe(engine::Type<LinkImageText2>& type) {
    type.Field("superParentName", &LinkImageText2::superParentName)
        .Method("OnBtnClick", &LinkImageText2::OnBtnClick);
}

// For a picture with the attributes "ani=smile opera=join_3" it returns "join_3". Pictures without
// such an attribute add nothing.
std::vector<std::string> LinkImageText2::OperaValues(std::string_view text) {
    static const engine::Regex picture(R"((?s)<quad size=(\d*\.?\d+%?)(.+?)/>)");
    std::vector<std::string> values;
    for (const engine::RegexMatch& match : picture.FindAll(text)) {
        for (const std::string& piece : engine::Split(match.groups[2], " ", engine::EmptyParts::Drop)) {
            if (engine::Contains(piece, kOpera)) {
                values.push_back(engine::ReplaceAll(piece, kOpera, ""));
            }
        }
    }
    return values;
}

// Expects the clicked node two levels below the label. Values in the label's pictures take
// precedence, and all of them are reported, whichever picture was clicked; only without them is
// opening the chat window considered.
void LinkImageText2::OnBtnClick(engine::Handle<engine::Node> clicked) {
    const engine::Handle<engine::Node> parent = clicked->Parent();
    const engine::Handle<engine::Node> holder = parent ? parent->Parent() : nullptr;
    if (!holder) {
        return;
    }
    const engine::Handle<LinkImageText> label = holder->GetComponent<LinkImageText>();
    if (!label) {
        return;
    }
    const std::vector<std::string> values = OperaValues(label->GetText());
    if (!values.empty()) {
        for (const std::string& value : values) {
            if (IChatLinks* links = IChatLinks::Current()) {
                links->OnHRefClick("", 0, 0, "", value, &GetNode());
            }
        }
        return;
    }
    // The climb is done once and its outcome kept. "-1" records that the ancestors ran out, so
    // that later clicks do not search again.
    if (superParentName.empty()) {
        engine::Handle<engine::Node> ancestor = clicked;
        for (int i = 0; i < kChatBoxDepth && ancestor; ++i) {
            ancestor = ancestor->Parent();
        }
        if (!ancestor) {
            superParentName = "-1";
        } else {
            superParentName = ancestor->Name();
            isInSimpleChat = engine::Contains(superParentName, "SimpleChat");
        }
    }
    if (isInSimpleChat) {
        if (IChatLinks* links = IChatLinks::Current()) {
            links->OpenChatWindow();
        }
    }
}

void UIScrollRect2::OnDrag(engine::EventData& event) {
    // The base moves the content first, so the position tested below is the one after this drag.
    engine::ScrollRect::OnDrag(event);
    IChatLinks* links = IChatLinks::Current();
    if (!links) {
        return;
    }
    // Zero is the newest row. The call is repeated on each drag event, not only when the state
    // changes.
    if (VerticalPosition() > 0) {
        links->HoldChatRows();
    } else {
        links->ReleaseChatRows();
    }
}

}  // namespace CSGUI
