#include "server/crowd.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/messages/entity_messages.h"
#include "net/messages/move_messages.h"
#include "net/messages/scene_messages.h"
#include "net/messages/skill_messages.h"

namespace sample {
namespace {

using namespace std::chrono_literals;

/// The imp: its monster row and speed. The crowd's imps wear the crowd's body.
constexpr std::int32_t kImp = 2;
constexpr std::uint32_t kImpSpeed = 300;
/// The rage, which each member wears without end from its announcement on; its look is a glow on the ground.
constexpr std::int32_t kRage = 1;
constexpr std::int64_t kFirstRageHandle = 20001;

/// The members stand on a grid of the lawn's flat part west of the NPC and the other players, whose ways they
/// would block, the nearest cells to the player first, leaving it room.
constexpr std::int32_t kCellCm = 60;
constexpr std::int32_t kLawnFromCm = 60;
constexpr std::int32_t kLawnToXCm = 720;
constexpr std::int32_t kLawnToZCm = 1940;
constexpr std::int32_t kRoomCm = 150;
/// Around the map's own monsters, which wander from their spots and back.
constexpr std::int32_t kMonsterRoomCm = 250;
/// Where the sample's figure walks by taps on the ground: the ways there and the ground around them stay
/// free, so that each tap finds the ground and not a monster. First from the player's spot to here; later
/// from a far point east of the lawn into the old road's area, and from where the road's cut-scene leaves the
/// figure to a point beside it.
constexpr Spot kFirstWalk{.x_cm = 750, .z_cm = 1050};
struct Way {
    Spot from;
    Spot to;
};
constexpr Way kLaterWalks[] = {
    {.from = {.x_cm = 1050, .z_cm = 500}, .to = {.x_cm = 600, .z_cm = 300}},
    {.from = {.x_cm = 430, .z_cm = 340}, .to = {.x_cm = 700, .z_cm = 200}},
};
constexpr std::int32_t kWayCm = 150;

/// Each member steps this far along x and back, and stomps, each on its own beat.
constexpr std::int32_t kStepCm = 120;
constexpr auto kStepEvery = 1000ms;
constexpr auto kStompEvery = 4000ms;
/// How far apart the members' beats lie.
constexpr auto kBeatApart = 10ms;
constexpr std::uint16_t kStompSkill = 201;
constexpr std::int32_t kStompAction = 2001;

double Distance(Spot a, Spot b) {
    return std::hypot(a.x_cm - b.x_cm, a.z_cm - b.z_cm);
}

/// How far `cell` lies from the way between `from` and `to`.
double DistanceFromWay(Spot cell, Spot from, Spot to) {
    const double dx = to.x_cm - from.x_cm;
    const double dz = to.z_cm - from.z_cm;
    const double along = ((cell.x_cm - from.x_cm) * dx + (cell.z_cm - from.z_cm) * dz) / (dx * dx + dz * dz);
    const double share = std::clamp(along, 0.0, 1.0);
    return std::hypot(cell.x_cm - (from.x_cm + share * dx), cell.z_cm - (from.z_cm + share * dz));
}

std::vector<Spot> Places(Spot player, const std::vector<Creature>& monsters, std::size_t count) {
    const auto is_free = [&](Spot cell) {
        const auto near_monster = [cell](const Creature& monster) {
            return Distance(cell, {.x_cm = monster.x_cm, .z_cm = monster.z_cm}) < kMonsterRoomCm;
        };
        // Where it stands and where it steps to.
        const auto on_way = [cell](const Way& way) {
            return DistanceFromWay(cell, way.from, way.to) < kWayCm ||
                   DistanceFromWay({.x_cm = cell.x_cm + kStepCm, .z_cm = cell.z_cm}, way.from, way.to) <
                       kWayCm;
        };
        return Distance(cell, player) >= kRoomCm && DistanceFromWay(cell, player, kFirstWalk) >= kWayCm &&
               std::ranges::none_of(kLaterWalks, on_way) && std::ranges::none_of(monsters, near_monster);
    };
    std::vector<Spot> cells;
    for (std::int32_t x = kLawnFromCm; x <= kLawnToXCm; x += kCellCm) {
        for (std::int32_t z = kLawnFromCm; z <= kLawnToZCm; z += kCellCm) {
            if (const Spot cell{.x_cm = x, .z_cm = z}; is_free(cell)) {
                cells.push_back(cell);
            }
        }
    }
    const auto distance = [player](Spot cell) { return Distance(cell, player); };
    std::ranges::stable_sort(cells, {}, distance);
    if (cells.size() < count) {
        throw std::invalid_argument("the lawn has room for " + std::to_string(cells.size()) + " monsters");
    }
    cells.resize(count);
    return cells;
}

/// Faces the player from `from`, in degrees.
std::int32_t Facing(Spot from, Spot player) {
    constexpr double kDegrees = 180 / 3.14159265358979;
    const double yaw = std::atan2(player.x_cm - from.x_cm, player.z_cm - from.z_cm) * kDegrees;
    return static_cast<std::int32_t>(std::lround(yaw < 0 ? yaw + 360 : yaw)) % 360;
}

}  // namespace

Crowd::Crowd(Session& session, World& world, int count) : m_session(session), m_world(world) {
    if (count < 0 || count > kMost) {
        throw std::invalid_argument("a crowd has 0 to " + std::to_string(kMost) + " monsters");
    }
    std::vector<Creature>& monsters = m_world.Monsters();
    m_first = monsters.size();
    m_count = static_cast<std::size_t>(count);
    const Spot player = m_world.Player();
    const std::vector<Spot> places = Places(player, monsters, m_count);
    // Named one by one, as the plates show each name once. Reserved, since the monsters point at them.
    m_names.reserve(m_count);
    for (std::size_t i = 0; i < m_count; ++i) {
        m_names.push_back("Imp " + std::to_string(i + 1));
        const auto index = static_cast<std::int64_t>(i);
        monsters.push_back({.type = Entity::kMonster,
                            .handle = Crowd::kFirstHandle + index,
                            .id = kImp,
                            .x_cm = places[i].x_cm,
                            .z_cm = places[i].z_cm,
                            .body = kCrowdBody,
                            .facing = Facing(places[i], player),
                            .level = 1,
                            .speed = kImpSpeed,
                            .name = m_names.back().c_str(),
                            .buff = {.id = kRage, .handle = kFirstRageHandle + index}});
    }
}

void Crowd::Watch(const server::Request& request) {
    if (m_count == 0) {
        return;
    }
    if (Is<Messages::ObstacleRequest>(request) && !std::exchange(m_appeared, true)) {
        // After the world's and the party's own, so that those come first in the client's queue of creatures
        // to show.
        m_session.After(0ms, [this] {
            for (std::size_t member = 0; member < m_count; ++member) {
                m_session.Send(Announcement(m_world.Monsters().at(m_first + member)));
            }
        });
    }
    if (!Is<Messages::MovePlayer>(request) || std::exchange(m_fighting, true)) {
        return;
    }
    std::cout << "game server: the crowd of " << m_count << " fights" << std::endl;
    for (std::size_t member = 0; member < m_count; ++member) {
        const auto beat = kBeatApart * static_cast<int>(member);
        m_session.After(beat, [this, member] { Step(member, true); });
        m_session.After(kStompEvery / 2 + beat, [this, member] { Stomp(member); });
    }
}

void Crowd::Step(std::size_t member, bool away) {
    Creature& creature = m_world.Monsters().at(m_first + member);
    if (creature.health == 0) {
        return;
    }
    const std::int32_t to_x = creature.x_cm + (away ? kStepCm : -kStepCm);
    m_session.Send(server::Body(Messages::EntityMove{.handle = creature.handle,
                                                     .source_x = creature.x_cm,
                                                     .source_z = creature.z_cm,
                                                     .target_x = to_x,
                                                     .target_z = creature.z_cm}));
    creature.x_cm = to_x;
    m_session.After(kStepEvery, [this, member, away] { Step(member, !away); });
}

/// A stomp around the member, which shows its warning on the ground and lands on nobody.
void Crowd::Stomp(std::size_t member) {
    const Creature& creature = m_world.Monsters().at(m_first + member);
    if (creature.health == 0) {
        return;
    }
    m_session.Send(server::Body(
        Messages::EntityCastSkill{.handle = creature.handle, .skill_id = kStompSkill, .field3 = 1}));
    m_session.Send(server::Body(Messages::EntityCastSkillActionStart{.handle = creature.handle,
                                                                     .skill_id = kStompSkill,
                                                                     .action_id = kStompAction,
                                                                     .x = creature.x_cm,
                                                                     .z = creature.z_cm}));
    m_session.Send(server::Body(Messages::EntityCastSkillActionResult{.skill_id = kStompSkill,
                                                                      .field2 = kStompAction,
                                                                      .source = creature.handle,
                                                                      .x = creature.x_cm,
                                                                      .z = creature.z_cm}));
    m_session.After(kStompEvery, [this, member] { Stomp(member); });
}

}  // namespace sample
