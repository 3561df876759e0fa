#pragma once

#include <string>
#include <vector>

#include "engine/canvas/controls/scrolling/scroll_rect.h"
#include "engine/canvas/text/text.h"
#include "ui/widgets/gray_graphic.h"

namespace engine {
class Material;
}

namespace CSGUI {

/// A label that can turn grey. Leaving grey mode always goes back to the default material.
class TextEx : public GrayGraphic<engine::Text> {
public:
    static void Describe(engine::Type<TextEx>& type);
};

/// Turns the written escapes \n, \t and \r of its label's text into the characters, once, when it starts.
class TextESCSupport : public engine::Component {
public:
    engine::Handle<engine::Text> t;

protected:
    void DidStart() override;
};

/// The click handler of the link objects inside a chat message.
class LinkImageText2 : public engine::Component {
public:
    static void Describe(engine::Type<LinkImageText2>& type);

    /// `clicked` is the link object; its grandparent holds the message's label.
    void OnBtnClick(engine::Handle<engine::Node> clicked);

    /// The "opera=" values of the inline picture tags of a text, in text order. Only the attributes of
    /// picture tags count: words that a player typed never become a command value.
    static std::vector<std::string> OperaValues(std::string_view text);

    std::string superParentName;
    bool isInSimpleChat = false;
};

/// The chat view's scroll rect: tells the chat when the reader leaves the newest messages and comes back.
class UIScrollRect2 : public engine::ScrollRect {
public:
    void OnDrag(engine::EventData& event) override;
};

}  // namespace CSGUI
