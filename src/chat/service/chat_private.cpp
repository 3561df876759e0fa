/*
 * Carries a private message from sending or receiving to the partner's buffer, and keeps the
 * contacts, the recent partners and the notice in step with it. An outgoing message passes the
 * channel check, goes to the network and is parked in chat1 and chat2 of the shared chat context;
 * it reaches the buffer when Recv_9_7Msg confirms it. An incoming message first passes the shield
 * setting, then updates the contact list and is filed at once. Both paths meet in
 * HandelChatPrivateMessageMain, which stores the record, offers it to the handlers and marks the
 * channel. The chat window may be absent, so it is looked up again wherever it is needed.
 */
#include <limits>

#include "chat/records/chat_context.h"
#include "chat/service/chat_interface.h"
#include "chat/service/main_player.h"
#include "chat/settings/chat_settings.h"
#include "chat/text/rich_text.h"
#include "chat/views/chat_window.h"
#include "core/persistence/user_local_setting.h"
#include "engine/base/numbers.h"
#include "engine/base/text/text.h"
#include "engine/base/time.h"
#include "net/attributes/actor_attr.h"
#include "net/messages/chat_messages.h"
#include "net/messages/message_io.h"
#include "ui/core/gui_manager.h"

namespace GameLogic {
namespace {

constexpr const char* kNoPartnerToast = "请先选择聊天人";
constexpr const char* kShieldKey = "ShieldPrivateChat";

std::vector<std::uint8_t> VipInfoOf(const NetWorkUnit::actor_attr& player) {
    return {engine::Narrow<std::uint8_t>(player.vipActive()), engine::Narrow<std::uint8_t>(player.qqVIP())};
}

}  // namespace

// Sets the id and name that Req_SendPrivateMsg falls back on when its caller gives no partner.
// They are kept apart from mCurrentPrivateChatTarget, which this leaves alone. An id of 0 counts
// as no partner.
void ChatInterface::SetPrivateChatActorIdAndName(std::uint32_t actor_id, std::string actor_name) {
    m_actorId = actor_id;
    m_actorName = std::move(actor_name);
}

// Compares the objects, not their actor ids: a new object for the same actor counts as a change
// and refreshes the window.
void ChatInterface::SetCurrentPrivateChatTarget(engine::Shared<ChatActorInfo> target) {
    if (target == mCurrentPrivateChatTarget.Get()) {
        return;
    }
    mCurrentPrivateChatTarget.Set(std::move(target));
    if (const engine::Handle<ChatWindow> window = ChatWindow::Instance()) {
        window->OnRecentChatActorRefresh();
    }
}

// Tries the current target, then the recent list, and adds a new entry last. Returns false only
// when there is no chat window, and then changes nothing.
bool ChatInterface::SetCurrentChatByActorID(std::uint32_t actorID) {
    const engine::Handle<ChatWindow> window = ChatWindow::Instance();
    if (!window) {
        return false;
    }
    if (mCurrentPrivateChatTarget && mCurrentPrivateChatTarget->actorID == actorID) {
        window->OnRecentChatActorSelected();
        return true;
    }
    for (const engine::Shared<ChatActorInfo>& partner : mRecentChatActorInfoList.Items()) {
        if (partner && partner->actorID == actorID) {
            SetCurrentPrivateChatTarget(partner);
            // Selecting refreshes the list: the window may be gone by now.
            if (const engine::Handle<ChatWindow> shown = ChatWindow::Instance()) {
                shown->OnRecentChatActorSelected();
            }
            return true;
        }
    }
    // The new entry takes its id and name from m_actorId and m_actorName, so
    // SetPrivateChatActorIdAndName has to be called beforehand.
    const engine::Shared<ChatActorInfo> added = ChatActorInfo::Create();
    added->actorName = m_actorName;
    added->actorID = m_actorId;
    SetCurrentPrivateChatTarget(added);
    mRecentChatActorInfoList.Add(added);
    if (const engine::Handle<ChatWindow> shown = ChatWindow::Instance()) {
        shown->OnRecentChatActorAdd();
    }
    return true;
}

bool ChatInterface::SetCurrentChatExternal(std::uint32_t actorID, std::uint16_t /*actorlevel*/,
                                           std::uint8_t /*icon*/,
                                           const std::vector<std::uint8_t>& /*vipinfo*/,
                                           const std::string& /*actorName*/, std::int32_t /*serverID*/,
                                           bool /*online*/) {
    return SetCurrentChatByActorID(actorID);
}

// Returns false before any network or script call when there is no player record or no partner.
// True means that the message was handed to the network, not that it was confirmed.
bool ChatInterface::Req_SendPrivateMsg(const std::string& message,
                                       const engine::Shared<ChatActorInfo>& specTarget, int msgType) {
    const NetWorkUnit::actor_attr* player = MainPlayerRecord();
    if (!player) {
        return false;
    }
    // A partner given by the caller is the destination; otherwise the one chosen in the window.
    const engine::Shared<ChatActorInfo> target = specTarget ? specTarget : mCurrentPrivateChatTarget.Get();
    // Without specTarget the message is addressed to m_actorId, while mCurrentPrivateChatTarget
    // decides whose buffer it is filed in. Both have to name the same partner before this call.
    const std::uint32_t partner_id = specTarget ? specTarget->actorID : m_actorId;
    const std::string partner_name = specTarget ? specTarget->actorName : m_actorName;
    if (!target || partner_id == 0) {
        if (const engine::Handle<CSGUI::CSGUIManager> ui = CSGUI::CSGUIManager::Instance()) {
            ui->ShowToast(kNoPartnerToast, kToastSeconds);
        }
        return false;
    }
    // The own id, name and server are filled in once and kept, while level, icon, job and vipinfo
    // are taken afresh for each message below.
    if (!playerChatActorInfo) {
        const engine::Shared<ChatActorInfo> own = ChatActorInfo::Create();
        own->actorID = static_cast<std::uint32_t>(player->id());
        own->actorName = MainPlayerEntityName();
        own->serverID = player->serverid();
        playerChatActorInfo.Set(own);
    }
    playerChatActorInfo->actorlevel = engine::Narrow<std::uint16_t>(player->level());
    playerChatActorInfo->icon = static_cast<std::uint8_t>(player->icon());
    // Keeps only the low byte of the job: 259 would become 3.
    playerChatActorInfo->SetJob(player->job() & std::numeric_limits<std::uint8_t>::max());
    playerChatActorInfo->vipinfo = VipInfoOf(*player);
    const bool result = _Req_SendPrivateMsg(partner_id, partner_name, message, msgType);
    // The scripts hear of a refused message too, with false.
    _OnPrivateSendEvent(result, partner_id, partner_name, message);
    // Only a message that went out waits for its confirmation.
    if (result) {
        const engine::Shared<ChatStruct> parked = CreatePrivateChatStruct();
        parked->msg = message;
        parked->receiveTime = GameCore::LocalNow();
        parked->SetActorInfo(playerChatActorInfo.Get());
        parked->channelID = static_cast<std::uint8_t>(eChatChannel::ePrivate);
        Chat().chat1.Set(parked);
        Chat().chat2.Set(target);
    }
    return result;
}

// The last gate before the network: it needs a player record, a text that is not empty and a
// passed channel check.
bool ChatInterface::_Req_SendPrivateMsg(std::uint32_t actorID, const std::string& actorName,
                                        const std::string& message, int msgType) {
    constexpr int kPrivate = static_cast<int>(eChatChannel::ePrivate);
    if (!MainPlayerRecord() || message.empty() || !_ChannelCheck(message, kPrivate)) {
        return false;
    }
    // The time is stored only once the checks have passed, so a refused message leaves the
    // previous time in place.
    mChannelCD.Set(kPrivate, engine::Time::Now());
    NetWorkUnit::Send(Messages::PrivateMsg{.actor_id = actorID,
                                           .name = actorName,
                                           .message_type = engine::Narrow<std::uint8_t>(msgType),
                                           .text = message});
    return true;
}

// Files the parked message when the result is 1 or more and both slots are filled. The slots are
// emptied afterwards, so a repeated confirmation does not file the same message twice.
void ChatInterface::Recv_9_7Msg(const Messages::PrivateSendResult& message) {
    ChatContext& chat = Chat();
    if (message.result < 1 || !chat.chat1 || !chat.chat2) {
        return;
    }
    const engine::Shared<ChatStruct> record = chat.chat1.Get();
    const engine::Shared<ChatActorInfo> partner = chat.chat2.Get();
    // The cached own record got its name at the first send, so the name is read again before the
    // message is shown.
    if (const engine::Shared<ChatActorInfo>& sender = record->actorInfo()) {
        sender->actorName = MainPlayerEntityName();
    }
    HandelChatPrivateMessageMain(record, true, partner);
    chat.chat1.Reset();
    chat.chat2.Reset();
}

void ChatInterface::Recv_PrivateMsg(const Messages::PrivateChatMsg& message) {
    ChatContext& chat = Chat();
    if (!MainPlayerRecord()) {
        return;
    }
    // The stored setting is read only while the context holds no value. After that the cached one
    // decides, and SetShieldPrivateChat keeps it current.
    if (!chat._isShieldPrivateChat) {
        chat._isShieldPrivateChat = GetShieldPrivateChat();
    }
    if (*chat._isShieldPrivateChat) {
        return;
    }
    const engine::Shared<ChatStruct> record = CreatePrivateChatStruct();
    const engine::Shared<ChatActorInfo> sender = ChatActorInfo::FromBlock(message.sender);
    record->SetActorInfo(sender);
    record->receiveTime = GameCore::LocalNow();
    // Decoded before filing, so the buffer and the scripts' event below get the same text.
    record->msg = DecodeEmot(message.text, ChatSettings::MaxEmot);
    record->channelID = static_cast<std::uint8_t>(eChatChannel::ePrivate);
    AddNewReceiver(record);
    // No target is passed because for a received message the partner is the sender.
    HandelChatPrivateMessageMain(record, false, nullptr);
    _OnPriveateReceEvent(true, sender->actorID, sender->actorName, record->msg, sender->icon, sender->Job(),
                         sender->actorlevel, sender->serverID);
}

// Needs a record with its sender set. The contact is rebuilt from the sender and replaces an older
// entry with the same id.
void ChatInterface::AddNewReceiver(const engine::Shared<ChatStruct>& info) {
    const engine::Shared<ChatActorInfo>& sender = info->actorInfo();
    LianXiRenItem contact;
    contact.ActorId = sender->actorID;
    contact.Job = static_cast<std::uint8_t>(sender->Job());
    contact.LastChatTime = GameCore::LocalNow();
    contact.Level = sender->actorlevel;
    contact.Name = sender->actorName;
    contact.Icon = sender->icon;
    // Has to run before the contact is stored: it makes room only for an id that the list does not
    // hold yet.
    CleanOldestLianXiRen(contact.ActorId);
    mLianXiRenList.Set(contact.ActorId, contact);
    if (const engine::Handle<ChatWindow> window = ChatWindow::Instance()) {
        window->LianXiRenAddRedPoint(contact.ActorId, std::nullopt);
        // No notice for the partner being written to while chatwinIsHide is false; other senders
        // still raise one.
        if (contact.ActorId == m_actorId && !Chat().chatwinIsHide) {
            return;
        }
    } else {
        // The flag goes on the stored entry, since the local contact has already been copied into
        // the list. RefreshTongZhi reads it later.
        mLianXiRenList.At(contact.ActorId).HasUnReadMsg = true;
    }
    _ShowXiaoXiTongZhi2(true, contact.ActorId, contact.Name, contact.Icon, contact.Job,
                        static_cast<std::uint16_t>(contact.Level));
}

// Removes at most one contact, and only for a newcomer to a full list: with 50 contacts one goes
// and 49 stay, but a known aid removes nothing.
void ChatInterface::CleanOldestLianXiRen(std::uint32_t aid) {
    if (static_cast<int>(mLianXiRenList.Size()) < kMaxContacts || mLianXiRenList.Contains(aid)) {
        return;
    }
    // Times count whole seconds, so several contacts may share the oldest: the first of them goes.
    std::optional<GameCore::DateTime> oldest;
    std::optional<std::uint32_t> chosen;
    for (const auto& [id, contact] : mLianXiRenList) {
        // The strict comparison keeps the first of equal times: of 10:00:05, 10:00:03 and 10:00:03
        // the second contact goes.
        if (!oldest || contact.LastChatTime < *oldest) {
            oldest = contact.LastChatTime;
            chosen = id;
        }
    }
    if (chosen) {
        mLianXiRenList.Remove(*chosen);
    }
}

// For an own message the partner is `target`, and a null one ends the call with nothing stored.
// For a received one `target` is ignored and the record must carry its sender.
void ChatInterface::HandelChatPrivateMessageMain(const engine::Shared<ChatStruct>& info, bool IsPlayer,
                                                 const engine::Shared<ChatActorInfo>& target) {
    const engine::Shared<ChatStruct> record = info;
    engine::Shared<ChatActorInfo> partner = target;
    if (!IsPlayer) {
        partner = record->actorInfo();
        const std::vector<engine::Shared<ChatActorInfo>>& recent = mRecentChatActorInfoList.Items();
        const auto found = std::ranges::find_if(recent, [&](const engine::Shared<ChatActorInfo>& entry) {
            return entry && entry->actorID == partner->actorID;
        });
        if (found != recent.end()) {
            // A known partner keeps its place in the list, and its entry is replaced by the sender
            // data that came with this message.
            mRecentChatActorInfoList.Set(static_cast<int>(found - recent.begin()), partner);
        } else {
            CheckRecentPrivateChatListSize();
            mRecentChatActorInfoList.Add(partner);
        }
        partner->newPrivateChat_timeStamp = engine::Time::Unscaled();
        ++partner->totalPrivateChat_Count;
    }
    if (!partner) {
        return;
    }
    AddPrivateChatBuffer(PrivateBuffer(partner->actorID, false), record);
    const bool accepted = OfferToChatHandlers(record);
    const engine::Handle<ChatWindow> window = ChatWindow::Instance();
    // Without a window the news is kept as a flag for the channel; with one it goes to the
    // window's markers instead.
    if (!window) {
        mChannelNewMessage.Set(record->channelID, true);
        return;
    }
    window->OnRecentChatActorRefresh();
    if (!accepted) {
        window->SetChannelMarker(record->channelID, true);
    }
    if (window->CurrentChannel() != record->channelID) {
        window->SetChannelMarker(static_cast<int>(eChatChannel::ePrivate), true);
    }
}

void ChatInterface::AddPrivateChatBuffer(MessageList& buffer,
                                         const engine::Shared<ChatMessageBase>& record) const {
    // Drops the oldest message first, so a buffer at its limit of 50 goes to 49 and back to 50.
    // The second test keeps RemoveAt off an empty buffer if the limit were 0.
    if (buffer.Count() >= mMaxPrivateChatBuf && buffer.Count() > 0) {
        buffer.RemoveAt(0);
    }
    buffer.Add(record);
}

// Removes one entry, the first, and only when the list is above the limit. With a limit of 10, 11
// entries become 10 and the caller's Add makes 11 again.
void ChatInterface::CheckRecentPrivateChatListSize() {
    if (mRecentChatActorInfoList.Count() <= Chat().MaxRecentPrivateChatActor) {
        return;
    }
    const engine::Shared<ChatActorInfo> first = mRecentChatActorInfoList[0];
    if (first) {
        if (const engine::Shared<MessageList>* buffer = mChatPrivateMessageLookup.Find(first->actorID)) {
            const engine::Shared<MessageList> kept = *buffer;
            // History is written before the buffer is cleared and removed. The call gets only the
            // partner's id, so the messages must still be in the lookup.
            WriteLocalChat(first->actorID);
            kept->Clear();
            mChatPrivateMessageLookup.Remove(first->actorID);
        }
    }
    mRecentChatActorInfoList.RemoveAt(0);
}

// Shows the notice for the first contact that qualifies, in list order, and stops there. While
// chatwinIsHide is set the first contact qualifies even without unread messages; an empty list
// hides the notice.
void ChatInterface::RefreshTongZhi() {
    const bool hidden = Chat().chatwinIsHide;
    for (const auto& [id, contact] : mLianXiRenList) {
        if (contact.HasUnReadMsg || hidden) {
            _ShowXiaoXiTongZhi2(true, contact.ActorId, contact.Name, contact.Icon, contact.Job,
                                static_cast<std::uint16_t>(contact.Level));
            return;
        }
    }
    _HideXiapXiTongZhi2();
}

// Not a plain getter: without a current target it may choose one, which also refreshes the window.
ChatInterface::MessageList* ChatInterface::GetPrivateChatMessageList() {
    if (!mCurrentPrivateChatTarget) {
        if (mRecentChatActorInfoList.Count() == 0) {
            return nullptr;
        }
        // The loop runs to the end, so the last partner with a time stamp wins: stamps of 0, 5 and
        // 3 select the third.
        for (const engine::Shared<ChatActorInfo>& entry : mRecentChatActorInfoList.Items()) {
            if (entry && entry->newPrivateChat_timeStamp > 0) {
                SetCurrentPrivateChatTarget(entry);
            }
        }
    }
    return mCurrentPrivateChatTarget ? PrivateMessages(mCurrentPrivateChatTarget->actorID) : nullptr;
}

// The list belongs to the lookup. Don't keep the pointer across calls that can drop the entry,
// such as CheckRecentPrivateChatListSize or ForgetPrivateChat.
ChatInterface::MessageList* ChatInterface::PrivateMessages(std::uint32_t partner) {
    const engine::Shared<MessageList>* buffer = mChatPrivateMessageLookup.Find(partner);
    return buffer ? buffer->get() : nullptr;
}

// Reads the setting stored under the player's id. A missing or empty value counts as off, and the
// case of "True" does not matter.
bool ChatInterface::GetShieldPrivateChat() const {
    const std::uint32_t player = MainPlayerId();
    const engine::OptionalText value = GameCore::UserLocalSetting(std::to_string(player)).Get(kShieldKey);
    return !engine::IsNoneOrEmpty(value) && engine::EqualsIgnoringCase(*value, "True");
}

void ChatInterface::SetShieldPrivateChat(bool value) {
    GameCore::UserLocalSetting setting(std::to_string(MainPlayerId()));
    setting.Set(kShieldKey, value ? "True" : "False");
    setting.SaveChange();
    // Updates the cached value as well; otherwise Recv_PrivateMsg would go on using the one it
    // read earlier.
    Chat()._isShieldPrivateChat = value;
}

// Empties each list before dropping it, so whoever still shares one sees no old messages. Nothing
// is saved here: history that should last has to be written first.
void ChatInterface::ForgetPrivateChat() {
    for (const auto& [partner, buffer] : mChatPrivateMessageLookup) {
        buffer->Clear();
    }
    mChatPrivateMessageLookup.Clear();
}

}  // namespace GameLogic
