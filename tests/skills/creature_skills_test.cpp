/*
 * Checks how a creature takes on skills, judges whether they can be used, picks one and stamps its
 * cool-down. Skills enter as positional value rows through SkillInterface or as a whole list, and
 * become SkillUsage objects that the creature's skill and attack modules hold. The tests then
 * change those objects, the creature's conditions or its HP and MP, and ask again. Refusals are
 * observed in two ways: by the returned value and by the warning texts that the fixture collects
 * from the global dispatcher. Cool-downs are measured in unscaled time.
 */
#include <gmock/gmock.h>

#include "config/models/skill_usage.h"
#include "core/loop/global_event_type.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/base/error.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "skills/skill_interface.h"
#include "support/engine/frames.h"
#include "support/engine/nav_builder.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace GameLogic {
namespace {

using enum eAbnormalConditions;

/// Accepts or refuses every cast, and notes the skills it was asked to cast.
class SkillUser : public Creature {
public:
    // The id is noted before the answer is given, so the list shows attempts, refused ones
    // included.
    bool CommandSkill(int skillID, int /*skillLevel*/, bool /*isChainSkill*/, std::int64_t /*targetHandle*/,
                      float /*targetX*/, float /*targetZ*/) override {
        casts.push_back(skillID);
        return accept;
    }
    std::uint64_t HP() const override { return hp; }
    std::uint32_t MP() const override { return mp; }

    bool accept = true;
    std::uint64_t hp = 1000;
    std::uint32_t mp = 1000;
    std::vector<int> casts;
};
REGISTER_CLASS(SkillUser, Creature);

/// Skills 101 to 104 with cool-downs by level; 101 to 103 are tagged 1, and 104 moves on casting. 105 costs
/// 50 MP and 106 costs 100 HP; 107 is a dash of 5 m whose action takes any target.
class CreatureSkills : public support::GameFixture {
protected:
    CreatureSkills() {
        // Cool-downs are milliseconds listed by level: skill 101 takes 4000 at level 3. Move
        // distances are centimetres, so 300 is 3 m. A self condition starts with its kind and
        // amount: kind 1 with 50 is the MP cost, kind 2 with 100 the HP cost. The lower AI
        // priority is the one chosen first.
        support::WriteTable("skillconfig", R"([
            {"id": 101, "name": "Cut", "cooldownTime": [1000, 2000, 4000], "AIPriority": 5, "AITags": [1]},
            {"id": 102, "name": "Stab", "cooldownTime": [3000], "AIPriority": 2, "AITags": [1, 2]},
            {"id": 103, "name": "Bash", "cooldownTime": [3000], "AIPriority": 9, "AITags": [1],
             "specialBuffCond": 4},
            {"id": 104, "name": "Leap", "cooldownTime": [3000], "AITags": [3], "moveDis": 300,
             "specialBuffCond": 1},
            {"id": 105, "selfConds": [[[1, 50, 0, 1]]]}, {"id": 106, "selfConds": [[[2, 100, 0, 1]]]},
            {"id": 107, "moveDis": 500, "mActionId": 1}])");
        support::WriteTable("skillaction", R"([{"id": 1}])");
        creature = engine::Node::Create("creature")->AddComponent<SkillUser>();
        support::RunFrames();
        GameCore::MsgDispatcher::AddEventListener(GameCore::GlobalEventType::SYSTEM_WARNING_MSG,
                                                  {warnings_heard.get(), &Warnings::Hear});
    }

    /// Slot type, id and level of a skill row that sets nothing else.
    static engine::Values Row(int slot, int id, int level = 1) { return {slot, id, level, 0, 0, 1, 0, 0, 0}; }

    // Adds the skill at level 1 with no cool-down running. The result is null when the facade
    // refuses the row, for example for an id that has no configuration.
    engine::Shared<SkillUsage> Give(int id, int slot = SkillUsage::eSkill) {
        return SkillInterface::UpdateEntitySkill(*creature, Row(slot, id));
    }

    struct Warnings : engine::Object {
        void Hear(const engine::Values& args) { texts.push_back(engine::At(args, 0).As<std::string>()); }
        std::vector<std::string> texts;
    };

    // Takes the texts and leaves the list empty, so each check sees just the warnings raised since
    // the previous call.
    std::vector<std::string> Heard() { return std::exchange(warnings_heard->texts, {}); }

    engine::Handle<SkillUser> creature;
    std::shared_ptr<Warnings> warnings_heard = std::make_shared<Warnings>();
};

TEST_F(CreatureSkills, TheFacadeLeavesTheRemainingPartOfTheFullCoolDown) {
    // Element 3 is the remaining time and element 9 the full cool-down, both in milliseconds. The
    // full 10 s gets 0.1 s of allowance and becomes 10.1. To leave 2.1 s of that, the last use is
    // set 8 s back, which may lie before the start of the clock.
    const auto usage = SkillInterface::UpdateEntitySkill(*creature, {2, 101, 3, 2000, 0, 1, 0, 5, 0, 10000});
    ASSERT_TRUE(usage);
    EXPECT_EQ(usage->ID, 101);
    EXPECT_EQ(usage->Level, 3);
    EXPECT_EQ(usage->slotType, SkillUsage::eSkill);
    EXPECT_FLOAT_EQ(usage->CDTime, 10.1f);
    EXPECT_NEAR(usage->CDTime - (engine::Time::Unscaled() - usage->LastUseTime()), 2.1f, 1e-3f);
    EXPECT_EQ(usage->group, 5);
    EXPECT_EQ(usage->type, SkillUsage::eHarmful) << "from the row, as element 6 is 0";
    EXPECT_EQ(usage->priority, 5) << "the row's AI priority, as element 8 is 0";
    EXPECT_EQ(creature->FindUsableSkill(101), usage);
}

TEST_F(CreatureSkills, WithoutAFullCoolDownOnlyTheRemainingTimeIsLeft) {
    // The configured cool-down of level 3 is 4 s and 0.1 s of allowance.
    const auto check = [&](const engine::Shared<SkillUsage>& usage, const char* what) {
        ASSERT_TRUE(usage) << what;
        EXPECT_FLOAT_EQ(usage->CDTime, 4.1f) << what;
        const float left = usage->CDTime - (engine::Time::Unscaled() - usage->LastUseTime());
        // The tolerance is as wide as the allowance, so the remaining time passes with or without
        // the extra 0.1 s.
        EXPECT_NEAR(left, 2.0f, 0.1f + 1e-3f) << what;
    };
    // A missing tenth element and a tenth element of 0 must behave alike: both fall back to the
    // configured cool-down of the level, and the last use is placed so that about 2 s remain.
    check(SkillInterface::UpdateEntitySkill(*creature, {2, 101, 3, 2000, 0, 1, 0, 5, 0}), "nine elements");
    check(SkillInterface::UpdateEntitySkill(*creature, {2, 101, 3, 2000, 0, 1, 0, 5, 0, 0}), "a full of 0");
    check(SkillInterface::GameUpdateEntitySkill(*creature, {2, 101, 3, 2000, 0, 1, 0, 5, 0, 10000}),
          "the game facade, which ignores the full cool-down");
}

TEST_F(CreatureSkills, TheFacadesAcceptTheirOwnSlotTypes) {
    struct Case {
        int slot;
        bool skill_facade;
        bool game_facade;
    };
    // Both facades take slots 1 and 4 and refuse 0 and 6; they differ at slot 5, which the game
    // facade turns down. Each facade works on a skill id of its own, so neither can profit from
    // what the other added.
    for (const Case& each : {Case{0, false, false}, Case{1, true, true}, Case{4, true, true},
                             Case{5, true, false}, Case{6, false, false}}) {
        EXPECT_EQ(SkillInterface::UpdateEntitySkill(*creature, Row(each.slot, 101)) != nullptr,
                  each.skill_facade)
            << each.slot;
        EXPECT_EQ(SkillInterface::GameUpdateEntitySkill(*creature, Row(each.slot, 102)) != nullptr,
                  each.game_facade)
            << each.slot;
    }
    EXPECT_FALSE(Give(999)) << "no row";
    EXPECT_FALSE(creature->FindUsableSkill(999));
    // The level is narrowed with a range check. Plain narrowing to a byte would turn 300 into 44
    // without a word.
    EXPECT_THROW(SkillInterface::UpdateEntitySkill(*creature, Row(2, 101, 300)), engine::ArithmeticError)
        << "a level beyond its byte";
    // The row stops after the id, so reading the level runs past its end and throws.
    EXPECT_THROW(SkillInterface::UpdateEntitySkill(*creature, {2, 101}), engine::IndexError);
}

TEST_F(CreatureSkills, ASkillListSortsOutTheNormalAttacksAndTheAwakeEntry) {
    // Slot 1 marks normal attacks, which are listed in the order they came, and slot 5 gives the
    // awake entry. This sorting comes on top of the common store: all four skills are held there,
    // whatever their slot.
    creature->InitWithNetSkillList({engine::Values(Row(1, 101)), engine::Values(Row(2, 102)),
                                    engine::Values(Row(5, 103)), engine::Values(Row(1, 104))},
                                   SkillInitFlag::eInital);
    EXPECT_THAT(creature->AttackModuleOf()->mNormalAttackIDList, testing::ElementsAre(101, 104));
    EXPECT_EQ(creature->SkillModuleOf()->AwakeEnterSkillId, 103);
    EXPECT_EQ(creature->SkillModuleOf()->SkillUseInfo.Size(), 4u);
    // Each element must itself be a row of values; a bare number cannot be cast to one.
    EXPECT_THROW(creature->InitWithNetSkillList({engine::Value(1)}, SkillInitFlag::eInital),
                 engine::CastError);
}

TEST_F(CreatureSkills, UsabilityFailsAtTheFirstRuleWithItsMessage) {
    const auto cut = Give(101);
    const auto leap = Give(104);
    EXPECT_TRUE(creature->IsSkillUsable(*cut, true));

    cut->enabled = false;
    EXPECT_FALSE(creature->IsSkillUsable(*cut, false));
    EXPECT_THAT(Heard(), testing::IsEmpty()) << "silent unless asked";
    EXPECT_FALSE(creature->IsSkillUsable(*cut, true));
    EXPECT_THAT(Heard(), testing::ElementsAre("skillUse_cantUse"));
    cut->enabled = true;

    // The use is stamped with the current time and no frame passes before the check, so the
    // cool-down of skill 101 is still running.
    creature->OnSkillUse_START(101, engine::Time::Unscaled(), false);
    EXPECT_FALSE(creature->IsSkillUsable(*cut, true));
    EXPECT_THAT(Heard(), testing::ElementsAre("skillUse_CoolDown"));
    // The last use stays where it is; setting the length to 0 is enough to end the cool-down.
    creature->SetSkillUsageCD(101, 0);
    EXPECT_TRUE(creature->IsSkillUsable(*cut, true)) << "no cool-down left";

    // Forbidden movement is weighed against the skill's move distance: skill 101 has none, skill
    // 104 moves 3 m. The condition must be lifted again by the same call with false.
    creature->SetAbnormalCondition(eForbidMove, true, false);
    EXPECT_TRUE(creature->IsSkillUsable(*cut, true)) << "a skill that does not move";
    EXPECT_FALSE(creature->IsSkillUsable(*leap, true));
    EXPECT_THAT(Heard(), testing::ElementsAre("skillUse_cantMove"));
    creature->SetAbnormalCondition(eForbidMove, false, false);
    EXPECT_THAT(Heard(), testing::IsEmpty());
}

TEST_F(CreatureSkills, ACostTheCreatureCannotPayIsRefusedWithItsMessage) {
    const auto mana = Give(105);
    const auto blood = Give(106);
    // The limits are inclusive. 49 MP falls short of a cost of 50, while 100 HP covers a cost of
    // 100 exactly. The second half turns the two round, which shows that each skill looks at its
    // own resource alone.
    creature->mp = 49;
    creature->hp = 100;
    EXPECT_FALSE(creature->IsSkillUsable(*mana, true));
    EXPECT_TRUE(creature->IsSkillUsable(*blood, true));
    creature->mp = 50;
    creature->hp = 99;
    EXPECT_TRUE(creature->IsSkillUsable(*mana, true));
    EXPECT_FALSE(creature->IsSkillUsable(*blood, true));
    EXPECT_THAT(Heard(), testing::ElementsAre("skillUse_NoMP", "skillUse_NoHP"));
}

TEST_F(CreatureSkills, ADashMustBringTheTargetWithinReachOverOpenGround) {
    const auto target = engine::Node::Create("target")->AddComponent<SkillUser>();
    support::RunFrames();
    // The dash is judged by the skill that is to follow it, so that skill must be set as the
    // chosen one first, and its range of 1 m counts toward the reach.
    const auto follow_up = Give(101);
    follow_up->CastRange = 1;
    creature->SetUsableSkill(follow_up);
    const auto dash = Give(107);
    creature->ThisTransform().SetPosition({2, 0, 2});
    // 6 m apart, less the target's 0.5 m of collision radius: within the dash's 5 m and the skill's 1 m.
    target->ThisTransform().SetPosition({8, 0, 2});
    EXPECT_FALSE(creature->CheckUsageDartSkill(dash)) << "no target";
    creature->SetCurrentTarget(engine::Handle<Creature>(target), false);
    EXPECT_FALSE(creature->CheckUsageDartSkill(dash)) << "no navigation mesh to run on";

    // The floor spans 0 to 20 on both axes and holds the creature and the target at (8, 2). Until
    // it exists the dash is refused for want of ground, whatever the distance.
    support::AddNavSurface(support::NavGeometry().Floor({0, 0}, {20, 20}).Bake());
    EXPECT_TRUE(creature->CheckUsageDartSkill(dash));
    dash->enabled = false;
    EXPECT_FALSE(creature->CheckUsageDartSkill(dash));
    dash->enabled = true;
    // The reach is 5 m of dash, 1 m of range and 0.5 m of radius, 6.5 m in all. 6 m passes and 7 m
    // does not.
    target->ThisTransform().SetPosition({9, 0, 2});
    EXPECT_FALSE(creature->CheckUsageDartSkill(dash)) << "7 m is beyond reach";
    target->ThisTransform().SetPosition({2, 0, 8});
    EXPECT_TRUE(creature->CheckUsageDartSkill(dash));
    // This spot is 6 m away, just like (8, 2) and (2, 8), so distance cannot be the reason for the
    // refusal; it lies outside the floor.
    target->ThisTransform().SetPosition({2, 0, -4});
    EXPECT_FALSE(creature->CheckUsageDartSkill(dash)) << "the target stands off the mesh";
}

TEST_F(CreatureSkills, ControlConditionsLetThroughOnlySkillsMadeForThem) {
    const auto cut = Give(101);
    const auto bash = Give(103);
    // The two conditions together make the mask 6. One shared bit is enough: skill 103 carries 4
    // and passes, though it does not cover the other bit. Skill 101 carries no bits and is
    // refused.
    creature->SetAbnormalCondition(eSlient, true, false);
    creature->SetAbnormalCondition(eFear, true, false);
    EXPECT_TRUE(creature->IsSkillUsable(*bash, true)) << "mask 6 shares bit 4";
    EXPECT_FALSE(creature->IsSkillUsable(*cut, true));
    EXPECT_THAT(Heard(), testing::ElementsAre("skillUse_cantUse"));
}

TEST_F(CreatureSkills, TagsChooseByPriorityOrAtRandomAmongUsableSkills) {
    Give(101);
    Give(102);
    Give(103);
    Give(104, SkillUsage::eAttack);
    // Among the usable skills with the tag, the smallest priority number wins, so 2 comes before 5
    // and 9.
    EXPECT_EQ(creature->GetUsableSkillByTags({1}, false, false)->ID, 102) << "priorities 5, 2 and 9";
    EXPECT_EQ(creature->GetUsableSkillByTags({3}, false, false), nullptr) << "an attack is no candidate";
    // Once 102 cools down it drops out of the usable ones and the next smallest number, 5, is
    // taken. FindSkillByTags ignores the cool-down and still returns 102.
    creature->OnSkillUse_START(102, engine::Time::Unscaled(), false);
    EXPECT_EQ(creature->GetUsableSkillByTags({1}, false, false)->ID, 101) << "102 cools down";
    EXPECT_EQ(creature->FindSkillByTags({2})->ID, 102) << "without the usability test";

    std::set<int> picked;
    // With 102 cooling down two candidates remain. A hundred draws make it practically certain
    // that both turn up, and the set shows that nothing else does.
    for (int i = 0; i < 100; ++i) {
        picked.insert(creature->GetUsableSkillByTags({1}, true, false)->ID);
    }
    EXPECT_THAT(picked, testing::ElementsAre(101, 103));

    // A cut scene closes both searches, including the one that skips the usability test.
    creature->SetAbnormalCondition(eCutScene, true, false);
    EXPECT_EQ(creature->GetUsableSkillByTags({1}, false, false), nullptr);
    EXPECT_EQ(creature->FindSkillByTags({1}), nullptr);
}

TEST_F(CreatureSkills, AFixedOrderAdvancesOnUseAndStartsOverWhenNothingIsLeft) {
    for (const int id : {101, 102, 103, 104}) {
        Give(id);
    }
    // The order starts at index 2, so the first search covers skills 103 and 104 and not the two
    // before them. Both are disabled below, so it returns nothing and sets the index back to 0;
    // the next search then finds 101.
    creature->SetUseSkillInOrder(std::vector<std::int32_t>{101, 102, 103, 104}, 2);
    creature->FindUsableSkill(103)->enabled = false;
    creature->FindUsableSkill(104)->enabled = false;
    EXPECT_EQ(creature->GetUsableSkillByTags({}, false, true), nullptr) << "positions 2 and 3 only";
    EXPECT_EQ(creature->SkillModuleOf()->UseSkillInOrderIndex, 0);
    EXPECT_EQ(creature->GetUsableSkillByTags({}, false, true)->ID, 101);
    EXPECT_EQ(creature->SkillModuleOf()->UseSkillInOrderIndex, 0) << "finding moves nothing";

    // The index moves on when the used skill could be used again at once. Without a cool-down 101
    // qualifies and the index goes from 0 to 1; 102 then starts its 3 s cool-down and the index
    // stays at 1.
    creature->FindUsableSkill(101)->CDTime = 0;
    creature->OnSkillUse_START(101, engine::Time::Unscaled(), false);
    EXPECT_EQ(creature->SkillModuleOf()->UseSkillInOrderIndex, 1) << "still usable: on to the next";
    creature->OnSkillUse_START(102, engine::Time::Unscaled(), false);
    EXPECT_EQ(creature->SkillModuleOf()->UseSkillInOrderIndex, 1) << "cooling down: it waits";
    // Index 3 is the last of four. The step past it would be 4 and becomes 0.
    creature->SetUseSkillInOrderIndex(3);
    creature->FindUsableSkill(104)->enabled = true;
    creature->FindUsableSkill(104)->CDTime = 0;
    creature->OnSkillUse_START(104, engine::Time::Unscaled(), false);
    EXPECT_EQ(creature->SkillModuleOf()->UseSkillInOrderIndex, 0) << "wraps after the last";
}

TEST_F(CreatureSkills, NoCoolDownKeepsTheLastUseButStampsTheCommonOne) {
    const auto cut = Give(101);
    // A second must pass first so that the current time differs from 0, the value that a skill
    // never used reports. Otherwise the two checks on the stamps could not be told apart.
    support::RunFor(1);
    creature->SetAbnormalCondition(eSkillNoCD, true, false);
    const float now = engine::Time::Unscaled();
    creature->OnSkillUse_START(101, now, true);
    EXPECT_EQ(cut->LastUseTime(), 0) << "never used";
    EXPECT_EQ(creature->SkillModuleOf()->mLastSkillUseTime, now);
    EXPECT_TRUE(creature->IsSkillUsable(*cut, false));
}

TEST_F(CreatureSkills, RunningTheChosenSkillStampsItOnlyWhenTheCastIsAccepted) {
    const auto cut = Give(101);
    creature->SetUsableSkill(cut);
    // On acceptance three things happen: the skill is cast, its last use is stamped with the
    // current time, and the choice is cleared.
    EXPECT_TRUE(creature->RunUsableSkill(1, 2));
    EXPECT_THAT(creature->casts, testing::ElementsAre(101));
    EXPECT_EQ(cut->LastUseTime(), engine::Time::Unscaled());
    EXPECT_EQ(creature->UsableSkill(), nullptr);

    const auto stab = Give(102);
    creature->accept = false;
    creature->SetUsableSkill(stab);
    // A refused cast clears the choice too but leaves the stamp at 0, so the skill does not cool
    // down for a cast that never happened. The third call finds no choice and asks for no cast.
    EXPECT_FALSE(creature->RunUsableSkill(1, 2));
    EXPECT_EQ(stab->LastUseTime(), 0);
    EXPECT_EQ(creature->UsableSkill(), nullptr);
    EXPECT_FALSE(creature->RunUsableSkill(1, 2)) << "nothing chosen";
    EXPECT_THAT(creature->casts, testing::ElementsAre(101, 102));
}

TEST_F(CreatureSkills, TheCoolDownCallsTakeANegativeTimeForNow) {
    Give(101);
    support::RunFor(2);
    // A time of -1 is replaced by the current unscaled time, which then becomes the common last
    // use.
    SkillInterface::UpdateCreatureCD(creature.Get(), 101, -1, true);
    EXPECT_EQ(creature->SkillModuleOf()->mLastSkillUseTime, engine::Time::Unscaled());
    // With the flag off, the 0.5 must not reach the common stamp. Had it been written, the value
    // would now be 0.5 instead of the time after two seconds.
    SkillInterface::UpdateCreatureCD(creature.Get(), 101, 0.5f, false);
    EXPECT_EQ(creature->SkillModuleOf()->mLastSkillUseTime, engine::Time::Unscaled()) << "without the flag";
}

}  // namespace
}  // namespace GameLogic
