/*
 * Checks the pools that park objects by an integer key and hand them out again, and the container
 * pool that does the same for plain objects by type. Creatures are created, freed at once or after
 * a delay, and created again, while a history string on each records its recycles and respawns.
 * Timed work such as delayed frees, trimming and dropping empty keys moves on only as RunFor or
 * RunFrames advance time. Handing out follows the order of parking, which several tests use to
 * tell which creature was parked first.
 */
#include <gmock/gmock.h>

#include "engine/scene/types/type.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "resources/keyed_pools/entity_pool.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/game/game_fixture.h"

namespace PoolSystem {
namespace {

using support::RunFor;

// A creature that writes its life into history: "-" for a recycle and "+" for a respawn. A newly
// made one that has not been parked has an empty history, so "+" first means that it was
// preloaded.
class PooledBeast : public engine::Component, public IPooledEntity {
public:
    int poolGroup() const override { return 0; }
    void SetPoolGroup(int /*group*/) override {}
    int poolID() const override { return m_key; }
    void SetPoolID(int key) override { m_key = key; }
    void OnRecycle() override { history += "-"; }
    void OnRespawn() override { history += "+"; }
    void DeleteSelf() override { EntityPool::FreeEntity(this, 0); }
    void DeleteSelf(float delay) override { EntityPool::FreeEntity(this, delay); }
    bool HasRunningMainCommand() const override { return busy; }

    std::string history;
    // Busy by default, so that a delayed free runs its full delay unless a test clears this; a
    // free ends early once the command is over.
    bool busy = true;

private:
    int m_key = PoolDefines::PoolID_None;
};
REGISTER_CLASS(PooledBeast, engine::Component);

class KeyedPools : public support::GameFixture {
protected:
    static constexpr int kBeast = 100;
    static engine::Handle<PooledBeast> Create() { return EntityPool::CreateEntity<PooledBeast>(kBeast); }

    // The static EntityPool calls act on this component, which is why the tests can read their
    // effect from its counts.
    engine::Handle<EntityPool> m_pool = engine::Node::Create("pool")->AddComponent<EntityPool>();
};

/// Counts the creatures that the preload shows before parking them.
struct PreloadWatch {
    PreloadWatch() { EntityPool::Preloaded().Add(listener); }
    // The listener captures this, so it must be taken off the shared event before the watch is
    // gone.
    ~PreloadWatch() { EntityPool::Preloaded().Remove(listener); }

    int shown = 0;
    engine::Delegate<void(IPooledEntity&, int)> listener = [this](IPooledEntity& entity, int type) {
        EXPECT_EQ(entity.poolID(), type);
        EXPECT_TRUE(dynamic_cast<engine::Component&>(entity).GetNode().ActiveSelf());
        ++shown;
    };
};

TEST_F(KeyedPools, PreloadsOneAFrameAndTrimsInPasses) {
    EntityPool::RegisterKind<PooledBeast>(kBeast);
    // Type 101 has neither a registered kind nor a preload count, and must not disturb the 13
    // creatures of the other type.
    m_pool->mEntityPoolProp = {{.entityType = 101}, {.entityType = kBeast, .preloadCount = 13}};
    PreloadWatch watch;
    EntityPool::Preload();
    EXPECT_EQ(m_pool->TransformCount(), 1);
    EXPECT_EQ(watch.shown, 1) << "each is shown to the entity manager before it is parked";
    RunFor(1);
    // About every 30 seconds a pass removes at most 2 parked creatures and stops at 8: 13, 11, 9,
    // 8, and then no change.
    for (const int expected : {11, 9, 8, 8}) {
        RunFor(30.25, 0.25);
        EXPECT_EQ(m_pool->TransformCount(), expected);
    }
    EXPECT_EQ(Create()->history, "+");
    EXPECT_EQ(watch.shown, 13);
}

TEST_F(KeyedPools, ATypesPropSetsHowItsParkedCreaturesAreTrimmed) {
    // The type's own numbers replace that behavior: one a pass down to two, so 4 parked creatures
    // become 3, then 2, and stay there.
    m_pool->mEntityPoolProp = {{.entityType = kBeast, .cullAbove = 2, .cullMaxPerPass = 1}};
    std::vector<engine::Handle<PooledBeast>> beasts;
    for (int made = 0; made < 4; ++made) {
        beasts.push_back(Create());
    }
    for (const auto& beast : beasts) {
        EntityPool::FreeEntity(beast, 0);
    }
    for (const int expected : {3, 2, 2}) {
        RunFor(30.25, 0.25);
        EXPECT_EQ(m_pool->TransformCount(), expected);
    }
}

TEST_F(KeyedPools, ADelayedFreeEndsWithTheCommandOrTheDelay) {
    const auto brief = Create();
    const auto lasting = Create();
    EntityPool::FreeEntity(brief, 3);
    EntityPool::FreeEntity(lasting, 3);
    RunFor(1);
    brief->busy = false;
    support::RunFrames();
    // The text left of the comma is brief's history and the right is lasting's: brief was recycled
    // in the frame after it stopped being busy, lasting not yet.
    EXPECT_EQ(brief->history + "," + lasting->history, "-,");
    // With the second already run this passes the 3 second delay, so lasting is parked although it
    // is still busy.
    RunFor(2.1);
    EXPECT_FALSE(lasting->GetNode().ActiveSelf());
    EXPECT_EQ(Create(), brief);
}

TEST_F(KeyedPools, FreeingTwiceNeitherSharesACreatureNorEndsItsNextLife) {
    const auto beast = Create();
    EntityPool::FreeEntity(beast, 1);
    // Four frees of one creature, two delayed and two immediate, may park it once. The delayed
    // ones must also be dropped, or they would end the life that the next Create begins; the
    // history "-+" after 2 seconds shows that they did not.
    m_pool->Despawn(beast, 1);
    m_pool->Despawn(beast);
    EntityPool::FreeEntity(beast, 0);
    EXPECT_EQ(Create(), beast);
    EXPECT_NE(Create(), beast);
    RunFor(2);
    EXPECT_EQ(beast->history, "-+");
}

TEST_F(KeyedPools, EmptyKeysAreForgottenOnlyWhileThereAreManyKeys) {
    std::vector<engine::Handle<PooledBeast>> beasts;
    for (int key = 0; key < 40; ++key) {
        beasts.push_back(EntityPool::CreateEntity<PooledBeast>(key));
        EntityPool::FreeEntity(beasts.back(), 0);
    }
    // Taking the parked creature of six keys leaves those keys empty, and 40 - 6 = 34 remain after
    // the next sweep. Two more empty keys bring it to 32, and from there an empty key is kept.
    for (int key = 0; key < 6; ++key) {
        EXPECT_EQ(EntityPool::CreateEntity<PooledBeast>(key), beasts[key]);
    }
    RunFor(1.1);
    EXPECT_EQ(m_pool->KeyCount(), 34);
    EntityPool::CreateEntity<PooledBeast>(6);
    EntityPool::CreateEntity<PooledBeast>(7);
    RunFor(1.1);
    EXPECT_EQ(m_pool->KeyCount(), 32);
    EntityPool::CreateEntity<PooledBeast>(8);
    RunFor(2.1);
    EXPECT_EQ(m_pool->KeyCount(), 32) << "few enough keys";
}

TEST_F(KeyedPools, AParkedCreatureDestroyedElsewhereIsReplaced) {
    support::LogCapture log;
    const auto beast = Create();
    EntityPool::FreeEntity(beast, 0);
    engine::DestroyNow(beast->GetNode());
    const auto next = Create();
    EXPECT_TRUE(next);
    // An empty history shows a newly made creature and not a respawned one.
    EXPECT_EQ(next->history, "");
    EXPECT_EQ(log.Count("TransformPoolBase:GetPooledTransform 100 pooledTransform is already deleted"), 1);
}

TEST_F(KeyedPools, DelayedFreesGoAtOnceWhenHiddenOrAllAtOnceLatestFirst) {
    const auto hidden = Create();
    const auto first = Create();
    const auto second = Create();
    const auto third = Create();
    hidden->GetNode().SetActive(false);
    // An inactive creature has nothing left to show, so the delay is skipped and it is parked at
    // once.
    EntityPool::FreeEntity(hidden, 3);
    EXPECT_EQ(hidden->history, "-");
    for (const auto& beast : {first, second, third}) {
        EntityPool::FreeEntity(beast, 5);
    }
    EXPECT_TRUE(third->GetNode().ActiveSelf());
    // During the delay the creature is still active, but it already hangs under the pool.
    EXPECT_EQ(third->GetTransform().Parent(), engine::Handle<engine::Transform>(m_pool->GetTransform()));
    // Ends the waiting frees from the latest to the first. As parked creatures come out in the
    // order they went in, hidden comes first, then third, second and first.
    EntityPool::RemoveAllDelayDestroy();
    EXPECT_EQ(Create(), hidden);
    EXPECT_EQ(Create(), third);
    EXPECT_EQ(Create(), second);
    EXPECT_EQ(Create(), first);

    // Detached by hand, so that the check below proves the delayed despawn puts it back under the
    // pool right away and not when the delay ends.
    first->GetTransform().SetParent({});
    m_pool->Despawn(first, 2);
    EXPECT_EQ(first->GetTransform().Parent(), engine::Handle<engine::Transform>(m_pool->GetTransform()));
    EXPECT_TRUE(first->GetNode().ActiveSelf());
    RunFor(1.9);
    EXPECT_EQ(first->history, "-+");
    RunFor(0.2);
    EXPECT_EQ(first->history, "-+-");
}

TEST_F(KeyedPools, AReusedObjectComesBackAtTheOriginUnlessItIsACreature) {
    const auto pools = engine::Node::Create("effects")->AddComponent<TransformIntKeyPool>();
    const TransformPool::CreateHandler<PooledBeast> create = [](int /*key*/) {
        return engine::Node::Create("effect")->AddComponent<PooledBeast>();
    };
    for (const bool is_creature : {false, true}) {
        TransformPool& pool = is_creature ? static_cast<TransformPool&>(*m_pool) : *pools;
        const auto made = pool.Spawn<PooledBeast>(PoolDefines::PoolID_EffectObject, create);
        engine::Transform& transform = made->GetTransform();
        transform.SetPosition({3, 4, 5});
        transform.SetRotation(glm::angleAxis(1.0f, engine::Vector3(0, 1, 0)));
        transform.SetLocalScale(engine::Vector3(2));
        pool.Despawn(made);
        // Moved again while parked, so the origin expected below must be set by Spawn; a reset
        // during Despawn would be undone here.
        transform.SetPosition({3, 4, 5});
        // The empty handler cannot make anything, so a result must be the parked object.
        EXPECT_EQ(pool.Spawn<PooledBeast>(PoolDefines::PoolID_EffectObject, {}), made);
        EXPECT_TRUE(made->GetNode().ActiveSelf());
        EXPECT_EQ(made->history, "-+");
        EXPECT_EQ(transform.LocalScale(), engine::Vector3(1));
        EXPECT_EQ(transform.Position(), is_creature ? engine::Vector3(3, 4, 5) : engine::Vector3(0));
        // Turned by 1 radian, w is cos(0.5), about 0.88, and without rotation it is 1, so the
        // comparison holds exactly when the rotation was reset. A creature keeps its place and
        // rotation, but its scale returns to 1 in both pools.
        EXPECT_EQ(transform.Rotation().w > 0.999999f, !is_creature);
        EXPECT_FALSE(pool.Spawn<PooledBeast>(PoolDefines::PoolID_EffectObject, {}))
            << "nothing parked and no way to make one";
    }
}

struct PooledRecord : IPoolAbleObject {
    void OnRecycle() override { value = 0; }
    int value = 0;
};

TEST(ContainerPool, HandsAFreedObjectOutOnce) {
    const auto record =
        ContainerObjectPoolManager::Alloc<PooledRecord>([](PooledRecord& made) { made.value = 3; });
    EXPECT_EQ(record->value, 3);
    record->value = 7;
    ContainerObjectPoolManager::Free(record);
    // The second free of the same object must not park it again, or two later callers would share
    // it.
    ContainerObjectPoolManager::Free(record);
    EXPECT_EQ(record->value, 0);
    // An object that did not come from Alloc is accepted as well, which makes the count 2.
    ContainerObjectPoolManager::Free(engine::MakeShared<PooledRecord>());
    EXPECT_EQ(ContainerObjectPoolManager::CacheInfo(), "PoolSystem.PooledRecord:2\n");
    EXPECT_EQ(ContainerObjectPoolManager::ObjectCount(), 2);
    // The object parked first comes out first, and the next call must give a different one.
    EXPECT_EQ(ContainerObjectPoolManager::Alloc<PooledRecord>(), record);
    EXPECT_NE(ContainerObjectPoolManager::Alloc<PooledRecord>(), record);
}

}  // namespace
}  // namespace PoolSystem
