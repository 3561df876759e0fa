#pragma once

#include "control/ai/ai_state_manager.h"
#include "engine/base/handle.h"

namespace GameLogic {
class PlayerAvatar;
}

namespace GameState::AI {

/// The base of the main player's machines: the player, and the attack-only mode that every stop ends.
class AIPlayerStateManager : public AIStateManager {
public:
    /// Stores the player; the execution state stays at "not running" unless a machine says otherwise.
    void InitAI(engine::Handle<GameLogic::Creature> creature) override;
    /// Clears the player's attack-only mode first.
    void StopAI(bool external) override;

    /// None when the creature is not the main player.
    const engine::Handle<GameLogic::PlayerAvatar>& Player() const { return mPlayer; }

protected:
    engine::Handle<GameLogic::PlayerAvatar> mPlayer;
};

/// Machine 0: walks or dashes to the target of a chosen skill, casts it once, takes over a skill queued
/// meanwhile, then leaves its last state.
class AIManagerPlayerUseSkill : public AIPlayerStateManager {
public:
    void InitAI(engine::Handle<GameLogic::Creature> creature) override;
};

/// Machine 1: the normal attack again and again while the button is held, chasing the target when needed.
class AIManagerPlayerNormalAttack : public AIPlayerStateManager {
public:
    void InitAI(engine::Handle<GameLogic::Creature> creature) override;
};

/// Machine 2, the hook mode: finds enemies and fights them with the configured skills, heals, dashes, walks
/// to drops and tells the scripts when no enemy is around. Busy while running, idle once stopped.
class AIPlayerStateHook : public AIPlayerStateManager {
public:
    void InitAI(engine::Handle<GameLogic::Creature> creature) override;
    void OnStart() override { SetAIExectureState(eAIExectureState::eBusy); }
    void OnStop() override { SetAIExectureState(eAIExectureState::eIdle); }
};

}  // namespace GameState::AI
