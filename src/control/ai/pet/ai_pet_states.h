#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "control/ai/ai_state.h"
#include "control/ai/pet/ai_pet_state_manager.h"
#include "control/ai/player/ai_player_states.h"
#include "engine/base/handle.h"

namespace GameState::AI {

class AIPetStateManager;

/// The base of the pet states: the pet's machine, its tuning read afresh at every entry, and the searches
/// and checks that the pet states share.
class AIStatePetBase : public AIState {
public:
    static inline float TICK_INTERVAL = 0.25f;
    static inline float FOLLOW_TICK_INTERVAL = 0.2f;
    static inline float SKILL_TICK_INTERVAL = 0.1f;

    /// Also the battle machine, none in the follow machine; then the flags.
    void SetOwner(AIStateManager& fsm) override;
    /// Seven flags, all off.
    void InitTags() override;
    /// Arms the tick and reads the take-over delay and the follow radius.
    void Enter(AIState* previous, const AIArgs& args) override;
    /// Low-HP and purge calls of the team; every other kind stays queued.
    bool OnAIMessage(const AIMessage& message) override;
    /// By the battle machine's aggressiveness option, around the pet or the player's target.
    bool AwareEnemyInRange() override;

protected:
    /// Whether the creature is still there and this state still the current one.
    bool StillCurrent() const;
    /// Farther than `range` metres from the main player on the ground; false without one.
    bool NeedFollowPlayer(float range) const;
    /// The squared ground distance to the main player; none without one.
    std::optional<float> DistanceToPlayer() const;
    /// The plain search: the first enemy around the pet within the aware range, by the machine's
    /// preference, becomes the target. Whether there was one.
    bool DOAwareEnemyInRange();
    /// A teleport skill becomes the usable skill when the player stands between the teleport ranges.
    void CheckTeleportToPlayer();
    /// Now and then, by chance, the player's target becomes the pet's. Whether it did.
    bool ChangeTargetToPlayer();
    void ResponseLowHP();
    void ResponsePurge();
    void SetTags(std::initializer_list<eAIPetTag> tags);

    /// None when the creature is not the player's pet.
    engine::Handle<GameLogic::PlayerPet> mPet;
    AIPetStateManager* mOwner = nullptr;
    /// Seconds.
    float changeTargetToPlayerDelay = 0;
    float changeTargetToPlayerPass = 0;
    bool mUseTeleport = false;
    /// Metres.
    float maxFollowRadius = 1;
};

/// The battle machine's rest: looks for enemies, follows the player, talks now and then, and goes looking
/// for a lost target after a while.
class AIStatePetIdle : public AIStatePetBase {
public:
    void InitTags() override;
    void Enter(AIState* previous, const AIArgs& args) override;
    void SelfUpdate() override;

private:
    float minFollowRadius = 1;
    float mTalkTimeStart = 0;
    float mIdleToLosttargetStart = 0;
    float mIdleToLosttargetInterval = 0;
};

/// Chases the target with a skill of its attack habit, back to the player when it falls behind.
class AIStatePetChase : public AIStatePetBase {
public:
    void InitTags() override;
    bool PreCondition(AIState* previous, const AIArgs& args) override;
    void Enter(AIState* previous, const AIArgs& args) override;
    void SelfUpdate() override;

private:
    float battleRangeStart = 0;
};

/// Casts the usable skill at the point given on entry, then goes back to the state it was given.
class AIStatePetUseSkill : public AIStatePetBase {
public:
    bool PreCondition(AIState* previous, const AIArgs& args) override;
    void Enter(AIState* previous, const AIArgs& args) override;
    void SelfUpdate() override;
    bool OnAIMessage(const AIMessage& /*message*/) override { return false; }

protected:
    /// The skill type that the state requires, 0 for any.
    virtual std::int32_t RequiredType() const { return 0; }

    AIArgs mInputArgs;
    bool mIsSkillUsable = false;
    UseSkillStep mUseSkillStep = UseSkillStep::eStart;
};

class AIStatePetHarm : public AIStatePetUseSkill {
protected:
    std::int32_t RequiredType() const override;
};

class AIStatePetHeal : public AIStatePetUseSkill {
protected:
    std::int32_t RequiredType() const override;
};

/// Walks back to the player, or teleports to him; then rests.
class AIStatePetFollowBase : public AIStatePetBase {
public:
    bool PreCondition(AIState* previous, const AIArgs& args) override;
    void Enter(AIState* previous, const AIArgs& args) override;
    void SelfUpdate() override;

protected:
    /// Where a teleport returns to.
    virtual std::string TeleportMaster() const { return mName; }

private:
    float minFollowRadius = 1;
};

class AIStatePetIFollow : public AIStatePetFollowBase {};
class AIStatePetIEscapeFollow : public AIStatePetFollowBase {};

/// The follow machine's follow: a teleport ends in its "idle".
class AIStatePetFollowFollow : public AIStatePetFollowBase {
protected:
    std::string TeleportMaster() const override;
};

/// A few steps away from a target that came too close, then back to the fight.
class AIStatePetAway : public AIStatePetBase {
public:
    bool PreCondition(AIState* previous, const AIArgs& args) override;
    void Enter(AIState* previous, const AIArgs& args) override;
    void SelfUpdate() override;
};

/// Walks to a hurt teammate until the heal reaches him.
class AIStatePetHealFollow : public AIStatePetBase {
public:
    void InitTags() override;
    bool PreCondition(AIState* previous, const AIArgs& args) override;
    void SelfUpdate() override;
};

/// Looks for something to attack around the player and the team, else rests.
class AIStatePetLostTarget : public AIStatePetBase {
public:
    bool PreCondition(AIState* previous, const AIArgs& args) override;
    void SelfUpdate() override;
};

/// A state without behaviour of its own: it says so and rests.
class AIStatePetDummy : public AIStatePetBase {
public:
    void Enter(AIState* previous, const AIArgs& args) override;
    void SelfUpdate() override;
};

/// Walks to the point given on entry, then rests.
class AIStatePetMove : public AIStatePetBase {
public:
    bool PreCondition(AIState* previous, const AIArgs& args) override;
    void Enter(AIState* previous, const AIArgs& args) override;
    void SelfUpdate() override;
};

/// The follow machine's rest: follows the player when he goes too far.
class AIStatePetFollowIdle : public AIStatePetBase {
public:
    void Enter(AIState* previous, const AIArgs& args) override;
    void SelfUpdate() override;

private:
    float minFollowRadius = 1;
    float mTalkTimeStart = 0;
};

}  // namespace GameState::AI
