/*
 * Routes three kinds of server message to the creature each one names. State changes go to the
 * creature's own handlers, and the NonPlayerState functions hold the part those handlers share:
 * they edit a bit word in the creature's attribute record and handle the side effects of chase and
 * spawn. A flowable message starts a reaction command instead.
 */
#include "control/ai/ai_control.h"

#include "control/commands/reaction_commands.h"
#include "engine/base/numbers.h"
#include "entity/commands/command.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/entity_attr.h"
#include "net/messages/game_state_messages.h"
#include "net/messages/message_io.h"

namespace GameState {

namespace {

/// The state's bit of the AI-state word. The number is the server's byte: Bit takes it modulo 32, where a
/// plain shift by it would be undefined.
std::int32_t StateBit(int AIType) {
    // State 8 gives 256, and so does 40, because 40 modulo 32 is 8.
    return engine::Bit(AIType);
}

}  // namespace

void AIControl::StartupApplication() {
    NetWorkUnit::Register(&AIControl::Recv_EnterAIState);
    NetWorkUnit::Register(&AIControl::Recv_LeaveAIState);
    NetWorkUnit::Register(&AIControl::Recv_EnterFlowableState);
}

void AIControl::Recv_EnterAIState(const Messages::EnterAIState& message) {
    if (const engine::Handle<GameLogic::Creature> creature =
            GameLogic::EntityManager::FindInWorld(message.handle)) {
        creature->EnterServerAIState(message.ai_state, message.target, message.extra0);
    }
}

void AIControl::Recv_LeaveAIState(const Messages::LeaveAIState& message) {
    if (const engine::Handle<GameLogic::Creature> creature =
            GameLogic::EntityManager::FindInWorld(message.handle)) {
        creature->LeaveServerAIState(message.ai_state);
    }
}

void AIControl::Recv_EnterFlowableState(const Messages::EnterFlowableState& message) {
    const engine::Handle<GameLogic::Creature> creature =
        GameLogic::EntityManager::FindInWorld(message.handle);
    if (!creature) {
        return;
    }
    const engine::Shared<GameLogic::FlowReactCommand> command = GameLogic::FlowReactCommand::Create();
    command->Init(*creature, -1, 0, message.skill_id);
    creature->RunCommand(command);
}

void AIControl::EnterNonPlayerState(GameLogic::Creature& creature, int AIType, std::int64_t target) {
    const engine::Shared<NetWorkUnit::entity_attr>& record = creature.EntityAttr();
    // Without a record there is no word to hold the bit, and a chase leaves the target alone too.
    if (!record) {
        return;
    }
    // The other bits stay, so states can overlap: idle (1) and then chase (8) gives 9. Entering a
    // state twice changes nothing.
    record->set_entity_ai_state(record->entity_ai_state() | StateBit(AIType));
    if (AIType == static_cast<int>(eServerAIStateType::asChase)) {
        creature.SetCurrentTarget(GameLogic::EntityManager::FindInWorld(target), true);
    }
}

void AIControl::LeaveNonPlayerState(GameLogic::Creature& creature, int AIType) {
    const engine::Shared<NetWorkUnit::entity_attr>& record = creature.EntityAttr();
    if (!record) {
        return;
    }
    // Only this bit goes: leaving chase turns 9 back into 1, and a bit that was not set stays
    // clear.
    record->set_entity_ai_state(record->entity_ai_state() & ~StateBit(AIType));
    // The full number is compared, not the bit, so 40 clears the bit of 8 without ending a birth.
    // The command check keeps any other main command running.
    if (AIType == static_cast<int>(eServerAIStateType::asSpawn) &&
        creature.RunningMainCommandType() == static_cast<int>(GameLogic::eCommandType::eBornCommand)) {
        creature.StopMainCommand();
    }
}

}  // namespace GameState
