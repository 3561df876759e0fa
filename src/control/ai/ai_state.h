#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "control/ai/ai_defines.h"
#include "engine/base/handle.h"
#include "engine/math/vector.h"
#include "entity/manager/entity_manager.h"

namespace GameLogic {
class Creature;
}

namespace GameState::AI {

class AIMessage;
class AIStateManager;

/// One named state of an AI machine, and the base of every state. The machine runs its current state each
/// frame; a state decides on its own tick interval what the creature does and which state comes next.
///
/// Any call on the creature may reach a script that stops the machine, changes its state or recycles the
/// creature: after such a call, test `mCreature` again and return when the state is no longer current.
class AIState {
public:
    /// The tick accumulator after entry: above every interval, so that the first tick fires at once.
    static constexpr float kTickArmed = std::numeric_limits<float>::max();

    virtual ~AIState() = default;

    virtual void InitTags() {}
    /// Stores the machine and its creature.
    virtual void SetOwner(AIStateManager& fsm);
    /// `previous` is the state current before this change, or null. Arms the tick.
    virtual void Enter(AIState* previous, const AIArgs& args);
    /// `next` is null when the machine leaves its last state.
    virtual void Leave(AIState* /*next*/) {}
    /// False refuses the change: the current state keeps running.
    virtual bool PreCondition(AIState* /*previous*/, const AIArgs& /*args*/) { return true; }
    /// Every frame while current: `SelfUpdate` here.
    virtual void Update() { SelfUpdate(); }
    virtual void SelfUpdate() {}
    /// True when handled: the machine then drops the message; false keeps it for the next message tick.
    virtual bool OnAIMessage(const AIMessage& /*message*/) { return true; }
    virtual void OnEvent(int /*eventID*/) {}
    /// Makes the first attackable enemy within the machine's aware range, in the component's order of
    /// preference, the creature's current target.
    virtual bool AwareEnemyInRange();

    void SetName(std::string name) { mName = std::move(name); }
    const std::string& GetName() const { return mName; }
    /// True once per `interval` seconds of game time, and at the first call after `Enter`.
    bool IsNextTick(float interval);
    /// False for a flag the state has not set up.
    bool IsTag(int index) const;
    /// Raises IndexError for a flag the state has not set up.
    void SetTag(int index, bool value);
    /// Around the creature of `handle`: the first attackable enemy that is not that creature becomes the
    /// current target, else that creature itself. Whether the creature now has a target.
    bool AwareEnemyAroundRadius(std::int64_t handle, float radius);
    /// A point to attack `target` from: the navigation mesh's within 1 m of it, else the reachable end of
    /// the straight way there. False when neither exists. `tick` is not used.
    bool LockTargetForAttackPortPosition(const GameLogic::Creature& target, float tick,
                                         engine::Vector3& point);

protected:
    /// Chooses the creature's next skill: one of its AI configuration's attack habit, else its normal attack.
    /// False, with no usable skill left chosen, when neither can be used.
    bool ChooseHabitSkillOrAttack();

    std::string mName;
    engine::Handle<GameLogic::Creature> mCreature;
    AIStateManager* mFSM = nullptr;
    /// Seconds accumulated toward the next tick.
    float mNextTick = 0;
    std::vector<bool> mAITags;
    std::vector<GameLogic::CollideInfo> mTargets;
    /// The state a skill state goes back to; none for none.
    engine::OptionalText mMasterStateName;
};

/// A state whose work is done by callbacks, each of which may be missing.
class AIStateLua : public AIState {
public:
    /// Previous state's name, or the empty text.
    std::function<void(const std::string& previous, const AIArgs& args)> EnterCallback;
    std::function<void(const std::string& next)> LeaveCallback;
    std::function<bool(const std::string& previous, const AIArgs& args)> PreconditionCallback;
    std::function<void()> SelfUpdateCallback;
    std::function<bool(std::int32_t type)> OnAIMessageCallback;

    void Enter(AIState* previous, const AIArgs& args) override;
    void Leave(AIState* next) override;
    bool PreCondition(AIState* previous, const AIArgs& args) override;
    void SelfUpdate() override;
    bool OnAIMessage(const AIMessage& message) override;
};

/// A named piece of AI work for a creature; the base is always running.
class AITask {
public:
    virtual ~AITask() = default;

    void SetName(std::string name) { mName = std::move(name); }
    void SetCreature(engine::Handle<GameLogic::Creature> creature) { mCreature = std::move(creature); }
    virtual AITaskResult Update() { return AITaskResult::eRunning; }

protected:
    std::string mName;
    engine::Handle<GameLogic::Creature> mCreature;
};

}  // namespace GameState::AI
