/*
 * Checks which creatures the culling hides and when, by placing them at known distances, running
 * frames for a set time and listing the hidden handles. Rules give a radius and a count, or block
 * a type outright, and hiding by them waits for a cull-out, while showing again happens at the
 * more frequent checks in limited portions. New creatures are decided on their own through
 * ApplyCull. Separate look rules for effects and outfits work beside this and also apply while
 * culling is off.
 */
#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "entity/culling/entity_cull_manager.h"
#include "entity/culling/other_cull_rules.h"
#include "scene/loading/map_manager.h"
#include "support/engine/frames.h"
#include "support/game/table_builder.h"
#include "world_fixture.h"

namespace GameLogic::testing_world {
namespace {

using ConfigData::eEntityType;
using testing::ElementsAre;
using testing::IsEmpty;

class CullingTest : public WorldFixture {
protected:
    /// Rules are checked every second and cull out once more than three seconds have passed: at the fourth
    /// check, since the third comes a hair before three seconds of frames.
    static constexpr double kFirstCullOut = 4.2;

    // The base fixture is built first, so its world stands when the culling instance is asked for.
    CullingTest() : culling(EntityCullManager::Instance()) {}

    /// Handles of the creatures that are culled, in the order added.
    std::vector<std::int64_t> Culled() const {
        std::vector<std::int64_t> culled;
        manager->Entities().ForEach([&](std::int64_t handle, const engine::Handle<Creature>& creature) {
            if (creature->IsCulled()) {
                culled.push_back(handle);
            }
        });
        return culled;
    }

    /// Other players 1 .. count along +x, one metre apart from x = 1.
    void AddPlayers(int count, eEntityType type = eEntityType::TYPE_OTHER_PLAYER, std::int64_t first = 1) {
        // Number i, counted from one, stands at x = 0.75 * i: the twentieth at 15, the fortieth at
        // 30. The parameter first shifts the handles only, so a second group starts at the same
        // spots as the first.
        for (int i = 0; i < count; ++i) {
            Add(first + i, type, {0.75f * static_cast<float>(i + 1), 0, 0});
        }
    }

    engine::Handle<EntityCullManager> culling;
};

TEST_F(CullingTest, TheFarthestPlayersOverTheCountGoAtTheFirstCullOutButNeverTheCurrentTarget) {
    ASSERT_TRUE(culling);
    const engine::Handle<WorldCreature> main = AddMainPlayer();
    culling->SetOtherPlayerCullRule("players", true, 16, 16);
    // Twenty players within 16 m, and their pets, which find the places taken.
    AddPlayers(20);
    // The pets stand at 0.75 and 1.5, nearer than most of the players, and are culled all the
    // same: the players take the sixteen places first.
    AddPlayers(2, eEntityType::TYPE_PET, 101);
    // The farthest is the player's target.
    main->target = 20;

    // Two checks have passed by now, but no cull-out, so the surplus is still visible.
    support::RunFor(2.5);
    EXPECT_THAT(Culled(), IsEmpty());
    support::RunFor(kFirstCullOut - 2.5);
    // Players 1 to 16 fill the count. Player 20 would go as the farthest, but the target is spared
    // on top of the sixteen, so 17, 18 and 19 go along with both pets.
    EXPECT_THAT(Culled(), ElementsAre(17, 18, 19, 101, 102));
}

TEST_F(CullingTest, AFarPlayerOutsideTheRadiusIsCulledAndItsDistanceNeedNotFitTheSortKey) {
    AddMainPlayer();
    culling->SetOtherPlayerCullRule("players", true, 16, 16);
    AddPlayers(2);
    // The square of 3e18 is 9e36. A float can hold that, a 64-bit integer with its limit of about
    // 9.2e18 can't.
    Add(3, eEntityType::TYPE_OTHER_PLAYER, {3e18f, 0, 0});
    Add(4, eEntityType::TYPE_OTHER_PLAYER, {-3e18f, 0, 0});
    support::RunFor(kFirstCullOut);
    EXPECT_THAT(Culled(), ElementsAre(3, 4));
}

TEST_F(CullingTest, FortyCulledComeBackEighteenAtEachCheckNearestFirst) {
    AddMainPlayer();
    culling->SetOtherPlayerCullRule("players", true, 100, 100);
    AddPlayers(40);
    // Culled by hand. The rule itself has room for a hundred, so the checks have a reason to bring
    // all forty back.
    for (std::int64_t handle = 1; handle <= 40; ++handle) {
        manager->Entities().Find(handle)->SetIsCulled(true);
    }
    // Slightly more than the one second between checks, so that each step covers exactly one.
    // Eighteen return at a time: 40, 22, 4, none.
    support::RunFor(1.05);
    ASSERT_EQ(Culled().size(), 22u);
    // The nearest came back first.
    EXPECT_EQ(Culled().front(), 19);
    support::RunFor(1.05);
    EXPECT_EQ(Culled().size(), 4u);
    support::RunFor(1.05);
    EXPECT_THAT(Culled(), IsEmpty());
}

TEST_F(CullingTest, AnImmediatePassUsesItsOwnLimitAndTheConfiguredOneComesBack) {
    AddMainPlayer();
    culling->SetOtherPlayerCullRule("players", true, 100, 100);
    AddPlayers(10);
    for (std::int64_t handle = 1; handle <= 10; ++handle) {
        manager->Entities().Find(handle)->SetIsCulled(true);
    }
    // A limit of 5 brings back seven, 1 to 7, just as the usual 16 brings back eighteen in the
    // test above: two more than the limit in both cases. The limit is a static, so the pass has to
    // put 16 back for later checks.
    culling->ApplyRules(5);
    EXPECT_THAT(Culled(), ElementsAre(8, 9, 10));
    EXPECT_EQ(EntityCullRuleBook::s_maxUnCullPreUpdate, 16);
}

TEST_F(CullingTest, ANewMonsterStartsCulledOnlyOutsideTheRadiusOrWhileEverythingIsCulled) {
    AddMainPlayer();
    // Radius 10 and a count of 1. Monster 1 at 0.75 already takes the only place.
    culling->SetMonsterCullRule("monsters", true, 10, 1, nullptr);
    AddPlayers(1, eEntityType::TYPE_MONSTER, 1);
    const engine::Handle<WorldCreature> near = Add(2, eEntityType::TYPE_MONSTER, {2, 0, 0});
    const engine::Handle<WorldCreature> far = Add(3, eEntityType::TYPE_MONSTER, {20, 0, 0});
    culling->ApplyCull(*near);
    culling->ApplyCull(*far);
    // The count is full already, but a new creature is alone in its check.
    EXPECT_FALSE(near->IsCulled());
    EXPECT_TRUE(far->IsCulled());

    // While everything is culled, position no longer matters: the late monster stands at 2, where
    // the one before it started visible.
    culling->SetIsCullAllEntity(true, false);
    const engine::Handle<WorldCreature> late = Add(4, eEntityType::TYPE_MONSTER, {2, 0, 0});
    // The spawn steps ask the culling whether the new creature starts culled.
    support::WriteTable("entityscriptoptions", R"([{"id": 1, "spawnSteps": [false, false, false]}])");
    manager->SpawnCreature(*late, static_cast<int>(eEntityType::TYPE_MONSTER), -1);
    EXPECT_TRUE(late->IsCulled());
    // Off again, everything shows until the rules cull the surplus at the next cull-out.
    culling->SetIsCullAllEntity(false, false);
    EXPECT_THAT(Culled(), IsEmpty());
    support::RunFor(kFirstCullOut);
    // The count of 1 applies again. Monster 1 is the nearest and keeps the place, while the two at
    // 2 and the one at 20 go.
    EXPECT_THAT(Culled(), ElementsAre(2, 3, 4));
}

TEST_F(CullingTest, ANewCreatureThatMeetsItsTypesConditionStartsCulledAndWhileCullingIsOffOnlyLooksApply) {
    AddMainPlayer();
    // With a null condition the type alone decides, so the NPC starts culled and the monster
    // beside it does not.
    culling->SetEntityCreateCondition(static_cast<int>(eEntityType::TYPE_NPC), nullptr);
    const engine::Handle<WorldCreature> npc = Add(1, eEntityType::TYPE_NPC, {1, 0, 0});
    const engine::Handle<WorldCreature> monster = Add(2, eEntityType::TYPE_MONSTER, {1, 0, 0});
    culling->ApplyCull(*npc);
    culling->ApplyCull(*monster);
    EXPECT_TRUE(npc->IsCulled());
    EXPECT_FALSE(monster->IsCulled());

    OtherCullRules::Instance().ApplyEffectRule(true);
    // The third creature meets the same NPC condition but is not culled now. ApplyCull still
    // applies the look rules, so it loses its effects.
    culling->EnabledCull(false);
    const engine::Handle<WorldCreature> late = Add(3, eEntityType::TYPE_NPC, {1, 0, 0});
    culling->ApplyCull(*late);
    EXPECT_FALSE(late->IsCulled());
    EXPECT_TRUE(late->disableEffect);
}

TEST_F(CullingTest, OnlyListedMonsterTypesLoseTheirEffectsAndCullingEverythingTakesTheShadowsToo) {
    support::WriteTable("monsterconfig", R"([{"id": 7, "monsterType": 2}, {"id": 8, "monsterType": 3}])");
    const engine::Handle<WorldCreature> main = AddMainPlayer();
    std::vector<engine::Handle<WorldCreature>> monsters;
    for (const int id : {7, 8, 9}) {
        const engine::Handle<WorldCreature> monster = Add(id, eEntityType::TYPE_MONSTER);
        monster->EntityAttr()->set_id(id);
        // The id was changed on the record the creature already had. Setting that record again
        // lets the creature take up the new id.
        monster->SetEntityAttr(monster->EntityAttr());
        monsters.push_back(monster);
    }
    OtherCullRules& rules = OtherCullRules::Instance();
    // Monsters keep their effects by the first list, except those whose type in the table is on
    // the second. Both lists are set before the rule is switched on, which applies them to the
    // creatures already there.
    rules.SetEnableEffectRuleMonsterType({static_cast<int>(eEntityType::TYPE_MONSTER)});
    rules.SetDisableEffectRuleMonsterTypeID({2});
    rules.ApplyEffectRule(true);
    // Type 2 loses them, type 3 keeps them, and a monster without a row loses them.
    EXPECT_TRUE(monsters[0]->disableEffect);
    EXPECT_FALSE(monsters[1]->disableEffect);
    EXPECT_TRUE(monsters[2]->disableEffect);

    // The second argument takes the shadows along, and the same argument is given when switching
    // back so that they return. The main player is culled here too, though the rules spare it.
    culling->SetIsCullAllEntity(true, true);
    EXPECT_TRUE(main->IsCulled());
    EXPECT_FALSE(monsters[1]->visiblityModule().GetShadowEnable());
    culling->SetIsCullAllEntity(false, true);
    EXPECT_TRUE(monsters[1]->visiblityModule().GetShadowEnable());
}

TEST_F(CullingTest, ABlockRuleCullsItsTypeAndANameOfTheOtherKindIsRefused) {
    AddMainPlayer();
    // A block rule needs no radius or count. With a null condition it takes the whole type, even
    // an NPC one unit away.
    culling->SetBlockRule("no npcs", static_cast<int>(eEntityType::TYPE_NPC), nullptr);
    Add(1, eEntityType::TYPE_NPC, {1, 0, 0});
    Add(2, eEntityType::TYPE_MONSTER, {1, 0, 0});
    support::RunFor(kFirstCullOut);
    EXPECT_THAT(Culled(), ElementsAre(1));

    culling->SetMonsterCullRule("monsters", true, 10, 5, nullptr);
    // The name belongs to a monster rule, so reusing it for a player rule throws instead of
    // replacing the rule.
    EXPECT_THROW(culling->SetOtherPlayerCullRule("monsters", true, 10, 5), engine::Error);
    // A name without a rule is ignored; without its rule the NPC comes back at the next check.
    culling->EnableCullRule("nothing", false);
    culling->EnableBlockRule("no npcs", false);
    // One second is enough: coming back needs only the next check, not the next cull-out.
    support::RunFor(1.0);
    EXPECT_THAT(Culled(), IsEmpty());
}

TEST_F(CullingTest, QueuedUnCullsComeOnePerIntervalAndSkipRemovedCreatures) {
    AddMainPlayer();
    culling->SetOtherPlayerCullRule("players", true, 100, 100);
    culling->SetIsQueueCullVisible(true);
    // Only listed types go through the queue, so the type of the three players has to be on the
    // list.
    culling->SetQueueVisibleFilterTypes({static_cast<int>(eEntityType::TYPE_OTHER_PLAYER)});
    AddPlayers(3);
    for (std::int64_t handle = 1; handle <= 3; ++handle) {
        manager->Entities().Find(handle)->SetIsCulled(true);
    }
    culling->EnabledCull(false);
    // The pass does not show the three at once but puts them in the queue, nearest first. It still
    // holds all three when the first is removed.
    culling->ApplyRules(16);
    EXPECT_EQ(culling->RuleBook().InitVisibleQueueSize(), 3u);
    manager->RemoveEntity(1, 0);
    culling->EnabledCull(true);
    // The nearest was queued first and is gone: the next takes its turn.
    support::RunFor(0.35);
    EXPECT_THAT(Culled(), ElementsAre(3));
}

TEST_F(CullingTest, TheSettingsGiveTheLimitAndTheIntervalsAndTooFewApplyAsFarAsTheyGoAndAreRefused) {
    // The list is read by position: the limit for coming back, the cull-out interval, the check
    // interval.
    culling->Intialize({5, 6, 2});
    EXPECT_EQ(EntityCullRuleBook::s_maxUnCullPreUpdate, 5);
    EXPECT_EQ(culling->CullOutInterval(), 6);
    EXPECT_EQ(culling->CullCheckInterval(), 2);
    // The values given are applied before the error is thrown. A caller that catches it is left
    // with limit 1 and interval 3 beside the old check interval of 2.
    EXPECT_THROW(culling->Intialize({1, 3}), engine::Error);
    EXPECT_EQ(EntityCullRuleBook::s_maxUnCullPreUpdate, 1);
    EXPECT_EQ(culling->CullOutInterval(), 3);
    EXPECT_EQ(culling->CullCheckInterval(), 2) << "the third was not given";
}

TEST_F(CullingTest, SkillPacketsAreIgnoredWhileTheSceneSleeps) {
    SceneMap::MapManager::SceneSleepChanged.Raise(true);
    EXPECT_TRUE(EntityCullManager::IgnoreSkillNetPacket());
    SceneMap::MapManager::SceneSleepChanged.Raise(false);
    EXPECT_FALSE(EntityCullManager::IgnoreSkillNetPacket());
}

TEST_F(CullingTest, WithoutAMainPlayerOrRulesNothingIsCulled) {
    // A count of 0 would leave no place for the three. They stay visible only because there is no
    // main player.
    culling->SetOtherPlayerCullRule("players", true, 1, 0);
    AddPlayers(3);
    support::RunFor(kFirstCullOut);
    EXPECT_THAT(Culled(), IsEmpty());
}

TEST_F(CullingTest, TheEffectRuleKeepsTheListedTypesEffectsAndTheOutfitRuleTellsOtherPlayers) {
    const engine::Handle<WorldCreature> main = AddMainPlayer();
    const engine::Handle<WorldCreature> monster = Add(1, eEntityType::TYPE_MONSTER);
    OtherCullRules& rules = OtherCullRules::Instance();
    // The main player keeps its effects without being on a list. The monster loses them until its
    // type is listed.
    rules.ApplyEffectRule(true);
    EXPECT_FALSE(main->disableEffect);
    EXPECT_TRUE(monster->disableEffect);
    rules.SetEnableEffectRuleMonsterType({static_cast<int>(eEntityType::TYPE_MONSTER)});
    // The list was changed after the rule had been applied, so this creature is checked again by
    // hand.
    rules.CheckRules(*monster);
    EXPECT_FALSE(monster->disableEffect);
    rules.ApplyEffectRule(false);
    EXPECT_FALSE(monster->disableEffect);

    const engine::Handle<WorldCreature> player = Add(2, eEntityType::TYPE_OTHER_PLAYER);
    // Hides outfit 3 on other players only, which is why the monster still shows it.
    rules.ApplyOutfitRule(std::vector<int>{3}, false);
    EXPECT_FALSE(player->IsOutfitVisible(3));
    EXPECT_TRUE(monster->IsOutfitVisible(3));
    // An empty list hides nothing, so the player's outfit 3 is visible again, and no CheckRules
    // call is needed for that.
    rules.ApplyOutfitRule(std::vector<int>{}, false);
    EXPECT_TRUE(player->IsOutfitVisible(3));
}

}  // namespace
}  // namespace GameLogic::testing_world
