/*
 * Checks the rules that choose a kind and a prefix for a damage number. Rules builds the component
 * from a JSON text whose keys each hold a list of rules; GetSkillDamagePrefab takes a key and a
 * number and returns the first rule under that key that holds, or null. The operations are also
 * tested alone, and unreadable texts must leave no rules at all.
 */
#include "skills/skill_json_config.h"

#include <gmock/gmock.h>

#include "engine/assets/kinds/text_asset.h"
#include "engine/scene/node.h"
#include "support/engine/log_capture.h"
#include "support/game/game_fixture.h"

namespace GameLogic {
namespace {

using Display = support::GameFixture;

// The node stays inactive until the asset is set, because the component reads its rules when the
// node becomes active. On an active node it would start without them.
engine::Handle<skillJsonConfig> Rules(std::string_view json) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Damage");
    node->SetActive(false);
    const engine::Handle<skillJsonConfig> config = node->AddComponent<skillJsonConfig>();
    config->SkillDamageConfigDataAsset =
        engine::MakeShared<engine::TextAsset>(engine::Bytes(json.begin(), json.end()));
    node->SetActive(true);
    return config;
}

TEST_F(Display, TheFirstRuleThatHoldsGivesTheKindAndPrefix) {
    // Under key 0 the number 3 meets the first rule, while 4 falls through to "any", which has no
    // text and so an empty prefix. An opCode may be a number or a name.
    const engine::Handle<skillJsonConfig> config = Rules(R"({
        "0": [{"numVal": 3, "opCode": 2, "retNumber": 7, "retString": "暴击"}, {"opCode": "any", "retNumber": 1}],
        "-1": [{"numVal": 100, "opCode": "gt", "retNumber": 2}]})");
    EXPECT_EQ(skillJsonConfig::Instance(), config);
    EXPECT_EQ(config->SkillDamageConfigDataAsset, nullptr) << "released once read";
    EXPECT_EQ(config->GetSkillDamagePrefab(0, 3)->retString, "暴击");
    EXPECT_EQ(config->GetSkillDamagePrefab(0, 4)->retNumber, 1);
    EXPECT_EQ(config->GetSkillDamagePrefab(0, 4)->retString, "");
    EXPECT_EQ(config->GetSkillDamagePrefab(-1, 99)->retNumber, 2);
    EXPECT_EQ(config->GetSkillDamagePrefab(-1, 101), nullptr);
    EXPECT_EQ(config->GetSkillDamagePrefab(1, 0), nullptr);
}

TEST_F(Display, EachOperationTestsTheNumberAgainstItsValue) {
    using Op = skillJsonConfig::OpCode;
    struct Case {
        Op op;
        int value;
        int input;
        bool holds;
    };
    // The rule's value stands on the left: gt with 100 holds for 99, since 100 > 99. For band, 4 &
    // 6 is 4 and holds, while 4 & 3 is 0 and does not. A value outside the enumeration never
    // holds.
    const Case cases[] = {
        {Op::band, 4, 6, true},    {Op::band, 4, 3, false},   {Op::nband, 4, 3, true},
        {Op::nband, 4, 6, false},  {Op::eq, 3, 3, true},      {Op::neq, 3, 3, false},
        {Op::gt, 100, 99, true},   {Op::gt, 100, 101, false}, {Op::ls, 100, 101, true},
        {Op::ls, 100, 100, false}, {Op::any, 0, -5, true},    {static_cast<Op>(9), 0, 0, false},
    };
    for (const Case& test : cases) {
        const skillJsonConfig::NumberOperation operation{.numVal = test.value, .opCode = test.op};
        EXPECT_EQ(operation.Eval(test.input), test.holds) << static_cast<int>(test.op) << " " << test.input;
    }
}

TEST_F(Display, RulesThatDoNotReadShowNoNumber) {
    // In turn: a text cut short, an array in place of the object, a key that is no number, and an
    // unknown operation name. Each logs exactly one error.
    for (const char* json : {"{", R"([1])", R"({"x": []})", R"({"0": [{"opCode": "maybe"}]})"}) {
        support::LogCapture log;
        EXPECT_TRUE(Rules(json)->SkillDamageConfig.empty()) << json;
        EXPECT_EQ(log.Errors().size(), 1U) << json;
    }
}

}  // namespace
}  // namespace GameLogic
