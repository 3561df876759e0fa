#pragma once

#include "control/ai/player/ai_player_states.h"
#include "engine/base/handle.h"

namespace GameLogic {
class DropObjectCollector;
}

namespace GameState::AI {

/// The hook's rest: walks to drops nearby, looks for enemies, and tells the scripts when there is none.
class AIStateHookIdle : public AIStatePlayerBase {
public:
    static inline float IDLE_TICK_INTERVAL = 0.2f;

    void Enter(AIState* previous, const AIArgs& args) override;
    void Leave(AIState* next) override;
    void SelfUpdate() override;

private:
    /// Goes to "pickup" for the nearest drop within the hook radius, unless one lies within the automatic
    /// pickup's reach. Whether it went.
    bool WalkToDrop();

    engine::Handle<GameLogic::DropObjectCollector> mCollector;
    /// Seconds without an enemy since the last notice.
    float mNotifyNoEnemyTimePassed = 0;
};

/// The hook's fight: picks a skill by the AI configuration, chases the target and casts, heals, dashes.
class AIStateHookSeekAndChase : public AIStatePlayerBase {
public:
    static inline float CHASE_TICK_INTERVAL = 0.1f;
    static inline float MOVE_TICK_INTERVAL = 0.2f;

    bool PreCondition(AIState* previous, const AIArgs& args) override;
    void Enter(AIState* previous, const AIArgs& args) override;
    void SelfUpdate() override;
    void Leave(AIState* next) override;

private:
    void Chase();

    bool mIsUsingChannelSkill = false;
    /// Game time of the last walk order.
    float mWalkCallTime = 0;
};

/// The hook's walk to a drop; the automatic pickup takes it once the player stands there.
class AIStateHookSeekAndCollect : public AIStatePlayerBase {
public:
    static inline float PICKUP_TICK_INTERVAL = 0.3f;

    /// The drop to walk to at the next entry.
    void SetDrop(engine::Handle<GameLogic::Creature> drop) { mTargetDropObject = std::move(drop); }
    void Enter(AIState* previous, const AIArgs& args) override;
    void SelfUpdate() override;

private:
    engine::Handle<GameLogic::Creature> mTargetDropObject;
    /// Game time of arrival; -1 before.
    float mArriveTimeStamp = -1;
};

}  // namespace GameState::AI
