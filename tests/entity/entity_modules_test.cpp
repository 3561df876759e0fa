/*
 * Exercises state that a creature's modules keep between calls: the attack combo, cool-downs and
 * tag counts, queued buffs, and the locks and shader behind visibility. The visibility tests and
 * the buff queue test need a creature on a node; the others do without. Tests that depend on time
 * step it with RunFor, and skill rows are written before a module first looks them up.
 */
#include <gmock/gmock.h>

#include "config/models/skill_model.h"
#include "config/models/skill_usage.h"
#include "config/rows/combat/buff_rows.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "entity/creature/shadow_node.h"
#include "entity/modules/combat_modules.h"
#include "entity/modules/look_modules.h"
#include "script/facades/option_interface.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace EntityModule {
namespace {

// GoogleTest builds a new fixture for each test, so the table starts empty every time. Ids such as
// 11 then have no cool-down, and the first combo test measures the break alone.
class EntityModules : public support::GameFixture {
protected:
    // A test that needs skills writes its own table before the first look-up.
    EntityModules() { support::WriteTable("skillconfig", "[]"); }
};

/// A creature with a blob shadow put on by hand.
class ShadowedCreature : public GameLogic::Creature {
public:
    // Sets the inherited node directly, so the test can watch what a module does to it.
    void UseShadow(engine::Handle<GameLogic::ShadowNode> shadow) { mShadowNode = shadow; }
};

REGISTER_CLASS(ShadowedCreature, GameLogic::Creature);

// MarkUseNormalAttack is what advances the index, so each id is read before its mark.
TEST_F(EntityModules, AComboWrapsAndBreaksAfterAPause) {
    GameLogic::OptionInterface::PlayerSkill_BreakToFirstNormalAttack = 1;
    AttackModule attacks;
    EXPECT_EQ(attacks.GetNormalAttackID(), -1);
    attacks.mNormalAttackIDList = {11, 12, 13};
    std::vector<int> order;
    for (int i = 0; i < 4; ++i) {
        order.push_back(attacks.GetNormalAttackID());
        attacks.MarkUseNormalAttack();
        // Steps of 0.2 s stay below the 1 s break, so the return to 11 comes from the end of the
        // list, not from a pause.
        support::RunFor(0.2);
    }
    EXPECT_THAT(order, testing::ElementsAre(11, 12, 13, 11));
    EXPECT_EQ(attacks.GetNormalAttackID(), 12);

    // About 1.7 s have now passed since the last mark: 0.2 from the loop and 1.5 here.
    support::RunFor(1.5);
    EXPECT_EQ(attacks.GetNormalAttackID(), 11) << "a pause longer than the break starts over";
}

TEST_F(EntityModules, OnlyNormalAttacksMoveOrResetTheCombo) {
    AttackModule attacks;
    attacks.mNormalAttackIDList = {11, 12};
    attacks.CheckAndMarkUseNormalAttack(99);
    EXPECT_EQ(attacks.GetNextAttackIndex(), 0);
    EXPECT_EQ(attacks.mAttackStartTime, 0);
    attacks.CheckAndMarkUseNormalAttack(11);
    EXPECT_EQ(attacks.GetNextAttackIndex(), 1);
    attacks.CheckAndResetNormalAttackQueue(99);
    EXPECT_EQ(attacks.GetNextAttackIndex(), 1);
    // Being in the list is enough for a reset, even though the attack marked last was 11.
    attacks.CheckAndResetNormalAttackQueue(12);
    EXPECT_EQ(attacks.GetNextAttackIndex(), 0);
    EXPECT_EQ(attacks.mAttackStartTime, 0);

    attacks.MarkUseNormalAttack();
    // The index is 1 here, past the end of the one-entry list, so the look-up must fall back to
    // the first entry.
    attacks.mNormalAttackIDList = {21};
    EXPECT_EQ(attacks.GetNormalAttackID(), 21) << "a shorter list from the server starts over";
    attacks.Reset();
    EXPECT_TRUE(attacks.mNormalAttackIDList.empty());
}

TEST_F(EntityModules, TheCommonCoolDownCountsItsOffsetAndSurvivesAMerge) {
    SkillModule older;
    older.SetLastUseTime(engine::Time::Real());
    SkillModule skills;
    // The use was stamped on the other module, so the check below holds only if Merge carries the
    // time over.
    skills.Merge(older);
    EXPECT_TRUE(skills.IsInCommonCD(1));
    support::RunFor(1.2);
    EXPECT_FALSE(skills.IsInCommonCD(1));
    // 1.2 s is beyond the 1 s asked for, yet within 1 + 1 = 2 s once the offset counts.
    skills.SetCommonCDOffset(1);
    EXPECT_TRUE(skills.IsInCommonCD(1));

    skills.SetAverageSkillRange(4);
    skills.Initialize();
    EXPECT_EQ(skills.AverageSkillRange(), 1);
    skills.UseSkillInOrder = std::vector<std::int32_t>{1, 2};
    skills.AwakeEnterSkillId = 5;
    skills.Reset();
    EXPECT_FALSE(skills.UseSkillInOrder);
    EXPECT_EQ(skills.AwakeEnterSkillId, 0);
    // With the old use time and offset both kept, this would still be true.
    EXPECT_FALSE(skills.IsInCommonCD(1));
}

TEST_F(EntityModules, AComboBreaksOnlyAfterTheNextAttacksCoolDownAndTheBreak) {
    support::WriteTable("skillconfig", R"([{"id": 11, "cooldownTime": [900]}, {"id": 12}])");
    GameLogic::OptionInterface::PlayerSkill_BreakToFirstNormalAttack = 1;
    AttackModule attacks;
    // 12 is marked first, so 11 comes next and it is the cool-down of 11 that delays the break.
    attacks.mNormalAttackIDList = {12, 11};
    attacks.MarkUseNormalAttack();
    // 1.5 s already exceeds the break alone; the combo stands because the cool-down is added to
    // it. The later 0.6 s makes 2.1 s, past both together.
    support::RunFor(1.5);
    EXPECT_EQ(attacks.GetNormalAttackID(), 11) << "within the 1 s cool-down of 11 and the 1 s break";
    support::RunFor(0.6);
    EXPECT_EQ(attacks.GetNormalAttackID(), 12);
}

TEST_F(EntityModules, TheSkillSummaryCountsTheTagsOfSkillsThatAreNoAttacks) {
    support::WriteTable("skillconfig",
                        R"([{"id": 1, "AITags": [10, 14, 11, 22, 1]}, {"id": 2, "AITags": [12, 10]},
                                           {"id": 3, "AITags": [10]}])");
    using GameLogic::SkillControl;
    const ConfigData::SkillModel& model = ConfigData::SkillModel::Instance();
    SkillModule skills;
    for (int id : {1, 2, 3}) {
        const ConfigData::skillconfig* skill = model.GetSkill(id);
        ASSERT_NE(skill, nullptr) << id;
        skills.SkillUseInfo.FindOrAdd(id) = SkillControl::CreateSkillUsage(*skill);
    }
    // Has to come before Initialize, which does the counting. Tag 10 stands in all three rows, but
    // with skill 3 turned into an attack no count reaches 3.
    skills.SkillUseInfo.At(3)->slotType = GameLogic::SkillUsage::eAttack;
    skills.Initialize();
    EXPECT_EQ(skills.HasHealSkill, 2);
    EXPECT_EQ(skills.HasPurgeSkill, 1);
    EXPECT_EQ(skills.HasLifeSavingSkill, 2);
    EXPECT_EQ(skills.HasDartSkill, 1);

    skills.SkillUseInfo.At(1)->CastRange = 6;
    skills.SetUsableSkill(skills.SkillUseInfo.At(1));
    EXPECT_EQ(skills.UsableSkillRange(), 6);
    skills.SetUsableSkill(nullptr);
    EXPECT_EQ(skills.UsableSkillRange(), 0);

    // A rebuilt list keeps the cool-downs that the new usages do not know of.
    SkillModule rebuilt;
    rebuilt.SkillUseInfo.FindOrAdd(1) = SkillControl::CreateSkillUsage(*model.GetSkill(1));
    rebuilt.SkillUseInfo.FindOrAdd(2) = SkillControl::CreateSkillUsage(*model.GetSkill(2));
    rebuilt.SkillUseInfo.At(2)->SetLastUseTime(9);
    skills.SkillUseInfo.At(1)->SetLastUseTime(4);
    skills.SkillUseInfo.At(2)->SetLastUseTime(5);
    // Skill 1 has no use time in the rebuilt list and takes over 4; skill 2 already has 9, which
    // the older 5 must not replace.
    rebuilt.Merge(skills);
    EXPECT_EQ(rebuilt.SkillUseInfo.At(1)->LastUseTime(), 4);
    EXPECT_EQ(rebuilt.SkillUseInfo.At(2)->LastUseTime(), 9);
}

TEST_F(EntityModules, TheDefaultAttackHabitIsSetAtStartUp) {
    // The habit is read through a static call, so the empty check has to precede the start-up call
    // that fills it.
    EXPECT_FALSE(AIModule::DefaultSkillUseUseHabit());
    GameLogic::SceneObject::InitDefaultSkillUseUseHabit();
    EXPECT_THAT(*AIModule::DefaultSkillUseUseHabit(), testing::ElementsAre(13, 2, 1));
}

TEST_F(EntityModules, QueuedBuffsKeepTheirOrderAndLeaveOnRestore) {
    const ConfigData::buffconfig row;
    QueueLoadModule queue;
    queue.AddQueueBuffer(1, row, false);
    queue.AddQueueBuffer(2, row, true);
    queue.AddQueueBuffer(1, row, true);
    // The handles are 1, 2, 1. Removing the first match leaves 2 and then the second 1, in that
    // order.
    queue.RemoveQueueBuffer(1);
    ASSERT_EQ(queue.mQueueBuffer.size(), 2u);
    EXPECT_EQ(queue.mQueueBuffer[0].buff_handle, 2);
    EXPECT_TRUE(queue.mQueueBuffer[1].replace) << "only the first with the handle left";

    const auto creature = engine::Node::Create("c")->AddComponent<GameLogic::Creature>();
    queue.Restore(*creature);
    EXPECT_TRUE(queue.mQueueBuffer.empty());
    queue.AddQueueBuffer(3, row, false);
    queue.OnRecycle();
    EXPECT_TRUE(queue.mQueueBuffer.empty());
}

/// The shadow switch shows the lock rules: the other three share them.
TEST_F(EntityModules, ASwitchHoldsWhileLockedAndALockingSetAppliesAnyway) {
    const auto creature = engine::Node::Create("c")->AddComponent<ShadowedCreature>();
    const auto shadow = engine::Node::Create("blob")->AddComponent<GameLogic::ShadowNode>();
    creature->UseShadow(shadow);
    VisiblityModule visibility(*creature);
    // The second argument is the lock: passing it applies the value and stores the lock, while a
    // set without it is ignored as long as the lock holds.
    visibility.SetShadowEnable(false, true);
    EXPECT_FALSE(visibility.GetShadowEnable());
    EXPECT_FALSE(shadow->GetNode().ActiveSelf());
    visibility.SetShadowEnable(true);
    EXPECT_FALSE(visibility.GetShadowEnable()) << "locked";
    EXPECT_FALSE(shadow->GetNode().ActiveSelf());
    visibility.SetShadowEnable(true, false);
    EXPECT_TRUE(visibility.GetShadowEnable()) << "the locking set unlocks and applies";
    EXPECT_TRUE(shadow->GetNode().ActiveSelf());
    // The shadow is already on, so only the lock changes; the plain false that follows shows that
    // it was stored.
    visibility.SetShadowEnable(true, true);
    visibility.SetShadowEnable(false);
    EXPECT_TRUE(visibility.GetShadowEnable()) << "the same value only stored the lock";
    EXPECT_TRUE(shadow->GetNode().ActiveSelf());

    visibility.SetVisible(true, true);
    visibility.SetVisible(false);
    EXPECT_TRUE(visibility.GetVisible());
}

TEST_F(EntityModules, TheRuntimeShaderDecidesWhetherFadesMayChangeTheAlpha) {
    support::WriteTable("shaderconfig", R"([{"id": "stone", "name": "Custom/Stone"}])");
    const auto creature = engine::Node::Create("c")->AddComponent<GameLogic::Creature>();
    VisiblityModule visibility(*creature);
    support::LogCapture log;
    visibility.ReplaceShader(std::string("glass"));
    EXPECT_EQ(log.Count("unable to find shader config glass"), 1);
    EXPECT_FALSE(visibility.RuntimeShader());

    // This row exists, so it becomes the runtime shader and turns SupportAlphaModifier off, even
    // though the shader it names cannot be found.
    visibility.ReplaceShader(std::string("stone"));
    EXPECT_EQ(log.Count("unable to find shader Custom/Stone"), 1) << "no such shader is registered";
    ASSERT_TRUE(visibility.RuntimeShader());
    EXPECT_FALSE(visibility.SupportAlphaModifier);

    // Null takes the runtime shader away, which lets fades change the alpha again.
    visibility.InitRuntimeShader(nullptr);
    EXPECT_TRUE(visibility.SupportAlphaModifier);
    const std::size_t logged = log.All().size();
    visibility.ReplaceShader();
    EXPECT_EQ(log.All().size(), logged) << "nothing to apply";
}

}  // namespace
}  // namespace EntityModule
