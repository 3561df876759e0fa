/*
 * Exercises the skill model, its usage records and its cooldowns against small skill and action
 * tables. SkillModel is a single instance whose tables read their files on first use, so the
 * fixture writes the files before a test asks for a skill. Lookups go from a skill row to its main
 * action, from which CreateSkillUsage fills in the ranges. The combo and cooldown tests move time
 * on with RunFor.
 */
#include "config/models/skill_model.h"

#include "config/models/player_avatar_model.h"
#include "config/models/skill_usage.h"
#include "config/table_fixture.h"
#include "engine/base/time.h"
#include "support/engine/frames.h"

namespace ConfigData {
namespace {

using GameLogic::SkillControl;
using GameLogic::SkillUsage;
using support::WriteTable;
using testing::ElementsAre;
using testing::FloatEq;

class SkillModelTest : public TableFixture {
protected:
    SkillModelTest() {
        // The actions differ in their RangeParam: action 2 has the two numbers its type needs,
        // action 3 has one too few and action 4 has none. Skill 14 has no action.
        WriteTable("skillaction", R"([{"id": 1, "distance": 450, "rangeType": 3, "rangeCenter": 2,
                                       "RangeParam": [500, 90]},
                                      {"id": 2, "rangeType": 2, "RangeParam": [200, 400]},
                                      {"id": 3, "rangeType": 2, "RangeParam": [200]},
                                      {"id": 4, "rangeType": 4, "RangeParam": []}])");
        WriteTable("skillconfig", R"([
            {"id": 10, "name": "Cut", "icon": 31, "maxLv": 3, "mActionId": 1, "AITags": [1, 22],
             "cooldownTime": [1000, 2000, 3000],
             "trainConds": [[[7, 3], [5, 100], [5, 200]], [[7, 9]]]},
            {"id": 11, "mActionId": 2}, {"id": 12, "mActionId": 3}, {"id": 13, "mActionId": 4},
            {"id": 14, "AITags": [10]}])");
    }

    SkillModel& model = SkillModel::Instance();
};

TEST_F(SkillModelTest, DescriptionsGoByLevelUpToTheHighest) {
    // A copy of the row is edited and then put in the place of id 10, so that the model's own
    // lookups find the new texts.
    skillconfig row = *model.GetSkill(10);
    row.desc = {"one", "two", "three"};
    model.skillConfig.Replace(row);
    EXPECT_EQ(model.GetSkillDes(10, 1), "one");
    EXPECT_EQ(model.GetSkillDes(10, 3), "three") << "the highest level has a description of its own";
    // Levels start at 1, and 0 is taken as 1. Level 4 is above the maxLv of 3 and gets a fixed
    // text saying that the skill is at its highest level.
    EXPECT_EQ(model.GetSkillDes(10, 0), "one");
    EXPECT_EQ(model.GetSkillDes(10, 4), "已经满级");
    EXPECT_EQ(model.GetSkillDes(99, 1), "");
    EXPECT_EQ(model.GetSkillMaxLevel(99), 0);
}

TEST_F(SkillModelTest, NamesIconsAndTrainingCostsComeFromTheRow) {
    EXPECT_EQ(model.GetSkillName(10), "Cut");
    EXPECT_EQ(model.GetSkillIconName(10), "icon_skill_31");
    EXPECT_EQ(SkillModel::GetSkillEffectIconName(10), "skillEffect_10");
    // In a condition, 5 marks a cost and 7 a required level. Level 1 holds two costs, 100 and 200;
    // level 2 only requires level 9, so its cost is 0.
    EXPECT_EQ(model.GetSkillTrainCost(10, 1), 100) << "the first cost of the level";
    EXPECT_EQ(model.GetSkillTrainLv(10, 1), 3);
    EXPECT_EQ(model.GetSkillTrainCost(10, 2), 0);
    EXPECT_EQ(model.GetSkillTrainLv(10, 2), 9);
    EXPECT_EQ(model.GetSkillTrainLv(10, 3), 0);
    EXPECT_EQ(model.GetSkillTrainLv(10, 0), 0);
    EXPECT_THROW(model.GetSkillName(99), engine::NullError);
}

TEST_F(SkillModelTest, AMissingRowIsLoggedOnlyWhenAskedTo) {
    EXPECT_EQ(model.GetSkill(99, false), nullptr);
    EXPECT_TRUE(m_log.Warnings().empty());
    EXPECT_EQ(model.GetSkillAction(98, true), nullptr);
    EXPECT_EQ(model.GetSkillMainAction(99), nullptr);
    EXPECT_EQ(model.GetSkillMainAction(10), model.GetSkillAction(1));
    EXPECT_EQ(SkillControl::GetSkillCD(99, 0), 0);
    // The first lookup of 99 passed false and left no warning; the two later ones leave a single
    // warning between them.
    EXPECT_THAT(m_log.Warnings(), ElementsAre("no row 98 in skillaction", "no row 99 in skillconfig"));
}

TEST_F(SkillModelTest, UsagesTakeTheirRangesFromTheMainAction) {
    const engine::Shared<SkillUsage> fan = SkillControl::CreateSkillUsage(*model.GetSkill(10));
    EXPECT_EQ(fan->ID, 10);
    EXPECT_FLOAT_EQ(fan->CastRange, 4.5f);
    EXPECT_FLOAT_EQ(fan->AffectRange, 5);
    // Taken from rangeCenter, not from rangeType, which is 3.
    EXPECT_EQ(fan->AffectRangeType, 2);
    EXPECT_EQ(&fan->AITags(), &model.GetSkill(10)->AITags) << "the row's own list";
    fan->SetAITags({10, 11});
    EXPECT_THAT(fan->AITags(), ElementsAre(10, 11));

    EXPECT_FLOAT_EQ(SkillControl::CreateSkillUsage(*model.GetSkill(11))->AffectRange, 4)
        << "rectangle: width";

    // A record that is filled again keeps what the new row has no value for.
    const engine::Shared<SkillUsage> reused = SkillControl::CreateSkillUsage(*model.GetSkill(10));
    reused->SetLastUseTime(5);
    // Action 3 has one RangeParam where its type needs two, so the range of 5 stays from skill 10
    // and an error is logged. The last use time and the tags are replaced all the same.
    EXPECT_EQ(SkillControl::CreateSkillUsage(*model.GetSkill(12), reused), reused);
    EXPECT_FLOAT_EQ(reused->AffectRange, 5);
    EXPECT_EQ(reused->LastUseTime(), 0);
    EXPECT_THAT(reused->AITags(), testing::IsEmpty());
    EXPECT_THAT(m_log.Errors(), ElementsAre("CreateSkillUsage 12 3 failed wrong range"));
    EXPECT_FLOAT_EQ(SkillControl::CreateSkillUsage(*model.GetSkill(13), reused)->AffectRange, 5);

    const engine::Shared<SkillUsage> passive = SkillControl::CreateSkillUsage(*model.GetSkill(14));
    EXPECT_EQ(passive->CastRange, 0) << "no main action, no ranges";
    EXPECT_THAT(passive->AITags(), ElementsAre(10));
}

TEST_F(SkillModelTest, CoolDownsGoByLevelIndexWithTheLatencyAllowance) {
    const skillconfig& skill = *model.GetSkill(10);
    EXPECT_THAT(SkillControl::GetSkillCD(skill, 2), FloatEq(3.1f));
    EXPECT_THAT(SkillControl::GetSkillCD(10, 0), FloatEq(1.1f));
    // An index outside the list gives 0 here, whereas the row's GetCDTimeWithLatency goes back to
    // the first entry when it is past the end.
    EXPECT_EQ(SkillControl::GetSkillCD(skill, 3), 0);
    EXPECT_EQ(SkillControl::GetSkillCD(skill, -1), 0);

    SkillUsage usage;
    usage.CDTime = 2;
    EXPECT_TRUE(usage.IsUsable()) << "never used";
    EXPECT_FALSE(usage.IsInCoolDown(engine::Time::Unscaled()));
    usage.SetLastUseTime(10);
    // Used at 10 with a cooldown of 2, the skill is free again at exactly 12.
    EXPECT_TRUE(usage.IsInCoolDown(11.99f));
    EXPECT_FALSE(usage.IsInCoolDown(12));
    usage.SetLastUseTime(engine::Time::Unscaled());
    EXPECT_FALSE(usage.IsUsable());
    support::RunFor(2.05);
    EXPECT_TRUE(usage.IsUsable());
    usage.enabled = false;
    EXPECT_FALSE(usage.IsUsable());
}

TEST_F(SkillModelTest, TheComboRunsOutAfterItsIntervalFromTheCommonSettings) {
    WriteTable("commonconfig", R"([{"id": 0, "combo_time": 2000}])");
    model.Initialize();
    EXPECT_FLOAT_EQ(model.ComboInterval, 2);
    EXPECT_EQ(model.GetComboxCount(), 1);
    EXPECT_EQ(model.GetComboxCount(), 2);
    // Less than the interval of 2 seconds, so the count goes on to 3; the 2.1 seconds after that
    // are more, and the count is back at 0.
    support::RunFor(1.5);
    EXPECT_FALSE(model.IsComboxTimeExpired());
    EXPECT_EQ(model.GetComboxCount(), 3);
    support::RunFor(2.1);
    EXPECT_TRUE(model.IsComboxTimeExpired());
    EXPECT_EQ(model.ComboCount, 0);

    WriteTable("commonconfig", R"([{"id": 0, "combo_time": 9000}])");
    model.Initialize();
    EXPECT_FLOAT_EQ(model.ComboInterval, 2) << "once";
}

TEST_F(SkillModelTest, VocationalSkillsAreTheFirstFiveOfTheMainPlayersJob) {
    WriteTable("skillconfig", R"([{"id": 1, "skillClass": 1, "vocation": 2}, {"id": 2, "skillClass": 1},
        {"id": 3, "skillClass": 0, "vocation": 2}, {"id": 4, "skillClass": 1, "vocation": 2},
        {"id": 5, "skillClass": 1, "vocation": 2}, {"id": 6, "skillClass": 1, "vocation": 2},
        {"id": 7, "skillClass": 1, "vocation": 2}, {"id": 8, "skillClass": 1, "vocation": 2}])",
               "vocations");
    RawDataIntDictionary<skillconfig> vocations("vocations");
    EXPECT_THAT(model.GetVocationSkillIdList(), testing::IsEmpty()) << "no main player";

    struct Record : IAvatarRecord {
        std::int64_t AvatarHandle() const override { return 1; }
        void SetLocation(int, int) override {}
        int Job() const override { return 2; }
    };
    PlayerAvatarModel::Instance().SetAttribute(engine::MakeShared<Record>());
    // Clearing also keeps the table from reading its own file later, so the model holds just the
    // eight rows put in below.
    model.skillConfig.Clear();
    for (const auto& [id, row] : vocations.GetData()) {
        model.skillConfig.Replace(*row);
    }
    // Job 2 matches vocation 2. Skill 2 has no vocation and skill 3 is of class 0, which leaves 1,
    // 4, 5, 6, 7 and 8; the sixth is cut off.
    EXPECT_THAT(model.GetVocationSkillIdList(), ElementsAre(1, 4, 5, 6, 7));
    EXPECT_EQ(model.GetPlayerSkillStructFromSkillSlot(0), nullptr);
    model.UsableSkillSlot.push_back(engine::MakeShared<SkillUsage>());
    EXPECT_EQ(model.GetPlayerSkillStructFromSkillSlot(0), model.UsableSkillSlot[0]);
    EXPECT_EQ(model.GetPlayerSkillStructFromSkillSlot(-1), nullptr);
}

}  // namespace
}  // namespace ConfigData
