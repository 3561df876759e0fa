// Rich text from a peer, such as a chat message: the canvas label's markup, and the chat label's links and
// inline pictures, laid out and meshed in a frame. A chat message reaches its label as the chat receives
// it, with its emoticon codes expanded; a notice has its links turned into coloured text; typed text has
// its markup defused.
//
// Input: one byte of label options, then the text.

#include "chat/text/rich_text.h"

#include <cstdint>
#include <string>

#include "chat/settings/color_settings.h"
#include "core/io/game_path.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/markup.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "support/game/game_fixture.h"
#include "ui/images/sprite_config.h"
#include "ui/widgets/text/link_image_text.h"

namespace {

template <class T>
engine::Handle<T> AddLabel(engine::Canvas& canvas, const char* name) {
    const engine::Handle<engine::Node> node = engine::Node::Create(name, &canvas.GetNode());
    node->AddComponent<engine::RectTransform>()->SetSizeDelta({160, 80});
    return node->AddComponent<T>();
}

/// At most this many emoticons are expanded in a message, as the chat settings allow.
constexpr int kMaxEmoticons = 5;

/// Emoticons "#1", "#12", "#123" and "#" with a full-width five, in the chat's picture markup.
void AddEmoticons() {
    CSGUI::SpriteAnimationLookup lookup;
    for (const char* code : {"1", "12", "123", "\xEF\xBC\x95"}) {
        lookup.mSpriteAnimationLookupData.Add(
            code, {.richtext_fmt = "<quad size=20 ani={0} />", .assetbundlename = "emoticons.ab"});
    }
    const std::string folder = GameCore::GamePath::WritablePath();
    CSGUI::SpriteConfig::WriteSpriteAnimation(lookup, folder + "/emoticons.bytes");
    CSGUI::SpriteConfig::Instance().ReadSpriteAnimation(folder, "emoticons.bytes");
}

/// Aliases "0" and "1", as links name their colours.
GameLogic::ColorSettings::AliasTable ColorAliases() {
    GameLogic::ColorSettings::AliasTable aliases;
    aliases.Add("0", {.color_code = "#99FF66FF", .color = {0.6f, 1, 0.4f, 1}});
    aliases.Add("1", {.color_code = "#FF0000FF", .color = {1, 0, 0, 1}});
    return aliases;
}

struct Labels {
    Labels() {
        AddEmoticons();
        GameLogic::ColorSettings::Instance().SetAliases(ColorAliases());
        const engine::Handle<engine::Node> picture = engine::Node::Create("Picture");
        picture->AddComponent<engine::RectTransform>()->SetSizeDelta({20, 20});
        chat->ImagePrefab = picture->AddComponent<engine::Image>();
        picture->SetActive(false);
    }

    support::GameFolders folders;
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
    // The label's own markup, a received chat message, a notice, or typed text.
    std::string shown;
    switch ((options >> 2) % 4) {
        case 0:
            shown = text;
            break;
        case 1:
            shown = GameLogic::DecodeEmot(text, kMaxEmoticons);
            break;
        case 2:
            shown = GameLogic::LinksToColorText(GameLogic::DecodeEmot(text, kMaxEmoticons));
            break;
        default:
            shown = GameLogic::MakeChatString(text);
            break;
    }

    engine::TextSettings settings;
    settings.wrap = options & 1;
    (void)engine::ReadMarkup(shown, settings);

    for (engine::Text* label : {labels.plain.Get(), static_cast<engine::Text*>(labels.chat.Get())}) {
        label->SetWraps(options & 1);
        label->SetTruncates(options & 2);
        label->SetFontSize(1 + (options >> 4) * 3);
        label->SetText(shown);
    }
    support::RunFrames(1);
    for (const auto& link : labels.chat->HrefInfos()) {
        for (const engine::Rect& box : link.boxes) {
            (void)labels.chat->LinkAt(box.Center());
        }
    }
    return 0;
}
