/*
 * Checks that the server's entity messages reach the right creature, attribute record, scene
 * history and event listeners. A test announces or builds an entity, feeds it message bytes, and
 * compares the orders noted by a creature double with the expected text. Bytes sent through the
 * peer need frames to arrive, so those tests wait with RunUntil; after Deliver most effects are
 * checked at once. Coordinates in messages and records are centimetres, while transforms and walk
 * orders are metres, with a record's y becoming the world's z. Later tests cover callbacks that
 * change the world or the listeners while a message is still being handled.
 */
#include <gmock/gmock.h>

#include "../creatures/kinds_fixture.h"
#include "../net/net_fixture.h"
#include "core/loop/global_event_type.h"
#include "core/loop/msg_dispatcher.h"
#include "creatures/monsters/monster.h"
#include "creatures/npcs/npc_base.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/entity_attr.h"
#include "net/schema/announcements.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "resources/keyed_pools/entity_pool.h"
#include "scene/loading/map_manager.h"
#include "script/facades/game_interface.h"
#include "script/facades/player_control.h"
#include "script/facades/scene/scene_history.h"
#include "support/engine/frames.h"
#include "support/game/table_builder.h"

namespace GameLogic {
namespace {

using NetWorkUnit::U8;
using server::Body;
using testing::ElementsAre;

/// A monster kind that notes the orders it is given. `onStop` runs inside every stop, as a script might.
class SyncedBeast : public Creature {
public:
    void CreateHUD() override {}
    void InitComponents(std::int32_t, bool, bool) override {}
    // Places the creature from its record, so a wolf announced at (100, 200) stands at x = 1, z =
    // 2 metres.
    void InitProperty() override { SetLocationXZCMeter(EntityAttr()->x(), EntityAttr()->y()); }
    void SetCampValue(std::uint32_t) override {}
    void InitShadow(std::int32_t) override {}
    // A plain flag, so a test can make the creature count as dead without sending a death.
    bool IsDead() const override { return dead; }
    // The order is noted and not carried out, so the creature stays where it was. std::to_string
    // prints floats with six decimals and a bool as 0 or 1, hence texts such as "walk 12.500000
    // -3.000000 1 0".
    bool CommandServerWalk(engine::Vector3 pos, int animatorID, bool IsDirectional) override {
        orders.push_back("walk " + std::to_string(pos.x) + " " + std::to_string(pos.z) + " " +
                         std::to_string(animatorID) + " " + std::to_string(IsDirectional));
        return true;
    }
    void StopMoveCommand(bool restoreIdle) override {
        orders.push_back("stop " + std::to_string(restoreIdle));
        if (onStop) {
            // The callback is moved out before it is called. It thus runs once even if it causes
            // another stop, and it stays alive during its own call even if it recycles this
            // creature, which clears `onStop`.
            std::exchange(onStop, {})();
        }
    }
    bool CommandDead(float kick, bool dispear, std::int64_t killer) override {
        orders.push_back("dead " + std::to_string(kick) + " " + std::to_string(dispear) + " " +
                         std::to_string(killer));
        return true;
    }
    void ChangeDir(std::int32_t dir, bool now) override {
        orders.push_back("turn " + std::to_string(dir) + " " + std::to_string(now));
    }
    void SetHUDName(const engine::OptionalText& name, bool fadeout) override {
        orders.push_back("hud " + std::string(name.value_or("")) + " " + std::to_string(fadeout));
    }
    // The creature comes from a pool, so its notes, its flag and its callback must be cleared or
    // the next life would inherit them.
    void OnRecycle() override {
        orders.clear();
        dead = false;
        onStop = {};
        Creature::OnRecycle();
    }

    // One line for each order, oldest first. Tests clear it when earlier orders would blur the
    // comparison.
    std::vector<std::string> orders;
    bool dead = false;
    std::function<void()> onStop;
};

REGISTER_CLASS(SyncedBeast, Creature);

// The script calls below spell this handle out as 77, so the two must change together.
constexpr std::int64_t kWolf = 77;
constexpr std::int64_t kHunter = 5;

/// The client as start-up wires it for entities, with the scene history of the start scene, a server that
/// announces monsters, and a record of every death announced on the event bus.
class EntitySync : public NetWorkUnit::NetFixture {
protected:
    EntitySync() {
        support::WriteTable(
            "entityscriptoptions",
            R"([{"id": 1, "spawnSteps": [true, true, true, true, false, true], "behaviorCount": 1}])");
        // Attribute 7 is the level.
        LoadSchema(R"({
          "attributes": {"recv": []},
          "lookups": {"monster": [{"id": 7, "type": "Int"}], "actor": [{"id": 7, "type": "Int"}]},
          "systems": [{"id": 0, "recv": [
            {"id": 2, "name": "monster", "fields": [{"type": "UChar", "slot": -3}, {"type": "Int64", "slot": -1},
              {"type": "Int", "slot": 1}, {"type": "Int", "slot": 2}, {"type": "None", "end": true}]}]}]})");
        // The pools, the history and the manager are made first and the connection last, so they
        // and the death listener are in place before the server can send anything.
        const auto pools = engine::Node::Create("#Pools");
        pools->AddComponent<PoolSystem::EntityPool>();
        pools->AddComponent<PoolSystem::ContainerObjectPoolManager>();
        m_history = engine::Node::Create("#SceneHistory")->AddComponent<SceneHistory>();
        m_manager = engine::Node::Create("#EntityManager")->AddComponent<EntityManager>();
        // Announced monsters become SyncedBeasts, which is what lets the tests convert a found
        // entity to that type.
        EntityManager::SetPooledKind<SyncedBeast>(eCreatureKind::Monster);
        NetWorkUnit::SetEntityHost(m_manager);
        m_manager->StartupApplication();
        GameCore::MsgDispatcher::AddEventListener(
            GameCore::GlobalEventType::GAMELOGIC_ENTITY_DEAD_BROACAST,
            [this](const engine::Values& args) { m_deaths.push_back(args); });
        Connect();
    }

    // NOLINTNEXTLINE(bugprone-exception-escape): a failed reset ends the run.
    ~EntitySync() override { GameInterface::Instance().LeaveGameState(); }

    /// Announces the wolf at (x, z) centimetres and waits until it is registered.
    engine::Handle<SyncedBeast> Announce(int x_cm, int z_cm) {
        // The values follow the schema's monster message: 1 into slot -3, the handle into slot -1,
        // then x and z into slots 1 and 2.
        m_peer->Send(Body(0, 2).Put(U8(1), kWolf, x_cm, z_cm, U8(0), U8(0)));
        // The bytes take some frames to arrive, so a lookup straight after Send could still find
        // nothing.
        EXPECT_TRUE(support::RunUntil([&] { return m_manager->Entities().Find(kWolf) != nullptr; }));
        return m_manager->Entities().FindHandle(kWolf).As<SyncedBeast>();
    }

    // Keeps order and duplicates, so an entity recorded at its death and again at its removal
    // shows up twice.
    std::vector<std::int64_t> HistoryHandles() const {
        std::vector<std::int64_t> handles;
        for (const SceneHistory::EntityHistory& entry : m_history->Entities()) {
            handles.push_back(entry.handle);
        }
        return handles;
    }

    engine::Handle<SceneHistory> m_history;
    engine::Handle<EntityManager> m_manager;
    // One entry for each broadcast, holding a copy of its arguments, so they can be examined after
    // the event is over.
    std::vector<engine::Values> m_deaths;
};

TEST_F(EntitySync, TheServersMoveChangeKillAndRemoveReachAnAnnouncedMonster) {
    const engine::Handle<SyncedBeast> wolf = Announce(100, 200);
    ASSERT_TRUE(wolf);
    std::vector<std::string> heard;
    // Just the first callback, for integer changes, is given; the other three stay empty.
    GameInterface::Instance().AddEntityEventListener(
        kWolf, 1,
        [&heard](int index, std::int32_t value, std::int32_t) {
            heard.push_back(std::to_string(index) + "=" + std::to_string(value));
        },
        {}, {}, {});

    // The body holds the handle, the start and the target. The target (1250, -300) becomes 12.5
    // and -3 metres in the order.
    m_peer->Send(Body(0, 9).Put(kWolf, 100, 200, 1250, -300));
    EXPECT_TRUE(support::RunUntil([&] { return !wolf->orders.empty(); }));
    EXPECT_THAT(wolf->orders, ElementsAre("walk 12.500000 -3.000000 1 0")) << "the start is not used";

    // Sets attribute 7, typed Int in the schema, to 9. Both the creature's own value and the
    // scripts' listener must show it.
    m_peer->Send(Body(0, 6).Put(kWolf, U8(1), U8(7), std::uint32_t{9}));
    EXPECT_TRUE(support::RunUntil([&] { return wolf->GetAttrInt(7) == 9; }));
    EXPECT_THAT(heard, ElementsAre("7=9")) << "the scripts' record hears the change too";

    // Drops the walk order, so the comparison after the death holds nothing but what the death
    // caused.
    wolf->orders.clear();
    // A death first stops the creature without restoring idle, then kills it. The 5 at the end of
    // the order is the killer's handle.
    m_peer->Send(Body(0, 35).Put(kWolf, kHunter, std::int32_t{1}));
    EXPECT_TRUE(support::RunUntil([&] { return !m_deaths.empty(); }));
    EXPECT_THAT(wolf->orders, ElementsAre("stop 0", "dead 1.000000 0 5"));
    ASSERT_EQ(m_deaths.size(), 1u);
    ASSERT_EQ(m_deaths[0].size(), 1u);
    ASSERT_TRUE(m_deaths[0][0].Is<std::int64_t>()) << "the handle, boxed as a signed 64-bit number";
    EXPECT_EQ(m_deaths[0][0].As<std::int64_t>(), kWolf);
    // The position is still x = 1 because the earlier walk was noted but never carried out.
    ASSERT_EQ(m_history->Entities().size(), 1u);
    EXPECT_EQ(m_history->Entities()[0].entityType, 1);
    EXPECT_FLOAT_EQ(m_history->Entities()[0].position.x, 1);
    EXPECT_EQ(m_history->GetEntityHistoryEntityType(kWolf), 1);

    // The removal adds a second history entry beside the one for the death; announcing the wolf
    // again then clears both.
    m_peer->Send(Body(0, 5).Put(kWolf));
    EXPECT_TRUE(support::RunUntil([&] { return m_manager->Entities().Find(kWolf) == nullptr; }));
    EXPECT_THAT(HistoryHandles(), ElementsAre(kWolf, kWolf)) << "dead, then gone";

    // Back again: it is no longer one that has gone.
    Announce(100, 200);
    EXPECT_TRUE(m_history->Entities().empty());
}

TEST_F(EntitySync, AMonsterThatAScriptMadeIsMovedChangedKilledAndRemovedByTheServersBytes) {
    // Past the doubles' exact integers: only the boxed form names it.
    constexpr std::int64_t kBig = (std::int64_t{1} << 53) + 1;
    auto record = testing_kinds::MonsterRecord(1);
    record->set_handle(kBig);
    record->set_x(100);
    record->set_y(200);
    // This record is built by hand and not by an announcement, so it is given its own lookup,
    // which makes attribute 7 known as an Int.
    record->SetTypeLookup(
        std::make_shared<NetWorkUnit::TypeLookup>(NetWorkUnit::TypeLookup{{7, NetWorkUnit::eDataType::Int}}));
    SetGlobal("record", record);
    SetGlobal("big", kBig);
    // Type 1 makes a monster, so the creature comes from the pooled kind the fixture set and can
    // be converted to SyncedBeast.
    RunLua("id = CS.CreateNPC(record, 1, 1, -1, {name = 'wolf'})");
    const engine::Handle<SyncedBeast> wolf = m_manager->Entities().FindHandle(kBig).As<SyncedBeast>();
    ASSERT_TRUE(wolf);
    EXPECT_EQ(Eval<int>("id"), wolf->objectLookupID());
    EXPECT_EQ(Eval<std::string>("CS.FindEntity(big).name"), "wolf");

    Deliver(Body(0, 9).Put(kBig, 100, 200, 1250, -300));
    EXPECT_THAT(wolf->orders, ElementsAre("walk 12.500000 -3.000000 1 0"));
    Deliver(Body(0, 6).Put(kBig, U8(1), U8(7), std::uint32_t{9}));
    EXPECT_EQ(Eval<int>("EntityInterface.Creature_GetAttrInt(id, 7)"), 9);
    Deliver(Body(0, 35).Put(kBig, kHunter, std::int32_t{1}));
    // The orders were not cleared, so the walk is still among them; the check asks only that the
    // death is there.
    EXPECT_THAT(wolf->orders, testing::Contains("dead 1.000000 0 5"));
    Deliver(Body(0, 5).Put(kBig));
    EXPECT_TRUE(support::RunUntil([&] { return m_manager->Entities().Find(kBig) == nullptr; }));
    // One more frame runs after the handle has left the manager, before the scripts' id is
    // expected to lead nowhere.
    support::RunFrames(1);

    // The id follows the message with no space between, and the expected text is joined in the
    // same way.
    EXPECT_THAT(ErrorOf("EntityInterface.Creature_PauseAI(id)"),
                testing::HasSubstr("Creature_PauseAI object not found" + std::to_string(Eval<int>("id"))));
}

TEST_F(EntitySync, AStopMovesOnlyWhatIsAwayAndADeadCreatureOnlyWhenFar) {
    // `x_cm` is where the server says the wolf stopped, and `stops` whether that should move it.
    // Alive, being 1 m off (200) is enough. Dead, 1.5 m (250) is still ignored and 2.5 m (350) is
    // not.
    struct Case {
        bool dead;
        int x_cm;
        bool stops;
    };
    // The wolf stands at (1, 2) metres.
    const Case cases[] = {
        {false, 100, false}, {true, 100, false}, {true, 250, false}, {true, 350, true}, {false, 200, true},
    };
    const engine::Handle<SyncedBeast> wolf = Announce(100, 200);
    for (const Case& c : cases) {
        wolf->orders.clear();
        wolf->dead = c.dead;
        // A stop that takes effect moves the wolf, so each case puts it back; otherwise the
        // distances would be measured from the last case's place.
        wolf->ThisTransform().SetPosition({1, 0, 2});
        // z is the wolf's own 200, so x alone makes the distance.
        Deliver(Body(0, 8).Put(kWolf, c.x_cm, 200));
        EXPECT_EQ(!wolf->orders.empty(), c.stops) << c.dead << " " << c.x_cm;
        EXPECT_FLOAT_EQ(wolf->ThisTransform().Position().x, c.stops ? c.x_cm * 0.01f : 1) << c.x_cm;
    }

    // The scripts replay a stop with the message's fields.
    wolf->dead = false;
    RunLua("GameInterface.Recv_EntityStopMove(77, 400, 200)");
    EXPECT_FLOAT_EQ(wolf->ThisTransform().Position().x, 4);
}

/// Notes each placement of the main player.
class NotingPlayerControl final : public IPlayerControl {
public:
    void ResetLocation(std::int32_t x, std::int32_t z, bool stop) override {
        placements.push_back(std::to_string(x) + " " + std::to_string(z) + " " + std::to_string(stop));
    }

    std::vector<std::string> placements;
};

TEST_F(EntitySync, AStopOfTheMainPlayerPlacesItByServerOrderOnlyWhenFar) {
    NotingPlayerControl control;
    // The installed pointer refers to a local object, so it is taken back before the test ends.
    IPlayerControl::Install(&control);
    // Type 20 is the main player's, which is why its stops go to the player control and not to the
    // creature.
    const auto player = testing_kinds::MakeKind<SyncedBeast>(testing_kinds::ActorRecord(20));
    m_manager->AddEntity(kHunter, player);
    player->ThisTransform().SetPosition({1, 0, 2});
    // The control only notes, so the player stays at (1, 2) and the three distances are 0, 1 and 3
    // m. The first places nothing, the second places without the stop flag, and the third sets it.
    Deliver(Body(0, 8).Put(kHunter, 100, 200));
    Deliver(Body(0, 8).Put(kHunter, 200, 200));
    Deliver(Body(0, 8).Put(kHunter, 400, 200));
    IPlayerControl::Install(nullptr);
    EXPECT_THAT(control.placements, ElementsAre("200 200 0", "400 200 1")) << "nothing where it stands";
    EXPECT_TRUE(player->orders.empty()) << "the player control places the main player";
}

TEST_F(EntitySync, AMoveOfAnEntityNotSpawnedIsKeptInItsRecord) {
    // The record is registered but no creature is made for it.
    const auto record = engine::MakeShared<NetWorkUnit::monster_attr>();
    record->set_handle(kHunter);
    EntityManager::AddAttr(record);
    // With no creature to order about, the start lands in x and y and the target in tx and ty. The
    // start time is set as well, so the record no longer counts as never moved.
    Deliver(Body(0, 9).Put(kHunter, 10, 20, 30, 40));
    EXPECT_EQ(std::tuple(record->x(), record->y(), record->tx(), record->ty()), std::tuple(10, 20, 30, 40));
    EXPECT_NE(record->LastMoveStartTime, NetWorkUnit::entity_attr::kNeverMoved);

    // Neither creature nor record: nothing, and no error.
    support::LogCapture log;
    Deliver(Body(0, 9).Put(std::int64_t{999}, 10, 20, 30, 40));
    Deliver(Body(0, 35).Put(std::int64_t{999}, kHunter, 0));
    EXPECT_TRUE(m_deaths.empty()) << "no death for a handle without a creature";
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(EntitySync, TurnsTeleportsAndRenamesReachTheCreature) {
    const engine::Handle<SyncedBeast> wolf = Announce(100, 200);
    wolf->orders.clear();
    // The turn is passed on with `now` false, seen as the 0 after 270.
    Deliver(Body(0, 25).Put(kWolf, std::uint16_t{270}));
    // A rename changes both the name over the creature's head and the name it reports.
    Deliver(Body(0, 40).Put(kWolf).Text("Grey Wolf"));
    EXPECT_THAT(wolf->orders, ElementsAre("turn 270 0", "hud Grey Wolf 0"));
    EXPECT_EQ(wolf->EntityName(), "Grey Wolf");

    // Kind 0 places it at once, and so does the scripts' replay.
    Deliver(Body(0, 27).Put(kWolf, std::uint16_t{0}, 500, 600, std::uint16_t{90}, U8(0)));
    EXPECT_FLOAT_EQ(wolf->ThisTransform().Position().x, 5);
    // The arguments are the handle, kind 0, the place and two more numbers; 800 cm gives z = 8.
    RunLua("GameInterface.Recv_EntityTeleport(77, 0, 700, 800, 90, 0)");
    EXPECT_FLOAT_EQ(wolf->ThisTransform().Position().z, 8);
}

TEST_F(EntitySync, AnObstacleSwitchedByTheServerStopsTheWalkers) {
    SceneMap::MapManager::Create();
    const engine::Handle<SyncedBeast> wolf = Announce(100, 200);
    wolf->orders.clear();
    // Puts the wolf among the walkers, which are what the obstacle message stops. This stop does
    // restore idle, hence "stop 1", where a death gives "stop 0".
    EntityUtils::RegWalker(*wolf);
    Deliver(Body(20, 11).Put(std::int32_t{3}, std::int8_t{1}));
    EXPECT_THAT(wolf->orders, ElementsAre("stop 1"));
}

TEST_F(EntitySync, OnlyAMonsterKeepsTheExtraStateValueAndWithoutAChangeEvent) {
    const auto monster = testing_kinds::MakeKind<Monster>(testing_kinds::MonsterRecord(1));
    const auto npc = testing_kinds::MakeKind<NPC>(testing_kinds::MonsterRecord(2));
    m_manager->AddEntity(10, monster);
    m_manager->AddEntity(11, npc);
    int events = 0;
    // Counts integer changes on the monster's record. The value has to arrive with this count
    // still at 0.
    monster->EntityAttr()->OnIntChangeEvent->AddListener(
        [&events](int, std::int32_t, std::int32_t) { ++events; });
    Deliver(Body(0, 15).Put(std::int64_t{10}, std::int32_t{42}));
    // The NPC gets the same message with the same value, and its field must stay at 0.
    Deliver(Body(0, 15).Put(std::int64_t{11}, std::int32_t{42}));
    EXPECT_EQ(monster->attribute()->placeholder0(), 42);
    EXPECT_EQ(npc->attribute()->placeholder0(), 0);
    EXPECT_EQ(events, 0);
}

TEST_F(EntitySync, ADeathWhoseStopClearsTheWorldKillsNothingMoreAndIsStillAnnounced) {
    const engine::Handle<SyncedBeast> wolf = Announce(100, 200);
    // A weak pointer to this life of the creature, which can be asked later whether that life is
    // over.
    const CreaturePtr life = wolf->ThisWeakPtr();
    // The death's own stop runs this, so the creature is gone before the kill order and the
    // history entry would follow. The broadcast is still made.
    wolf->onStop = [this] { m_manager->KillAllEntities(); };
    Deliver(Body(0, 35).Put(kWolf, kHunter, 0));
    EXPECT_FALSE(life.IsVaildSafe());
    EXPECT_TRUE(m_history->Entities().empty()) << "nothing is recorded of a life that is over";
    EXPECT_EQ(m_deaths.size(), 1u);
    // Handle 77 now has no creature, so the same message announces nothing and the count stays at
    // 1.
    Deliver(Body(0, 35).Put(kWolf, kHunter, 0));
    EXPECT_EQ(m_deaths.size(), 1u) << "the death of a handle that no creature has is not announced";
}

TEST_F(EntitySync, AListenerRecordThatTheEntitysOwnChangeDropsIsNotUsed) {
    const engine::Handle<SyncedBeast> wolf = Announce(100, 200);
    GameInterface& facade = GameInterface::Instance();
    int heard = 0;
    facade.AddEntityEventListener(kWolf, 1, [&heard](int, std::int32_t, std::int32_t) { ++heard; }, {}, {},
                                  {});
    // The entity's own record hears first, and drops the scripts' record.
    wolf->EntityAttr()->OnIntChangeEvent->AddListener(
        [&facade](int, std::int32_t, std::int32_t) { facade.RemoveEntityEventListener(kWolf); });
    // One message, two hearers in turn: the entity's own record fires first and its listener
    // removes the scripts' record, whose callback must then not run.
    Deliver(Body(0, 6).Put(kWolf, U8(1), U8(7), std::uint32_t{3}));
    EXPECT_EQ(wolf->GetAttrInt(7), 3);
    EXPECT_EQ(heard, 0);
}

TEST_F(EntitySync, AListenerRecordThatTheEntitysOwnChangeOpensHearsOnlyLaterMessages) {
    const engine::Handle<SyncedBeast> wolf = Announce(100, 200);
    GameInterface& facade = GameInterface::Instance();
    std::vector<std::int32_t> heard;
    wolf->EntityAttr()->OnIntChangeEvent->AddListener([&facade, &heard](int, std::int32_t, std::int32_t) {
        // Opens the scripts' record at the first change only; the second message would otherwise
        // add it again.
        if (!facade.EntityEventListeners.contains(kWolf)) {
            facade.AddEntityEventListener(
                kWolf, 1, [&heard](int, std::int32_t value, std::int32_t) { heard.push_back(value); }, {}, {},
                {});
        }
    });
    // The scripts' record is opened while 3 is being applied and must not hear that change. The
    // next message brings 4, the one value it hears.
    Deliver(Body(0, 6).Put(kWolf, U8(1), U8(7), std::uint32_t{3}));
    EXPECT_EQ(wolf->GetAttrInt(7), 3);
    EXPECT_THAT(heard, testing::IsEmpty());
    Deliver(Body(0, 6).Put(kWolf, U8(1), U8(7), std::uint32_t{4}));
    EXPECT_EQ(wolf->GetAttrInt(7), 4);
    EXPECT_THAT(heard, ElementsAre(4));
}

}  // namespace
}  // namespace GameLogic
