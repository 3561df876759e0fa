#pragma once

#include <cstdint>
#include <string>

#include "chat/service/chat_handler_base.h"
#include "engine/base/ordered_map.h"

namespace engine {
class RectTransform;
}

namespace GameLogic {

class CSGUIChatBoxBase;
class CSGUIChatBoxList;

/// The handler of the bottom chat panel, and the base of the chat window's. A node whose name holds
/// "BottomPanel" is the bottom panel; any other is the chat window.
class ChatSimpleMessageHandler : public ChatHandlerBase {
public:
    static void Describe(engine::Type<ChatSimpleMessageHandler>& type);

    /// Replaces the bottom panel's labels of notice titles.
    static void ChangeShowNoticeTypeName(const std::vector<int>& titles,
                                         const std::vector<std::string>& names);

    void regEvent() override;
    void unregEvent() override;
    void OnRecvSystemMessage(const engine::Shared<SystemMessage>& message,
                             const std::string& handler_name) override;
    void OnRecvChatMessage(const engine::Shared<ChatStruct>& message,
                           const std::string& handler_name) override;

    /// The id of the last message shown from a channel's buffer; 0 when none was.
    std::uint32_t LastDisplayed(int channel) const;
    /// A compact row gets the tip icon for a typed notice of the tip title, else the system icon.
    static void SetSysMsgChannelIcon(const engine::Handle<CSGUIChatBoxBase>& row, const SystemMessage& msg);

    /// The list that the handler fills.
    engine::Handle<CSGUIChatBoxList> ChatBoxList;
    /// The chat window's scroll content.
    engine::Handle<engine::RectTransform> ChatWinContent;

protected:
    void OnRecvAnyMessage(const engine::Shared<ChatMessageBase>& message, const std::string& handler_name);
    /// Empty without a list.
    engine::Handle<CSGUIChatBoxBase> AddSystemRow(const std::string& sender, const std::string& text);

    engine::OrderedMap<int, std::uint32_t> mLastDisplayedMessage;

private:
    static bool ShowsOnBottomPanel(const ChatMessageBase& message);
    static void QueueForAutoPlay(const ChatStruct& message);
    /// False when the player has scrolled the window away from its newest row: the message is counted.
    bool AppendsToWindow(const ChatMessageBase& message) const;
    void ShowNotice(const SystemMessage& notice, bool bottom_panel, const std::string& handler_name);
};

/// The chat window's handler: it rebuilds its list from the current channel's buffer a few messages a
/// frame, and it is the window's way of sending.
class ChatMessageHandler final : public ChatSimpleMessageHandler {
public:
    static void Describe(engine::Type<ChatMessageHandler>& type);

    bool Pause() const { return mPause; }
    void SetPause(bool pause) {
        mPause = pause;
        mReadingFromBuffer = !pause;
    }
    bool ReadingFromBuffer() const { return mReadingFromBuffer; }

    void OnRecvSystemMessage(const engine::Shared<SystemMessage>& message,
                             const std::string& handler_name) override;
    void OnRecvChatMessage(const engine::Shared<ChatStruct>& message,
                           const std::string& handler_name) override;

    /// Rebuilds the list from the channel's buffer over the next frames.
    void SetCurrentChannel(int index) override;
    /// `type` 1 sends `message` as text, 2 sends the last recording, `len` seconds long, as voice.
    bool Req_SendAnyMessage(const std::string& message, int type, int len);
    bool Req_SendPublicMessage(int channelID, const std::string& msg, bool isNeedMoney);

    /// At most this many buffered messages are shown a frame.
    int ReadBufferPerUpdate = 2147483647;

private:
    void FrameStep() override;

    bool mPause = false;
    bool mReadingFromBuffer = true;
};

}  // namespace GameLogic
