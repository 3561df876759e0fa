/*
 * Runs a creature's named states, one current at a time, and hands them the messages kept for
 * them. Changes by name, by StartAI or by a stop all end in DoChangeState, which also enables the
 * owning component with the first state and disables it with the last. Each frame, Update offers
 * the due messages first and then updates whichever state is current after that. State code may
 * call back into the machine, so these paths work on held copies of the shared pointers and lists.
 */
#include "control/ai/ai_state_manager.h"

#include <algorithm>

#include "control/ai/ai_message.h"
#include "control/ai/ai_state.h"
#include "control/ai/ai_state_manager_behavior.h"
#include "engine/base/log.h"
#include "engine/base/time.h"

namespace GameState::AI {

AIStateManager::~AIStateManager() = default;

void AIStateManager::InitAI(engine::Handle<GameLogic::Creature> creature) {
    mCreature = std::move(creature);
    mAIExectureState = eAIExectureState::eNotSet;
}

bool AIStateManager::StartAI(const engine::OptionalText& name) {
    return ChangeState(name, {});
}

// A state takes its creature from the machine in SetOwner, so the base InitAI has to run before a
// machine adds its states.
void AIStateManager::AddState(const std::string& name, engine::Shared<AIState> state) {
    // Added first: a name taken before raises, and leaves the state as it was.
    const engine::Shared<AIState>& added = mStates.Add(name, std::move(state));
    added->SetName(name);
    added->SetOwner(*this);
}

bool AIStateManager::ChangeState(const engine::OptionalText& name, const AIArgs& args) {
    if (!name) {
        DoChangeState(nullptr, {});
        return true;
    }
    const engine::Shared<AIState>* found = mStates.Find(*name);
    if (!found) {
        engine::LogWarning("Unable to find state {0}", *name);
        return false;
    }
    // This refusal does not touch the precondition flag, so a caller that cleared the flag first
    // can tell it from a refused precondition.
    if (*found == mCurrentState) {
        return false;
    }
    // A copy: the state may change the machine's states on its way in.
    const engine::Shared<AIState> state = *found;
    return DoChangeState(state, args);
}

bool AIStateManager::DoChangeState(const engine::Shared<AIState>& state, const AIArgs& args) {
    // Held across the calls below, which may change the current state again.
    const engine::Shared<AIState> previous = mCurrentState;
    if (state && !state->PreCondition(previous.get(), args)) {
        // A later successful change does not reset the flag; ClearPreConditionError does.
        mbPreConditionError = true;
        return false;
    }
    if (previous) {
        previous->Leave(state.get());
    }
    if (state) {
        if (!mCurrentState) {
            OnStart();
            if (AIStateManagerBehavior* owner = Owner()) {
                owner->SetEnabled(true);
            }
        }
        // Current before its entry, so that a state that changes state or stops the machine in `Enter`
        // leaves itself, and is not made current again afterwards.
        mCurrentState = state;
        state->Enter(previous.get(), args);
    } else {
        // Runs while mCurrentState still holds the state being left, and also when there was none,
        // as when a selected machine is stopped before it was started.
        OnStop();
        mCurrentState = nullptr;
        if (AIStateManagerBehavior* owner = Owner()) {
            owner->SetEnabled(false);
        }
    }
    return true;
}

void AIStateManager::StopAI(bool external) {
    AIStateManagerBehavior* owner = Owner();
    if (!owner) {
        return;
    }
    // Deselected before the state is left: a Leave that calls the component's StopAI then finds no
    // current machine and cannot recurse into this one. The index is saved first because LuaStopAI
    // is given it below.
    const int index = owner->CurrentAIManagerIndex;
    owner->CurrentAIManagerIndex = invalid_index;
    owner->CurrentAIManager = nullptr;
    DoChangeState(nullptr, {});
    ClearMessages();
    // Tested again, since Leave or OnStop may have recycled the creature.
    if (!external && mCreature) {
        mCreature->LuaStopAI(static_cast<int>(GameLogic::eAIStopReason::eInternal), index);
    }
}

void AIStateManager::ErrorLeaveState() {
    if (mErrorLeaveStateName) {
        ChangeState(mErrorLeaveStateName, {});
    } else {
        StopAI(false);
    }
}

void AIStateManager::Update() {
    ProcessAIMessage();
    if (const engine::Shared<AIState> state = mCurrentState) {
        state->Update();
    }
}

bool AIStateManager::OnRecvAIMessage(const engine::Shared<AIMessage>& /*message*/) {
    return true;
}

void AIStateManager::ProcessAIMessage() {
    // With frames of 0.04 s the counter goes 0, 0.04, 0.08, 0.12 and the fourth call delivers. The
    // excess over 0.1 is discarded, not carried over.
    if (mNextMessageTick <= MESSAGE_TICK) {
        mNextMessageTick += engine::Time::Delta();
        return;
    }
    mNextMessageTick = 0;
    const float now = engine::Time::Now();
    // A copy: a state that takes a message may stop the machine, which drops the whole list, or receive more.
    const std::vector<engine::Shared<AIMessage>> pending = mAIMessages;
    for (const engine::Shared<AIMessage>& message : pending) {
        // The delay is a point on the game clock, not a duration. A message not yet due is passed
        // over before the age test, so it cannot expire while it waits.
        if (std::ranges::find(mAIMessages, message) == mAIMessages.end() || message->delay >= now) {
            continue;
        }
        // With a timeStamp of 10, a tick at 15 still offers the message and one at 15.2 drops it
        // without offering it.
        if (now - message->timeStamp > MESSAGE_TIMELIFE) {
            DropMessage(message);
            continue;
        }
        // Read for each message: when one message changes the state, the next goes to the new
        // state. Without a state the message stays in the list.
        const engine::Shared<AIState> state = mCurrentState;
        if (state && state->OnAIMessage(*message)) {
            DropMessage(message);
        }
    }
}

std::int32_t AIStateManager::GetAIOption(std::int32_t key) const {
    const std::int32_t* value = mAIOption.Find(key);
    return value ? *value : 0;
}

void AIStateManager::FiniAI() {
    ClearMessages();
}

void AIStateManager::GetPreferedTarget(std::vector<GameLogic::CollideInfo>& hits) const {
    if (const AIStateManagerBehavior* owner = Owner()) {
        owner->GetPreferedTarget(hits);
    }
}

engine::OptionalText AIStateManager::CurrentStateName() const {
    if (!mCurrentState) {
        return std::nullopt;
    }
    return mCurrentState->GetName();
}

AIState* AIStateManager::FindState(const std::string& name) const {
    const engine::Shared<AIState>* found = mStates.Find(name);
    return found ? found->get() : nullptr;
}

void AIStateManager::KeepMessage(const engine::Shared<AIMessage>& message) {
    AIMessage::Retain(message);
    mAIMessages.push_back(message);
}

void AIStateManager::DropMessage(const engine::Shared<AIMessage>& message) {
    const auto found = std::ranges::find(mAIMessages, message);
    // Already gone when a handler stopped the machine and then returned true. ClearMessages has
    // released it by then, and a second Release would not match the one Retain in KeepMessage.
    if (found == mAIMessages.end()) {
        return;
    }
    // Held: the list may have had the last owner.
    const engine::Shared<AIMessage> held = message;
    mAIMessages.erase(found);
    AIMessage::Release(held);
}

void AIStateManager::ClearMessages() {
    const std::vector<engine::Shared<AIMessage>> dropped = std::exchange(mAIMessages, {});
    for (const engine::Shared<AIMessage>& message : dropped) {
        AIMessage::Release(message);
    }
}

}  // namespace GameState::AI
