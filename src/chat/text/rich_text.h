#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/ordered_map.h"

namespace engine {
class Regex;
}

// Chat text carries its own markup: links "<a;shown;colour;value;/>", images "<quad size=.. ani=.. />" and
// colours "<color=..>..</color>".

namespace GameLogic {

/// "<a;(.*?);(.+?);(\S*);/>": the shown text, its colour and the value handed on when it is clicked.
const engine::Regex& ChatLinkPattern();

/// Expands "#" and one to three decimal digits into the sprite animation of that name, at most `max_emot`
/// times; a code without an animation, or whose animation's format cannot be filled, stays as typed and does
/// not count.
std::string DecodeEmot(std::string_view text, int max_emot);
/// Turns every link into its shown text in the colour it names; the values are dropped.
std::string LinksToColorText(std::string_view text);
/// Typed text never carries markup: its angle brackets become the full-width ones.
std::string MakeChatString(std::string_view text);

/// The rich-text table "config/rawsetting/richtext.bytes": icon formats by type and images by id.
class RichTextInterface : public GameCore::SharedSingletonBehaviour<RichTextInterface> {
public:
    static constexpr const char* cDataPath = "config/rawsetting/richtext.bytes";

    struct ImageConf {
        std::string sprite_name;
        std::string abname;
        bool setNative = false;
    };
    struct RichTextConf {
        engine::OrderedMap<int, std::string> icon_fmt;
        engine::OrderedMap<int, ImageConf> images;
    };

    /// The type's format with {0} the id, or "icon_null" for an unknown type.
    std::string GetIconName(int type, int id);
    /// None for an unknown id.
    std::optional<ImageConf> GetImageConf(int id);

private:
    const RichTextConf& Conf();

    std::optional<RichTextConf> mRichTextConf;
};

}  // namespace GameLogic
