#pragma once

#include <string>

#include "chat/records/chat_records.h"
#include "engine/scene/component.h"

namespace GameLogic {

/// A chat view that the chat service hands each new message to while the view is registered with it. It
/// registers while it is awake and enabled.
class ChatHandlerBase : public engine::Component {
public:
    static constexpr int kDefaultChannel = 1;

    int CurrentChannel() const { return mCurrentChannel; }
    virtual void SetCurrentChannel(int channel) { mCurrentChannel = channel; }

    virtual void regEvent() = 0;
    virtual void unregEvent() = 0;
    /// `handler_name` is the name of the handler's node.
    virtual void OnRecvSystemMessage(const engine::Shared<SystemMessage>& message,
                                     const std::string& handler_name) = 0;
    virtual void OnRecvChatMessage(const engine::Shared<ChatStruct>& message,
                                   const std::string& handler_name) = 0;

protected:
    void DidWake() override { regEvent(); }
    void DidEnable() override { regEvent(); }
    void DidDisable() override { unregEvent(); }
    void WillDestroy() override { unregEvent(); }

    int mCurrentChannel = kDefaultChannel;
    bool registerEvent = false;
};

}  // namespace GameLogic
