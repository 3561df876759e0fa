/*
 * Checks the life of drops on the client: which effect a drop shows, when it may be taken, how a
 * monster's drops come out, and how it ends or goes back to its pool. Drop builds and registers a
 * server-side drop, while Spawn_ClientDropObject queues purely local ones that DropObjectInterface
 * releases from its per-frame call. Outfit, item and monster tables steer all of it, so the
 * fixture writes them before any drop is made. Time is simulated: tests step frames on either side
 * of a limit and look at both results. The last fixture repeats the settings and calls from Lua
 * against the same static state.
 */
#include <limits>

#include <gmock/gmock.h>

#include "creatures/drops/client_drop_object.h"
#include "creatures/drops/drop_object.h"
#include "creatures/drops/drop_object_collector.h"
#include "creatures/drops/drop_object_interface.h"
#include "creatures/monsters/monster.h"
#include "creatures/players/player_avatar.h"
#include "effects/effect_fixture.h"
#include "effects/effect_object.h"
#include "engine/base/time.h"
#include "engine/scene/transform.h"
#include "entity/decorations/entity_static_prefabs.h"
#include "entity/manager/entity_manager.h"
#include "kinds_fixture.h"
#include "resources/pools/pool_keeper.h"
#include "resources/pools/spawn_pool.h"
#include "scene/loading/load_scene.h"
#include "scene/loading/scene_interface.h"
#include "script/facades/option_interface.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/entity_pools.h"
#include "support/game/table_builder.h"

namespace GameLogic::testing_kinds {
namespace {

using GameEffects::EffectObject;

constexpr int kMoneyKind = 1;
constexpr int kGreenItem = 300;
constexpr int kRareItem = 301;
constexpr int kThrowingMonster = 9;
constexpr int kPlainMonster = 10;
/// Looping effects, so that each lives until it is ended: body, large pile, glow.
constexpr int kBodyEffect = 1;
constexpr int kPileEffect = 11;
constexpr int kGlowEffect = 12;

/// Money looks -1 with a large pile from 100; item looks 5 whose colour 1 glows; monster 9 throws its drops
/// after 1.5 s.
class Drops : public GameEffects::testing::EffectFixture {
protected:
    Drops() {
        support::WriteTable("dropobject_outfit_config",
                            R"([{"id": -1, "effectID": [1, 11], "count": 100, "displayTime": 500},
                                {"id": 5, "effectID": [1], "displayTime": 2000, "quality_effect": [0, 12]}])");
        // An item's colour is an index from 0 into the quality_effect list of its outfit. Colour 1
        // picks 12 from [0, 12], while colour 2 lies past the end and picks nothing.
        support::WriteTable("itemlookup", R"([{"id": 300, "dropOutfit": 5, "color": 1},
                                              {"id": 301, "dropOutfit": 5, "color": 2}])");
        // The first number of falseDrop decides: 0 hides the drop, 1 splits it, and 2 keeps it
        // whole. For a split, the next two bound the size of a piece with the upper bound left
        // out, and a fourth replaces the scatter of 1.5. A split list without both bounds leaves
        // the drop whole. dropDelay is in milliseconds.
        support::WriteTable("monsterconfig", R"([{"id": 9, "volume": 2, "dropDelay": 1500},
                                                {"id": 10, "volume": 2},
                                                {"id": 11, "falseDrop": [1, 2, 5]},
                                                {"id": 12, "falseDrop": [1, 0, 1]},
                                                {"id": 13, "falseDrop": [0]},
                                                {"id": 14, "falseDrop": [1, 2, 3, 4]},
                                                {"id": 15, "falseDrop": [1, 2]},
                                                {"id": 16, "falseDrop": [2, 9, 9]}])");
        entities = engine::Node::Create("#EntityManager")->AddComponent<EntityManager>();
        drops = engine::Node::Create("#DropObjectInterface")->AddComponent<DropObjectInterface>();
    }

    /// An item drop (money of `money_kind` for item 0) of `count`, registered and set up.
    engine::Handle<DropObject> Drop(std::int64_t handle, int item, int count = 1, int monster = 0,
                                    std::int32_t money_kind = kMoneyKind) {
        auto record = MonsterRecord(22, 0);
        record->set_handle(handle);
        record->set_drop_item_id(item);
        // The money kind counts only when there is no item, so a drop is never both.
        record->set_drop_money_id(item == 0 ? money_kind : 0);
        record->set_drop_count(count);
        // A monster whose row has a dropDelay makes the drop wait, provided the monster is
        // registered; without it the drop shows at once.
        record->set_drop_monster_id(monster);
        const auto drop = MakeKind<DropObject>(record);
        drop->SetHandle(handle);
        entities->AddEntity(handle, drop);
        drop->InitProperty();
        // Set up after the record is complete and the drop is registered. A test that reads Body
        // right after this call sees what InitVisible decided.
        drop->InitVisible();
        return drop;
    }

    // Answers 0 for a drop without a body and for an effect without its row, so neither can match
    // one of the effect constants.
    int EffectOf(const engine::Handle<EffectObject>& effect) const {
        return effect && effect->mEffectInfo ? effect->mEffectInfo->id : 0;
    }

    engine::Handle<EntityManager> entities;
    engine::Handle<DropObjectInterface> drops;
};

TEST_F(Drops, TheOwnersReservationRunsOutThenAFullBagRefusesOnlyItemsOfOutsideLoot) {
    const auto item = Drop(1, kGreenItem);
    const auto money = Drop(2, 0, 5);
    item->EntityAttr()->set_drop_timeout(10);
    support::RunFor(3.2);
    // After 3.2 s of 10 there are 6.8 s left, rounded up to 7. IsCanLoot gives them as a negative
    // number, GetRemainingTime as a positive one.
    EXPECT_EQ(item->IsCanLoot(), -7);
    EXPECT_EQ(item->GetRemainingTime(), 7);
    // In all 10.5 s have passed now, so the reservation is over: IsCanLoot turns to 1 and the
    // remaining time stops at 0.
    support::RunFor(7.3);
    EXPECT_EQ(item->IsCanLoot(), 1);
    EXPECT_EQ(item->GetRemainingTime(), 0);

    struct Case {
        bool bag_full, outside;
        // The answers expected from IsCanLoot: 1 for may be taken, 0 for refused without a wait.
        int item, money;
    };
    // Only a full bag together with outside loot refuses, and then only the item, since money
    // takes no room in the bag. Either flag alone changes nothing.
    for (const Case c : {Case{true, true, 0, 1}, Case{true, false, 1, 1}, Case{false, true, 1, 1}}) {
        DropObjectInterface::BagIsMax = c.bag_full;
        DropObjectInterface::IsOutSideLoot = c.outside;
        EXPECT_EQ(item->IsCanLoot(), c.item) << c.bag_full << c.outside;
        EXPECT_EQ(money->IsCanLoot(), c.money) << c.bag_full << c.outside;
    }
}

TEST_F(Drops, ThePileSizeChoosesTheMoneyBodyAndTheItemsColourItsGlow) {
    // The row's count of 100 is the first amount that gets the large pile, so 99 still shows the
    // small body.
    EXPECT_EQ(EffectOf(Drop(1, 0, 99)->Body()), kBodyEffect);
    EXPECT_EQ(EffectOf(Drop(2, 0, 100)->Body()), kPileEffect) << "a pile of exactly the row's count";

    const auto green = Drop(3, kGreenItem);
    const auto rare = Drop(4, kRareItem);
    EXPECT_FALSE(green->QualityBody()) << "the glow follows the body";
    // The row's displayTime of 2000 is in milliseconds; until those 2 s are over the drop cannot
    // be selected.
    EXPECT_FLOAT_EQ(green->InteractableDelay, 2);
    EXPECT_FALSE(green->IsSelectable());
    // The glow comes a moment after the body. The wait is long enough for it, so the missing glow
    // of the rare item is a decision and not a delay.
    support::RunFor(0.15);
    EXPECT_EQ(EffectOf(green->QualityBody()), kGlowEffect);
    EXPECT_FALSE(rare->QualityBody()) << "colour 2 lies past the glow list";
    EXPECT_EQ(green->DropType(), 5);
    // Money kind 1 uses outfit row -1: the kind is negated, which keeps money rows apart from the
    // positive outfit numbers of items.
    EXPECT_EQ(Drop(5, 0)->DropType(), -1);
}

TEST_F(Drops, MoneyOfAKindThatNoRowCanNameHasNoLook) {
    // Kind 2 would need a row -2, which the table lacks. The smallest 32-bit number has no
    // positive counterpart to negate into. Both must end as type 0 without a body.
    for (const std::int32_t kind : {2, std::numeric_limits<std::int32_t>::min()}) {
        // Each kind gets its own handle, because the first drop is still registered when the
        // second is made.
        const auto money = Drop(kind == 2 ? 1 : 2, 0, 5, 0, kind);
        EXPECT_EQ(money->DropType(), 0) << kind;
        EXPECT_FALSE(money->Body()) << kind;
    }
}

TEST_F(Drops, AClientDropLiesForItsDelayThenGoesAndMoneyOfAKindThatNoRowCanNameHasNoLook) {
    // A kind with a look and one without go through the same steps, so a missing body must not
    // keep the drop from ending on time.
    for (const std::int32_t kind : {kMoneyKind, std::numeric_limits<std::int32_t>::min()}) {
        const auto drop = engine::Node::Create("loot")->AddComponent<ClientDropObject>();
        drop->Spawn(kind, 5, {}, 1, 2, 0);
        EXPECT_THAT(ClientDropObject::sAliveClientDropObjects(), testing::Contains(drop)) << kind;
        // Stops a tenth of a second short of the drop's delay; the 0.2 s after it carry the test
        // just past the end.
        support::RunFor(drop->TraceDelay - 0.1f);
        EXPECT_THAT(ClientDropObject::sAliveClientDropObjects(), testing::Contains(drop)) << kind;
        support::RunFor(0.2);
        EXPECT_THAT(ClientDropObject::sAliveClientDropObjects(), testing::Not(testing::Contains(drop)))
            << kind;
    }
}

TEST_F(Drops, APickedUpDropSendsItsTracerOnlyToAPlayerFarEnoughAndFadesEitherWay) {
    // Replaces the fixture's looks: item 300 now has a tracer that exists, and item 301 one with
    // the unknown number 99.
    support::WriteTable("dropobject_outfit_config",
                        R"([{"id": 5, "effectID": [1], "trace_effect": [2], "hit_effect": [0]},
                            {"id": 6, "effectID": [1], "trace_effect": [99]}])");
    support::WriteTable("itemlookup", R"([{"id": 300, "dropOutfit": 5}, {"id": 301, "dropOutfit": 6}])");
    const auto player = MakeKind<PlayerAvatar>(ActorRecord());
    struct Case {
        int item;
        float distance;
        int flights;
        int unknown;
    };
    std::int64_t handle = 1;
    // The same item at 5 m sends one tracer and at 1 m none. The third row is far enough, but its
    // tracer is unknown, so it gives one log line and no flight.
    for (const Case c : {Case{kGreenItem, 5, 1, 0}, Case{kGreenItem, 1, 0, 0}, Case{kRareItem, 5, 0, 1}}) {
        const auto drop = Drop(handle++, c.item);
        ASSERT_TRUE(drop->Body());
        player->ThisTransform().SetPosition(drop->GetPosition3D() + engine::Vector3{c.distance, 0, 0});
        // Made anew in each round, so that the count covers the messages of this one call to
        // Project.
        const support::LogCapture log;
        // The difference is taken around Project alone, because earlier rounds and the drop's own
        // body also add effects.
        const int before = manager->EffectObjectCount();
        drop->Project(player->ThisWeakPtr(), DropObjectInterface::EffectMovement());
        EXPECT_EQ(manager->EffectObjectCount() - before, c.flights) << c.item << " at " << c.distance;
        EXPECT_EQ(log.Count("No Effect Founded 99 In ClientDropObject"), c.unknown) << c.item;
        EXPECT_FALSE(drop->Body()) << "it fades, flight or not";
    }
}

TEST_F(Drops, ADropRecycledBeforeItsGlowShowsGetsNoGlowInItsNextLife) {
    const auto drop = Drop(1, kGreenItem);
    // Recycled while the glow is still due. The two calls put the same object through the end of
    // one life and the start of the next, as its pool would.
    drop->OnRecycle();
    drop->OnRespawn();
    // Well past the moment when the glow of the first life was due, so one left pending would have
    // shown by now.
    support::RunFor(0.3);
    EXPECT_FALSE(drop->QualityBody());
}

TEST_F(Drops, ADespawnLeavesAloneTheBodyEffectObjectThatSomebodyElsePlaysNow) {
    const auto drop = Drop(1, 0);
    const engine::Handle<EffectObject> body = drop->Body();
    ASSERT_TRUE(body);
    // The body ends by itself, and its pooled object is played again for another owner.
    manager->StopEffect(body->Handle());
    support::RunFrames(2);
    const engine::Handle<EffectObject> other = Play(kBodyEffect);
    ASSERT_TRUE(other);
    // The rest of the test means something only if the pool really reuses the object, so this is
    // asserted and not assumed.
    ASSERT_EQ(other.Get(), body.Get()) << "the pool hands the same object out again";
    // The drop's old effect object is alive again, but plays for somebody else. Comparing the
    // pointer alone would still take it for the drop's body.
    EXPECT_FALSE(drop->Body());

    // Both ways of ending the drop are tried, since each would otherwise act on its body: the
    // first by fading it, the second by ending it.
    drop->CommandDead(0, false, 0);
    EXPECT_TRUE(ControllerOf(other)->awake) << "no fade";
    drop->DespawnSelfImmediate();
    EXPECT_TRUE(IsLive(other->Handle()));
}

TEST_F(Drops, ADropOfAThrowingMonsterThatIsGoneShowsAtOnce) {
    // The table gives monster 9 a delay of 1.5 s, but no such monster is registered here, so there
    // is nothing to wait for and no group is opened.
    const auto drop = Drop(1, kGreenItem, 1, kThrowingMonster);
    EXPECT_TRUE(drop->Body());
    EXPECT_TRUE(DropObjectInterface::mMonsterDropGroup.empty());
}

TEST_F(Drops, AMonstersDropsWaitForItsDelayThenComeOutOneByOneEvenAfterAMapChange) {
    const auto monster = MakeKind<Monster>(MonsterRecord(1, kThrowingMonster));
    monster->ThisTransform().SetPosition({4, 0, 4});
    // Registered under its handle before any drop is made, because the drops have to find the
    // thrower when they are set up.
    monster->SetHandle(50);
    entities->AddEntity(50, monster);
    // Leaving a map switches the interface's per-frame call off.
    drops->LeaveSceneMap(false);
    // Measured in unscaled time, the clock against which the delay and the gaps are checked below.
    const float start = engine::Time::Unscaled();
    const std::vector<engine::Handle<DropObject>> thrown{Drop(1, kGreenItem, 1, kThrowingMonster),
                                                         Drop(2, 0, 5, kThrowingMonster),
                                                         Drop(3, kGreenItem, 1, kThrowingMonster)};
    // All three belong to one monster, so they share a single group and are released from it in
    // turn. Joining it must also have switched the per-frame call on again, or nothing would
    // appear.
    ASSERT_EQ(DropObjectInterface::mMonsterDropGroup.size(), 1u);
    EXPECT_TRUE(Drop(4, kGreenItem, 1, kPlainMonster)->Body()) << "no delay: shown at once";

    std::vector<float> shown(thrown.size(), 0);
    ASSERT_TRUE(support::RunUntil([&] {
        for (std::size_t i = 0; i < thrown.size(); ++i) {
            // Zero means not seen yet, so each drop keeps the time of the first frame in which it
            // had a body.
            if (shown[i] == 0 && thrown[i]->Body()) {
                shown[i] = engine::Time::Unscaled() - start;
            }
        }
        return shown.back() != 0;
    }));
    // The first comes out once the 1.5 s of the monster's row are over; the upper bound allows for
    // a few frames.
    EXPECT_GE(shown[0], 1.5f);
    EXPECT_LT(shown[0], 1.6f);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        // The gap is 0.1 s, but releases happen on frames, so a gap may be off by a frame or so
        // without drifting.
        EXPECT_NEAR(shown[i] - shown[i - 1], 0.1f, 0.03f) << i;
    }
    // Each is thrown toward its own spot around the monster.
    support::RunFor(2);
    EXPECT_NE(thrown[0]->GetPosition3D(), thrown[1]->GetPosition3D());
    // A group is taken off the list once its last drop is out; otherwise finished groups would
    // pile up there.
    EXPECT_TRUE(DropObjectInterface::mMonsterDropGroup.empty());
}

TEST_F(Drops, ADropThatJoinsAGroupAfterItsFirstReleaseGoesToTheFirstSpot) {
    const auto monster = MakeKind<Monster>(MonsterRecord(1, kThrowingMonster));
    monster->ThisTransform().SetPosition({4, 0, 4});
    monster->SetHandle(50);
    entities->AddEntity(50, monster);
    const std::vector<engine::Handle<DropObject>> thrown{Drop(1, kGreenItem, 1, kThrowingMonster),
                                                         Drop(2, kGreenItem, 1, kThrowingMonster),
                                                         Drop(3, kGreenItem, 1, kThrowingMonster)};
    // The first release fixes the number of landing spots, so the late drop has to arrive after it
    // and before the group runs empty.
    ASSERT_TRUE(support::RunUntil([&] { return static_cast<bool>(thrown[0]->Body()); }));
    const auto late = Drop(4, kGreenItem, 1, kThrowingMonster);
    // The late drop joins the group that is still open instead of starting a second one with its
    // own delay.
    ASSERT_EQ(DropObjectInterface::mMonsterDropGroup.size(), 1u);
    EXPECT_EQ(DropObjectInterface::mMonsterDropGroup[0].drops.size(), 3u) << "two left, and the late one";
    ASSERT_TRUE(support::RunUntil([&] { return static_cast<bool>(thrown[2]->Body()); }));
    ASSERT_EQ(DropObjectInterface::mMonsterDropGroup.size(), 1u);
    // The reference points into the list of groups, so it is used only up to the next run of
    // frames, which removes the group.
    const MonsterDropGroup& group = DropObjectInterface::mMonsterDropGroup[0];
    EXPECT_EQ(group.dropCount, 3) << "the spots were counted at the first release";
    EXPECT_EQ(group.temPosList.size(), 3u);
    // With three spots the index runs 0, 1, 2 and then wraps round, so the fourth drop gets spot 0
    // and does not read past temPosList.
    EXPECT_EQ(group.dropIndex, 0) << "the late one goes to the first spot";
    EXPECT_THAT(group.drops, testing::ElementsAre(4));
    ASSERT_TRUE(support::RunUntil([&] { return static_cast<bool>(late->Body()); }));
}

TEST_F(Drops, AMonstersFalseDropListSplitsKeepsOrHidesItsClientDropsAndAlwaysSwitchesTheServiceOn) {
    struct Case {
        int monster, count;
        /// Bounds of every piece but the last, which may be smaller; -1 for an event not split.
        int least, most;
        /// -1 for a random number of pieces.
        int events;
        float scatter;
    };
    // Written into the scatter option before each round, so that a case which must not change the
    // option is told apart from one that sets it to 1.5.
    constexpr float kUntouched = 0.7f;
    // Monster 11 splits 10 with bounds 2 and 5 into pieces of 2 to 4, say 4, 4, 2. Monster 12 has
    // a lower bound of 0, raised to 1, so 3 become three single pieces. Monster 14 splits 6 evenly
    // into three twos and sets scatter 4. Monster 15 has no upper bound, so 7 stay whole. Monster
    // 10 has no list and 99 no row, and both also keep one event of 7.
    for (const Case c :
         {Case{11, 10, 2, 4, -1, 1.5f}, Case{12, 3, 1, 1, 3, 1.5f}, Case{13, 10, 0, 0, 0, kUntouched},
          Case{14, 6, 2, 2, 3, 4}, Case{15, 7, -1, -1, 1, 1.5f}, Case{16, 7, -1, -1, 1, kUntouched},
          Case{10, 7, -1, -1, 1, kUntouched}, Case{99, 7, -1, -1, 1, kUntouched}}) {
        // Leaving a map empties the queue and switches the per-frame call off.
        drops->LeaveSceneMap(false);
        OptionInterface::ClientDropObject_random_range = kUntouched;
        DropObjectInterface::Spawn_ClientDropObject(1.5f, 2.5f, kMoneyKind, c.count, c.monster, 3, 0);
        // The service must be on even when the list hides the drop and nothing was queued.
        EXPECT_TRUE(drops->Enabled()) << c.monster;
        EXPECT_FLOAT_EQ(OptionInterface::ClientDropObject_random_range, c.scatter) << c.monster;
        const std::deque<ClientDropEvent>& queued = drops->QueuedClientDrops();
        // For monster 11 the number of pieces is random, so only the sizes and the sum can be
        // checked.
        if (c.events >= 0) {
            EXPECT_EQ(queued.size(), static_cast<std::size_t>(c.events)) << c.monster;
        }
        int total = 0;
        for (std::size_t i = 0; i < queued.size(); ++i) {
            total += queued[i].count;
            EXPECT_EQ(queued[i].sceneId, 3);
            if (c.least < 0) {
                continue;
            }
            // The last piece takes what is left: 10 split as 3, 3, 3 leaves 1, below the lower
            // bound of 2.
            EXPECT_GE(queued[i].count, i + 1 == queued.size() ? 1 : c.least) << c.monster << " piece " << i;
            EXPECT_LE(queued[i].count, c.most) << c.monster << " piece " << i;
        }
        // Splitting may neither lose nor add money: the pieces sum up to the amount asked for,
        // except where the list hides the drop.
        EXPECT_EQ(total, c.events == 0 ? 0 : c.count) << c.monster;
    }
    // The option is static and outlives the test, so 1.5 is put back for those that run after it.
    OptionInterface::ClientDropObject_random_range = 1.5f;
}

TEST_F(Drops, ClientDropsComeOutOneATenthApartOnlyInTheirSceneAndNearThePlayerAndGoWithTheMap) {
    PoolSystem::SpawnPoolsDict::Create(PoolSystem::PreDefinedSpawnPools::ClientDropObject);
    const engine::Handle<engine::Node> holder = engine::Node::Create("templates");
    // The holder stays inactive while the template list is filled, and goes active only when the
    // list is complete.
    holder->SetActive(false);
    const auto templates = holder->AddComponent<Framework::EntityStaticPrefabs>();
    const engine::Handle<engine::Node> bag = engine::Node::Create("bag", holder);
    bag->AddComponent<ClientDropObject>();
    templates->ClientDropObject = {{.go = bag, .key = 0}};
    holder->SetActive(true);
    MakeKind<PlayerAvatar>(ActorRecord());
    SceneMap::LoadScene::sceneID = 3;
    // Without scatter each drop lands exactly where it was asked for, which the distances close to
    // 20 m below depend on.
    OptionInterface::ClientDropObject_random_range = 0;
    using Interface = DropObjectInterface;
    // Of the five events the second belongs to scene 4 and the third lies 20 m from the player.
    // The first, the fourth at 19.9 m and the fifth are to be shown, which makes three.
    Interface::Spawn_ClientDropObject(1, 1, kMoneyKind, 5, kPlainMonster, 3, 0);
    Interface::Spawn_ClientDropObject(1, 1, kMoneyKind, 5, kPlainMonster, 4, 0);
    Interface::Spawn_ClientDropObject(20, 0, kMoneyKind, 5, kPlainMonster, 3, 0);
    Interface::Spawn_ClientDropObject(0, -19.9f, kMoneyKind, 5, kPlainMonster, 3, 0);
    Interface::Spawn_ClientDropObject(2, 2, kMoneyKind, 5, kPlainMonster, 3, 0);
    const auto& alive = ClientDropObject::sAliveClientDropObjects();
    support::RunFor(0.05);
    EXPECT_TRUE(alive.empty());
    support::RunFor(0.1);
    EXPECT_EQ(alive.size(), 1u);
    // The two events that are not shown still use up their tenth of a second each, so after 0.35 s
    // there is no second drop yet. After 0.55 s the whole queue is done.
    support::RunFor(0.2);
    EXPECT_EQ(alive.size(), 1u) << "another scene, and 20 m away";
    support::RunFor(0.2);
    ASSERT_EQ(alive.size(), 3u);
    EXPECT_TRUE(drops->QueuedClientDrops().empty());
    // A copy, because alive refers to the live list, which the map change is about to empty.
    const std::vector<engine::Handle<ClientDropObject>> shown = alive;

    drops->LeaveSceneMap(false);
    EXPECT_TRUE(alive.empty());
    EXPECT_FALSE(drops->Enabled());
    for (const engine::Handle<ClientDropObject>& drop : shown) {
        // The handles must still be valid: leaving the map returns the drops to their pool and
        // does not destroy them.
        ASSERT_TRUE(drop);
        EXPECT_FALSE(drop->IsSpawned()) << "back in the pool";
    }
    OptionInterface::ClientDropObject_random_range = 1.5f;
}

TEST_F(Drops, EachSceneSetsThePickupPauseReachAndOutsideLoot) {
    // lootCD is in milliseconds and lootRange in hundredths of a metre. Scene 7 gives 2.5 s, and
    // 0.1 m that is raised to 0.3 m. Scene 8 gives a negative pause that becomes 0, and 1.5 m.
    // Without the field entry a scene is not outside loot.
    support::WriteTable("sceneconfig", R"([{"id": 7, "lootCD": 2500, "lootRange": 10, "field": true},
                                           {"id": 8, "lootCD": -5, "lootRange": 150}])");
    SceneInterface::InitLootConfig(7);
    EXPECT_FLOAT_EQ(DropObjectInterface::CollectCD, 2.5f);
    EXPECT_FLOAT_EQ(DropObjectInterface::CollectRange, 0.3f) << "never below 0.3 m";
    EXPECT_TRUE(DropObjectInterface::IsOutSideLoot);
    SceneInterface::InitLootConfig(8);
    EXPECT_FLOAT_EQ(DropObjectInterface::CollectCD, 0);
    EXPECT_FLOAT_EQ(DropObjectInterface::CollectRange, 1.5f);
    EXPECT_FALSE(DropObjectInterface::IsOutSideLoot);
}

class DropsFromLua : public Drops, public support::LuaSandbox {};

TEST_F(DropsFromLua, ScriptsSetThePickupSettingsThatTheCollectorReads) {
    using Interface = DropObjectInterface;
    // Field, the value a script gives it, and what native code then holds.
    const std::tuple<std::string_view, std::string_view, std::function<double()>> rows[] = {
        {"LastPickupResult", "2", [] { return Interface::LastPickupResult; }},
        {"NotifyLuaWhenDropObjectCreated", "true", [] { return Interface::NotifyLuaWhenDropObjectCreated; }},
        {"MonsterDropGroupDelay", "0.25", [] { return Interface::MonsterDropGroupDelay; }},
        {"BagIsMax", "true", [] { return Interface::BagIsMax; }},
        {"CollectCD", "2.5", [] { return Interface::CollectCD; }},
        {"CollectRange", "3.5", [] { return Interface::CollectRange; }},
        {"CollectAITimeout", "4.5", [] { return Interface::CollectAITimeout; }},
        {"NotifyMsgCoolDown", "6.5", [] { return Interface::NotifyMsgCoolDown; }},
        {"HasDropObjectPickUp", "true", [] { return Interface::HasDropObjectPickUp; }},
        {"IsOutSideLoot", "true", [] { return Interface::IsOutSideLoot; }},
    };
    for (const auto& [field, value, native] : rows) {
        const std::string path = "DropObjectInterface." + std::string(field);
        RunLua(path + " = " + std::string(value));
        // Every number in the rows is exact in binary, so a float field and the double from the
        // script can be compared without tolerance. A boolean arrives as 1 through the double
        // result.
        EXPECT_DOUBLE_EQ(native(), value == "true" ? 1 : std::stod(std::string(value))) << field;
        EXPECT_TRUE(Eval<bool>(path + " == " + std::string(value))) << field;
    }
    // Built natively with two groups so that the script's index 2 has to reach element 1, the one
    // that is filled in.
    DropObjectInterface::mMonsterDropGroup.resize(2);
    DropObjectInterface::mMonsterDropGroup[1].handle = 77;
    DropObjectInterface::mMonsterDropGroup[1].drops = {5, 6};
    EXPECT_EQ(Eval<int>("#DropObjectInterface.mMonsterDropGroup"), 2) << "the groups waiting";
    EXPECT_EQ(Eval<std::int64_t>("DropObjectInterface.mMonsterDropGroup[2].handle"), 77);
    EXPECT_EQ(Eval<int>("#DropObjectInterface.mMonsterDropGroup[2].drops"), 2);
    RunLua("DropObjectInterface.mMonsterDropGroup = {}");
    EXPECT_TRUE(DropObjectInterface::mMonsterDropGroup.empty()) << "a script may drop them all";
    RunLua("DropObjectInterface.EffectMovement = {3, 1, 4}");
    EXPECT_EQ(Interface::EffectMovement(), (std::vector<std::int32_t>{3, 1, 4}));
    EXPECT_EQ(Eval<std::string>("table.concat(DropObjectInterface.EffectMovement, ',')"), "3,1,4");

    RunLua("DropObjectInterface.SetMonsterDropAnimation(3, 7.5)");
    // The setter is called on the class, but the values live in the running instance, which
    // scripts also reach through Instance.
    EXPECT_EQ(drops->MonsterDropGroupEase, 3);
    EXPECT_FLOAT_EQ(drops->MonsterDropGroupMoveSpeed, 7.5f);
    // The ease is named MonsterDropGroupEaseEnum for scripts and MonsterDropGroupEase natively;
    // reading and writing under the script's name must both work.
    RunLua(R"(
        local drops = DropObjectInterface.Instance
        assert(drops.MonsterDropGroupEaseEnum == 3 and drops.MonsterDropGroupMoveSpeed == 7.5)
        drops.MonsterDropGroupEaseEnum = 4
        drops.MonsterDropGroupMoveSpeed = 1.5)");
    EXPECT_EQ(drops->MonsterDropGroupEase, 4);
    EXPECT_FLOAT_EQ(drops->MonsterDropGroupMoveSpeed, 1.5f);

    // A pause below nothing has always passed, and starts the next one.
    RunLua("DropObjectInterface.CollectCD = -1");
    EXPECT_FALSE(Eval<bool>("DropObjectInterface.IsCollectCD()"));
    RunLua("DropObjectInterface.CollectCD = 100");
    // Asking is not free of effects: the false answer above also set a new stamp, so with a pause
    // of 100 s this call finds that pause still running.
    EXPECT_TRUE(Eval<bool>("DropObjectInterface.IsCollectCD()"));
}

TEST_F(DropsFromLua, ScriptsCountDropsAndSwitchAPlayersCollector) {
    const auto money = Drop(1, 0, 5);
    const auto item = Drop(2, kGreenItem);
    SetGlobal("money", money);
    SetGlobal("item", item);
    EXPECT_EQ(Eval<std::string>("money.DropType .. ' ' .. item.DropType"), "-1 5");
    EXPECT_EQ(Eval<int>("DropObject.sDropObjectCount"), DropObject::sDropObjectCount);
    // The count that scripts see on the instance is the static of DropObject under another name,
    // so overwriting the static below changes both.
    EXPECT_EQ(Eval<int>("DropObjectInterface.Instance.DropObjectCount"), DropObject::sDropObjectCount);
    RunLua("DropObject.sDropObjectCount = 40");
    EXPECT_EQ(DropObject::sDropObjectCount, 40);
    EXPECT_EQ(Eval<int>("DropObjectInterface.Instance.DropObjectCount"), 40);

    // A plain monster serves as owner: the collector is added to whichever creature is registered
    // under the handle, not just to a player.
    const auto player = MakeKind<Monster>(MonsterRecord(1, kPlainMonster));
    player->SetHandle(60);
    entities->AddEntity(60, player);
    RunLua("DropObjectInterface.Create_DropObjectCollector(60, 2, 5)");
    const auto collector = player->GetNode().GetComponent<DropObjectCollector>();
    ASSERT_TRUE(collector);
    // The flags stand for items and money, in this order. One of them is enough to keep the
    // component on, and both off switch it off.
    RunLua("DropObjectInterface.Enable_DropObjectCollector(60, false, true)");
    EXPECT_EQ(std::tuple(collector->IsPickupItem, collector->IsPickupMoney, collector->Enabled()),
              std::tuple(false, true, true));
    RunLua("DropObjectInterface.Enable_DropObjectCollector(60, false, false)");
    EXPECT_FALSE(collector->Enabled());
    // Nobody under the handle: nothing to switch.
    RunLua("DropObjectInterface.Enable_DropObjectCollector(61, true, true)");
    // The call for the unknown handle 61 must pass without an error and leave the collector of
    // creature 60 as it is.
    EXPECT_FALSE(collector->Enabled());
}

TEST_F(DropsFromLua, ScriptsEndADropOrThrowItFromAMonster) {
    const auto money = Drop(1, 0, 5);
    const auto item = Drop(2, kGreenItem);
    const auto thrown = Drop(3, kGreenItem);
    SetGlobal("money", money);
    SetGlobal("item", item);
    SetGlobal("thrown", thrown);
    // Both need a body at the start, or the missing bodies checked later would prove nothing.
    ASSERT_TRUE(money->Body() && item->Body());
    EXPECT_TRUE(Eval<bool>("money:CommandDead(0, false, 0)"));
    EXPECT_FALSE(money->Body());
    // Without a trail to show, projecting a drop ends it at once.
    RunLua("item:Project(nil, {1, 2})");
    EXPECT_FALSE(item->Body());
    RunLua("thrown:InitFinish()");
    // A drop whose set-up is finished needs no more frames, so its component is off until
    // something starts it again.
    EXPECT_FALSE(thrown->Enabled());
    RunLua("thrown:DOMonsterDrop({x = 4, y = 0, z = 6}, {x = 1, y = 0, z = 0})");
    // Read before any frame has run: the throw starts at its first argument, the monster's place,
    // and not where the drop lay before.
    EXPECT_FLOAT_EQ(thrown->GetPosition3D().x, 4);
    EXPECT_FLOAT_EQ(thrown->GetPosition3D().z, 6);
    // It may be picked once its look's display time is over.
    EXPECT_FALSE(thrown->IsSelectable());
    // InteractableDelay comes from the look, 2 s for this item, and the extra 0.2 s carry the test
    // past the frame in which it ends.
    support::RunFor(thrown->InteractableDelay + 0.2);
    EXPECT_TRUE(thrown->IsSelectable());
}

TEST_F(DropsFromLua, AScriptsFakeDropTurnsUpAfterItsWaitAndIsPackedUpOrGoesWithTheMap) {
    support::WriteTable("entityscriptoptions", R"([{"id": 22}])");
    support::KeptEntityPool();
    MakeKind<PlayerAvatar>(ActorRecord());
    // The count is a static shared by all drops, so the test compares with its value at the start
    // instead of expecting zero.
    const int before = DropObject::sDropObjectCount;
    RunLua("DropObjectInterface.Recv_ClientDropObjec_Carges(0.5, 9, 300, 0, 2, 3)");
    // The first argument is the wait of 0.5 s: nothing is there after 0.3 s, and one drop after
    // 0.7 s.
    support::RunFor(0.3);
    EXPECT_EQ(DropObject::sDropObjectCount, before);
    support::RunFor(0.4);
    EXPECT_EQ(DropObject::sDropObjectCount, before + 1);

    // Packed up one a second, after half a second; what is left goes with the map.
    RunLua("DropObjectInterface.Recv_ClientDropObjec_Carges(0.1, 9, 300, 0, 2, 3)");
    support::RunFor(1.1);
    EXPECT_EQ(DropObject::sDropObjectCount, before + 2);
    support::RunFor(0.4);
    EXPECT_EQ(DropObject::sDropObjectCount, before + 1);
    // One fake drop is left at this point, and leaving the map must bring the count back to where
    // it started.
    drops->LeaveSceneMap(false);
    EXPECT_EQ(DropObject::sDropObjectCount, before);
}

}  // namespace
}  // namespace GameLogic::testing_kinds
