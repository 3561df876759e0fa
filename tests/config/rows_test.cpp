/*
 * Checks what the config rows make of their columns as they load: defaults, unit conversion, links
 * to other tables and the lookups built on them. A test writes a table as JSON, which is packed to
 * a file, and the first Get or ReadAll turns it into rows. Skill rows look up their main action
 * while loading, so the Skills fixture writes the action table first. Problems that do not stop a
 * load show up in the captured log.
 */
#include "config/models/skill_tables.h"
#include "config/rows/camera_rows.h"
#include "config/rows/creature_rows.h"
#include "config/rows/hud_rows.h"
#include "config/rows/looks/attachment.h"
#include "config/rows/looks/mount_rows.h"
#include "config/rows/looks/shader_rows.h"
#include "config/rows/pet_rows.h"
#include "config/table_fixture.h"
#include "engine/render/shading/property_block.h"

namespace ConfigData {
namespace {

using support::WriteTable;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::FloatEq;
using Rows = TableFixture;

TEST_F(Rows, MonsterTypesAndCamerasReadTheirJson) {
    const auto types =
        Table<monstertype>("monstertype", R"([{"id": 1, "jsonData": {"camp": 3}}, {"id": 2}])");
    EXPECT_EQ(types.Get(1)->camp, 3);
    EXPECT_EQ(types.Get(1)->priority_switch, 0);
    EXPECT_EQ(types.Get(2)->camp, 0);

    // Camera 1 has no jsonData, so its userData stays empty. In camera 2 whatever is left out
    // takes a default: the first position lacks y and becomes (1, 0, 3).
    const auto cameras = Table<camera_config>("camera_config", R"([{"id": 1}, {"id": 2, "jsonData":
        {"effectList": [{"id": 4, "positon": {"x": 1, "z": 3}}, {"rotation": {"y": 90}}]}}])");
    EXPECT_FALSE(cameras.Get(1)->userData);
    const camera_user_data& data = cameras.Get(2)->userData.value();
    EXPECT_EQ(data.screenEffectID, -1);
    EXPECT_THAT(data.effectList, ElementsAre(FieldsAre(4, engine::Vector3(1, 0, 3), engine::Vector3(0)),
                                             FieldsAre(0, engine::Vector3(0), engine::Vector3(0, 90, 0))));
}

TEST_F(Rows, ARowThatCannotBeCompletedFailsTheLoadAndIsNamed) {
    const auto expect_failure = []<class Row>(const Row&, const std::string& table,
                                              const std::string& columns) {
        // The unnamed first parameter only tells the lambda which Row to use. The row is refused
        // whole: ReadAll raises with the table and id, and a later Get finds nothing.
        const auto rows = Table<Row>(table, R"([{"id": 5, )" + columns + "}]");
        EXPECT_THAT([&] { rows.ReadAll(); }, RaisesWith(table + " 5"));
        EXPECT_EQ(rows.Get(5), nullptr);
    };
    expect_failure(monstertype(), "monstertype", R"("jsonData": "[1]")");
    expect_failure(camera_config(), "camera_config", R"("jsonData": "{")");
    expect_failure(pet_common_config(), "pet_common_config", R"("follow_skill_radius": [1])");
    expect_failure(skillaction(), "skillaction", R"("effpos": [1, 2])");
    expect_failure(entity_hud_option(), "entity_hud_option", R"("entity_conf": [{"id": 1}, {"id": 1}])");

    const auto shaders =
        Table<shaderconfig>("shaderconfig", R"([{"id": "a", "colors": [{"value": [1, 2]}]}])");
    EXPECT_THAT([&] { shaders.ReadAll(); }, RaisesWith("shaderconfig a"));
}

TEST_F(Rows, UnitsAreConverted) {
    const auto pets = Table<pet_common_config>("pet_common_config", R"([{"id": 0,
        "follow_skill_radius": [300, 800], "retarget_player_radius": 500, "shared_target_aware": 150}])");
    // The radii are divided by 100 and then squared, 300 to 3 to 9 and 500 to 5 to 25;
    // SharedTargetAware is only divided, 150 to 1.5.
    EXPECT_FLOAT_EQ(pets.Get(0)->MinTeleportRange, 9);
    EXPECT_FLOAT_EQ(pets.Get(0)->MaxTeleportRange, 64);
    EXPECT_FLOAT_EQ(pets.Get(0)->RetargetPlayerRadius, 25);
    EXPECT_FLOAT_EQ(pets.Get(0)->SharedTargetAware, 1.5f);

    const auto starts =
        Table<initconfig>("initconfig", R"([{"id": 1, "moveSpeed": 350, "defaultAttackSpeed": 1200}])");
    EXPECT_FLOAT_EQ(starts.Get(1)->fMoveSpeed, 3.5f);
    EXPECT_FLOAT_EQ(starts.Get(1)->fDefaultAttackSpeed, 1.2f);
}

TEST_F(Rows, ALaterRiderAnimationReplacesAnEarlierOne) {
    const auto mounts = Table<mountappearanceconf>(
        "mountappearanceconf", R"([{"id": 1, "roleAnimationID": [[1, 10], [2], [1, 11]]}])");
    // The entry [2] names no animation, so it is logged and skipped while the row still loads.
    EXPECT_THAT(mounts.Get(1)->actionMap, ElementsAre(testing::Pair(1, 11)));
    EXPECT_THAT(m_log.Errors(), ElementsAre("mountconfig mount roleAnimationID Error"));
}

TEST_F(Rows, ShaderSettingsTurnIntoColoursAndPropertyIds) {
    const auto shaders = Table<shaderconfig>("shaderconfig", R"([{"id": "ice",
        "colors": [{"name": "_Rim", "value": [255, 0, 0]}, {"name": "_Tint", "value": [0, 255, 0, 51]}],
        "floats": [{"name": "_Width", "value": 0.5}]}])");
    EXPECT_EQ(shaders.Get("Ice"), nullptr);
    const shaderconfig& ice = *shaders.Get("ice");
    // Channels are divided by 255, so 51 gives 0.2, and a colour of three numbers gets alpha 1.
    EXPECT_EQ(ice.colors.at(0).color, (engine::Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(ice.colors.at(1).color.a, 0.2f);
    EXPECT_EQ(engine::PropertyId(ice.colors.at(1).hash).Name(), "_Tint");
    EXPECT_EQ(engine::PropertyId(ice.floats.at(0).hash).Name(), "_Width");
    EXPECT_EQ(ice.floats.at(0).value, 0.5f);
}

TEST_F(Rows, HudFlagsGoByOverrideThenEntityThenMonsterType) {
    const auto options = Table<entity_hud_option>("entity_hud_option", R"([{"id": 1, "name_flag": 1,
        "monster_type_conf": [{"id": 0, "name_flag": 2}, {"id": 0, "name_flag": 9}],
        "entity_conf": [{"id": 70, "name_flag": 3, "hp_flag": 4}]}])");
    entity_hud_option& row = *options.Get(1);
    EXPECT_EQ(row.FlagsFor(70, 0), (HudFlags{3, 4}));
    // Type 0 is listed twice and the first entry counts, so the name flag is 2 and not 9.
    EXPECT_EQ(row.FlagsFor(71, 0), (HudFlags{2, 0}));
    EXPECT_EQ(row.FlagsFor(71, 5), (HudFlags{1, 0}));
    // Leaving the type out is not the same as passing 0: the entry for type 0 is not used.
    EXPECT_EQ(row.FlagsFor(71), (HudFlags{1, 0}));
    row.overriding = true;
    EXPECT_EQ(row.FlagsFor(70, 0), (HudFlags{1, 0}));
}

TEST_F(Rows, BodiesAndPartsReadThroughOneInterface) {
    const auto bodies = Table<charModelInfo>("charactermodelconfig", R"([{"id": 1, "Scale": [1, 2, 3],
        "Effects": [{"sval": "head", "ival": 8}]}])");
    const IAttachment& body = *bodies.Get(1);
    EXPECT_EQ(body.GetHPName(), std::nullopt);
    EXPECT_EQ(body.GetScale().size(), 3U);
    EXPECT_THAT(body.GetEffects().front(), FieldsAre("head", 8));

    WriteTable("attachmentConfig", R"([{"id": 2, "HPName": "hand"}])", "config/rawdata/swords");
    // The dictionary is gone after this statement; the row can still be used because the registry
    // keeps the first table of a url.
    const IAttachment& part = *RawDataIntDictionary<attachmentInfo>("config/rawdata/swords").Get(2);
    EXPECT_EQ(part.GetHPName(), "hand");
    EXPECT_TRUE(part.GetScale().empty());
}

TEST_F(Rows, ABuffHasAStateEffectWhenItChangesTheLook) {
    const auto buffs = Table<buffconfig>("buffconfig", R"([{"id": 1, "transform": [1, 2, 3], "headeff": -1},
        {"id": 2, "transform": [1, 2, 3, 4]}, {"id": 3, "runeeff": 1}, {"id": 4, "runanim": [1], "behavior": -1}])");
    for (const auto& [id, buff] : buffs.GetData()) {
        // Buff 1 fails on both counts: three transform numbers are too few, and a headeff of -1 is
        // no effect. Four numbers, a runeeff of 1 or an animation are each enough.
        EXPECT_EQ(buff->hasStateEffect, id != 1) << id;
    }
    EXPECT_THAT(m_log.Errors(), ElementsAre("Buff配置错误，播放动画和行为树时互斥的4"));
}

TEST_F(Rows, ScriptsHearOfABuffByEffectIdOrGroup) {
    WriteTable("buffconfig", R"([{"id": 1, "groupId": 30}, {"id": 2, "groupId": 31}])");
    const auto options = Table<entityscriptoptions>("entityscriptoptions", R"([{"id": 1}, {"id": 2,
        "buff_lua_should_care": [10], "buff_effect_lua_should_care": [20], "buff_groupId_lua_should_care": [30, 0]}])");
    const entityscriptoptions& row = *options.Get(2);
    EXPECT_TRUE(row.CheckLuaKit(1, {}));
    EXPECT_TRUE(row.CheckLuaKit(10, {}));
    EXPECT_TRUE(row.CheckLuaKit(99, std::array{5, 20}));
    EXPECT_FALSE(row.CheckLuaKit(2, std::array{5}));
    // Buff 99 has no row and so no group; it must not match the 0 in the group list.
    EXPECT_FALSE(row.CheckLuaKit(99, {}));
    EXPECT_FALSE(options.Get(1)->CheckLuaKit(1, std::array{20}));
}

class Skills : public TableFixture {
protected:
    Skills() {
        // For actions 5 and 26 the id equals the resultType, so the mActionId of a test also tells
        // the kind of skill: 5 has a follow-up, 26 is channelled.
        WriteTable("skillaction", R"([{"id": 1, "distance": 450, "resultType": 3, "effpos": [100, 0, -50]},
                                      {"id": 5, "resultType": 5}, {"id": 26, "resultType": 26}])");
    }

    /// Each call makes a table of its own, which the registry keeps alive for the rest of the process: the
    /// urls are counted across tests.
    const skillconfig& Skill(const std::string& columns) {
        const std::string url = "skills" + std::to_string(s_table_count++);
        WriteTable("skillconfig", R"([{"id": 7, )" + columns + "}]", url);
        return engine::Require(RawDataIntDictionary<skillconfig>(url).Get(7));
    }

    static inline int s_table_count = 0;
};

TEST_F(Skills, LinkToTheirMainActionWhileLoading) {
    const skillconfig& skill = Skill(R"("mActionId": 1, "AITags": [10, 22])");
    EXPECT_EQ(skill.mainAction, SkillTables::Instance().skillAction.Data().At(1));
    EXPECT_EQ(skill.skillResultType, eSkillResultType::attack);
    EXPECT_EQ(skill.mainAction->startPos, engine::Vector3(1, 0, -0.5f));
    EXPECT_TRUE(skill.IsSkillInRange(4.49f));
    EXPECT_FALSE(skill.IsSkillInRange(4.5f));
    EXPECT_TRUE(skill.IsHarmSkill);
    EXPECT_FALSE(Skill(R"("mActionId": 1, "AITags": [10])").IsHarmSkill);

    // Action 99 does not exist. The skill still loads, with the error logged, and counts as
    // harmful although its only tag is 10.
    EXPECT_TRUE(Skill(R"("mActionId": 99, "AITags": [10])").IsHarmSkill);
    EXPECT_THAT(m_log.Errors(), ElementsAre("unable to find action 99"));
}

TEST_F(Skills, ActionDelaysGoByActionNumber) {
    // The first number of a delay pair is the place of the action: 0 is mActionId, 1 to 3 are the
    // entries of eActionId. The second is in milliseconds.
    const skillconfig& skill = Skill(
        R"("mActionId": 1, "eActionId": [8, 9, 8], "delayTime": [[0, 200], [1, 300], [0, 500], [3, 700]])");
    const std::vector<float>* delays = skill.GetSkillActionDelay(1);
    // Action 8 stands at places 1 and 3, and the later place wins, giving 0.7 and not 0.3.
    EXPECT_THAT(*skill.GetSkillActionDelay(8), ElementsAre(FloatEq(0.7f)));
    EXPECT_THAT(*skill.GetSkillActionDelay(9), testing::IsEmpty());
    // Null means that the skill has no such action, unlike the empty list for action 9, which
    // merely has no delay.
    EXPECT_EQ(skill.GetSkillActionDelay(4), nullptr);
    EXPECT_EQ(skill.GetSkillActionDelay(1), delays);
    EXPECT_THAT(*delays, ElementsAre(FloatEq(0.2f), FloatEq(0.5f)));
    EXPECT_EQ(Skill(R"("mActionId": 1)").GetSkillActionDelay(1), nullptr);
}

TEST_F(Skills, LevelsPastTheEndTakeTheLastEntryButCoolDownsTheFirst) {
    const skillconfig& skill = Skill(R"("cooldownTime": [1000, 2000, 3000], "spellTime": [250, 500],
        "spellSkill": [8, 9], "mActionId": 26, "mActionvalue": [[0, 100], [0, 900]])");
    // Cooldowns are indexed from 0 and the latency adds 0.1: index 2 is 3 + 0.1, while index 3 is
    // past the end and falls back to 1 + 0.1.
    EXPECT_FLOAT_EQ(skill.GetCDTimeWithLatency(2), 3.1f);
    EXPECT_FLOAT_EQ(skill.GetCDTimeWithLatency(3), 1.1f);
    EXPECT_FLOAT_EQ(skill.GetChargeTime(1), 0.25f);
    EXPECT_FLOAT_EQ(skill.GetChannelTime(5), 0.9f);
    std::vector<chargedSkillInfo> chain;
    skill.ParseChargeTime(chain, 5);
    // Level 5 takes the last spellTime, 0.5, and each skill in the chain adds it once more,
    // beginning with skill 7 itself.
    EXPECT_THAT(chain, ElementsAre(FieldsAre(7, FloatEq(0.5f)), FieldsAre(8, FloatEq(1)),
                                   FieldsAre(9, FloatEq(1.5f))));
    // Only levels past the end have a fallback; charge levels start at 1, so 0 is an error.
    EXPECT_THROW(skill.GetChargeTime(0), engine::IndexError);
    EXPECT_THROW(skill.GetCDTime(-1), engine::IndexError);

    const skillconfig& bare = Skill(R"("mActionId": 26)");
    EXPECT_EQ(bare.GetCDTime(0), 0);
    EXPECT_EQ(bare.GetChannelTime(1), 0);
    EXPECT_THAT(m_log.Errors(), ElementsAre("[skill] 7 channelskill with no mActionvalue"));
}

TEST_F(Skills, ExtraActionsDecideTheFollowUpBeforeTheMainOne) {
    const std::string main_action = R"("mActionId": 5, "mActionvalue": [[7001, 250]])";
    EXPECT_THAT(Skill(main_action).ParseNextSkill(3), FieldsAre(7001, FloatEq(0.25f)));
    // Action 99 does not exist and is passed over. Extra action 5 then decides, with 0.01 added to
    // its 250 ms.
    EXPECT_THAT(Skill(main_action + R"(, "eActionId": [99, 5], "eActionValue": [[[1, 1]], [[7002, 250]]])")
                    .ParseNextSkill(1),
                FieldsAre(7002, FloatEq(0.26f)));
    // An extra action 5 without a value still decides, so the 7001 of the main action is not used.
    EXPECT_EQ(Skill(main_action + R"(, "eActionId": [5])").ParseNextSkill(1).id, 0);
    EXPECT_EQ(Skill(R"("mActionId": 5)").ParseNextSkill(1).id, 0);
}

TEST_F(Skills, OnlyEnabledCostsMustBeAffordable) {
    using enum eSkillCostResult;
    // Each innermost list is one cost: its type (1 is MP, 2 is HP), the amount, a number that is 0
    // here, and 1 if the cost is enabled. Levels count from 0, and the last one serves for higher
    // levels.
    const skillconfig& skill = Skill(R"("selfConds": [[[1, 50, 0, 0], [1, -1, 0, 1]], [[1, 50]],
                                                      [[2, 30, 0, 1], [1, 50, 0, 1]]])");
    EXPECT_EQ(skill.CheckCost(0, 0, 0), eAffordable);
    EXPECT_THROW(skill.CheckCost(1, 0, 0), engine::IndexError);
    // HP and MP are both short here; the HP cost is listed first and is the one reported.
    EXPECT_EQ(skill.CheckCost(9, 29, 0), eNotEnoughHP);
    EXPECT_EQ(skill.CheckCost(9, 30, 49), eNotEnoughMP);
    // 4,000,000,000 does not fit a signed 32-bit int, so the comparison needs a type that holds
    // it.
    EXPECT_EQ(skill.CheckCost(9, 30, 4'000'000'000), eAffordable);
}

}  // namespace
}  // namespace ConfigData
