#pragma once

#include "control/ai/ai_state_manager.h"
#include "engine/base/handle.h"

namespace GameLogic {
class PlayerPet;
class SkillUsage;
}  // namespace GameLogic

namespace GameState::AI {

/// The flags of a pet state that the battle machine reads.
enum class eAIPetTag : std::int32_t {
    eProcessMessage = 0,
    eHealThinking = 1,
    eResponseAlarm = 2,
    eResponsePurge = 3,
    eResponseLifeSaving = 4,
    eAwayOfEnemyThinking = 5,
    eReposition = 6,
    eMax = 7,
};

/// A pet's follow-only machine: stays near the main player and teleports to him when far.
class AIPetFollowStateManager : public AIStateManager {
public:
    void InitAI(engine::Handle<GameLogic::Creature> creature) override;
};

/// A pet's battle machine: follows the player, takes up his targets, chases and attacks them, keeps away
/// from close enemies, heals teammates and answers its team's calls. A state that gives up stops it.
class AIPetStateManager : public AIStateManager {
public:
    /// The pet's tuning from its AI configuration and the pets' common configuration.
    void InitAI(engine::Handle<GameLogic::Creature> creature) override;
    void Update() override;
    /// Keeps every message but alarms, which go to `ResponseAlarm`.
    bool OnRecvAIMessage(const engine::Shared<AIMessage>& message) override;
    /// Pets do not answer alarm areas.
    void ResponseAlarm(const AIMessage& /*message*/) {}
    /// The pet's usable skill with a heal tag, in order; none without one.
    engine::Shared<GameLogic::SkillUsage> FindUsableHealSkill() const;
    /// A hurt teammate becomes the target to heal. Whether the pet went for one.
    bool HealThinking();
    /// An enemy too close makes the pet step away. Whether it did.
    bool AwayOfEnemyThinking();

    /// None when the creature is not the player's pet.
    engine::Handle<GameLogic::PlayerPet> mPet;
    /// Seconds.
    float battleRangeDelay = 0;
    /// Square metres.
    float battleRange = 0;
    /// Metres.
    float ch2followRange = 0;
    /// Seconds.
    float heal_hp_interval = 0;
    float _mbattleRangePassed = 0;
    float _mHealTimePassed = 0;
};

}  // namespace GameState::AI
