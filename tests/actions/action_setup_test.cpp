/*
 * Checks how table rows become bound action trees. A row names a tree and its parameters;
 * ActionSystemConfig binds the tree to the manager, writes the parameters into the runner's
 * variables and leaves enabling to the caller. Skill rows address variables by name, while common
 * rows fill numbered ones in order. The last test reaches common rows through an area trigger.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actions/runtime/action_manager.h"
#include "actions/runtime/action_shared_variables.h"
#include "actions/setup/action_system_config.h"
#include "actions_fixture.h"
#include "engine/scene/node.h"
#include "scene/areas/area_trigger.h"
#include "support/engine/bundle_builder.h"
#include "support/game/table_builder.h"

namespace ActionSystem::testing {
namespace {

using ::testing::ElementsAre;

class ActionSetup : public ActionsFixture {
protected:
    void SetUp() override {
        // Neither tree has defaults, so a variable in a store was written by a row or by the test.
        AddRoots(
            {{"wait",
              support::ActionNode(
                  "Wait", R"("slots": ["#WAIT"], "data": [{"bool": false}, {"float": 0}, {"float": 0}])")},
             {"idle", support::ActionNode("Idle")}});
        support::WriteTable("skill_behavior_config", R"([
            {"id": 1, "behavior": "wait", "nParam": [{"key": "#SWITCH", "value": 2}],
             "fParam": [{"key": "#MOVESPEED", "value": 3.5}, {"key": "#NOPE", "value": 1}, {"key": "#WAIT", "value": 0.6}]},
            {"id": 2, "behavior": "nowhere"}])");
        support::WriteTable("common_behavior_config", R"([
            {"id": 7, "behavior": "idle", "num": [7, 8], "str": ["x"]},
            {"id": 8, "behavior": "idle", "num": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9]}])");
    }

    /// Made after the tables are written, since a table finds its folder when it is made.
    static ActionSystemConfig& Config() { return ActionSystemConfig::Instance(); }
};

template <class T>
T Stored(const ActionRunner& runner, ActionSharedVariables key) {
    // Looks straight into the store, because GetSharedVariable may copy a default and change the
    // sizes under test. A missing key gives T{}, the same as a stored zero.
    const ActionValue* value = runner.SharedVariables().Find(static_cast<std::int32_t>(key));
    return value ? std::get<T>(*value) : T{};
}

TEST_F(ActionSetup, ASkillRowBindsItsTreeAndWritesItsNamedParameters) {
    const auto manager = AddManager();
    ASSERT_TRUE(Config().SetupSkill(*manager, 501, 1));
    const engine::Shared<ActionRunner> runner = manager->CurrentActionRunner();
    EXPECT_EQ(runner->RootAction()->name, "wait");
    EXPECT_EQ(Stored<std::int32_t>(*runner, ActionSharedVariables::N_SWITCH), 2);
    EXPECT_EQ(Stored<float>(*runner, ActionSharedVariables::F_MOVESPEED), 3.5f);
    // "#SWITCH", "#MOVESPEED" and "#WAIT" make three; the unknown "#NOPE" is reported without
    // stopping the entry after it.
    EXPECT_EQ(runner->SharedVariables().Size(), 3);
    EXPECT_THAT(m_log.Errors(),
                ElementsAre("skill behaviour 1 names the variable \"#NOPE\", which does not exist"));
    EXPECT_FALSE(manager->Enabled());

    const engine::Shared<Action> tree = runner->RootAction();
    // A fourth variable that no row writes: the second set-up has to clear it, which brings the
    // size back to 3.
    runner->SetSharedVariable(0, engine::Vector3(1, 2, 3));
    ASSERT_TRUE(Config().SetupSkill(*manager, 502, 1));
    EXPECT_EQ(runner->RootAction(), tree);
    EXPECT_EQ(runner->SharedVariables().Size(), 3);

    manager->EnableAction();
    // The row's 0.6 s reached the wait: frame 3 has seen 0.5 s, frame 4 has seen 0.75 s.
    EXPECT_EQ(FramesToFinish(manager), 4);
}

TEST_F(ActionSetup, ACommonRowWritesItsNumbersAndTextsInOrder) {
    const auto manager = AddManager();
    ASSERT_TRUE(Config().SetupCommon(*manager, 7));
    const ActionRunner& runner = *manager->CurrentActionRunner();
    EXPECT_EQ(Stored<std::int32_t>(runner, ActionSharedVariables::N_N1), 7);
    EXPECT_EQ(Stored<std::int32_t>(runner, ActionSharedVariables::N_N2), 8);
    EXPECT_EQ(Stored<std::string>(runner, ActionSharedVariables::S_S1), "x");
    EXPECT_FALSE(runner.SharedVariables().Find(63));
    EXPECT_FALSE(runner.SharedVariables().Find(73));
    EXPECT_EQ(runner.SharedVariables().Size(), 3);

    // The numbers 0 to 8 fill nine variables, so the ninth holds 8; the tenth number, 9, is
    // dropped with one log line.
    ASSERT_TRUE(Config().SetupCommon(*manager, 8));
    EXPECT_EQ(Stored<std::int32_t>(runner, ActionSharedVariables::N_N9), 8);
    EXPECT_FALSE(runner.SharedVariables().Find(73));
    EXPECT_EQ(m_log.Count("those after the ninth are left out"), 1);
}

TEST_F(ActionSetup, AMissingRowLeavesTheManagerAlone) {
    const auto manager = AddManager();
    Config().SetupCommon(*manager, 7);
    const engine::Shared<Action> tree = manager->CurrentActionRunner()->RootAction();
    // Row 99 is in neither table. A failed lookup must leave the binding alone, so the tree and
    // the three variables of row 7 survive.
    EXPECT_FALSE(Config().SetupSkill(*manager, 1, 99));
    EXPECT_FALSE(Config().SetupCommon(*manager, 99));
    EXPECT_EQ(manager->CurrentActionRunner()->RootAction(), tree);
    EXPECT_EQ(manager->CurrentActionRunner()->SharedVariables().Size(), 3);

    // The row exists, so the set-up succeeds even though its tree has no file. The single error
    // below also shows that the missing rows logged none.
    EXPECT_TRUE(Config().SetupSkill(*manager, 1, 2));
    EXPECT_THAT(m_log.Errors(), ElementsAre("unable to find ActionDataSource nowhere"));
    manager->EnableAction();
    EXPECT_EQ(FramesToFinish(manager), 1);
    EXPECT_EQ(manager->CurrentActionStatus(), ActionStatus::Failure);
}

TEST_F(ActionSetup, AnAreaTriggerPlaysItsEnterAndExitRowsOnItsTwoManagers) {
    const engine::Handle<engine::Node> node = support::Instantiate(R"({"name": "gate", "components": [
        {"type": "AreaTrigger", "_totalUseCount": 2, "_enterActionId": 7, "_exitActionId": 8}]})");
    // The node is described with a trigger alone, so both managers come with it: the first for the
    // enter row, the second for the exit row.
    const auto managers = node->GetComponents<ActionManager>();
    ASSERT_EQ(managers.size(), 2u);
    const auto trigger = node->GetComponent<SceneMap::AreaTrigger>();
    // Begins outside, so that the next check is a crossing and reports Enter.
    trigger->CheckEventState({5, 0, 0});
    EXPECT_EQ(trigger->CheckEventState({0, 0, 0}), SceneMap::TriggerState::Enter);
    EXPECT_TRUE(managers[0]->Enabled());
    EXPECT_FALSE(managers[1]->Enabled());
    EXPECT_EQ(trigger->CheckEventState({0, 0, 0}), SceneMap::TriggerState::Inside);
    EXPECT_EQ(trigger->CheckEventState({5, 0, 0}), SceneMap::TriggerState::Leave);
    EXPECT_TRUE(managers[1]->Enabled());
    EXPECT_EQ(managers[1]->CurrentActionRunner()->RootAction()->name, "idle");
}

}  // namespace
}  // namespace ActionSystem::testing
