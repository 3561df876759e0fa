#include "chat/handlers/chat_message_handlers.h"

#include "chat/records/chat_context.h"
#include "chat/service/chat_interface.h"
#include "chat/service/main_player.h"
#include "chat/voice/gvoice_component.h"
#include "chat/voice/voice_tag.h"
#include "engine/base/numbers.h"
#include "engine/base/text/format.h"
#include "engine/base/text/text.h"
#include "engine/device/device.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace GameLogic {
namespace {

constexpr std::string_view kBottomPanel = "BottomPanel";
constexpr const char* kLevelNotice = "80级之前不可在区域及世界频道发言";
constexpr int kLowestWorldLevel = 80;
constexpr int kTextMessage = 1;
constexpr int kVoiceMessage = 2;
constexpr int kTipTitle = 2;
constexpr const char* kNoticeTitleFormat = "<color={1}>【{0}】</color>";
constexpr const char* kNoticeColour = "#00CC66";

bool IsChannel(int channel, eChatChannel which) {
    return channel == static_cast<int>(which);
}

/// Whether automatic voice playback may run on the network the device has now.
bool AutoPlayAllowed() {
    return !Chat().IsOnlyPalyInWifi ||
           engine::Device::Current().GetReachability() == engine::Reachability::LocalNetwork;
}

}  // namespace

REGISTER_CLASS(ChatSimpleMessageHandler, ChatHandlerBase);
REGISTER_CLASS(ChatMessageHandler, ChatSimpleMessageHandler);

void ChatSimpleMessageHandler::Describe(engine::Type<ChatSimpleMessageHandler>& /*type*/) {}

void ChatMessageHandler::Describe(engine::Type<ChatMessageHandler>& type) {
    type.Field("ReadBufferPerUpdate", &ChatMessageHandler::ReadBufferPerUpdate);
}

void ChatSimpleMessageHandler::ChangeShowNoticeTypeName(const std::vector<int>& titles,
                                                        const std::vector<std::string>& names) {
    engine::OrderedMap<int, std::string>& table = Chat()._ShowNoticeTypeName;
    table.Clear();
    for (std::size_t i = 0; i < titles.size(); ++i) {
        table.Set(titles[i], engine::At(names, i));
    }
}

void ChatSimpleMessageHandler::regEvent() {
    if (registerEvent) {
        return;
    }
    ChatInterface::RegisterSystemMessageHandlers(this);
    ChatInterface::RegisterChatMessageHandlers(this);
    registerEvent = true;
}

void ChatSimpleMessageHandler::unregEvent() {
    if (!registerEvent) {
        return;
    }
    ChatInterface::UnRegisterSystemMessageHandlers(this);
    ChatInterface::UnRegisterChatMessageHandlers(this);
    registerEvent = false;
}

void ChatSimpleMessageHandler::OnRecvSystemMessage(const engine::Shared<SystemMessage>& message,
                                                   const std::string& handler_name) {
    if (IsShowPosChat(message->show_pos)) {
        OnRecvAnyMessage(message, handler_name);
    }
}

void ChatSimpleMessageHandler::OnRecvChatMessage(const engine::Shared<ChatStruct>& message,
                                                 const std::string& handler_name) {
    OnRecvAnyMessage(message, handler_name);
}

std::uint32_t ChatSimpleMessageHandler::LastDisplayed(int channel) const {
    const std::uint32_t* id = mLastDisplayedMessage.Find(channel);
    return id ? *id : 0;
}

bool ChatSimpleMessageHandler::ShowsOnBottomPanel(const ChatMessageBase& message) {
    const engine::OrderedMap<int, ButtomChatPannelSetting>& switches = Chat().ButtomChanelSetDic;
    if (const auto* chat = dynamic_cast<const ChatStruct*>(&message)) {
        const engine::Shared<ChatActorInfo>& sender = chat->actorInfo();
        return switches.At(chat->channelID).IsShow && !(sender && sender->IsGuangBo());
    }
    const auto& notice = static_cast<const SystemMessage&>(message);
    if (!switches.At(static_cast<int>(eChatChannel::eSystem)).IsShow) {
        return false;
    }
    const NoticeType* type = Chat().NoticeTypeDic.Find(notice.type);
    return !(type && type->Title == kTipTitle);
}

void ChatSimpleMessageHandler::QueueForAutoPlay(const ChatStruct& message) {
    ChatContext& chat = Chat();
    const bool* on = chat.AutoPlaySetting.Find(message.channelID);
    if (!AutoPlayAllowed() || !on || !*on || !engine::Contains(message.msg, "v_o_i_c_e")) {
        return;
    }
    const std::optional<std::string> file_id = VoiceFileId(message.msg);
    if (!file_id) {
        return;
    }
    std::vector<std::string>& waiting = chat.VoiceAutoPlayPool.FindOrAdd(message.channelID);
    if (!waiting.empty() && std::ssize(waiting) >= chat.VoiceAutoPlayPoolSize) {
        waiting.erase(waiting.begin());
    }
    waiting.push_back(*file_id);
}

void ChatSimpleMessageHandler::OnRecvAnyMessage(const engine::Shared<ChatMessageBase>& message,
                                                const std::string& handler_name) {
    const bool bottom_panel = engine::Contains(handler_name, kBottomPanel);
    const auto* chat = dynamic_cast<const ChatStruct*>(message.get());
    if (!bottom_panel) {
        // TODO(chat): stop when there is no chat window (ChatWindow.Instance). With one: when the window's
        // scroll content (ChatWinContent) is taller than the chat list's view and IsNotAppendChatBox is set,
        // add no row; for a chat message above LastMsgId count it in NewMessageNum, show the count on the
        // window (ShowNewMessageNum) and keep its id in LastMsgId, then stop; otherwise clear
        // IsNotAppendChatBox and NewMessageNum and go on as the bottom panel does below.
        return;
    }
    if (!ShowsOnBottomPanel(*message)) {
        return;
    }
    if (chat) {
        QueueForAutoPlay(*chat);
        // TODO(chat): add a player row to ChatBoxList, template 2 when the sender is the main player
        // (MainPlayerId) and 1 otherwise
        return;
    }
    ShowNotice(static_cast<const SystemMessage&>(*message));
}

void ChatSimpleMessageHandler::ShowNotice(const SystemMessage& notice) {
    // TODO(chat): when the chat window shows channel 0, add a system row of kNoticeTitleFormat with "提" for
    // a tip, "系" for a system notice and "未知" otherwise, and the notice, in place of what follows
    const NoticeType* type = Chat().NoticeTypeDic.Find(notice.type);
    // Every title that reaches the bottom panel has its label.
    [[maybe_unused]] const std::string row =
        engine::Format(kNoticeTitleFormat, Chat()._ShowNoticeTypeName.At(type ? type->Title : 0),
                       kNoticeColour) +
        notice.msg;
    // TODO(chat): add the row to ChatBoxList as a system row (template 0); then, when the chat window exists
    // and the notice holds kLevelNotice, add that as a system row too
}

void ChatMessageHandler::OnRecvSystemMessage(const engine::Shared<SystemMessage>& message,
                                             const std::string& handler_name) {
    if (IsShowPosChat(message->show_pos) && !mPause && !mReadingFromBuffer) {
        OnRecvAnyMessage(message, handler_name);
    }
}

void ChatMessageHandler::OnRecvChatMessage(const engine::Shared<ChatStruct>& message,
                                           const std::string& handler_name) {
    if (message->channelID == static_cast<int>(eChatChannel::ePrivate)) {
        const engine::Shared<ChatActorInfo>& sender = message->actorInfo();
        const std::uint32_t sender_id = sender ? sender->actorID : 0;
        const engine::Handle<ChatInterface> service = ChatInterface::Instance();
        if ((!service || sender_id != service->actorId()) && sender_id != MainPlayerId()) {
            // TODO(chat): set the chat window's private-channel marker (ShowNewMessageFlag of channel 4)
            return;
        }
    }
    OnRecvAnyMessage(message, handler_name);
}

void ChatMessageHandler::SetCurrentChannel(int index) {
    ChatSimpleMessageHandler::SetCurrentChannel(index);
    // TODO(chat): clear the time rows and the rows of ChatBoxList
    mReadingFromBuffer = true;
    mLastDisplayedMessage.Clear();
}

void ChatMessageHandler::FrameStep() {
    if (mPause || !mReadingFromBuffer) {
        return;
    }
    const engine::Handle<ChatInterface> service = ChatInterface::Instance();
    if (!service) {
        return;
    }
    // TODO(chat): tell ChatBoxList its current channel
    ChatInterface::MessageList* messages = nullptr;
    if (mCurrentChannel == static_cast<int>(eChatChannel::ePrivate)) {
        messages = service->GetPrivateChatMessageList();
    } else if (const engine::Shared<VisiableChatChannel>* view =
                   service->ChatMessageBuffer().Find(mCurrentChannel)) {
        messages = &(*view)->GetMessageList();
    }
    if (!messages || messages->Items().empty()) {
        mReadingFromBuffer = false;
        return;
    }
    const std::uint32_t last = LastDisplayed(mCurrentChannel);
    // A copy: showing a message may change the buffer.
    const auto items = messages->Items();
    int shown = 0;
    for (const engine::Shared<ChatMessageBase>& message : items) {
        if (shown >= ReadBufferPerUpdate) {
            break;
        }
        if (message->id <= last) {
            continue;
        }
        OnRecvAnyMessage(message, {});
        mLastDisplayedMessage.Set(mCurrentChannel, message->id);
        ++shown;
    }
    mReadingFromBuffer = shown > 0;
}

bool ChatMessageHandler::Req_SendAnyMessage(const std::string& message, int type, int len) {
    const engine::Handle<ChatInterface> service = ChatInterface::Instance();
    if (!service) {
        return false;
    }
    if (IsChannel(mCurrentChannel, eChatChannel::ePrivate)) {
        if (type == kVoiceMessage) {
            GVoiceCompoment::StartHand(len, false, mCurrentChannel, service->CurrentPrivateChatTarget());
            return true;
        }
        return type == kTextMessage && service->Req_SendPrivateMsg(message, nullptr, 0);
    }
    if (MainPlayerLevel() < kLowestWorldLevel && (IsChannel(mCurrentChannel, eChatChannel::eWorld) ||
                                                  IsChannel(mCurrentChannel, eChatChannel::eMap))) {
        auto notice = engine::MakeShared<SystemMessage>(0, kLevelNotice);
        notice->id = ChatMessageBase::NextId();
        service->AddChatMessageList(mCurrentChannel, notice);
        // TODO(chat): add a system row (template 0, empty sender) with the notice to ChatBoxList
        return false;
    }
    if (type == kVoiceMessage) {
        GVoiceCompoment::StartHand(len, true, mCurrentChannel, nullptr);
        return true;
    }
    return type == kTextMessage && service->Req_SendPublicMsg(mCurrentChannel, message, false, 0);
}

bool ChatMessageHandler::Req_SendPublicMessage(int channelID, const std::string& msg, bool isNeedMoney) {
    const engine::Handle<ChatInterface> service = ChatInterface::Instance();
    return service && service->Req_SendPublicMsg(channelID, msg, isNeedMoney, 0);
}

}  // namespace GameLogic
