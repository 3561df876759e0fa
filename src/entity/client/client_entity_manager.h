#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/base/handle.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace NetWorkUnit {
class monster_attr;
}

namespace GameLogic {

class Creature;

/// Shows a client-only entity while the main player is within its radius, and switches its object off
/// beyond it. A distance exactly at the radius changes nothing.
class ClientEntityAOE : public engine::Component {
public:
    enum class PositionState : std::int32_t { eOutSide = 0, eInSide = 1 };

    static void Describe(engine::Type<ClientEntityAOE>& type);

    /// The main player's ground position: x and z.
    void CheckPosition(engine::Vector2 player);

    float visibleRadiu = 20;
    PositionState posState = PositionState::eInSide;
};

/// The NPCs that exist only on this client. Their handles carry 7 in the top 16 bits and share the entity
/// registry with the server's; every 0.2 s each is shown or hidden by its distance to the main player.
class ClientEntityManager : public engine::Component {
public:
    static void Describe(engine::Type<ClientEntityManager>& type);

    /// The next client handle: the counter in the low 48 bits.
    static std::int64_t GenerateClientHandle();
    /// The record of a new client-only NPC, in metres; it uses up two client handles. An id beyond the
    /// signed 32-bit range raises.
    static engine::Shared<NetWorkUnit::monster_attr> GenMonsterAttr(const std::string& name,
                                                                    std::int32_t modelID, float x, float y,
                                                                    float direction, std::uint32_t id);

    /// The new NPC's object lookup id.
    std::int32_t CreateNPC(const engine::Shared<NetWorkUnit::monster_attr>& record);
    void AddEntity(std::int64_t handle, const engine::Handle<Creature>& creature);
    /// Only a handle of this manager.
    void RemoveEntity(std::int64_t handle, float delay);
    void RemoveAllEntity();
    /// Forgets the NPCs without removing them, as the world does when it is cleared.
    void ClearEntities() { mEntities.clear(); }
    /// Seconds between checks, and the radius in metres.
    void Init(float radius, float interval);

    bool Contains(std::int64_t handle) const { return mEntities.contains(handle); }
    std::size_t Size() const { return mEntities.size(); }
    /// The next client handle is the first again.
    static void RestartHandleCount() { s_handles = 1; }

protected:
    void FrameStep() override;

private:
    static constexpr std::int64_t kClientHandleTag = 7;

    static inline std::int64_t s_handles = 1;

    std::unordered_map<std::int64_t, engine::Handle<ClientEntityAOE>> mEntities;
    float mVisibleCheckDeltaTime = 0.2f;
    float mCheckRadiu = 20;
    float mCheckTime = 0;
};

}  // namespace GameLogic
