#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/math/vector.h"
#include "entity/defines/entity_type.h"

/// The entity definitions live in entity_defines.cpp, their script bindings in entity_defines_bindings.cpp.

namespace NetWorkUnit {
class actor_attr;
class entity_attr;
}  // namespace NetWorkUnit

namespace GameLogic {
class Creature;
class SceneObject;
}  // namespace GameLogic

namespace ConfigData {

/// The values of the entity definitions that the scripts may change. One per process.
struct EntityDefineValues {
    // Camp values are bit sets; bit 31 is a camp like the others, so they are unsigned.
    std::uint32_t CampPlayerFriendlyValue = 0x80000000u;
    std::uint32_t CampPlayerFoeValue = 0x40000000u;
    std::uint32_t CampNeutralValue = 0x20000000u;
    std::uint32_t CampHostileValue = 0x10000000u;
    /// The camp bits of a camp value; the lower bits are flags.
    std::uint32_t CampMask = 0xF0000000u;
    std::uint32_t CampDropMoneyValue = 0x08000000u;
    std::uint32_t CampDropItemValue = 0x04000000u;
    std::uint32_t CampPlayerOwnFlag = 0x02000000u;
    /// Entity types below this have a camp by their type.
    std::int32_t CampTypeMax = 25;

    std::string HP_HITMASS = "HP_TAG_HIT";
    std::string HP_TAG_BILLBOARD = "HP_TAG_BILLBOARD";
    std::string HP_FLOATING_TEXT = "HP_FLOATING_TEXT";

    float MinAttackPortRadius = 1.4f;
    /// Metres per second.
    float DEFAULT_MOVESPEED = 2;
    /// Degrees per second.
    float DEFAULT_TURNSPEED = 500;
    std::uint8_t ASTAR_WEIGHT_COST = 10;
    std::int32_t NPCHUD_PREFAB_INDEX = 1;
    /// The height band of skill hit tests, in metres.
    float SkillCollideHeight = 5;
    float FlowDropTime = 1;
    float PET_RELIVE_CD = 45;
    float MELEE_RANGE = 3;
    bool ShowEmotWhenNPCDetectPlayer = false;
    float SceneTrapHideDelay = 1;
    std::int32_t MONSTER_TYPE_BOSS = 2;
    float MOUNT_SHADOW_SCALE_FACTOR_X = 2;
    float MOUNT_SHADOW_SCALE_FACTOR_Z = 3;

    /// Camp (its camp bits only) to the camps that it counts as enemies, and as friends.
    engine::OrderedMap<std::uint32_t, std::uint32_t> EntityEnemy;
    engine::OrderedMap<std::uint32_t, std::uint32_t> EntityFriendly;
    /// The attack positions of each range id, made on first use.
    engine::OrderedMap<std::int32_t, std::vector<engine::Vector3>> S_ATTACKPORTS;
    engine::OrderedMap<std::int32_t, std::int32_t> staticOverrideIdlePose;
};

/// Entity kinds, camps and their tables, and the small tests and layouts that the entity model shares.
class EntityDefines {
public:
    static constexpr std::int32_t EntityBodyMaxWeight = 100;
    static constexpr float MinKickDistance = 0.1f;
    static constexpr std::int32_t TeamNone = 0;
    static constexpr std::int32_t TeamPlayer = 1;
    static constexpr std::int32_t TeamOthers = 2;
    static constexpr float CMETER_TO_METER = 0.01f;
    static constexpr float METER_TO_CMETER = 100.0f;
    static constexpr float MSEC_TO_SEC = 0.001f;
    static constexpr float PERCENT_100 = 0.01f;
    static constexpr float HALF_GRID = 0.5f;
    /// Squared metres.
    static constexpr float EPSILON_SQR = 0.0001f;
    static constexpr float EPSILON_SQR_DECIMETER = 0.01f;
    static constexpr float EPSILON_SQR_LOOSE = 0.625f;

    static EntityDefineValues& Values();

    // Type tests, by an entity type's number.
    static bool IsPet(std::int32_t type);
    static bool IsMonster(std::int32_t type);
    static bool IsNPC(std::int32_t type);
    /// Types whose records carry entity configuration data.
    static bool HasEntityData(std::int32_t type);
    static bool IsPlayer(std::int32_t type);
    static bool IsMainPlayer(std::int32_t type);
    static bool IsPlayerPet(std::int32_t type);
    static bool IsMonsterBoss(std::int32_t monster_type);

    /// Adds the built-in idle poses and camp entries once: a second call raises KeyError, and adds nothing.
    static void Init();
    /// 0 when the camp has no entry. Flag bits of the value are ignored.
    static std::uint32_t GetEntityEnemyCamp(std::uint32_t camp);
    static std::uint32_t GetEntityFriendlyCamp(std::uint32_t camp);
    /// By the first camp's entry: not symmetric.
    static bool IsEnemy(std::uint32_t camp1, std::uint32_t camp2);
    static bool IsFriendly(std::uint32_t camp1, std::uint32_t camp2);
    /// Sets or replaces the entry of the camp's camp bits.
    static void DefineEntityEnemyCamp(std::uint32_t camp, std::uint32_t bits);
    static void DefineFriendlyCamp(std::uint32_t camp, std::uint32_t bits);
    /// 1 when they differ, 2 when they are equal and not 0, 0 when both are 0.
    static int CheckEnemyByStandPoint(std::int32_t stand_point1, std::int32_t stand_point2);

    // Players, by their records.
    /// A team of 0 is no team.
    static bool IsSameTeam(const NetWorkUnit::actor_attr& a, const NetWorkUnit::actor_attr& b);
    static bool IsSameGuild(const NetWorkUnit::actor_attr& a, const NetWorkUnit::actor_attr& b);
    static bool IsSameServer(const NetWorkUnit::actor_attr& a, const NetWorkUnit::actor_attr& b);
    static bool IsSameStandPoint(const NetWorkUnit::actor_attr& a, const NetWorkUnit::actor_attr& b);
    static bool IsGrayName(const NetWorkUnit::actor_attr& a);
    static bool IsRedName(const NetWorkUnit::actor_attr& a);
    /// Of an actor's state word.
    static bool IsCollectionState(std::uint32_t state);
    /// Bit 8 of the record's `entity_ai_state`.
    static bool IsMonsterSpawning(const NetWorkUnit::entity_attr& monster);

    // Ground-plane layouts: y is 0, angles run from +x toward +z.
    /// Empty for a count of 0 or less; more than 4096 points raise ArithmeticError.
    static std::vector<engine::Vector3> GetCirclePoints(int count, float radius);
    /// `fraction` of a full turn.
    static engine::Vector3 GetCirclePosition(float fraction, float radius);
    /// Offsets on rings one unit apart, the first ring chosen by the radius: 3, 7, 11 … positions a ring.
    /// More than 4096 raise ArithmeticError.
    static std::vector<engine::Vector3> GetMutilCirclePositionList(float target_radius, int count);
    /// Cached; a negative range id raises IndexError.
    static const std::vector<engine::Vector3>& GetAttackPort(std::int32_t range_id);
    /// Height ignored.
    static bool Position2DEquals(engine::Vector3 a, engine::Vector3 b, float squared_limit);
    /// In whole cells, each coordinate cut toward zero.
    static int GetTileDistance(engine::Vector3 a, engine::Vector3 b);
    static float EntityWeightPower(const GameLogic::Creature& creature, int max_weight);

    // Hit filters of the 2D hit detection.
    static bool IsNotCollidable(const GameLogic::SceneObject& main, const GameLogic::SceneObject& entity,
                                std::uint32_t flag_mask, bool ignore_dead, bool ignore_self,
                                float main_height, float height_band);
    static bool IsNotAttackable(const GameLogic::SceneObject& main, const GameLogic::SceneObject& entity);
    static bool IsEnemyNotCollidable(const GameLogic::SceneObject& main, const GameLogic::SceneObject& entity,
                                     std::uint32_t flag_mask, bool ignore_dead, bool ignore_self,
                                     float main_height, float height_band);
};

}  // namespace ConfigData
