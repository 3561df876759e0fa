/*
 * Sends buff messages to BufferControl and checks their effect on two kinds of target: an entity
 * that exists as an attribute record alone, and a spawned creature registered with the
 * EntityManager. For the first, the record's buff list is all that changes; for the second, the
 * removal also reaches the creature's body, its abnormal conditions and its Lua table. Most tests
 * call the handlers directly, and one feeds raw packets through the receive path to show that they
 * arrive there. The last test reads icons, descriptions and script flags from BufferModel.
 */
#include "skills/buffer_control.h"

#include <gmock/gmock.h>

#include "config/models/buffer_model.h"
#include "config/models/player_avatar_model.h"
#include "engine/base/time.h"
#include "entity/creature_fixture.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/actor_attr.h"
#include "net/messages/buff_messages.h"
#include "net/net_work_service.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/game/received_packet.h"

namespace GameLogic::testing_creatures {
namespace {

constexpr std::int64_t kUnspawned = 40;
constexpr std::int64_t kSpawned = 41;

/// Buffs 7 and 8 are of type 3, buff 9 of type 4; buff 5 has no row. Entity 40 is known only by its record.
class BufferMessages : public CreatureFixture {
protected:
    // Registers attributes for handle 40 and no creature, so the handlers find a record there and
    // nothing spawned. The fixture keeps a pointer to that same record, which is how the tests see
    // what the handlers did to it.
    BufferMessages() {
        auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
        record->set_handle(kUnspawned);
        unspawned = record;
        EntityManager::AddAttr(record);
    }

    // The handle given to the creature and the key given to the manager must agree, since messages
    // name their target by handle.
    engine::Handle<TestCreature> SpawnRegistered(std::int64_t handle) {
        const auto creature = Spawn();
        creature->SetHandle(handle);
        manager->AddEntity(handle, creature);
        return creature;
    }

    static std::vector<std::int64_t> Handles(const NetWorkUnit::entity_attr& record) {
        std::vector<std::int64_t> handles;
        for (const auto& buff : record.buffs) {
            handles.push_back(buff->buff_handle);
        }
        return handles;
    }

    BufferControl& control = BufferControl::Instance();
    // Member initialisers run before the constructor's body, so this component exists by the time
    // the body adds the record.
    engine::Handle<EntityManager> manager =
        engine::Node::Create("EntityManager")->AddComponent<EntityManager>();
    engine::Shared<NetWorkUnit::entity_attr> unspawned;
};

TEST_F(BufferMessages, ClientHandlesCountDownFromMinusOne) {
    EXPECT_EQ(BufferControl::GeneraterClientBufferHandle(), -1);
    EXPECT_EQ(BufferControl::GeneraterClientBufferHandle(), -2);
    // Buffs added by the client draw on the same counter: the two calls above used up -1 and -2,
    // so this one gets -3. Negative numbers keep them apart from the positive handles that the
    // messages in these tests carry.
    const auto creature = Spawn();
    EXPECT_EQ(creature->AddClientBuff(7), -3);
    ASSERT_EQ(creature->EntityAttr()->buffs.size(), 1u);
    EXPECT_EQ(creature->EntityAttr()->buffs.front()->id, 7);
    EXPECT_EQ(creature->EntityAttr()->buffs.front()->buff_handle, -3);
}

TEST_F(BufferMessages, AnUnspawnedEntityKeepsOneRecordAHandle) {
    control.Recv_AddBuffer({kUnspawned, MakeBuff(11, 7)});
    // A second add with a known handle must not lengthen the list. Were 11 stored twice, the
    // single removal below would leave one of them behind.
    control.Recv_AddBuffer({kUnspawned, MakeBuff(11, 7)});
    control.Recv_AddBuffer({kUnspawned, MakeBuff(12, 9)});
    EXPECT_THAT(Handles(*unspawned), testing::ElementsAre(11, 12));
    control.Recv_DelOneBuffer({kUnspawned, 11});
    EXPECT_THAT(Handles(*unspawned), testing::ElementsAre(12)) << "the second add left no second record";
    control.Recv_DelOneBuffer({kUnspawned, 99});
    EXPECT_THAT(Handles(*unspawned), testing::ElementsAre(12));

    control.Recv_AddBuffer({999, MakeBuff(13, 7)});
    control.Recv_DelOneBuffer({999, 13});
    EXPECT_THAT(Handles(*unspawned), testing::ElementsAre(12)) << "an unknown handle is dropped";
}

TEST_F(BufferMessages, ATypeRemovalForAnUnspawnedEntityTakesEveryBuffOfTheType) {
    support::LogCapture log;
    // Handles 1, 2 and 4 carry buffs 7, 8 and 7, all of type 3, and must go. Handle 3 is of type
    // 4. Handle 5 has no row to read a type from, so it matches nothing and stays.
    for (const auto& [handle, id] : {std::pair{1, 7}, {2, 8}, {3, 9}, {4, 7}, {5, 5}}) {
        control.Recv_AddBuffer({kUnspawned, MakeBuff(handle, id)});
    }
    control.Recv_DelOneTypeBuffer({kUnspawned, 3});
    EXPECT_THAT(Handles(*unspawned), testing::ElementsAre(3, 5));
    EXPECT_EQ(log.Count("Recv_DelOneTypeBuffer====>>>>>>>>>>eHandle:40 bufferType:3"), 1);
    EXPECT_EQ(log.Count("no row 5 in buffconfig"), 1) << "the buff without a row is warned of";
}

TEST_F(BufferMessages, ATypeRemovalOnASpawnedCreatureEndsEachBuffAsASingleRemovalWould) {
    const auto creature = SpawnRegistered(kSpawned);
    creature->GiveAI();
    const lua::Table table = RecordingTable(7);
    creature->SetLuaTable(table);
    // Effect 78 on this buff is what makes the creature dizzy; buff 9 carries no effect. The
    // condition must therefore end when buff 7 goes, although another buff remains.
    control.Recv_AddBuffer({kSpawned, MakeBuff(1, 7, {78})});
    control.Recv_AddBuffer({kSpawned, MakeBuff(2, 9)});
    EXPECT_TRUE(creature->GetAbnormalCondition(eAbnormalConditions::eDizzy));
    Heard(table);
    // Buff 7 is the one buff of type 3 here, so handle 1 goes and handle 2 stays. The body change
    // "-7" and the call to the Lua table show that the creature was told, not just its list
    // shortened.
    control.Recv_DelOneTypeBuffer({kSpawned, 3});
    EXPECT_THAT(Handles(*creature->EntityAttr()), testing::ElementsAre(2));
    EXPECT_THAT(Heard(table), testing::HasSubstr("buff -1 1 7"));
    EXPECT_THAT(creature->body_changes, testing::ElementsAre("+7", "+9", "-7"));
    EXPECT_FALSE(creature->GetAbnormalCondition(eAbnormalConditions::eDizzy));

    control.Recv_DelOneBuffer({kSpawned, 2});
    EXPECT_TRUE(creature->EntityAttr()->buffs.empty());
    EXPECT_THAT(creature->body_changes, testing::ElementsAre("+7", "+9", "-7", "-9"));
}

TEST_F(BufferMessages, TheInitialListWaitsForNoMainPlayer) {
    // This message names no entity. Its target comes from the main player's attributes, which are
    // not set yet, and the list is not kept for later: the creature spawned next starts without
    // buffs.
    control.Recv_InitData({{MakeBuff(1, 7), MakeBuff(2, 8)}});
    const auto creature = SpawnRegistered(kSpawned);
    EXPECT_TRUE(creature->EntityAttr()->buffs.empty()) << "dropped without a main player";

    auto main = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
    main->set_handle(kSpawned);
    // From here the main player's handle is 41, that of the creature already registered, so the
    // same message now finds it.
    ConfigData::PlayerAvatarModel::Instance().SetAttribute(main);
    control.Recv_InitData({{MakeBuff(1, 7), MakeBuff(2, 8)}});
    EXPECT_THAT(Handles(*creature->EntityAttr()), testing::ElementsAre(1, 2));
}

TEST_F(BufferMessages, ARemainingTimeOnlyShowsAndANegativeOneStaysAsItCame) {
    const auto creature = SpawnRegistered(kSpawned);
    const auto lasting = MakeBuff(1, 9);
    // Times are in milliseconds and are read back in seconds. A reset time of -1 is not counted
    // down, so two seconds later it still reads -0.001.
    lasting->reset_time = -1;
    const auto timed = MakeBuff(2, 9);
    for (const auto& buff : {lasting, timed}) {
        // The countdown starts from the receive time, so it is set just before the buff is handed
        // over. For the timed buff 1.5 s less 2 s would be -0.5, which is held at 0.
        buff->recv_time = engine::Time::Now();
        control.Recv_AddBuffer({kSpawned, buff});
    }
    support::RunFor(2);
    EXPECT_FLOAT_EQ(lasting->GetRemainTime(), -0.001f);
    EXPECT_EQ(timed->GetRemainTime(), 0) << "1.5 s, and no less than nothing";
    // A buff whose time has run out stays in the list, since it takes a removal message to end it.
    EXPECT_THAT(Handles(*creature->EntityAttr()), testing::ElementsAre(1, 2)) << "the client ends neither";
}

TEST_F(BufferMessages, TheServersMessagesReachTheHandlers) {
    using namespace std::string_literals;
    // The looper and the handlers must be in place before the first packet, as the test relies on
    // the frames run after it to deliver it.
    NetWorkUnit::CreateLooperForTest();
    control.StartupApplication();
    // The s suffix builds the string with its full length. Without it the text would end at the
    // first zero byte and most of the packet would be lost.
    const std::string entity = "\x28\0\0\0\0\0\0\0"s;
    // Source 5, handle 11, buff 7, 1500 ms, interval 0, layer 2, level 1 and one effect of type 78.
    const std::string buff = "\x05\0\0\0\0\0\0\0"s + "\x0B\0\0\0\0\0\0\0"s + "\x07\0\0\0"s + "\xDC\x05\0\0"s +
                             "\0\0"s + "\x02\x01"s + "\x01"s + "\x4E\0"s + "\0\0\0\0\0\0\0\0"s;
    support::Receive("\x04\x01"s + entity + buff);
    support::RunFrames(2);
    ASSERT_THAT(Handles(*unspawned), testing::ElementsAre(11));
    const auto& stored = *unspawned->buffs.front();
    EXPECT_EQ(stored.id, 7);
    EXPECT_EQ(stored.reset_time, 1500);
    EXPECT_EQ(stored.layer, 2);
    ASSERT_EQ(stored.effects.size(), 1u);
    EXPECT_EQ(stored.effects.front().type, 78);

    // This removal names a type, not a handle: 3 is the type of buff 7, so the one stored buff
    // goes.
    support::Receive("\x04\x03"s + entity + "\x03"s);
    support::RunFrames(2);
    EXPECT_TRUE(unspawned->buffs.empty());
}

TEST_F(BufferMessages, TheModelAnswersIconsAndTheScriptsConcerns) {
    // The parameters are nested by level and then by layer, both counted from 1. Level 1 has the
    // single layer [5, 2.5]; level 2 has [6, 3] and [7, 3.5], so level 2 with layer 2 fills the
    // text with 7 and 3.5.
    support::WriteTable("buffconfig", R"([{"id": 7, "icon": 31, "desc": "{0} for {1:F1} s",
                                           "descParam": [[[5, 2.5]], [[6, 3], [7, 3.5]]]}, {"id": 8}])");
    support::WriteTable("buff_effect_lua_should_care", R"([{"id": 78}])");
    support::LogCapture log;
    const ConfigData::BufferModel& model = ConfigData::BufferModel::Instance();
    EXPECT_EQ(model.GetBufferIcon(7), "skill_buffer_31");
    EXPECT_EQ(model.GetBufferIcon(9), std::nullopt);
    EXPECT_TRUE(model.IsBufferHaveIcon(7));
    EXPECT_FALSE(model.IsBufferHaveIcon(8));
    EXPECT_FALSE(model.IsBufferHaveIcon(9));
    // Two of the calls above ask for the absent buff 9, yet exactly one error is expected. Buff 8,
    // which has a row but no icon, adds none.
    EXPECT_THAT(log.Errors(), testing::ElementsAre(testing::HasSubstr("配置文件找不到bufferId为:9的配置")));
    EXPECT_TRUE(model.IsBufferEffectGoesLuaKit(78));
    EXPECT_FALSE(model.IsBufferEffectGoesLuaKit(79));

    EXPECT_EQ(model.GetBuffDesc(7, 1, 1), "5 for 2.5 s");
    EXPECT_EQ(model.GetBuffDesc(7, 2, 2), "7 for 3.5 s");
    // The pairs step just outside the table on each side: level 0, layer 0, a third level where
    // there are two, and a second layer where level 1 has one. Each gives an empty text and no
    // exception.
    for (const auto& [level, layer] : {std::pair{0, 1}, {1, 0}, {3, 1}, {1, 2}}) {
        EXPECT_EQ(model.GetBuffDesc(7, level, layer), "") << level << " " << layer;
    }
    EXPECT_EQ(model.GetBuffDesc(99, 1, 1), "");
}

}  // namespace
}  // namespace GameLogic::testing_creatures
