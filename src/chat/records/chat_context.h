#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chat/records/chat_records.h"
#include "chat/voice/voice_state.h"
#include "engine/base/ordered_map.h"

namespace GameLogic {

/// What the chat keeps for the whole process, apart from any one chat service: the message ids, the free
/// participants, and the settings that the scripts give. One object, so that it can be started over.
struct ChatContext {
    /// The last message id handed out.
    std::uint32_t guid = 0;
    /// The free participants, first in first out.
    std::deque<engine::Shared<ChatActorInfo>> sPool;

    engine::OrderedMap<int, NoticeType> NoticeTypeDic;
    float MaxRecordSec = 20;
    bool Recording = false;
    float RecordSec = 20;
    engine::OrderedMap<int, bool> AutoPlaySetting;
    bool IsOnlyPalyInWifi = false;
    engine::OrderedMap<int, std::vector<std::string>> VoiceAutoPlayPool;
    int VoiceAutoPlayPoolSize = 10;
    engine::OrderedMap<int, ButtomChatPannelSetting> ButtomChanelSetDic;
    bool chatwinIsHide = false;
    Ponticello CurrentPonticello;
    int LastChannel = -1;
    /// None until the scripts give one.
    std::optional<std::vector<std::uint32_t>> BlackList;
    engine::OrderedMap<int, ZongShiImageModel> ZongShiImage;
    int MaxCacheActorInfo = 32;
    int MaxRecentPrivateChatActor = 12;

    /// The last private message sent and its partner, until the server confirms it.
    Retained<ChatStruct> chat1;
    Retained<ChatActorInfo> chat2;
    /// The shield switch of private chat, read once per stay in the game.
    std::optional<bool> _isShieldPrivateChat;

    /// Set while the player has scrolled the chat window away from its newest row.
    bool IsNotAppendChatBox = false;
    /// The last private message that got a time row; no count is held on it.
    engine::Shared<ChatStruct> preChatStruct;
    /// The voice tag of chat text; the scripts may replace it.
    std::string VoiceRegex = R"(<v_o_i_c_e\s*len=(\d+)\s*id=(\w*.?\w*)\s*/>)";
    /// The compact rows' short channel names.
    engine::OrderedMap<int, std::string> ChannelName = [] {
        engine::OrderedMap<int, std::string> names;
        for (const auto& [channel, name] :
             {std::pair<int, const char*>{1, "世"}, {2, "队"}, {0, "系"}, {4, "私"}, {3, "帮"}, {6, "区"}}) {
            names.Set(channel, name);
        }
        return names;
    }();
    /// Messages that came while scrolled away, and the id of the last of them.
    int NewMessageNum = 0;
    std::uint32_t LastMsgId = 0;
    /// The labels of notice titles on the bottom panel.
    engine::OrderedMap<int, std::string> _ShowNoticeTypeName = DefaultNoticeTypeNames();

    GVoiceState gvoice;
    XunFeiState xunfei;

    static engine::OrderedMap<int, std::string> DefaultNoticeTypeNames() {
        engine::OrderedMap<int, std::string> names;
        names.Set(1, "系");
        names.Set(2, "提");
        return names;
    }
};

/// Never destroyed, so that records freed at the end of the process still find their pools.
ChatContext& Chat();
/// Starts the process-wide chat state over, dropping the records it holds without counting them.
void ResetChatContext();

}  // namespace GameLogic
