/*
 * Rewrites chat strings between typed text, chat markup and display markup, and serves icon names
 * and images from a table read on first use. DecodeEmot walks the text with FindEmoticon and asks
 * EmoticonMarkup for the replacement of a code; LinksToColorText rewrites links through
 * ColorSettings. MakeChatString replaces angle brackets, so it belongs before any step that adds
 * markup: run afterwards, it would break the tags just inserted.
 */
#include "chat/text/rich_text.h"

#include "chat/settings/color_settings.h"
#include "config/table/raw_data_collection.h"
#include "core/io/raw_file.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/text/format.h"
#include "engine/base/text/regex.h"
#include "engine/base/text/text.h"
#include "engine/scene/types/type.h"
#include "ui/images/sprite_config.h"

namespace GameLogic {
namespace {

constexpr const char* kFullWidthLess = "\xEF\xBC\x9C";
constexpr const char* kFullWidthGreater = "\xEF\xBC\x9E";

const engine::Regex& EmoticonPattern() {
    static const engine::Regex pattern(R"(#(\d{1,3}))");
    return pattern;
}

// The views borrow from the searched text, which has to outlive them.
struct Found {
    std::size_t position;
    std::string_view text;
    std::string_view code;
};

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

/// The next emoticon code from `from`, as the pattern finds it. Codes in ASCII digits, the usual ones, are
/// read here; wherever a digit outside ASCII may follow, the pattern decides.
std::optional<Found> FindEmoticon(std::string_view text, std::size_t from) {
    constexpr std::size_t kMostDigits = 3;
    for (std::size_t at = text.find('#', from); at != std::string_view::npos; at = text.find('#', at + 1)) {
        std::size_t end = at + 1;
        // Takes at most three digits: in "#1234" the code is "123" and the 4 stays ordinary text.
        while (end < text.size() && end - at <= kMostDigits && IsAsciiDigit(text[end])) {
            ++end;
        }
        // With fewer than three digits read, a byte of 0x80 or more may begin a digit outside
        // ASCII. The pattern searches from here to the end of the text, so its match may lie
        // further on, and no match means that none is left.
        if (end < text.size() && end - at <= kMostDigits && static_cast<unsigned char>(text[end]) >= 0x80) {
            const std::optional<engine::RegexMatch> match = EmoticonPattern().Find(text, at);
            if (!match) {
                return std::nullopt;
            }
            return Found{match->position, match->Text(), match->groups[1]};
        }
        if (end > at + 1) {
            return Found{at, text.substr(at, end - at), text.substr(at + 1, end - at - 1)};
        }
    }
    return std::nullopt;
}

/// The markup of the emoticon's animation, or none when it has none or its format, which comes with the
/// downloaded table, cannot be filled: the message then shows the code as typed.
std::optional<std::string> EmoticonMarkup(const CSGUI::SpriteConfig& sprites, const std::string& code) {
    const CSGUI::SpriteAnimationLookupData* animation = sprites.LookupSpriteAnimation(code);
    if (!animation) {
        return std::nullopt;
    }
    try {
        return engine::Format(animation->richtext_fmt, code);
    } catch (const engine::FormatError& error) {
        engine::LogError("[chat] the emoticon {0} is shown as typed: {1}", code, error.what());
        return std::nullopt;
    }
}

}  // namespace

REGISTER_CLASS(RichTextInterface, engine::Component);

const engine::Regex& ChatLinkPattern() {
    static const engine::Regex pattern(R"(<a;(.*?);(.+?);(\S*);/>)");
    return pattern;
}

std::string DecodeEmot(std::string_view text, int max_emot) {
    std::string output;
    std::size_t start = 0;
    int expanded = 0;
    const CSGUI::SpriteConfig& sprites = CSGUI::SpriteConfig::Instance();
    // A limit of zero or less skips the loop and returns the text unchanged.
    for (std::size_t from = 0; expanded < max_emot;) {
        const std::optional<Found> match = FindEmoticon(text, from);
        if (!match) {
            break;
        }
        const std::string code(match->code);
        output.append(text.substr(start, match->position - start));
        const std::optional<std::string> picture = EmoticonMarkup(sprites, code);
        if (picture) {
            output += *picture;
            ++expanded;
        } else {
            output += match->text;
        }
        // The scan goes on in the source text behind the code, so inserted markup is never
        // searched again. With a limit of 1 and an animation for "1", "a#1b#2" becomes "a", the
        // markup and "b#2".
        from = start = match->position + match->text.size();
    }
    output.append(text.substr(start));
    return output;
}

std::string LinksToColorText(std::string_view text) {
    const ColorSettings& colors = ColorSettings::Instance();
    // "<a;Sword;#ff0000;12;/>" becomes "<color=#ff0000>Sword</color>". A colour that is neither a
    // known alias nor starts with "#" comes out as "#ffffffff".
    return ChatLinkPattern().Replace(text, [&](const engine::RegexMatch& link) {
        return engine::Format(ColorSettings::cColorFMT, colors.GetColorCode(std::string(link.groups[2])),
                              std::string(link.groups[1]));
    });
}

std::string MakeChatString(std::string_view text) {
    return engine::ReplaceAll(engine::ReplaceAll(text, "<", kFullWidthLess), ">", kFullWidthGreater);
}

std::string RichTextInterface::GetIconName(int type, int id) {
    const std::string* format = Conf().icon_fmt.Find(type);
    return format ? engine::Format(*format, id) : "icon_null";
}

// Hands out a copy, so the caller does not depend on the table's lifetime.
std::optional<RichTextInterface::ImageConf> RichTextInterface::GetImageConf(int id) {
    const ImageConf* image = Conf().images.Find(id);
    return image ? std::optional<ImageConf>(*image) : std::nullopt;
}

const RichTextInterface::RichTextConf& RichTextInterface::Conf() {
    if (!mRichTextConf) {
        ConfigData::RawFile file;
        file.ReadData(ConfigData::RawDataConfig::s_RootPath, cDataPath);
        // Filled as a local and stored at the end: if reading raises halfway, the member stays
        // empty and the next call starts over.
        RichTextConf conf;
        for (int count = file.ReadCount(); count > 0; --count) {
            // The key gets its own statement because C++ leaves the evaluation order of function
            // arguments open, and the file holds the key before the text.
            const int key = file.ReadInt();
            conf.icon_fmt.Add(key, file.ReadString());
        }
        for (int count = file.ReadCount(); count > 0; --count) {
            const int key = file.ReadInt();
            ImageConf image;
            image.sprite_name = file.ReadString();
            image.abname = file.ReadString();
            image.setNative = file.ReadBool();
            conf.images.Add(key, std::move(image));
        }
        mRichTextConf = std::move(conf);
    }
    return *mRichTextConf;
}

}  // namespace GameLogic
