/*
 * Sends monster announcements from a test server and follows each creature from the message
 * through its spawn steps to the registry, and after removal back to its parked place in the pool.
 * The fixture wires the pools, the manager and the creature kind first and connects last, because
 * start-up uses the pools and a message needs a host to receive it. One handle identifies the
 * monster throughout, so a test has one wolf at a time. The last test leaves the network out and
 * checks what start-up alone makes ahead of time.
 */
#include <gmock/gmock.h>

#include "../net/net_fixture.h"
#include "engine/scene/graph/live_counts.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/entity_attr.h"
#include "net/schema/announcements.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "resources/keyed_pools/entity_pool.h"
#include "support/game/table_builder.h"

namespace GameLogic {
namespace {

using NetWorkUnit::U8;
using server::Body;
using testing::ElementsAre;

/// A monster kind that notes its spawn steps and stands where its record says.
class AnnouncedBeast : public Creature {
public:
    void CreateHUD() override {}
    void InitComponents(std::int32_t, bool, bool) override { steps.emplace_back("components"); }
    // The record holds centimetres and the transform metres, so an announced x of 1250 ends as
    // 12.5. The step reads EntityAttr, so the record must be attached before it runs.
    void InitProperty() override {
        steps.emplace_back("property");
        SetLocationXZCMeter(EntityAttr()->x(), EntityAttr()->y());
    }
    void InitAIProperty() override { steps.emplace_back("ai"); }
    void SetCampValue(std::uint32_t) override {}
    void InitShadow(std::int32_t) override { steps.emplace_back("shadow"); }
    void InitVisible() override { steps.emplace_back("visible"); }
    void InitFinish() override { steps.emplace_back("finish"); }
    // The same object is spawned again after recycling. Clearing the notes here keeps the steps of
    // one life out of the next.
    void OnRecycle() override {
        steps.clear();
        Creature::OnRecycle();
    }

    std::vector<std::string> steps;
};

REGISTER_CLASS(AnnouncedBeast, Creature);

constexpr std::int64_t kWolf = 77;

/// The client as start-up wires it for entities: the pools, the entity manager as the host of the server's
/// announcements, and a server that announces monsters that the scripts leave to the manager.
class EntityAnnouncements : public NetWorkUnit::NetFixture {
protected:
    EntityAnnouncements() {
        support::WriteTable(
            "entityscriptoptions",
            R"([{"id": 1, "spawnSteps": [true, true, true, true, false, true], "behaviorCount": 1}])");
        // The typed fields match the first values that Announce puts, in order: a byte, the 64-bit
        // handle, then x and z as ints. The ids 0 and 2 are the ones its Body names. Change one
        // side and the other has to follow.
        LoadSchema(R"({
          "attributes": {"recv": []},
          "lookups": {"monster": []},
          "systems": [{"id": 0, "recv": [
            {"id": 2, "name": "monster", "fields": [{"type": "UChar", "slot": -3}, {"type": "Int64", "slot": -1},
              {"type": "Int", "slot": 1}, {"type": "Int", "slot": 2}, {"type": "None", "end": true}]}]}]})");
        const auto pools = engine::Node::Create("#Pools");
        pools->AddComponent<PoolSystem::EntityPool>();
        pools->AddComponent<PoolSystem::ContainerObjectPoolManager>();
        m_manager = engine::Node::Create("#EntityManager")->AddComponent<EntityManager>();
        // The kind has to be known before StartupApplication, which may already make creatures of
        // it, as the preload test below shows.
        EntityManager::SetPooledKind<AnnouncedBeast>(eCreatureKind::Monster);
        NetWorkUnit::SetEntityHost(m_manager);
        m_manager->StartupApplication();
        // Connecting comes last, so that no announcement can arrive before the manager is the host
        // and has started.
        Connect();
    }

    /// Announces the wolf at (x, z) centimetres and waits until it is registered.
    engine::Handle<AnnouncedBeast> Announce(int x_cm, int z_cm) {
        // No buffs and no effects.
        m_peer->Send(Body(0, 2).Put(U8(1), kWolf, x_cm, z_cm, U8(0), U8(0)));
        // An ASSERT macro can't be used in a function that returns a value, so a timeout is only
        // recorded here. Callers that go on to use the handle check it themselves.
        EXPECT_TRUE(support::RunUntil([&] { return m_manager->Entities().Find(kWolf) != nullptr; }));
        return m_manager->Entities().FindHandle(kWolf).As<AnnouncedBeast>();
    }

    // Returns as soon as the registry has dropped the handle. The node may still be active then,
    // so callers that need it parked wait further.
    void RemoveByServer() {
        m_peer->Send(Body(0, 5).Put(kWolf));
        EXPECT_TRUE(support::RunUntil([&] { return m_manager->Entities().Find(kWolf) == nullptr; }));
    }

    engine::Handle<EntityManager> m_manager;
};

TEST_F(EntityAnnouncements, AMonsterOfTheServerIsSpawnedNativelyWhereItStandsAndRemovedByItsMessage) {
    const engine::Handle<AnnouncedBeast> wolf = Announce(1250, 300);
    ASSERT_TRUE(wolf);
    EXPECT_THAT(wolf->steps, ElementsAre("components", "property", "ai", "shadow", "visible", "finish"));
    EXPECT_FLOAT_EQ(wolf->ThisTransform().Position().x, 12.5f);
    EXPECT_FLOAT_EQ(wolf->ThisTransform().Position().z, 3);
    EXPECT_EQ(wolf->Handle(), kWolf);
    EXPECT_EQ(m_manager->FindAttr(kWolf), wolf->EntityAttr());
    // Nothing reaches the scripts' list, as is expected of a spawn that the manager handles
    // natively.
    EXPECT_EQ(Eval<int>("#got"), 0);

    // Taken while the creature lives. Afterwards the weak pointer must be invalid although the
    // component still exists in the pool, which is why wolf can still be read below.
    const CreaturePtr life = wolf->ThisWeakPtr();
    RemoveByServer();
    support::RunFrames(2);
    EXPECT_FALSE(life.IsVaildSafe());
    EXPECT_FALSE(wolf->GetNode().ActiveSelf());
    EXPECT_EQ(m_manager->FindAttr(kWolf), nullptr);
}

TEST_F(EntityAnnouncements, RoundsOfSpawningAndRemovalLeaveTheNodesAndPoolsAsTheyWere) {
    // A removed creature is parked a frame later; each round waits for that, so the next one reuses it.
    const auto round = [&](int number) {
        const engine::Handle<AnnouncedBeast> wolf = Announce(100 + number, 100);
        RemoveByServer();
        EXPECT_TRUE(support::RunUntil([&] { return !wolf->GetNode().ActiveSelf(); }));
    };
    // The first round makes the creature and its record, so the counts are taken after it. From
    // then on each round has to reuse them: a single node left behind per round would show as 200
    // too many.
    round(0);
    const int nodes = engine::LiveNodeCount();
    const int parked = PoolSystem::EntityPool::Instance()->TransformCount();
    const int records = PoolSystem::ContainerObjectPoolManager::ObjectCount();
    for (int number = 1; number <= 200; ++number) {
        round(number);
    }
    EXPECT_EQ(engine::LiveNodeCount(), nodes);
    EXPECT_EQ(PoolSystem::EntityPool::Instance()->TransformCount(), parked);
    EXPECT_EQ(PoolSystem::ContainerObjectPoolManager::ObjectCount(), records);
}

class EntityPreload : public support::GameFixture {};

TEST_F(EntityPreload,
       StartUpMakesTheConfiguredCreaturesAheadWithTheirComponentsAndParksThemUnderTheEntityRoot) {
    support::WriteTable(
        "entityscriptoptions",
        R"([{"id": 1, "spawnSteps": [true, true, true, true, false, true], "behaviorCount": 1}])");
    // Only the pool and the manager are needed here, as nothing is announced. The list is filled
    // in before start-up reads it.
    const auto pool = engine::Node::Create("#Pools")->AddComponent<PoolSystem::EntityPool>();
    // Summons have a kind here but no options.
    pool->mEntityPoolProp = {{.entityType = 24, .preloadCount = 1},
                             {.entityType = 1, .preloadCount = 2},
                             {.entityType = 33, .preloadCount = 2}};
    const auto manager = engine::Node::Create("#EntityManager")->AddComponent<EntityManager>();
    EntityManager::SetPooledKind<AnnouncedBeast>(eCreatureKind::Monster);
    EntityManager::SetPooledKind<AnnouncedBeast>(eCreatureKind::Summon);
    // Capturing starts before start-up, since the message about type 24 is logged while the
    // creatures are being made.
    support::LogCapture log;
    manager->StartupApplication();
    support::RunFrames(5);

    // One of type 24 and two of type 1 make three. The two asked for under type 33 add nothing,
    // because no kind was set for it.
    EXPECT_EQ(pool->TransformCount(), 3) << "a type without a kind is skipped";
    EXPECT_EQ(log.Count("unknown entity type 24"), 1);
    // Parked creatures are inactive, so the search has to include inactive nodes or it would find
    // none of them.
    const std::vector<engine::Handle<AnnouncedBeast>> made =
        manager->entityRoot()->GetNode().GetComponentsInChildren<AnnouncedBeast>(engine::Inactive::Include);
    ASSERT_EQ(made.size(), 3u);
    for (const engine::Handle<AnnouncedBeast>& creature : made) {
        // Type 1 has a row of options and gets its components ahead. Its other steps have not run,
        // as the list holds nothing else. Type 24 has no row, so even that step is left out.
        const std::vector<std::string> steps =
            creature->poolID() == 24 ? std::vector<std::string>{} : std::vector<std::string>{"components"};
        EXPECT_EQ(creature->steps, steps) << "a type without options gets nothing";
        EXPECT_FALSE(creature->GetNode().ActiveSelf());
    }
}

}  // namespace
}  // namespace GameLogic
