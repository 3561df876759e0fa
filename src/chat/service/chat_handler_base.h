#pragma once

#include <string>

#include "chat/records/chat_records.h"
#include "engine/scene/component.h"

namespace GameLogic {

/// A chat view that the chat service hands each new message to while the view is registered with it.
class ChatHandlerBase : public engine::Component {
public:
    static constexpr int kDefaultChannel = 1;

    int CurrentChannel() const { return mCurrentChannel; }
    virtual void SetCurrentChannel(int channel) { mCurrentChannel = channel; }

    /// `handler_name` is the name of the handler's node.
    virtual void OnRecvSystemMessage(const engine::Shared<SystemMessage>& message,
                                     const std::string& handler_name) = 0;
    virtual void OnRecvChatMessage(const engine::Shared<ChatStruct>& message,
                                   const std::string& handler_name) = 0;

protected:
    int mCurrentChannel = kDefaultChannel;
};

}  // namespace GameLogic
