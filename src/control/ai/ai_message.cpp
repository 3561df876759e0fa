/*
 * Recycles message objects and delivers them to the components registered for a team. Create takes
 * from the front of a static pool and Release returns to its end. BroadCast gives up the sender's
 * reference when it is done, so a sender that still needs the message must Retain it first.
 */
#include "control/ai/ai_message.h"

#include <algorithm>

#include "control/ai/ai_state_manager_behavior.h"
#include "engine/base/time.h"

namespace GameState::AI {

std::deque<engine::Shared<AIMessage>>& AIMessage::sMessagePool() {
    static std::deque<engine::Shared<AIMessage>> pool;
    return pool;
}

engine::Shared<AIMessage> AIMessage::Create(eAIMessageType type) {
    std::deque<engine::Shared<AIMessage>>& pool = sMessagePool();
    engine::Shared<AIMessage> message;
    if (pool.empty()) {
        message = engine::MakeShared<AIMessage>();
    } else {
        message = std::move(pool.front());
        pool.pop_front();
    }
    // Only the type and the time are set here; a pooled message had its other fields reset by
    // Release.
    message->type = static_cast<std::int32_t>(type);
    message->timeStamp = engine::Time::Now();
    return message;
}

engine::Shared<AIMessage> AIMessage::AwareEnemy(std::int64_t handle) {
    return CallForHelp(eAIMessageType::eAwareEnemy, handle);
}

engine::Shared<AIMessage> AIMessage::CallForHelp(eAIMessageType type, std::int64_t handle) {
    engine::Shared<AIMessage> message = Create(type);
    message->args = {handle};
    return message;
}

engine::Shared<AIMessage> AIMessage::AlarmArea(std::uint32_t alarmID, float delay) {
    engine::Shared<AIMessage> message = Create(eAIMessageType::eAlarmArea);
    message->args = {alarmID, delay};
    return message;
}

void AIMessage::Release(const engine::Shared<AIMessage>& message) {
    // If one receiver retains a message, the count is 2; the release in BroadCast leaves 1, and
    // the receiver's own release recycles it.
    if (--message->refCount > 0) {
        return;
    }
    message->args.clear();
    message->delay = 0;
    // This reference already belongs to the next caller of Create, so nobody may release the
    // message again before then.
    message->refCount = 1;
    sMessagePool().push_back(message);
}

void AIMessageManager::Register(std::int32_t teamID, engine::Handle<AIStateManagerBehavior> behavior) {
    std::vector<engine::Handle<AIStateManagerBehavior>>& team = m_teams.FindOrAdd(teamID);
    // A second entry would make BroadCast deliver each message twice to the same component.
    if (std::ranges::find(team, behavior) == team.end()) {
        team.push_back(std::move(behavior));
    }
}

void AIMessageManager::UnRegister(std::int32_t teamID,
                                  const engine::Handle<AIStateManagerBehavior>& behavior) {
    if (auto* team = m_teams.Find(teamID)) {
        std::erase(*team, behavior);
    }
}

void AIMessageManager::BroadCast(std::int32_t teamID, const engine::Shared<AIMessage>& message,
                                 const engine::Handle<AIStateManagerBehavior>& except) {
    // Receivers may join or leave teams while they take the message: serve the members of the moment.
    std::vector<engine::Handle<AIStateManagerBehavior>> receivers;
    for (const auto& [id, team] : m_teams) {
        if (teamID < 0 || id == teamID) {
            receivers.insert(receivers.end(), team.begin(), team.end());
        }
    }
    for (const engine::Handle<AIStateManagerBehavior>& receiver : receivers) {
        // Handles are tested at their turn, so one that has become empty since the copy is
        // skipped.
        if (receiver && receiver != except) {
            receiver->OnRecvAIMessage(message);
        }
    }
    // Released only after the loop, because a recycled message loses its args while receivers may
    // still be reading them.
    AIMessage::Release(message);
}

}  // namespace GameState::AI
