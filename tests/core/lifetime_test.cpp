/*
 * Pins down when shared objects of the core layer are released: singletons, counted objects, their
 * containers, weak pointers and pooled records. Most counting tests use Counted, which records its
 * deletion instead of vanishing, so counts can still be read afterwards. Delayed releases move on
 * as the tests run frames, and what is still pending goes at engine shutdown. Several tests call
 * back into a container or the release queue from within a deletion, which is where the order of
 * steps matters most.
 */
#include <unordered_set>

#include <gmock/gmock.h>

#include "core/lifetime/memory_management.h"
#include "core/lifetime/pool_able_object.h"
#include "core/lifetime/ref_containers.h"
#include "core/lifetime/ref_holder.h"
#include "core/lifetime/ref_mono.h"
#include "core/lifetime/shared_singleton_behaviour.h"
#include "core/lifetime/singleton.h"
#include "engine/base/time.h"
#include "engine/scene/frame/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "support/engine/frames.h"
#include "support/game/game_fixture.h"

namespace GameCore {
namespace {

using engine::Node;
using support::RunFrames;

struct PlainService : Singleton<PlainService> {};
struct NodeService : SharedSingletonBehaviour<NodeService> {};
REGISTER_CLASS(NodeService, engine::Component);
struct PooledRecord : PoolAbleObject<PooledRecord> {};

/// A component base with hooks of its own.
struct Counter : engine::Component {
    void DidWake() override { ++wakes; }
    void WillDestroy() override { ++destroys; }
    int wakes = 0;
    int destroys = 0;
};
REGISTER_CLASS(Counter, engine::Component);
// Puts Counter beneath the singleton layer, so that layer has to pass the wake and destroy hooks
// on to it.
struct CountingService : SharedSingletonBehaviour<CountingService, Counter> {};
REGISTER_CLASS(CountingService, Counter);

struct Counted : RefObject {
    // The hook runs before the counter, so a hook that throws leaves deletions unchanged. The
    // increment also touches the object after the hook, which may have dropped the last outside
    // reference.
    void DeleteSelf() override {
        on_delete.CallIfSet();
        ++deletions;
    }

    engine::Action on_delete;
    int deletions = 0;
};

// Hands out an object with a count of one, so a single Release deletes it.
engine::Shared<Counted> Retained() {
    const auto object = engine::MakeShared<Counted>();
    object->Retain();
    return object;
}

using Lifetime = support::GameFixture;

TEST_F(Lifetime, AReleasedSingletonStaysGone) {
    EXPECT_EQ(&PlainService::Instance(), &PlainService::Instance());
    PlainService::Release();
    // Instance creates the object on first use, but not again once it was released.
    EXPECT_THROW(PlainService::Instance(), engine::NullError);
}

TEST_F(Lifetime, AnyDestroyedComponentClearsItsSingleton) {
    const auto first = Node::Create("first")->AddComponent<NodeService>();
    const auto second = Node::Create("second")->AddComponent<NodeService>();
    // The component added last takes over as the instance.
    EXPECT_EQ(NodeService::Instance(), second);
    engine::DestroyNow(first);
    // The second service still lives, yet destroying the first clears the reference: the destroy
    // hook does not compare itself with the current instance.
    EXPECT_FALSE(NodeService::hasInstance());
}

TEST_F(Lifetime, AServiceOnAComponentBaseKeepsThatBasesHooks) {
    // Unlike the plain singleton, this one is not created on demand; it stays null until a
    // component is added.
    EXPECT_FALSE(CountingService::Instance());
    const auto service = Node::Create("service")->AddComponent<CountingService>();
    EXPECT_EQ(CountingService::Instance(), service);
    EXPECT_EQ(service->wakes, 1);
    CountingService& kept = *service;
    engine::DestroyNow(service);
    EXPECT_EQ(kept.destroys, 1);
    EXPECT_FALSE(CountingService::hasInstance());
}

TEST_F(Lifetime, OnlyTheStepFromOneToZeroDeletes) {
    auto object = Retained();
    object->Retain();
    // The count starts at two and goes 1, 0, -1. The third call finds it already at zero and must
    // not delete again.
    for (const int deletions : {0, 1, 1}) {
        object->Release();
        EXPECT_EQ(object->deletions, deletions);
    }
    EXPECT_EQ(object->ReferencedCount(), -1);

    object = Retained();
    // Drops the test's own reference while Release is still running, so Release has to keep the
    // object alive until it is done.
    object->on_delete = [&] { object = nullptr; };
    object->Release();
    EXPECT_FALSE(object);
}

TEST_F(Lifetime, DelayedReleasesGoOneAFrameInUnscaledTime) {
    // Scaled time stands still from here on, so any progress below comes from unscaled time.
    engine::Time::SetScale(0);
    const auto late = Retained();
    const auto first = Retained();
    const auto second = Retained();
    // Queued first but due last; it must not hold up the two releases queued after it.
    MemoryManagement::DelayRelease(late, 5);
    first->AutoRelease();
    second->AutoRelease();

    // Both become due together, yet a frame performs one release, in the order of queueing: none,
    // then first, then second.
    for (const auto& [of_first, of_second] : {std::pair(0, 0), {1, 0}, {1, 1}}) {
        RunFrames(1, 0.06);
        EXPECT_EQ(first->deletions, of_first);
        EXPECT_EQ(second->deletions, of_second);
    }
    // Three frames of 0.06 s make 0.18 s, so this reaches about 4.88 s, short of the delay of 5,
    // and the next 0.2 s passes it.
    support::RunFor(4.7);
    EXPECT_EQ(late->deletions, 0);
    support::RunFor(0.2);
    EXPECT_EQ(late->deletions, 1);
}

TEST_F(Lifetime, AReleaseThatRaisesHappensOnce) {
    const auto object = Retained();
    object->on_delete = [] { throw engine::Error("boom"); };
    object->AutoRelease();
    support::RunFor(1);
    // Many frames have passed since the error. Had the failed entry stayed queued, the count would
    // have dropped below zero.
    EXPECT_EQ(object->ReferencedCount(), 0);
}

TEST_F(Lifetime, TheShutdownLeavesNoReleasePending) {
    const auto first = Retained();
    const auto chained = Retained();
    const auto afterwards = Retained();
    // Queues another release while the shutdown is working through the pending ones, so the
    // shutdown must also take entries that arrive meanwhile.
    first->on_delete = [&] { chained->AutoRelease(); };
    first->AutoRelease();
    engine::ShutDown();
    // No frame will come any more, so this release has to happen at once.
    afterwards->AutoRelease();
    EXPECT_EQ(chained->deletions, 1);
    EXPECT_EQ(afterwards->deletions, 1);
}

TEST_F(Lifetime, AListHoldsOneCountAnEntry) {
    const auto a = engine::MakeShared<Counted>();
    const auto b = engine::MakeShared<Counted>();
    RefList<Counted> list;
    list.Add(a);
    // Replacing an entry by itself must not let its only count touch zero, or a would be deleted
    // here. Copying the list from itself below carries the same risk.
    list.Set(0, a);
    list.TryAdd(a);
    list.Insert(0, b);
    list.CopyFrom(list);
    // A refused insertion must not leave a count behind; the next line would then read 3.
    EXPECT_THROW(list.Insert(5, a), engine::IndexError);
    EXPECT_EQ(a->ReferencedCount(), 2);
    EXPECT_EQ(a->deletions, 0);

    // Runs inside Remove, when the count of a reaches zero. The nested Clear releases b and must
    // find no entry of a left, or a would end below zero.
    a->on_delete = [&] { list.Clear(); };
    list.Remove(a);
    EXPECT_EQ(a->ReferencedCount(), 0);
    EXPECT_EQ(b->ReferencedCount(), 0);
}

TEST_F(Lifetime, ADictionaryHoldsOneCountAValue) {
    const auto a = engine::MakeShared<Counted>();
    const auto b = engine::MakeShared<Counted>();
    RefDictionary<int, Counted> map;
    map.Add(1, a);
    // The refused value gains no count: b later goes to 1, then 2, and back to 1 when key 1 is
    // removed.
    EXPECT_THROW(map.Add(1, b), engine::KeyError);
    map.Set(1, b);
    map.Set(2, b);
    EXPECT_EQ(a->deletions, 1);
    EXPECT_FALSE(map.ContainsValue(a));
    EXPECT_TRUE(map.Remove(1));
    EXPECT_FALSE(map.Remove(1));
    EXPECT_EQ(map[2]->ReferencedCount(), 1);
    map.Clear();
    EXPECT_EQ(b->deletions, 1);
}

TEST_F(Lifetime, AComponentListRemovesOneOccurrence) {
    const auto item = Node::Create("item")->AddComponent<RefMono>();
    RefMonoList list;
    EXPECT_FALSE(list.Remove(item));
    list.Add(item);
    list.Add(item);
    EXPECT_TRUE(list.Remove(item));
    // The item was added twice and holds one count per entry, so one is left.
    EXPECT_EQ(item->ReferencedCount(), 1);
    list.Clear();
    EXPECT_EQ(item->ReferencedCount(), 0);
}

TEST_F(Lifetime, WeakPointersOfOneLifeFindEachOtherInASet) {
    const auto holder = Node::Create("holder")->AddComponent<RefHolder>();
    const RefHolderPtr own = holder->ThisWeakPtr();
    // Built from the holder directly, this starts a life of its own. Equality and hashing follow
    // the life, not the object, so it differs from own although both point to the same holder.
    const RefHolderPtr other_life(holder);
    std::unordered_set<RefHolderPtr> lives{own};
    EXPECT_TRUE(lives.contains(RefHolderPtr(own)));
    EXPECT_FALSE(lives.contains(other_life));
    EXPECT_FALSE(lives.contains(RefHolderPtr::emptyptr));
}

TEST_F(Lifetime, WeakPointersShareTheEndOfALife) {
    const auto holder = Node::Create("holder")->AddComponent<RefHolder>();
    const RefHolderPtr own = holder->ThisWeakPtr();
    const RefHolderPtr never_cleaned(holder);
    const RefHolderPtr earlier_life(holder);
    // Cleaning a temporary copy ends the life for its other copies too, and Set cannot revive it.
    RefHolderPtr(earlier_life).Clean();
    earlier_life.Set(holder);
    EXPECT_FALSE(earlier_life.Object());
    EXPECT_EQ(own.Object(), holder);
    EXPECT_EQ(RefHolderPtr(), RefHolderPtr::emptyptr);
    EXPECT_NE(own, RefHolderPtr::emptyptr);
    EXPECT_FALSE(RefHolderPtr::emptyptr.IsVaildSafe());

    holder->KillSelf();
    RunFrames();
    EXPECT_FALSE(own.IsVaild());
    // The order of these three checks matters. IsVaild reads the shared mark and does not notice
    // that the holder is gone; IsVaildSafe looks at the holder and ends the life, after which
    // IsVaild is false as well.
    EXPECT_TRUE(never_cleaned.IsVaild());
    EXPECT_FALSE(never_cleaned.IsVaildSafe());
    EXPECT_FALSE(never_cleaned.IsVaild());
}

TEST_F(Lifetime, RecordsComeBackInTheOrderOfTheirRecycling) {
    const auto a = PooledRecord::Create();
    const auto b = PooledRecord::Create();
    PooledRecord::Recycle(a);
    PooledRecord::Recycle(b);
    // The pool is a queue: a was recycled first and returns first.
    EXPECT_EQ(PooledRecord::Create(), a);
    // Empties the pool while b still waits in it, so the next Create cannot hand out b.
    PooledRecord::Initialize();
    EXPECT_NE(PooledRecord::Create(), b);
}

}  // namespace
}  // namespace GameCore
