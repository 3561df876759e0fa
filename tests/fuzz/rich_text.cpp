// Rich text from a peer, such as a chat message: the canvas label's markup, and the chat label's links and
// inline pictures, laid out and meshed in a frame.
//
// Input: one byte of label options, then the text.

#include <cstdint>
#include <string>

#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/markup.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "ui/widgets/text/link_image_text.h"

namespace {

template <class T>
engine::Handle<T> AddLabel(engine::Canvas& canvas, const char* name) {
    const engine::Handle<engine::Node> node = engine::Node::Create(name, &canvas.GetNode());
    node->AddComponent<engine::RectTransform>()->SetSizeDelta({160, 80});
    return node->AddComponent<T>();
}

struct Labels {
    Labels() {
        const engine::Handle<engine::Node> picture = engine::Node::Create("Picture");
        picture->AddComponent<engine::RectTransform>()->SetSizeDelta({20, 20});
        chat->ImagePrefab = picture->AddComponent<engine::Image>();
        picture->SetActive(false);
    }

    engine::Handle<engine::Canvas> canvas = engine::Node::Create("Canvas")->AddComponent<engine::Canvas>();
    engine::Handle<engine::Text> plain = AddLabel<engine::Text>(*canvas, "Text");
    engine::Handle<CSGUI::LinkImageText> chat = AddLabel<CSGUI::LinkImageText>(*canvas, "Chat");
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::SetLogEnabled(false);
    static Labels labels;
    if (size == 0) {
        return 0;
    }
    const std::uint8_t options = data[0];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    engine::TextSettings settings;
    settings.wrap = options & 1;
    (void)engine::ReadMarkup(text, settings);

    for (engine::Text* label : {labels.plain.Get(), static_cast<engine::Text*>(labels.chat.Get())}) {
        label->SetWraps(options & 1);
        label->SetTruncates(options & 2);
        label->SetFontSize(1 + (options >> 2));
        label->SetText(text);
    }
    support::RunFrames(1);
    for (const auto& link : labels.chat->HrefInfos()) {
        for (const engine::Rect& box : link.boxes) {
            (void)labels.chat->LinkAt(box.Center());
        }
    }
    return 0;
}
