/*
 * Plays small action trees on managers and checks how they bind, run, stop and return to their
 * pools. A manager's runner takes an instance of the named tree from ActionGroupPool and holds its
 * variables; enabling awakens the nodes, and frames or direct OnUpdate calls drive them. Clearing
 * ActionGroupPool passes the nodes of its free trees to ActionPool, which lists them by kind.
 * Probe nodes note their calls, answer from a queue per id and can run a hook inside an update,
 * which lets a test rebind, stop or destroy a tree in the middle of its own walk.
 */
#include <memory>
#include <set>
#include <tuple>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actions/files/action_data_source.h"
#include "actions/runtime/action_group_pool.h"
#include "actions/runtime/action_pool.h"
#include "actions/runtime/action_shared_variables.h"
#include "actions/setup/action_system_config.h"
#include "actions_fixture.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "script/facades/memory_interface.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/game/table_builder.h"

namespace ActionSystem::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using enum ActionStatus;

constexpr auto F_WAIT = static_cast<std::int32_t>(ActionSharedVariables::F_WAIT);

// The 41-byte file: a wait whose slot 0 reads the default 1.5 of F_WAIT.
constexpr std::string_view kWaitSource = R"({
    "defaults": [{"key": "#WAIT", "float": 1.5}],
    "root": {"kind": "Wait", "data": [{"bool": false}, {"float": 0}, {"float": 1}], "slots": ["#WAIT"]}
})";

// Loads three files through the bundle: "wait", "probes" (a sequence of probes 1 and 2) and
// "probe" (probe 9 alone). Other shapes are added by the tests with AddRoots.
class ActionRuntime : public ActionsFixture {
protected:
    void SetUp() override {
        LoadTrees({support::ActionTreeEntry("wait", kWaitSource),
                   support::ActionTreeEntry(
                       "probes", R"({"root": )" +
                                     support::ActionNode(
                                         "Sequence", R"("children": [)" + Probe(1) + ", " + Probe(2) + "]") +
                                     "}"),
                   support::ActionTreeEntry("probe", R"({"root": )" + Probe(9) + "}")});
    }

    void TearDown() override {
        // Hooks capture locals of the test body by reference, and those are gone by now, so the
        // hook is dropped before the base class does its own work.
        ProbeAction::DuringUpdate() = nullptr;
        ActionsFixture::TearDown();
    }
};

TEST_F(ActionRuntime, TheWaitFileSucceedsWhenItsTimeHasPassed) {
    support::WriteTable("common_behavior_config", R"([{"id": 1, "behavior": "wait"}])");
    ActionSystemConfig& config = ActionSystemConfig::Instance();
    // `before` runs ahead of the set-up and `after` behind it, both before enabling, so the frame
    // count tells which value the wait used.
    const auto bind = [&](const std::function<void(ActionManager&)>& before,
                          const std::function<void(ActionManager&)>& after) {
        const auto manager = AddManager();
        before(*manager);
        EXPECT_TRUE(config.SetupCommon(*manager, 1));
        after(*manager);
        manager->EnableAction();
        return manager;
    };
    const auto nothing = [](ActionManager&) {};
    const auto half_a_second = [](ActionManager& manager) { manager.SetSharedVariable(F_WAIT, 0.5f); };

    // The counts fit a clock that starts in the first frame and must pass the time, not just reach
    // it: after frame n it shows (n - 1) * 0.25 s. For 1.5 s, frame 7 reaches 1.5 and frame 8
    // passes it; for 0.5 s, frame 4 does.
    EXPECT_EQ(FramesToFinish(bind(nothing, nothing)), 8);
    EXPECT_EQ(FramesToFinish(bind(nothing, half_a_second)), 4);
    // The set-up binds the tree, which empties the variables: the half second written before it is
    // lost and the file's 1.5 applies.
    const auto early = bind(half_a_second, nothing);
    EXPECT_EQ(FramesToFinish(early), 8);
    EXPECT_EQ(early->CurrentActionStatus(), Success);
    EXPECT_THAT(m_log.Errors(), ElementsAre());
}

TEST_F(ActionRuntime, TimeStandsStillAtTimeScaleZero) {
    engine::Time::SetScale(0);
    const auto manager = Play("wait");
    // 0 means still running after all 40 frames, which at normal scale are 10 s against a wait of
    // 1.5 s.
    EXPECT_EQ(FramesToFinish(manager, 40), 0);
    EXPECT_EQ(manager->CurrentActionStatus(), Running);
    engine::Time::SetScale(1);
}

TEST_F(ActionRuntime, AFileDefaultIsCopiedOnFirstRead) {
    const auto manager = AddManager();
    const engine::Shared<ActionRunner> runner = manager->SetRootAction("wait");
    // Binding copies nothing. The first read that misses the store fetches the file's default and
    // keeps it; a key without a default, such as 13 below, reads as zero and adds no entry.
    EXPECT_TRUE(runner->SharedVariables().Empty());
    EXPECT_EQ(runner->GetSharedVariable<float>(F_WAIT), 1.5f);
    EXPECT_EQ(runner->SharedVariables().Size(), 1);
    EXPECT_EQ(runner->GetSharedVariable<float>(13), 0.0f);
    EXPECT_EQ(runner->SharedVariables().Size(), 1);
    EXPECT_THROW(runner->GetSharedVariable<std::int32_t>(F_WAIT), engine::CastError);
    runner->SetSharedVariable(20, std::int64_t{4});
    // The stored type must match exactly: a 64-bit 4 is refused as a 32-bit read, although the
    // value would fit.
    EXPECT_THROW(runner->GetSharedVariable<std::int32_t>(20), engine::CastError);
    EXPECT_EQ(runner->GetSharedVariable<std::int64_t>(20), 4);
}

TEST_F(ActionRuntime, ANodeWithoutARunnerReadsOnlyItsLocalSlots) {
    AddRoots({{"slots", R"({"kind": "Idle", "slots": ["#WAIT", "local", "local"],
                           "locals": [{"slot": 1, "float": 2.5}]})"}});
    const engine::Shared<Action> node = ActionGroupPool::Instance().Get("slots");
    // Three slots read as zero for different reasons: slot 0 names a runner's variable and there
    // is no runner, slot 2 is local but has no value, and slot 3 lies past the end of the list.
    EXPECT_EQ(node->GetSharedVariable<float>(0), 0.0f);
    EXPECT_EQ(node->GetSharedVariable<float>(1), 2.5f);
    EXPECT_EQ(node->GetSharedVariable<float>(2), 0.0f);
    EXPECT_EQ(node->GetSharedVariable<float>(3), 0.0f);
    EXPECT_THROW(node->GetSharedVariable<std::int32_t>(1), engine::CastError);
    node->SetSharedVariable(2, std::string("kept"));
    // The first instance is still in use, so this is a second one; it sees the text because the
    // instances of a tree share their local slots.
    EXPECT_EQ(ActionGroupPool::Instance().Get("slots")->GetSharedVariable<std::string>(2), "kept");
}

TEST_F(ActionRuntime, TwoRunnersOfOneTreeGetTwoInstancesThatShareLocalSlots) {
    ActionGroupPool& trees = ActionGroupPool::Instance();
    AddRoots({{"flag", R"({"kind": "UntilTrue", "data": [{"bool": false}], "slots": ["local"]})"}});
    const auto first = Play("flag");
    const auto second = Play("flag");
    const engine::Shared<Action> first_tree = first->CurrentActionRunner()->RootAction();
    const engine::Shared<Action> second_tree = second->CurrentActionRunner()->RootAction();
    ASSERT_TRUE(first_tree && second_tree);
    EXPECT_NE(first_tree, second_tree);

    support::RunFrames(2, kFrame);
    EXPECT_EQ(second->CurrentActionStatus(), Running);
    // Written through the first instance only, yet it ends both runs.
    first_tree->SetSharedVariable(0, true);
    support::RunFrames(1, kFrame);
    EXPECT_EQ(first->CurrentActionStatus(), Success);
    EXPECT_EQ(second->CurrentActionStatus(), Success);

    engine::DestroyNow(first->GetNode());
    engine::DestroyNow(second->GetNode());
    EXPECT_EQ(trees.FreeCount("flag"), 2);
    // Destroying the nodes freed both trees; they come out again in the order in which they went
    // in.
    EXPECT_EQ(trees.Get("flag"), first_tree);
    EXPECT_EQ(trees.Get("flag"), second_tree);
}

TEST_F(ActionRuntime, NodesTakenApartServeOtherTreesWithTheirOwnParameters) {
    AddRoots({{"short", R"({"kind": "Wait", "data": [{"bool": true}, {"float": 0.1}, {"float": 0.1}]})"},
              {"long", R"({"kind": "Wait", "data": [{"bool": true}, {"float": 2}, {"float": 2}]})"}});
    ActionGroupPool& trees = ActionGroupPool::Instance();
    const engine::Shared<Action> node = trees.Get("short");
    trees.Free(node);
    // Takes the free tree apart: its single node leaves the list under "short" for the node pool's
    // list of kind 14.
    trees.ClearCache();
    EXPECT_EQ(trees.FreeCount("short"), 0);
    EXPECT_EQ(ActionPool::Instance().FreeCount(14), 1);

    const auto manager = Play("long");
    EXPECT_EQ(manager->CurrentActionRunner()->RootAction(), node);
    EXPECT_EQ(manager->CurrentActionRunner()->RootAction()->name, "long");
    // The reused node must have dropped its old 0.1 s, which would end the wait in frame 2. For 2
    // s, frame 9 only reaches the time and frame 10 passes it.
    EXPECT_EQ(FramesToFinish(manager), 10);
}

TEST_F(ActionRuntime, TheScriptsAndALowMemoryCleanupEmptyThePools) {
    ActionGroupPool& trees = ActionGroupPool::Instance();
    const auto fill = [&] {
        trees.Free(trees.Get("probes"));
        ActionPool::Instance().Free(ActionPool::Instance().Alloc(16));
    };
    // Kind 3 is the root of "probes", so a tree that was merely taken apart still shows in this
    // sum.
    const auto pooled = [&] {
        return trees.FreeCount("probes") + ActionPool::Instance().FreeCount(3) +
               ActionPool::Instance().FreeCount(16);
    };
    fill();
    // Clearing the trees alone only moves their nodes into the node pool. That pool therefore has
    // to be emptied second, or those nodes would stay behind.
    support::LuaSandbox().RunLua("MemoryInterface.ClearActionRootPool()");
    EXPECT_EQ(trees.FreeCount("probes"), 0);
    EXPECT_EQ(ActionPool::Instance().FreeCount(3), 1);
    support::LuaSandbox().RunLua("MemoryInterface.ClearActionPool()");
    EXPECT_EQ(pooled(), 0);
    fill();
    support::LuaSandbox().RunLua("MemoryInterface.ClearActionSystemPools()");
    EXPECT_EQ(pooled(), 0);
    fill();
    Framework::MemoryInterface::FullCleanup();
    EXPECT_EQ(pooled(), 0);
}

TEST_F(ActionRuntime, BindingTheBoundTreeKeepsItButEmptiesTheVariables) {
    const auto manager = AddManager();
    const engine::Shared<ActionRunner> runner = manager->SetRootAction("wait");
    const engine::Shared<Action> tree = runner->RootAction();
    runner->SetSharedVariable(F_WAIT, 3.0f);
    // Naming the bound tree again changes neither runner nor instance, but it counts as a new
    // binding: the 3 s written above must not reach the next run.
    EXPECT_EQ(manager->SetRootAction("wait"), runner);
    EXPECT_EQ(runner->RootAction(), tree);
    EXPECT_TRUE(runner->SharedVariables().Empty());
}

TEST_F(ActionRuntime, StoppingARunningTreeTellsEveryNodeOnce) {
    const auto manager = Play("probes");
    support::RunFrames(1, kFrame);
    // Enabling awakens both probes at once, whereas a start waits for the sequence to get there.
    // Probe 1 has no queued answer and keeps running, so probe 2 is not started.
    EXPECT_THAT(ProbeAction::Calls(), ElementsAre("awake 1", "awake 2", "start 1", "update 1"));
    manager->EnableAction();
    EXPECT_EQ(ProbeAction::Count("awake 1"), 1);

    ProbeAction::Calls().clear();
    manager->DisableAction();
    // Both awakened probes are completed, even probe 2, which never started.
    EXPECT_THAT(ProbeAction::Calls(), ElementsAre("complete 1", "complete 2"));
    EXPECT_EQ(manager->CurrentActionStatus(), Inactive);
    EXPECT_FALSE(manager->Enabled());

    ProbeAction::Answers()[9] = {Success};
    const auto finished = Play("probe");
    support::RunFrames(1, kFrame);
    EXPECT_EQ(finished->CurrentActionStatus(), Success);
    EXPECT_TRUE(finished->Enabled());
    ProbeAction::Calls().clear();
    finished->DisableAction();
    EXPECT_THAT(ProbeAction::Calls(), ElementsAre());
}

TEST_F(ActionRuntime, AFinishedTreeRunsAgainFromItsStartWhenEnabled) {
    // One answer is used per update, and the sequence moves on by one child a frame. The first run
    // thus takes two frames; the second ends in its first, when probe 1 gives its Failure.
    ProbeAction::Answers()[1] = {Success, Failure};
    ProbeAction::Answers()[2] = {Success};
    const auto manager = Play("probes");
    EXPECT_EQ(FramesToFinish(manager), 2);
    EXPECT_EQ(ProbeAction::Count("end 2"), 1);
    manager->EnableAction();
    EXPECT_EQ(FramesToFinish(manager), 1);
    // A status left over from the first run would read Success here.
    EXPECT_EQ(manager->CurrentActionStatus(), Failure);
    EXPECT_THAT(ProbeAction::Calls(), ::testing::Contains("start 1").Times(2));
}

TEST_F(ActionRuntime, PausingMakesACompositeSucceed) {
    const auto manager = Play("probes");
    support::RunFrames(1, kFrame);
    manager->Pause();
    EXPECT_FALSE(manager->CurrentActionRunner()->IsEnabled());
    manager->Resume();
    EXPECT_TRUE(manager->CurrentActionRunner()->IsEnabled());
    // The paused runner is still reached by the frame, and its sequence then ends with Success
    // although probe 1 has not finished.
    manager->Pause();
    support::RunFrames(1, kFrame);
    EXPECT_EQ(manager->CurrentActionStatus(), Success);
}

TEST_F(ActionRuntime, ACompositeFollowsItsOwnRunnerWhenAnotherTreeUpdatesInsideItsChildsCall) {
    AddRoots(
        {{"nested", support::ActionNode(
                        "Parallel", R"("children": [)" +
                                        support::ActionNode("Sequence", R"("children": [)" + Probe(1) + "]") +
                                        ", " + Probe(2) + "]")}});
    // Whether the inner runner is paused, whether the outer one pauses in the call, and how the outer ends.
    const std::vector<std::tuple<bool, bool, ActionStatus>> cases = {
        {true, false, Running}, {false, true, Success}, {true, true, Success}};
    // Probe 1 sits below two composites, so both are in the middle of their walk when the inner
    // tree updates. Each must then go by the pause of its own runner, not by that of the runner
    // updated last.
    for (const auto& [inner_paused, outer_pauses, outer_status] : cases) {
        const auto manager = Play("nested");
        const auto inner = Play("probe");
        if (inner_paused) {
            inner->Pause();
        }
        ProbeAction::DuringUpdate() = [&, pauses = outer_pauses](int id) {
            // The inner tree's probe 9 comes through this hook too; without this check the nested
            // OnUpdate would call itself without end.
            if (id != 1) {
                return;
            }
            if (pauses) {
                manager->Pause();
            }
            inner->CurrentActionRunner()->OnUpdate();
            // Last: this clears the closure itself.
            ProbeAction::DuringUpdate() = nullptr;
        };
        manager->CurrentActionRunner()->OnUpdate();
        EXPECT_EQ(manager->CurrentActionStatus(), outer_status) << inner_paused << outer_pauses;
        // Its root takes no children: a pause leaves it running.
        EXPECT_EQ(inner->CurrentActionStatus(), Running) << inner_paused << outer_pauses;
        inner->SetEnabled(false);
        manager->SetEnabled(false);
    }
}

TEST_F(ActionRuntime, EvalRunsATreeToItsEndWithinFifteenUpdates) {
    const engine::Shared<ActionRunner> runner = AddManager()->SetRootAction("probe");
    ProbeAction::Answers()[9] = {Failure};
    EXPECT_FALSE(runner->Eval({}));
    // Fourteen updates that keep running and a fifteenth that succeeds just fit the limit.
    ProbeAction::Answers()[9] = std::deque<ActionStatus>(14, Running);
    ProbeAction::Answers()[9].push_back(Success);
    EXPECT_TRUE(runner->Eval({}));
    EXPECT_THAT(m_log.Errors(), ElementsAre());

    // One more Running moves the success to a sixteenth update: Eval gives up, returns false with
    // an error and leaves the tree Running.
    ProbeAction::Answers()[9] = std::deque<ActionStatus>(15, Running);
    ProbeAction::Answers()[9].push_back(Success);
    EXPECT_FALSE(runner->Eval({}));
    EXPECT_EQ(runner->CurrentTaskStatus(), Running);
    EXPECT_THAT(m_log.Errors(), ElementsAre("ActionRunner Eval 最多支持15条操作指令"));
}

TEST_F(ActionRuntime, ATreeWithoutAFileFails) {
    const auto manager = Play("nowhere");
    EXPECT_THAT(m_log.Errors(), ElementsAre("unable to find ActionDataSource nowhere"));
    // The missing file is reported at binding, yet enabling still leads to Running; the failure
    // comes with the first update.
    EXPECT_EQ(manager->CurrentActionStatus(), Running);
    EXPECT_EQ(FramesToFinish(manager), 1);
    EXPECT_EQ(manager->CurrentActionStatus(), Failure);
}

TEST_F(ActionRuntime, AnUpdateThatRebindsItsRunnerLeavesTheNewTreeAlone) {
    const auto manager = Play("probes");
    ProbeAction::Answers()[1] = {Success};
    ProbeAction::DuringUpdate() = [&](int) {
        ProbeAction::DuringUpdate() = nullptr;
        manager->SetRootAction("wait");
    };
    support::RunFrames(1, kFrame);
    // Binding does not enable, so the manager is Inactive, and the Success that the old probe 1
    // still returns must not count for the new tree. The rebinding completes that probe, which
    // then gets no end call.
    EXPECT_EQ(manager->CurrentActionStatus(), Inactive);
    EXPECT_EQ(manager->CurrentActionRunner()->RootAction()->name, "wait");
    EXPECT_EQ(ProbeAction::Count("end 1"), 0);
    EXPECT_EQ(ProbeAction::Count("complete 1"), 1);

    manager->EnableAction();
    EXPECT_EQ(FramesToFinish(manager), 8);
}

TEST_F(ActionRuntime, ATreeRestartedInMidUpdateStartsAfreshInTheNextFrame) {
    AddRoots({{"parallel",
               support::ActionNode("Parallel", R"("children": [)" + Probe(1) + ", " + Probe(2) + "]")}});
    const auto manager = Play("parallel");
    // The first answer goes to the update that restarts the tree, the second to the new run.
    ProbeAction::Answers()[1] = {Success, Running};
    ProbeAction::DuringUpdate() = [&](int) {
        ProbeAction::DuringUpdate() = nullptr;
        manager->SetRootAction("parallel");
        manager->EnableAction();
    };
    support::RunFrames(1, kFrame);
    // The restart completes and awakens both probes inside probe 1's update. The parallel node
    // must then abandon its old walk, or "start 2" would follow in this same frame.
    EXPECT_THAT(ProbeAction::Calls(), ElementsAre("awake 1", "awake 2", "start 1", "update 1", "complete 1",
                                                  "complete 2", "awake 1", "awake 2"));
    EXPECT_EQ(manager->CurrentActionStatus(), Running);

    ProbeAction::Calls().clear();
    support::RunFrames(1, kFrame);
    EXPECT_THAT(ProbeAction::Calls(), ElementsAre("start 1", "update 1", "start 2", "update 2"));
}

TEST_F(ActionRuntime, PoolsClearedInMidUpdateFreeTheTakenApartTreeOnlyOnceTheUpdateIsOver) {
    AddRoots(
        {{"nested", support::ActionNode(
                        "Parallel", R"("children": [)" +
                                        support::ActionNode("Sequence", R"("children": [)" + Probe(1) + "]") +
                                        ", " + Probe(2) + "]")}});
    const auto manager = Play("nested");
    // Weak, so that the test does not itself keep the old tree alive.
    const std::weak_ptr<Action> taken_apart = manager->CurrentActionRunner()->RootAction();
    ProbeAction::DuringUpdate() = [&](int) {
        ProbeAction::DuringUpdate() = nullptr;
        // The sequence and the parallel node are still walking their children when all of them are taken
        // apart and forgotten.
        manager->SetRootAction("wait");
        ActionGroupPool::Instance().ClearCache();
        ActionPool::Instance().ClearCache();
        EXPECT_GT(ProbeAction::Count("complete 1"), 0);
        // Both pools have let the nodes go; the update in progress still keeps the root alive.
        EXPECT_FALSE(taken_apart.expired());
    };
    support::RunFrames(1, kFrame);
    EXPECT_TRUE(taken_apart.expired());
    EXPECT_THAT(ProbeAction::Calls(),
                ElementsAre("awake 1", "awake 2", "start 1", "update 1", "complete 1", "complete 2"));
    EXPECT_EQ(ActionPool::Instance().FreeCount(static_cast<std::uint16_t>(ActionType::Cam0)), 0);
    manager->EnableAction();
    EXPECT_EQ(FramesToFinish(manager), 8);
}

TEST_F(ActionRuntime, ATreeDisabledInMidUpdateStaysStopped) {
    const auto manager = Play("probe");
    ProbeAction::Answers()[9] = {Success};
    ProbeAction::DuringUpdate() = [&](int) { manager->DisableAction(); };
    support::RunFrames(1, kFrame);
    // The probe returns Success after the hook has disabled the tree; that answer must neither
    // replace Inactive nor bring an end call.
    EXPECT_EQ(manager->CurrentActionStatus(), Inactive);
    EXPECT_FALSE(manager->CurrentActionRunner()->IsEnabled());
    EXPECT_EQ(ProbeAction::Count("complete 9"), 1);
    EXPECT_EQ(ProbeAction::Count("end 9"), 0);
}

TEST_F(ActionRuntime, AManagerDestroyedInMidUpdateRecyclesItsRunner) {
    const auto manager = Play("probes");
    const engine::Shared<ActionRunner> runner = manager->CurrentActionRunner();
    ProbeAction::Answers()[1] = {Success};
    ProbeAction::DuringUpdate() = [&](int) { engine::DestroyNow(manager->GetNode()); };
    // The manager goes in the first frame; the second shows that its tree is no longer updated.
    support::RunFrames(2, kFrame);
    EXPECT_FALSE(manager);
    EXPECT_EQ(runner->CurrentTaskStatus(), Inactive);
    EXPECT_FALSE(runner->IsEnabled());
    EXPECT_FALSE(runner->RootAction());
    EXPECT_EQ(ActionGroupPool::Instance().FreeCount("probes"), 1);
    EXPECT_EQ(ProbeAction::Count("end 1"), 0);
    EXPECT_THAT(m_log.Errors(), ElementsAre());

    const auto next = AddManager();
    // Runners are pooled too: the next manager gets this one, without the tree or status of its
    // former life.
    EXPECT_EQ(next->CurrentActionRunner(), runner);
    EXPECT_EQ(next->CurrentActionStatus(), Inactive);
}

TEST_F(ActionRuntime, KindsWithoutAClassBuildNoTree) {
    AddRoots({{"odd", support::ActionNode("Sequence", R"("children": [{"kind": "Idle"}, {"kind": "R0"}])")},
              {"leafy", support::ActionNode("Idle", R"("children": [{"kind": "Idle"}])")}});
    const auto manager = Play("odd");
    EXPECT_THAT(m_log.Errors(), ElementsAre("unimplemented task R0"));
    EXPECT_EQ(FramesToFinish(manager), 1);
    EXPECT_EQ(manager->CurrentActionStatus(), Failure);
    // One child without a class spoils the whole tree, and the nodes already built for it go back
    // to their lists.
    EXPECT_EQ(ActionPool::Instance().FreeCount(static_cast<std::uint16_t>(ActionType::Sequence)), 1);
    EXPECT_EQ(ActionPool::Instance().FreeCount(static_cast<std::uint16_t>(ActionType::Idle)), 1);

    m_log.Clear();
    EXPECT_EQ(FramesToFinish(Play("leafy")), 1);
    EXPECT_THAT(m_log.Errors(), ElementsAre(HasSubstr("takes no children")));
}

TEST_F(ActionRuntime, EveryKindWithAClassMakesANodeOfItsOwnKind) {
    const std::set<int> implemented = {
        2,   3,   4,   5,   6,   7,   14,  15,  16,  17,  18,  19,  24,  25,  26,  27,  28, 36, 37,  38,
        39,  40,  41,  42,  43,  44,  46,  47,  48,  49,  56,  62,  63,  64,  65,  66,  67, 68, 74,  75,
        76,  77,  78,  80,  86,  87,  88,  89,  90,  91,  92,  93,  94,  95,  96,  97,  98, 99, 100, 101,
        102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 126};
    // Guards the list itself, since a set silently swallows a number entered twice.
    ASSERT_EQ(implemented.size(), 77);
    int refused = 0;
    // Of the 131 numbers from 0 to 130, the probe is skipped and 77 have a class, which leaves 53
    // to be refused with one error apiece.
    for (int kind = 0; kind <= 130; ++kind) {
        // The tests' own probe stands in for the reserved kind Cam0.
        if (kind == static_cast<int>(ProbeAction::kType)) {
            continue;
        }
        const engine::Shared<Action> node = ActionPool::Create(static_cast<std::uint16_t>(kind));
        if (implemented.contains(kind)) {
            ASSERT_TRUE(node) << kind;
            EXPECT_EQ(node->typeid_(), kind);
        } else {
            EXPECT_FALSE(node) << kind;
            ++refused;
        }
    }
    EXPECT_EQ(m_log.Errors().size(), static_cast<std::size_t>(refused));
    EXPECT_THAT(m_log.Errors(), Contains("unimplemented task eParent"));
    EXPECT_THAT(m_log.Errors(), Contains("unimplemented task 127"));
}

TEST_F(ActionRuntime, NodesGoBackToTheListOfTheirOwnKind) {
    ActionPool& pool = ActionPool::Instance();
    const engine::Shared<Action> idle = pool.Alloc(static_cast<std::uint16_t>(ActionType::Idle));
    const engine::Shared<Action> probe = pool.Alloc(static_cast<std::uint16_t>(ProbeAction::kType));
    pool.Free(probe);
    pool.Free(idle);
    // A list shared by both kinds would count two here and could hand a probe to a caller that
    // wants an idle node.
    EXPECT_EQ(pool.FreeCount(16), 1);
    EXPECT_EQ(pool.FreeCount(69), 1);
    EXPECT_EQ(pool.Alloc(16), idle);
    EXPECT_EQ(pool.Alloc(69), probe);
    EXPECT_EQ(pool.FreeCount(16), 0);
}

}  // namespace
}  // namespace ActionSystem::testing
