/*
 * Registers the fixture's two handler classes under ChatHandlerBase, outside the shared header.
 */
#include "chat_fixture.h"

namespace GameLogic::testing_chat {

REGISTER_CLASS(RecordingHandler, ChatHandlerBase);
REGISTER_CLASS(UnregisteringHandler, ChatHandlerBase);

}  // namespace GameLogic::testing_chat
