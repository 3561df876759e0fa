#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "chat/records/chat_records.h"
#include "engine/base/ordered_map.h"

namespace GameLogic {

/// What the chat keeps for the whole process, apart from any one chat service: the message ids, the free
/// participants, and the settings that the scripts give. One object, so that it can be started over.
struct ChatContext {
    /// The last message id handed out.
    std::uint32_t guid = 0;
    std::deque<engine::Shared<ChatActorInfo>> actorPool;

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
    // TODO(chat): CurrentPonticello, the voice pitch record of the recorder, made with its defaults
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
    std::optional<bool> isShieldPrivateChat;
};

/// Never destroyed, so that records freed at the end of the process still find their pools.
ChatContext& Chat();
/// Starts the process-wide chat state over, dropping the records it holds without counting them.
void ResetChatContext();

}  // namespace GameLogic
