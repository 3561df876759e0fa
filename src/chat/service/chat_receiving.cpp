/*
 * Turns public, system and service messages into records and spreads them to the channel views,
 * the registered handlers and the chat window. Public and service messages, and the local copy
 * built in _Req_SendPublicMsg, meet in HandelChatPublicMessage; notices go through
 * HandleSystemMessage, which depends on the notice table filled by InitSysShowPos. Whether a
 * message counts as unread depends on the window and on which handlers took it. The functions at
 * the end replace whole tables in the chat context.
 */
#include <algorithm>

#include "chat/records/chat_context.h"
#include "chat/service/chat_handler_base.h"
#include "chat/service/chat_interface.h"
#include "chat/service/main_player.h"
#include "chat/settings/chat_settings.h"
#include "chat/text/rich_text.h"
#include "chat/views/chat_window.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/text/regex.h"
#include "engine/base/text/text.h"
#include "engine/scene/node.h"
#include "net/messages/chat_messages.h"

namespace GameLogic {
namespace {

constexpr std::string_view kMarkedLink = "fengxianview";
constexpr std::string_view kMarkedLinkPrefix = "fengxianview,";
constexpr std::uint32_t kServiceActorId = 192;
constexpr std::uint16_t kServiceActorLevel = 999;
constexpr std::uint8_t kServiceActorIcon = 3;
constexpr const char* kServiceActorName = "官方客服";

/// Calls each handler registered when the walk began that is still registered when its turn comes: a
/// handler may take itself or another out of the list.
template <class Call>
void ForEachRegistered(const std::vector<engine::Handle<ChatHandlerBase>>& handlers, Call call) {
    // A handler that registers or removes one during its call could invalidate iterators into the
    // live vector, so the walk runs over a copy and looks each entry up in the live list, which
    // the caller has to pass itself.
    const std::vector<engine::Handle<ChatHandlerBase>> snapshot = handlers;
    for (const engine::Handle<ChatHandlerBase>& handler : snapshot) {
        if (handler && std::ranges::find(handlers, handler) != handlers.end()) {
            call(*handler);
        }
    }
}

/// The sender's own copy of a marked link shows the link's value alone.
std::string UnmarkOwnLink(const std::string& text) {
    // Only the first marked link counts, and the text around it is dropped. A link value of
    // "fengxianview,123" gives "123"; without a marked link the text comes back unchanged.
    for (const engine::RegexMatch& link : ChatLinkPattern().FindAll(text)) {
        if (engine::Contains(link.groups[3], kMarkedLink)) {
            return engine::ReplaceAll(link.groups[3], kMarkedLinkPrefix, "");
        }
    }
    return text;
}

}  // namespace

void ChatInterface::Recv_PublicChatMsg(const Messages::PublicChatMsg& message) {
    if (!MainPlayerRecord()) {
        return;
    }
    const engine::Shared<ChatStruct> record = CreateVIPChatStruct();
    const engine::Shared<ChatActorInfo> sender = ChatActorInfo::FromBlock(message.sender);
    sender->SetIsGuangBo(message.broadcast == 1);
    record->msg = message.text;
    record->SetActorInfo(sender);
    record->channelID = message.channel;
    const std::optional<std::vector<std::uint32_t>>& black_list = Chat().BlackList;
    // Only messages with broadcast 0 are held back by the black list. A list that was never set
    // and an empty one both block nobody.
    if (message.broadcast == 0 && black_list && !black_list->empty() &&
        std::ranges::find(*black_list, sender->actorID) != black_list->end()) {
        return;
    }
    if (MainPlayerLevel() < message.min_level) {
        return;
    }
    // Taken after the filters, so a dropped message uses up no id.
    record->id = ChatMessageBase::NextId();
    record->msg = DecodeEmot(record->msg, ChatSettings::MaxEmot);
    // Only the player's own message is shortened, and only after decoding, so the link search
    // works on the decoded text.
    if (sender->actorID == MainPlayerId() && engine::Contains(record->msg, kMarkedLink)) {
        record->msg = UnmarkOwnLink(record->msg);
    }
    HandelChatPublicMessage(record);
    // The script hears of the message after the views and handlers have it, and gets the decoded
    // and possibly shortened text rather than the one received.
    _OnPublicReceEvent(true, record->channelID, message.broadcast, sender->actorID, sender->actorName,
                       record->msg, sender->serverID);
}

// Gives the record to each handler whose current channel has a view that accepts the record's
// channel, and returns whether at least one did. A handler on the combined channel can thus take a
// message of channel 2 if that view accepts 2.
bool ChatInterface::OfferToChatHandlers(const engine::Shared<ChatStruct>& info) {
    bool accepted = false;
    ForEachRegistered(ChatMessageHandlers, [&](ChatHandlerBase& handler) {
        const engine::Shared<VisiableChatChannel>* view = mChatMessageBuffer.Find(handler.CurrentChannel());
        if (view && (*view)->Accepts(info->channelID)) {
            handler.OnRecvChatMessage(info, handler.GetNode().Name());
            accepted = true;
        }
    });
    return accepted;
}

// Queues the record in the views before calling the handlers, so a handler that looks into its
// view finds the record already there.
void ChatInterface::HandelChatPublicMessage(const engine::Shared<ChatStruct>& info) {
    // Owned here: a handler may drop the caller's reference.
    const engine::Shared<ChatStruct> record = info;
    if (const auto* views = mVisibleChannelLookup.Find(record->channelID)) {
        for (const engine::Shared<VisiableChatChannel>& view : *views) {
            view->Enqueue(record);
        }
    }
    if (const engine::Shared<VisiableChatChannel>* combined =
            mChatMessageBuffer.Find(static_cast<int>(eChatChannel::eAll))) {
        (*combined)->Enqueue(record);
    }
    const bool accepted = OfferToChatHandlers(record);
    if (const engine::Handle<ChatWindow> window = ChatWindow::Instance()) {
        // The marker is left alone only when a handler took the record and the window is on that
        // very channel. With the window on channel 4, a message of channel 2 is marked even if a
        // handler accepted it.
        if (!accepted || window->CurrentChannel() != record->channelID) {
            window->SetChannelMarker(record->channelID, true);
        }
        return;
    }
    // Without a window the channel is remembered as having a new message, except for the player's
    // own; a record without a sender counts as someone else's.
    const engine::Shared<ChatActorInfo>& sender = record->actorInfo();
    if (!sender || sender->actorID != MainPlayerId()) {
        mChannelNewMessage.Set(record->channelID, true);
    }
}

void ChatInterface::Recv_SystemMsg(const Messages::SystemMsg& message) {
    if (!MainPlayerRecord() || MainPlayerLevel() < message.level) {
        return;
    }
    HandleSystemMessage(message.level, message.type, message.text, static_cast<int>(eChatChannel::eSystem));
}

// Shows a notice according to the Pos bits of its type: as a dialog through the script, or as a
// record for views and handlers. The level is tested here as well because callers such as
// PostLocalNotice do not come through Recv_SystemMsg.
void ChatInterface::HandleSystemMessage(std::uint8_t level, std::uint8_t type, const std::string& text,
                                        int channel) {
    if (!MainPlayerRecord() || MainPlayerLevel() < level) {
        return;
    }
    // A type missing from the table is dropped without a log line, so InitSysShowPos has to run
    // before notices can appear.
    const NoticeType* notice = Chat().NoticeTypeDic.Find(type);
    if (!notice) {
        return;
    }
    // The dialog bit wins over the other bits: the text goes to the script alone, with no record,
    // id or queue entry.
    if ((notice->Pos & kShowPosDialog) != 0) {
        _OnShowDialogEvent(notice->Pos, text);
        return;
    }
    engine::Shared<SystemMessage> record;
    if (mSystemMessagePool.empty()) {
        record = engine::MakeShared<SystemMessage>(type, text);
    } else {
        // A pooled record still holds its former notice, so its text, type and position are
        // overwritten. The id is renewed below for pooled and new records alike.
        record = std::move(mSystemMessagePool.front());
        mSystemMessagePool.pop_front();
        record->msg = text;
        record->type = type;
        record->show_pos = notice->Pos;
    }
    record->id = ChatMessageBase::NextId();
    if (IsShowPosChat(record->show_pos)) {
        // The combined view gets the notice only when the channel has an entry in the lookup;
        // otherwise the text is logged and queued nowhere.
        if (const auto* views = mVisibleChannelLookup.Find(channel)) {
            for (const engine::Shared<VisiableChatChannel>& view : *views) {
                view->Enqueue(record);
            }
            if (const engine::Shared<VisiableChatChannel>* combined =
                    mChatMessageBuffer.Find(static_cast<int>(eChatChannel::eAll))) {
                (*combined)->Enqueue(record);
            }
        } else {
            engine::LogError("[chat] chat message goes nowhere {0} {1}", 0, text);
        }
    }
    // Handlers get the record whatever its position bits say, even when no view took it.
    ForEachRegistered(SystemMessageHandlers, [&](ChatHandlerBase& handler) {
        handler.OnRecvSystemMessage(record, handler.GetNode().Name());
    });
}

// Unlike Recv_PublicChatMsg, this applies no player, level or black list test and raises no script
// event. The sender is built from fixed values, and the record lands in the same channel as the
// player's own service messages.
void ChatInterface::Recv_VIPMsg(const Messages::ServiceChatMsg& message) {
    const engine::Shared<ChatStruct> record = CreateVIPChatStruct();
    const engine::Shared<ChatActorInfo> sender = AllocChatActorInfo(kServiceActorId);
    sender->actorlevel = kServiceActorLevel;
    sender->actorName = kServiceActorName;
    sender->icon = kServiceActorIcon;
    sender->vipinfo = {0, 0};
    sender->SetIsGuangBo(false);
    record->SetActorInfo(sender);
    record->receiveTime = GameCore::LocalNow();
    record->msg = DecodeEmot(message.text, ChatSettings::MaxEmot);
    record->channelID = static_cast<std::uint8_t>(kServiceChannel);
    record->id = ChatMessageBase::NextId();
    HandelChatPublicMessage(record);
}

// The lists run in parallel: titles[i] and poses[i] belong to types[i], and types alone sets the
// number of rows. Earlier rows are gone after the call.
void ChatInterface::InitSysShowPos(const std::vector<int>& types, const std::vector<int>& titles,
                                   const std::vector<int>& poses) {
    engine::OrderedMap<int, NoticeType>& table = Chat().NoticeTypeDic;
    table.Clear();
    for (std::size_t i = 0; i < types.size(); ++i) {
        table.Set(types[i], NoticeType{.Type = types[i],
                                       .Title = engine::At(titles, i),
                                       .Pos = engine::Narrow<std::uint8_t>(engine::At(poses, i))});
    }
}

void ChatInterface::InitButtomChanelSetDic(const std::vector<int>& channelids,
                                           const std::vector<int>& shows) {
    engine::OrderedMap<int, ButtomChatPannelSetting>& table = Chat().ButtomChanelSetDic;
    table.Clear();
    for (std::size_t i = 0; i < channelids.size(); ++i) {
        // Only the value 1 turns IsShow on; 0, 2 or another number leaves it off.
        table.Set(channelids[i], {.ChannelIndex = channelids[i], .IsShow = engine::At(shows, i) == 1});
    }
}

void ChatInterface::SetZhongShiImage(const std::vector<int>& levels, const std::vector<int>& sprites,
                                     const std::vector<int>& subs) {
    engine::OrderedMap<int, ZongShiImageModel>& table = Chat().ZongShiImage;
    table.Clear();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        table.Set(levels[i],
                  {.Level = levels[i], .SpriteID = engine::At(sprites, i), .SubNum = engine::At(subs, i)});
    }
}

// Replaces the list as a whole, so a player missing from the new one is heard again.
void ChatInterface::RefreshBlackList(std::vector<std::uint32_t> blackList) {
    Chat().BlackList = std::move(blackList);
}

}  // namespace GameLogic
