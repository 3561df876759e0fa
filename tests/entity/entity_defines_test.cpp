#include "entity/defines/entity_defines.h"

#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "net/attributes/actor_attr.h"
#include "resources/keyed_pools/container_object_pool_manager.h"

namespace ConfigData {
namespace {

using Defines = EntityDefines;

TEST(EntityDefines, CampsLookUpTheFirstCampsEntryByItsCampBitsOnly) {
    Defines::Init();
    const EntityDefineValues& values = Defines::Values();
    EXPECT_TRUE(
        Defines::IsEnemy(values.CampPlayerFriendlyValue | values.CampDropItemValue, values.CampHostileValue));
    EXPECT_EQ(Defines::GetEntityEnemyCamp(values.CampPlayerFriendlyValue | values.CampPlayerOwnFlag),
              values.CampPlayerFoeValue | values.CampHostileValue);
    EXPECT_FALSE(Defines::IsEnemy(values.CampHostileValue, values.CampPlayerFriendlyValue));
    EXPECT_TRUE(Defines::IsFriendly(values.CampPlayerFriendlyValue, values.CampPlayerFriendlyValue));

    Defines::DefineEntityEnemyCamp(values.CampHostileValue | values.CampDropMoneyValue,
                                   values.CampPlayerFriendlyValue);
    EXPECT_TRUE(Defines::IsEnemy(values.CampHostileValue, values.CampPlayerFriendlyValue));
    EXPECT_EQ(Defines::GetEntityFriendlyCamp(values.CampNeutralValue), 0u);
}

TEST(EntityDefines, ASecondInitRaisesAndAddsNothing) {
    Defines::Init();
    Defines::Values().EntityEnemy.Remove(Defines::Values().CampPlayerFriendlyValue);
    EXPECT_THROW(Defines::Init(), engine::KeyError);
    EXPECT_FALSE(Defines::Values().EntityEnemy.Contains(Defines::Values().CampPlayerFriendlyValue));
    EXPECT_EQ(Defines::Values().staticOverrideIdlePose.Size(), 2u);
}

TEST(EntityDefines, TypeTestsNameTheirKinds) {
    using enum eEntityType;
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
    EXPECT_THAT(types(&Defines::IsMonsterBoss),
                testing::ElementsAre(static_cast<eEntityType>(2), static_cast<eEntityType>(3),
                                     static_cast<eEntityType>(4)));
    EXPECT_FALSE(IsEntityType(25));
    EXPECT_FALSE(IsEntityType(-1));
}

TEST(EntityDefines, StandPointsAndPlayers) {
    EXPECT_EQ(Defines::CheckEnemyByStandPoint(0, 0), 0);
    EXPECT_EQ(Defines::CheckEnemyByStandPoint(3, 3), 2);
    EXPECT_EQ(Defines::CheckEnemyByStandPoint(1, 2), 1);

    const auto a = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
    const auto b = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
    EXPECT_FALSE(Defines::IsSameTeam(*a, *b));
    a->set_teamId(7);
    b->set_teamId(7);
    EXPECT_TRUE(Defines::IsSameTeam(*a, *b));
    a->set_socialMask(1u << 8);
    EXPECT_TRUE(Defines::IsRedName(*a));
    EXPECT_FALSE(Defines::IsGrayName(*a));
}

TEST(EntityDefines, RingsHoldThreeSevenElevenPositionsOneUnitApart) {
    const std::vector<engine::Vector3> positions = Defines::GetMutilCirclePositionList(0.5f, 10);
    ASSERT_EQ(positions.size(), 10u);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        EXPECT_NEAR(glm::length(positions[i]), i < 3 ? 1 : 2, 1e-5f) << i;
        EXPECT_EQ(positions[i].y, 0);
    }
    EXPECT_NEAR(positions[3].x, 2, 1e-5f);
    EXPECT_EQ(Defines::GetMutilCirclePositionList(3.5f, 11).size(), 11u);
    EXPECT_NEAR(glm::length(Defines::GetMutilCirclePositionList(3.5f, 11)[0]), 3.5f, 1e-5f);
    EXPECT_TRUE(Defines::GetMutilCirclePositionList(2, 0).empty());
    EXPECT_NEAR(glm::length(Defines::GetMutilCirclePositionList(-2, 1)[0]), 2, 1e-5f);
    EXPECT_THROW(Defines::GetMutilCirclePositionList(1, 2147483647), engine::ArithmeticError);
    EXPECT_THROW(Defines::GetCirclePoints(2147483647, 1), engine::ArithmeticError);
}

TEST(EntityDefines, AttackPortsAreCappedAndCached) {
    const std::vector<engine::Vector3>& ports = Defines::GetAttackPort(20);
    EXPECT_EQ(ports.size(), 32u);
    EXPECT_NEAR(glm::length(ports[5]), 20.5f, 1e-4f);
    EXPECT_EQ(&Defines::GetAttackPort(20), &ports);
    EXPECT_EQ(Defines::GetAttackPort(0).size(), 3u);
    EXPECT_EQ(Defines::GetAttackPort(2147483647).size(), 32u);
    EXPECT_THROW(Defines::GetAttackPort(-1), engine::IndexError);
}

TEST(EntityDefines, GroundTestsIgnoreHeightAndCutTowardZero) {
    EXPECT_TRUE(Defines::Position2DEquals({1, 0, 1}, {1, 50, 1.005f}, Defines::EPSILON_SQR));
    EXPECT_FALSE(Defines::Position2DEquals({1, 0, 1}, {1, 0, 1.02f}, Defines::EPSILON_SQR));
    EXPECT_EQ(Defines::GetTileDistance({-0.9f, 0, 0}, {0.9f, 0, 0}), 0);
    EXPECT_EQ(Defines::GetTileDistance({-1.5f, 0, 4.2f}, {2.5f, 9, 0}), 4);
    EXPECT_EQ(Defines::GetTileDistance({NAN, 0, 0}, {3, 0, 0}), 3);
    EXPECT_EQ(Defines::GetTileDistance({-1e30f, 0, 0}, {1e30f, 0, 0}), 2147483647);
}

}  // namespace
}  // namespace ConfigData
