#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "engine/lua/reference.h"

namespace NetWorkUnit {

class NetPacket;
class actor_attr;
class monster_attr;
struct NetWorkProtocolInfo;

/// What announcements need of the world of entities.
class IEntityHost {
public:
    virtual ~IEntityHost() = default;
    /// None without a main player.
    virtual std::optional<std::int64_t> MainPlayerHandle() const = 0;
    /// False when the record went to a player that was parked, so that the scripts need not create one.
    virtual bool CanEntityCreate(const engine::Shared<actor_attr>& record) = 0;
    /// Creates and spawns an entity of a type that the scripts do not create.
    virtual void SpawnAndAddCreature(const engine::Shared<monster_attr>& record, int entity_type) = 0;
};

/// The system and message ids of the messages that announce an entity.
inline constexpr std::pair<std::uint8_t, std::uint8_t> kAnnouncements[] = {
    {0, 2}, {0, 3}, {0, 4}, {0, 52}, {15, 2}};

/// Without a host, every announcement goes to the scripts. The loading sequence sets the entity manager.
void SetEntityHost(engine::Handle<IEntityHost> host);

/// Takes the five messages that announce an entity: it reads them into an attribute record, which goes to
/// the host or to the receiver. False for any other message. Raises for one that is cut short.
bool ParseAttr(const NetWorkProtocolInfo& schema, NetPacket& packet, const lua::Function& receiver);

}  // namespace NetWorkUnit
