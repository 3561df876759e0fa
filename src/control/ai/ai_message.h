#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "control/ai/ai_defines.h"
#include "core/lifetime/singleton.h"
#include "engine/base/handle.h"
#include "engine/base/ordered_map.h"
#include "engine/base/value.h"

namespace GameState::AI {

class AIStateManagerBehavior;

/// A message between the AI machines of one team. Messages are pooled and counted: whoever keeps one takes
/// a reference and gives it back; the last `Release` resets it and returns it to the pool.
class AIMessage {
public:
    /// From the pool, or new; stamped with the current game time, no delay, one reference.
    static engine::Shared<AIMessage> Create(eAIMessageType type);
    /// args [handle].
    static engine::Shared<AIMessage> AwareEnemy(std::int64_t handle);
    /// args [handle].
    static engine::Shared<AIMessage> CallForHelp(eAIMessageType type, std::int64_t handle);
    /// args [id, delay in seconds]. The message itself is not delayed.
    static engine::Shared<AIMessage> AlarmArea(std::uint32_t alarmID, float delay);

    static void Retain(const engine::Shared<AIMessage>& message) { ++message->refCount; }
    static void Release(const engine::Shared<AIMessage>& message);
    /// The recycled messages that the next `Create` calls take.
    static std::deque<engine::Shared<AIMessage>>& sMessagePool();

    std::int32_t type = 0;
    /// None, or the payload of its kind.
    engine::Values args;
    /// Seconds of game time before which it is not delivered; 0 for at once.
    float delay = 0;
    /// Seconds of game time at creation.
    float timeStamp = 0;
    std::int32_t refCount = 1;
};

/// The AI components of each team id, and the delivery of messages to them.
class AIMessageManager : public GameCore::Singleton<AIMessageManager> {
public:
    /// A component already listed under the team id is not added again.
    void Register(std::int32_t teamID, engine::Handle<AIStateManagerBehavior> behavior);
    void UnRegister(std::int32_t teamID, const engine::Handle<AIStateManagerBehavior>& behavior);
    /// To every component of the team, or of every team for a negative id, but `except`. The sender's
    /// reference is given back once all are served.
    void BroadCast(std::int32_t teamID, const engine::Shared<AIMessage>& message,
                   const engine::Handle<AIStateManagerBehavior>& except);

    const engine::OrderedMap<std::int32_t, std::vector<engine::Handle<AIStateManagerBehavior>>>& Teams()
        const {
        return m_teams;
    }

private:
    engine::OrderedMap<std::int32_t, std::vector<engine::Handle<AIStateManagerBehavior>>> m_teams;
};

}  // namespace GameState::AI
