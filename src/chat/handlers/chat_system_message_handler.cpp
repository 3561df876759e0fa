/*
 * Passes on to one notice view the system notices whose show position matches its own bits. Waking
 * resolves the view, starting registers the handler with the chat service, and each notice is then
 * filtered, has its links turned into coloured text and goes to the view if that still exists.
 */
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

// A component of another type leaves the handle null, and regEvent then registers nothing.
void ChatSystemMessageHandler::DidWake() {
    mChatSystemMessageReceiver = {};
    if (receiver && dynamic_cast<Framework::ChatSystemMessageReceiver*>(receiver.Get())) {
        mChatSystemMessageReceiver = receiver;
    }
}

Framework::ChatSystemMessageReceiver* ChatSystemMessageHandler::Receiver() const {
    return mChatSystemMessageReceiver
               ? dynamic_cast<Framework::ChatSystemMessageReceiver*>(mChatSystemMessageReceiver.Get())
               : nullptr;
}

void ChatSystemMessageHandler::regEvent() {
    if (registerEvent) {
        return;
    }
    if (mChatSystemMessageReceiver) {
        ChatInterface::RegisterSystemMessageHandlers(this);
    }
    // Set even when there was no view to register, so a later call does nothing until unregEvent
    // has run.
    registerEvent = true;
}

void ChatSystemMessageHandler::unregEvent() {
    if (!registerEvent) {
        return;
    }
    // Taking out a handler that is not in the list does nothing, and the view may have gone since it was
    // put in.
    ChatInterface::UnRegisterSystemMessageHandlers(this);
    registerEvent = false;
}

void ChatSystemMessageHandler::OnRecvSystemMessage(const engine::Shared<SystemMessage>& message,
                                                   const std::string& /*handler_name*/) {
    // One shared bit is enough: with showpos 6, a notice at 4 passes and one at 1 is dropped.
    if ((showpos & message->show_pos) == 0) {
        return;
    }
    // The view may have gone since the handler woke.
    if (Framework::ChatSystemMessageReceiver* view = Receiver()) {
        view->OnRecvSystemMessage(0, {}, {}, LinksToColorText(message->msg));
    }
}

}  // namespace GameLogic
