#include "server/fight.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "net/messages/buff_messages.h"
#include "net/messages/entity_messages.h"
#include "net/messages/skill_messages.h"

namespace sample {
namespace {

using namespace std::chrono_literals;

/// The attribute slots of the health and the mana.
constexpr std::uint8_t kHealthSlot = 8;
constexpr std::uint8_t kManaSlot = 10;

/// What each skill does: its main action, the health it takes, and the mana it costs as the skill table says.
struct Skill {
    std::uint16_t id;
    std::int32_t action;
    std::uint64_t damage;
    std::uint32_t cost = 0;
};
constexpr Skill kSkills[] = {
    {.id = 101, .action = 1001, .damage = 37},
    {.id = 102, .action = 1002, .damage = 63, .cost = 20},
};
/// The monster's answer: a stomp around itself, which lands once its ground warning has shown.
constexpr Skill kStomp{.id = 201, .action = 2001, .damage = 12};
constexpr auto kStompAfter = 600ms;
constexpr auto kStompLands = 800ms;

/// The rage that comes over the player when it has killed a monster, and leaves it after its time.
namespace Rage {
constexpr std::uint8_t kSystem = 4;
constexpr std::uint8_t kAdd = 1;
constexpr std::int64_t kHandle = 7001;
constexpr std::int32_t kBuff = 1;
constexpr auto kLasts = 3000ms;
}  // namespace Rage

/// The money that a dead monster leaves, a little beside where it fell.
constexpr std::int64_t kLootHandle = 5002;
constexpr std::int32_t kLootCount = 40;
constexpr std::int32_t kLootBesideCm = 60;

const Skill* FindSkill(std::uint16_t id) {
    const auto found = std::ranges::find(kSkills, id, &Skill::id);
    return found == std::end(kSkills) ? nullptr : found;
}

Creature* FindMonster(World& world, std::int64_t handle) {
    const auto found = std::ranges::find(world.Monsters(), handle, &Creature::handle);
    return found == world.Monsters().end() ? nullptr : &*found;
}

/// The health after a hit, never below 0.
std::uint64_t Hurt(std::uint64_t health, std::uint64_t damage) {
    return health - std::min(health, damage);
}

/// The health is 64 bits wide: its change comes in two entries, the low half and then the high half.
std::vector<NetWorkUnit::attributeStruct> HealthChange(std::uint64_t health) {
    return {{.attr_type = kHealthSlot, .attr_value = static_cast<std::uint32_t>(health)},
            {.attr_type = kHealthSlot, .attr_value = static_cast<std::uint32_t>(health >> 32)}};
}

server::Body Health(std::int64_t handle, std::uint64_t health) {
    return server::Body(Messages::NPCAttributeChanged{.handle = handle, .changes = HealthChange(health)});
}

}  // namespace

bool Fight::Handle(server::Request& request) {
    if (!Is<Messages::UseSkill>(request)) {
        return false;
    }
    const auto use = request.fields.Get<Messages::UseSkill>();
    const Skill* skill = FindSkill(use.skill_id);
    Creature* monster = FindMonster(m_world, use.target);
    std::cout << "game server: the player casts skill " << use.skill_id << " at " << use.target << std::endl;
    // Only a skill of the player's, at a monster that lives.
    if (!skill || !monster || monster->health == 0) {
        std::cout << "game server: that cast is refused" << std::endl;
        constexpr std::uint16_t kNoTarget = 8;
        m_session.Send(
            server::Body(Messages::IsPlayerCastSkillOK{.skill_id = use.skill_id, .result = kNoTarget}));
        return true;
    }
    m_session.Send(server::Body(Messages::IsPlayerCastSkillOK{.skill_id = skill->id, .result = 0}));
    if (skill->cost > 0) {
        m_player_mana -= std::min(m_player_mana, skill->cost);
        m_session.Send(server::Body(Messages::PlayerAttributeChanged{
            .changes = {{.attr_type = kManaSlot, .attr_value = m_player_mana}}}));
    }
    m_session.Send(server::Body(Messages::PlayerCastSkillRet{.skill_id = skill->id,
                                                             .action_id = skill->action,
                                                             .x = monster->x_cm,
                                                             .z = monster->z_cm,
                                                             .targets = {monster->handle}}));
    monster->health = Hurt(monster->health, skill->damage);
    m_session.Send(server::Body(Messages::SkillDamage{.field1 = kPlayerHandle,
                                                      .field2 = monster->handle,
                                                      .damage = -static_cast<std::int32_t>(skill->damage),
                                                      .field4 = 0}));
    m_session.Send(Health(monster->handle, monster->health));
    std::cout << "game server: monster " << monster->handle << " has " << monster->health << " HP"
              << std::endl;
    if (monster->health == 0) {
        std::cout << "game server: monster " << monster->handle << " dies" << std::endl;
        m_session.Send(server::Body(
            Messages::EntityDead{.handle = monster->handle, .killer = kPlayerHandle, .kick = 0}));
        m_world.DropMoney(kLootHandle, Spot{.x_cm = monster->x_cm + kLootBesideCm, .z_cm = monster->z_cm},
                          kLootCount);
        Enrage();
    } else if (!std::exchange(m_struck_back, true)) {
        const std::int64_t handle = monster->handle;
        m_session.After(kStompAfter, [this, handle] { StrikeBack(handle); });
    }
    return true;
}

void Fight::Enrage() {
    std::cout << "game server: the player is enraged" << std::endl;
    // The buff: its source, handle, id, milliseconds left, interval, layers, level and no effects.
    server::Body buff(Rage::kSystem, Rage::kAdd);
    buff.Put(kPlayerHandle, kPlayerHandle, Rage::kHandle, Rage::kBuff,
             static_cast<std::int32_t>(std::chrono::milliseconds(Rage::kLasts).count()), std::uint16_t{0},
             std::uint8_t{1}, std::uint8_t{1}, std::uint8_t{0});
    m_session.Send(buff);
    m_session.After(Rage::kLasts, [this] {
        std::cout << "game server: the rage leaves the player" << std::endl;
        m_session.Send(
            server::Body(Messages::DelOneBuffer{.handle = kPlayerHandle, .buff_handle = Rage::kHandle}));
    });
}

void Fight::StrikeBack(std::int64_t handle) {
    const Creature* monster = FindMonster(m_world, handle);
    if (!monster || monster->health == 0) {
        return;
    }
    std::cout << "game server: monster " << handle << " stomps" << std::endl;
    const Spot at{.x_cm = monster->x_cm, .z_cm = monster->z_cm};
    m_session.Send(
        server::Body(Messages::EntityCastSkill{.handle = handle, .skill_id = kStomp.id, .field3 = 1}));
    // Its start shows the warning on the ground around the monster.
    m_session.Send(server::Body(Messages::EntityCastSkillActionStart{
        .handle = handle, .skill_id = kStomp.id, .action_id = kStomp.action, .x = at.x_cm, .z = at.z_cm}));
    m_session.After(kStompLands, [this, handle, at] {
        m_session.Send(server::Body(Messages::EntityCastSkillActionResult{.skill_id = kStomp.id,
                                                                          .field2 = kStomp.action,
                                                                          .source = handle,
                                                                          .x = at.x_cm,
                                                                          .z = at.z_cm,
                                                                          .targets = {kPlayerHandle}}));
        m_player_health = Hurt(m_player_health, kStomp.damage);
        m_session.Send(server::Body(Messages::SkillDamage{.field1 = handle,
                                                          .field2 = kPlayerHandle,
                                                          .damage = -static_cast<std::int32_t>(kStomp.damage),
                                                          .field4 = 0}));
        m_session.Send(
            server::Body(Messages::PlayerAttributeChanged{.changes = HealthChange(m_player_health)}));
        std::cout << "game server: the stomp hits the player, who has " << m_player_health << " HP"
                  << std::endl;
    });
}

}  // namespace sample
