#pragma once

#include <cstdint>

#include "config/models/game_state_listener.h"
#include "core/lifetime/singleton.h"

namespace Messages {
struct EnterAIState;
struct EnterFlowableState;
struct LeaveAIState;
}  // namespace Messages

namespace GameLogic {
class Creature;
}

namespace GameState {

/// The server's AI states of non-player creatures, the `AIType` byte of its messages.
enum class eServerAIStateType : std::int32_t {
    asIdle = 0,
    asPratol = 1,
    asAttacked = 2,
    asChase = 3,
    asReturnHome = 4,
    asEntityAppear = 5,
    asInit = 6,
    asFlee = 7,
    /// A monster is spawning while it is in this state: it cannot be attacked.
    asSpawn = 8,
    asTurnRound = 9,
};

/// Hands the server's AI states of non-player creatures to the creatures concerned, which keep them in their
/// AI-state bits, and the knock-ups to the creatures thrown. Nothing here reaches the scripts; messages for
/// unknown handles are dropped.
class AIControl final : public GameCore::Singleton<AIControl>, public IGameStateListener {
public:
    /// Registers the handlers of the AI states and of the flowable state.
    void StartupApplication() override;

    static void Recv_EnterAIState(const Messages::EnterAIState& message);
    static void Recv_LeaveAIState(const Messages::LeaveAIState& message);
    /// A skill throws the creature into the air: its knock-up reaction.
    static void Recv_EnterFlowableState(const Messages::EnterFlowableState& message);

    // What every non-player kind does with the states; its EnterServerAIState and LeaveServerAIState call
    // these. A state's bit in the creature's AI-state word is the state number modulo 32.
    /// Sets the state's bit; a chase makes `target` the current target. The turn of `asTurnRound` is the
    /// kind's own.
    static void EnterNonPlayerState(GameLogic::Creature& creature, int AIType, std::int64_t target);
    /// Clears the state's bit; the end of the spawn state ends a birth that still runs.
    static void LeaveNonPlayerState(GameLogic::Creature& creature, int AIType);
};

}  // namespace GameState
