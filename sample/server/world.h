#pragma once

#include <cstdint>
#include <vector>

#include "server/body.h"
#include "server/session.h"

namespace sample {

constexpr std::int64_t kPlayerHandle = 1001;
/// The player's actor id, under which the client keeps its chat history and contacts.
constexpr std::int32_t kPlayerActorId = 7001;
constexpr std::uint64_t kHealth = 100;
/// The player's mana, which its skills cost.
constexpr std::uint32_t kMana = 60;
/// Centimetres a second.
constexpr std::uint32_t kPlayerSpeed = 400;

/// The messages that announce who stands on the map.
namespace Entity {
constexpr std::uint8_t kSystem = 0;
constexpr std::uint8_t kCreature = 2;
constexpr std::uint8_t kMainPlayer = 3;
constexpr std::uint8_t kOtherPlayer = 4;
constexpr std::uint8_t kMonster = 1;
constexpr std::uint8_t kNPC = 2;
constexpr std::uint8_t kPlayer = 20;
}  // namespace Entity

/// The sample's bodies: the figure, the same figure tall and small, and its hair and sword.
constexpr std::int32_t kBody = 100;
constexpr std::int32_t kTallBody = 101;
constexpr std::int32_t kSmallBody = 102;
constexpr std::uint32_t kHair = 5;
constexpr std::uint32_t kSword = 7;

/// A buff that a creature wears from its announcement on, without end.
struct LastingBuff {
    /// 0 for none.
    std::int32_t id = 0;
    std::int64_t handle = 0;
};

/// A creature of the map: where it stands in centimetres, facing in degrees.
struct Creature {
    std::uint8_t type;
    std::int64_t handle;
    std::int32_t id;
    std::int32_t x_cm;
    std::int32_t z_cm;
    std::int32_t body;
    std::int32_t facing;
    std::int32_t level;
    /// Centimetres a second.
    std::uint32_t speed = 0;
    std::uint64_t health = kHealth;
    /// The name over its head.
    const char* name = "";
    /// The player that it belongs to; 0 for nobody's.
    std::int64_t owner = 0;
    LastingBuff buff;
};

/// A creature's announcement, with its buff if it has one.
server::Body Announcement(const Creature& creature);

/// A place on the ground in centimetres.
struct Spot {
    std::int32_t x_cm = 0;
    std::int32_t z_cm = 0;
};

/// The map: the obstacle, who stands on it, the player's walks, and the loot on the ground. Once the player
/// has walked, each monster wanders a little way from its spot and back.
class World {
public:
    explicit World(Session& session);

    /// True when the request was the world's.
    bool Handle(server::Request& request);

    /// The monsters, alive or dead.
    std::vector<Creature>& Monsters() { return m_monsters; }
    /// Where the player stands, or where it last walked to.
    Spot Player() const { return m_player; }
    /// Lays a handful of money on the ground, which the player can pick up once.
    void DropMoney(std::int64_t handle, Spot spot, std::int32_t count);

private:
    void Appear();
    void StirMonsters();
    void Wander(std::size_t monster, Spot to);

    Session& m_session;
    std::vector<Creature> m_monsters;
    Spot m_player;
    std::vector<std::int64_t> m_loot;
    bool m_dropped = false;
};

}  // namespace sample
