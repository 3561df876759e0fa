#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "control/ai/ai_defines.h"
#include "engine/base/handle.h"
#include "engine/base/ordered_map.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"

namespace GameState::AI {

class AIMessage;
class AIState;
class AIStateManagerBehavior;

/// One AI machine of a creature: named states, one of them current, and the messages it received. The base
/// of every machine: a machine registers its states in `InitAI`, and its states change each other by name.
///
/// A state change runs the new state's `PreCondition`, the old state's `Leave`, then makes the new state
/// current and runs its `Enter`, so that a state may change state again, or stop the machine, from inside
/// `Enter` or `Update`. Everything runs on the main thread.
class AIStateManager {
public:
    using eAIExectureState = GameLogic::eAIExectureState;

    /// Seconds between two deliveries of messages.
    static constexpr float MESSAGE_TICK = 0.1f;
    /// Seconds after which an undelivered message is dropped.
    static constexpr float MESSAGE_TIMELIFE = 5;
    static constexpr int invalid_index = -1;

    virtual ~AIStateManager();

    /// Whether a repeating machine has used up its repetitions and may be broken off.
    virtual bool NeedBreak() const { return Breakable && mExecutionCount < 1; }
    /// Stores the creature; a machine registers its states here.
    virtual void InitAI(engine::Handle<GameLogic::Creature> creature);
    /// `ChangeState` into `name` without arguments.
    virtual bool StartAI(const engine::OptionalText& name);
    /// Deselects the machine in its component, leaves the current state and drops the messages. `external`
    /// false, a stop from inside, tells the scripts.
    virtual void StopAI(bool external);
    /// The message tick, then the current state's update.
    virtual void Update();
    /// A name may be registered once: a second registration raises KeyError.
    virtual void AddState(const std::string& name, engine::Shared<AIState> state);
    /// None leaves the current state and disables the component; the machine stays selected. False for an
    /// unknown name (logged), for the current state, and for a refused precondition.
    virtual bool ChangeState(const engine::OptionalText& name, const AIArgs& args);
    /// Into `state`, or out of the last state for none; false only for a refused precondition.
    virtual bool DoChangeState(const engine::Shared<AIState>& state, const AIArgs& args);
    virtual void SetAIMode(eAIMode mode) { mAIMode = mode; }
    /// True when taken; the base keeps no message.
    virtual bool OnRecvAIMessage(const engine::Shared<AIMessage>& message);
    /// Offers the due messages to the current state, once per message tick.
    virtual void ProcessAIMessage();
    /// When the machine enters its first state, and when it leaves its last one.
    virtual void OnStart() {}
    virtual void OnStop() {}
    virtual void SetAIOption(std::int32_t key, std::int32_t value) { mAIOption.Set(key, value); }

    /// Into the error state when there is one, else stops the machine from inside.
    void ErrorLeaveState();
    /// 0 for a key never set.
    std::int32_t GetAIOption(std::int32_t key) const;
    /// Drops the messages.
    void FiniAI();
    void ClearPreConditionError() { mbPreConditionError = false; }
    bool PreConditionError() const { return mbPreConditionError; }
    void GetPreferedTarget(std::vector<GameLogic::CollideInfo>& hits) const;
    void PauseAI() {}
    void ResumeAI() {}

    engine::OptionalText CurrentStateName() const;
    AIState* CurrentState() const { return mCurrentState.get(); }
    /// Null when there is none.
    AIState* FindState(const std::string& name) const;
    eAIExectureState AIExectureState() const { return mAIExectureState; }
    void SetAIExectureState(eAIExectureState state) { mAIExectureState = state; }
    eAIMode AIMode() const { return mAIMode; }
    const engine::Handle<GameLogic::Creature>& GetCreature() const { return mCreature; }
    AIStateManagerBehavior* Owner() const { return mOwner.Get(); }
    void SetOwner(engine::Handle<AIStateManagerBehavior> owner) { mOwner = std::move(owner); }
    std::size_t PendingMessageCount() const { return mAIMessages.size(); }

    /// Remaining repetitions of a repeating machine.
    std::int32_t mExecutionCount = std::numeric_limits<std::int32_t>::max();
    bool Breakable = false;
    /// Metres: the radius of the enemy search.
    float AverageAwareRange = 0;
    /// The state to go to when a state gives up; none stops the machine.
    engine::OptionalText mErrorLeaveStateName;

protected:
    /// Keeps a received message for the message ticks, taking a reference; machines that keep messages
    /// call it from `OnRecvAIMessage`.
    void KeepMessage(const engine::Shared<AIMessage>& message);
    /// Takes the message out of the list, when it is still there, and gives its reference back.
    void DropMessage(const engine::Shared<AIMessage>& message);
    void ClearMessages();

    engine::Handle<GameLogic::Creature> mCreature;
    engine::OrderedMap<std::string, engine::Shared<AIState>> mStates;
    engine::Shared<AIState> mCurrentState;
    std::vector<engine::Shared<AIMessage>> mAIMessages;
    float mNextMessageTick = 0;
    bool mbPreConditionError = false;
    engine::OrderedMap<std::int32_t, std::int32_t> mAIOption;
    eAIExectureState mAIExectureState = eAIExectureState::eNotRunning;
    eAIMode mAIMode = eAIMode::eIdle;

private:
    engine::Handle<AIStateManagerBehavior> mOwner;
};

}  // namespace GameState::AI
