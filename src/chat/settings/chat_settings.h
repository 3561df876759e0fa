#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/math/color.h"

namespace ConfigData {
class RawFile;
}

namespace GameLogic {

/// The chat's rules per channel and its limits, read once from "config/rawsetting/chat_settings.bytes".
class ChatSettings {
public:
    static constexpr const char* cDataPath = "config/rawsetting/chat_settings.bytes";

    /// The rules of one channel.
    struct Chat_requirement {
        int level = 0;
        int vip = 0;
        int cost = 0;
        /// Seconds between two sends.
        int cdtime = 0;
        /// The message channels that the channel's view shows.
        engine::Shared<std::vector<int>> recv_channel = engine::MakeShared<std::vector<int>>();
        std::string quickstyle_namefmt;
        engine::Color quickstyle_namecolor;
        engine::Color quickstyle_textcolor;
        std::string fullstyle_namefmt;
        engine::Color fullstyle_namecolor;
        engine::Color fullstyle_textcolor;
        std::string icon;
        int maxBuf = 0;
    };

    /// Reads the file on the first call; a missing or damaged file raises, and the next call tries again.
    static ChatSettings& GetChatSettings();
    /// Forgets what was read: the next call reads the file again.
    static void Unload();
    /// Raises for a repeated key or a file cut short.
    static ChatSettings Read(ConfigData::RawFile& file);

    /// Most UTF-16 units of a public message.
    static inline int MaxInput = 0;
    /// Most emoticon codes expanded per message.
    static inline int MaxEmot = 0;

    engine::OrderedMap<int, int> flags;
    engine::OrderedMap<int, int> crown;
    engine::OrderedMap<int, Chat_requirement> channel_settings;
};

}  // namespace GameLogic
