/*
 * Checks the shared entity constants and the functions over them, first from native code and then
 * through the Lua global EntityDefines. Camps are bit values looked up in tables that Init fills
 * and the Define calls change, so tests that ask about camps call Init first. Type tests take
 * plain integers, and the geometry functions work on the ground plane, with x and z. Values() is
 * one shared object: what a script assigns, native code reads at once, and the Lua tests rest on
 * that by comparing both sides.
 */
#include "entity/defines/entity_defines.h"

#include <functional>

#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/base/text/format.h"
#include "net/attributes/actor_attr.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "support/engine/lua_fixture.h"

namespace ConfigData {
namespace {

using Defines = EntityDefines;

TEST(EntityDefines, CampsLookUpTheFirstCampsEntryByItsCampBitsOnly) {
    Defines::Init();
    const EntityDefineValues& values = Defines::Values();
    // The drop item value joined to the first camp does not get in the way: only the camp bits
    // choose the entry.
    EXPECT_TRUE(
        Defines::IsEnemy(values.CampPlayerFriendlyValue | values.CampDropItemValue, values.CampHostileValue));
    // An entry is itself a set of bits, so one camp can have several enemies: here the foe and the
    // hostile camp, joined by or.
    EXPECT_EQ(Defines::GetEntityEnemyCamp(values.CampPlayerFriendlyValue | values.CampPlayerOwnFlag),
              values.CampPlayerFoeValue | values.CampHostileValue);
    // The question is asked from the first camp's side and need not hold the other way round.
    // Friendly counts hostile as an enemy, but hostile does not count friendly until it is defined
    // so below.
    EXPECT_FALSE(Defines::IsEnemy(values.CampHostileValue, values.CampPlayerFriendlyValue));
    EXPECT_TRUE(Defines::IsFriendly(values.CampPlayerFriendlyValue, values.CampPlayerFriendlyValue));

    // The key is cut to its camp bits on writing as well. Defined with the drop money value joined
    // on, the entry is still found by the plain hostile value.
    Defines::DefineEntityEnemyCamp(values.CampHostileValue | values.CampDropMoneyValue,
                                   values.CampPlayerFriendlyValue);
    EXPECT_TRUE(Defines::IsEnemy(values.CampHostileValue, values.CampPlayerFriendlyValue));
    // A camp with no friendly entry answers 0, no camp at all, rather than raising.
    EXPECT_EQ(Defines::GetEntityFriendlyCamp(values.CampNeutralValue), 0u);
}

TEST(EntityDefines, ASecondInitRaisesAndAddsNothing) {
    Defines::Init();
    // One entry is taken out so that a second Init has something it could put back. It raises on a
    // key that is still there, and the removed entry stays away, so the failed call leaves the
    // table as it was.
    Defines::Values().EntityEnemy.Remove(Defines::Values().CampPlayerFriendlyValue);
    EXPECT_THROW(Defines::Init(), engine::KeyError);
    EXPECT_FALSE(Defines::Values().EntityEnemy.Contains(Defines::Values().CampPlayerFriendlyValue));
    EXPECT_EQ(Defines::Values().staticOverrideIdlePose.Size(), 2u);
}

TEST(EntityDefines, TypeTestsNameTheirKinds) {
    using enum eEntityType;
    // Collects the numbers a test accepts, in rising order, which is why the expected lists must
    // follow the numeric order of the types. The range runs past the types at both ends: -1 and 25
    // are no entity types, and a test that let one through would show an extra element.
    const auto types = [](bool (*test)(std::int32_t)) {
        std::vector<eEntityType> found;
        for (int type = -1; type <= 26; ++type) {
            if (test(type)) {
                found.push_back(static_cast<eEntityType>(type));
            }
        }
        return found;
    };
    EXPECT_THAT(types(&Defines::IsMonster), testing::ElementsAre(TYPE_MONSTER, TYPE_COLLECTABLE,
                                                                 TYPE_DISPLAY_MONSTER, TYPE_HUMAN_MONSTER));
    EXPECT_THAT(types(&Defines::HasEntityData),
                testing::ElementsAre(TYPE_MONSTER, TYPE_NPC, TYPE_MOVING_NPC, TYPE_PET, TYPE_OBJ,
                                     TYPE_COLLECTABLE, TYPE_DISPLAY_MONSTER));
    EXPECT_THAT(types(&Defines::IsPlayer), testing::ElementsAre(TYPE_OTHER_PLAYER, TYPE_MAIN_PLAYER));
    EXPECT_THAT(types(&Defines::IsNPC), testing::ElementsAre(TYPE_NPC, TYPE_MOVING_NPC));
    // The casts only fit the plain numbers 2, 3 and 4 into the helper's list of eEntityType; the
    // enumerators of that type are not meant.
    EXPECT_THAT(types(&Defines::IsMonsterBoss),
                testing::ElementsAre(static_cast<eEntityType>(2), static_cast<eEntityType>(3),
                                     static_cast<eEntityType>(4)));
    EXPECT_FALSE(IsEntityType(25));
    EXPECT_FALSE(IsEntityType(-1));
}

TEST(EntityDefines, StandPointsAndPlayers) {
    // Two equal stand points give 2 and two different ones 1, but a pair of zeros gives 0: having
    // none is not the same as sharing one.
    EXPECT_EQ(Defines::CheckEnemyByStandPoint(0, 0), 0);
    EXPECT_EQ(Defines::CheckEnemyByStandPoint(3, 3), 2);
    EXPECT_EQ(Defines::CheckEnemyByStandPoint(1, 2), 1);

    const auto a = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
    const auto b = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
    // Records that were given no team are not on the same team, though neither differs from the
    // other.
    EXPECT_FALSE(Defines::IsSameTeam(*a, *b));
    a->set_teamId(7);
    b->set_teamId(7);
    EXPECT_TRUE(Defines::IsSameTeam(*a, *b));
    // Bit 8 is the value 256 and marks a red name only. The gray name has its own value, 128,
    // which the script test further down sets.
    a->set_socialMask(1u << 8);
    EXPECT_TRUE(Defines::IsRedName(*a));
    EXPECT_FALSE(Defines::IsGrayName(*a));
}

TEST(EntityDefines, RingsHoldThreeSevenElevenPositionsOneUnitApart) {
    // Ten points use up two rings exactly: three at distance 1 and seven at distance 2. The given
    // 0.5 does not become the first radius; the ring starts at 1.
    const std::vector<engine::Vector3> positions = Defines::GetMutilCirclePositionList(0.5f, 10);
    ASSERT_EQ(positions.size(), 10u);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        EXPECT_NEAR(glm::length(positions[i]), i < 3 ? 1 : 2, 1e-5f) << i;
        EXPECT_EQ(positions[i].y, 0);
    }
    // The second ring starts on the x axis, so its first point, index 3, is (2, 0, 0) up to
    // rounding.
    EXPECT_NEAR(positions[3].x, 2, 1e-5f);
    // Eleven points need a third ring, of which one place is taken. A start of 3.5 is kept as the
    // first radius, unlike 0.5 above.
    EXPECT_EQ(Defines::GetMutilCirclePositionList(3.5f, 11).size(), 11u);
    EXPECT_NEAR(glm::length(Defines::GetMutilCirclePositionList(3.5f, 11)[0]), 3.5f, 1e-5f);
    EXPECT_TRUE(Defines::GetMutilCirclePositionList(2, 0).empty());
    // A start of -2 is not lifted to 1 as 0.5 is: the point still lies 2 units from the centre.
    EXPECT_NEAR(glm::length(Defines::GetMutilCirclePositionList(-2, 1)[0]), 2, 1e-5f);
    // 2147483647 is the largest signed 32-bit number. Arithmetic that would go past it raises
    // instead of wrapping round to a negative count.
    EXPECT_THROW(Defines::GetMutilCirclePositionList(1, 2147483647), engine::ArithmeticError);
    EXPECT_THROW(Defines::GetCirclePoints(2147483647, 1), engine::ArithmeticError);
}

TEST(EntityDefines, AttackPortsAreCappedAndCached) {
    // The ports for 20 lie at radius 20.5, half a unit further out, and their number stops at 32.
    // The result is a reference, and asking again for 20 gives the same object, so callers share
    // one list.
    const std::vector<engine::Vector3>& ports = Defines::GetAttackPort(20);
    EXPECT_EQ(ports.size(), 32u);
    EXPECT_NEAR(glm::length(ports[5]), 20.5f, 1e-4f);
    EXPECT_EQ(&Defines::GetAttackPort(20), &ports);
    EXPECT_EQ(Defines::GetAttackPort(0).size(), 3u);
    // The largest integer meets the same cap without overflowing, while a negative one is refused.
    EXPECT_EQ(Defines::GetAttackPort(2147483647).size(), 32u);
    EXPECT_THROW(Defines::GetAttackPort(-1), engine::IndexError);
}

TEST(EntityDefines, GroundTestsIgnoreHeightAndCutTowardZero) {
    // Heights of 0 and 50 make no difference. Along z a gap of 0.005 passes and one of 0.02 does
    // not; squared these are 0.000025 and 0.0004, with the limit between them.
    EXPECT_TRUE(Defines::Position2DEquals({1, 0, 1}, {1, 50, 1.005f}, Defines::EPSILON_SQR));
    EXPECT_FALSE(Defines::Position2DEquals({1, 0, 1}, {1, 0, 1.02f}, Defines::EPSILON_SQR));
    // Each coordinate is cut to a whole number before the subtraction, so -0.9 and 0.9 both become
    // 0 and share a tile, though they lie 1.8 apart.
    EXPECT_EQ(Defines::GetTileDistance({-0.9f, 0, 0}, {0.9f, 0, 0}), 0);
    // Along x, -1.5 and 2.5 become -1 and 2, which is 3 tiles; along z, 4.2 and 0 become 4 and 0,
    // which is 4. The larger counts, and the height of 9 does not.
    EXPECT_EQ(Defines::GetTileDistance({-1.5f, 0, 4.2f}, {2.5f, 9, 0}), 4);
    // A coordinate that is not a number counts as 0, which leaves the 3 of the other point.
    EXPECT_EQ(Defines::GetTileDistance({NAN, 0, 0}, {3, 0, 0}), 3);
    // A distance beyond the integer range stops at its largest value.
    EXPECT_EQ(Defines::GetTileDistance({-1e30f, 0, 0}, {1e30f, 0, 0}), 2147483647);
}

using DefinesFromLua = support::LuaFixture;

TEST_F(DefinesFromLua, ScriptsChangeTheSharedValuesThatNativeCodeReads) {
    EntityDefineValues& values = Defines::Values();
    // Field, the value a script gives it, and what native code then holds, as text.
    const std::tuple<std::string_view, std::string_view, std::function<std::string()>> rows[] = {
        {"CampPlayerFriendlyValue", "1", [&] { return std::to_string(values.CampPlayerFriendlyValue); }},
        {"CampPlayerFoeValue", "2", [&] { return std::to_string(values.CampPlayerFoeValue); }},
        {"CampNeutralValue", "3", [&] { return std::to_string(values.CampNeutralValue); }},
        {"CampHostileValue", "4", [&] { return std::to_string(values.CampHostileValue); }},
        {"CampMask", "4026531840", [&] { return std::to_string(values.CampMask); }},
        {"CampDropMoneyValue", "6", [&] { return std::to_string(values.CampDropMoneyValue); }},
        {"CampDropItemValue", "7", [&] { return std::to_string(values.CampDropItemValue); }},
        {"CampPlayerOwnFlag", "8", [&] { return std::to_string(values.CampPlayerOwnFlag); }},
        {"CampTypeMax", "9", [&] { return std::to_string(values.CampTypeMax); }},
        {"HP_HITMASS", "'hit'", [&] { return "'" + values.HP_HITMASS + "'"; }},
        {"HP_TAG_BILLBOARD", "'board'", [&] { return "'" + values.HP_TAG_BILLBOARD + "'"; }},
        {"HP_FLOATING_TEXT", "'float'", [&] { return "'" + values.HP_FLOATING_TEXT + "'"; }},
        {"MinAttackPortRadius", "2.5", [&] { return engine::Format("{0}", values.MinAttackPortRadius); }},
        {"DEFAULT_MOVESPEED", "3.5", [&] { return engine::Format("{0}", values.DEFAULT_MOVESPEED); }},
        {"DEFAULT_TURNSPEED", "4.5", [&] { return engine::Format("{0}", values.DEFAULT_TURNSPEED); }},
        {"ASTAR_WEIGHT_COST", "200", [&] { return std::to_string(values.ASTAR_WEIGHT_COST); }},
        {"NPCHUD_PREFAB_INDEX", "12", [&] { return std::to_string(values.NPCHUD_PREFAB_INDEX); }},
        {"SkillCollideHeight", "5.5", [&] { return engine::Format("{0}", values.SkillCollideHeight); }},
        {"FlowDropTime", "6.5", [&] { return engine::Format("{0}", values.FlowDropTime); }},
        {"ShowEmotWhenNPCDetectPlayer", "true",
         [&] { return values.ShowEmotWhenNPCDetectPlayer ? "true" : ""; }},
        {"SceneTrapHideDelay", "7.5", [&] { return engine::Format("{0}", values.SceneTrapHideDelay); }},
        {"MONSTER_TYPE_BOSS", "13", [&] { return std::to_string(values.MONSTER_TYPE_BOSS); }},
        {"MOUNT_SHADOW_SCALE_FACTOR_X", "8.5",
         [&] { return engine::Format("{0}", values.MOUNT_SHADOW_SCALE_FACTOR_X); }},
        {"MOUNT_SHADOW_SCALE_FACTOR_Z", "9.5",
         [&] { return engine::Format("{0}", values.MOUNT_SHADOW_SCALE_FACTOR_Z); }},
    };
    for (const auto& [field, value, native] : rows) {
        const std::string path = "EntityDefines." + std::string(field);
        Run(path + " = " + std::string(value));
        // Read natively first and then through Lua: a binding that only kept the value on the
        // script side would pass the second check but not this one.
        EXPECT_EQ(native(), value) << field;
        EXPECT_TRUE(Eval<bool>(path + " == " + std::string(value))) << field;
    }
}

TEST_F(DefinesFromLua, TypeAndStateTestsAnswerAsNativeCodeDoes) {
    const std::pair<std::string_view, bool (*)(std::int32_t)> tests[] = {
        {"IsPet", &Defines::IsPet},
        {"IsMonster", &Defines::IsMonster},
        {"IsNPC", &Defines::IsNPC},
        {"HasEntityData", &Defines::HasEntityData},
        {"IsPlayer", &Defines::IsPlayer},
        {"IsMainPlayer", &Defines::IsMainPlayer},
        {"IsPlayerPet", &Defines::IsPlayerPet},
        {"IsMonsterBoss", &Defines::IsMonsterBoss},
    };
    for (const auto& [name, test] : tests) {
        int answered_true = 0;
        for (int type = -1; type <= 26; ++type) {
            const bool answer = Eval<bool>(engine::Format("EntityDefines.{0}({1})", name, type));
            EXPECT_EQ(answer, test(type)) << name << "(" << type << ")";
            answered_true += answer;
        }
        // Equal answers alone would also come from a test that is false for every number on both
        // sides, so each must accept at least one.
        EXPECT_GT(answered_true, 0) << name;
    }
    EXPECT_TRUE(Eval<bool>("EntityDefines.IsCollectionState(8) and not EntityDefines.IsCollectionState(7)"));

    const auto monster = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
    SetGlobal("monster", monster);
    EXPECT_FALSE(Eval<bool>("EntityDefines.IsMonsterSpawning(monster)"));
    // The record is shared with the script, not copied: the state written here natively is seen
    // through the global set before.
    monster->SetInt(NetWorkUnit::entity_def::C_ENTITY_AI_STATE, 0x100, false);
    EXPECT_TRUE(Eval<bool>("EntityDefines.IsMonsterSpawning(monster)"));
}

TEST_F(DefinesFromLua, ScriptsComparePlayersByTheirRecords) {
    const auto a = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
    const auto b = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
    SetGlobal("a", a);
    SetGlobal("b", b);
    // The rows run in order on the same two records, and each builds on what the earlier ones set.
    // Guild 5 on both becomes 5 against 6 in the next row; server and stand point are set on one
    // record first, to differ, and then on the other, to agree.
    const std::tuple<std::string_view, std::string_view, std::string_view> rows[] = {
        // No guild is no shared guild.
        {"", "EntityDefines.IsSameGuild(a, b)", "false"},
        {"a.guildId = 5 b.guildId = 5", "EntityDefines.IsSameGuild(a, b)", "true"},
        {"b.guildId = 6", "EntityDefines.IsSameGuild(a, b)", "false"},
        {"a.serverid = 1", "EntityDefines.IsSameServer(a, b)", "false"},
        {"b.serverid = 1", "EntityDefines.IsSameServer(a, b)", "true"},
        {"a.standPoint = 2", "EntityDefines.IsSameStandPoint(a, b)", "false"},
        {"b.standPoint = 2", "EntityDefines.IsSameStandPoint(a, b)", "true"},
        {"a.socialMask = 128",
         "tostring(EntityDefines.IsGrayName(a)) .. tostring(EntityDefines.IsRedName(a))", "truefalse"},
        {"a.socialMask = 256",
         "tostring(EntityDefines.IsGrayName(a)) .. tostring(EntityDefines.IsRedName(a))", "falsetrue"},
    };
    ExpectTexts(rows);
}

TEST_F(DefinesFromLua, ScriptsDefineCampsAndAskThem) {
    Defines::Init();
    const EntityDefineValues& values = Defines::Values();
    SetGlobal("friendly", values.CampPlayerFriendlyValue);
    SetGlobal("hostile", values.CampHostileValue);
    SetGlobal("neutral", values.CampNeutralValue);
    EXPECT_TRUE(Eval<bool>("EntityDefines.IsEnemy(friendly, hostile)"));
    EXPECT_TRUE(Eval<bool>("EntityDefines.IsFriendly(friendly, friendly)"));
    EXPECT_FALSE(Eval<bool>("EntityDefines.IsFriendly(neutral, friendly)"));
    // Neutral has no friendly camp until this call. The script's definition goes into the table
    // that native code reads, which the next line asks before Lua is asked again.
    Run("EntityDefines.DefineFriendlyCamp(neutral, friendly)");
    EXPECT_EQ(Defines::GetEntityFriendlyCamp(values.CampNeutralValue), values.CampPlayerFriendlyValue);
    EXPECT_TRUE(Eval<bool>("EntityDefines.GetEntityFriendlyCamp(neutral) == friendly"));
    EXPECT_TRUE(Eval<bool>("EntityDefines.IsFriendly(neutral, friendly)"));
}

TEST_F(DefinesFromLua, ScriptsGetRingsAndTileDistances) {
    // Lua counts from 1, so [2] is the second point of the ring. Its distance is printed with
    // three decimals, which hides the rounding of the sine and cosine.
    const std::tuple<std::string_view, std::string_view> rows[] = {
        {"#EntityDefines.GetCirclePoints(4, 2)", "4"},
        {"(function(p) return string.format('%.3f', math.sqrt(p.x * p.x + p.z * p.z)) end)"
         "(EntityDefines.GetCirclePoints(4, 2)[2])",
         "2.000"},
        {"(function(p) return string.format('%.3f', math.sqrt(p.x * p.x + p.z * p.z)) end)"
         "(EntityDefines.GetCirclePosition(0.25, 3))",
         "3.000"},
        {"#EntityDefines.GetMutilCirclePositionList(0.5, 10)", "10"},
        {"EntityDefines.GetTileDistance({x = -1.5, y = 0, z = 4.2}, {x = 2.5, y = 9, z = 0})", "4"},
    };
    ExpectTexts(rows);
    const engine::Vector3 position = Defines::GetCirclePosition(0.25f, 3);
    // The rows above check only the distance from the centre. Comparing x and z with the native
    // result also fixes the angle that 0.25 stands for.
    EXPECT_NEAR(Eval<float>("EntityDefines.GetCirclePosition(0.25, 3).x"), position.x, 1e-6f);
    EXPECT_NEAR(Eval<float>("EntityDefines.GetCirclePosition(0.25, 3).z"), position.z, 1e-6f);
}

}  // namespace
}  // namespace ConfigData
