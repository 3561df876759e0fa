#include <gtest/gtest.h>

#include "actions/runtime/action_group_pool.h"
#include "actions/runtime/action_pool.h"
#include "actions_fixture.h"
#include "app/allocation_counter.h"
#include "support/engine/frames.h"

namespace ActionSystem::testing {
namespace {

/// The allocations that the call makes.
template <class Call>
std::int64_t AllocationsOf(Call&& call) {
    const support::AllocationCounter allocations;
    call();
    return allocations.Count();
}

using Allocations = ActionsFixture;

TEST_F(Allocations, NoneToBuildATreeFromWarmPoolsOrToRunIt) {
    AddRoots({{"skill", support::ActionNode("Parallel", R"("children": [
        {"kind": "Sequence", "children": [
            {"kind": "Wait", "data": [{"bool": false}, {"float": 0}, {"float": 0}], "slots": ["#WAIT"]},
            {"kind": "UntilTrue", "data": [{"bool": true}], "slots": ["#CAST"]}]},
        {"kind": "IFCondition", "data": [{"bool": true}], "slots": ["local"], "locals": [{"slot": 0, "bool": true}],
         "children": [{"kind": "WaitMs", "slots": ["#N1"]}]},
        {"kind": "Selector", "children": [{"kind": "Idle"}]}])")}});
    ActionGroupPool& trees = ActionGroupPool::Instance();
    trees.Free(trees.Get("skill"));
    trees.ClearCache();

    engine::Shared<Action> tree;
    EXPECT_EQ(AllocationsOf([&] { tree = trees.Create("skill"); }), 0);
    ASSERT_TRUE(tree);
    trees.Free(std::move(tree));

    const auto manager = AddManager();
    const engine::Shared<ActionRunner> runner = manager->SetRootAction("skill");
    runner->SetSharedVariable(12, 10.0f);
    runner->SetSharedVariable(64, 5000);
    runner->Enable();
    runner->OnUpdate();
    support::RunFrames(1);
    EXPECT_EQ(AllocationsOf([&] {
                  for (int i = 0; i < 10; ++i) {
                      runner->OnUpdate();
                  }
              }),
              0);
    EXPECT_EQ(runner->CurrentTaskStatus(), ActionStatus::Running);

    const auto replay = [&] {
        manager->SetRootAction("skill");
        manager->SetSharedVariable(12, 10.0f);
        manager->EnableAction();
        support::RunFrames(1);
    };
    replay();
    EXPECT_EQ(AllocationsOf(replay), 0);
}

}  // namespace
}  // namespace ActionSystem::testing
