/*
 * Keeps chat records in circulation between use and their pools, and hands out message ids, with
 * the process-wide context as shared state. A record whose count falls to 0 goes through
 * DeleteSelf: a participant joins the back of the context's queue, from whose front Create takes
 * the next, while messages and notices go to the chat service, or are let go when there is none.
 */
#include "chat/records/chat_records.h"

#include <algorithm>
#include <memory>

#include "chat/records/chat_context.h"
#include "chat/service/chat_interface.h"
#include "engine/base/immortal.h"
#include "net/messages/chat_messages.h"

namespace GameLogic {

ChatContext& Chat() {
    return engine::Immortal<ChatContext>();
}

void ResetChatContext() {
    ChatContext& context = Chat();
    // Freeing a message releases its participant, which may then join sPool, so both are dropped
    // while the context is still whole.
    context.chat1.Forget();
    context.chat2.Forget();
    // Rebuilt in place, so addresses of its fields given to the scripts still lead to the live
    // settings.
    std::destroy_at(&context);
    std::construct_at(&context);
}

engine::Shared<ChatActorInfo> ChatActorInfo::Create() {
    std::deque<engine::Shared<ChatActorInfo>>& pool = Chat().sPool;
    if (pool.empty()) {
        return engine::MakeShared<ChatActorInfo>();
    }
    engine::Shared<ChatActorInfo> info = std::move(pool.front());
    pool.pop_front();
    return info;
}

engine::Shared<ChatActorInfo> ChatActorInfo::FromBlock(const Messages::ChatPlayerInfoStruct& block) {
    engine::Shared<ChatActorInfo> info = Create();
    info->actorID = static_cast<std::uint32_t>(block.ActorID);
    info->actorlevel = block.ActorLevel;
    info->icon = block.Icon;
    info->actorName = block.ActorName;
    info->serverID = block.ServerID;
    info->SetJob(block.Job);
    info->vipinfo = {block.VIPAct, block.VIPLevel};
    return info;
}

engine::Shared<ChatActorInfo> ChatActorInfo::CopyOf(const ChatActorInfo& from) {
    auto copy = engine::MakeShared<ChatActorInfo>();
    copy->actorID = from.actorID;
    copy->actorlevel = from.actorlevel;
    copy->actorName = from.actorName;
    copy->icon = from.icon;
    copy->SetJob(from.Job());
    copy->online = from.online;
    copy->serverID = from.serverID;
    copy->vipinfo = from.vipinfo;
    return copy;
}

void ChatActorInfo::DeleteSelf() {
    vipinfo.clear();
    serverID = 0;
    online = false;
    newPrivateChat_timeStamp = 0;
    totalPrivateChat_Count = 0;
    if (engine::Shared<ChatActorInfo> self = engine::ShareOf(*this)) {
        Chat().sPool.push_back(std::move(self));
    }
}

std::uint32_t ChatMessageBase::NextId() {
    return ++Chat().guid;
}

void ChatMessageBase::RaiseGuid(std::uint32_t id) {
    // With 7 handed out, a stored id 12 makes the next one 13; a stored 5 changes nothing.
    Chat().guid = std::max(Chat().guid, id);
}

std::uint32_t ChatMessageBase::Guid() {
    return Chat().guid;
}

ChatStruct::~ChatStruct() {
    // Retained's own destructor releases nothing; without this the participant would keep the
    // count of a freed message.
    _actorInfo.Reset();
}

void ChatStruct::DeleteSelf() {
    _actorInfo.Reset();
    if (engine::Shared<ChatStruct> self = engine::ShareOf(*this)) {
        if (const engine::Handle<ChatInterface> service = ChatInterface::Instance()) {
            service->Recycle(std::move(self));
        }
    }
}

SystemMessage::SystemMessage(int type, std::string text) : msg(std::move(text)), type(type) {
    _msgType = eChatMessageType::eSystem;
    // Type 0 skips the table and leaves show_pos at 0, for which IsShowPosChat answers false.
    if (type != 0) {
        show_pos = Chat().NoticeTypeDic.At(type).Pos;
    }
}

void SystemMessage::DeleteSelf() {
    if (engine::Shared<SystemMessage> self = engine::ShareOf(*this)) {
        if (const engine::Handle<ChatInterface> service = ChatInterface::Instance()) {
            service->Recycle(std::move(self));
        }
    }
}

void VisiableChatChannel::Enqueue(engine::Shared<ChatMessageBase> message) {
    // With MaxBuf 25 the 26th message drops the first. The second test covers MaxBuf 0 on an empty
    // list, where there is nothing to remove.
    if (mMessageList.Count() >= MaxBuf && mMessageList.Count() > 0) {
        mMessageList.RemoveAt(0);
    }
    mMessageList.Add(std::move(message));
}

bool VisiableChatChannel::Accepts(int channel) const {
    return std::ranges::find(*AcceptChannels, channel) != AcceptChannels->end();
}

bool IsShowPosChat(int show_pos) {
    return (show_pos & kShowPosChat) != 0;
}

}  // namespace GameLogic
