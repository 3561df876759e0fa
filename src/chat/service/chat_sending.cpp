/*
 * Checks a public message, sends it and tells the script how it went. Req_SendPublicMsg wraps
 * _Req_SendPublicMsg, which asks _ChannelCheck about length, level and waiting time and then takes
 * one of three ways: paid, ordinary, or the service channel by web request. The waiting time is
 * measured from mChannelCD, which holds the time of the last unpaid message per channel. Refusals
 * by the check reach the player as local notices.
 */
#include <limits>

#include "chat/records/chat_context.h"
#include "chat/service/chat_interface.h"
#include "chat/service/main_player.h"
#include "chat/settings/chat_settings.h"
#include "core/logging/player_notices.h"
#include "core/settings/app_data_model.h"
#include "core/text/language.h"
#include "engine/base/numbers.h"
#include "engine/base/text/format.h"
#include "engine/base/text/text.h"
#include "engine/base/time.h"
#include "engine/io/url.h"
#include "net/attributes/actor_attr.h"
#include "net/messages/chat_messages.h"
#include "net/messages/message_io.h"
#include "update/download/www_request.h"

namespace GameLogic {
namespace {

// This number and the next must be present in NoticeTypeDic, or HandleSystemMessage drops the text
// unseen.
constexpr std::uint8_t kSendErrorNotice = 5;
constexpr std::uint8_t kCoolDownNotice = 4;
constexpr const char* kCoolDownText = "您的发言过于频繁，请{0}秒后再试";
// Ends in '&' so that the parameters can be appended directly.
constexpr const char* kServicePath = "/api?m=player&fn=sendMsgToVip&";

}  // namespace

void ChatInterface::PostLocalNotice(std::uint8_t type, const std::string& text) {
    // Level 0 keeps the level test from holding back a local notice.
    HandleSystemMessage(0, type, text, static_cast<int>(eChatChannel::eSystem));
}

// Returns whether the message may go out and, for an unpaid one that passes, restarts the
// channel's waiting time. A refused message returns earlier and so does not lengthen the wait.
bool ChatInterface::_ChannelCheck(const std::string& message, int channelID, std::optional<bool> needMoney) {
    // Counted in UTF-16 units: a common Chinese character of three UTF-8 bytes counts as one, an
    // emoji outside the basic plane as two. A text of exactly MaxInput units passes.
    if (engine::Utf16Length(message) > ChatSettings::MaxInput) {
        PostLocalNotice(kSendErrorNotice, GameCore::Language::Get("chat_max_input_error"));
        return false;
    }
    const bool paid = needMoney.value_or(false);
    const float now = engine::Time::Now();
    // A channel without a row has no level or waiting limit, yet its sending time is still
    // recorded below.
    if (const ChatSettings::Chat_requirement* row =
            ChatSettings::GetChatSettings().channel_settings.Find(channelID)) {
        if (MainPlayerLevel() < row->level) {
            const std::string channel_name =
                GameCore::Language::Get(engine::Format("chat_channel_{0}", channelID));
            PostLocalNotice(kSendErrorNotice, engine::Format(GameCore::Language::Get("chat_send_lvl_error"),
                                                             row->level, channel_name));
            return false;
        }
        const float* last = mChannelCD.Find(channelID);
        // A channel not used yet counts as having waited long enough.
        const float elapsed = last ? now - *last : std::numeric_limits<float>::max();
        if (elapsed < static_cast<float>(row->cdtime) && !paid) {
            // The rest is cut to whole seconds, and less than one second no longer blocks. With
            // cdtime 10, 7.5 seconds elapsed leave 2.5, shown as 2; 9.5 leave 0.5, cut to 0, and
            // the message passes.
            const int left =
                engine::Truncate<int>(static_cast<double>(static_cast<float>(row->cdtime) - elapsed));
            if (left >= 1) {
                const std::string text = engine::Format(GameCore::Language::Get(kCoolDownText), left);
                GameCore::PlayerNotices::SendPlayerNotify(text);
                PostLocalNotice(kCoolDownNotice, text);
                return false;
            }
        }
    }
    if (!paid) {
        mChannelCD.Set(channelID, now);
    }
    return true;
}

bool ChatInterface::_Req_SendPublicMsg(int channelID, const std::string& msg, bool isNeedMoney, int msgType) {
    const NetWorkUnit::actor_attr* player = MainPlayerRecord();
    if (!player || msg.empty()) {
        return false;
    }
    if (!msg.starts_with('@') && !_ChannelCheck(msg, channelID, isNeedMoney)) {
        return false;
    }
    const auto kind = engine::Narrow<std::uint8_t>(msgType);
    // A paid message goes to the world channel whatever channelID says, and leaves the waiting
    // time untouched.
    if (isNeedMoney) {
        NetWorkUnit::Send(Messages::PublicMsg{.channel = static_cast<std::uint8_t>(eChatChannel::eWorld),
                                              .need_money = 1,
                                              .message_type = kind,
                                              .text = msg});
        return true;
    }
    // A text starting with '@' did not go through _ChannelCheck, so its time is recorded only
    // here; for other texts this repeats the entry.
    mChannelCD.Set(channelID, engine::Time::Now());
    if (channelID != kServiceChannel) {
        NetWorkUnit::Send(Messages::PublicMsg{.channel = engine::Narrow<std::uint8_t>(channelID),
                                              .need_money = 0,
                                              .message_type = kind,
                                              .text = msg});
        return true;
    }
    // The text is escaped because an '&' or '#' in it would otherwise end the content parameter.
    const std::string url = GameCore::AppDataModel::AppConfig_GetString("phpchat", "").value_or("") +
                            kServicePath + "serverid=" + std::to_string(player->serverid()) +
                            "&actorid=" + std::to_string(player->id()) + "&content=" + engine::EscapeUrl(msg);
    if (const engine::Handle<UpdateSystem::WWWRequest> request = UpdateSystem::WWWRequest::Instance()) {
        // The answer is ignored, so the true returned below does not tell whether the service got
        // the text.
        request->HttpGetRequest(
            url, [](const engine::OptionalText& /*text*/, const engine::OptionalText& /*error*/) {});
    }
    // This message does not travel over the game connection, so the player's own copy is built
    // here and shown the way a received one is.
    const engine::Shared<ChatStruct> echo = CreateVIPChatStruct();
    echo->msg = msg;
    echo->channelID = static_cast<std::uint8_t>(kServiceChannel);
    echo->id = ChatMessageBase::NextId();
    const engine::Shared<ChatActorInfo> sender = AllocChatActorInfo(static_cast<std::uint32_t>(player->id()));
    sender->SetIsGuangBo(false);
    sender->vipinfo.push_back(engine::Narrow<std::uint8_t>(player->vipActive()));
    sender->vipinfo.push_back(engine::Narrow<std::uint8_t>(player->qqVIP()));
    sender->actorlevel = engine::Narrow<std::uint16_t>(player->level());
    sender->actorName.clear();
    // An icon of 0 is replaced by the job number.
    sender->icon = player->icon() != 0 ? engine::Narrow<std::uint8_t>(player->icon())
                                       : engine::Narrow<std::uint8_t>(player->job());
    sender->serverID = 0;
    echo->SetActorInfo(sender);
    HandelChatPublicMessage(echo);
    return true;
}

bool ChatInterface::Req_SendPublicMsg(int channelID, const std::string& msg, bool isNeedMoney, int msgType) {
    // The script hears of refusals too, and gets the channelID asked for even when a paid message
    // went to the world channel.
    const bool result = _Req_SendPublicMsg(channelID, msg, isNeedMoney, msgType);
    _OnPublicSendEvent(result, channelID);
    return result;
}

}  // namespace GameLogic
