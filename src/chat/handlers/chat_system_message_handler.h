#pragma once

#include <string>

#include "chat/service/chat_handler_base.h"

namespace Framework {
class ChatSystemMessageReceiver;
}

namespace GameLogic {

/// Hands the system notices of some show positions to one notice view.
class ChatSystemMessageHandler final : public ChatHandlerBase {
public:
    static void Describe(engine::Type<ChatSystemMessageHandler>& type);

    void regEvent() override;
    void unregEvent() override;
    void OnRecvSystemMessage(const engine::Shared<SystemMessage>& message,
                             const std::string& handler_name) override;
    void OnRecvChatMessage(const engine::Shared<ChatStruct>& /*message*/,
                           const std::string& /*handler_name*/) override {}

    /// The notice view, which must be a ChatSystemMessageReceiver to receive anything.
    engine::Handle<engine::Component> receiver;
    /// The show-position bits of the notices that the view shows.
    int showpos = 0;

private:
    void DidWake() override;
    void DidStart() override { regEvent(); }

    /// Null once the view has gone.
    Framework::ChatSystemMessageReceiver* Receiver() const;

    /// The notice view when it is a receiver, found on waking.
    engine::Handle<engine::Component> mChatSystemMessageReceiver;
};

}  // namespace GameLogic
