#pragma once

#include <cstdint>

#include "control/ai/ai_state.h"
#include "engine/base/handle.h"

namespace GameLogic {
class Command;
class PlayerAvatar;
}  // namespace GameLogic

namespace GameState::AI {

class AIPlayerStateManager;

/// The base of the main player's states: the player, its machine and the tick intervals.
class AIStatePlayerBase : public AIState {
public:
    /// Seconds between two ticks of the chasing and dash states; the scripts may change it.
    static inline float TICK_INTERVAL = 0.1f;
    /// Seconds between two ticks of the skill states; the scripts may change it.
    static inline float SKILL_TICK_INTERVAL = 0.033f;

    /// Also the player and the player machine; each is none when the creature or machine is not one.
    void SetOwner(AIStateManager& fsm) override;
    /// A skill the player queued, when it is usable, else the normal attack in attack-only mode, becomes the
    /// usable skill. Whether one did.
    virtual bool _OverrideUsableSkill();

protected:
    /// Whether the creature is still there and this state still the current one of its machine: any call
    /// on the creature may reach a script that changes both.
    bool StillCurrent() const;
    /// The current target when it can be attacked; otherwise none, the target cleared when there was one.
    GameLogic::Creature* AttackableTarget();
    /// Whether the creature has a dart skill that it may throw now; that one then becomes its usable dart
    /// skill.
    static bool PrepareDartSkill(GameLogic::Creature& creature);

    engine::Handle<GameLogic::PlayerAvatar> mPlayer;
    AIPlayerStateManager* mOwner = nullptr;
};

/// Where a skill state is in its cast.
enum class UseSkillStep : std::int32_t {
    eStart = 0,
    eRunning = 1,
    eError = 2,
};

/// Casts the usable skill, at the point given on entry when there is one, once the common cool-down allows,
/// and goes back to the state it was given to return to.
class AIStatePlayerUseSkill : public AIStatePlayerBase {
public:
    /// `type` 0 accepts every skill; a wrong type is logged in hook mode.
    enum class Check : std::int32_t { eAny, eHarm, eHeal, eHookHarm, eHookHeal };

    explicit AIStatePlayerUseSkill(Check check = Check::eAny) : mCheck(check) {}

    bool PreCondition(AIState* previous, const AIArgs& args) override;
    void Enter(AIState* previous, const AIArgs& args) override;
    void SelfUpdate() override;
    bool OnAIMessage(const AIMessage& /*message*/) override { return false; }

protected:
    void StartCast();

    AIArgs mInputArgs;
    bool mIsSkillUsable = false;
    UseSkillStep mUseSkillStep = UseSkillStep::eStart;

private:
    Check mCheck;
};

/// The normal-attack machine's cast: it goes back to "end" when nobody said where to.
class AIStatePlayerNormalAttack : public AIStatePlayerUseSkill {
public:
    AIStatePlayerNormalAttack() : AIStatePlayerUseSkill(Check::eHarm) {}

    void Enter(AIState* previous, const AIArgs& args) override;
};

/// Runs the usable dash skill toward the target, then casts or chases once the dash is over.
class AIStatePlayerDart : public AIStatePlayerBase {
public:
    void Enter(AIState* previous, const AIArgs& args) override;
    void SelfUpdate() override;
    void Leave(AIState* next) override;

private:
    bool DartStillRuns() const;

    engine::Shared<GameLogic::Command> cmdDart;
    std::uint32_t mDartLife = 0;
};

/// Walks toward the target until the usable skill reaches it, dashing when a dash skill can, then casts.
class AIStatePlayerSeekAndChaseEnemy : public AIStatePlayerBase {
public:
    bool PreCondition(AIState* previous, const AIArgs& args) override;
    void Enter(AIState* previous, const AIArgs& args) override;
    void SelfUpdate() override;
    void Leave(AIState* next) override;

protected:
    /// One chasing tick.
    void Chase();
};

/// The chase of the normal-attack machine, which breaks off once the button is released.
class AIStatePlayerNormalAttackSeekAndChaseEnemy : public AIStatePlayerSeekAndChaseEnemy {
public:
    void SelfUpdate() override;
};

/// The use-skill machine's last state: back to chasing for a queued skill, else out of the last state.
class AIStatePlayerUseSkillEnd : public AIStatePlayerBase {
public:
    void SelfUpdate() override;
};

/// The hook's end: idle again as soon as the player may act.
class AIStateEnd : public AIStatePlayerBase {
public:
    void Enter(AIState* previous, const AIArgs& args) override;
    void SelfUpdate() override;
};

/// The hook's error state: idle again once the player may act and nothing runs. Any machine may register it:
/// it asks only the creature.
class AIStateError : public AIStatePlayerBase {
public:
    void Enter(AIState* previous, const AIArgs& args) override;
    void SelfUpdate() override;
};

}  // namespace GameState::AI
