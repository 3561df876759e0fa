#pragma once

#include "control/ai/player/ai_player_states.h"

namespace GameState::AI {

/// A normal attack of a press: it attacks on its first tick, and moves to the end state once it is over.
class AIStatePlayerNormalAttackStep : public AIStatePlayerBase {
public:
    void Enter(AIState* previous, const AIArgs& args) override;

protected:
    /// Attacks on the first call after Enter, and on a later one ends the state once `StillAttacking` is
    /// false.
    void AttackThenEnd();
    virtual bool StillAttacking() const = 0;

private:
    bool WaitUntilSkillFinish = false;
};

/// The first normal attack of a press: it always completes, until its skill command has ended.
class AIStatePlayerNormalAttackStart final : public AIStatePlayerNormalAttackStep {
public:
    void Enter(AIState* previous, const AIArgs& args) override;
    void SelfUpdate() override;

private:
    bool StillAttacking() const override;
};

/// The next attack while the button is held, until the main command has ended; breaks off once the button is
/// released.
class AIStatePlayerNormalAttackRestart final : public AIStatePlayerNormalAttackStep {
public:
    void SelfUpdate() override;

private:
    bool StillAttacking() const override;
};

/// Between two attacks: another one while the button is held, else the machine stops once the attack ends.
class AIStatePlayerNormalAttackEnd : public AIStatePlayerBase {
public:
    void SelfUpdate() override;
};

}  // namespace GameState::AI
