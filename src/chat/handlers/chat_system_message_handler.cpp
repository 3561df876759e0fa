#include "chat/handlers/chat_system_message_handler.h"

#include "chat/service/chat_interface.h"
#include "chat/text/rich_text.h"
#include "engine/scene/types/type.h"
#include "hud/notices/chat_system_message_receiver.h"

namespace GameLogic {

REGISTER_CLASS(ChatSystemMessageHandler, ChatHandlerBase);

void ChatSystemMessageHandler::Describe(engine::Type<ChatSystemMessageHandler>& type) {
    type.Field("receiver", &ChatSystemMessageHandler::receiver)
        .Field("showpos", &ChatSystemMessageHandler::showpos);
}

void ChatSystemMessageHandler::DidWake() {
    m_has_receiver = Receiver() != nullptr;
}

Framework::ChatSystemMessageReceiver* ChatSystemMessageHandler::Receiver() const {
    return receiver ? dynamic_cast<Framework::ChatSystemMessageReceiver*>(receiver.Get()) : nullptr;
}

void ChatSystemMessageHandler::regEvent() {
    if (registerEvent) {
        return;
    }
    if (m_has_receiver) {
        ChatInterface::RegisterSystemMessageHandlers(this);
    }
    registerEvent = true;
}

void ChatSystemMessageHandler::unregEvent() {
    if (!registerEvent) {
        return;
    }
    if (m_has_receiver) {
        ChatInterface::UnRegisterSystemMessageHandlers(this);
    }
    registerEvent = false;
}

void ChatSystemMessageHandler::OnRecvSystemMessage(const engine::Shared<SystemMessage>& message,
                                                   const std::string& /*handler_name*/) {
    if ((showpos & message->show_pos) == 0) {
        return;
    }
    // The view may have gone since the handler woke.
    if (Framework::ChatSystemMessageReceiver* view = Receiver()) {
        view->OnRecvSystemMessage(0, {}, {}, LinksToColorText(message->msg));
    }
}

}  // namespace GameLogic
