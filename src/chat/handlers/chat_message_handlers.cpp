/*
 * Turns incoming chat and system messages into rows of a chat list, and sends the player's own
 * messages. Both handlers lead to OnRecvAnyMessage, where a handler name containing "BottomPanel"
 * selects the bottom panel's filters and any other name those of the chat window.
 * ChatMessageHandler adds a replay: a channel switch empties the list, and FrameStep fills it
 * again from the service's buffer in small batches while live messages are held back. Settings,
 * notice types, counters and the voice queue are shared through Chat().
 */
#include "chat/handlers/chat_message_handlers.h"

#include "chat/records/chat_context.h"
#include "chat/service/chat_interface.h"
#include "chat/service/main_player.h"
#include "chat/views/chat_box_list.h"
#include "chat/views/chat_boxes.h"
#include "chat/views/chat_window.h"
#include "chat/voice/gvoice_component.h"
#include "chat/voice/voice_tag.h"
#include "engine/base/numbers.h"
#include "engine/base/text/format.h"
#include "engine/base/text/text.h"
#include "engine/canvas/rect_transform.h"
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
constexpr int kSystemTitle = 1;
constexpr int kSystemRow = 0;
constexpr int kOtherRow = 1;
constexpr int kOwnRow = 2;
// Argument 0 is the label inside the brackets and argument 1 the colour, although the colour comes
// first in the text.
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

void ChatSimpleMessageHandler::Describe(engine::Type<ChatSimpleMessageHandler>& type) {
    type.Field("ChatBoxList", &ChatSimpleMessageHandler::ChatBoxList)
        .Field("ChatWinContent", &ChatSimpleMessageHandler::ChatWinContent);
}

void ChatMessageHandler::Describe(engine::Type<ChatMessageHandler>& type) {
    type.Field("ReadBufferPerUpdate", &ChatMessageHandler::ReadBufferPerUpdate);
}

// The two lists run in parallel, so names needs an entry for each title. The old table is replaced
// as a whole; ShowNotice takes its bottom panel labels from it.
void ChatSimpleMessageHandler::ChangeShowNoticeTypeName(const std::vector<int>& titles,
                                                        const std::vector<std::string>& names) {
    engine::OrderedMap<int, std::string>& table = Chat()._ShowNoticeTypeName;
    table.Clear();
    for (std::size_t i = 0; i < titles.size(); ++i) {
        table.Set(titles[i], engine::At(names, i));
    }
}

void ChatSimpleMessageHandler::regEvent() {
    // The flag keeps the handler from being registered twice, and lets unregEvent do nothing when
    // there is nothing to take back.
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

// Gives 0 for a channel with nothing shown yet, so that FrameStep, which skips ids up to this one,
// starts with id 1.
std::uint32_t ChatSimpleMessageHandler::LastDisplayed(int channel) const {
    const std::uint32_t* id = mLastDisplayedMessage.Find(channel);
    return id ? *id : 0;
}

bool ChatSimpleMessageHandler::ShowsOnBottomPanel(const ChatMessageBase& message) {
    const engine::OrderedMap<int, ButtomChatPannelSetting>& switches = Chat().ButtomChanelSetDic;
    if (const auto* chat = dynamic_cast<const ChatStruct*>(&message)) {
        const engine::Shared<ChatActorInfo>& sender = chat->actorInfo();
        // A message without a sender passes; only a sender for whom IsGuangBo holds keeps it off
        // the panel.
        return switches.At(chat->channelID).IsShow && !(sender && sender->IsGuangBo());
    }
    // Whatever is not a ChatStruct is taken to be a SystemMessage without a test. A third kind of
    // message would need its own branch here and in OnRecvAnyMessage.
    const auto& notice = static_cast<const SystemMessage&>(message);
    if (!switches.At(static_cast<int>(eChatChannel::eSystem)).IsShow) {
        return false;
    }
    const NoticeType* type = Chat().NoticeTypeDic.Find(notice.type);
    // A notice whose type is not in the table is shown; only one known to have the tip title is
    // held back.
    return !(type && type->Title == kTipTitle);
}

// Remembers a voice message for automatic playback. A channel with no setting counts as switched
// off, and the search for the voice marker spares plain text the parsing of a file id.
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
    // A full queue loses its oldest entry: with a size of 3, a, b, c and a new d leave b, c, d.
    // The test for empty keeps a size of 0 from erasing out of an empty vector, and such a queue
    // still holds the newest id.
    if (!waiting.empty() && std::ssize(waiting) >= chat.VoiceAutoPlayPoolSize) {
        waiting.erase(waiting.begin());
    }
    waiting.push_back(*file_id);
}

// More than a question: it also keeps the shared count of unread messages. While the content is
// taller than the scroll view and IsNotAppendChatBox is set, messages are held back; in every
// other case the flag and the count are reset and the row may be added.
bool ChatSimpleMessageHandler::AppendsToWindow(const ChatMessageBase& message) const {
    ChatContext& chat = Chat();
    const bool full = ChatWinContent && ChatWinContent->Size().y > CSGUIChatBoxList::ChatWinScrollViewSize;
    if (full && chat.IsNotAppendChatBox) {
        // LastMsgId keeps a message that arrives more than once from being counted again. System
        // messages are held back too, but not counted.
        if (dynamic_cast<const ChatStruct*>(&message) && message.id > chat.LastMsgId) {
            ++chat.NewMessageNum;
            if (const engine::Handle<ChatWindow> window = ChatWindow::Instance()) {
                window->SetNewMessageNum(chat.NewMessageNum);
            }
            chat.LastMsgId = message.id;
        }
        return false;
    }
    chat.IsNotAppendChatBox = false;
    chat.NewMessageNum = 0;
    return true;
}

void ChatSimpleMessageHandler::OnRecvAnyMessage(const engine::Shared<ChatMessageBase>& message,
                                                const std::string& handler_name) {
    const bool bottom_panel = engine::Contains(handler_name, kBottomPanel);
    if (!bottom_panel) {
        // The window is tested first, so that without one the counters in AppendsToWindow stay as
        // they are.
        if (!ChatWindow::Instance() || !AppendsToWindow(*message)) {
            return;
        }
    } else if (!ShowsOnBottomPanel(*message)) {
        return;
    }
    if (auto* chat = dynamic_cast<ChatStruct*>(message.get())) {
        // Voice messages are queued only on the bottom panel's path, so a message that also
        // reaches the window's handler is not queued a second time. This does not depend on
        // ChatBoxList being set.
        if (bottom_panel) {
            QueueForAutoPlay(*chat);
        }
        if (ChatBoxList) {
            const engine::Shared<ChatActorInfo>& sender = chat->actorInfo();
            // A message without a sender counts as someone else's.
            const bool own = sender && sender->actorID == MainPlayerId();
            ChatBoxList->OnRecvPlayerMessage(own ? kOwnRow : kOtherRow, engine::ShareOf(*chat));
        }
        return;
    }
    ShowNotice(static_cast<const SystemMessage&>(*message), bottom_panel, handler_name);
}

engine::Handle<CSGUIChatBoxBase> ChatSimpleMessageHandler::AddSystemRow(const std::string& sender,
                                                                        const std::string& text) {
    return ChatBoxList ? ChatBoxList->OnRecvSystemMessage(kSystemRow, {}, sender, text) : nullptr;
}

void ChatSimpleMessageHandler::SetSysMsgChannelIcon(const engine::Handle<CSGUIChatBoxBase>& row,
                                                    const SystemMessage& msg) {
    const engine::Handle<CSGUIChatBoxSimple> simple = row.As<CSGUIChatBoxSimple>();
    if (!simple) {
        return;
    }
    const NoticeType* type = Chat().NoticeTypeDic.Find(msg.type);
    // Type 0 gets the system icon even if the table has an entry for it.
    if (msg.type != 0 && type && type->Title == kTipTitle) {
        simple->SetChannelTiShi();
    } else {
        simple->SetChannelSys();
    }
}

// What is added depends on the channel open in the window. The bottom panel gets its row on any
// channel, with a label in front; the window gets one only on the system channel or the one for
// all. A type missing from the table has title 0.
void ChatSimpleMessageHandler::ShowNotice(const SystemMessage& notice, bool bottom_panel,
                                          const std::string& handler_name) {
    const NoticeType* type = Chat().NoticeTypeDic.Find(notice.type);
    const int title = type ? type->Title : 0;
    const engine::Handle<ChatWindow> window = ChatWindow::Instance();
    if (window && window->CurrentChannel() == static_cast<int>(eChatChannel::eSystem)) {
        if (!bottom_panel) {
            // Here the handler's name fills the sender's place in the row; the other notice rows
            // leave it empty.
            SetSysMsgChannelIcon(AddSystemRow(handler_name, notice.msg), notice);
        } else {
            const char* label = title == kTipTitle ? "提" : title == kSystemTitle ? "系" : "未知";
            AddSystemRow({}, engine::Format(kNoticeTitleFormat, label, kNoticeColour) + notice.msg);
        }
    } else if (bottom_panel) {
        // Every title that reaches the bottom panel has its label.
        const std::string& label = Chat()._ShowNoticeTypeName.At(title);
        AddSystemRow({}, engine::Format(kNoticeTitleFormat, label, kNoticeColour) + notice.msg);
    }
    if (window && !bottom_panel && window->CurrentChannel() == static_cast<int>(eChatChannel::eAll)) {
        SetSysMsgChannelIcon(AddSystemRow({}, notice.msg), notice);
    }
    // The level notice gets a row on every channel. Req_SendAnyMessage stores it in the world or
    // map buffer, and when that buffer is replayed no branch above adds a row for it.
    if (window && engine::Contains(notice.msg, kLevelNotice)) {
        AddSystemRow({}, kLevelNotice);
    }
}

void ChatMessageHandler::OnRecvSystemMessage(const engine::Shared<SystemMessage>& message,
                                             const std::string& handler_name) {
    // Unlike chat messages, live notices are also dropped while the handler is paused.
    if (IsShowPosChat(message->show_pos) && !mPause && !mReadingFromBuffer) {
        OnRecvAnyMessage(message, handler_name);
    }
}

// A private message from someone else only sets the marker on the private channel and adds no row
// here. Such messages appear when FrameStep reads the private list, since it calls
// OnRecvAnyMessage directly. The player's own ones go on to be shown.
void ChatMessageHandler::OnRecvChatMessage(const engine::Shared<ChatStruct>& message,
                                           const std::string& handler_name) {
    if (message->channelID == static_cast<int>(eChatChannel::ePrivate)) {
        const engine::Shared<ChatActorInfo>& sender = message->actorInfo();
        const std::uint32_t sender_id = sender ? sender->actorID : 0;
        const engine::Handle<ChatInterface> service = ChatInterface::Instance();
        // Either id marks the message as the player's own: the service's actor id or the main
        // player's. Without a service only the second one counts.
        if ((!service || sender_id != service->actorId()) && sender_id != MainPlayerId()) {
            if (const engine::Handle<ChatWindow> window = ChatWindow::Instance()) {
                window->SetChannelMarker(static_cast<int>(eChatChannel::ePrivate), true);
            }
            return;
        }
    }
    // The message is in the buffer already: the reading shows it in its place, and only once.
    if (mReadingFromBuffer) {
        return;
    }
    OnRecvAnyMessage(message, handler_name);
}

// Starts the replay. The remembered ids are dropped along with the rows, for otherwise FrameStep
// would skip everything shown before and the list would stay empty. Choosing the same channel
// again rebuilds it too.
void ChatMessageHandler::SetCurrentChannel(int index) {
    ChatSimpleMessageHandler::SetCurrentChannel(index);
    if (ChatBoxList) {
        ChatBoxList->CleanAllChatTime();
        ChatBoxList->Clear();
    }
    mReadingFromBuffer = true;
    mLastDisplayedMessage.Clear();
}

// Shows at most ReadBufferPerUpdate messages per frame, so that a long buffer does not stall one
// frame. With 25 messages and a limit of 10, the frames show 10, 10 and 5, and a fourth that finds
// nothing new ends the replay.
void ChatMessageHandler::FrameStep() {
    if (mPause || !mReadingFromBuffer) {
        return;
    }
    const engine::Handle<ChatInterface> service = ChatInterface::Instance();
    // Without a service the replay stays pending and is tried again on the next frame.
    if (!service) {
        return;
    }
    if (ChatBoxList) {
        ChatBoxList->CurrentChannel = mCurrentChannel;
    }
    ChatInterface::MessageList* messages = nullptr;
    if (mCurrentChannel == static_cast<int>(eChatChannel::ePrivate)) {
        messages = service->GetPrivateChatMessageList();
    } else if (const engine::Shared<VisiableChatChannel>* view =
                   service->ChatMessageBuffer().Find(mCurrentChannel)) {
        messages = &(*view)->GetMessageList();
    }
    if (!messages || messages->Items().empty()) {
        // Nothing is buffered, so live messages may be shown from now on.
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
        // Relies on ids rising through the buffer: once a later id has been recorded, a lower one
        // is skipped in the following frames.
        if (message->id <= last) {
            continue;
        }
        // The empty handler name leads down the window's path. The id is recorded even if
        // AppendsToWindow holds the message back, so the replay moves on and does not offer it
        // again.
        OnRecvAnyMessage(message, {});
        mLastDisplayedMessage.Set(mCurrentChannel, message->id);
        ++shown;
    }
    // The replay ends only after a frame that showed nothing, which catches messages added to the
    // buffer in the meantime. A limit of 0 or less ends it at once.
    mReadingFromBuffer = shown > 0;
}

// Sends to the channel now shown. For voice, true means only that the hand-over to the voice
// component was started; for text it is the service's answer. Any other type gives false.
bool ChatMessageHandler::Req_SendAnyMessage(const std::string& message, int type, int len) {
    const engine::Handle<ChatInterface> service = ChatInterface::Instance();
    if (!service) {
        return false;
    }
    // The private channel is dealt with before the level test, so it has no lowest level.
    if (IsChannel(mCurrentChannel, eChatChannel::ePrivate)) {
        if (type == kVoiceMessage) {
            GVoiceCompoment::StartHand(len, false, mCurrentChannel, service->CurrentPrivateChatTarget());
            return true;
        }
        return type == kTextMessage && service->Req_SendPrivateMsg(message, nullptr, 0);
    }
    // Level 79 is refused and level 80 passes, on the world and map channels only.
    if (MainPlayerLevel() < kLowestWorldLevel && (IsChannel(mCurrentChannel, eChatChannel::eWorld) ||
                                                  IsChannel(mCurrentChannel, eChatChannel::eMap))) {
        auto notice = engine::MakeShared<SystemMessage>(0, kLevelNotice);
        // The notice needs an id of its own, because the replay goes by ids. It is stored so that
        // it comes back when the channel is read again, and the row below shows it right away.
        notice->id = ChatMessageBase::NextId();
        service->AddChatMessageList(mCurrentChannel, notice);
        AddSystemRow({}, kLevelNotice);
        return false;
    }
    if (type == kVoiceMessage) {
        GVoiceCompoment::StartHand(len, true, mCurrentChannel, nullptr);
        return true;
    }
    return type == kTextMessage && service->Req_SendPublicMsg(mCurrentChannel, message, false, 0);
}

// Sends to the channel given by the caller, whichever one is shown, and gives false when there is
// no service.
bool ChatMessageHandler::Req_SendPublicMessage(int channelID, const std::string& msg, bool isNeedMoney) {
    const engine::Handle<ChatInterface> service = ChatInterface::Instance();
    return service && service->Req_SendPublicMsg(channelID, msg, isNeedMoney, 0);
}

}  // namespace GameLogic
