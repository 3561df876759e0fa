/*
 * Checks which targets a skill's conditions accept, by writing small config tables and asking
 * SkillCondition::CheckCondition about a fixed set of creatures. The fixture's constructor
 * registers the creatures with an entity manager; a test then calls Rules once, before its first
 * check, to write one skill row and one action row per rule. Passing turns the answers for a skill
 * into a string of '+' and '.', one character per target in a fixed order, so a whole set of
 * answers is compared at once. Relations also depend on camps, which the constructor sets for the
 * main player alone.
 */
#include "skills/skill_condition.h"

#include <gmock/gmock.h>

#include "config/models/player_avatar_model.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/actor_attr.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace GameLogic {
namespace {

using ConfigData::eEntityType;

// Adds nothing to Creature; what tells one target from another is the record and handle that Add
// gives it, and its camp.
class ConditionTarget : public Creature {};
REGISTER_CLASS(ConditionTarget, Creature);

constexpr std::int64_t kMainPlayer = 900;
constexpr std::uint32_t kPlayerCamp = 1;
constexpr std::uint32_t kMonsterCamp = 2;

/// A main player in team 5 and one of each kind of target. The skill's main action sets the rules.
class SkillConditions : public support::GameFixture {
protected:
    SkillConditions() {
        // The monsterType of this table is the id of a row in the next one: the boss is 41, which
        // has monsterType 2, and row 2 there has type 3. A new monster needs both rows.
        support::WriteTable("monsterconfig", R"([{"id": 40, "monsterType": 1}, {"id": 41, "monsterType": 2},
                                                 {"id": 42, "monsterType": 8}])");
        support::WriteTable("monstertype",
                            R"([{"id": 1, "type": 1}, {"id": 2, "type": 3}, {"id": 8, "type": 8}])");
        ConfigData::EntityDefines::DefineEntityEnemyCamp(kPlayerCamp, kMonsterCamp);
        manager = engine::Node::Create("EntityManager")->AddComponent<EntityManager>();
        main = Add(kMainPlayer, eEntityType::TYPE_MAIN_PLAYER, 5);
        // The model receives the very record that the main player's entity holds, so both agree on
        // team 5. It has to follow Add, which creates that record.
        ConfigData::PlayerAvatarModel::Instance().SetAttribute(
            std::dynamic_pointer_cast<NetWorkUnit::actor_attr>(main->EntityAttr()));
        main->SetCampValue(kPlayerCamp);
        teammate = Add(1, eEntityType::TYPE_OTHER_PLAYER, 5);
        stranger = Add(2, eEntityType::TYPE_OTHER_PLAYER, 6);
        pet = Add(3, eEntityType::TYPE_PET);
        common = Add(4, eEntityType::TYPE_MONSTER, 0, 40);
        boss = Add(5, eEntityType::TYPE_MONSTER, 0, 41);
        guard = Add(6, eEntityType::TYPE_MONSTER, 0, 42);
    }

    engine::Handle<ConditionTarget> Add(std::int64_t handle, eEntityType type, std::uint32_t team = 0,
                                        int id = 0) {
        auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
        record->set_handle(handle);
        record->set_type(static_cast<int>(type));
        record->set_teamId(team);
        record->set_id(id);
        const engine::Handle<ConditionTarget> creature =
            engine::Node::Create("target")->AddComponent<ConditionTarget>();
        creature->SetHandle(handle);
        creature->SetEntityAttr(record);
        manager->AddEntity(handle, creature);
        return creature;
    }

    /// Skill n with main action n, of the nth relation and list of conditions. The tables are read once.
    static void Rules(const std::vector<std::pair<int, std::string>>& rules) {
        std::string actions = "[";
        std::string skills = "[";
        for (std::size_t n = 0; n < rules.size(); ++n) {
            const std::string id = std::to_string(n + 1);
            actions += (n ? ", " : "") + std::string(R"({"id": )") + id + R"(, "relation": )" +
                       std::to_string(rules[n].first) + R"(, "fConds": )" + rules[n].second + "}";
            skills += (n ? ", " : "") + std::string(R"({"id": )") + id + R"(, "mActionId": )" + id + "}";
        }
        support::WriteTable("skillaction", actions + "]");
        // Skill 99 joins each set with main action 98, which has no action row as long as fewer
        // than 98 rules are given. The leading comma means that there must be at least one rule,
        // or the text is not valid JSON.
        support::WriteTable("skillconfig", skills + R"(, {"id": 99, "mActionId": 98}])");
    }

    /// Which of main player, teammate, stranger, pet, common monster, boss, guard and none pass skill n.
    std::string Passing(int skill) {
        // This order fixes the meaning of each character in the expected strings. The null target
        // comes last, so "+..+++++" refuses only the teammate and the stranger.
        const SceneObject* targets[] = {main.Get(),   teammate.Get(), stranger.Get(), pet.Get(),
                                        common.Get(), boss.Get(),     guard.Get(),    nullptr};
        std::string passing;
        for (const SceneObject* target : targets) {
            passing += SkillCondition::CheckCondition(target, skill) ? '+' : '.';
        }
        return passing;
    }

    engine::Handle<EntityManager> manager;
    engine::Handle<ConditionTarget> main;
    engine::Handle<ConditionTarget> teammate;
    engine::Handle<ConditionTarget> stranger;
    engine::Handle<ConditionTarget> pet;
    engine::Handle<ConditionTarget> common;
    engine::Handle<ConditionTarget> boss;
    engine::Handle<ConditionTarget> guard;
};

TEST_F(SkillConditions, AnyOneConditionSufficesAndANegativeOneIsInverted) {
    struct Case {
        int relation;
        const char* conditions;
        const char* passing;
    };
    // With relation 0, an empty list accepts even the null target, while a list holding just 0
    // accepts nobody. -9 refuses the boss alone and lets null through. -2147483648 has no positive
    // counterpart in a 32-bit int, so inverting it is an edge case of its own; it passes nothing.
    // Relations 3 and -1 refuse everyone even with an empty list.
    const Case cases[] = {
        {0, "[]", "++++++++"},     {0, "[-4]", "+..+++++"},
        {0, "[0]", "........"},    {0, "[-0]", "........"},
        {0, "[3, 6]", ".+..+++."}, {0, "[7, 9, 13]", "....+++."},
        {0, "[-9]", "+++++.++"},   {0, "[12, 14, -2147483648]", "........"},
        {3, "[]", "........"},     {-1, "[]", "........"},
    };
    std::vector<std::pair<int, std::string>> rules;
    for (const Case& rule : cases) {
        rules.emplace_back(rule.relation, rule.conditions);
    }
    Rules(rules);
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        EXPECT_EQ(Passing(static_cast<int>(n + 1)), cases[n].passing)
            << cases[n].relation << " " << cases[n].conditions;
    }
}

TEST_F(SkillConditions, RelationsAreThoseOfTheMainPlayer) {
    // The constructor declared camps 1 and 2 enemies but left the monsters without a camp, so they
    // are placed in theirs here, before the first check.
    for (const auto& monster : {common, boss, guard}) {
        monster->SetCampValue(kMonsterCamp);
    }
    Rules({{1, "[]"}, {2, "[]"}});
    EXPECT_EQ(Passing(1), "....+++.");
    EXPECT_EQ(Passing(2), "........");

    // The monster is left as it was, so the refusal that follows comes from the loss of the main
    // player.
    engine::DestroyNow(main->GetNode());
    EXPECT_FALSE(SkillCondition::CheckCondition(common.Get(), 1)) << "no main player, no enemies";
}

TEST_F(SkillConditions, ASkillWithoutItsRowsPassesNothing) {
    Rules({{0, "[]"}});
    // The same creature passes skill 1, which shows that the two refusals below come from the rows
    // and not from the target.
    EXPECT_TRUE(SkillCondition::CheckCondition(common.Get(), 1));
    EXPECT_FALSE(SkillCondition::CheckCondition(common.Get(), 99)) << "no action row";
    EXPECT_FALSE(SkillCondition::CheckCondition(common.Get(), 2)) << "no skill row";
}

}  // namespace
}  // namespace GameLogic
