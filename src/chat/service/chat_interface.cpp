/*
 * Runs the chat service: it sets up the channel views, keeps the lists of chat handlers, pools
 * message records and follows the stages of the game. StartupApplication registers the receivers
 * of network messages, InitialzeChannels builds the views from the settings, and EnterGameState
 * and LeaveGameState set and clear what belongs to one stay in the game. Records come from the
 * pools through the Create methods and return through Recycle, which DeleteSelf calls. The views
 * have to be built before messages are queued or lists are read, since both look their channel up
 * with At.
 */
#include "chat/service/chat_interface.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "chat/records/chat_context.h"
#include "chat/service/chat_handler_base.h"
#include "chat/settings/chat_settings.h"
#include "chat/settings/color_settings.h"
#include "chat/views/chat_window.h"
#include "chat/voice/gvoice_component.h"
#include "chat/voice/voice_toast.h"
#include "engine/base/log.h"
#include "engine/scene/types/type.h"
#include "net/messages/chat_messages.h"
#include "net/messages/message_io.h"
#include "script/calls/callback_tables.h"

namespace GameLogic {

REGISTER_CLASS(ChatInterface, engine::Component);
REGISTER_CLASS(ChatHandlerBase, engine::Component);

ChatInterface::ChatInterface() = default;

ChatInterface::~ChatInterface() = default;

void ChatInterface::DidWake() {
    SharedSingletonBehaviour::DidWake();
    CSGUI::IChatLinks::SetCurrent(this);
    StartRoutine(AutoPlayRoutine());
}

void ChatInterface::WillDestroy() {
    _UnBindLua();
    // Another object may have become the current one since DidWake; its registration must survive
    // this teardown.
    if (CSGUI::IChatLinks::Current() == this) {
        CSGUI::IChatLinks::SetCurrent(nullptr);
    }
    SharedSingletonBehaviour::WillDestroy();
}

void ChatInterface::StartupApplication() {
    NetWorkUnit::Register<&ChatInterface::Recv_PublicChatMsg>(this);
    NetWorkUnit::Register<&ChatInterface::Recv_SystemMsg>(this);
    NetWorkUnit::Register<&ChatInterface::Recv_PrivateMsg>(this);
    NetWorkUnit::Register<&ChatInterface::Recv_VIPMsg>(this);
    NetWorkUnit::Register<&ChatInterface::Recv_9_7Msg>(this);
    ChatSettings::GetChatSettings();
}

void ChatInterface::EnterGameState() {
    GVoiceCompoment::SetGVoiceErrorHandler([](const std::string& text) { VoiceToast(text); });
    // The translation may finish after this component is gone, so the callback holds a handle and
    // tests it, not a bare this.
    GVoiceCompoment::SetGVoiceTranslatorCompleteHandler(
        [self = engine::Handle<ChatInterface>(this)](const std::string& fileId, const std::string& result,
                                                     int len, bool isPublic, int channel,
                                                     const engine::Shared<ChatActorInfo>& info) {
            if (self) {
                self->GVoiceTranslatorCompleteHandler(fileId, result, len, isPublic, channel, info);
            }
        });
}

void ChatInterface::LeaveGameState() {
    // Comes first because it needs the player's id, which is zeroed below; QuitApplication makes
    // the same call just when that id is set.
    ClearMChatPrivateMessageLookup();
    for (const auto& [channel, view] : mChatMessageBuffer) {
        view->Cleanup();
    }
    ForgetPrivateChat();
    // Has to follow the clean-up above: messages released there come back through Recycle and
    // would otherwise refill the emptied pools.
    EmptyPools();
    playerChatActorInfo.Reset();
    mFocusChatStruct.Reset();
    m_MainPlayerID = 0;
    ChatContext& chat = Chat();
    chat.LastChannel = -1;
    chat.Recording = false;
    // The switch belongs to the player who leaves.
    chat._isShieldPrivateChat.reset();
    GVoiceCompoment::SetGVoiceErrorHandler(nullptr);
    GVoiceCompoment::SetGVoiceTranslatorCompleteHandler(nullptr);
    if (!voiceDownloadFilePaths.empty()) {
        std::error_code error;
        // With an error code, a folder that cannot be removed gives a warning and the rest of the
        // leaving still runs. The path is cleared either way, so removal is not tried again.
        std::filesystem::remove_all(voiceDownloadFilePaths, error);
        if (error) {
            engine::LogWarning("[chat] the voice folder {0} stays: {1}", voiceDownloadFilePaths,
                               error.message());
        }
        voiceDownloadFilePaths.clear();
    }
    ChatWindow::ClearInstance();
    chat.BlackList.reset();
}

void ChatInterface::HoldChatRows() {
    Chat().IsNotAppendChatBox = true;
}

void ChatInterface::ReleaseChatRows() {
    const engine::Handle<ChatWindow> window = ChatWindow::Instance();
    if (window && Chat().IsNotAppendChatBox) {
        window->SetCurrentChannelMain(window->CurrentChannel(), true);
    }
    // Falls even without a window, so one that opens later starts without a hold. It is a flag and
    // not a count: one release ends any number of holds.
    Chat().IsNotAppendChatBox = false;
}

void ChatInterface::QuitApplication() {
    // What was said since the last save would be lost otherwise.
    if (m_MainPlayerID != 0) {
        ClearMChatPrivateMessageLookup();
    }
}

std::string ChatInterface::LinkColorCode(const std::string& colour) {
    return ColorSettings::Instance().GetColorCode(colour);
}

// Expects empty maps, since mVisibleChannelLookup is appended to. If view 1 accepts {1, 0} and
// view 2 accepts {2, 0}, the lookup gives both views for 0 and one each for 1 and 2.
void ChatInterface::InitialzeChannels() {
    const ChatSettings& settings = ChatSettings::GetChatSettings();
    std::vector<engine::Shared<VisiableChatChannel>> views;
    for (const auto& [channel, row] : settings.channel_settings) {
        if (row.recv_channel->empty()) {
            continue;
        }
        auto view = engine::MakeShared<VisiableChatChannel>();
        view->ChannelID = channel;
        // Shares the settings' own list, so a change through the view would change the settings
        // too. The combined view below fills a list of its own.
        view->AcceptChannels = row.recv_channel;
        view->MaxBuf = row.maxBuf;
        // Both kinds write the same limit, so with both rows present the later one in the settings
        // decides.
        if (channel == static_cast<int>(eChatChannel::ePrivate) ||
            channel == static_cast<int>(eChatChannel::eVIP)) {
            mMaxPrivateChatBuf = row.maxBuf;
        }
        mChatMessageBuffer.Add(channel, view);
        mChannelNewMessage.Set(channel, false);
        views.push_back(std::move(view));
    }
    auto combined = engine::MakeShared<VisiableChatChannel>();
    combined->ChannelID = static_cast<int>(eChatChannel::eAll);
    combined->MaxBuf = kCombinedMaxBuf;
    for (const engine::Shared<VisiableChatChannel>& view : views) {
        for (const int accepted : *view->AcceptChannels) {
            mVisibleChannelLookup.FindOrAdd(accepted).push_back(view);
        }
        // Takes the id of the view, not the channels it receives. The combined view itself is not
        // entered in mVisibleChannelLookup.
        combined->AcceptChannels->push_back(view->ChannelID);
    }
    mChatMessageBuffer.Add(combined->ChannelID, combined);
}

ChatInterface::MessageList& ChatInterface::GetPublicChatMessageList(int key) {
    return mChatMessageBuffer.At(key)->GetMessageList();
}

void ChatInterface::AddChatMessageList(int channel, engine::Shared<ChatMessageBase> o) {
    mChatMessageBuffer.At(channel)->Enqueue(std::move(o));
}

// Does not look for duplicates, while ChatHandlerBase calls regEvent both on waking and on
// enabling, so a handler has to see to it that it registers once.
void ChatInterface::RegisterSystemMessageHandlers(const engine::Handle<ChatHandlerBase>& handler) {
    if (const engine::Handle<ChatInterface> service = Instance()) {
        service->SystemMessageHandlers.push_back(handler);
    }
}

void ChatInterface::RegisterChatMessageHandlers(const engine::Handle<ChatHandlerBase>& handler) {
    if (const engine::Handle<ChatInterface> service = Instance()) {
        service->ChatMessageHandlers.push_back(handler);
    }
}

namespace {

void RemoveFirst(std::vector<engine::Handle<ChatHandlerBase>>& handlers,
                 const engine::Handle<ChatHandlerBase>& handler) {
    // A missing handler is no error: ChatHandlerBase unregisters on disabling and again on
    // destruction, and the second call finds nothing.
    if (const auto found = std::ranges::find(handlers, handler); found != handlers.end()) {
        handlers.erase(found);
    }
}

}  // namespace

void ChatInterface::UnRegisterSystemMessageHandlers(const engine::Handle<ChatHandlerBase>& handler) {
    if (const engine::Handle<ChatInterface> service = Instance()) {
        RemoveFirst(service->SystemMessageHandlers, handler);
    }
}

void ChatInterface::UnRegisterChatMessageHandlers(const engine::Handle<ChatHandlerBase>& handler) {
    if (const engine::Handle<ChatInterface> service = Instance()) {
        RemoveFirst(service->ChatMessageHandlers, handler);
    }
}

void ChatInterface::Recycle(engine::Shared<ChatStruct> record) {
    // Changes nothing after DeleteSelf, which has already let the participant go; for a direct
    // caller it keeps a pooled message from holding a count.
    record->SetActorInfo(nullptr);
    mChatStructPool.push_back(std::move(record));
}

void ChatInterface::Recycle(engine::Shared<SystemMessage> record) {
    mSystemMessagePool.push_back(std::move(record));
}

engine::Shared<ChatActorInfo> ChatInterface::AllocChatActorInfo(std::uint32_t actorID) {
    engine::Shared<ChatActorInfo> info = ChatActorInfo::Create();
    info->actorID = actorID;
    return info;
}

engine::Shared<ChatStruct> ChatInterface::CreateVIPChatStruct() {
    if (mChatStructPool.empty()) {
        return engine::MakeShared<ChatStruct>(eChatMessageType::ePublic);
    }
    engine::Shared<ChatStruct> record = std::move(mChatStructPool.front());
    mChatStructPool.pop_front();
    // Resets the kind and the read flag alone. Id, text, channel and time are still those of the
    // last use, and no new id is given here, so the caller has to fill them.
    record->Reset(eChatMessageType::ePublic);
    return record;
}

engine::Shared<ChatStruct> ChatInterface::CreatePrivateChatStruct() {
    engine::Shared<ChatStruct> record;
    if (mChatStructPool.empty()) {
        record = engine::MakeShared<ChatStruct>(eChatMessageType::ePrivate);
    } else {
        record = std::move(mChatStructPool.front());
        mChatStructPool.pop_front();
        record->Reset(eChatMessageType::ePrivate);
    }
    // Set for new and reused records alike, so a reused one does not appear under its old id.
    record->id = ChatMessageBase::NextId();
    return record;
}

void ChatInterface::EmptyPools() {
    mChatStructPool.clear();
    mSystemMessagePool.clear();
}

}  // namespace GameLogic
