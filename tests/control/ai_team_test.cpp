/*
 * These tests cover the team registry, the three searches a team offers its members (whom to heal,
 * whom to fight, whose skill to use) and the comparison of sort ranks. Members are registered to
 * team 1 and placed along the x axis, so distances can be read from their x values. The fight
 * search writes its answer into the asker's current target, while the skill search answers through
 * two output arguments. A test must register a member before it uses the team accessor, because
 * that dereferences the looked-up team without a null check.
 */
#include "control/ai/ai_team.h"

#include <limits>

#include <gmock/gmock.h>

#include "ai_fixture.h"
#include "entity/defines/entity_defines.h"
#include "support/engine/log_capture.h"
#include "support/game/table_builder.h"

namespace GameState::AI::testing_ai {
namespace {

using testing::ElementsAre;

constexpr std::uint32_t kTeamCamp = 0x40000000u;
constexpr std::uint32_t kEnemyCamp = 0x80000000u;

class AITeams : public AIFixture {
protected:
    AITeams() {
        // The settings are written as whole numbers in smaller units: the self distance 300 counts
        // as 3 in the healing search, and the interval 2500 is read back as 2.5.
        support::WriteTable("pet_common_config",
                            R"([{"id": 0, "follow_skill_radius": [100, 200], "heal_hp_self_dst_base": 300,
                                  "gossip_interval": 2500}])");
        ConfigData::EntityDefines::DefineEntityEnemyCamp(kTeamCamp, kEnemyCamp);
    }

    // Registers the creature after its camp and health are set. The health default of 100 counts
    // as unhurt in the healing search.
    engine::Handle<AICreature> Member(std::int64_t handle, float x, std::uint64_t hp = 100) {
        const engine::Handle<AICreature> creature = Make(handle, {x, 0, 0});
        creature->SetCampValue(kTeamCamp);
        creature->hp = hp;
        AITeam::Register(1, creature);
        return creature;
    }

    engine::Handle<AICreature> Enemy(std::int64_t handle, float x) {
        const engine::Handle<AICreature> creature = Make(handle, {x, 0, 0});
        creature->SetCampValue(kEnemyCamp);
        return creature;
    }

    static AITeam& Team() { return *AITeam::GetTeam(1); }
};

TEST_F(AITeams, OnlyThePlayersTeamIsKeptAndACreatureMayBeListedTwice) {
    support::LogCapture log;
    const engine::Handle<AICreature> pet = Make(1);
    AITeam::Register(2, pet);
    EXPECT_EQ(AITeam::GetTeam(2), nullptr);
    // The registration and the lookup for team 2 leave a single error line between them, not one
    // each.
    EXPECT_THAT(log.Errors(), ElementsAre("AITeam:GetTeam Error2"));

    AITeam::Register(1, pet);
    AITeam::Register(1, pet);
    EXPECT_EQ(Team().TeamMembers.size(), 2);
    EXPECT_EQ(AITeam::GossipInterval(), 2.5f);
    // An unregister takes out one entry, not every entry of that creature, so the list goes from 2
    // to 1 to 0. The third call finds nothing and leaves the list empty.
    AITeam::UnRegister(1, pet);
    EXPECT_EQ(Team().TeamMembers.size(), 1);
    AITeam::UnRegister(1, pet);
    AITeam::UnRegister(1, pet);
    EXPECT_TRUE(Team().TeamMembers.empty());
}

TEST_F(AITeams, TheSpawnJoinsTheTeamOfItsIdAndTheDespawnLeavesIt) {
    const engine::Handle<AICreature> pet = Make(1);
    manager->SpawnCreature(*pet, kType, 1);
    const engine::Handle<AICreature> monster = Make(2);
    // The id -1 puts the monster in no team, so its despawn below has nothing to remove, and the
    // pet's despawn is what empties the list.
    manager->SpawnCreature(*monster, kType, -1);
    ASSERT_NE(AITeam::GetTeam(1), nullptr);
    EXPECT_THAT(Team().TeamMembers, ElementsAre(engine::Handle<GameLogic::Creature>(pet)));

    monster->DespawnSelfImmediate();
    pet->DespawnSelfImmediate();
    EXPECT_TRUE(Team().TeamMembers.empty());
}

TEST_F(AITeams, TheTeammateToHealIsTheNearestBelowTheRatioWeighedByIt) {
    const engine::Handle<AICreature> asker = Member(1, 0, 50);
    const engine::Handle<AICreature> near = Member(2, 2, 60);
    const engine::Handle<AICreature> far = Member(3, 10, 10);
    // Two decoys stand at distance 1, nearer than any valid answer: one is dead, and the other has
    // full health and so is not below even a ratio of 1.
    Member(4, 1, 0)->dead = true;
    Member(5, 1, 100);

    // No health share lies below 0, so a ratio of 0 yields null and not the asker as a fallback.
    EXPECT_EQ(Team().FindTeammateByHPRate(*asker, 0), nullptr);
    // Rates at ratio 1: the asker 3 (its configured distance), near 2, far 10.
    EXPECT_EQ(Team().FindTeammateByHPRate(*asker, 1), near.Get());
    // At 0.55 only the asker (rate 1) and the far one (rate 5) are below.
    EXPECT_EQ(Team().FindTeammateByHPRate(*asker, 0.55f), asker.Get());
    // Only the far one, at a tenth of its health, is below 0.2, so it is chosen in spite of its
    // distance. The rates quoted for 0.55 agree with 3 × 0.55 = 1.65 and 10 × 0.55 = 5.5 cut to
    // whole numbers.
    EXPECT_EQ(Team().FindTeammateByHPRate(*asker, 0.2f), far.Get());
}

TEST_F(AITeams, TheNearestEnemyThatAnotherTeammateFightsBecomesTheAskersTarget) {
    const engine::Handle<AICreature> asker = Member(1, 0);
    const engine::Handle<AICreature> excepted = Member(2, 0);
    const engine::Handle<AICreature> first = Member(3, 0);
    const engine::Handle<AICreature> second = Member(4, 0);
    // The two nearest enemies must not be chosen: 10 at 0.5 is the asker's own target and 11 at 1
    // belongs to the excepted member. Of the remaining two, 13 at 3 beats 12 at 5.
    asker->SetCurrentTarget(Enemy(10, 0.5f), false);
    excepted->SetCurrentTarget(Enemy(11, 1), false);
    first->SetCurrentTarget(Enemy(12, 5), false);
    second->SetCurrentTarget(Enemy(13, 3), false);

    EXPECT_TRUE(Team().FindEnemyOfTeamMember(*asker, excepted.Get()));
    EXPECT_EQ(asker->CurrentTargetHandle(), 13);

    // A teammate's target that the asker may not attack is no answer.
    first->SetCurrentTarget(second, false);
    second->SetCurrentTarget(0, false);
    EXPECT_FALSE(Team().FindEnemyOfTeamMember(*asker, excepted.Get()));
    // A search that fails leaves the asker's earlier target in place.
    EXPECT_EQ(asker->CurrentTargetHandle(), 13);
}

TEST_F(AITeams, TheNearestMemberWithAUsableSkillOfTheTagsGivesThatSkillTheAskerIncluded) {
    const engine::Handle<AICreature> asker = Member(1, 0);
    const engine::Handle<AICreature> healer = Member(2, 3);
    const engine::Handle<AICreature> nearer = Member(3, 1);
    const engine::Handle<AICreature> other_kind = Member(4, 0.5f);
    healer->usable_tags = {7};
    healer->usable_skill = engine::MakeShared<GameLogic::SkillUsage>();
    nearer->usable_tags = {8};
    nearer->usable_skill = engine::MakeShared<GameLogic::SkillUsage>();
    other_kind->usable_tags = {9};
    other_kind->usable_skill = engine::MakeShared<GameLogic::SkillUsage>();

    // Both outputs start out filled, so the first search shows that a failure clears them and does
    // not leave stale values behind.
    engine::Handle<GameLogic::Creature> member = asker;
    engine::Shared<GameLogic::SkillUsage> skill = other_kind->usable_skill;
    EXPECT_FALSE(Team().FindSkillOfTeamMember(*asker, {5}, member, skill));
    EXPECT_FALSE(member);
    EXPECT_FALSE(skill);

    // By squared distance: the healer at 9, the nearer one at 1.
    ASSERT_TRUE(Team().FindSkillOfTeamMember(*asker, {7, 8}, member, skill));
    EXPECT_EQ(member, engine::Handle<GameLogic::Creature>(nearer));
    EXPECT_EQ(skill, nearer->usable_skill);
    ASSERT_TRUE(Team().FindSkillOfTeamMember(*asker, {7}, member, skill));
    EXPECT_EQ(member, engine::Handle<GameLogic::Creature>(healer));
    EXPECT_EQ(skill, healer->usable_skill);

    // The asker itself, at distance 0, comes first.
    asker->usable_tags = {7};
    asker->usable_skill = engine::MakeShared<GameLogic::SkillUsage>();
    ASSERT_TRUE(Team().FindSkillOfTeamMember(*asker, {7}, member, skill));
    EXPECT_EQ(member, engine::Handle<GameLogic::Creature>(asker));
    EXPECT_EQ(skill, asker->usable_skill);
}

TEST(SortAbles, RanksCompareWithoutOverflowingAtTheEndsOfTheRange) {
    constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();
    EXPECT_LT(SortAble{.mSortRate = kLowest}.CompareTo(SortAble{.mSortRate = kHighest}), 0);
    // Subtracting the ranks would give the highest value plus 1, which does not fit 32 bits, so
    // the sign of a plain difference could not be relied on here.
    EXPECT_GT(SortAble{.mSortRate = kHighest}.CompareTo(SortAble{.mSortRate = -1}), 0);
    EXPECT_EQ(SortAble{.mSortRate = 7}.CompareTo(SortAble{.mSortRate = 7}), 0);
}

}  // namespace
}  // namespace GameState::AI::testing_ai
