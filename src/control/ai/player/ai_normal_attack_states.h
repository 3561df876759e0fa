#pragma once

#include "control/ai/player/ai_player_states.h"

namespace GameState::AI {

/// The first normal attack of a press: it always completes.
class AIStatePlayerNormalAttackStart : public AIStatePlayerBase {
public:
    void Enter(AIState* previous, const AIArgs& args) override;
    void SelfUpdate() override;

private:
    bool WaitUntilSkillFinish = false;
};

/// The next attack while the button is held; breaks off once it is released.
class AIStatePlayerNormalAttackRestart : public AIStatePlayerBase {
public:
    void Enter(AIState* previous, const AIArgs& args) override;
    void SelfUpdate() override;

private:
    bool WaitUntilSkillFinish = false;
};

/// Between two attacks: another one while the button is held, else the machine stops once the attack ends.
class AIStatePlayerNormalAttackEnd : public AIStatePlayerBase {
public:
    void SelfUpdate() override;
};

}  // namespace GameState::AI
