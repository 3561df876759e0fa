/*
 * Builds small condition trees as JSON, evaluates them on spawned creatures and checks the verdict
 * and the error log. The string helpers write a node or a Sequence; the fixture registers that
 * text as a root, binds it to an eval manager in the group and evaluates it there. Reference
 * values come from the node itself or from numbered globals, which Lua chunks fill, so a chunk has
 * to run before the tree that reads its number. Two tests call the comparison functions of
 * ActionVariable directly and look at the sign of the result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actions/eval/action_eval_manager.h"
#include "actions/eval/action_variable.h"
#include "actions/nodes/conditions/condition_actions.h"
#include "engine/base/error.h"
#include "engine/scene/node.h"
#include "entity/culling/entity_attr_condition_eval.h"
#include "net/attributes/entity_attr.h"
#include "node_fixture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/table_builder.h"

namespace ActionSystem::testing {
namespace {

using ConfigData::eEntityType;
using ::testing::Contains;
using ::testing::HasSubstr;

/// The JSON of node 113 or 117: operator, data type, key, global variable and local number.
std::string CompareToValue(std::string_view kind, int flag, int data_type, int key, int global,
                           long long local = 0) {
    // The node reads its items by position. A global of 0 leaves the local number as the
    // reference; with another number, such as 7 or 9 below, the reference is that global variable.
    return Leaf(kind, Data({Int(flag), Int(data_type), Int(key), Int(global), Long(local)}));
}

// A false flag inverts the test: false with TYPE_NPC holds for a monster.
std::string IsEntityType(bool flag, eEntityType type) {
    return Leaf("EvalIsEntityType", Data({Bool(flag), Int(static_cast<int>(type))}));
}

std::string SequenceOf(const std::string& node, int count) {
    std::string children;
    for (int i = 0; i < count; ++i) {
        // The comma goes before a child, except the first, so the array stays valid JSON.
        children += (i == 0 ? "" : ", ") + node;
    }
    return support::ActionNode("Sequence", R"("children": [)" + children + "]");
}

class ConditionNodes : public NodeFixture, public support::LuaSandbox {
protected:
    // The group has to exist before a script or Evaluate binds an eval manager. Base classes are
    // constructed first, so the node fixture and the Lua sandbox are already up here.
    ConditionNodes() { group = engine::Node::Create("entities")->AddComponent<ActionEvalManagerGroup>(); }

    /// Registers the tree under a name of its own, and evaluates it on the creature.
    bool Evaluate(const std::string& root, const engine::Handle<TreeCreature>& creature) {
        // The counter gives each tree its own root name, so one test can evaluate several. The
        // manager key "condition" stays the same and is rebound to the newest tree before Eval.
        const std::string name = "condition " + std::to_string(++m_trees);
        AddRoots({{name, root}});
        group->SetEvalManager("condition", name);
        return group->GetEvalManager("condition")->Eval(*creature);
    }

    engine::Handle<ActionEvalManagerGroup> group;

private:
    int m_trees = 0;
};

TEST_F(ConditionNodes, AScriptsGlobalIsTheReferenceOfAnAttributeComparison) {
    // Operator 2 is "greater", data type 6 is int, and the reference is the first operand: 30
    // against 29 holds, 30 against 30 does not.
    AddRoots({{"below thirty", CompareToValue("EvalCompareEntityAttrToValue", 2, 6, -5, 7)}});
    RunLua(R"(ActionEvalInterface.Set_GlobalVariable_int(7, 30)
              ActionEvalInterface.Set_ActionEvalManager("below thirty", "below thirty"))");
    // SetCondition raises for a name that is not bound, so the script above has to bind it first.
    GameLogic::EntityAttrConditionEval condition(static_cast<int>(eEntityType::TYPE_MONSTER));
    const std::string name = "below thirty";
    condition.SetCondition(&name);

    const auto creature = Spawn();
    creature->EntityAttr()->SetInt(-5, 29, false);
    EXPECT_TRUE(condition.Eval(*creature)) << "greater: the global 30 is greater than 29";
    creature->EntityAttr()->SetInt(-5, 30, false);
    EXPECT_FALSE(condition.Eval(*creature));

    // The NPC carries the same 29 that passed on the monster, so the false can come from the
    // entity type alone.
    const auto npc = Spawn(eEntityType::TYPE_NPC);
    npc->EntityAttr()->SetInt(-5, 29, false);
    EXPECT_FALSE(condition.Eval(*npc)) << "another entity type fails without the tree";
}

TEST_F(ConditionNodes, AConditionWithoutANameTestsTheTypeAndAnUnknownNameRaises) {
    GameLogic::EntityAttrConditionEval by_type(static_cast<int>(eEntityType::TYPE_MONSTER));
    by_type.SetCondition(nullptr);
    EXPECT_TRUE(by_type.Eval(*Spawn()));

    GameLogic::EntityAttrConditionEval unknown(static_cast<int>(eEntityType::TYPE_MONSTER));
    const std::string empty;
    EXPECT_THROW(unknown.SetCondition(&empty), engine::Error) << "an empty name is a name";
    EXPECT_FALSE(unknown.Eval(*Spawn())) << "the condition stays without a tree";

    // Without the group SetCondition no longer raises, although nothing in this test binds the
    // name. The failure shows up in Eval instead.
    engine::DestroyNow(group->GetNode());
    const std::string name = "below thirty";
    unknown.SetCondition(&name);
    EXPECT_FALSE(unknown.Eval(*Spawn())) << "without the group no named condition holds";
}

TEST_F(ConditionNodes, AnEvaluationTakesAtMostFifteenUpdates) {
    const auto creature = Spawn();
    // The child holds, so the limit and not a child decides the second result. The log is checked
    // between the two evaluations because the second one adds an error, which says that at most 15
    // operation instructions are supported.
    const std::string holds = IsEntityType(true, eEntityType::TYPE_MONSTER);
    EXPECT_TRUE(Evaluate(SequenceOf(holds, 15), creature));
    EXPECT_TRUE(m_log.Errors().empty());
    EXPECT_FALSE(Evaluate(SequenceOf(holds, 16), creature));
    EXPECT_THAT(m_log.Errors(), Contains("ActionRunner Eval 最多支持15条操作指令"));
}

TEST_F(ConditionNodes, WithoutAMainPlayerTheComparisonsWithItReadMinusOne) {
    const auto creature = Spawn();
    // Verdicts by operator for a comparison result of -1: 1, 4 and 5 hold, 0, 2 and 3 do not. If a
    // missing player read as attribute 0, it would equal the local 0 and operator 0 would hold.
    const bool holds[] = {false, true, false, false, true, true};
    for (int flag = 0; flag < 6; ++flag) {
        EXPECT_EQ(Evaluate(CompareToValue("EvalComparePlayerAttrToValue", flag, 6, 0, 0), creature),
                  holds[flag])
            << "player attribute, operator " << flag;
        const std::string to_player =
            Leaf("EvalCompareEntityAttrToPlayer", Data({Int(flag), Int(6), Int(0), Int(0)}));
        EXPECT_EQ(Evaluate(to_player, creature), holds[flag]) << "creature against player, operator " << flag;
    }
}

TEST_F(ConditionNodes, ComparisonsFollowTheirOperandOrderAndDataType) {
    const auto creature = Spawn();
    const auto player = Spawn(eEntityType::TYPE_MAIN_PLAYER);
    SetMainPlayer(player);
    // As a uint this is greater than 0, so operator 4 holds with 0 as first operand. Read as an
    // int it would be -1, and the operator would fail.
    creature->EntityAttr()->SetUInt(-1, 4294967295u, false);
    // Creature and player differ under the same key, so reading the wrong one is noticed: 6 is
    // greater than the player's 5 but not than the creature's 7.
    creature->EntityAttr()->SetInt(-2, 7, false);
    player->EntityAttr()->SetInt(-2, 5, false);
    struct Case {
        const char* what;
        std::string root;
        bool holds;
    };
    // Against a value the value comes first; against the player the creature does, so 7 greater
    // than 5 holds. Data type 9 with a local number yields -1, which is why operator 4 holds
    // although 10 is not less than 7. The operators outside 0 to 5 get a number equal to the
    // attribute and still fail.
    const Case cases[] = {
        {"a uint attribute is not read as -1", CompareToValue("EvalCompareEntityAttrToValue", 4, 7, -1, 0, 0),
         true},
        {"the number first: 10 greater than 7",
         CompareToValue("EvalCompareEntityAttrToValue", 2, 6, -2, 0, 10), true},
        {"an absent attribute reads as 0", CompareToValue("EvalCompareEntityAttrToValue", 0, 6, -9, 0, 0),
         true},
        {"a data type that the local number cannot take",
         CompareToValue("EvalCompareEntityAttrToValue", 4, 9, -2, 0, 10), true},
        {"the main player's own attribute", CompareToValue("EvalComparePlayerAttrToValue", 2, 6, -2, 0, 6),
         true},
        {"an unknown operator", CompareToValue("EvalCompareEntityAttrToValue", 6, 6, -2, 0, 7), false},
        {"a negative operator", CompareToValue("EvalCompareEntityAttrToValue", -1, 6, -2, 0, 7), false},
        {"the creature first against the player",
         Leaf("EvalCompareEntityAttrToPlayer", R"([{"int": 2}, {"int": 6}, {"int": -2}, {"int": -2}])"),
         true},
        {"the entity type, inverted", IsEntityType(false, eEntityType::TYPE_NPC), true},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Evaluate(test.root, creature), test.holds) << test.what;
    }
}

TEST_F(ConditionNodes, AnUnsetGlobalFailsTheNodeWithAnError) {
    const auto creature = Spawn();
    // Operator 1 holds for a result of -1, so the false shows that the node failed and did not
    // just compare.
    EXPECT_FALSE(Evaluate(CompareToValue("EvalCompareEntityAttrToValue", 1, 6, 0, 41), creature));
    EXPECT_THAT(m_log.Errors(), Contains(HasSubstr("the global int variable 41 is not set")));
    // The false flag asks for absence from the list. An unset list does not count as absence.
    const std::string in_list =
        Leaf("EvalCompareEntityAttrToList", R"([{"bool": false}, {"int": 6}, {"int": 0}, {"int": 42}])");
    EXPECT_FALSE(Evaluate(in_list, creature)) << "an inverted test fails too";
}

TEST_F(ConditionNodes, MonsterTypesComeFromTheMonsterRowsAndAGlobalList) {
    support::WriteTable("monsterconfig", R"([{"id": 300, "monsterType": 4}])");
    // The script changes its table after the call. A stored reference would now read {3, 9}, and
    // type 4 would not be found.
    RunLua(R"(local types = {3, 4}
              ActionEvalInterface.Set_GlobalVariable_List_int(5, types)
              types[2] = 9)");
    const auto monster = Spawn();
    // Attribute 0 holds the row id: 300 leads to the row with type 4, 301 to no row.
    monster->EntityAttr()->SetInt(0, 300, false);
    const auto stranger = Spawn();
    stranger->EntityAttr()->SetInt(0, 301, false);
    const auto is_type = [](bool flag, int list) {
        return Leaf("EvalIsMonsterType", Data({Bool(flag), Int(list)}));
    };
    EXPECT_TRUE(Evaluate(is_type(true, 5), monster)) << "the stored list is a copy of the script's";
    EXPECT_FALSE(Evaluate(is_type(true, 5), stranger));
    EXPECT_TRUE(Evaluate(is_type(false, 77), stranger)) << "no row: the unset list is not read";
    EXPECT_TRUE(m_log.Errors().empty());
}

TEST_F(ConditionNodes, TextListsAndUnsigned64BitGlobalsComeFromTheScripts) {
    RunLua(R"(ActionEvalInterface.Set_GlobalVariable_List_string(8, {"wolf", "bear"})
              ActionEvalInterface.Set_GlobalVariable_ulong(9, 5))");
    const auto bear = Spawn();
    bear->EntityAttr()->SetString(-3, "bear", false);
    bear->EntityAttr()->SetULong(-4, 4, false);
    // The items are the flag, data type 14 for text, the attribute key and the number of the
    // global list.
    const std::string in_list =
        Leaf("EvalCompareEntityAttrToList", Data({Bool(true), Int(14), Int(-3), Int(8)}));
    EXPECT_TRUE(Evaluate(in_list, bear));
    EXPECT_FALSE(Evaluate(in_list, Spawn())) << "an absent text is in no list";
    EXPECT_TRUE(Evaluate(CompareToValue("EvalCompareEntityAttrToValue", 2, 9, -4, 9), bear)) << "5 after 4";
}

TEST_F(ConditionNodes, CampTestsNeedAMainPlayer) {
    const auto creature = Spawn();
    EXPECT_FALSE(ActionVariable::IsFriendly(*creature));
    EXPECT_FALSE(ActionVariable::IsEnemy(*creature));
    // Without a main player the camp test is a plain false and not an error, so the inverted node
    // holds, unlike the inverted list test on an unset global.
    EXPECT_TRUE(Evaluate(Leaf("EvalIsEnemy", R"([{"bool": false}])"), creature));
}

TEST(ActionVariables, AttributeComparisonsKeepTheirFixedResults) {
    NetWorkUnit::entity_attr source;
    NetWorkUnit::entity_attr destination;
    source.SetInt(1, 7, false);
    ActionVariable::Set(3, std::string("b"));
    // A positive result means that the number or the global is greater than the attribute, here 10
    // against 7.
    EXPECT_GT(ActionVariable::EvalAttr2Number(6, &source, 1, 10), 0);
    EXPECT_GT(ActionVariable::EvalAttr2Number(6, &source, 2, 10), 0) << "absent reads as 0";
    // For data type 10 the result depends on the kind of reference: 1 for a global, -1 for a
    // number or another attribute. Operators turn these signs into verdicts, so a changed constant
    // changes which conditions hold.
    EXPECT_EQ(ActionVariable::EvalAttr2Value(10, &source, 1, 3), 1);
    EXPECT_EQ(ActionVariable::EvalAttr2Number(10, &source, 1, 3), -1);
    EXPECT_EQ(ActionVariable::EvalAttr(10, &source, 1, &destination, 1), -1);
    // Two missing texts do not count as equal. In the next check the arguments swap roles, so the
    // side compared against is the one without a text, and the sign turns.
    EXPECT_EQ(ActionVariable::EvalAttr(14, &source, 5, &destination, 5), 1) << "both texts missing";
    destination.SetString(5, "a", false);
    EXPECT_EQ(ActionVariable::EvalAttr(14, &destination, 5, &source, 5), -1) << "the destination's missing";
    EXPECT_EQ(ActionVariable::EvalAttr2Value(14, &destination, 5, 3), 1) << "global \"b\" after \"a\"";
    EXPECT_EQ(ActionVariable::EvalAttr2Value(14, &source, 5, 3), -1) << "a missing text";
    // Globals are kept per type: 3 was set as a string, so the int lookup raises and does not read
    // 0.
    EXPECT_THROW(ActionVariable::Compare(3, 1), engine::Error) << "the int table is another table";
}

}  // namespace
}  // namespace ActionSystem::testing

namespace ActionSystem::testing {
namespace {

// Each setter keeps the script's value at its own type: the extremes that a narrower or signed type would
// lose come back whole.
TEST_F(ConditionNodes, EveryTypeOfGlobalFromTheScriptsKeepsItsValue) {
    // 4000000000 is above the signed 32-bit maximum of 2147483647, and -2^40 needs more than 32
    // bits. The fractions are exact in binary, so testing floats for equality is sound here.
    RunLua(R"(local I = ActionEvalInterface
              I.Set_GlobalVariable_uint(61, 4000000000)
              I.Set_GlobalVariable_long(62, -2^40)
              I.Set_GlobalVariable_float(63, 0.25)
              I.Set_GlobalVariable_string(64, "wolf")
              I.Set_GlobalVariable_List_uint(65, {1, 4000000000})
              I.Set_GlobalVariable_List_long(66, {-2^40, 3})
              I.Set_GlobalVariable_List_ulong(67, {2^53})
              I.Set_GlobalVariable_List_float(68, {0.5, -1.5}))");
    EXPECT_EQ(ActionVariable::Compare(61, std::uint32_t{4000000000U}), 0);
    // The neighbouring number catches a detour through a 32-bit float, where both would round to
    // 4000000000 and compare equal.
    EXPECT_GT(ActionVariable::Compare(61, std::uint32_t{3999999999U}), 0) << "the global first";
    EXPECT_EQ(ActionVariable::Compare(62, std::int64_t{-(std::int64_t{1} << 40)}), 0);
    // The low 32 bits of -2^40 are zero, so a value cut to 32 bits would equal 0 here.
    EXPECT_LT(ActionVariable::Compare(62, std::int64_t{0}), 0);
    EXPECT_EQ(ActionVariable::Compare(63, 0.25F), 0);
    EXPECT_EQ(ActionVariable::Compare(64, std::string("wolf")), 0);
    EXPECT_NE(ActionVariable::Compare(64, std::string("bear")), 0);
    EXPECT_TRUE(ActionVariable::Contains(65, std::uint32_t{4000000000U}));
    EXPECT_FALSE(ActionVariable::Contains(65, std::uint32_t{2}));
    EXPECT_TRUE(ActionVariable::Contains(66, std::int64_t{-(std::int64_t{1} << 40)}));
    EXPECT_TRUE(ActionVariable::Contains(67, std::uint64_t{1} << 53));
    EXPECT_TRUE(ActionVariable::Contains(68, -1.5F));
    EXPECT_FALSE(ActionVariable::Contains(68, 1.5F));
}

}  // namespace
}  // namespace ActionSystem::testing
