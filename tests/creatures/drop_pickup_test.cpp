/*
 * Follows a pickup from the collector's choice of a drop, through the request to the server, to
 * the answer and what it does to the drop, the scripts and the player's notices. Drop places drops
 * around the main player, NextRequest runs frames until the collector or a script has asked the
 * server for one, and the tests answer with m_peer->Send or Deliver. The settings and callbacks on
 * DropObjectInterface are static and shared by all collectors. Tests that bring their own answers
 * or searches therefore switch the player's collector off first, so that it sends no requests or
 * notices of its own.
 */
#include <gmock/gmock.h>

#include "../net/net_fixture.h"
#include "core/logging/player_notices.h"
#include "creatures/drops/drop_object.h"
#include "creatures/drops/drop_object_collector.h"
#include "creatures/drops/drop_object_interface.h"
#include "creatures/players/player_avatar.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"
#include "kinds_fixture.h"
#include "net/attributes/entity_attr.h"
#include "net/messages/drop_messages.h"
#include "support/game/table_builder.h"

namespace GameLogic::testing_kinds {
namespace {

using server::Body;

constexpr std::int64_t kPlayer = 900;
constexpr int kItem = 300;

/// A main player at the origin with a drop collector and a script table that notes what it collects, a
/// drop service started as the game starts it, and a server.
class DropPickup : public NetWorkUnit::NetFixture {
protected:
    DropPickup() {
        // The tables come before any creature is made. Item 300 leads to outfit row 5, while money
        // of kind 1 leads to row -1.
        support::WriteTable("dropobject_outfit_config",
                            R"([{"id": -1, "effectID": [1, 1], "count": 100}, {"id": 5, "effectID": [1]}])");
        support::WriteTable("entityscriptoptions", R"([{"id": 20}, {"id": 22}])");
        support::WriteTable("itemlookup", R"([{"id": 300, "dropOutfit": 5, "color": 1}])");
        entities = engine::Node::Create("#EntityManager")->AddComponent<EntityManager>();
        drops = engine::Node::Create("#DropObjectInterface")->AddComponent<DropObjectInterface>();
        drops->StartupApplication();
        player = MakeKind<PlayerAvatar>(ActorRecord());
        player->SetHandle(kPlayer);
        // The collector is created for a handle, so the player has to be registered under kPlayer
        // before Create_DropObjectCollector is called below.
        entities->AddEntity(kPlayer, player);
        // The callback takes item and count without a self parameter and notes them as text, so
        // four pieces of item 300 become "300x4".
        RunLua(
            "collected = {} player = {NativeCallOnDropObjectCollect = function(item, count)"
            " collected[#collected + 1] = item .. 'x' .. count end}");
        player->SetLuaTable(Eval<engine::lua::Table>("player"));
        DropObjectInterface::Create_DropObjectCollector(kPlayer, 0.5f, 10);
        Connect();
    }

    /// A selectable drop of the item (money for 0), `distance` metres along x from the player.
    engine::Handle<DropObject> Drop(std::int64_t handle, float distance, int item = kItem, int count = 1) {
        auto record = MonsterRecord(22, 0);
        record->set_handle(handle);
        record->set_drop_item_id(item);
        // One of the two ids is zero: item 0 makes the record a money drop of kind 1, any other
        // item leaves the money id empty.
        record->set_drop_money_id(item == 0 ? 1 : 0);
        record->set_drop_count(count);
        const auto drop = MakeKind<DropObject>(record);
        drop->SetHandle(handle);
        entities->AddEntity(handle, drop);
        drop->InitVisible();
        // Set by hand, so that the collector may take the drop without a wait for its display
        // time.
        drop->SetIsSelectable(true);
        drop->InitAIProperty();
        drop->InitCampOfType();
        // The drop is registered before it is placed. That does no harm because the tests run
        // frames only after this method has returned, so the collector does not meet it at the
        // origin.
        drop->ThisTransform().SetPosition({distance, 0, 0});
        return drop;
    }

    /// The handle of the next pickup request the server hears.
    std::int64_t NextRequest() {
        // Frames run while the input is polled without waiting, since the collector sends its
        // request from its own frames.
        EXPECT_TRUE(support::RunUntil([&] { return m_peer->HasInput(std::chrono::milliseconds(0)); }));
        server::Request request = m_peer->Receive();
        // System 15 with message 1 is the pickup request; anything else arriving first fails the
        // test.
        EXPECT_EQ(request.system, 15);
        EXPECT_EQ(request.message, 1);
        return request.fields.Get<Messages::PickupDropObject>().drop;
    }

    engine::Handle<EntityManager> entities;
    engine::Handle<DropObjectInterface> drops;
    engine::Handle<PlayerAvatar> player;
};

TEST_F(DropPickup, TheNearerDropIsAskedForFirstAndTheOtherOnceTheCollectionPauseIsOver) {
    // The farther drop is created first, so that asking in order of creation would give 11 and not
    // 12.
    Drop(11, 0.4f);
    const auto near = Drop(12, 0.3f);
    Drop(13, 0.6f);
    // Taken before the first request, so the gap measured at the second one covers the whole
    // pause.
    const float asked = engine::Time::Now();
    EXPECT_EQ(NextRequest(), 12);
    EXPECT_FALSE(near->IsSelectable()) << "for a second, while the answer comes";
    // The answer comes in real time, the frames in simulated time: wait for it, or 12 is asked for again.
    m_peer->Send(Body(Messages::PickupDropObjectResult{.result = 0, .drop = 12}));
    ASSERT_TRUE(support::RunUntil([&] { return !entities->Entities().Contains(12); }));
    EXPECT_EQ(NextRequest(), 11);
    EXPECT_GE(engine::Time::Now() - asked, DropObjectInterface::CollectCD);
    m_peer->Send(Body(Messages::PickupDropObjectResult{.result = 0, .drop = 11}));
    ASSERT_TRUE(support::RunUntil([&] { return !entities->Entities().Contains(11); }));
    // Long enough for further attempts, in which drop 13 is the only one left to ask for.
    support::RunFor(2.5);
    // Other messages may have arrived meanwhile, so each is taken out and only a pickup request
    // counts as a failure.
    while (m_peer->HasInput(std::chrono::milliseconds(0))) {
        server::Request request = m_peer->Receive();
        EXPECT_FALSE(request.system == 15 && request.message == 1)
            << "0.6 m is out of reach: " << request.fields.Get<Messages::PickupDropObject>().drop;
    }
    EXPECT_TRUE(entities->Entities().Contains(13));
}

TEST_F(DropPickup, ADeadOwnerOrAKindSwitchedOffAsksForNothingAndADeadOwnerSpendsNoAttempt) {
    const auto collector = player->GetNode().GetComponent<DropObjectCollector>();
    const auto drop = Drop(81, 0.3f);
    // The switch goes by DropType, the outfit row (5 here), and not by the item id.
    collector->SetAutoPickupSetting(drop->DropType(), false);
    engine::Handle<DropObject> target;
    EXPECT_FALSE(collector->ClosestDropObject(target, 1));
    collector->SetAutoPickupSetting(drop->DropType(), true);
    EXPECT_TRUE(collector->ClosestDropObject(target, 1));

    player->attribute()->set_hp(0);
    // The collector runs its own frames with a dead owner. The stamp is read only after them, so a
    // later change can come from nothing but the direct calls below.
    support::RunFor(2);
    const float stamp = DropObjectInterface::CollectCDTimestamp;
    EXPECT_FALSE(collector->LootDropObject());
    // The failed call must not start a new pause; otherwise the owner, once alive again, would
    // have to wait before the next attempt could succeed.
    EXPECT_EQ(DropObjectInterface::CollectCDTimestamp, stamp);
    player->attribute()->set_hp(100);
    EXPECT_TRUE(collector->LootDropObject());
    EXPECT_GT(DropObjectInterface::CollectCDTimestamp, stamp);
}

TEST_F(DropPickup, TheCollectorTakesOnlyTheKindsItIsSetFor) {
    struct Case {
        bool items, money;
        std::int64_t asked;
    };
    // Both drops lie 0.3 m away, so distance cannot decide and the target depends on the switches
    // alone: 21 is the item, 22 the money.
    for (const Case c : {Case{true, false, 21}, Case{false, true, 22}}) {
        Drop(21, 0.3f);
        Drop(22, 0.3f, 0, 5);
        DropObjectInterface::Enable_DropObjectCollector(kPlayer, c.items, c.money);
        engine::Handle<DropObject> target;
        ASSERT_TRUE(player->GetNode().GetComponent<DropObjectCollector>()->ClosestDropObject(target, 1));
        EXPECT_EQ(target->Handle(), c.asked);
        // The next round uses the same handles again, so both drops have to leave the manager
        // first, and two frames let the removal finish.
        entities->RemoveEntity(21, 0);
        entities->RemoveEntity(22, 0);
        support::RunFrames(2);
    }
    DropObjectInterface::Enable_DropObjectCollector(kPlayer, false, false);
    // With neither kind wanted, the component itself goes off instead of searching in vain.
    EXPECT_FALSE(player->GetNode().GetComponent<DropObjectCollector>()->Enabled());
}

TEST_F(DropPickup, ASuccessfulPickupTellsTheScriptsTheItemAndCountAndRemovesTheDrop) {
    // The answers below are made up by the test, so no request of the collector may mix with them.
    DropObjectInterface::Enable_DropObjectCollector(kPlayer, false, false);
    std::vector<std::string> answers;
    // The first callback hears successes (result 0), the second refusals. Both get the result and
    // the drop's handle.
    DropObjectInterface::SetOnRecvDropObjectPickup(
        [&answers](std::uint8_t result, std::int64_t handle) {
            answers.push_back("ok " + std::to_string(result) + " " + std::to_string(handle));
        },
        [&answers](std::uint8_t result, std::int64_t handle) {
            answers.push_back("refused " + std::to_string(result) + " " + std::to_string(handle));
        });
    Drop(31, 3, kItem, 4);
    Drop(32, 3);
    // The refusal is delivered first, so the order of the answers also shows that each went to its
    // own callback at once.
    Deliver(Body(Messages::PickupDropObjectResult{.result = 2, .drop = 32}));
    Deliver(Body(Messages::PickupDropObjectResult{.result = 0, .drop = 31}));
    support::RunFrames(2);
    // Item and count come from the drop itself, as the answer carries just its handle. The refused
    // drop 32 adds nothing.
    EXPECT_EQ(Eval<std::string>("table.concat(collected, ',')"), "300x4");
    EXPECT_FALSE(entities->Entities().Contains(31));
    EXPECT_TRUE(entities->Entities().Contains(32)) << "a refused drop stays";
    EXPECT_THAT(answers, testing::ElementsAre("refused 2 32", "ok 0 31"));
    EXPECT_EQ(DropObjectInterface::LastPickupResult, 0);

    // An answer for a drop that has gone already: no script call, but the callback all the same.
    Deliver(Body(Messages::PickupDropObjectResult{.result = 0, .drop = 31}));
    EXPECT_EQ(Eval<std::string>("table.concat(collected, ',')"), "300x4");
    EXPECT_EQ(answers.size(), 3u);
}

TEST_F(DropPickup, TheScriptsAskForADropAndHearTheAnswerThroughTheirCallbackType) {
    DropObjectInterface::Enable_DropObjectCollector(kPlayer, false, false);
    Drop(61, 3);
    // note builds a separate callback object for each tag through the type's constructor, as
    // scripts must do before handing the pair over. The handle is turned into text with tostring
    // before it is joined.
    RunLua(
        "heard = {} local function note(tag) return DropObjectInterface.OnRecvDropObjectPickup("
        " function(result, handle) heard[#heard + 1] = tag .. result .. ':' .. tostring(handle) end) end"
        " DropObjectInterface.SetOnRecvDropObjectPickup(note('ok '), note('refused '))"
        " DropObjectInterface.Req_PickupDropObject(61, 300)");
    EXPECT_EQ(NextRequest(), 61);
    // A refusal leaves the drop in place, so the same handle can succeed with the next answer.
    Deliver(Body(Messages::PickupDropObjectResult{.result = 3, .drop = 61}));
    Deliver(Body(Messages::PickupDropObjectResult{.result = 0, .drop = 61}));
    EXPECT_EQ(Eval<std::string>("table.concat(heard, ',')"), "refused 3:61,ok 0:61");
}

/// Keeps what the player is told.
class Notices : public GameCore::IPlayerNotices {
public:
    // The object is the global receiver of notices for as long as it lives, and the destructor
    // leaves none behind, so a test holds one at a time.
    Notices() { GameCore::PlayerNotices::Install(this); }
    ~Notices() override { GameCore::PlayerNotices::Install(nullptr); }
    // Copying is forbidden because the destructor of a copy would uninstall the receiver while the
    // original still counts on it.
    Notices(const Notices&) = delete;
    Notices& operator=(const Notices&) = delete;

    void SendPlayerNotify(std::string_view message) override { said.emplace_back(message); }
    // Warnings are swallowed, so that said counts notices alone.
    void SendPlayerWarning(std::string_view /*message*/) override {}

    std::vector<std::string> said;
};

TEST_F(DropPickup, DropsReservedForOthersAreAnnouncedWithTheShortestWaitAtMostEveryFiveSeconds) {
    const Notices notices;
    // The search as the automatic play runs it, with the collector's own frames out of the way.
    const auto collector = player->GetNode().GetComponent<DropObjectCollector>();
    collector->SetEnabled(false);
    // Longer than the five seconds between notices, so the first one below is due whatever was
    // announced before.
    support::RunFor(5.1);
    // Within reach but reserved for 7 s, so the search finds nothing to take.
    Drop(51, 0.3f)->EntityAttr()->set_drop_timeout(7);
    // Out of reach, but its reservation counts all the same.
    Drop(52, 5)->EntityAttr()->set_drop_timeout(3);
    engine::Handle<DropObject> target;
    EXPECT_FALSE(collector->ClosestDropObject(target, 1));
    EXPECT_FALSE(collector->ClosestDropObject(target, 1));
    // Two searches give one notice, which names 3 seconds: the shorter wait of the two, although
    // that drop lies 5 m away.
    EXPECT_THAT(notices.said, testing::ElementsAre("该掉落包属于其他玩家，3秒后可拾取"));
    support::RunFor(4);
    EXPECT_FALSE(collector->ClosestDropObject(target, 1));
    EXPECT_EQ(notices.said.size(), 1u) << "not again within 5 s";
    // About 5.2 s have passed since the notice. The 3 s reservation is over, and of the other
    // about 7 - 5.2 = 1.8 s are left, which the text rounds up to 2.
    support::RunFor(1.2);
    EXPECT_FALSE(collector->ClosestDropObject(target, 1));
    EXPECT_THAT(notices.said.back(), "该掉落包属于其他玩家，2秒后可拾取");
}

TEST_F(DropPickup, AFullBagInAnOutsideLootSceneIsAnnouncedForDropsOutOfReachAndOnARefusedAnswer) {
    const Notices notices;
    const auto collector = player->GetNode().GetComponent<DropObjectCollector>();
    collector->SetEnabled(false);
    support::RunFor(5.1);
    // Both flags are needed: a full bag refuses items only where loot counts as outside loot.
    DropObjectInterface::BagIsMax = true;
    DropObjectInterface::IsOutSideLoot = true;
    Drop(71, 30);
    // A reserved drop within reach would give the waiting notice by itself, so this shows which of
    // the two notices wins.
    Drop(72, 0.3f)->EntityAttr()->set_drop_timeout(3);
    engine::Handle<DropObject> target;
    EXPECT_FALSE(collector->ClosestDropObject(target, 1));
    const std::string bag_full = "背包已经满了无法拾取，请清理背包";
    EXPECT_THAT(notices.said, testing::ElementsAre(bag_full)) << "the full bag outweighs the reservation";
    // Result 2 is announced directly by the handler, without the five-second gap that holds for
    // searches.
    Deliver(Body(Messages::PickupDropObjectResult{.result = 2, .drop = 71}));
    EXPECT_THAT(notices.said, testing::ElementsAre(bag_full, bag_full)) << "the answer is not held back";
    Deliver(Body(Messages::PickupDropObjectResult{.result = 4, .drop = 71}));
    EXPECT_EQ(notices.said.size(), 2u) << "another refusal shows nothing";
    EXPECT_TRUE(entities->Entities().Contains(71));
}

TEST_F(DropPickup, TheServerRemovesDropsAndMovesTheirReservation) {
    DropObjectInterface::Enable_DropObjectCollector(kPlayer, false, false);
    const auto drop = Drop(41, 3);
    Deliver(Body(Messages::UpdateDropTimeOut{.drop = 41, .timeout = 30}));
    // IsCanLoot answers the wait as a negative number of seconds, so 30 s give about -30; the
    // bound leaves room for the time already gone.
    EXPECT_LE(drop->IsCanLoot(), -29);
    RunLua("DropObjectInterface.Recv_UpdateDropTimeOut(41, 50)");
    EXPECT_LE(drop->IsCanLoot(), -49) << "the scripts replay the message with its fields";
    // The player aims at the drop, so that its removal has a target to clear. The assertion makes
    // sure the aim was really taken.
    player->SetCurrentTarget(std::int64_t{41}, true);
    ASSERT_EQ(player->CurrentTargetHandle(), 41);
    Deliver(Body(Messages::RemoveDropObject{.drop = 41}));
    EXPECT_FALSE(entities->Entities().Contains(41));
    EXPECT_EQ(player->CurrentTargetHandle(), 0) << "nobody aims at it any more";
}

}  // namespace
}  // namespace GameLogic::testing_kinds
