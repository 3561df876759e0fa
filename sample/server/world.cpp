#include "server/world.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <utility>

#include "net/messages/drop_messages.h"
#include "net/messages/entity_messages.h"
#include "net/messages/move_messages.h"
#include "net/messages/scene_messages.h"

namespace sample {
namespace {

using namespace std::chrono_literals;

/// The map's obstacle, which the server raises and lowers.
constexpr std::int32_t kGate = 7;

constexpr Spot kPlayerSpot{.x_cm = 600, .z_cm = 900};

/// The loot that the server drops where the player first walks to, a little beside its target.
namespace Loot {
constexpr std::uint8_t kSystem = 15;
constexpr std::uint8_t kAnnounce = 2;
constexpr std::uint8_t kType = 22;
constexpr std::int64_t kHandle = 5001;
constexpr std::int32_t kMoneyKind = 1;
constexpr std::int32_t kCount = 25;
constexpr std::int32_t kBesideCm = 20;
}  // namespace Loot

/// The NPC around the player's spot, far enough along x from where the pacing player stands that their name
/// plates keep apart on the screen.
constexpr Creature kNPC{.type = Entity::kNPC,
                        .handle = 2001,
                        .id = 1,
                        .x_cm = 700,
                        .z_cm = 750,
                        .body = kBody,
                        .facing = 240,
                        .level = 10,
                        .name = "Old Fern"};

/// Two kinds of monster around the player's spot.
constexpr Creature kMonsters[] = {
    {.type = Entity::kMonster,
     .handle = 3001,
     .id = 1,
     .x_cm = 380,
     .z_cm = 1120,
     .body = kTallBody,
     .facing = 120,
     .level = 3,
     .speed = 200,
     .name = "Giant"},
    {.type = Entity::kMonster,
     .handle = 3002,
     .id = 2,
     .x_cm = 420,
     .z_cm = 700,
     .body = kSmallBody,
     .facing = 60,
     .level = 1,
     .speed = 300,
     .name = "Imp"},
};

/// How each monster wanders once the player has walked: it sets out after `start`, goes `away` from its spot,
/// and comes back `stay` later.
struct Wandering {
    Clock::duration start;
    Spot away;
    Clock::duration stay;
};
constexpr Wandering kWanderings[] = {
    {.start = 1000ms, .away = {.x_cm = 150, .z_cm = 0}, .stay = 2000ms},
    {.start = 1500ms, .away = {.x_cm = 0, .z_cm = -150}, .stay = 2000ms},
};
static_assert(std::size(kWanderings) == std::size(kMonsters));

/// The main player's job, from 1 to 3: its cut-scenes and defaults are those of that job.
constexpr std::int32_t kJob = 1;

/// The main player: its handle, the size of the rest, its attributes and its name.
server::Body MainPlayer(const std::string& name) {
    server::Body rest;
    rest.Put(Entity::kPlayer, kPlayerActorId, kPlayerSpot.x_cm, kPlayerSpot.z_cm, kBody, std::int32_t{0},
             std::int32_t{12}, kHealth, kHealth, kSword, kHair, kJob, kPlayerSpeed, kMana, kMana)
        .Text(name);
    server::Body body(Entity::kSystem, Entity::kMainPlayer);
    body.Put(kPlayerHandle, static_cast<std::uint16_t>(rest.Bytes().size())).Raw(rest.Bytes());
    return body;
}

/// A drop of money: its type, handle, place in centimetres, money kind and count.
server::Body LootAnnouncement(std::int64_t handle, Spot spot, std::int32_t count) {
    server::Body body(Loot::kSystem, Loot::kAnnounce);
    body.Put(Loot::kType, handle, spot.x_cm, spot.z_cm, Loot::kMoneyKind, count);
    return body;
}

}  // namespace

server::Body Announcement(const Creature& creature) {
    server::Body body(Entity::kSystem, Entity::kCreature);
    body.Put(creature.type, creature.handle, creature.id, creature.x_cm, creature.z_cm, creature.body,
             creature.facing, creature.level, creature.health, kHealth, creature.speed, creature.owner)
        .Text(creature.name);
    // The buffs, then the effects.
    if (creature.buff.id == 0) {
        body.Put(std::uint8_t{0});
    } else {
        // Its source, handle, id, no end in milliseconds, interval, layers, level and no effects of its own.
        body.Put(std::uint8_t{1}, creature.handle, creature.buff.handle, creature.buff.id, std::int32_t{-1},
                 std::uint16_t{0}, std::uint8_t{1}, std::uint8_t{1}, std::uint8_t{0});
    }
    body.Put(std::uint8_t{0});
    return body;
}

World::World(Session& session)
    : m_session(session), m_monsters(std::begin(kMonsters), std::end(kMonsters)), m_player(kPlayerSpot) {}

bool World::Handle(server::Request& request) {
    if (Is<Messages::ObstacleRequest>(request)) {
        // The gate stands when the player arrives, and opens at once.
        m_session.Send(server::Body(Messages::ObstacleList{.obstacle_ids = {kGate}}));
        m_session.Send(server::Body(Messages::ObstacleChange{.obstacle_id = kGate, .active = 0}));
        Appear();
    } else if (Is<Messages::MovePlayer>(request)) {
        const auto move = request.fields.Get<Messages::MovePlayer>();
        std::cout << "game server: the player walks from (" << move.source_x << ", " << move.source_z
                  << ") to (" << move.target_x << ", " << move.target_z << ")" << std::endl;
        m_player = Spot{.x_cm = move.target_x, .z_cm = move.target_z};
        if (!std::exchange(m_dropped, true)) {
            DropMoney(Loot::kHandle, Spot{.x_cm = move.target_x + Loot::kBesideCm, .z_cm = move.target_z},
                      Loot::kCount);
            StirMonsters();
        }
    } else if (Is<Messages::PickupDropObject>(request)) {
        const auto pickup = request.fields.Get<Messages::PickupDropObject>();
        // Loot that lies here can be had once; anything else is refused.
        const auto lying = std::find(m_loot.begin(), m_loot.end(), pickup.drop);
        const std::uint8_t result = lying != m_loot.end() ? 0 : 1;
        if (lying != m_loot.end()) {
            m_loot.erase(lying);
        }
        std::cout << "game server: the player picks up drop " << pickup.drop
                  << (result == 0 ? "" : ", which is not here") << std::endl;
        m_session.Send(server::Body(Messages::PickupDropObjectResult{.result = result, .drop = pickup.drop}));
    } else {
        return false;
    }
    return true;
}

void World::DropMoney(std::int64_t handle, Spot spot, std::int32_t count) {
    m_loot.push_back(handle);
    m_session.Send(LootAnnouncement(handle, spot, count));
}

/// Once the map is loaded, the player and the creatures around it appear.
void World::Appear() {
    m_session.Send(MainPlayer(m_session.account));
    m_session.Send(Announcement(kNPC));
    // A crowd after the map's own monsters announces itself.
    for (std::size_t i = 0; i < std::size(kMonsters); ++i) {
        m_session.Send(Announcement(m_monsters[i]));
    }
}

/// The player's first steps stir the monsters: each wanders away from its spot and back.
void World::StirMonsters() {
    // A crowd after the map's own monsters has its own ways.
    for (std::size_t i = 0; i < std::size(kWanderings); ++i) {
        const Wandering& wandering = kWanderings[i];
        const Spot home{.x_cm = m_monsters[i].x_cm, .z_cm = m_monsters[i].z_cm};
        const Spot away{.x_cm = home.x_cm + wandering.away.x_cm, .z_cm = home.z_cm + wandering.away.z_cm};
        m_session.After(wandering.start, [this, i, away] { Wander(i, away); });
        m_session.After(wandering.start + wandering.stay, [this, i, home] { Wander(i, home); });
    }
}

void World::Wander(std::size_t monster, Spot to) {
    Creature& creature = m_monsters.at(monster);
    if (creature.health == 0) {
        return;
    }
    std::cout << "game server: monster " << creature.handle << " wanders to (" << to.x_cm << ", " << to.z_cm
              << ")" << std::endl;
    m_session.Send(server::Body(Messages::EntityMove{.handle = creature.handle,
                                                     .source_x = creature.x_cm,
                                                     .source_z = creature.z_cm,
                                                     .target_x = to.x_cm,
                                                     .target_z = to.z_cm}));
    creature.x_cm = to.x_cm;
    creature.z_cm = to.z_cm;
}

}  // namespace sample
