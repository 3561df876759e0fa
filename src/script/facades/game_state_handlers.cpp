#include "net/messages/game_state_messages.h"
#include "net/messages/message_io.h"
#include "script/facades/game_interface.h"

// The game-state messages of system 26 that have no owner yet. The server's clock is the game-mode
// manager's.
// TODO(control): the control folder takes the registration of the flowable state, with its body

namespace GameLogic {
namespace {

void Recv_EnterFlowableState([[maybe_unused]] const Messages::EnterFlowableState& message) {
    // TODO(control): IPlayerControl: run a FlowReactCommand(-1, 0, skill_id) on the creature of the handle
}

}  // namespace

void GameInterface::RegisterGameStateMessages() {
    NetWorkUnit::Register(&Recv_EnterFlowableState);
}

}  // namespace GameLogic
