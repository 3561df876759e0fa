#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "actions/runtime/action_group_pool.h"
#include "actions/runtime/action_pool.h"
#include "actions_fixture.h"
#include "support/engine/frames.h"

// Counts the allocations of this test program while asked to.

namespace {

bool g_counting = false;
int g_allocations = 0;

}  // namespace

namespace {

void* Allocate(std::size_t size, std::size_t alignment = alignof(std::max_align_t)) {
    if (g_counting) {
        ++g_allocations;
    }
    const std::size_t rounded = (std::max<std::size_t>(size, 1) + alignment - 1) / alignment * alignment;
    return alignment <= alignof(std::max_align_t) ? std::malloc(rounded)
                                                  : std::aligned_alloc(alignment, rounded);
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment = alignof(std::max_align_t)) {
    if (void* memory = Allocate(size, alignment)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

// Every form, so that whatever one form allocates another may free.
void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace ActionSystem::testing {
namespace {

/// The allocations that the call makes.
template <class Call>
int AllocationsOf(Call&& call) {
    g_allocations = 0;
    g_counting = true;
    call();
    g_counting = false;
    return g_allocations;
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
