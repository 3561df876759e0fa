/*
 * Sorts entities by kind, camp, player record and hit filter, and lays out points on rings around
 * an origin. The functions keep no state of their own: the camp tables, idle poses and attack port
 * cache live in the one object behind Values(). Init() and the Define functions fill the camp
 * tables, and IsEnemy and IsFriendly read them through Lookup, so a camp without an entry has
 * neither enemies nor friends. The hit filters at the end answer in the negative: true means that
 * the entity is left out.
 */
#include "entity/defines/entity_defines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "config/models/monster_model.h"
#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/base/numbers.h"
#include "engine/math/scalar.h"
#include "entity/creature/creature.h"
#include "net/attributes/actor_attr.h"
#include "script/facades/option_interface.h"

namespace ConfigData {

namespace {

// Tested one by one against the social mask, so a record with 0x180 has both a grey and a red
// name.
constexpr std::uint32_t kGrayNameBit = 1u << 7;
constexpr std::uint32_t kRedNameBit = 1u << 8;
constexpr std::uint32_t kCollectionStateBit = 1u << 3;
constexpr std::int32_t kMonsterSpawningBit = 0x100;
/// The most attack positions of one range.
constexpr int kMaxAttackPorts = 32;
/// The most points a layout gives: a script's count must not make the client allocate or loop without end.
constexpr int kMaxLayoutPoints = 4096;

// Must run before the caller reserves memory. Exactly 4096 passes; counts of 0 or less have
// already returned in the callers.
void CheckLayoutCount(int count) {
    if (count > kMaxLayoutPoints) {
        throw engine::ArithmeticError("a layout of {0} points is more than {1}", count, kMaxLayoutPoints);
    }
}

// Compares plain numbers, so a type outside the enum simply matches nothing.
bool IsOneOf(std::int32_t type, std::initializer_list<eEntityType> types) {
    return std::ranges::any_of(types, [type](eEntityType t) { return static_cast<std::int32_t>(t) == type; });
}

// Flags are masked off first: 0x82000000 finds the entry of 0x80000000. Several camp bits together
// form one key, so 0xC0000000 does not find the entries of its single bits.
std::uint32_t Lookup(const engine::OrderedMap<std::uint32_t, std::uint32_t>& table, std::uint32_t camp) {
    const std::uint32_t* bits = table.Find(camp & EntityDefines::Values().CampMask);
    return bits ? *bits : 0;
}

}  // namespace

EntityDefineValues& EntityDefines::Values() {
    return engine::Immortal<EntityDefineValues>();
}

bool EntityDefines::IsPet(std::int32_t type) {
    return type == static_cast<std::int32_t>(eEntityType::TYPE_PET);
}

// Wider than TYPE_MONSTER alone, which is what IsNotAttackable tests for.
bool EntityDefines::IsMonster(std::int32_t type) {
    using enum eEntityType;
    return IsOneOf(type, {TYPE_MONSTER, TYPE_COLLECTABLE, TYPE_DISPLAY_MONSTER, TYPE_HUMAN_MONSTER});
}

bool EntityDefines::IsNPC(std::int32_t type) {
    using enum eEntityType;
    return IsOneOf(type, {TYPE_NPC, TYPE_MOVING_NPC});
}

// Not implied by IsMonster: TYPE_HUMAN_MONSTER passes there but not here.
bool EntityDefines::HasEntityData(std::int32_t type) {
    using enum eEntityType;
    return IsOneOf(type, {TYPE_MONSTER, TYPE_NPC, TYPE_MOVING_NPC, TYPE_PET, TYPE_OBJ, TYPE_COLLECTABLE,
                          TYPE_DISPLAY_MONSTER});
}

bool EntityDefines::IsPlayer(std::int32_t type) {
    using enum eEntityType;
    return IsOneOf(type, {TYPE_OTHER_PLAYER, TYPE_MAIN_PLAYER});
}

bool EntityDefines::IsMainPlayer(std::int32_t type) {
    return type == static_cast<std::int32_t>(eEntityType::TYPE_MAIN_PLAYER);
}

bool EntityDefines::IsPlayerPet(std::int32_t type) {
    return type == static_cast<std::int32_t>(eEntityType::TYPE_PLAYER_PET);
}

// Takes the type from a monster's own configuration, not an entity type; 2, 3 and 4 pass.
bool EntityDefines::IsMonsterBoss(std::int32_t monster_type) {
    return monster_type >= 2 && monster_type <= 4;
}

// Has to come before any script defines the friendly player camp, since an entry already present
// counts as an earlier call and raises.
void EntityDefines::Init() {
    EntityDefineValues& values = Values();
    // All keys are checked first, so that a second call adds nothing before it raises.
    if (values.staticOverrideIdlePose.Contains(0) || values.staticOverrideIdlePose.Contains(1) ||
        values.EntityEnemy.Contains(values.CampPlayerFriendlyValue) ||
        values.EntityFriendly.Contains(values.CampPlayerFriendlyValue)) {
        throw engine::KeyError("the entity definitions have been initialised before");
    }
    values.staticOverrideIdlePose.Add(0, 10);
    values.staticOverrideIdlePose.Add(1, 11);
    // With the default values the enemies are 0x40000000 | 0x10000000 = 0x50000000; the neutral
    // camp is in neither table. The key is stored unmasked, so it must consist of camp bits only
    // for Lookup to find it.
    values.EntityEnemy.Add(values.CampPlayerFriendlyValue,
                           values.CampPlayerFoeValue | values.CampHostileValue);
    values.EntityFriendly.Add(values.CampPlayerFriendlyValue, values.CampPlayerFriendlyValue);
}

std::uint32_t EntityDefines::GetEntityEnemyCamp(std::uint32_t camp) {
    return Lookup(Values().EntityEnemy, camp);
}

std::uint32_t EntityDefines::GetEntityFriendlyCamp(std::uint32_t camp) {
    return Lookup(Values().EntityFriendly, camp);
}

// After Init() alone, 0x80000000 against 0x10000000 is true, but the reverse is false because the
// hostile camp has no entry.
bool EntityDefines::IsEnemy(std::uint32_t camp1, std::uint32_t camp2) {
    return (GetEntityEnemyCamp(camp1) & camp2) != 0;
}

bool EntityDefines::IsFriendly(std::uint32_t camp1, std::uint32_t camp2) {
    return (GetEntityFriendlyCamp(camp1) & camp2) != 0;
}

// Replaces the whole set of bits; to add one camp, combine it with what GetEntityEnemyCamp
// returns.
void EntityDefines::DefineEntityEnemyCamp(std::uint32_t camp, std::uint32_t bits) {
    Values().EntityEnemy.Set(camp & Values().CampMask, bits);
}

void EntityDefines::DefineFriendlyCamp(std::uint32_t camp, std::uint32_t bits) {
    Values().EntityFriendly.Set(camp & Values().CampMask, bits);
}

int EntityDefines::CheckEnemyByStandPoint(std::int32_t stand_point1, std::int32_t stand_point2) {
    if (stand_point1 != stand_point2) {
        return 1;
    }
    return stand_point1 != 0 ? 2 : 0;
}

// Without the test for 0, two players who have no team would count as team mates; IsSameGuild does
// likewise.
bool EntityDefines::IsSameTeam(const NetWorkUnit::actor_attr& a, const NetWorkUnit::actor_attr& b) {
    return a.teamId() == b.teamId() && a.teamId() != 0;
}

bool EntityDefines::IsSameGuild(const NetWorkUnit::actor_attr& a, const NetWorkUnit::actor_attr& b) {
    return a.guildId() == b.guildId() && a.guildId() != 0;
}

bool EntityDefines::IsSameServer(const NetWorkUnit::actor_attr& a, const NetWorkUnit::actor_attr& b) {
    return a.serverid() == b.serverid();
}

bool EntityDefines::IsSameStandPoint(const NetWorkUnit::actor_attr& a, const NetWorkUnit::actor_attr& b) {
    return a.standPoint() == b.standPoint();
}

bool EntityDefines::IsGrayName(const NetWorkUnit::actor_attr& a) {
    return (a.socialMask() & kGrayNameBit) != 0;
}

bool EntityDefines::IsRedName(const NetWorkUnit::actor_attr& a) {
    return (a.socialMask() & kRedNameBit) != 0;
}

bool EntityDefines::IsCollectionState(std::uint32_t state) {
    return (state & kCollectionStateBit) != 0;
}

bool EntityDefines::IsMonsterSpawning(const NetWorkUnit::entity_attr& monster) {
    return (monster.GetInt(NetWorkUnit::entity_def::C_ENTITY_AI_STATE) & kMonsterSpawningBit) != 0;
}

// Starts on +x and stops one step short of the full turn, so the first point is not repeated.
// Count 4 and radius 2 give, up to rounding, (2, 0, 0), (0, 0, 2), (-2, 0, 0) and (0, 0, -2).
std::vector<engine::Vector3> EntityDefines::GetCirclePoints(int count, float radius) {
    std::vector<engine::Vector3> points;
    if (count <= 0) {
        return points;
    }
    CheckLayoutCount(count);
    points.reserve(static_cast<std::size_t>(count));
    const float step = 360.0f / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        // Computed from the index rather than summed up, so rounding errors do not grow along the
        // circle.
        const float radians = glm::radians(step * static_cast<float>(i));
        points.emplace_back(radius * std::cos(radians), 0, radius * std::sin(radians));
    }
    return points;
}

engine::Vector3 EntityDefines::GetCirclePosition(float fraction, float radius) {
    const float radians = glm::radians(fraction * 360.0f);
    return {radius * std::cos(radians), 0, radius * std::sin(radians)};
}

// Fills rings from the inside out. Radius 2.5 and count 10 start at ring 2: 7 positions at radius
// 2.5, then the other 3 at radius 3.5.
std::vector<engine::Vector3> EntityDefines::GetMutilCirclePositionList(float target_radius, int count) {
    std::vector<engine::Vector3> positions;
    if (count <= 0) {
        return positions;
    }
    CheckLayoutCount(count);
    float radius = target_radius;
    int ring = 1;
    // A larger radius starts with a fuller ring, up to 15 positions from radius 4 on. Radii from 0
    // to below 1 are raised to 1.
    if (target_radius >= 4) {
        ring = 4;
    } else if (target_radius >= 3) {
        ring = 3;
    } else if (target_radius >= 2) {
        ring = 2;
    } else if (target_radius >= 0) {
        radius = std::max(target_radius, 1.0f);
    }
    positions.reserve(static_cast<std::size_t>(count));
    int remaining = count;
    while (remaining > 0) {
        // At least 3 fit on a ring, so the loop ends. A last, partly filled ring spreads its
        // positions over the full turn.
        const int on_ring = std::min(remaining, 4 * ring - 1);
        for (int i = 0; i < on_ring; ++i) {
            positions.push_back(
                GetCirclePosition(static_cast<float>(i) / static_cast<float>(on_ring), radius));
        }
        remaining -= on_ring;
        ++ring;
        radius += 1;
    }
    return positions;
}

// Range 0 gives 3 positions at radius 0.5, range 2 gives 9 at 2.5; from range 10 on the count
// stays at 32 while the radius still grows. The result refers to the cached list itself.
const std::vector<engine::Vector3>& EntityDefines::GetAttackPort(std::int32_t range_id) {
    if (range_id < 0) {
        throw engine::IndexError("attack port range {0} is negative", range_id);
    }
    auto& ports = Values().S_ATTACKPORTS;
    if (const std::vector<engine::Vector3>* cached = ports.Find(range_id)) {
        return *cached;
    }
    // Counted in 64 bits: a script's range id must not overflow the count.
    const auto count =
        static_cast<int>(std::min<std::int64_t>(3 * std::int64_t{range_id} + 3, kMaxAttackPorts));
    const float radius = static_cast<float>(2 * std::int64_t{range_id} + 1) * 0.5f;
    return ports.Add(range_id, GetCirclePoints(count, radius));
}

// The limit is a squared distance: pass 0.01 for 0.1 units. The comparison is strict, so a limit
// of 0 fails even for equal points.
bool EntityDefines::Position2DEquals(engine::Vector3 a, engine::Vector3 b, float squared_limit) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz < squared_limit;
}

// The larger of the two axis distances, so a diagonal step counts as 1. From (0.9, 0) to (3.2,
// -5.7) in x and z, the cells differ by 3 and 5, which gives 5.
int EntityDefines::GetTileDistance(engine::Vector3 a, engine::Vector3 b) {
    // Cut like a 32-bit cast, saturating, and NaN as 0; the difference is taken in 64 bits.
    const auto cell = [](float value) { return std::int64_t{engine::Truncate<std::int32_t>(value)}; };
    const std::int64_t dx = std::llabs(cell(a.x) - cell(b.x));
    const std::int64_t dz = std::llabs(cell(a.z) - cell(b.z));
    // The difference of two 32-bit cells can exceed an int; a double holds it exactly and the cut
    // saturates.
    return engine::Truncate<int>(static_cast<double>(std::max(dx, dz)));
}

// A maximum of 100 and a body weight of 30 give 0.7; a weight above the maximum gives a negative
// result.
float EntityDefines::EntityWeightPower(const GameLogic::Creature& creature, int max_weight) {
    return (static_cast<float>(max_weight) - creature.BodySpeedWeight) / 100.0f;
}

// One shared bit with the mask is enough to go on to the other tests; a mask of 0 leaves out every
// entity.
bool EntityDefines::IsNotCollidable(const GameLogic::SceneObject& main, const GameLogic::SceneObject& entity,
                                    std::uint32_t flag_mask, bool ignore_dead, bool ignore_self,
                                    float main_height, float height_band) {
    if ((entity.Collider2DFlag() & flag_mask) == 0) {
        return true;
    }
    if (ignore_dead && entity.IsDead()) {
        return true;
    }
    if (ignore_self && &entity == &main) {
        return true;
    }
    if (!entity.IsSelectable()) {
        return true;
    }
    // The band reaches both ways and includes its edges: height 10 and band 5 keep entities from 5
    // to 15.
    return std::abs(entity.GetPosition3D().y - main_height) > height_band;
}

// False means only that nothing here forbids the attack. A spawning monster is barred to every
// attacker, tiredness concerns the main player alone.
bool EntityDefines::IsNotAttackable(const GameLogic::SceneObject& main,
                                    const GameLogic::SceneObject& entity) {
    if (entity.EntityType() != eEntityType::TYPE_MONSTER) {
        return false;
    }
    if (entity.EntityAttr() && IsMonsterSpawning(*entity.EntityAttr())) {
        return true;
    }
    if (main.EntityType() != eEntityType::TYPE_MAIN_PLAYER) {
        return false;
    }
    // A tired player may not attack monsters of the tiring types. The monster's row is the one its kind
    // takes, with the same fallback; it is looked up only for a tired player.
    const auto* player = dynamic_cast<const NetWorkUnit::actor_attr*>(main.EntityAttr().get());
    // Reaching the maximum exactly already counts as tired. Without a player record the attack is
    // not barred.
    if (!player || player->tired_value() < GameLogic::OptionInterface::Max_Tired_Value) {
        return false;
    }
    const monsterconfig* row = MonsterModel::Instance().GetMonster(
        entity.EntityID(), GameLogic::OptionInterface::Monster_Default_Config_ID);
    // A monster without a row stays attackable.
    return row && GameLogic::OptionInterface::IsMonsterTypesAboutTried(row->monsterType);
}

bool EntityDefines::IsEnemyNotCollidable(const GameLogic::SceneObject& main,
                                         const GameLogic::SceneObject& entity, std::uint32_t flag_mask,
                                         bool ignore_dead, bool ignore_self, float main_height,
                                         float height_band) {
    // The order spares entities that fail the collision test the attribute and table lookups of
    // the second.
    return IsNotCollidable(main, entity, flag_mask, ignore_dead, ignore_self, main_height, height_band) ||
           IsNotAttackable(main, entity);
}

}  // namespace ConfigData
